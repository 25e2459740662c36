// Circles tangent to three lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TangentCheck.h"
#include "core/CmplxCircleTangent.h"

using tangenttest::Circle;
using tangenttest::Dist;
using tangenttest::Given;

namespace {

// The circle of the triangle A, B, C with the weights (wa, wb, wc) on the
// side lengths: (1, 1, 1) the incircle, a -1 the excircle opposite that vertex.
Circle TriangleCircle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, double wa, double wb, double wc)
{
    const double la = Dist(b, c), lb = Dist(c, a), lc = Dist(a, b);
    const double sum = wa * la + wb * lb + wc * lc;
    const Ccmplx centre = (1 / sum) * (wa * la * a + wb * lb * b + wc * lc * c);
    const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    return {centre, 2 * area / sum};
}

TEST(ThreeLinesTest, TriangleSidesGiveTheExcirclesThenTheIncircle)
{
    const Ccmplx p0(0, 0), p1(4, 0), p2(0.5, 3);
    const Ccmplx lines[6] = {p0, p1, p2, p0, p1, p2};
    Ccmplx centres[4];
    double radii[4];
    const int n = CirclesTangentToThreeLines(lines, centres, radii);
    const std::vector<Circle> expected = {TriangleCircle(p0, p1, p2, 1, 1, -1), TriangleCircle(p0, p1, p2, 1, -1, 1),
                                          TriangleCircle(p0, p1, p2, -1, 1, 1), TriangleCircle(p0, p1, p2, 1, 1, 1)};
    EXPECT_TRUE(tangenttest::CirclesInOrder(expected, centres, radii, n, 1e-9));
}

TEST(ThreeLinesTest, ReversingALinePermutesTheSolutions)
{
    const Ccmplx p0(0, 0), p1(4, 0), p2(0.5, 3);
    const Ccmplx forward[6] = {p0, p1, p2, p0, p1, p2};
    const Ccmplx reversed[6] = {p1, p0, p2, p0, p1, p2};
    Ccmplx a[4], b[4];
    double ra[4], rb[4];
    ASSERT_EQ(CirclesTangentToThreeLines(forward, a, ra), 4);
    ASSERT_EQ(CirclesTangentToThreeLines(reversed, b, rb), 4);
    std::vector<Circle> first;
    for (int i = 0; i < 4; ++i)
        first.push_back({a[i], ra[i]});
    EXPECT_TRUE(tangenttest::SameCircles(first, b, rb, 4, 1e-9));
    EXPECT_FALSE(tangenttest::CirclesInOrder(first, b, rb, 4, 1e-9));
}

struct ParallelPairCase {
    const char* name;
    Ccmplx lines[6];
    std::vector<Circle> expected;
};

void PrintTo(const ParallelPairCase& c, std::ostream* os) { *os << c.name; }

class ThreeLinesParallelTest : public ::testing::TestWithParam<ParallelPairCase> { };

TEST_P(ThreeLinesParallelTest, GivesTheTwoCirclesBetweenTheParallels)
{
    const ParallelPairCase& c = GetParam();
    Ccmplx centres[4];
    double radii[4];
    const int n = CirclesTangentToThreeLines(c.lines, centres, radii);
    EXPECT_TRUE(tangenttest::CirclesInOrder(c.expected, centres, radii, n, 1e-9));
    const std::vector<Given> given = {Given::Line(c.lines[0], c.lines[1]), Given::Line(c.lines[2], c.lines[3]),
                                      Given::Line(c.lines[4], c.lines[5])};
    EXPECT_TRUE(tangenttest::AllTouch(given, centres, radii, n, 1e-9));
}

// The parallels y = 0 and y = 2 crossed by the y axis: circles of radius 1
// centred at (±1, 1), the first on the bisector through the sum of the unit
// directions of the parallel that comes first and of the crossing line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreeLinesParallelTest,
    ::testing::Values(ParallelPairCase{"SecondAndThirdParallel",
                                       {{0, -1}, {0, 1}, {0, 0}, {1, 0}, {0, 2}, {1, 2}},
                                       {{{1, 1}, 1}, {{-1, 1}, 1}}},
                      ParallelPairCase{"FirstAndThirdParallel",
                                       {{0, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 2}, {1, 2}},
                                       {{{1, 1}, 1}, {{-1, 1}, 1}}},
                      ParallelPairCase{"FirstAndSecondParallel",
                                       {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, -1}, {0, 1}},
                                       {{{1, 1}, 1}, {{-1, 1}, 1}}},
                      ParallelPairCase{"AllParallel", {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 5}, {1, 5}}, {}}),
    [](const auto& info) { return info.param.name; });

} // namespace
