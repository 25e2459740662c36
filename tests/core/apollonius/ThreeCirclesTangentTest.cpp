// Circles tangent to three circles, or to a line and two circles.
#include <gtest/gtest.h>

#include <vector>

#include "TangentCheck.h"
#include "core/CmplxCircleTangent.h"
#include "core/CmplxCircles.h"

using tangenttest::Given;

namespace {

struct ThreeCirclesCase {
    const char* name;
    Ccmplx c[3];
    double r[3];
    int count;
    double tol = 1e-9;
};

void PrintTo(const ThreeCirclesCase& c, std::ostream* os) { *os << c.name; }

class ThreeCirclesTest : public ::testing::TestWithParam<ThreeCirclesCase> { };

TEST_P(ThreeCirclesTest, GivesTheTangentCircles)
{
    const ThreeCirclesCase& c = GetParam();
    Ccmplx centres[8];
    double radii[8];
    const int n = CirclesTangentToThreeCircles(c.c, c.r, centres, radii);
    EXPECT_EQ(n, c.count) << tangenttest::Describe(centres, radii, n);
    const std::vector<Given> given
        = {Given::Circle(c.c[0], c.r[0]), Given::Circle(c.c[1], c.r[1]), Given::Circle(c.c[2], c.r[2])};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, c.tol));
    EXPECT_TRUE(tangenttest::SameCircles(tangenttest::AlgebraicTangentCircles(given, 1e5), centres, radii, n, c.tol));
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreeCirclesTest,
                         ::testing::Values(
                             // No two meet: about the top point of circle 0, then the shifting solver.
                             ThreeCirclesCase{"PairwiseApart", {{0, 0}, {5, 0}, {2, 4}}, {1, 1.5, 0.8}, 8},
                             // Circles 1 and 2 cross: about their first common point into two lines and a circle.
                             ThreeCirclesCase{"OnePairCrossing", {{0, 0}, {5, 0}, {6, 1.5}}, {1, 1.5, 1.2}, 4},
                             ThreeCirclesCase{"AllCrossing", {{0, 0}, {2, 0}, {1, 1.5}}, {1.5, 1.5, 1.5}, 8},
                             // Through the origin and the first common point of circles 1 and 2:
                             // three lines after the inversion, one of them through the origin's image.
                             ThreeCirclesCase{"ThroughOneCommonPoint", {{3, 4}, {0, -5}, {5, 0}}, {5, 5, 5}, 4},
                             // Circle 2 inside circle 1 and circle 0 outside both: nothing touches all three.
                             ThreeCirclesCase{"OneNestedOneOutside", {{0, -6}, {0, 0}, {0.5, 0}}, {1, 3, 1}, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(ThreeCirclesTest, CommonPointOfThePairIsOnTheThirdCircle)
{
    // The origin is the first common point of circles 1 and 2 (left of C1 -> C2).
    Ccmplx k[2];
    ASSERT_EQ(IntersectCircles({0, -5}, 5, {5, 0}, 5, k), 2);
    EXPECT_NEAR(k[0].x, 0, 1e-12);
    EXPECT_NEAR(k[0].y, 0, 1e-12);
}

struct LineTwoCirclesCase {
    const char* name;
    Ccmplx points[4];
    double r[2];
    int count;
    double tol = 1e-9;
    // The algebra meets double roots in symmetric figures.
    bool algebraic = true;
};

void PrintTo(const LineTwoCirclesCase& c, std::ostream* os) { *os << c.name; }

class LineTwoCirclesTest : public ::testing::TestWithParam<LineTwoCirclesCase> { };

TEST_P(LineTwoCirclesTest, GivesTheTangentCircles)
{
    const LineTwoCirclesCase& c = GetParam();
    Ccmplx centres[8];
    double radii[8];
    const int n = CirclesTangentToLineAndTwoCircles(c.points, c.r, centres, radii);
    EXPECT_EQ(n, c.count) << tangenttest::Describe(centres, radii, n);
    const std::vector<Given> given = {Given::Line(c.points[0], c.points[1]), Given::Circle(c.points[2], c.r[0]),
                                      Given::Circle(c.points[3], c.r[1])};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, c.tol));
    if (c.algebraic) {
        EXPECT_TRUE(
            tangenttest::SameCircles(tangenttest::AlgebraicTangentCircles(given, 1e5), centres, radii, n, c.tol));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineTwoCirclesTest,
    ::testing::Values(
        LineTwoCirclesCase{"FirstCircleCrossesLine", {{0, 0}, {1, 0}, {0, 0.5}, {5, 3}}, {1, 1}, 4},
        // Only circle 1 meets the line: about its first crossing point.
        LineTwoCirclesCase{"OnlySecondCircleCrossesLine", {{0, 0}, {1, 0}, {0, 3}, {5, 0.5}}, {1, 1}, 4},
        // Both miss the line and cross each other: the line becomes the circle.
        LineTwoCirclesCase{"CirclesCrossMissingLine", {{0, 0}, {1, 0}, {0, 3}, {1.5, 3}}, {1, 1}, 4},
        // Apart and missing the line: the shifting solver, no inversion.
        LineTwoCirclesCase{"SeparateCircles", {{0, 0}, {1, 0}, {0, 3}, {5, 2}}, {1, 1.5}, 8},
        // Equal radii: both circles shrink to their centres in two of the
        // shifts; the common tangents y = 3 and y = 1 come as line-like circles.
        LineTwoCirclesCase{"SeparateEqualCircles", {{0, 0}, {1, 0}, {0, 2}, {4, 2}}, {1, 1}, 8},
        // Touching each other, missing the line: the strict crossing test sends
        // them to the shifting solver. Four circles and the tangents y = 3, y = 1.
        LineTwoCirclesCase{"TouchingCirclesMissingLine", {{0, 0}, {1, 0}, {0, 2}, {2, 2}}, {1, 1}, 6, 1e-9, false},
        LineTwoCirclesCase{"NestedCirclesMissingLine", {{0, 0}, {1, 0}, {0, 5}, {0.5, 5}}, {3, 1}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(LineTwoCirclesTest, SeparateCirclesAreTheShiftingResult)
{
    const Ccmplx points[4] = {{0, 0}, {1, 0}, {0, 3}, {5, 2}};
    const double r[2] = {1, 1.5};
    Ccmplx a[8], b[8];
    double ra[8], rb[8];
    const int n = CirclesTangentToLineAndTwoCircles(points, r, a, ra);
    ASSERT_EQ(CirclesTangentToLineAndTwoSeparateCircles(points, r, b, rb), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(a[i], b[i]);
        EXPECT_EQ(ra[i], rb[i]);
    }
}

TEST(LineTwoCirclesTest, SwappingUnequalCirclesGivesTheSameOrder)
{
    // The smaller circle is shrunk whichever slot it has.
    const Ccmplx points[4] = {{0, 0}, {1, 0}, {0, 3}, {5, 2}};
    const Ccmplx swapped[4] = {{0, 0}, {1, 0}, {5, 2}, {0, 3}};
    const double r[2] = {1, 1.5};
    const double rs[2] = {1.5, 1};
    Ccmplx a[8], b[8];
    double ra[8], rb[8];
    const int n = CirclesTangentToLineAndTwoSeparateCircles(points, r, a, ra);
    ASSERT_EQ(CirclesTangentToLineAndTwoSeparateCircles(swapped, rs, b, rb), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(a[i], b[i]);
        EXPECT_EQ(ra[i], rb[i]);
    }
}

TEST(LineTwoCirclesTest, InputsAreNotChanged)
{
    const Ccmplx original[4] = {{0, 0}, {1, 0}, {0, 0.5}, {5, 3}};
    Ccmplx points[4] = {original[0], original[1], original[2], original[3]};
    const double r[2] = {1, 1};
    Ccmplx centres[8];
    double radii[8];
    CirclesTangentToLineAndTwoCircles(points, r, centres, radii);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(points[i], original[i]);
}

} // namespace
