// Tolerance predicates and the conversions between world and device.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "GlobalsGuard.h"
#include "core/Tolerance.h"

namespace {

class ToleranceTest : public kvltest::SheetTest {};

// Every test that changes the globals restores them, so these are the
// program's initial values.
TEST(ToleranceDefaults, SettingsAndSheetStartAtTheirDefaults)
{
    EXPECT_EQ(s_pixelTolerance, 6);
    EXPECT_EQ(s_snapTolerance, 10);
    EXPECT_DOUBLE_EQ(s_eps, 1e-6);
    EXPECT_DOUBLE_EQ(s_newtonTolerance, 1e-12);
    EXPECT_EQ(s_scaleX, 40);
    EXPECT_EQ(s_scaleY, 40);
    EXPECT_DOUBLE_EQ(s_unitsPerPixelX * s_scaleX, 1);
    EXPECT_DOUBLE_EQ(s_unitsPerPixelY * s_scaleY, 1);
    EXPECT_EQ(s_unitFactor, 1);
    EXPECT_LT(s_worldCorner1.x, s_worldCorner2.x);
    EXPECT_GT(s_worldCorner1.y, s_worldCorner2.y);
}

TEST_F(ToleranceTest, NumberPredicates)
{
    struct Case {
        double x;
        bool zero, below;
    };
    const Case cases[] = {
        {1e-6, false, false}, {-9e-7, true, true}, {9.99e-7, true, true},
        {-5, false, true},    {0, true, true},      {-1e-6, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsZero(c.x), c.zero) << c.x;
        EXPECT_EQ(IsBelowEps(c.x), c.below) << c.x;
    }
}

TEST_F(ToleranceTest, PointPredicatesUseTheMaxNorm)
{
    EXPECT_TRUE(PointsCoincide({0, 0}, {9e-7, -9e-7}));
    EXPECT_FALSE(PointsCoincide({0, 0}, {1e-6, 0}));
    EXPECT_FALSE(PointsCoincide({0, 0}, {0, -1e-6}));
    // The cross product is raw: long nearly parallel vectors are not parallel.
    EXPECT_TRUE(AreVectorsParallel({1, 2}, {2, 4}));
    EXPECT_TRUE(AreVectorsParallel({1e-4, 0}, {0, 1e-3}));
    EXPECT_FALSE(AreVectorsParallel({1000, 0}, {1000, 1e-8}));
    const Ccmplx list[3] = {{5, 5}, {1, 1}, {2, 2}};
    EXPECT_TRUE(CoincidesWithListedPoint(list, 3, {2 + 5e-7, 2}));
    EXPECT_FALSE(CoincidesWithListedPoint(list, 3, {3, 3}));
    EXPECT_FALSE(CoincidesWithListedPoint(list, 0, {5, 5}));
}

TEST_F(ToleranceTest, WorldLengthToPixelsRoundsAndSaturates)
{
    struct Case {
        double len;
        int pixels;
    };
    const Case cases[] = {
        {0.1, 4},           // 4.5 truncated
        {0.15, 6},
        {0.0124, 0},
        {0.0125, 1},
        {-0.1, -3},         // -3.5 truncated toward zero, not rounded down
        {1e100, 2147483647},
        {-1e100, -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldLengthToPixelsX(c.len), c.pixels) << c.len;
}

TEST_F(ToleranceTest, PixelPredicatesWithScaleForty)
{
    EXPECT_TRUE(IsWithinPixelTolerance(0.1));
    EXPECT_FALSE(IsWithinPixelTolerance(0.15));
    EXPECT_TRUE(ArePointsWithinPixelTolerance({0, 0}, {0.1, -0.12}));
    EXPECT_FALSE(ArePointsWithinPixelTolerance({0, 0}, {0.1, -0.15}));
    // Both coordinates go through the x scale.
    SetSheetMapping(s_originX, s_originY, s_scaleX, 1);
    s_unitsPerPixelY = 1;
    EXPECT_FALSE(ArePointsWithinPixelTolerance({0, 0}, {0, 0.15}));
}

TEST_F(ToleranceTest, DeviceToWorldTurnsYUp)
{
    const Ccmplx origin = DeviceToWorld(s_originX, s_originY);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    const Ccmplx up = DeviceToWorld(s_originX, s_originY - 1);
    EXPECT_EQ(up.x, 0);
    EXPECT_DOUBLE_EQ(up.y, s_unitsPerPixelY);
    const Ccmplx p = DeviceToWorld(140, 120);
    EXPECT_DOUBLE_EQ(p.x, 1);
    EXPECT_DOUBLE_EQ(p.y, 2);
    const Ccmplx v = DeviceSizeToWorld(40, 80);
    EXPECT_DOUBLE_EQ(v.x, 1);
    EXPECT_DOUBLE_EQ(v.y, -2);
}

TEST_F(ToleranceTest, SnapToListedPoint)
{
    Ccmplx p(1, 1);
    EXPECT_EQ(SnapToListedPoint(p, nullptr, 0), -1);
    EXPECT_EQ(p, Ccmplx(1, 1));
    // 10 pixels is 0.25 units: the first point within both bounds wins.
    const Ccmplx list[3] = {{1.3, 1}, {1.2, 1.2}, {1.1, 1.1}};
    EXPECT_EQ(SnapToListedPoint(p, list, 3), 1);
    EXPECT_EQ(p, Ccmplx(1.2, 1.2));
    Ccmplx far(5, 5);
    EXPECT_EQ(SnapToListedPoint(far, list, 3), -1);
    EXPECT_EQ(far, Ccmplx(5, 5));
}

TEST_F(ToleranceTest, CopyIfWithinPixels)
{
    Ccmplx b(1.2, 0.8);
    EXPECT_TRUE(CopyIfWithinPixels({1, 1}, b));
    EXPECT_EQ(b, Ccmplx(1, 1));
    Ccmplx c(1.3, 1);
    EXPECT_FALSE(CopyIfWithinPixels({1, 1}, c));
    EXPECT_EQ(c, Ccmplx(1.3, 1));
}

TEST_F(ToleranceTest, AreScreenPointsClose)
{
    EXPECT_TRUE(AreScreenPointsClose(0, 0, 39, 9));
    EXPECT_FALSE(AreScreenPointsClose(0, 0, 40, 0));
    EXPECT_FALSE(AreScreenPointsClose(0, 0, 0, 10));
    EXPECT_TRUE(AreScreenPointsClose(50, 50, 11, 41));
    // Positions at the ends of the int range (saturated device points of a
    // far-off object) are far apart, not an overflow.
    EXPECT_FALSE(AreScreenPointsClose(INT_MIN, 0, INT_MAX, 0));
    EXPECT_FALSE(AreScreenPointsClose(0, INT_MAX, 0, INT_MIN));
    EXPECT_TRUE(AreScreenPointsClose(INT_MAX, INT_MIN, INT_MAX - 39, INT_MIN + 9));
}

TEST_F(ToleranceTest, MaxCornerDistance)
{
    // Corners (-2.5, 5), (10, 5), (10, -3), (-2.5, -3).
    EXPECT_DOUBLE_EQ(MaxCornerDistance({0, 0}), 10);
    EXPECT_DOUBLE_EQ(MaxCornerDistance({10, 5}), 12.5);
}

TEST_F(ToleranceTest, MachineToleranceIsTenTimesHalfUlpOfOne)
{
    const double before = s_machineTolerance;
    ComputeMachineTolerance();
    EXPECT_EQ(s_machineTolerance, 10 * std::ldexp(1.0, -53));
    EXPECT_EQ(s_machineTolerance, before);
}

} // namespace
