#pragma once
// Checks shared by the tangent-circle tests: whether a circle touches each
// given element, and an independent algebraic count of the tangent circles
// for configurations in general position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/Cmplx.h"

// Far away, for the solutions that run off to infinity.
inline constexpr double kBig = 1e6;
inline const double kRoot2 = std::sqrt(2.0);

inline void PrintTo(const Ccmplx& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace tangenttest {

// A given element: a point, a line through a and b, or a circle (a, r).
struct Given {
    enum Kind { kPoint, kLine, kCircle } kind;
    Ccmplx a;
    Ccmplx b;
    double r = 0;

    static Given Point(const Ccmplx& p) { return {kPoint, p, p, 0}; }
    static Given Line(const Ccmplx& a, const Ccmplx& b) { return {kLine, a, b, 0}; }
    static Given Circle(const Ccmplx& c, double r) { return {kCircle, c, c, r}; }
};

struct Circle {
    Ccmplx c;
    double r = 0;
};

inline double Dist(const Ccmplx& a, const Ccmplx& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline double DistToLine(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

// Cross product of (b - a) and (p - a): positive when P is left of A -> B.
inline double Side(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Radii from 1e5 up stand for straight lines.
inline bool IsLineLike(double r) { return r >= 1e5; }

// How far the circle (c, r) is from touching the element: 0 when it touches.
// A line-like circle counts as touching a line parallel to the line it
// stands for (they meet at infinity).
inline double TangencyError(const Ccmplx& c, double r, const Given& g)
{
    switch (g.kind) {
    case Given::kPoint:
        return std::fabs(Dist(c, g.a) - r);
    case Given::kCircle: {
        const double d = Dist(c, g.a);
        return std::fmin(std::fabs(d - (r + g.r)), std::fabs(d - std::fabs(r - g.r)));
    }
    case Given::kLine: {
        const double e = std::fabs(DistToLine(c, g.a, g.b) - r);
        if (!IsLineLike(r))
            return e;
        // Parallel: the direction of the line is across the direction to the centre.
        const double len = std::hypot(g.b.x - g.a.x, g.b.y - g.a.y);
        const double dc = Dist(c, g.a);
        const double cosine = std::fabs((g.b.x - g.a.x) * (c.x - g.a.x) + (g.b.y - g.a.y) * (c.y - g.a.y)) / (len * dc);
        return std::fmin(e, cosine);
    }
    }
    return 1e300;
}

inline std::string Describe(const Ccmplx* centres, const double* radii, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "  [" + std::to_string(i) + "] (" + std::to_string(centres[i].x) + ", " + std::to_string(centres[i].y)
            + ") r " + std::to_string(radii[i]) + "\n";
    return s;
}

inline std::string DescribeGiven(const std::vector<Given>& given)
{
    std::string s = "given:";
    char buf[160];
    for (const Given& g : given) {
        if (g.kind == Given::kPoint)
            std::snprintf(buf, sizeof buf, " point(%.17g, %.17g)", g.a.x, g.a.y);
        else if (g.kind == Given::kLine)
            std::snprintf(buf, sizeof buf, " line(%.17g, %.17g; %.17g, %.17g)", g.a.x, g.a.y, g.b.x, g.b.y);
        else
            std::snprintf(buf, sizeof buf, " circle(%.17g, %.17g; %.17g)", g.a.x, g.a.y, g.r);
        s += buf;
    }
    return s;
}

// Every returned circle is finite and touches every given element.
inline ::testing::AssertionResult AllTouch(const std::vector<Given>& given, const Ccmplx* centres, const double* radii,
                                           int n, double tol)
{
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(centres[i].x) || !std::isfinite(centres[i].y) || !std::isfinite(radii[i]) || radii[i] < -tol)
            return ::testing::AssertionFailure() << "solution " << i << " is not a circle\n"
                                                 << Describe(centres, radii, n);
        for (size_t j = 0; j < given.size(); ++j) {
            // A line-like circle stands for a circle of radius 1e5 or more,
            // whose distances carry rounding in proportion.
            const double e = TangencyError(centres[i], radii[i], given[j]);
            if (!(e <= (IsLineLike(radii[i]) ? 1e-4 + 1e-14 * radii[i] : tol)))
                return ::testing::AssertionFailure()
                    << "solution " << i << " misses element " << j << " by " << e << "\n"
                    << Describe(centres, radii, n);
        }
    }
    return ::testing::AssertionSuccess();
}

// The solutions are exactly these circles, in this order, within tol.
inline ::testing::AssertionResult CirclesInOrder(const std::vector<Circle>& expected, const Ccmplx* centres,
                                                 const double* radii, int n, double tol)
{
    if (n != static_cast<int>(expected.size()))
        return ::testing::AssertionFailure() << "count " << n << ", expected " << expected.size() << "\n"
                                             << Describe(centres, radii, n);
    for (int i = 0; i < n; ++i) {
        const double scale = 1 + std::fabs(expected[i].r) * 1e-9;
        if (!(Dist(expected[i].c, centres[i]) <= tol * scale) || !(std::fabs(expected[i].r - radii[i]) <= tol * scale))
            return ::testing::AssertionFailure() << "slot " << i << " should be (" << expected[i].c.x << ", "
                                                 << expected[i].c.y << ") r " << expected[i].r << "\n"
                                                 << Describe(centres, radii, n);
    }
    return ::testing::AssertionSuccess();
}

// Radii from here on, relative to the figure, may stand for lines.
constexpr double kLineLike = 1e3;

// How far the circle (c, r) is from touching the element, relative to the
// figure's size. A circle that may stand for a line counts as well when its
// tangent where it passes the figure (nearest the centre) touches, within
// what its curvature allows across the figure.
double RelativeMiss(const Ccmplx& c, double r, const Given& e, double size, const Ccmplx& centre);

// Every solution touches every element of a figure of that size and centre
// within tol, relative to the size.
::testing::AssertionResult AllTouchRelative(const std::vector<Given>& given, const Ccmplx* centres,
                                            const double* radii, int n, double size, const Ccmplx& centre, double tol);

// The tangent circles of radius below maxRadius found algebraically, for
// elements in general position: each element with a sign of tangency gives
// one equation in (x, y, rho); differences of the quadratic ones are linear.
std::vector<Circle> AlgebraicTangentCircles(const std::vector<Given>& given, double maxRadius);

// The ordinary (not line-like) solutions and the algebraic ones are the
// same set, within tol.
::testing::AssertionResult SameCircles(const std::vector<Circle>& expected, const Ccmplx* centres, const double* radii,
                                       int n, double tol);

} // namespace tangenttest
