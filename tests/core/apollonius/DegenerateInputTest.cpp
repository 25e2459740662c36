// Degenerate figures: repeated points, lines given by one point twice,
// circles of radius zero, everything at one place. The solvers stay within
// their output capacity and every circle they return is finite.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TangentCheck.h"
#include "core/KindIds.h"
#include "core/CmplxCircleTangent.h"

namespace {

// Sends each degenerate figure through the dispatcher under seven case codes and checks the count,
// the slots past the capacity and that the returned numbers are finite. It does not ask whether
// the circles touch. A figure has six points and three radii, enough for the largest case, and
// each code reads them in its own way: the first two points are centres for k3Circles but a line
// for kLine2Circles.
struct DegenerateCase {
    const char* name;
    std::vector<Ccmplx> points;
    std::vector<double> radii;
};

void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class DegenerateInputTest : public ::testing::TestWithParam<DegenerateCase> { };

TEST_P(DegenerateInputTest, EveryCaseCodeStaysWithinItsCapacity)
{
    const DegenerateCase& c = GetParam();
    struct {
        int code;
        int capacity;
    } const codes[] = {{k3Circles, 8}, {kLine2Circles, 8}, {k2LinesCircle, 8}, {k3Lines, 4},
                       {k2Circles, 4}, {kLineCircle, 4},   {k2Lines, 3}};
    for (const auto& code : codes) {
        // Guard slots beyond the capacity show writes past it.
        Ccmplx centres[10];
        double radii[10];
        for (int i = 0; i < 10; ++i) {
            // The marker values are set again for each code, so leftovers of one solver cannot
            // hide or fake a write by the next.
            centres[i] = Ccmplx(777, 777);
            radii[i] = -777;
        }
        const int n = CirclesTangentByCaseCode(code.code, c.points.data(), c.radii.data(), centres, radii);
        EXPECT_GE(n, 0) << code.code;
        EXPECT_LE(n, code.capacity) << code.code;
        for (int i = code.capacity; i < 10; ++i)
            EXPECT_EQ(radii[i], -777) << code.code;
        // A count above the capacity is reported without stopping the test, so the second bound
        // keeps this loop inside the arrays.
        for (int i = 0; i < n && i < 10; ++i) {
            EXPECT_TRUE(std::isfinite(centres[i].x) && std::isfinite(centres[i].y) && std::isfinite(radii[i]))
                << "code " << code.code << " slot " << i << "\n"
                << tangenttest::Describe(centres, radii, n);
        }
    }
}

// The names mostly describe one reading of the points. TouchingTriple, for example, is three unit
// circles with centres 2 apart when read as k3Circles.
INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateInputTest,
    ::testing::Values(
        DegenerateCase{"AllAtOnePoint", std::vector<Ccmplx>(6, Ccmplx(1, 1)), {1, 1, 1}},
        DegenerateCase{"AllAtOnePointZeroRadii", std::vector<Ccmplx>(6, Ccmplx(1, 1)), {0, 0, 0}},
        DegenerateCase{"FirstLineOnePoint", {{0, 0}, {0, 0}, {0, 3}, {4, 1}, {2, 2}, {3, -1}}, {1, 0.5, 0.7}},
        DegenerateCase{"SecondLineOnePoint", {{0, 0}, {3, 0}, {1, 1}, {1, 1}, {2, 2}, {3, -1}}, {1, 0.5, 0.7}},
        DegenerateCase{"EqualConcentricCircles", {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}}, {1, 1, 1}},
        DegenerateCase{"ConcentricCircles", {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {2, 2}}, {1, 2, 3}},
        DegenerateCase{"SameLineTwice", {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 2}, {2, 3}}, {1, 1, 1}},
        DegenerateCase{"ThreeConcurrentLines", {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}}, {1, 1, 1}},
        DegenerateCase{"TouchingTriple", {{0, 0}, {2, 0}, {1, std::sqrt(3.0)}, {5, 5}, {1, 0}, {2, 2}}, {1, 1, 1}},
        DegenerateCase{"PointOnEverything", {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {0, 0}, {0, 0}}, {1, 1, 1}},
        DegenerateCase{"HugeAndTiny", {{0, 0}, {1e7, 1}, {3, 1e-7}, {-2e6, 5}, {1e-9, 0}, {4, 4}}, {1e6, 1e-8, 2}}),
    [](const auto& info) { return info.param.name; });

} // namespace
