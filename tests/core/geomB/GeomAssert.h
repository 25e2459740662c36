#pragma once
// Point assertions and geometric property checks shared by the geometry tests.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Cmplx.h"

#include <ostream>

// What a solver must leave alone when it finds nothing: a point and a radius
// no answer can have.
inline const Ccmplx kUntouched(777, -777);
inline constexpr double kUntouchedRadius = -1;

// Points read as (x, y) in failure messages.
inline void PrintTo(const Ccmplx& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace geomtest {

inline ::testing::AssertionResult PointNear(const char* aExpr, const char* bExpr, const char*,
                                            const Ccmplx& a, const Ccmplx& b, double tol)
{
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << aExpr << " = (" << a.x << ", " << a.y << ") but " << bExpr << " = ("
                                         << b.x << ", " << b.y << ")";
}

inline double DistToCircle(const Ccmplx& p, const Ccmplx& c, double r)
{
    return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r);
}

// Distance from P to the infinite line AB.
inline double DistToLine(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

inline double Dist(const Ccmplx& a, const Ccmplx& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Cross product of (b - a) and (p - a): positive when P is left of A -> B.
inline double Side(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

inline bool IsFinite(const Ccmplx& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace geomtest

#define EXPECT_POINT_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(geomtest::PointNear, a, b, tol)
#define ASSERT_POINT_NEAR(a, b, tol) ASSERT_PRED_FORMAT3(geomtest::PointNear, a, b, tol)
