#pragma once
// Int arithmetic held to the int range. Device coordinates of far-away world
// points, and sizes read from damaged files, sit at the ends of the range;
// whatever is computed from them (a box's width, an edge moved by a margin,
// a size scaled to the device) stays at the end instead of overflowing.
// Inside the range every result is the plain int result.
#include <climits>

// a + b, a - b, -a, |a| and a * b.
constexpr int SaturatedAdd(int a, int b)
{
    int r = 0;
    if (!__builtin_add_overflow(a, b, &r))
        return r;
    return b > 0 ? INT_MAX : INT_MIN;
}
constexpr int SaturatedSub(int a, int b)
{
    int r = 0;
    if (!__builtin_sub_overflow(a, b, &r))
        return r;
    return b < 0 ? INT_MAX : INT_MIN;
}
constexpr int SaturatedNeg(int a) { return a == INT_MIN ? INT_MAX : -a; }
constexpr int SaturatedAbs(int a) { return a < 0 ? SaturatedNeg(a) : a; }
constexpr int SaturatedMul(int a, int b)
{
    int r = 0;
    if (!__builtin_mul_overflow(a, b, &r))
        return r;
    return (a < 0) == (b < 0) ? INT_MAX : INT_MIN;
}
// v held to the int range.
constexpr int SaturatedInt(long long v)
{
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}
// The sum of a few ints taken whole, then held to the int range: the
// edges of boxes laid side by side (a left edge, a margin, the widths).
template <class... Ints>
constexpr int SaturatedSum(int first, Ints... rest)
{
    static_assert(sizeof...(rest) < 64, "a few terms: their whole sum fits a long long");
    long long sum = first;
    ((sum += static_cast<long long>(static_cast<int>(rest))), ...);
    return SaturatedInt(sum);
}
// a * b / c, the product taken whole and the quotient truncated towards zero
// as int division does (a size times a resolution over another); c = 0
// gives 0.
constexpr int SaturatedMulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    return SaturatedInt(static_cast<long long>(a) * b / c);
}
// (a + b) / 2 without overflow, truncated towards zero.
constexpr int SaturatedMidpoint(int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); }
// v rounded half away from zero, held to the int range; NaN gives 0.
constexpr int SaturatedRound(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    const double r = v < 0 ? v - 0.5 : v + 0.5;
    return static_cast<int>(r);
}
// v truncated towards zero, held to the int range; NaN gives 0.
constexpr int SaturatedTruncate(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}
// to - from exactly, for geometry in doubles (the width of a box whose
// edges are at the ends of the range).
constexpr double ExactSpan(int from, int to) { return static_cast<double>(to) - static_cast<double>(from); }
