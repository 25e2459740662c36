// The guard of the program-wide globals: every tolerance, sheet-mapping and
// settings global a test may change is put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/Tolerance.h"
#include "support/ProgramGlobals.h"

namespace {

TEST(GlobalsGuard, PutsBackEveryToleranceSheetAndSettingsGlobal)
{
    const std::vector<std::string> every = {
        // tolerances
        "s_eps", "s_pixelTolerance", "s_snapTolerance", "s_machineTolerance", "s_newtonTolerance",
        // the sheet mapping
        "s_sheetMapping", "s_unitsPerPixelX", "s_unitsPerPixelY", "s_unitFactor",
        "s_worldCorner1", "s_worldCorner2", "s_sheetWidth", "s_sheetHeight", "s_gridCellX", "s_gridCellY",
        // settings
        "s_angleDivisionParts", "s_sideDivisionParts", "s_largeArcChords", "s_largeCirclePoints", "s_circleShowCentre",
        "s_regularPolygonSides", "s_RKMaximumDist", "s_GroupImplicitPoints",
    };
    EXPECT_EQ(kvltest::ProgramGlobalNames(), every);

    const kvltest::ProgramGlobalsGuard outer;
    {
        const kvltest::ProgramGlobalsGuard guard;
        s_eps = s_eps * 2 + 1;
        s_pixelTolerance += 1;
        s_snapTolerance += 1;
        s_machineTolerance = s_machineTolerance * 2 + 1;
        s_newtonTolerance = s_newtonTolerance * 2 + 1;
        SetSheetMapping(s_originX + 1, s_originY + 1, s_scaleX + 1, s_scaleY + 1);
        s_unitsPerPixelX = s_unitsPerPixelX * 2 + 1;
        s_unitsPerPixelY = s_unitsPerPixelY * 2 + 1;
        s_unitFactor = s_unitFactor * 2 + 1;
        s_worldCorner1 += Ccmplx(1, 1);
        s_worldCorner2 += Ccmplx(1, 1);
        s_sheetWidth += 1;
        s_sheetHeight += 1;
        s_gridCellX += 1;
        s_gridCellY += 1;
        s_angleDivisionParts += 1;
        s_sideDivisionParts += 1;
        s_largeArcChords += 1;
        s_largeCirclePoints += 1;
        s_circleShowCentre += 1;
        s_regularPolygonSides += 1;
        s_RKMaximumDist = s_RKMaximumDist * 2 + 1;
        s_GroupImplicitPoints += 1;
        EXPECT_EQ(guard.Changed(), every);
    }
    EXPECT_TRUE(outer.Changed().empty()) << ::testing::PrintToString(outer.Changed());
}

} // namespace
