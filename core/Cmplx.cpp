#include "core/Cmplx.h"

#include <algorithm>
#include <cmath>

#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "platform/Archive.h"
#include "platform/CString.h"

const Ccmplx s_one(1.0, 0.0);
const Ccmplx s_unitI(0.0, 1.0);
const Ccmplx s_zero(0.0, 0.0);

namespace {

// Stored size of one point: x then y, two doubles.
constexpr std::uint64_t kStoredPointSize = 16;

const double s_sqrt3 = SqrtHeron(3.0);

// A cubic whose discriminant is below this share of its size (q² or |e|³)
// has a double root: its complex pair would lie within about 1e-5 of the
// size of the roots, which is rounding, not geometry.
constexpr double kDoubleRootShare = 1e-10;

} // namespace

Ccmplx Ccmplx::Sqrt() const
{
    const double m = SqrtHeron(x * x + y * y);
    if (IsBelowEps(m))
        return {0.0, 0.0};
    const double r = SqrtHeron(m);
    const double phi = Arg();
    return {r * std::cos(phi / 2), r * std::sin(phi / 2)};
}

Ccmplx Ccmplx::UnitDirection(const Ccmplx& other) const
{
    const double d = Distance(other);
    if (IsBelowEps(d))
        return s_one;
    return {(other.x - x) / d, (other.y - y) / d};
}

Ccmplx Ccmplx::StepToward(const Ccmplx& a, const Ccmplx& b, const double& d) const
{
    if (PointsCoincide(a, b))
        return *this;
    const double len = a.Distance(b);
    return {x + d * (b.x - a.x) / len, y + d * (b.y - a.y) / len};
}

Ccmplx Ccmplx::DivisionPoint(const Ccmplx& other, const double& r) const
{
    const double k = r / (r - 1);
    return (1 - k) * *this + k * other;
}

void Ccmplx::Format(CString& out, int decimals) const
{
    out.Format("(%.*f, %.*f)", decimals, x, decimals, y);
}

CArchive& operator<<(CArchive& ar, const Ccmplx& p)
{
    ar << p.x << p.y;
    return ar;
}

CArchive& operator>>(CArchive& ar, Ccmplx& p)
{
    ar >> p.x >> p.y;
    return ar;
}

void WritePoints(CArchive& ar, const Ccmplx* points, int n)
{
    for (int i = 0; i < n; ++i)
        ar << points[i];
}

void ReadPoints(CArchive& ar, Ccmplx* points, int n)
{
    for (int i = 0; i < n; ++i)
        ar >> points[i];
}

void WriteCountedPoints(CArchive& ar, int n, const Ccmplx* points)
{
    ar << n;
    WritePoints(ar, points, n);
}

void ReadCountedPoints(CArchive& ar, int& n, Ccmplx*& points)
{
    ar >> n;
    if (n < 1) {
        points = nullptr;
        return;
    }
    // A corrupt count is an archive error, not an allocation of that size.
    ar.RequireRemaining(static_cast<std::uint64_t>(n), kStoredPointSize, "point count");
    points = new Ccmplx[static_cast<size_t>(n)];
    ReadPoints(ar, points, n);
}

void MakeRectCorners(Ccmplx out[4], const Ccmplx& a, const Ccmplx& b)
{
    out[0] = a;
    out[1] = Ccmplx(b.x, a.y);
    out[2] = b;
    out[3] = Ccmplx(a.x, b.y);
}

Ccmplx RegularPolygonCentre(int n, const Ccmplx& a, const Ccmplx& b)
{
    if (PointsCoincide(a, b))
        return a;
    const double t = (n - 2) * kPi / (2 * n);
    const Ccmplx q = b.RotateAbout(a, t);
    return a + (0.5 / std::cos(t)) * (q - a);
}

Ccmplx LocalFrameCoordinates(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
{
    const Ccmplx u = a.UnitDirection(b);
    const Ccmplx v = c - a;
    return {u.x * v.x + u.y * v.y, u.x * v.y - u.y * v.x};
}

namespace {

// A power of two near the size of the roots of x³ - 3e x - 2q, the cubic
// moved to the mean of its roots; 1 for the zero cubic. Scaling by it is
// exact.
double RootScale(const double& e, const double& q)
{
    const double size = std::max(std::cbrt(std::fabs(q)), std::sqrt(std::fabs(e)));
    if (!(size > 0) || !std::isfinite(size))
        return 1;
    int exponent = 0;
    std::frexp(size, &exponent);
    return std::ldexp(1.0, exponent);
}

} // namespace

int SolveCubic(const double coefficients[4], Ccmplx roots[3])
{
    const double a = coefficients[0];
    const double ca = coefficients[2] / a;
    const double da = coefficients[3] / a;
    const double p = coefficients[1] / a / 3;
    const double e0 = p * p - ca / 3;
    const double q0 = (p * ca - da) / 2 - p * p * p;
    // The roots are found at a size of about 1 and scaled back: the Heron
    // square root and the cube root stop on an absolute step, which is coarse
    // for the roots of a figure drawn small and needlessly fine for a large one.
    const double k = RootScale(e0, q0);
    const double e = e0 / (k * k);
    const double q = q0 / (k * k * k);
    const double d = q * q - e * e * e;
    // Two roots meet when the discriminant vanishes against the cubic's own
    // size, q² or |e|³. A fixed bound took a cubic with one real root and
    // roots a tenth apart, or any cubic drawn small, for one with three.
    const double size = std::max(q * q, std::fabs(e * e * e));
    if (d <= kDoubleRootShare * size) {
        if (d < 0) {
            // Rounding can push the ratio just past 1 when two roots nearly meet.
            const double ratio = std::clamp(q / SqrtHeron(e * e * e), -1.0, 1.0);
            const double theta = std::acos(ratio);
            const double s = 2 * SqrtHeron(e) * k;
            roots[0] = Ccmplx(s * std::cos(theta / 3) - p, 0.0);
            roots[1] = Ccmplx(s * std::cos((theta + kTwoPi) / 3) - p, 0.0);
            roots[2] = Ccmplx(s * std::cos((theta - kTwoPi) / 3) - p, 0.0);
        } else {
            const double f = CubeRoot(q) * k;
            roots[0] = Ccmplx(2 * f - p, 0.0);
            roots[1] = Ccmplx(-f - p, 0.0);
            roots[2] = Ccmplx(-f - p, 0.0);
        }
        return 3;
    }
    const double w = SqrtHeron(d);
    const double g = CubeRoot(q + w) * k;
    const double h = CubeRoot(q - w) * k;
    const double s = g + h;
    roots[0] = Ccmplx(s - p, 0.0);
    roots[1] = Ccmplx(-p - s / 2, (g - h) * s_sqrt3 / 2);
    roots[2] = Ccmplx(-p - s / 2, -(g - h) * s_sqrt3 / 2);
    return 1;
}
