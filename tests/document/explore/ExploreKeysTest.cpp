/*
 * Checks the integer keys by which computed points, circles, lengths, angles and lines are
 * compared, using values worked out by hand. A real number becomes a whole part and a fraction
 * counted in steps of 5e-9, truncated by SplitFixedPoint and rounded by RoundFixedPoint. Point,
 * circle, length and line keys contain such pairs, while an angle key is a single count. KeysMeet
 * then accepts keys one step apart, guided by a shape that tells which ints form one number.
 * Values that do not fit an int, and NaN, must make the key function return false.
 */
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/RealFunctions.h"
#include "core/CmplxPointArrays.h"
#include "document/ExploreKeys.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

struct SplitCase {
    double v;
    int whole;
    // Steps of 5e-9, so 200000000 make a whole; it has the sign of v even when whole is 0, as -0.3
    // gives 0 and -60000000.
    int fraction;
};

// Each value splits into its whole part and fraction through split.
void ExpectSplits(bool (*split)(const double&, int&, int&), std::initializer_list<SplitCase> cases)
{
    for (const SplitCase& c : cases) {
        // No case expects 7, so a split that returns true without writing its outputs fails.
        int whole = 7, fraction = 7;
        EXPECT_TRUE(split(c.v, whole, fraction)) << c.v;
        EXPECT_EQ(whole, c.whole) << c.v;
        EXPECT_EQ(fraction, c.fraction) << c.v;
    }
}

TEST(FixedPointSplit, TruncatesBothPartsTowardZero)
{
    // 6e-9 is 1.2 steps and truncates to 1, while 1e-9 is 0.2 of a step and vanishes.
    ExpectSplits(&SplitFixedPoint, {
        {-1.3, -1, -60000000},
        {0.3, 0, 60000000},
        {-0.3, 0, -60000000},
        {2.0, 2, 0},
        {-2147483648.5, -2147483647 - 1, -100000000},
        {2147483647.25, 2147483647, 50000000},
        {1e-9, 0, 0},
        {6e-9, 0, 1},
    });
}

TEST(FixedPointSplit, AValueWhoseWholePartDoesNotFitIsRefusedWithAKeyNoTrueValueHas)
{
    // Too large a value takes the int limit on its own side and NaN takes 0, so kUnfitFraction is
    // what tells a refused 1e300 from a true 2147483647.
    struct Case {
        double v;
        int whole;
    } const cases[] = {
        {2147483648.0, 2147483647},
        {-2147483649.0, -2147483647 - 1},
        {1e300, 2147483647},
        {-1e20, -2147483647 - 1},
        {kInf, 2147483647},
        {-kInf, -2147483647 - 1},
        {kNaN, 0},
    };
    for (const auto& c : cases) {
        int whole = 7, fraction = 7;
        EXPECT_FALSE(SplitFixedPoint(c.v, whole, fraction)) << c.v;
        EXPECT_EQ(whole, c.whole) << c.v;
        EXPECT_EQ(fraction, kUnfitFraction) << c.v;
    }
    // The largest value that fits has a fraction of its own.
    int whole = 0, fraction = 0;
    ASSERT_TRUE(SplitFixedPoint(2147483647.0, whole, fraction));
    EXPECT_NE(fraction, kUnfitFraction);
}

TEST(FixedPointSplit, NeighboursAcrossAStepOfTheFractionGetDifferentKeys)
{
    int w1, f1, w2, f2;
    // 0.5 is a multiple of 5e-9: values just below and above it part.
    SplitFixedPoint(0.5 - 1e-12, w1, f1);
    // In steps the two values are 99999999.9998 and 100000000.0002, which truncate to 99999999 and
    // 100000000.
    SplitFixedPoint(0.5 + 1e-12, w2, f2);
    EXPECT_NE(f1, f2);
    // Within one step they meet, however reached.
    SplitFixedPoint(0.25 + 1e-10, w1, f1);
    SplitFixedPoint(0.5 * 0.5 + 2e-9, w2, f2);
    EXPECT_EQ(w1, w2);
    EXPECT_EQ(f1, f2);
}

TEST(ExploreKeys, AValueTakesTheCellNearestToItWithBothPartsOfItsSign)
{
    // Rounding can fill the fraction up: 0.99999999999 is 199999999.998 steps, which round to
    // 200000000 and must carry into the whole part as 1 and 0. Near 2.5, 2e-9 adds 0.4 of a step
    // and is dropped, 3e-9 adds 0.6 and counts as one.
    ExpectSplits(&RoundFixedPoint, {
        {-1.3, -1, -60000000},
        {0.3, 0, 60000000},
        {0.99999999999, 1, 0},
        {-0.99999999999, -1, 0},
        {2.5 + 2e-9, 2, 100000000},
        {2.5 + 3e-9, 2, 100000001},
        {1e-12, 0, 0},
        {-1e-12, 0, 0},
        {-2147483648.25, -2147483647 - 1, -50000000},
    });
    int whole = 0, fraction = 0;
    EXPECT_FALSE(RoundFixedPoint(2147483648.0, whole, fraction));
    EXPECT_EQ(whole, 2147483647);
    EXPECT_FALSE(RoundFixedPoint(kNaN, whole, fraction));
    EXPECT_EQ(fraction, kUnfitFraction);
}

TEST(ExploreKeys, ValuesWithinACellOfEachOtherMeetWhereverTheCellsEnd)
{
    // Truncated cells end on short decimals: 0.5 - 1e-12 and 0.5 + 1e-12
    // would part there.
    const double pairs[][2] = {{0.5 - 1e-12, 0.5 + 1e-12}, {1.18 - 4e-9, 1.18 + 4e-10}, {-3e-9, 1e-9},
                               {7.0 - 2.4e-9, 7.0 + 2.4e-9}};
    // The first and last pairs round to the same cell. The other two land in adjacent cells, such
    // as 35999999 and 36000000 for 1.18, and meet only because the shape allows a difference of
    // one.
    for (const auto& p : pairs) {
        int a[2], b[2];
        ASSERT_TRUE(LengthKey(p[0], a));
        ASSERT_TRUE(LengthKey(p[1], b));
        EXPECT_TRUE(KeysMeet<2>(a, b, kLengthKeyShape)) << p[0] << " " << p[1];
    }
    // Two cells apart they do not, nor on the two sides of a whole number.
    const int far[2] = {0, 2};
    const int zero[2] = {0, 0};
    EXPECT_FALSE(KeysMeet<2>(far, zero, kLengthKeyShape));
    // Whole and fraction are weighed as one number: 199999999 steps and one whole are a single
    // step apart, although both ints differ.
    const int below[2] = {0, 199999999};
    const int above[2] = {1, 0};
    EXPECT_TRUE(KeysMeet<2>(below, above, kLengthKeyShape));
    const int across[2] = {0, -1};
    const int up[2] = {0, 1};
    EXPECT_FALSE(KeysMeet<2>(across, up, kLengthKeyShape));
    // The exact shape compares every int as it is.
    EXPECT_FALSE(KeysMeet<2>(below, above, kExactKeyShape));
    // The line key's first int tells the kind of line: never a neighbour.
    const int steep[5] = {1, 0, 0, 0, 0};
    const int flat[5] = {0, 0, 0, 0, 0};
    EXPECT_FALSE(KeysMeet<5>(steep, flat, kLineKeyShape));
}

TEST(ExploreKeys, TheAnglesOfSixtyAndOneHundredTwentyDegreesShareTheirKey)
{
    const double pi = std::acos(-1.0);
    int sixty[1], hundredTwenty[1], right[1];
    ASSERT_TRUE(AngleKey(std::cos(pi / 3), sixty));
    // The key is the size of the cosine in steps, so its sign drops out. The computed cosines lie
    // a rounding error off 0.5 and -0.5, and rounding to the nearest step brings both to
    // 100000000.
    ASSERT_TRUE(AngleKey(std::cos(2 * pi / 3), hundredTwenty));
    ASSERT_TRUE(AngleKey(std::cos(pi / 2), right));
    EXPECT_EQ(sixty[0], 100000000);
    EXPECT_EQ(hundredTwenty[0], 100000000);
    EXPECT_EQ(right[0], 0);
}

TEST(ExploreKeys, PointCircleLengthAndAngleKeys)
{
    int point[4];
    EXPECT_TRUE(PointToIntKey(Ccmplx(-1.3, 0.3), point));
    EXPECT_EQ(std::vector<int>(point, point + 4), (std::vector<int>{-1, -60000000, 0, 60000000}));

    // Centre x, centre y and radius follow one another, each as a whole part and a fraction.
    int circle[6];
    EXPECT_TRUE(CircleKey(Ccmplx(1.5, -2.0), 3.25, circle));
    EXPECT_EQ(std::vector<int>(circle, circle + 6), (std::vector<int>{1, 100000000, -2, 0, 3, 50000000}));

    int length[2];
    EXPECT_TRUE(LengthKey(2.5, length));
    EXPECT_EQ(length[0], 2);
    EXPECT_EQ(length[1], 100000000);

    int angle[1];
    EXPECT_TRUE(AngleKey(-0.5, angle));
    EXPECT_EQ(angle[0], 100000000);
    EXPECT_TRUE(AngleKey(1.0, angle));
    EXPECT_EQ(angle[0], 200000000);
}

TEST(ExploreKeys, QuantitiesThatDoNotFitAreLeftOut)
{
    int point[4], circle[6], length[2], angle[1], line[5];
    EXPECT_FALSE(PointToIntKey(Ccmplx(kNaN, 0), point));
    EXPECT_FALSE(PointToIntKey(Ccmplx(0, 3e9), point));
    EXPECT_FALSE(CircleKey(Ccmplx(0, 0), 5e9, circle));
    EXPECT_FALSE(CircleKey(Ccmplx(-4e9, 0), 1, circle));
    EXPECT_FALSE(CircleKey(Ccmplx(0, 0), kNaN, circle));
    EXPECT_FALSE(LengthKey(1e10, length)); // a segment longer than about 46341
    EXPECT_FALSE(AngleKey(kNaN, angle));
    EXPECT_FALSE(AngleKey(kInf, angle));
    // Here a is small but still large enough to be divided by, so the quotient overflows the whole
    // part and the key is refused.
    const double steep[3] = {1e-5, 1e5, 1.0}; // b / a = 1e10
    EXPECT_FALSE(LineKey(steep, line));
    // With a and b both 0 there is no direction, and no c / b to make a key from.
    const double flatWithoutB[3] = {0.0, 0.0, 1.0};
    EXPECT_FALSE(LineKey(flatWithoutB, line));
}

TEST(ExploreKeys, LineKeysOfHorizontalVerticalAndSlantedLines)
{
    // When a counts as 0 the key is 0, 1, 0 and the split of c / b; otherwise it is 1 and the
    // splits of b / a and c / a. Dividing cancels a common factor with its sign: 2, -1, 5 and -2,
    // 1, -5 both give -0.5 and 2.5.
    struct Case {
        double abc[3];
        std::vector<int> key;
    } const cases[] = {
        {{0.0, 2.0, -3.0}, {0, 1, 0, -1, -100000000}},     // y = 1.5: 0, 1, 0, split(c / b)
        {{4.0, 0.0, -2.0}, {1, 0, 0, 0, -100000000}},      // x = 0.5: b / a is 0
        {{2.0, -1.0, 5.0}, {1, 0, -100000000, 2, 100000000}},
        {{-2.0, 1.0, -5.0}, {1, 0, -100000000, 2, 100000000}}, // the same line
        {{1e-7, 1.0, 2.0}, {0, 1, 0, 2, 0}},               // |a| below the bound counts as 0
    };
    for (const auto& c : cases) {
        int key[5];
        EXPECT_TRUE(LineKey(c.abc, key));
        EXPECT_EQ(std::vector<int>(key, key + 5), c.key) << c.abc[0] << " " << c.abc[1] << " " << c.abc[2];
    }
}

} // namespace
