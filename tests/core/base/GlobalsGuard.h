#pragma once
// The guard of the program-wide globals, and a fixture with a known sheet
// mapping, so a test may change them freely.
#include <gtest/gtest.h>

#include "core/Tolerance.h"
#include "support/ProgramGlobals.h"

namespace kvltest {

// Every tolerance, sheet-mapping and settings global, put back after each test.
using GlobalsGuard = ProgramGlobalsGuard;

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
        SetSheetMapping(100, 200, 40, 40);
        s_unitsPerPixelX = 1.0 / 40;
        s_unitsPerPixelY = 1.0 / 40;
        s_worldCorner1 = Ccmplx(-2.5, 5.0);
        s_worldCorner2 = Ccmplx(10.0, -3.0);
    }

private:
    GlobalsGuard m_guard;
};

} // namespace kvltest
