// The int arithmetic held to the int range that device geometry is computed
// with: inside the range it is the plain arithmetic, at the ends it stays at
// the end.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/Saturating.h"

namespace {

TEST(SaturatingTest, SumsDifferencesAndProductsStayAtTheEndsOfTheRange)
{
    enum Op { add, sub, mul, neg, abs };
    const struct {
        Op op;
        int a;
        int b;
        int expected;
    } cases[] = {
        {add, 2, 3, 5},
        {add, INT_MAX, 1, INT_MAX},
        {add, INT_MAX - 1, 1, INT_MAX},
        {add, INT_MAX, INT_MAX, INT_MAX},
        {add, INT_MIN, -1, INT_MIN},
        {add, INT_MIN, INT_MIN, INT_MIN},
        {add, INT_MIN, INT_MAX, -1},
        {add, INT_MAX, -14, INT_MAX - 14},
        {sub, 5, 3, 2},
        {sub, INT_MIN, 3, INT_MIN},
        {sub, INT_MIN + 3, 3, INT_MIN},
        {sub, INT_MAX, -1, INT_MAX},
        {sub, 0, INT_MIN, INT_MAX},
        {sub, -1, INT_MIN, INT_MAX},
        {sub, INT_MAX, INT_MIN, INT_MAX},
        {sub, INT_MIN, INT_MAX, INT_MIN},
        {sub, INT_MIN, INT_MIN, 0},
        {mul, -7, 6, -42},
        {mul, INT_MAX, 2, INT_MAX},
        {mul, INT_MIN, 2, INT_MIN},
        {mul, INT_MIN, -1, INT_MAX},
        {mul, INT_MAX, -1, -INT_MAX},
        {mul, -1860646700, 3, INT_MIN},
        {mul, 1 << 30, 96, INT_MAX},
        {mul, INT_MIN, 0, 0},
        {neg, 5, 0, -5},
        {neg, INT_MAX, 0, -INT_MAX},
        {neg, INT_MIN, 0, INT_MAX},
        {abs, -5, 0, 5},
        {abs, INT_MIN, 0, INT_MAX},
        {abs, INT_MAX, 0, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " a " << c.a << " b " << c.b);
        int got = 0;
        switch (c.op) {
        case add: got = SaturatedAdd(c.a, c.b); break;
        case sub: got = SaturatedSub(c.a, c.b); break;
        case mul: got = SaturatedMul(c.a, c.b); break;
        case neg: got = SaturatedNeg(c.a); break;
        case abs: got = SaturatedAbs(c.a); break;
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(SaturatingTest, ScaledSumsAndMidpointsTakeTheirTermsWhole)
{
    const struct {
        const char* what;
        int got;
        int expected;
    } cases[] = {
        {"a size scaled to a resolution", SaturatedMulDiv(1 << 30, 96, 96), 1 << 30},
        {"a size scaled past the end", SaturatedMulDiv(1 << 30, 192, 96), INT_MAX},
        {"a negative size scaled past the end", SaturatedMulDiv(INT_MIN, 3, 2), INT_MIN},
        {"three fifths of a font height", SaturatedMulDiv(-1860646700, 3, 5), -1116388020},
        {"truncated towards zero, as int division", SaturatedMulDiv(-7, 1, 2), -3},
        {"nothing to divide by", SaturatedMulDiv(5, 5, 0), 0},
        {"edges laid side by side", SaturatedSum(10, 4, 20, 30), 64},
        {"edges from the right end", SaturatedSum(INT_MAX, 14), INT_MAX},
        {"widths that overflow only together", SaturatedSum(INT_MAX / 2, INT_MAX / 2, INT_MAX / 2), INT_MAX},
        {"a sum that comes back into the range", SaturatedSum(INT_MAX, 10, -20), INT_MAX - 10},
        {"edges from the left end", SaturatedSum(INT_MIN, -3, -4), INT_MIN},
        {"the middle of the whole range", SaturatedMidpoint(INT_MIN, INT_MAX), 0},
        {"the middle at the right end", SaturatedMidpoint(INT_MAX, INT_MAX), INT_MAX},
        {"the middle at the left end", SaturatedMidpoint(INT_MIN, INT_MIN), INT_MIN},
        {"the middle, truncated", SaturatedMidpoint(3, 6), 4},
        {"a long beyond the range", SaturatedInt(1LL << 40), INT_MAX},
        {"a long below the range", SaturatedInt(-(1LL << 40)), INT_MIN},
        {"a long inside it", SaturatedInt(-123), -123},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(SaturatingTest, RealsBecomeIntsInsideTheRange)
{
    const struct {
        double v;
        int rounded;
        int truncated;
    } cases[] = {
        {2.5, 3, 2},
        {-2.5, -3, -2},
        {-0.4, 0, 0},
        {2147483646.6, INT_MAX, 2147483646},
        {2147483647.0, INT_MAX, INT_MAX},
        {1e300, INT_MAX, INT_MAX},
        {-2147483648.0, INT_MIN, INT_MIN},
        {-2147483647.6, INT_MIN, -2147483647},
        {-1e300, INT_MIN, INT_MIN},
        {HUGE_VAL, INT_MAX, INT_MAX},
        {-HUGE_VAL, INT_MIN, INT_MIN},
        {std::nan(""), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatedRound(c.v), c.rounded) << c.v;
        EXPECT_EQ(SaturatedTruncate(c.v), c.truncated) << c.v;
    }
    EXPECT_EQ(ExactSpan(INT_MIN, INT_MAX), 4294967295.0);
    EXPECT_EQ(ExactSpan(INT_MAX, INT_MIN), -4294967295.0);
    EXPECT_EQ(ExactSpan(560, INT_MIN), -2147484208.0);
}

} // namespace
