#pragma once
// Point assertions and a fixture that restores the tolerances and the sheet
// mapping each test may change.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "core/Cmplx.h"
#include "core/Tolerance.h"

inline std::ostream& operator<<(std::ostream& os, const Ccmplx& p)
{
    return os << "(" << p.x << ", " << p.y << ")";
}

// An L of sides 4 and 3, and the square of side 2, from the origin.
inline const Ccmplx kL[3] = {{0, 0}, {4, 0}, {4, 3}};
inline const Ccmplx kSquare[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};

namespace geoma {

inline ::testing::AssertionResult Near(const Ccmplx& actual, const Ccmplx& expected, double tol = 1e-9)
{
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

// P lies on the line AB: its distance from the line is below tol.
inline ::testing::AssertionResult OnLine(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b, double tol = 1e-9)
{
    const Ccmplx d = b - a;
    const double dist = std::fabs(Cross(d, p - a)) / std::sqrt(Dot(d, d));
    if (dist <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p << " is " << dist << " from the line " << a << " " << b;
}

// P lies on the segment AB within tol.
inline ::testing::AssertionResult OnSegment(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b, double tol = 1e-9)
{
    const Ccmplx d = b - a;
    const double len2 = Dot(d, d);
    double t = len2 > 0 ? Dot(p - a, d) / len2 : 0;
    t = std::fmin(1, std::fmax(0, t));
    const Ccmplx foot = a + t * d;
    if ((p - foot).Abs() <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p << " is off the segment " << a << " " << b;
}

// Keeps the global tolerances and the sheet mapping of each test to itself.
class GeomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_eps = s_eps;
        m_pixel = s_pixelTolerance;
        m_scaleX = s_scaleX;
        m_scaleY = s_scaleY;
        m_originX = s_originX;
        m_originY = s_originY;
        m_unitFactor = s_unitFactor;
        m_corner1 = s_worldCorner1;
        m_corner2 = s_worldCorner2;
        s_eps = 1e-6;
        s_pixelTolerance = 6;
        SetSheetMapping(0, 0, 40, 40);
        s_unitsPerPixelX = s_unitsPerPixelY = 1.0 / 40;
        s_unitFactor = 1;
    }
    void TearDown() override
    {
        s_eps = m_eps;
        s_pixelTolerance = m_pixel;
        SetSheetMapping(m_originX, m_originY, m_scaleX, m_scaleY);
        s_unitsPerPixelX = 1.0 / m_scaleX;
        s_unitsPerPixelY = 1.0 / m_scaleY;
        s_unitFactor = m_unitFactor;
        s_worldCorner1 = m_corner1;
        s_worldCorner2 = m_corner2;
    }

private:
    double m_eps = 0;
    int m_pixel = 0;
    int m_scaleX = 0, m_scaleY = 0, m_originX = 0, m_originY = 0;
    double m_unitFactor = 0;
    Ccmplx m_corner1, m_corner2;
};

} // namespace geoma
