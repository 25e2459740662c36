#include "core/RealFunctions.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/Tolerance.h"

namespace {

// Far more steps than any finite argument needs: the slowest start (a huge
// argument) shrinks by a third a step.
constexpr int kMaxRootSteps = 5000;

// A step of the n-th root iteration takes n - 1 products; beyond this n the
// library's power gives the root, to well within the iteration's stop bound.
constexpr int kMaxIteratedRootIndex = 16;

// The real n-th root by the library, of the sign of x.
double LibraryNthRoot(double x, int n) { return std::copysign(std::pow(std::fabs(x), 1.0 / n), x); }

} // namespace

double SqrtHeron(const double& x)
{
    if (x <= 0)
        return 0;
    double r = (x + 1) / 2;
    double previous = x;
    while (std::fabs(previous - r) > 1e-12) {
        previous = r;
        r = (r + x / r) / 2;
    }
    return r;
}

// Near the root the iterates of large arguments can swing for ever between
// two neighbouring doubles wider apart than the stop bound; a value equal to
// the one two steps back ends the iteration too.
double CubeRoot(const double& x)
{
    if (x == 0)
        return 0;
    double r = x;
    double twoBack = std::nan("");
    double next = r;
    for (int step = 0; step < kMaxRootSteps; ++step) {
        next = (2 * r + x / (r * r)) * 0.333333333333;
        if (std::fabs(next - r) <= s_newtonTolerance || next == twoBack)
            break;
        twoBack = r;
        r = next;
    }
    // Tiny arguments underflow r * r at the first step.
    if (!std::isfinite(next) && std::isfinite(x))
        return std::cbrt(x);
    return next;
}

double NthRoot(const double& x, int n)
{
    if ((n % 2 == 0 && x <= 0) || x == 0)
        return 0;
    if (n > kMaxIteratedRootIndex)
        return LibraryNthRoot(x, n);
    double d = x;
    double twoBack = std::nan("");
    double r = d;
    for (int step = 0; step < kMaxRootSteps; ++step) {
        double e = 1;
        for (int i = 1; i < n; ++i)
            e *= d;
        r = (d * (n - 1) + x / e) / n;
        if (!(std::fabs(r - d) > 1e-8) || r == twoBack)
            break;
        twoBack = d;
        d = r;
    }
    if (!std::isfinite(r) && std::isfinite(x) && n >= 1)
        return LibraryNthRoot(x, n);
    return r;
}

int SolveQuadratic(const double& a, const double& b, const double& c, double out[2])
{
    const double d = b * b - 4 * a * c;
    const double m = -b / (2 * a);
    if (IsBelowEps(d)) {
        if (IsZero(d)) {
            out[0] = m;
            return 1;
        }
        return 0;
    }
    const double s = SqrtHeron(d) / (2 * a);
    out[0] = m - s;
    out[1] = m + s;
    return 2;
}

double IntPower(const double& x, int n)
{
    double result = 1;
    if (n >= 0) {
        for (int i = 0; i < n; ++i)
            result *= x;
    } else {
        const double inverse = 1 / x;
        for (int i = n; i < 0; ++i)
            result *= inverse;
    }
    return result;
}

int Gcd(int a, int b)
{
    // Unsigned, so that |INT_MIN| does not overflow.
    unsigned int p = a < 0 ? 0u - static_cast<unsigned int>(a) : static_cast<unsigned int>(a);
    unsigned int q = b < 0 ? 0u - static_cast<unsigned int>(b) : static_cast<unsigned int>(b);
    while (q != 0) {
        const unsigned int rest = p % q;
        p = q;
        q = rest;
    }
    return static_cast<int>(p);
}

int IndexOfMaxAbs(const double* v, int n)
{
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (std::fabs(v[i]) > std::fabs(v[best]))
            best = i;
    return best;
}

int IndexOfMin(const double* v, int n)
{
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (v[i] < v[best])
            best = i;
    return best;
}

double InRange(const double& lo, const double& hi, const double& x)
{
    return lo <= x && x <= hi ? 1.0 : 0.0;
}

int SignOfInt(const int& x) { return x < 1 ? -1 : 1; }

int SignOfDouble(const double& x) { return x > 0 ? 1 : -1; }

double Sign(double x)
{
    if (x < 0)
        return -1;
    if (x > 0)
        return 1;
    return 0;
}

bool SplitFixedPoint(const double& x, int& whole, int& fraction)
{
    // Both bounds are exact doubles; NaN fails both tests.
    if (!(x > -2147483649.0 && x < 2147483648.0)) {
        whole = std::isnan(x) ? 0 : (x > 0 ? INT_MAX : INT_MIN);
        fraction = kUnfitFraction;
        return false;
    }
    whole = static_cast<int>(x);
    fraction = static_cast<int>((x - whole) * 200000000.0);
    return true;
}

void JoinFixedPoint(const int& whole, const int& fraction, double& out)
{
    out = fraction / 2e8 + whole;
}
