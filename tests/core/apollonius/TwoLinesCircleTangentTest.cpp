// Circles tangent to two lines and a circle: the dispatch and its twelve cases.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TangentCheck.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Circle;
using tangenttest::Given;

namespace {


struct TwoLinesCircleCase {
    const char* name;
    Ccmplx l[2];
    Ccmplx m[2];
    Ccmplx c;
    double r;
    TwoLinesCircleArrangement reached; // the case the dispatch must hand to
    int count;
    std::vector<Circle> expected; // in order; empty: checked against the algebra
    double tol = 1e-9;
};

void PrintTo(const TwoLinesCircleCase& c, std::ostream* os) { *os << c.name; }

class TwoLinesCircleTest : public ::testing::TestWithParam<TwoLinesCircleCase> { };

TEST_P(TwoLinesCircleTest, DispatchesAndGivesTheTangentCircles)
{
    const TwoLinesCircleCase& c = GetParam();
    Ccmplx points[6] = {c.l[0], c.l[1], c.m[0], c.m[1], c.c, c.c};
    Ccmplx centres[8];
    double radii[8];
    const int n = CirclesTangentToTwoLinesAndCircle(points, c.r, centres, radii);
    EXPECT_EQ(n, c.count) << tangenttest::Describe(centres, radii, n);

    Ccmplx again[6] = {c.l[0], c.l[1], c.m[0], c.m[1], c.c, c.c};
    Ccmplx caseCentres[8];
    double caseRadii[8];
    ASSERT_EQ(CirclesTangentToTwoLinesAndCircleAs(c.reached, again, c.r, caseCentres, caseRadii), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(caseCentres[i], centres[i]) << "slot " << i;
        EXPECT_EQ(caseRadii[i], radii[i]) << "slot " << i;
    }

    const std::vector<Given> given
        = {Given::Line(c.l[0], c.l[1]), Given::Line(c.m[0], c.m[1]), Given::Circle(c.c, c.r)};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, c.tol));
    if (!c.expected.empty())
        EXPECT_TRUE(tangenttest::CirclesInOrder(c.expected, centres, radii, n, c.tol));
    else
        EXPECT_TRUE(
            tangenttest::SameCircles(tangenttest::AlgebraicTangentCircles(given, 1e5), centres, radii, n, c.tol));
}

// Lines: the x axis, the y axis, or the parallels y = 0 and y = 4 (or 2).
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoLinesCircleTest,
    ::testing::Values(
        // --- the circle meets at most one line
        // Between the parallels, touching y = 0: the two outer circles of
        // radius 2, the line through the far end (0, 2), the circle touching at (0, 0).
        TwoLinesCircleCase{"ParallelTouchingOneInside",
                           {{0, 0}, {1, 0}},
                           {{0, 4}, {1, 4}},
                           {0, 1},
                           1,
                           TwoLinesCircleArrangement::ParallelMeetingOne,
                           4,
                           {{{2 * kRoot2, 2}, 2}, {{-2 * kRoot2, 2}, 2}, {{0, 2 + kBig}, kBig}, {{0, 2}, 2}}},
        // Outside the strip touching y = 0: one circle of radius 2, then the
        // tangent on the far side.
        TwoLinesCircleCase{"ParallelTouchingOneOutside",
                           {{0, 0}, {1, 0}},
                           {{0, 4}, {1, 4}},
                           {0, -1},
                           1,
                           TwoLinesCircleArrangement::ParallelMeetingOne,
                           2,
                           {{{0, 2}, 2}, {{0, -2 - kBig}, kBig}}},
        // Crossing y = 0 only: two circles of radius 2, then the tangents
        // parallel to the lines.
        TwoLinesCircleCase{"ParallelCrossingOne",
                           {{0, 0}, {1, 0}},
                           {{0, 4}, {1, 4}},
                           {0, 0.5},
                           1,
                           TwoLinesCircleArrangement::ParallelMeetingOne,
                           4,
                           {{{std::sqrt(6.75), 2}, 2},
                            {{-std::sqrt(6.75), 2}, 2},
                            {{0, 0.5 + kBig}, kBig - 1},
                            {{0, 0.5 - kBig}, kBig - 1}}},
        TwoLinesCircleCase{"ParallelSeparateInside",
                           {{0, 0}, {1, 0}},
                           {{0, 4}, {1, 4}},
                           {0, 2},
                           1,
                           TwoLinesCircleArrangement::ParallelSeparate,
                           6,
                           {{{-3, 2}, 2},
                            {{-1, 2}, 2},
                            {{3, 2}, 2},
                            {{1, 2}, 2},
                            {{0, 2 + kBig}, kBig - 1},
                            {{0, 2 - kBig}, kBig - 1}}},
        TwoLinesCircleCase{"ParallelSeparateOutside",
                           {{0, 0}, {1, 0}},
                           {{0, 4}, {1, 4}},
                           {0, -3},
                           1,
                           TwoLinesCircleArrangement::ParallelSeparate,
                           2,
                           {{{0, -3 + kBig + 1}, kBig}, {{0, -3 - kBig - 1}, kBig}}},
        TwoLinesCircleCase{"CrossingOneMissingOther",
                           {{0, 0}, {1, 0}},
                           {{0, 0}, {0, 1}},
                           {0.5, 3},
                           1,
                           TwoLinesCircleArrangement::MeetingOne,
                           4,
                           {}},
        TwoLinesCircleCase{"TouchingOneMissingOther",
                           {{0, 0}, {1, 0}},
                           {{0, 0}, {0, 1}},
                           {3, 1},
                           1,
                           TwoLinesCircleArrangement::TouchingOne,
                           4,
                           {}},
        TwoLinesCircleCase{"TouchingSecondMissingFirst",
                           {{0, 0}, {1, 0}},
                           {{0, 0}, {0, 1}},
                           {1, 3},
                           1,
                           TwoLinesCircleArrangement::TouchingOne,
                           4,
                           {}},
        TwoLinesCircleCase{"SeparateInAngle",
                           {{0, 0}, {1, 0}},
                           {{0, 0}, {0, 1}},
                           {3, 3},
                           1,
                           TwoLinesCircleArrangement::Separate,
                           4,
                           {}},
        // --- the circle meets both lines
        TwoLinesCircleCase{"ParallelTouchingBoth",
                           {{0, 0}, {1, 0}},
                           {{0, 2}, {1, 2}},
                           {0, 1},
                           1,
                           TwoLinesCircleArrangement::ParallelMeetingBoth,
                           2,
                           {{{2, 1}, 1}, {{-2, 1}, 1}}},
        TwoLinesCircleCase{"ParallelCrossingBoth",
                           {{0, 0}, {1, 0}},
                           {{0, 2}, {1, 2}},
                           {0, 1},
                           2,
                           TwoLinesCircleArrangement::ParallelMeetingBoth,
                           6,
                           {{{3, 1}, 1},
                            {{-3, 1}, 1},
                            {{1, 1}, 1},
                            {{-1, 1}, 1},
                            {{0, 1 + kBig}, kBig - 2},
                            {{0, 1 - kBig}, kBig - 2}}},
        // Touching y = 0 at the origin, crossing y = 2: three circles of
        // radius 1, then the line through the far end (0, 3).
        TwoLinesCircleCase{"ParallelTouchingOneCrossingOther",
                           {{0, 0}, {1, 0}},
                           {{0, 2}, {1, 2}},
                           {0, 1.5},
                           1.5,
                           TwoLinesCircleArrangement::ParallelMeetingBoth,
                           4,
                           {{{std::sqrt(6), 1}, 1}, {{-std::sqrt(6), 1}, 1}, {{0, 1}, 1}, {{0, 3 + kBig}, kBig}}},
        TwoLinesCircleCase{"VertexOnCircle",
                           {{0, 0}, {1, 0}},
                           {{0, 0}, {0, 1}},
                           {1, 1},
                           kRoot2,
                           TwoLinesCircleArrangement::VertexOn,
                           4,
                           {},
                           1e-8},
        TwoLinesCircleCase{"VertexOutsideCrossingBoth",
                           {{0, 0}, {1, 0}},
                           {{0, 0}, {0, 1}},
                           {2, 2},
                           2.5,
                           TwoLinesCircleArrangement::VertexOutside,
                           8,
                           {}},
        TwoLinesCircleCase{"VertexOutsideInscribed",
                           {{0, 0}, {1, 0}},
                           {{0, 0}, {0, 1}},
                           {2, 2},
                           2,
                           TwoLinesCircleArrangement::Inscribed,
                           4,
                           {}},
        // About the contact point the reduced problem ends in two line-like
        // circles; they come back as the circles touching at the contact point.
        TwoLinesCircleCase{"VertexOutsideTouchingOneCrossingOther",
                           {{0, 0}, {1, 0}},
                           {{0, 0}, {0, 1}},
                           {1.5, 2},
                           2,
                           TwoLinesCircleArrangement::VertexOutside,
                           6,
                           {},
                           1e-6},
        TwoLinesCircleCase{"VertexInside",
                           {{0, 0}, {1, 0}},
                           {{0, 0}, {0, 1}},
                           {0.5, 0.25},
                           2,
                           TwoLinesCircleArrangement::VertexInside,
                           8,
                           {}}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

const Ccmplx kAxisLines[6] = {{0, 0}, {1, 0}, {0, 0}, {0, 1}};

TEST(TwoLinesCircleTest, InscribedCircleGivesTwoOnTheLineToTheVertexThenTwoSymmetricThroughIt)
{
    Ccmplx points[6] = {kAxisLines[0], kAxisLines[1], kAxisLines[2], kAxisLines[3], {2, 2}, {2, 2}};
    Ccmplx centres[8];
    double radii[8];
    ASSERT_EQ(CirclesTangentToTwoLinesAndCircle(points, 2.0, centres, radii), 4);
    EXPECT_NEAR(centres[0].x, centres[0].y, 1e-12);
    EXPECT_NEAR(centres[1].x, centres[1].y, 1e-12);
    EXPECT_NEAR(radii[2], radii[3], 1e-12);
    EXPECT_NEAR(centres[2].x, -centres[3].x, 1e-12);
    EXPECT_NEAR(centres[2].y, -centres[3].y, 1e-12);
    // Slot 2 touches the circle at its contact (2, 0) with the first line.
    EXPECT_NEAR(centres[2].x, 2, 1e-12);
}

TEST(TwoLinesCircleTest, CircleTouchingOneLineGivesFirstTheCirclesTouchingItThere)
{
    Ccmplx points[6] = {kAxisLines[0], kAxisLines[1], kAxisLines[2], kAxisLines[3], {3, 1}, {3, 1}};
    Ccmplx centres[8];
    double radii[8];
    ASSERT_GE(CirclesTangentToTwoLinesAndCircle(points, 1.0, centres, radii), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(centres[i].x, 3, 1e-12) << i;
        EXPECT_NEAR(std::fabs(centres[i].y), radii[i], 1e-12) << i;
    }
}

TEST(TwoLinesCircleTest, VertexOnCircleLeavesTheImageLineInTheSpareSlots)
{
    Ccmplx points[6] = {kAxisLines[0], kAxisLines[1], kAxisLines[2], kAxisLines[3], {1, 1}, {1, 1}};
    Ccmplx centres[8];
    double radii[8];
    CirclesTangentToTwoLinesAndCircle(points, std::sqrt(2.0), centres, radii);
    // About (V, 4) the circle through V = (0, 0) becomes the line x + y = 8.
    EXPECT_NEAR(points[4].x + points[4].y, 8, 1e-9);
    EXPECT_NEAR(points[5].x + points[5].y, 8, 1e-9);
    EXPECT_EQ(points[0], kAxisLines[0]);
    EXPECT_EQ(points[3], kAxisLines[3]);
}

TEST(TwoLinesCircleTest, VertexInsideTakesTheShiftsInTheirOrder)
{
    // Each shift pair gives its two circles; the first pair moves both lines
    // by +r along their left normals, toward (-r, +r) for the axes.
    Ccmplx points[6] = {kAxisLines[0], kAxisLines[1], kAxisLines[2], kAxisLines[3], {0.5, 0.25}, {0.5, 0.25}};
    Ccmplx centres[8];
    double radii[8];
    ASSERT_EQ(CirclesTangentToTwoLinesAndCircleAs(TwoLinesCircleArrangement::VertexInside, points, 2.0, centres, radii),
              8);
    const Ccmplx movedL[2] = {{0, 2}, {1, 2}};
    const Ccmplx movedM[2] = {{-2, 0}, {-2, 1}};
    Ccmplx first[4];
    double firstRadii[4];
    ASSERT_EQ(CirclesThroughPointTangentToTwoLines({0.5, 0.25}, movedL, movedM, first, firstRadii), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(centres[i], first[i]);
        EXPECT_NEAR(radii[i], std::fabs(firstRadii[i] - 2), 1e-12);
    }
}

TEST(CentredOnLineTest, PointOnTheCentreLineGivesBothCentres)
{
    // Centres on y = x, through (2, 2), touching x = 2.5.
    const Ccmplx a[2] = {{0, 0}, {1, 1}};
    const Ccmplx b[2] = {{2.5, 0}, {2.5, 1}};
    Ccmplx centres[2];
    const int n = CirclesThroughPointCentredOnLineTangentToLine({2, 2}, a, b, centres);
    ASSERT_EQ(n, 2);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(centres[i].x, centres[i].y, 1e-12);
        EXPECT_NEAR(tangenttest::Dist(centres[i], {2, 2}), std::fabs(centres[i].x - 2.5), 1e-12);
    }
}

TEST(CentredOnLineTest, PerpendicularLinesUseTheBisectorOfPointAndVertex)
{
    const Ccmplx a[2] = {{0, 0}, {1, 0}};
    const Ccmplx b[2] = {{0, 0}, {0, 1}};
    Ccmplx centres[2];
    ASSERT_EQ(CirclesThroughPointCentredOnLineTangentToLine({3, 1}, a, b, centres), 1);
    // |X - (3, 1)| = |X|: X = (5/3, 0).
    EXPECT_NEAR(centres[0].x, 5.0 / 3, 1e-12);
    EXPECT_NEAR(centres[0].y, 0, 1e-12);
}

TEST(CentredOnLineTest, ParallelLinesGiveNothing)
{
    const Ccmplx a[2] = {{0, 0}, {1, 0}};
    const Ccmplx b[2] = {{0, 2}, {1, 2}};
    Ccmplx centres[2];
    EXPECT_EQ(CirclesThroughPointCentredOnLineTangentToLine({3, 1}, a, b, centres), 0);
}

} // namespace
