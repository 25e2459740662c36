#pragma once
// A point of the drawing plane, a vector and a complex number in one type.
// World coordinates: x to the right, y up.
#include <cmath>
#include <type_traits>

class CArchive;
class CString;

double SqrtHeron(const double& x);

class Ccmplx {
public:
    // Field order is part of the type's layout: ordinate first.
    double y = 0.0;
    double x = 0.0;

    Ccmplx() = default;
    constexpr Ccmplx(double xx, double yy) : y(yy), x(xx) {}
    Ccmplx(const Ccmplx&) = default;
    Ccmplx& operator=(const Ccmplx&) = default;

    Ccmplx operator+(const Ccmplx& o) const { return {x + o.x, y + o.y}; }
    Ccmplx operator-(const Ccmplx& o) const { return {x - o.x, y - o.y}; }
    Ccmplx operator*(const Ccmplx& o) const { return {x * o.x - y * o.y, x * o.y + y * o.x}; }
    Ccmplx operator/(const Ccmplx& o) const { return *this * o.Reciprocal(); }
    Ccmplx& operator+=(const Ccmplx& o) { x += o.x; y += o.y; return *this; }
    Ccmplx& operator-=(const Ccmplx& o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const Ccmplx& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Ccmplx& o) const { return !(*this == o); }

    // No guard for zero: IEEE division gives infinities or NaN.
    Ccmplx Reciprocal() const
    {
        const double d = x * x + y * y;
        return {x / d, -y / d};
    }
    Ccmplx MulI() const { return {-y, x}; }
    Ccmplx Negate() const { return {-x, -y}; }
    Ccmplx Lerp(const Ccmplx& o, const double& t) const
    {
        return {x * (1 - t) + o.x * t, y * (1 - t) + o.y * t};
    }
    double Abs() const { return SqrtHeron(x * x + y * y); }
    double Distance(const Ccmplx& o) const
    {
        const double dx = x - o.x, dy = y - o.y;
        return SqrtHeron(dx * dx + dy * dy);
    }
    // In [0, 2π).
    double Arg() const
    {
        const double a = std::atan2(y, x);
        return y < 0 ? a + 6.283185307179586 : a;
    }
    Ccmplx RotateAbout(const Ccmplx& c, const double& t) const
    {
        const double co = std::cos(t), si = std::sin(t);
        const double dx = x - c.x, dy = y - c.y;
        return {c.x + dx * co - dy * si, c.y + dx * si + dy * co};
    }
    void SetUnitRoot(int n)
    {
        const double t = 6.283185307179586 / n;
        x = std::cos(t);
        y = std::sin(t);
    }
    Ccmplx Sqrt() const;
    Ccmplx UnitDirection(const Ccmplx& other) const;
    Ccmplx StepToward(const Ccmplx& a, const Ccmplx& b, const double& d) const;
    Ccmplx DivisionPoint(const Ccmplx& other, const double& r) const;
    void Format(CString& out, int decimals) const;
};

// Points are copied by the million on the drag path: two doubles, nothing else.
static_assert(sizeof(Ccmplx) == 16 && std::is_trivially_copyable_v<Ccmplx>);

inline Ccmplx operator*(const double& s, const Ccmplx& p) { return {s * p.x, s * p.y}; }

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

// Plane vectors: the dot product, the z component of the cross product, the
// length, and the largest coordinate difference of two points.
inline double Dot(const Ccmplx& u, const Ccmplx& v) { return u.x * v.x + u.y * v.y; }
inline double Cross(const Ccmplx& u, const Ccmplx& v) { return u.x * v.y - u.y * v.x; }
inline double VectorLength(const Ccmplx& v) { return std::sqrt(Dot(v, v)); }
inline double MaxNorm(const Ccmplx& a, const Ccmplx& b)
{
    const double dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
    return dx < dy ? dy : dx;
}
inline bool IsFinitePoint(const Ccmplx& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

extern const Ccmplx s_one;
extern const Ccmplx s_unitI;
extern const Ccmplx s_zero;

CArchive& operator<<(CArchive& ar, const Ccmplx& p);
CArchive& operator>>(CArchive& ar, Ccmplx& p);
void WritePoints(CArchive& ar, const Ccmplx* points, int n);
void ReadPoints(CArchive& ar, Ccmplx* points, int n);
void WriteCountedPoints(CArchive& ar, int n, const Ccmplx* points);
// A count below 1 leaves points null. Otherwise points becomes a new[] array
// owned by the caller. The count is checked against what the archive holds.
void ReadCountedPoints(CArchive& ar, int& n, Ccmplx*& points);

void MakeRectCorners(Ccmplx out[4], const Ccmplx& a, const Ccmplx& b);
Ccmplx RegularPolygonCentre(int n, const Ccmplx& a, const Ccmplx& b);
Ccmplx LocalFrameCoordinates(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c);
int SolveCubic(const double coefficients[4], Ccmplx roots[3]);
