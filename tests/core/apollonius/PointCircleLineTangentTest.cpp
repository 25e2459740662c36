// Circles through a point tangent to a circle and a line, or to two circles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TangentCheck.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Circle;
using tangenttest::Given;

namespace {

struct PointCircleLineCase {
    const char* name;
    Ccmplx p;
    Ccmplx c;
    double r;
    Ccmplx l[2];
    int count;
    // A line-like solution of the reduced problem comes back through the
    // inversion with the error of its 1e6 stand-in.
    double tol = 1e-9;
};

void PrintTo(const PointCircleLineCase& c, std::ostream* os) { *os << c.name; }

class PointCircleLineTest : public ::testing::TestWithParam<PointCircleLineCase> { };

TEST_P(PointCircleLineTest, GivesTheTangentCircles)
{
    const PointCircleLineCase& c = GetParam();
    Ccmplx centres[4];
    double radii[4];
    const int n = CirclesThroughPointTangentToCircleAndLine(c.p, c.c, c.r, c.l[0], c.l[1], centres, radii);
    EXPECT_EQ(n, c.count) << tangenttest::Describe(centres, radii, n);
    const std::vector<Given> given = {Given::Point(c.p), Given::Circle(c.c, c.r), Given::Line(c.l[0], c.l[1])};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, c.tol));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointCircleLineTest,
    ::testing::Values(PointCircleLineCase{"TouchingAtThePoint", {0, 0}, {0, 1}, 1, {{-1, 0}, {1, 0}}, 0},
                      // About the contact point the circle becomes a parallel line; P lies
                      // between, so the parallel through P comes back as the circle through
                      // P touching both at the contact point.
                      PointCircleLineCase{"Touching", {3, 1}, {0, 1}, 1, {{-1, 0}, {1, 0}}, 3, 1e-5},
                      PointCircleLineCase{"TouchingPointOnLine", {3, 0}, {0, 1}, 1, {{-1, 0}, {1, 0}}, 1},
                      PointCircleLineCase{"Crossing", {0, 5}, {0, 0}, 2, {{-1, 1}, {1, 1}}, 2},
                      PointCircleLineCase{"Separate", {2, 1}, {0, 3}, 1, {{0, 0}, {1, 0}}, 4},
                      PointCircleLineCase{"SeparateInsideCircle", {0, 3.5}, {0, 3}, 1, {{0, 0}, {1, 0}}, 0},
                      PointCircleLineCase{"SeparateFarSideOfLine", {2, -1}, {0, 3}, 1, {{0, 0}, {1, 0}}, 0},
                      // (P - FP).(C - FC) = 3e-5 * 3, within the fixed 1e-4.
                      PointCircleLineCase{"SeparateNearlyOnLine", {2, 3e-5}, {0, 3}, 1, {{0, 0}, {1, 0}}, 0},
                      // P at the end of the diameter facing the line: both ends give the
                      // circle on the diameter to the foot, the first also the tangent at P.
                      PointCircleLineCase{"SeparatePointAtNearEnd", {0, 2}, {0, 3}, 1, {{0, 0}, {1, 0}}, 3}),
    [](const auto& info) { return info.param.name; });

TEST(PointCircleLineTest, SeparateAgreesWithTheAlgebraicSolution)
{
    const std::vector<Given> given = {Given::Point({2, 1}), Given::Circle({0, 3}, 1), Given::Line({0, 0}, {1, 0})};
    Ccmplx centres[4];
    double radii[4];
    const int n = CirclesThroughPointTangentToSeparateCircleAndLine({2, 1}, {0, 3}, 1, {0, 0}, {1, 0}, centres, radii);
    EXPECT_TRUE(tangenttest::SameCircles(tangenttest::AlgebraicTangentCircles(given, 1e5), centres, radii, n, 1e-9));
}

// With circles (0, 0) and (5, 0) of radius 1 and P = (2.5, 3) the inverse of
// P' about the far end of the reduced circle's diameter is P' itself.
TEST(PointCircleLineTest, PointThatIsItsOwnPartnerStillGivesTheTangentCircles)
{
    const Ccmplx p(17.0 / 15, 4.0 / 15), c(19.0 / 15, 0);
    const double r = 1.0 / 15;
    const Ccmplx l0(0.5, 0), l1(0.5, -2);
    Ccmplx centres[4];
    double radii[4];
    const int n = CirclesThroughPointTangentToSeparateCircleAndLine(p, c, r, l0, l1, centres, radii);
    const std::vector<Given> given = {Given::Point(p), Given::Circle(c, r), Given::Line(l0, l1)};
    EXPECT_TRUE(tangenttest::SameCircles(tangenttest::AlgebraicTangentCircles(given, 1e5), centres, radii, n, 1e-9));
}

TEST(PointCircleLineTest, CrossingIsTheEntryResult)
{
    Ccmplx a[4], b[4];
    double ra[4], rb[4];
    const int n = CirclesThroughPointTangentToCircleAndLine({0, 5}, {0, 0}, 2, {-1, 1}, {1, 1}, a, ra);
    ASSERT_EQ(CirclesThroughPointTangentToCrossingCircleAndLine({0, 5}, {0, 0}, 2, {-1, 1}, {1, 1}, b, rb), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(a[i], b[i]);
        EXPECT_EQ(ra[i], rb[i]);
    }
}

TEST(PointCircleLineTest, PointAtACrossingPointGivesNothing)
{
    Ccmplx centres[4];
    double radii[4];
    // (√3, 1) is the first crossing point of the circle with y = 1, the centre of inversion.
    EXPECT_EQ(CirclesThroughPointTangentToCircleAndLine({std::sqrt(3.0), 1}, {0, 0}, 2, {-1, 1}, {1, 1}, centres,
                                                        radii),
              0);
}

struct PointTwoCirclesCase {
    const char* name;
    Ccmplx p;
    Ccmplx c1;
    double r1;
    Ccmplx c2;
    double r2;
    int count;
    double tol = 1e-9;
};

void PrintTo(const PointTwoCirclesCase& c, std::ostream* os) { *os << c.name; }

class PointTwoCirclesTest : public ::testing::TestWithParam<PointTwoCirclesCase> { };

TEST_P(PointTwoCirclesTest, GivesTheTangentCircles)
{
    const PointTwoCirclesCase& c = GetParam();
    Ccmplx centres[4];
    double radii[4];
    const int n = CirclesThroughPointTangentToTwoCircles(c.p, c.c1, c.r1, c.c2, c.r2, centres, radii);
    EXPECT_EQ(n, c.count) << tangenttest::Describe(centres, radii, n);
    const std::vector<Given> given = {Given::Point(c.p), Given::Circle(c.c1, c.r1), Given::Circle(c.c2, c.r2)};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, c.tol));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointTwoCirclesTest,
    // Touching circles: the two-lines circles (the parallel through P' comes
    // back as the contact circle again), then the contact circle.
    ::testing::Values(PointTwoCirclesCase{"TouchingOutside", {2, 3}, {0, 0}, 1, {3, 0}, 2, 4, 1e-5},
                      PointTwoCirclesCase{"TouchingPointInside", {0, 0.5}, {0, 0}, 1, {3, 0}, 2, 1},
                      PointTwoCirclesCase{"Identical", {5, 5}, {0, 0}, 1, {0, 0}, 1, 0},
                      PointTwoCirclesCase{"Crossing", {1, 5}, {0, 0}, 2, {2, 0}, 2, 2},
                      PointTwoCirclesCase{"Apart", {2.5, 3}, {0, 0}, 1, {5, 0}, 1, 4},
                      PointTwoCirclesCase{"Nested", {-2, 0.5}, {0, 0}, 3, {0.5, 0}, 1, 4},
                      PointTwoCirclesCase{"PointAtContact", {1, 0}, {0, 0}, 1, {3, 0}, 2, 0}),
    [](const auto& info) { return info.param.name; });

TEST(PointTwoCirclesTest, TouchingEndsWithTheCircleTouchingBothAtTheContactPoint)
{
    Ccmplx centres[4];
    double radii[4];
    const int n = CirclesThroughPointTangentToTwoCircles({2, 3}, {0, 0}, 1, {3, 0}, 2, centres, radii);
    ASSERT_EQ(n, 4);
    // Centred on the line of centres, through (1, 0) and (2, 3).
    EXPECT_NEAR(centres[3].x, 6, 1e-12);
    EXPECT_NEAR(centres[3].y, 0, 1e-12);
    EXPECT_NEAR(radii[3], 5, 1e-12);
}

TEST(PointTwoCirclesTest, TouchingWithThePointInsideKeepsOnlyTheContactCircle)
{
    Ccmplx centres[4];
    double radii[4];
    ASSERT_EQ(CirclesThroughPointTangentToTwoCircles({0, 0.5}, {0, 0}, 1, {3, 0}, 2, centres, radii), 1);
    EXPECT_NEAR(centres[0].x, 0.375, 1e-9);
    EXPECT_NEAR(centres[0].y, 0, 1e-9);
    EXPECT_NEAR(radii[0], 0.625, 1e-9);
}

// Circles touching inside at (3, 0), P in the crescent between them: the
// reduction skips every point inside either circle, so only the circle
// touching both at the contact point comes back, although two more exist.
TEST(PointTwoCirclesTest, CrescentBetweenCirclesTouchingInsideKeepsOnlyTheContactCircle)
{
    const Ccmplx p(-2.5, 0.5);
    const std::vector<Given> given = {Given::Point(p), Given::Circle({0, 0}, 3), Given::Circle({1, 0}, 2)};
    Ccmplx centres[4];
    double radii[4];
    const int n = CirclesThroughPointTangentToTwoCircles(p, {0, 0}, 3, {1, 0}, 2, centres, radii);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, 1e-9));
    EXPECT_EQ(tangenttest::AlgebraicTangentCircles(given, 1e5).size(), 2u);
}

TEST(PointTwoCirclesTest, ReductionsAgreeWithTheAlgebraicSolution)
{
    struct {
        Ccmplx p, c1;
        double r1;
        Ccmplx c2;
        double r2;
    } const cases[]
        = {{{1, 5}, {0, 0}, 2, {2, 0}, 2}, {{2.5, 3}, {0, 0}, 1, {5, 0}, 1}, {{-2, 0.5}, {0, 0}, 3, {0.5, 0}, 1}};
    for (const auto& c : cases) {
        const std::vector<Given> given = {Given::Point(c.p), Given::Circle(c.c1, c.r1), Given::Circle(c.c2, c.r2)};
        Ccmplx centres[4];
        double radii[4];
        const int n = CirclesThroughPointTangentToTwoCircles(c.p, c.c1, c.r1, c.c2, c.r2, centres, radii);
        EXPECT_TRUE(
            tangenttest::SameCircles(tangenttest::AlgebraicTangentCircles(given, 1e5), centres, radii, n, 1e-8));
    }
}

} // namespace
