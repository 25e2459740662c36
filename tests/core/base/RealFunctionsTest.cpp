// The system's own roots, powers and small searches.
#include <gtest/gtest.h>

#include <cmath>

#include "GlobalsGuard.h"
#include "core/RealFunctions.h"

namespace {

class RealFunctionsTest : public kvltest::SheetTest {};

TEST_F(RealFunctionsTest, SqrtHeron)
{
    struct Case {
        double x, root, tol;
    };
    const Case cases[] = {
        {4, 2, 1e-12}, {1, 1, 0},           {0, 0, 0},          {-1, 0, 0},
        {2, std::sqrt(2.0), 1e-12},        {1e10, 1e5, 1e-9},  {1e300, 1e150, 1e138},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SqrtHeron(c.x), c.root, c.tol) << c.x;
    // The stop bound is absolute: tiny arguments are coarse.
    EXPECT_NEAR(SqrtHeron(1e-30), 0, 1e-11);
}

TEST_F(RealFunctionsTest, CubeRoot)
{
    struct Case {
        double x, root, tol;
    };
    const Case cases[] = {
        {-27, -3, 3e-12},
        {0.5, 0.7937005259840998, 1e-11},
        {0, 0, 0},
        {8, 2, 3e-12},
        {1e-300, 1e-100, 1e-110}, // r * r underflows on the first step
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CubeRoot(c.x), c.root, c.tol) << c.x;
}

// Large arguments swing between two neighbouring doubles further apart than
// the stop bound; the iteration must still end, next to the root.
TEST_F(RealFunctionsTest, RootsOfLargeArgumentsTerminate)
{
    for (double x : {1.85e12, -1.85e12, 2613873692229.7075, 9.5696498694300908e23, 1e300}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(CubeRoot(x) / std::cbrt(x), 1, 1e-11);
    }
    for (double x : {2.1699906291181659e28, 5.6627914187042497e25, 6.4104591200084532e164}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(NthRoot(x, 3) / std::cbrt(x), 1, 1e-12);
    }
}

TEST_F(RealFunctionsTest, CubeRootFollowsTheNewtonTolerance)
{
    s_newtonTolerance = 1e-3;
    const double coarse = CubeRoot(1000);
    s_newtonTolerance = 1e-12;
    const double fine = CubeRoot(1000);
    EXPECT_NEAR(fine, 10, 1e-10);
    EXPECT_GT(std::fabs(coarse - 10), std::fabs(fine - 10));
}

TEST_F(RealFunctionsTest, NthRoot)
{
    struct Case {
        double x;
        int n;
        double root;
    };
    const Case cases[] = {
        {16, 4, 2}, {-16, 4, 0}, {-8, 3, -2}, {5, 1, 5}, {0, 3, 0}, {0, 2, 0}, {1e-300, 3, 1e-100},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(NthRoot(c.x, c.n), c.root, 1e-8 * std::fabs(c.root) + 1e-300) << c.x << " " << c.n;
}

TEST_F(RealFunctionsTest, SolveQuadratic)
{
    double out[2] = {99, 99};
    ASSERT_EQ(SolveQuadratic(1, -3, 2, out), 2);
    EXPECT_NEAR(out[0], 1, 1e-12);
    EXPECT_NEAR(out[1], 2, 1e-12);
    ASSERT_EQ(SolveQuadratic(1, 2, 1, out), 1);
    EXPECT_EQ(out[0], -1);
    out[0] = out[1] = 99;
    EXPECT_EQ(SolveQuadratic(1, 0, 1, out), 0);
    EXPECT_EQ(out[0], 99);
    EXPECT_EQ(out[1], 99);
    // Negative leading coefficient: m - s then m + s.
    ASSERT_EQ(SolveQuadratic(-1, 3, -2, out), 2);
    EXPECT_NEAR(out[0], 2, 1e-12);
    EXPECT_NEAR(out[1], 1, 1e-12);
}

TEST_F(RealFunctionsTest, IntPowerAndGcd)
{
    EXPECT_EQ(IntPower(2, 10), 1024);
    EXPECT_EQ(IntPower(7, 0), 1);
    EXPECT_EQ(IntPower(2, -3), 0.125);
    EXPECT_TRUE(std::isinf(IntPower(0, -1)));
    EXPECT_EQ(Gcd(-12, 18), 6);
    EXPECT_EQ(Gcd(0, -5), 5);
    EXPECT_EQ(Gcd(7, 0), 7);
    EXPECT_EQ(Gcd(0, 0), 0);
    EXPECT_EQ(Gcd(-2147483647 - 1, 6), 2);
}

TEST_F(RealFunctionsTest, IndexSearches)
{
    const double v[] = {3, -5, 5, -1};
    EXPECT_EQ(IndexOfMaxAbs(v, 4), 1);
    EXPECT_EQ(IndexOfMaxAbs(v, 1), 0);
    EXPECT_EQ(IndexOfMaxAbs(nullptr, 0), 0);
    EXPECT_EQ(IndexOfMin(v, 4), 1);
    const double ties[] = {2, 1, 1};
    EXPECT_EQ(IndexOfMin(ties, 3), 1);
    EXPECT_EQ(IndexOfMin(v, 1), 0);
}

TEST_F(RealFunctionsTest, SignsAndRange)
{
    EXPECT_EQ(SignOfInt(0), -1);
    EXPECT_EQ(SignOfInt(1), 1);
    EXPECT_EQ(SignOfInt(-3), -1);
    EXPECT_EQ(SignOfDouble(0.0), -1);
    EXPECT_EQ(SignOfDouble(1e-300), 1);
    EXPECT_EQ(Sign(0.0), 0);
    EXPECT_EQ(Sign(-2), -1);
    EXPECT_EQ(Sign(3), 1);
    EXPECT_EQ(InRange(1, 2, 1), 1.0);
    EXPECT_EQ(InRange(1, 2, 2), 1.0);
    EXPECT_EQ(InRange(1, 2, 2.5), 0.0);
}

TEST_F(RealFunctionsTest, FixedPointSplitAndJoin)
{
    int whole = 0, fraction = 0;
    SplitFixedPoint(-1.25, whole, fraction);
    EXPECT_EQ(whole, -1);
    EXPECT_EQ(fraction, -50000000);
    double back = 0;
    JoinFixedPoint(whole, fraction, back);
    EXPECT_EQ(back, -1.25);
    SplitFixedPoint(3.5, whole, fraction);
    EXPECT_EQ(whole, 3);
    EXPECT_EQ(fraction, 100000000);
}

} // namespace
