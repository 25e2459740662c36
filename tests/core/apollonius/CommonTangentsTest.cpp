// Common tangents of two circles and the circles touching at a given point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TangentCheck.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Dist;
using tangenttest::DistToLine;
using tangenttest::Given;

namespace {


// Checks the common tangents of two circles, the circles touching a line at a given point, and the
// circles through two points touching a circle. Tangent j comes back as the points out[2j] and
// out[2j + 1]; a circle touching at a point comes back as its centre followed by the contact
// point. Several tests fix the order of the results as well as their values, so a solver that
// reorders its output fails here.
struct CommonTangentsCase {
    const char* name;
    Ccmplx c[2];
    double r[2];
    int lines;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const CommonTangentsCase& c, std::ostream* os) { *os << c.name; }

class CommonTangentsTest : public ::testing::TestWithParam<CommonTangentsCase> { };

TEST_P(CommonTangentsTest, EveryLineTouchesBothCircles)
{
    const CommonTangentsCase& c = GetParam();
    // Room for four tangents of two points each, the largest count expected.
    Ccmplx out[8];
    const int n = CommonTangentsOfTwoCircles(c.c, c.r, out);
    ASSERT_EQ(n, c.lines);
    for (int j = 0; j < n; ++j) {
        // The two points must differ, or they would give no direction and the distances below
        // would mean nothing.
        ASSERT_GT(Dist(out[2 * j], out[2 * j + 1]), 1e-9) << "line " << j;
        EXPECT_NEAR(DistToLine(c.c[0], out[2 * j], out[2 * j + 1]), c.r[0], 1e-9) << "line " << j;
        EXPECT_NEAR(DistToLine(c.c[1], out[2 * j], out[2 * j + 1]), c.r[1], 1e-9) << "line " << j;
    }
}

// The count follows from the distance d of the centres against the sum and difference of the
// radii. With radii 3 and 1, d = 0.5 is below 2 and gives none, and d = 2 gives one. With radii 2
// and 1, d = 2 lies between 1 and 3 and gives two, while d = 5.1 is above 3 and gives four.
// Identical circles share endless tangents and are expected to give none.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommonTangentsTest,
    ::testing::Values(CommonTangentsCase{"Nested", {{0, 0}, {0.5, 0}}, {3, 1}, 0},
                      CommonTangentsCase{"TouchingInside", {{0, 0}, {2, 0}}, {3, 1}, 1},
                      CommonTangentsCase{"TouchingInsideSmallerFirst", {{2, 0}, {0, 0}}, {1, 3}, 1},
                      CommonTangentsCase{"Crossing", {{0, 0}, {2, 0}}, {2, 1}, 2},
                      // The common tangent at the contact point is not among them.
                      CommonTangentsCase{"TouchingOutside", {{0, 0}, {3, 0}}, {2, 1}, 2},
                      CommonTangentsCase{"Apart", {{0, 0}, {5, 1}}, {2, 1}, 4},
                      CommonTangentsCase{"ApartSmallerFirst", {{5, 1}, {0, 0}}, {1, 2}, 4},
                      CommonTangentsCase{"EqualApart", {{0, 0}, {4, 0}}, {1, 1}, 4},
                      CommonTangentsCase{"EqualCrossing", {{0, 0}, {1, 0}}, {1, 1}, 2},
                      CommonTangentsCase{"Identical", {{1, 1}, {1, 1}}, {2, 2}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(CommonTangentsTest, EqualCirclesGiveTheParallelsFirst)
{
    const Ccmplx c[2] = {{0, 0}, {4, 0}};
    const double r[2] = {1, 1};
    Ccmplx out[8];
    ASSERT_EQ(CommonTangentsOfTwoCircles(c, r, out), 4);
    // Equal radii leave no smaller circle to start from, so each parallel runs from the first
    // circle to the second, at the height of the radius.
    EXPECT_EQ(out[0], Ccmplx(0, 1));
    EXPECT_EQ(out[1], Ccmplx(4, 1));
    EXPECT_EQ(out[2], Ccmplx(0, -1));
    EXPECT_EQ(out[3], Ccmplx(4, -1));
    // The internal tangents cross the segment of the centres at (2, 0).
    for (int j = 2; j < 4; ++j)
        EXPECT_NEAR(DistToLine({2, 0}, out[2 * j], out[2 * j + 1]), 0, 1e-12);
}

TEST(CommonTangentsTest, ExternalLinesGoFromTheSmallerCircleToTheLarger)
{
    // The second circle is the smaller one here, so the lines must start at c[1]: the size decides
    // the direction, not the place in the input.
    const Ccmplx c[2] = {{0, 0}, {5, 1}};
    const double r[2] = {2, 1};
    Ccmplx out[8];
    ASSERT_EQ(CommonTangentsOfTwoCircles(c, r, out), 4);
    for (int j = 0; j < 2; ++j) {
        EXPECT_NEAR(Dist(out[2 * j], c[1]), 1, 1e-12) << j;
        EXPECT_NEAR(Dist(out[2 * j + 1], c[0]), 2, 1e-12) << j;
    }
    // The external ones do not separate the centres, the internal ones do.
    for (int j = 0; j < 4; ++j) {
        const double s0 = tangenttest::Side(out[2 * j], out[2 * j + 1], c[0]);
        const double s1 = tangenttest::Side(out[2 * j], out[2 * j + 1], c[1]);
        // Centres on the same side give two values of equal sign and a positive product. A tangent
        // keeps each centre a full radius away, so the product is well clear of zero.
        EXPECT_EQ(s0 * s1 > 0, j < 2) << j;
    }
}

TEST(CommonTangentsTest, TouchingInsideGivesTheTangentAtTheContactPoint)
{
    const Ccmplx c[2] = {{0, 0}, {2, 0}};
    const double r[2] = {3, 1};
    Ccmplx out[8];
    ASSERT_EQ(CommonTangentsOfTwoCircles(c, r, out), 1);
    // Both circles reach x = 3, as 0 + 3 and 2 + 1, so the tangent is the vertical x = 3. Where
    // its two points lie along it is left open.
    EXPECT_NEAR(out[0].x, 3, 1e-12);
    EXPECT_NEAR(out[1].x, 3, 1e-12);
}

// --- Circles touching a line at a given point ---------------------------------

TEST(LineAtPointAndLineTest, ParallelLinesGiveTheCircleOnTheDiameterToTheFoot)
{
    const Ccmplx a[2] = {{0, 0}, {1, 0}};
    const Ccmplx b[2] = {{0, 2}, {1, 2}};
    Ccmplx out[4];
    ASSERT_EQ(CirclesTangentToLineAtPointAndLine(a, b, {3, 0}, out), 1);
    // The foot of (3, 0) on B is (3, 2), and the centre lies halfway, at (3, 1).
    EXPECT_EQ(out[0], Ccmplx(3, 1));
    EXPECT_EQ(out[1], Ccmplx(3, 0));
}

TEST(LineAtPointAndLineTest, CrossingLinesGiveOneCirclePerBisector)
{
    // A is the x axis, B the line y = x; V = (0, 0).
    const Ccmplx a[2] = {{1, 0}, {2, 0}};
    const Ccmplx b[2] = {{1, 1}, {2, 2}};
    const Ccmplx t(2, 0);
    Ccmplx out[4];
    ASSERT_EQ(CirclesTangentToLineAtPointAndLine(a, b, t, out), 2);
    EXPECT_NEAR(out[0].x, 2, 1e-12);
    // The centre lies on x = 2, straight above or below the contact point, where a bisector of the
    // lines crosses it. The bisectors run at 22.5 and -67.5 degrees, which gives y = 0.828 and y =
    // -4.828.
    EXPECT_NEAR(out[0].y, 2 * std::tan(M_PI / 8), 1e-12);
    EXPECT_NEAR(out[2].x, 2, 1e-12);
    EXPECT_NEAR(out[2].y, -2 * std::tan(3 * M_PI / 8), 1e-12);
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(out[2 * j + 1], t);
        EXPECT_NEAR(DistToLine(out[2 * j], b[0], b[1]), Dist(out[2 * j], t), 1e-12);
    }
}

TEST(LineAtPointAndLineTest, FirstPointAtTheCrossingUsesTheLineDirection)
{
    const Ccmplx a[2] = {{0, 0}, {1, 0}};
    const Ccmplx b[2] = {{0, 0}, {1, 1}};
    // The same two lines given by points away from the crossing. In a and b the first point is the
    // crossing itself, so a direction taken from the crossing to that point would have zero
    // length.
    const Ccmplx aFar[2] = {{1, 0}, {2, 0}};
    const Ccmplx bFar[2] = {{1, 1}, {2, 2}};
    Ccmplx out[4], expected[4];
    ASSERT_EQ(CirclesTangentToLineAtPointAndLine(a, b, {2, 0}, out), 2);
    ASSERT_EQ(CirclesTangentToLineAtPointAndLine(aFar, bFar, {2, 0}, expected), 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[i].x, expected[i].x, 1e-12);
        EXPECT_NEAR(out[i].y, expected[i].y, 1e-12);
    }
}

TEST(LineAtPointAndCircleTest, GivesTheOuterCircleThenTheEnclosingOne)
{
    // Touching the x axis at (2, 0) and the circle (0, 3) of radius 1.
    const Ccmplx direction[2] = {{0, 0}, {1, 0}};
    const Ccmplx t(2, 0);
    Ccmplx out[4];
    ASSERT_EQ(CirclesTangentToLineAtPointAndCircle({0, 3}, 1, direction, t, out), 2);
    EXPECT_NEAR(out[0].x, 2, 1e-12);
    // For a centre (2, h) the distance to (0, 3) must be h + 1 outside, or h - 1 when enclosing.
    // Squaring 4 + (h - 3)^2 gives 8h = 12 and 4h = 12, so h is 1.5 or 3.
    EXPECT_NEAR(out[0].y, 1.5, 1e-12);
    EXPECT_NEAR(out[2].x, 2, 1e-12);
    EXPECT_NEAR(out[2].y, 3, 1e-12);
    EXPECT_EQ(out[1], t);
    EXPECT_EQ(out[3], t);
}

TEST(LineAtPointAndCircleTest, LineTouchingTheCircleGivesNoCircleFromThatEnd)
{
    // The x axis touches the circle (0, 1) of radius 1 at its lower end.
    const Ccmplx direction[2] = {{0, 0}, {1, 0}};
    Ccmplx out[4];
    ASSERT_EQ(CirclesTangentToLineAtPointAndCircle({0, 1}, 1, direction, {2, 0}, out), 1);
    EXPECT_NEAR(out[0].x, 2, 1e-12);
    // Touching from outside needs 4 + (h - 1)^2 = (h + 1)^2, so h = 1. Enclosing would need 4 + (h
    // - 1)^2 = (h - 1)^2, which no h satisfies.
    EXPECT_NEAR(out[0].y, 1, 1e-12);
}

// --- Circles through two points touching a circle -------------------------------

struct TwoPointsCircleCase {
    const char* name;
    Ccmplx z, z2, c;
    double r;
    std::vector<tangenttest::Circle> expected; // in order
};

void PrintTo(const TwoPointsCircleCase& c, std::ostream* os) { *os << c.name; }

class TwoPointsCircleTest : public ::testing::TestWithParam<TwoPointsCircleCase> { };

TEST_P(TwoPointsCircleTest, GivesTheCirclesInOrder)
{
    const TwoPointsCircleCase& c = GetParam();
    Ccmplx centres[2];
    double radii[2];
    const int n = CirclesThroughTwoPointsTangentToCircle(c.z, c.z2, c.c, c.r, centres, radii);
    EXPECT_TRUE(tangenttest::CirclesInOrder(c.expected, centres, radii, n, 1e-9));
    const std::vector<Given> given = {Given::Point(c.z), Given::Point(c.z2), Given::Circle(c.c, c.r)};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, 1e-9));
}

// With the contact at (1, 0) the centre is (x, 0), as far from (1, 0) as from (3, 1): (x - 1)^2 =
// (x - 3)^2 + 1 gives x = 2.25 and radius 1.25. A centre at 1 + kBig with radius kBig passes
// through (1, 0) and stands for the line x = 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoPointsCircleTest,
    ::testing::Values(
        TwoPointsCircleCase{"BothOnCircle", {1, 0}, {0, 1}, {0, 0}, 1, {}},
        TwoPointsCircleCase{"SamePointOnCircle", {1, 0}, {1, 0}, {0, 0}, 1, {{{1 + kBig, 0}, kBig}}},
        // Touching the circle at z: centred on the x axis.
        TwoPointsCircleCase{"OnePointOnCircle", {1, 0}, {3, 1}, {0, 0}, 1, {{{2.25, 0}, 1.25}}},
        TwoPointsCircleCase{"SecondPointOnCircle", {3, 1}, {1, 0}, {0, 0}, 1, {{{2.25, 0}, 1.25}}},
        // z2 on the tangent at z: that tangent.
        TwoPointsCircleCase{"OtherPointOnTheTangent", {1, 0}, {1, 2}, {0, 0}, 1, {{{1 + kBig, 0}, kBig}}}),
    [](const auto& info) { return info.param.name; });

TEST(TwoPointsCircleTest, GeneralPointsAgreeWithTheAlgebraicSolution)
{
    const std::vector<Given> given = {Given::Point({2, 1}), Given::Point({4, 3}), Given::Circle({0, 0}, 1)};
    Ccmplx centres[2];
    double radii[2];
    const int n = CirclesThroughTwoPointsTangentToCircle({2, 1}, {4, 3}, {0, 0}, 1, centres, radii);
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(tangenttest::SameCircles(tangenttest::AlgebraicTangentCircles(given, 1e5), centres, radii, n, 1e-9));
}

// The centre is as far from both points: the line z z2 is parallel to the
// radical line and no radical centre exists, but two circles still touch,
// at the ends of the circle's diameter along the bisector of z z2. Also when
// the circle is concentric with the one on the diameter z z2.
TEST(TwoPointsCircleTest, CentreEquidistantFromThePointsGivesBothCircles)
{
    struct Case {
        const char* what;
        Ccmplx z, z2, c;
        double r;
    } cases[] = {
        {"points above the circle", {-1, 3}, {1, 3}, {0, 0}, 1},
        {"points on either side of the centre", {-3, 1}, {3, -1}, {0, 0}, 1},
        {"points inside the circle", {-1, 0.5}, {1, 0.5}, {0, 0}, 4},
        {"concentric with the circle on the diameter", {-1, 0}, {1, 0}, {0, 0}, 2},
    };
    for (const Case& c : cases) {
        for (const double size : {1e-3, 1.0, 1e4}) {
            // Moving the figure off the origin and scaling it shows up bounds that hold only for
            // coordinates near 1 or a centre at zero.
            const Ccmplx shift(3 * size, -7 * size);
            const Ccmplx z = size * c.z + shift, z2 = size * c.z2 + shift, centre = size * c.c + shift;
            const double r = size * c.r;
            const std::vector<Given> given = {Given::Point(z), Given::Point(z2), Given::Circle(centre, r)};
            Ccmplx centres[2];
            double radii[2];
            const int n = CirclesThroughTwoPointsTangentToCircle(z, z2, centre, r, centres, radii);
            ASSERT_EQ(n, 2) << c.what << " at size " << size;
            EXPECT_TRUE(tangenttest::AllTouchRelative(given, centres, radii, n, size, shift, 1e-9))
                << c.what << " at size " << size;
            // Two slots holding the same circle would pass the checks above, so the centres must
            // also lie apart, measured against the size of the figure.
            EXPECT_GT(Dist(centres[0], centres[1]), 1e-6 * size) << c.what << " at size " << size;
        }
    }
}

TEST(ContactPointsTest, AreWhereTheCirclesThroughThePointsTouch)
{
    Ccmplx k0, k1;
    ASSERT_EQ(ContactPointsOfCirclesThroughTwoPoints({2, 1}, {4, 3}, {0, 0}, 1, k0, k1), 2);
    EXPECT_NEAR(Dist(k0, {0, 0}), 1, 1e-12);
    EXPECT_NEAR(Dist(k1, {0, 0}), 1, 1e-12);
}

TEST(ContactPointsTest, ConcentricDiameterCircleGivesNone)
{
    // The circle on the diameter z z2 has the centre of the given circle.
    Ccmplx k0(7, 7), k1(7, 7);
    // Concentric circles have no radical line, so there is nothing to build the contacts from, and
    // k0 keeps its preset value. A zero here does not mean that no circle exists:
    // CirclesThroughTwoPointsTangentToCircle is expected to find two for this same figure.
    EXPECT_EQ(ContactPointsOfCirclesThroughTwoPoints({-1, 0}, {1, 0}, {0, 0}, 2, k0, k1), 0);
    EXPECT_EQ(k0, Ccmplx(7, 7));
}

} // namespace
