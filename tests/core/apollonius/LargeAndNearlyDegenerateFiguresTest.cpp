// Figures of drawing size, and figures near a degenerate case, that once
// gave no circles or circles that missed an element: the solvers read their
// bounds relative to the figure and keep only circles that touch.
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

namespace {

struct FigureCase {
    const char* name;
    std::vector<Given> given;
    std::function<Found(const std::vector<Given>&)> solve;
    int count;
    // The same figure shrunk by this factor gave the right circles already.
    double shrink;
    // Exact tangent circles to compare with (none for a figure within the
    // tolerance of a degenerate case, where the rule of that case applies).
    bool exact;
    // How near, relative to the figure's size, the circles touch.
    double tol = 1e-9;
};

void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

double Size(const std::vector<Given>& g)
{
    double size = 0;
    for (const Given& e : g)
        size = std::fmax(size, std::fmax(std::fmax(std::fabs(e.a.x), std::fabs(e.a.y)), e.r));
    return size;
}

std::vector<Given> Shrunk(const std::vector<Given>& g, double factor)
{
    std::vector<Given> out = g;
    for (Given& e : out) {
        e.a = (1 / factor) * e.a;
        e.b = (1 / factor) * e.b;
        e.r /= factor;
    }
    return out;
}

Found PointAndTwoLines(const std::vector<Given>& g)
{
    const Ccmplx a[2] = {g[1].a, g[1].b}, b[2] = {g[2].a, g[2].b};
    Found f;
    f.n = CirclesThroughPointTangentToTwoLines(g[0].a, a, b, f.centres, f.radii);
    return f;
}

Found TwoPointsAndCircle(const std::vector<Given>& g)
{
    Found f;
    f.n = CirclesThroughTwoPointsTangentToCircle(g[0].a, g[1].a, g[2].a, g[2].r, f.centres, f.radii);
    return f;
}

class LargeAndNearlyDegenerateFiguresTest : public ::testing::TestWithParam<FigureCase> { };

TEST_P(LargeAndNearlyDegenerateFiguresTest, GiveTheCirclesThatTouch)
{
    const FigureCase& c = GetParam();
    const double size = Size(c.given);
    const Found found = c.solve(c.given);
    ASSERT_EQ(found.n, c.count) << tangenttest::Describe(found.centres, found.radii, found.n);
    EXPECT_TRUE(tangenttest::AllTouch(c.given, found.centres, found.radii, found.n, c.tol * size));
    if (c.exact) {
        // The solution in long double, as circles of the drawing's size.
        std::vector<tangenttest::Circle> exact;
        for (const auto& e : tangenttest::ExactTangentCircles(c.given, 1e-9L * size))
            exact.push_back({Ccmplx(static_cast<double>(e.x), static_cast<double>(e.y)), static_cast<double>(e.r)});
        EXPECT_TRUE(tangenttest::SameCircles(exact, found.centres, found.radii, found.n, 1e-9 * size));
    }
    // The shrunk figure gives the same circles, shrunk.
    const Found small = c.solve(Shrunk(c.given, c.shrink));
    ASSERT_EQ(small.n, found.n);
    for (int i = 0; i < found.n; ++i) {
        if (tangenttest::IsLineLike(found.radii[i]))
            continue;
        EXPECT_NEAR(small.centres[i].x * c.shrink, found.centres[i].x, 1e-9 * size) << i;
        EXPECT_NEAR(small.centres[i].y * c.shrink, found.centres[i].y, 1e-9 * size) << i;
        EXPECT_NEAR(small.radii[i] * c.shrink, found.radii[i], 1e-9 * size) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Figures, LargeAndNearlyDegenerateFiguresTest,
    ::testing::Values(
        // Inverted with radius 1, the two small circles far from the centre of
        // inversion came out so small that eps swallowed them.
        FigureCase{"ThreeCirclesOfDrawingSize",
                   {Given::Circle({693.22, -86.89}, 366.65), Given::Circle({427.11, 575.31}, 9.44),
                    Given::Circle({61.63, 677.13}, 5.92)},
                   ThreeCircles,
                   8,
                   7,
                   true},
        // The fixed 1e-4 bound on the side product, applied to the tiny
        // images of the inversion, put the point on the wrong side.
        FigureCase{"PointAndTwoCirclesOfDrawingSize",
                   {Given::Point({-715.16, -983.65}), Given::Circle({494.13, 778.59}, 458.52),
                    Given::Circle({-299.19, -377.48}, 631.67)},
                   PointAndTwoCircles,
                   4,
                   30,
                   true},
        // The raw cross product of the directions (lengths 4.8 and 7.4) is
        // just above eps, their angle 3e-8: the crossing far away was taken,
        // and the circles missed B. As parallels: the two circles of radius
        // half the distance, then the parallel through P; they touch B as
        // closely as the lines are parallel.
        FigureCase{"PointAndNearlyParallelLines",
                   {Given::Point({9.211762235477817, 6.3226824643120985}),
                    Given::Line({-3.96280258948636, 1.218946578963342}, {-8.167809021224153, 3.640325429794474}),
                    Given::Line({8.602427286536983, 9.915203975183033}, {2.197327102125435, 13.60346777950885})},
                   PointAndTwoLines,
                   3,
                   3,
                   false,
                   1e-7},
        // z lies 5e-8 outside the circle, on it within eps: the circle
        // through z2 touching the circle at z. The circle through z, the
        // contact point next to z, and z2 once came out of that near
        // coincidence far off.
        FigureCase{"TwoPointsOneNearlyOnTheCircle",
                   {Given::Point({659.250458014128, -98.86041977548237}),
                    Given::Point({-144.67615511875272, -214.53128907747623}),
                    Given::Circle({592.6558788514008, -255.38768950215876}, 170.10474456849482)},
                   TwoPointsAndCircle,
                   1,
                   7,
                   false}),
    [](const auto& info) { return info.param.name; });

TEST(LargeAndNearlyDegenerateFiguresTest, NearlyParallelLinesGiveTheCirclesOfHalfTheirDistance)
{
    const std::vector<Given> g = {
        Given::Point({9.211762235477817, 6.3226824643120985}),
        Given::Line({-3.96280258948636, 1.218946578963342}, {-8.167809021224153, 3.640325429794474}),
        Given::Line({8.602427286536983, 9.915203975183033}, {2.197327102125435, 13.60346777950885})};
    const Found f = PointAndTwoLines(g);
    ASSERT_EQ(f.n, 3);
    const double half = tangenttest::DistToLine(g[2].a, g[1].a, g[1].b) / 2;
    EXPECT_NEAR(f.radii[0], half, 1e-6);
    EXPECT_NEAR(f.radii[1], half, 1e-6);
    EXPECT_TRUE(tangenttest::IsLineLike(f.radii[2]));
}

// A line-like solution keeps the radius 1e6 for figures of the Parts' size;
// for a figure a thousand times larger it grows with the figure, so the
// stand-in still lies along the line it stands for across the figure.
TEST(LargeAndNearlyDegenerateFiguresTest, LineLikeSolutionsStayStraightAcrossLargeFigures)
{
    for (const double scale : {1.0, 1000.0}) {
        const Ccmplx a[2] = {scale * Ccmplx(0, 0), scale * Ccmplx(1, 0)};
        const Ccmplx b[2] = {scale * Ccmplx(0, 2), scale * Ccmplx(1, 2)};
        const Ccmplx p = scale * Ccmplx(1, 3);
        Ccmplx centres[4];
        double radii[4];
        ASSERT_EQ(CirclesThroughPointTangentToTwoLines(p, a, b, centres, radii), 1);
        EXPECT_NEAR(centres[0].x, p.x, 1e-9 * scale);
        EXPECT_NEAR(centres[0].y - radii[0], p.y, 1e-9 * scale);
        if (scale == 1.0) {
            EXPECT_EQ(radii[0], kLineCircleRadius);
        }
        // Two figure lengths along the line, the circle stays within 1e-4 of it.
        const double sag = radii[0] - std::sqrt(radii[0] * radii[0] - 4 * scale * scale);
        EXPECT_LT(sag, 1e-4 * scale);
    }
}

} // namespace

namespace {

Found PointCircleAndLine(const std::vector<Given>& g)
{
    Found f;
    f.n = CirclesThroughPointTangentToCircleAndLine(g[0].a, g[1].a, g[1].r, g[2].a, g[2].b, f.centres, f.radii);
    return f;
}

// Records (centre, point of contact) as circles.
Found FromRecords(const Ccmplx records[4], int n)
{
    Found f;
    f.n = n;
    for (int i = 0; i < n; ++i) {
        f.centres[i] = records[2 * i];
        f.radii[i] = records[2 * i].Distance(records[2 * i + 1]);
    }
    return f;
}

Found TouchingLineAtPointAndCircle(const std::vector<Given>& g)
{
    const Ccmplx direction[2] = {g[0].a, g[0].b};
    Ccmplx records[4];
    return FromRecords(records, CirclesTangentToLineAtPointAndCircle(g[1].a, g[1].r, direction, g[2].a, records));
}

Found TouchingLineAtPointAndLine(const std::vector<Given>& g)
{
    const Ccmplx a[2] = {g[0].a, g[0].b}, b[2] = {g[1].a, g[1].b};
    Ccmplx records[4];
    return FromRecords(records, CirclesTangentToLineAtPointAndLine(a, b, g[2].a, records));
}

struct EdgeCase {
    const char* name;
    std::vector<Given> given;
    std::function<Found(const std::vector<Given>&)> solve;
    int count;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

Ccmplx Centre(const std::vector<Given>& g)
{
    Ccmplx sum;
    for (const Given& e : g)
        sum = sum + 0.5 * (e.a + e.b);
    return (1.0 / static_cast<double>(g.size())) * sum;
}

class EdgeCaseAtEverySizeTest : public ::testing::TestWithParam<EdgeCase> { };

TEST_P(EdgeCaseAtEverySizeTest, GivesTheSameCirclesThatTouch)
{
    const EdgeCase& c = GetParam();
    for (const double size : {1e-3, 1.0, 1e4}) {
        const std::vector<Given> g = Shrunk(c.given, 1 / size);
        const Found found = c.solve(g);
        ASSERT_EQ(found.n, c.count) << "size " << size << "\n"
                                    << tangenttest::Describe(found.centres, found.radii, found.n);
        EXPECT_TRUE(tangenttest::AllTouchRelative(g, found.centres, found.radii, found.n, 4 * size, size * Centre(c.given),
                                                  1e-9))
            << "size " << size;
    }
}

const double kOnCircle = 0.6981317007977318; // 40 degrees

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeCaseAtEverySizeTest,
    ::testing::Values(
        // Circles crossing by 1e-12 count as touching, as the exactly
        // touching ones: the shifting solver, four circles and the two
        // common tangents y = 1 and y = 3.
        EdgeCase{"CirclesTouchingWithinEpsMissingTheLine",
                 {Given::Line({0, 0}, {1, 0}), Given::Circle({0, 2}, 1), Given::Circle({2 - 1e-12, 2}, 1)},
                 LineAndTwoCircles,
                 6},
        // P on the circle: the two circles touching the circle at P and the
        // line, the large one with its contact far along the line.
        EdgeCase{"PointOnTheCircleApartFromTheLine",
                 {Given::Point({std::sin(kOnCircle), 3 - std::cos(kOnCircle)}), Given::Circle({0, 3}, 1),
                  Given::Line({-1, 0}, {1, 0.3})},
                 PointCircleAndLine,
                 2},
        EdgeCase{"PointOnOneOfTwoSeparateCircles",
                 {Given::Point({5 + std::sin(kOnCircle), -std::cos(kOnCircle)}), Given::Circle({0, 0}, 1),
                  Given::Circle({5, 0}, 1)},
                 PointAndTwoCircles,
                 2},
        // Almost every line through the end of a small circle's diameter
        // passes within eps of touching it; the contact is taken along the
        // chord.
        EdgeCase{"TouchingLineAtPointAndSmallCircle",
                 {Given::Line({0, 0}, {1, 0}), Given::Circle({0.5, 1}, 1e-3), Given::Point({2, 0})},
                 TouchingLineAtPointAndCircle,
                 2},
        // The point of contact at the crossing of the lines: only circles
        // shrunk to that point would touch both.
        EdgeCase{"TouchingLinesAtTheirCrossing",
                 {Given::Line({0, 0}, {1, 0}), Given::Line({0, 0}, {1, 1}), Given::Point({0, 0})},
                 TouchingLineAtPointAndLine,
                 0}),
    [](const auto& info) { return info.param.name; });

// Two lines 1e-4 apart and parallel within 1e-10, the point 5 away: the
// line-like solution through it runs along their normal, not along the
// direction between its feet on them, which the small angle turns by 5e-6.
TEST(EdgeCaseAtEverySizeTest, LineThroughAPointFarFromANarrowStripRunsAlongIt)
{
    const Ccmplx a[2] = {{0, 0}, {1, 0}};
    const Ccmplx b[2] = {{0, 1e-4}, {1, 1e-4 + 1e-10}};
    Ccmplx centres[4];
    double radii[4];
    ASSERT_EQ(CirclesThroughPointTangentToTwoLines({2, 5}, a, b, centres, radii), 1);
    EXPECT_NEAR((centres[0].x - 2) / radii[0], 0, 1e-12);
}

} // namespace
