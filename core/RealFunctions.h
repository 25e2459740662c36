#pragma once
// The system's own roots, powers and small searches on doubles and ints.
#include <climits>
#include <cmath>

double SqrtHeron(const double& x);
double CubeRoot(const double& x);
double NthRoot(const double& x, int n);
int SolveQuadratic(const double& a, const double& b, const double& c, double out[2]);
double IntPower(const double& x, int n);
int Gcd(int a, int b);
int IndexOfMaxAbs(const double* v, int n);
int IndexOfMin(const double* v, int n);
double InRange(const double& lo, const double& hi, const double& x);
// Truncated toward zero, saturated to the int range; NaN gives 0. Inline:
// the recomputation and the painting map the corners of every object with it.
inline int TruncateToInt(double x)
{
    // Inside the range, as nearly always: two comparisons, which NaN fails.
    if (x > static_cast<double>(INT_MIN) && x < static_cast<double>(INT_MAX))
        return static_cast<int>(x);
    if (std::isnan(x))
        return 0;
    return x > 0 ? INT_MAX : INT_MIN;
}
// Rounded down (towards minus infinity), saturated to the int range; NaN
// gives 0. The sheet mapping rounds a device coordinate v + 0.5 down, so that
// a point left of or above the sheet's corner goes to its nearest pixel as a
// point inside it does: truncation would move it a pixel towards the corner,
// and a box mapped there and back would creep one pixel a repaint.
inline int RoundDownToInt(double x)
{
    if (x > static_cast<double>(INT_MIN) && x < static_cast<double>(INT_MAX)) {
        const int t = static_cast<int>(x);
        return static_cast<double>(t) > x ? t - 1 : t;
    }
    if (std::isnan(x))
        return 0;
    return x > 0 ? INT_MAX : INT_MIN;
}
// std::fmin and std::fmax to the bit: the smaller (larger), the second of
// two that compare equal (so of +0 and -0), the other of one NaN. Inline, as
// the library's are not: bounds take them for every point of every object.
inline double MinOf(double x, double y) { return x < y ? x : (std::isnan(y) ? x : y); }
inline double MaxOf(double x, double y) { return x > y ? x : (std::isnan(y) ? x : y); }
int SignOfInt(const int& x);
int SignOfDouble(const double& x);
double Sign(double x);
// whole = x truncated toward zero, fraction = (x - whole) * 2e8 truncated
// toward zero. False for NaN and for a whole part outside the int range:
// then whole is saturated (0 for NaN) and fraction is kUnfitFraction, which
// no value that fits gives, so such a pair never equals a true one.
bool SplitFixedPoint(const double& x, int& whole, int& fraction);
inline constexpr int kUnfitFraction = -2147483647 - 1;
void JoinFixedPoint(const int& whole, const int& fraction, double& out);
