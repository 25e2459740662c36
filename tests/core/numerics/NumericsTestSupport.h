#pragma once
// Shared helpers of the numeric-routine tests: a fixture that restores the
// tolerance, sheet-mapping and settings globals, and point assertions.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "core/Cmplx.h"
#include "core/Settings.h"
#include "core/Tolerance.h"

inline void PrintTo(const Ccmplx& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace numtest {

inline ::testing::AssertionResult PointNear(const char* aExpr, const char* bExpr, const char*, const Ccmplx& a,
                                            const Ccmplx& b, double tol)
{
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << aExpr << " = (" << a.x << ", " << a.y << ") but " << bExpr << " = ("
                                         << b.x << ", " << b.y << ")";
}

inline bool IsFinite(const Ccmplx& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Each test starts from the initial tolerances and settings and may change
// them and the sheet mapping freely; everything is put back afterwards.
class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_eps = 1e-6;
        s_largeArcChords = 30;
        s_largeCirclePoints = 240;
        s_RKMaximumDist = 0.5;
    }
    void TearDown() override
    {
        s_eps = m_eps;
        SetSheetMapping(m_originX, m_originY, m_scaleX, m_scaleY);
        s_unitsPerPixelX = m_uppX;
        s_unitsPerPixelY = m_uppY;
        s_worldCorner1 = m_corner1;
        s_worldCorner2 = m_corner2;
        s_largeArcChords = m_arcChords;
        s_largeCirclePoints = m_circlePoints;
        s_RKMaximumDist = m_rkMaximumDist;
    }

    // scale pixels per unit, the world origin at device (ox, oy).
    static void SetSheet(int scale, int ox, int oy)
    {
        SetSheetMapping(ox, oy, scale, scale);
        s_unitsPerPixelX = s_unitsPerPixelY = 1.0 / scale;
    }
    static void SetWorld(const Ccmplx& topLeft, const Ccmplx& bottomRight)
    {
        s_worldCorner1 = topLeft;
        s_worldCorner2 = bottomRight;
    }

private:
    double m_eps = s_eps;
    int m_originX = s_originX;
    int m_originY = s_originY;
    int m_scaleX = s_scaleX;
    int m_scaleY = s_scaleY;
    double m_uppX = s_unitsPerPixelX;
    double m_uppY = s_unitsPerPixelY;
    Ccmplx m_corner1 = s_worldCorner1;
    Ccmplx m_corner2 = s_worldCorner2;
    int m_arcChords = s_largeArcChords;
    int m_circlePoints = s_largeCirclePoints;
    double m_rkMaximumDist = s_RKMaximumDist;
};

} // namespace numtest

#define EXPECT_POINT_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(numtest::PointNear, a, b, tol)
#define ASSERT_POINT_NEAR(a, b, tol) ASSERT_PRED_FORMAT3(numtest::PointNear, a, b, tol)
