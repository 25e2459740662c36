// Figures built around a chosen tangent circle that touches a given circle
// at (or all but at) the point the reduction inverts about: the top point of
// circle 0 for three circles apart, the rightmost point of circle 1 for a
// point and two circles apart. The chosen circle's image there is a line to
// rounding; every tangent circle must still come, at every size and place.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "TangentCheck.h"
#include "TangentOracle.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Given;

// Named, so that its helpers do not meet those of the other files of a unity build.
namespace touchingpoint {

constexpr int kFigures = 150;
constexpr double kPi = 3.14159265358979323846;

struct Family {
    const char* name;
    // The angle on the chosen circle where the given circle that touches it
    // from outside has the inversion point as its contact point (from
    // inside: the opposite angle).
    double outsideContact;
    bool throughPoint;
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

// The circle touching (s, R) at the angle a, of radius r, outside (+1) or inside (-1).
Given TouchingCircle(const Ccmplx& s, double big, double a, double r, int side)
{
    return Given::Circle(s + (big + side * r) * Ccmplx(std::cos(a), std::sin(a)), r);
}

bool ClearOfDegenerateCases(const std::vector<Given>& g, const std::vector<tangenttest::ExactCircle>& exact)
{
    for (size_t i = 0; i < g.size(); ++i) {
        for (size_t j = i + 1; j < g.size(); ++j) {
            const double d = tangenttest::Dist(g[i].a, g[j].a);
            if (g[i].kind == Given::kCircle && g[j].kind == Given::kCircle
                && (d < g[i].r + g[j].r + 1e-3 && d > std::fabs(g[i].r - g[j].r) - 1e-3))
                return false;
            const Given* circle = g[i].kind == Given::kCircle ? &g[i] : &g[j];
            if (g[i].kind != g[j].kind && std::fabs(d - circle->r) < 1e-3)
                return false;
        }
    }
    for (size_t i = 0; i < exact.size(); ++i) {
        if (exact[i].r > 1e3L)
            return false;
        for (size_t j = i + 1; j < exact.size(); ++j) {
            if (std::fabs(exact[i].x - exact[j].x) + std::fabs(exact[i].y - exact[j].y)
                    + std::fabs(exact[i].r - exact[j].r)
                < 1e-4L)
                return false;
        }
    }
    return true;
}

int Solve(const Family& f, const std::vector<Given>& g, Ccmplx centres[], double radii[])
{
    if (f.throughPoint)
        return CirclesThroughPointTangentToTwoCircles(g[0].a, g[1].a, g[1].r, g[2].a, g[2].r, centres, radii);
    const Ccmplx c[3] = {g[0].a, g[1].a, g[2].a};
    const double r[3] = {g[0].r, g[1].r, g[2].r};
    return CirclesTangentToThreeCircles(c, r, centres, radii);
}

class TouchingAtTheInversionPointTest : public ::testing::TestWithParam<Family> { };

TEST_P(TouchingAtTheInversionPointTest, EveryTangentCircleComes)
{
    const Family& f = GetParam();
    std::mt19937 rng(20261217u);
    std::uniform_real_distribution<double> u(0, 1);
    int figures = 0;
    while (figures < kFigures) {
        const Ccmplx s(10 * u(rng) - 5, 10 * u(rng) - 5);
        const double big = 0.3 + 3 * u(rng);
        // From a tenth to a millionth of a turn off the inversion point.
        const double off = std::pow(10.0, -1 - 5 * u(rng)) * (u(rng) < 0.5 ? -1 : 1);
        const auto circle = [&](double a) {
            const int side = u(rng) < 0.5 ? -1 : 1;
            const double r = side < 0 ? big * (0.05 + 0.8 * u(rng)) : 0.05 + 2 * u(rng);
            return TouchingCircle(s, big, side > 0 ? a : a + kPi, r, side);
        };
        std::vector<Given> g;
        if (f.throughPoint) {
            const double a = 2 * kPi * u(rng);
            g.push_back(Given::Point(s + big * Ccmplx(std::cos(a), std::sin(a))));
        }
        g.push_back(circle(f.outsideContact + off));
        g.push_back(circle(2 * kPi * u(rng)));
        if (!f.throughPoint)
            g.push_back(circle(2 * kPi * u(rng)));
        const auto exact = tangenttest::ExactTangentCircles(g, 1e-9L);
        if (!ClearOfDegenerateCases(g, exact))
            continue;
        ++figures;
        for (const double size : {1e-3, 1.0, 3.0, 1e4}) {
            for (const Ccmplx shift : {Ccmplx(0, 0), Ccmplx(137, -91)}) {
                std::vector<Given> placed = g;
                for (Given& e : placed) {
                    e.a = size * (e.a + shift);
                    e.b = size * (e.b + shift);
                    e.r *= size;
                }
                Ccmplx centres[8];
                double radii[8];
                const int n = Solve(f, placed, centres, radii);
                for (const auto& e : exact) {
                    const Ccmplx centre = size * (Ccmplx(static_cast<double>(e.x), static_cast<double>(e.y)) + shift);
                    const double r = size * static_cast<double>(e.r);
                    const double tol = 1e-7 * (size + r);
                    bool found = false;
                    for (int i = 0; i < n && !found; ++i)
                        found = tangenttest::Dist(centres[i], centre) <= tol && std::fabs(radii[i] - r) <= tol;
                    ASSERT_TRUE(found) << tangenttest::DescribeGiven(g) << "\nsize " << size << ", shift " << shift.x
                                       << ": (" << centre.x << ", " << centre.y << ") r " << r << " missing\n"
                                       << tangenttest::Describe(centres, radii, n);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, TouchingAtTheInversionPointTest,
                         ::testing::Values(
                             // Touched from outside at the chosen circle's bottom, circle 0's top.
                             Family{"ThreeCirclesAtTheTopOfCircle0", -kPi / 2, false},
                             // Touched from outside at the chosen circle's leftmost point.
                             Family{"PointAndTwoCirclesAtTheRightOfCircle1", kPi, true}),
                         [](const auto& info) { return info.param.name; });

} // namespace touchingpoint
