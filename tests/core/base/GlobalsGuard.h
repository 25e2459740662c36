#pragma once
// Saves the tolerance and sheet-mapping globals and puts them back after each
// test, so a test may change them freely.
#include <gtest/gtest.h>

#include "core/Tolerance.h"

namespace kvltest {

class GlobalsGuard {
public:
    GlobalsGuard()
        : m_eps(s_eps), m_pixel(s_pixelTolerance), m_snap(s_snapTolerance),
          m_newton(s_newtonTolerance), m_originX(s_originX), m_originY(s_originY),
          m_scaleX(s_scaleX), m_scaleY(s_scaleY), m_uppX(s_unitsPerPixelX),
          m_uppY(s_unitsPerPixelY), m_unitFactor(s_unitFactor), m_corner1(s_worldCorner1),
          m_corner2(s_worldCorner2)
    {
    }
    ~GlobalsGuard()
    {
        s_eps = m_eps;
        s_pixelTolerance = m_pixel;
        s_snapTolerance = m_snap;
        s_newtonTolerance = m_newton;
        s_originX = m_originX;
        s_originY = m_originY;
        s_scaleX = m_scaleX;
        s_scaleY = m_scaleY;
        s_unitsPerPixelX = m_uppX;
        s_unitsPerPixelY = m_uppY;
        s_unitFactor = m_unitFactor;
        s_worldCorner1 = m_corner1;
        s_worldCorner2 = m_corner2;
    }
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

private:
    double m_eps;
    int m_pixel;
    int m_snap;
    double m_newton;
    int m_originX;
    int m_originY;
    int m_scaleX;
    int m_scaleY;
    double m_uppX;
    double m_uppY;
    double m_unitFactor;
    Ccmplx m_corner1;
    Ccmplx m_corner2;
};

// A fixture with the default tolerances and a sheet of 40 pixels per unit
// whose world origin is at device (100, 200).
class SheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_eps = 1e-6;
        s_pixelTolerance = 6;
        s_snapTolerance = 10;
        s_newtonTolerance = 1e-12;
        s_originX = 100;
        s_originY = 200;
        s_scaleX = 40;
        s_scaleY = 40;
        s_unitsPerPixelX = 1.0 / 40;
        s_unitsPerPixelY = 1.0 / 40;
        s_worldCorner1 = Ccmplx(-2.5, 5.0);
        s_worldCorner2 = Ccmplx(10.0, -3.0);
    }

private:
    GlobalsGuard m_guard;
};

} // namespace kvltest
