// Conic coefficients, the conic through five points, the dual point of a
// line and the axes of a conic from focus, directrix and eccentricity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NumericsTestSupport.h"
#include "core/Conic.h"

namespace {

class Conic : public numtest::GlobalsTest {};

double LargestMagnitude(const double c[6])
{
    double m = 0;
    for (int k = 0; k < 6; ++k)
        m = std::max(m, std::fabs(c[k]));
    return m;
}

// c is a non-zero multiple of expected.
::testing::AssertionResult Proportional(const double c[6], const double expected[6])
{
    int pivot = 0;
    for (int k = 1; k < 6; ++k)
        if (std::fabs(expected[k]) > std::fabs(expected[pivot]))
            pivot = k;
    const double factor = c[pivot] / expected[pivot];
    if (!(std::fabs(factor) > 1e-12))
        return ::testing::AssertionFailure() << "zero multiple";
    for (int k = 0; k < 6; ++k)
        if (std::fabs(c[k] - factor * expected[k]) > 1e-9 * std::fabs(factor))
            return ::testing::AssertionFailure() << "coefficient " << k << " is " << c[k] << ", expected "
                                                 << factor * expected[k];
    return ::testing::AssertionSuccess();
}

TEST_F(Conic, EvaluatesAndTestsPointsWithoutNormalising)
{
    const double circle[6] = {1, 1, 0, 0, 0, -1};
    EXPECT_EQ(EvaluateConic(circle, Ccmplx(0, 0)), -1);
    EXPECT_EQ(EvaluateConic(circle, Ccmplx(2, 1)), 4);
    EXPECT_TRUE(IsOnConic(circle, Ccmplx(0.6, 0.8)));
    EXPECT_FALSE(IsOnConic(circle, Ccmplx(0.6, 0.81)));
    // The same circle scaled up: a point just off it now fails the raw test.
    const double scaled[6] = {1e7, 1e7, 0, 0, 0, -1e7};
    EXPECT_FALSE(IsOnConic(scaled, Ccmplx(0.6, 0.8 + 1e-9)));
    const double xy[6] = {0, 0, 1, 0, 0, 0};
    EXPECT_EQ(EvaluateConic(xy, Ccmplx(2, 3)), 6); // no factor 2 on xy
}

TEST_F(Conic, DegenerateConicsOfLinesAndPoints)
{
    const Ccmplx xAxis[2] = {{0, 0}, {1, 0}};
    const Ccmplx yAxis[2] = {{0, 0}, {0, 1}};
    double out[6];
    LinePairConic(xAxis, yAxis, out);
    const double expected[6] = {0, 0, -1, 0, 0, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(out[k], expected[k]) << k;

    const Ccmplx s[2] = {{1, 2}, {4, -1}}, t[2] = {{-2, 0}, {0, 3}};
    LineToConic(s, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);
    EXPECT_NEAR(EvaluateConic(out, Ccmplx(7, -4)), 0, 1e-12); // on the line
    EXPECT_NE(EvaluateConic(out, Ccmplx(0, 0)), 0);

    // A line pair vanishes on both lines and equals the product elsewhere.
    double pair[6], lineS[6], lineT[6];
    LinePairConic(s, t, pair);
    LineToConic(s, lineS);
    LineToConic(t, lineT);
    const Ccmplx samples[] = {{1, 2}, {2.5, 0.5}, {-1, 1.5}, {3, 7}};
    for (const Ccmplx& p : samples)
        EXPECT_NEAR(EvaluateConic(pair, p), EvaluateConic(lineS, p) * EvaluateConic(lineT, p), 1e-9);
    double stored[6] = {lineS[3], lineS[4], lineS[5], lineT[3], lineT[4], lineT[5]}, fromStored[6];
    LinePairCoefficientsConic(stored, fromStored);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(fromStored[k], pair[k]);

    PointCircleConic(Ccmplx(2, -1), out);
    EXPECT_EQ(EvaluateConic(out, Ccmplx(2, -1)), 0);
    EXPECT_EQ(EvaluateConic(out, Ccmplx(5, 3)), 25);
}

struct FivePoints {
    const char* name;
    Ccmplx p[5];
};

class ConicThroughFive : public numtest::GlobalsTest, public ::testing::WithParamInterface<FivePoints> {};

TEST_P(ConicThroughFive, PassesThroughAllFive)
{
    const FivePoints& c = GetParam();
    double out[6];
    ConicThroughFivePoints(c.p, out);
    const double size = LargestMagnitude(out);
    ASSERT_GT(size, 0);
    double reach = 1;
    for (const Ccmplx& p : c.p)
        reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(EvaluateConic(out, c.p[k]) / size, 0, 1e-12 * reach * reach) << "point " << k;
    EXPECT_GT(std::fabs(EvaluateConic(out, Ccmplx(0.123, -7.5))) / size, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sets, ConicThroughFive,
                         ::testing::Values(FivePoints{"Circle", {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6, 0.8}}},
                                           FivePoints{"Ellipse", {{2, 0}, {0, 1}, {-2, 0}, {1.2, -0.8}, {0, -1}}},
                                           FivePoints{"Hyperbola", {{1, 1}, {2, 0.5}, {-1, -1}, {4, 0.25}, {-3, -1 / 3.0}}},
                                           FivePoints{"Parabola", {{0, 0}, {1, 1}, {-1, 1}, {2, 4}, {-3, 9}}},
                                           FivePoints{"Scattered", {{3.2, -1.1}, {-4.7, 2.2}, {0.5, 5.9}, {6.1, 3.3}, {-2.8, -4.4}}},
                                           FivePoints{"FarFromOrigin", {{1001, 2000}, {1003, 2001}, {1000, 2004}, {998, 2002}, {999, 1999}}}),
                         [](const ::testing::TestParamInfo<FivePoints>& info) { return std::string(info.param.name); });

TEST_F(Conic, ThroughFivePointsOfKnownConicsIsAMultipleOfThem)
{
    const Ccmplx circle[5] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6, 0.8}};
    const double unitCircle[6] = {1, 1, 0, 0, 0, -1};
    double out[6];
    ConicThroughFivePoints(circle, out);
    EXPECT_TRUE(Proportional(out, unitCircle));

    const Ccmplx ellipse[5] = {{2, 0}, {0, 1}, {-2, 0}, {1.2, -0.8}, {0, -1}};
    const double quarter[6] = {1, 4, 0, 0, 0, -4}; // x^2/4 + y^2 = 1
    ConicThroughFivePoints(ellipse, out);
    EXPECT_TRUE(Proportional(out, quarter));
}

// With four of the five points on one line, the fifth lies on both line
// pairs of the pencil, and the result is the zero vector, whichever point is
// the one off the line.
TEST_F(Conic, FourCollinearGiveTheZeroVector)
{
    const Ccmplx onLine[4] = {{0, 1}, {1, 3}, {2, 5}, {-1.5, -2}};
    const Ccmplx off(3, -1);
    for (int lone = 0; lone < 5; ++lone) {
        Ccmplx p[5];
        for (int k = 0, j = 0; k < 5; ++k)
            p[k] = k == lone ? off : onLine[j++];
        double out[6];
        ConicThroughFivePoints(p, out);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(out[k], 0) << "lone point " << lone << ", coefficient " << k;
    }
}

TEST_F(Conic, LineDualPointIsThePoleOfTheLine)
{
    const Ccmplx x1[2] = {{1, 0}, {1, 1}};
    Ccmplx out;
    LineDualPoint(out, x1);
    EXPECT_POINT_NEAR(out, Ccmplx(-1, 0), 1e-15);

    const Ccmplx line[2] = {{2, 5}, {-3, 1}};
    LineDualPoint(out, line);
    for (double t : {-2.0, 0.0, 0.4, 1.0, 7.0}) {
        const Ccmplx z = line[0].Lerp(line[1], t);
        EXPECT_NEAR(out.x * z.x + out.y * z.y, -1, 1e-12) << t;
    }
}

TEST_F(Conic, AxesFromAnEllipseRatio)
{
    const Ccmplx fd[2] = {{0, 0}, {3, 0}};
    Ccmplx out[3];
    ConicAxesFromRatio(fd, 0.5, out);
    EXPECT_POINT_NEAR(out[0], Ccmplx(-1, 0), 1e-12);
    EXPECT_POINT_NEAR(out[1], Ccmplx(-3, 0), 1e-12);
    EXPECT_POINT_NEAR(out[2], Ccmplx(-1, -2 * 0.8660254037844386), 1e-12);
}

// The ends of the focal axis satisfy |PF| = k |PD|; the other semi-axis is
// perpendicular with length sqrt(|1 - k^2|) times the focal one.
TEST_F(Conic, AxesFromAHyperbolaRatio)
{
    const Ccmplx fd[2] = {{1, 1}, {2, 3}};
    const double k = 2.5;
    Ccmplx out[3];
    ConicAxesFromRatio(fd, k, out);
    const Ccmplx vertex = out[1];
    const Ccmplx other = 2.0 * out[0] - out[1];
    const Ccmplx ends[2] = {vertex, other};
    for (const Ccmplx& v : ends)
        EXPECT_NEAR(v.Distance(fd[0]), k * v.Distance(fd[1]), 1e-12);
    const Ccmplx focal = out[1] - out[0], minor = out[2] - out[0];
    EXPECT_NEAR(focal.x * minor.x + focal.y * minor.y, 0, 1e-12);
    EXPECT_NEAR(minor.Abs(), std::sqrt(k * k - 1) * focal.Abs(), 1e-12);
}

TEST_F(Conic, RatioNearOneGivesTheParabola)
{
    const Ccmplx fd[2] = {{0, 2}, {0, -2}};
    for (double k : {1.0, 1.0 + 5e-7, 1.0 - 5e-7}) {
        Ccmplx out[3];
        ConicAxesFromRatio(fd, k, out);
        EXPECT_EQ(out[0], Ccmplx(0, 0)) << k;
        EXPECT_EQ(out[1], fd[0]);
        EXPECT_EQ(out[2], fd[1]);
    }
    Ccmplx unit[3];
    ConicAxesForUnitRatio(fd, unit);
    EXPECT_EQ(unit[0], Ccmplx(0, 0));
}

} // namespace
