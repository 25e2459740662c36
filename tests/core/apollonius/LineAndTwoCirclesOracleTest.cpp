// The circles tangent to a line and two circles against the long double
// solution, on many random figures of the sizes a drawing has (circles of
// radius 10 to 30 about a line, a hundred units across), half of them with a
// circle all but touching the line, and the same figures at sizes from 1e-3
// to 1e4 and away from the origin: no solution of radius below a thousand
// times the figure is missing, the large ones that touch the line beside a
// small circle included.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "TangentCheck.h"
#include "TangentOracle.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Given;

namespace {

constexpr int kOracleFigures = 600;
// The figures are a hundred across: drawn at sizes from 1e-3 to 1e4.
constexpr double kOracleScales[] = {1e-5, 3.1e-4, 0.01, 0.57, 100};

struct LineAndCircles {
    Ccmplx line[2];
    Ccmplx centres[2];
    double radii[2];
};

std::vector<Given> GivenOf(const LineAndCircles& f)
{
    return {Given::Line(f.line[0], f.line[1]), Given::Circle(f.centres[0], f.radii[0]),
            Given::Circle(f.centres[1], f.radii[1])};
}

LineAndCircles Moved(const LineAndCircles& f, double scale, const Ccmplx& offset)
{
    LineAndCircles g;
    for (int i = 0; i < 2; ++i) {
        g.line[i] = offset + scale * f.line[i];
        g.centres[i] = offset + scale * f.centres[i];
        g.radii[i] = scale * f.radii[i];
    }
    return g;
}

// The exact circles of the figure that are neither degenerate nor too near
// one another to be told apart at this tolerance.
bool IsClearFigure(const std::vector<tangenttest::ExactCircle>& exact, double size)
{
    for (size_t i = 0; i < exact.size(); ++i)
        for (size_t j = i + 1; j < exact.size(); ++j) {
            const long double d = std::fabs(exact[i].x - exact[j].x) + std::fabs(exact[i].y - exact[j].y) +
                                  std::fabs(exact[i].r - exact[j].r);
            if (d < 1e-6L * size)
                return false;
        }
    return true;
}

TEST(LineAndTwoCirclesOracle, NoSolutionIsMissingAtAnySizeOrPlace)
{
    std::mt19937 gen(20260415u);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    int figures = 0;
    for (int attempt = 0; attempt < 4 * kOracleFigures && figures < kOracleFigures; ++attempt) {
        LineAndCircles f;
        const double angle = uniform(0, 6.283185307179586);
        f.line[0] = Ccmplx(uniform(-50, 50), uniform(-50, 50));
        f.line[1] = f.line[0] + uniform(20, 80) * Ccmplx(std::cos(angle), std::sin(angle));
        for (int i = 0; i < 2; ++i) {
            f.centres[i] = Ccmplx(uniform(-50, 50), uniform(-50, 50));
            f.radii[i] = uniform(10, 30);
        }
        // Odd figures: circle 0 misses the line by 1e-5 to 1e-3 of the figure.
        if (figures % 2 == 1) {
            const Ccmplx along = (1.0 / f.line[0].Distance(f.line[1])) * (f.line[1] - f.line[0]);
            const Ccmplx foot = f.line[0] + uniform(-0.5, 1.5) * (f.line[1] - f.line[0]);
            const double gap = 100 * std::exp(uniform(std::log(1e-5), std::log(1e-3)));
            f.centres[0] = foot + (uniform(0, 1) < 0.5 ? 1 : -1) * (f.radii[0] + gap) * along.MulI();
        }
        const double size = 100;
        const auto exact = tangenttest::ExactTangentCircles(GivenOf(f), 1e-9L * size);
        if (!IsClearFigure(exact, size))
            continue;
        ++figures;
        for (const double scale : kOracleScales) {
            const Ccmplx offset(uniform(-1e4, 1e4) * std::fmin(1.0, scale), uniform(-1e4, 1e4) * std::fmin(1.0, scale));
            const LineAndCircles g = Moved(f, scale, offset);
            const Ccmplx p[4] = {g.line[0], g.line[1], g.centres[0], g.centres[1]};
            Ccmplx oc[8];
            double orr[8];
            const int n = CirclesTangentToLineAndTwoCircles(p, g.radii, oc, orr);
            const std::vector<Given> given = GivenOf(g);
            for (int i = 0; i < n; ++i)
                for (const Given& element : given)
                    ASSERT_LE(tangenttest::TangencyError(oc[i], orr[i], element), 1e-6 * (scale * size + orr[i]))
                        << "solution " << i << "\n"
                        << tangenttest::DescribeGiven(given) << "\n"
                        << tangenttest::Describe(oc, orr, n);
            for (const auto& e : exact) {
                if (e.r > 1e3L * size)
                    continue;
                const Ccmplx centre = offset + scale * Ccmplx(static_cast<double>(e.x), static_cast<double>(e.y));
                const double radius = scale * static_cast<double>(e.r);
                bool found = false;
                for (int i = 0; i < n && !found; ++i)
                    found = tangenttest::Dist(oc[i], centre) <= 1e-6 * scale * (size + static_cast<double>(e.r)) &&
                            std::fabs(orr[i] - radius) <= 1e-6 * scale * (size + static_cast<double>(e.r));
                ASSERT_TRUE(found) << "missing (" << centre.x << ", " << centre.y << ") r " << radius << " at size "
                                   << scale << "\n"
                                   << tangenttest::DescribeGiven(GivenOf(g)) << "\nfound:\n"
                                   << tangenttest::Describe(oc, orr, n);
            }
        }
    }
    EXPECT_EQ(figures, kOracleFigures);
}

// A circle 3.6e-3 from the line, beside another: the two circles of radius
// about 530 that touch the line next to it were lost.
TEST(LineAndTwoCirclesOracle, TheLargeCirclesBesideACircleAllButTouchingTheLine)
{
    const Ccmplx p[4] = {{-50, 0}, {50, 0}, {43.456883973185995, 11.896590511935104}, {-86.827271817679986, 38.441484080069095}};
    const double radii[2] = {11.893030366762201, 21.484409005095131};
    const tangenttest::ExactCircle lost[2] = {{45.4061859L, 545.549722L, 545.549722L}, {41.5623L, 516.010277L, 516.010277L}};
    Ccmplx oc[8];
    double orr[8];
    const int n = CirclesTangentToLineAndTwoCircles(p, radii, oc, orr);
    EXPECT_EQ(n, 8);
    for (const auto& e : lost) {
        bool found = false;
        for (int i = 0; i < n && !found; ++i)
            found = tangenttest::Dist(oc[i], Ccmplx(static_cast<double>(e.x), static_cast<double>(e.y))) < 1e-5 &&
                    std::fabs(orr[i] - static_cast<double>(e.r)) < 1e-5;
        EXPECT_TRUE(found) << "r " << static_cast<double>(e.r) << "\n" << tangenttest::Describe(oc, orr, n);
    }
}

} // namespace
