// Circles through points tangent to lines: the base solvers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TangentCheck.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Circle;
using tangenttest::Given;

namespace {

const double kRoot075 = std::sqrt(0.75);

struct PointTwoLinesCase {
    const char* name;
    Ccmplx p;
    Ccmplx a[2];
    Ccmplx b[2];
    std::vector<Circle> expected;
};

void PrintTo(const PointTwoLinesCase& c, std::ostream* os) { *os << c.name; }

class PointTwoLinesTest : public ::testing::TestWithParam<PointTwoLinesCase> { };

TEST_P(PointTwoLinesTest, GivesTheCirclesInOrder)
{
    const PointTwoLinesCase& c = GetParam();
    Ccmplx centres[4];
    double radii[4];
    const int n = CirclesThroughPointTangentToTwoLines(c.p, c.a, c.b, centres, radii);
    EXPECT_TRUE(tangenttest::CirclesInOrder(c.expected, centres, radii, n, 1e-9));
    const std::vector<Given> given = {Given::Point(c.p), Given::Line(c.a[0], c.a[1]), Given::Line(c.b[0], c.b[1])};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, 1e-9));
}

const Ccmplx kAxisX[2] = {{0, 0}, {1, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PointTwoLinesTest,
    ::testing::Values(
        // Parallels 2 apart, P on the mid-parallel: P ± rho along A, then the line through P.
        PointTwoLinesCase{"MidParallel",
                          {1, 1},
                          {{0, 0}, {1, 0}},
                          {{0, 2}, {1, 2}},
                          {{{2, 1}, 1}, {{0, 1}, 1}, {{1, 1 + kBig}, kBig}}},
        // P between, off the mid-parallel: through P and its mirror (1, 1.5), contact toward A1 first.
        PointTwoLinesCase{"BetweenParallels",
                          {1, 0.5},
                          {{0, 0}, {1, 0}},
                          {{0, 2}, {1, 2}},
                          {{{1 + kRoot075, 1}, 1}, {{1 - kRoot075, 1}, 1}, {{1, 0.5 + kBig}, kBig}}},
        PointTwoLinesCase{"OutsideParallels", {1, 3}, {{0, 0}, {1, 0}}, {{0, 2}, {1, 2}}, {{{1, 3 + kBig}, kBig}}},
        PointTwoLinesCase{"OnLineParallels", {3, 0}, {{0, 0}, {1, 0}}, {{0, 2}, {1, 2}}, {{{3, 1}, 1}}},
        PointTwoLinesCase{"OnSecondLineParallels", {3, 2}, {{0, 0}, {1, 0}}, {{0, 2}, {1, 2}}, {{{3, 1}, 1}}},
        // P on A, lines crossing at the origin: contacts on B at distance 2 from V.
        PointTwoLinesCase{"OnLineCrossing",
                          {2, 0},
                          {{0, 0}, {1, 0}},
                          {{0, 0}, {1, 1}},
                          {{{2, 2 * std::tan(M_PI / 8)}, 2 * std::tan(M_PI / 8)},
                           {{2, -2 * std::tan(3 * M_PI / 8)}, 2 * std::tan(3 * M_PI / 8)}}},
        PointTwoLinesCase{"AtCrossing", {0, 0}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {}},
        // On the bisector y = x of the axes: contacts at H ± d with H = (2, 0).
        PointTwoLinesCase{"OnBisector",
                          {1, 1},
                          {{0, 0}, {1, 0}},
                          {{0, 0}, {0, 1}},
                          {{{2 + kRoot2, 2 + kRoot2}, 2 + kRoot2}, {{2 - kRoot2, 2 - kRoot2}, 2 - kRoot2}}},
        // Off the bisector: through P and its mirror (2, 1).
        PointTwoLinesCase{"GeneralCrossing", {1, 2}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{{5, 5}, 5}, {{1, 1}, 1}}}),
    [](const auto& info) { return info.param.name; });

TEST(PointTwoLinesTest, OutsideParallelsLineLikeSolutionIsTheParallelThroughP)
{
    // The line-like centre lies beyond P as seen from A toward B.
    const Ccmplx b[2] = {{0, 2}, {1, 2}};
    Ccmplx centres[4];
    double radii[4];
    ASSERT_EQ(CirclesThroughPointTangentToTwoLines({1, -3}, kAxisX, b, centres, radii), 1);
    EXPECT_NEAR(centres[0].y, -3 + kBig, 1e-6);
    EXPECT_EQ(radii[0], kBig);
}

TEST(PointOnLineTwoLinesTest, WhichLineHoldsThePointPicksTheOther)
{
    const Ccmplx b[2] = {{0, 2}, {1, 2}};
    Ccmplx centres[2];
    double radii[2];
    ASSERT_EQ(CirclesThroughPointOnLineTangentToTwoLines({3, 2}, kAxisX, b, centres, radii, 2), 1);
    EXPECT_TRUE(tangenttest::CirclesInOrder({{{3, 1}, 1}}, centres, radii, 1, 1e-12));
}

struct TwoPointsLineCase {
    const char* name;
    Ccmplx p[2];
    Ccmplx l[2];
    std::vector<Circle> expected;
};

void PrintTo(const TwoPointsLineCase& c, std::ostream* os) { *os << c.name; }

class TwoPointsLineTest : public ::testing::TestWithParam<TwoPointsLineCase> { };

TEST_P(TwoPointsLineTest, GivesTheCirclesInOrder)
{
    const TwoPointsLineCase& c = GetParam();
    Ccmplx centres[2];
    double radii[2];
    const int n = CirclesThroughTwoPointsTangentToLine(c.p, c.l, centres, radii);
    EXPECT_TRUE(tangenttest::CirclesInOrder(c.expected, centres, radii, n, 1e-9));
    const std::vector<Given> given = {Given::Point(c.p[0]), Given::Point(c.p[1]), Given::Line(c.l[0], c.l[1])};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, 1e-9));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoPointsLineTest,
    ::testing::Values(
        // The tangent length 2 from X = (0, 0): contact (2, 0) first, then (-2, 0).
        TwoPointsLineCase{"ByPower", {{0, 1}, {0, 4}}, {{0, 0}, {1, 0}}, {{{2, 2.5}, 2.5}, {{-2, 2.5}, 2.5}}},
        TwoPointsLineCase{"ByPowerReversedLine",
                          {{0, 1}, {0, 4}},
                          {{1, 0}, {0, 0}},
                          {{{-2, 2.5}, 2.5}, {{2, 2.5}, 2.5}}},
        // Coincident points: the circle on the diameter to the foot, then the parallel through P0.
        TwoPointsLineCase{"SamePoint", {{1, 2}, {1, 2}}, {{0, 0}, {1, 0}}, {{{1, 1}, 1}, {{1, 2 + kBig}, kBig}}},
        // P0P1 parallel to L: the circle touching at (1, 0), then the line P0P1.
        TwoPointsLineCase{"ParallelToLine",
                          {{0, 2}, {2, 2}},
                          {{0, 0}, {1, 0}},
                          {{{1, 1.25}, 1.25}, {{0, 2 + kBig}, kBig}}},
        TwoPointsLineCase{"BothOnLine", {{0, 0}, {2, 0}}, {{-1, 0}, {1, 0}}, {{{0, kBig}, kBig}}},
        // One point on L: touching there.
        TwoPointsLineCase{"OnePointOnLine", {{1, 0}, {3, 2}}, {{0, 0}, {1, 0}}, {{{1, 2}, 2}}},
        TwoPointsLineCase{"SecondPointOnLine", {{3, 2}, {1, 0}}, {{0, 0}, {1, 0}}, {{{1, 2}, 2}}},
        // No circle through points on opposite sides can touch the line.
        TwoPointsLineCase{"OppositeSides", {{0, 1}, {1, -1}}, {{0, 0}, {1, 0}}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(CircleThroughPointTangentAtFootTest, HasTheDiameterFromPToItsFoot)
{
    Ccmplx centre;
    double radius = 0;
    EXPECT_EQ(CircleThroughPointTangentAtFoot(kAxisX, {3, 4}, centre, radius), 1);
    EXPECT_NEAR(centre.x, 3, 1e-12);
    EXPECT_NEAR(centre.y, 2, 1e-12);
    EXPECT_NEAR(radius, 2, 1e-12);
}

TEST(TwoPointsLineTest, ByPowerTakesTheGivenCrossingPoint)
{
    const Ccmplx p[2] = {{0, 1}, {0, 4}};
    Ccmplx centres[2];
    double radii[2];
    ASSERT_EQ(CirclesThroughTwoPointsTangentToLineByPower(p, kAxisX, {0, 0}, centres, radii), 2);
    EXPECT_TRUE(tangenttest::CirclesInOrder({{{2, 2.5}, 2.5}, {{-2, 2.5}, 2.5}}, centres, radii, 2, 1e-9));
}

TEST(TwoPointsLineTest, PointsCloserThanTheRawToleranceAllowsStillGiveBothCircles)
{
    // The bisector of P0P1 and that of P0T cross at a small raw angle.
    const Ccmplx p[2] = {{0.3, 1}, {0.3 + 2e-6, 1}};
    Ccmplx centres[2];
    double radii[2];
    const int n = CirclesThroughTwoPointsTangentToParallelLine(p, kAxisX, centres, radii);
    ASSERT_EQ(n, 2);
    const std::vector<Given> given = {Given::Point(p[0]), Given::Point(p[1]), Given::Line(kAxisX[0], kAxisX[1])};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, 1, 1e-6));
}

} // namespace
