// Solutions that pass within a hair of the centre of an inversion of the
// reductions: their images there are ordinary circles, only very large ones,
// and must come back as the circles they are, at every size and place.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "TangentCheck.h"
#include "TangentOracle.h"
#include "TangentSolvers.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Found;
using tangenttest::Given;
using tangenttest::LineAndTwoCircles;
using tangenttest::PointAndTwoCircles;
using tangenttest::ThreeCircles;

// Named, so that its helpers do not meet those of the other files of a unity build.
namespace nearcentre {

struct NearCentreCase {
    const char* name;
    std::vector<Given> given;
    std::function<Found(const std::vector<Given>&)> solve;
};

void PrintTo(const NearCentreCase& c, std::ostream* os) { *os << c.name; }

// The figure scaled by f about the origin, then moved by f times the shift.
std::vector<Given> Placed(const std::vector<Given>& g, double f, const Ccmplx& shift)
{
    std::vector<Given> out = g;
    for (Given& e : out) {
        e.a = f * (e.a + shift);
        e.b = f * (e.b + shift);
        e.r *= f;
    }
    return out;
}

class NearInversionCentreTest : public ::testing::TestWithParam<NearCentreCase> { };

TEST_P(NearInversionCentreTest, KeepsEverySolutionAtEverySizeAndPlace)
{
    const NearCentreCase& c = GetParam();
    for (const double f : {1e-3, 0.37, 1.0, 3.0, 1e2, 1e4}) {
        for (const Ccmplx shift : {Ccmplx(0, 0), Ccmplx(137, -91)}) {
            const std::vector<Given> g = Placed(c.given, f, shift);
            const Found found = c.solve(g);
            const auto exact = tangenttest::ExactTangentCircles(g, 1e-9L * f);
            ASSERT_EQ(found.n, static_cast<int>(exact.size()))
                << "size " << f << ", shift " << shift.x << "\n"
                << tangenttest::Describe(found.centres, found.radii, found.n);
            // Each touches every element, within rounding of its own size.
            for (int i = 0; i < found.n; ++i) {
                for (size_t j = 0; j < g.size(); ++j) {
                    EXPECT_LE(tangenttest::TangencyError(found.centres[i], found.radii[i], g[j]),
                              1e-7 * (f + found.radii[i]))
                        << "size " << f << ", shift " << shift.x << ", solution " << i << ", element " << j;
                }
            }
            // Each exact circle, the very large one included, is found once,
            // within a tolerance relative to the figure and to its radius. A
            // circle far larger than the figure turns with the rounding of
            // the given elements about where it passes them: its centre and
            // radius are known to less.
            std::vector<bool> used(found.n, false);
            for (const auto& e : exact) {
                const Ccmplx centre(static_cast<double>(e.x), static_cast<double>(e.y));
                const double r = static_cast<double>(e.r);
                const double tol = 1e-8 * (f + r) + (r > 1e3 * f ? 1e-6 * r : 0);
                bool matched = false;
                for (int i = 0; i < found.n && !matched; ++i) {
                    matched = !used[i] && tangenttest::Dist(found.centres[i], centre) <= tol
                        && std::fabs(found.radii[i] - r) <= tol;
                    used[i] = used[i] || matched;
                }
                EXPECT_TRUE(matched) << "size " << f << ", shift " << shift.x << ": (" << centre.x << ", " << centre.y
                                     << ") r " << r << " missing\n"
                                     << tangenttest::Describe(found.centres, found.radii, found.n);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Figures, NearInversionCentreTest,
    ::testing::Values(
        // Pairwise apart: inverted about the top point of circle 0, which the
        // circle enclosing circles 0 and 1 passes at 1e-6; then, in the
        // shifting solver, inverted about a crossing point of a shifted circle
        // and line, which its image passes at 8e-7.
        NearCentreCase{"ThreeSeparateCircles",
                       {Given::Circle({-4.5433250246192438, 4.2185230722889049}, 0.68354263977083152),
                        Given::Circle({-4.4679810671415163, 1.5873114523220213}, 1.845801145582054),
                        Given::Circle({-2.5874734920921378, 4.4694791779811265}, 0.32077280035251776)},
                       ThreeCircles},
        // Pairwise apart, the circle enclosing circle 1 touches circle 0
        // 3e-4 of a turn from its top point: through the reductions it came
        // out touching circle 1 only to 8e-6.
        NearCentreCase{"ThreeSeparateCirclesTouchedNearTheTop",
                       {Given::Circle({0.36180710984263459, 3.3318008527233145}, 0.62217117779334541),
                        Given::Circle({3.2760733398804844, 2.1363592515974119}, 1.8062986652137611),
                        Given::Circle({-0.19983389164947185, 4.4162797447784889}, 0.55582889737183461)},
                       ThreeCircles},
        // Pairwise apart, the circle enclosing circle 1 touches circle 0
        // 1.5e-5 of a turn from its top point: its image about that point
        // is a line to rounding, and the reductions have none to give. The
        // inversion about the bottom point gives it.
        NearCentreCase{"ThreeSeparateCirclesTouchedAtTheTop",
                       {Given::Circle({-3.4231567726944663, -5.3068276357726303}, 0.063410249105973732),
                        Given::Circle({-2.8938280949983395, -3.5252776779145254}, 1.5682822844699149),
                        Given::Circle({-6.112019537952933, -2.0177550708766305}, 0.18749466259243902)},
                       ThreeCircles},
        // Circles 1 and 2 apart, inverted about the rightmost point of
        // circle 1, where the circle through P enclosing it touches it: the
        // inversion about the leftmost point gives that one.
        NearCentreCase{"PointAndTwoCirclesTouchedAtTheRight",
                       {Given::Point({0.009434216895892078, 1.9776045897533365}),
                        Given::Circle({-0.070541135936615484, 3.6197055750544433}, 0.98466847468654595),
                        Given::Circle({-1.9810725344603481, 6.3740122378286488}, 0.97175865801323635)},
                       PointAndTwoCircles},
        // The image of the first figure: a line and two circles apart, one of
        // whose solutions is a circle 6e5 times the figure.
        NearCentreCase{"LineAndTwoSeparateCircles",
                       {Given::Line({-2.2716625123096219, 0.98806633160753443},
                                    {-1.5881198725387908, 0.98806633160753443}),
                        Given::Circle({-2.2517993246201411, 1.5771527439433737}, 0.48661492997621414),
                        Given::Circle({-1.2711223208493738, 2.2297378311100058}, 0.16409531794331134)},
                       LineAndTwoCircles}),
    [](const auto& info) { return info.param.name; });

// A circle passing X closer than eps inverts to a circle, not to a line.
TEST(TangentInvertBackTest, CircleNearTheCentreBecomesALargeCircle)
{
    const Ccmplx x(0.25, -0.5);
    const double rho = 0.5;
    constexpr double kLineRadius = 1e6;
    for (const double gap : {0.0, 1e-9, 1e-7}) {
        // Centre straight above X, at rho + gap.
        Ccmplx centres[1] = {x + Ccmplx(0, rho + gap)};
        double radii[1] = {rho};
        TangentInvertBack(x, 1.0, kLineRadius, centres, radii, 1);
        // The images of the ends of the vertical diameter bound the image.
        const double nearEnd = 1 / gap;
        const double farEnd = 1 / (2 * rho + gap);
        if (gap < 1e-8) {
            // A line to rounding: the stand-in through the image of the far end.
            EXPECT_EQ(radii[0], kLineRadius) << gap;
            EXPECT_NEAR(centres[0].y - x.y, farEnd + kLineRadius, 1e-6) << gap;
        } else {
            EXPECT_NEAR(radii[0], (nearEnd - farEnd) / 2, 1e-6 * nearEnd) << gap;
            EXPECT_NEAR(centres[0].y - x.y, (nearEnd + farEnd) / 2, 1e-6 * nearEnd) << gap;
        }
        EXPECT_NEAR(centres[0].x, x.x, 1e-9) << gap;
    }
}

} // namespace nearcentre
