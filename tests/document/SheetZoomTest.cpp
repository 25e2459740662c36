// Zoom steps of a drawing's sheet counted from where the zooming began: as
// many steps out as in give the sheet of the start back to the pixel, at
// every zoom factor, sheet and unit length, whatever order the steps take;
// a step of the count stays within a pixel of a key step from the sheet
// before it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/SmallUtilities.h"
#include "document/SheetZoom.h"

namespace {

AxesRange Sheet(double zoom, int width, int height, int unit, int ox, int oy)
{
    AxesRange sheet;
    sheet.zoom = zoom;
    sheet.width = width;
    sheet.height = height;
    sheet.sclx = unit;
    sheet.scly = unit;
    sheet.ox = ox;
    sheet.oy = oy;
    return sheet;
}

// The sheet key's step of one mode (0 both, 1 the sides, 2 the units), as
// the sheet keys make it: each value of the sheet before times the factor.
AxesRange KeyStep(const AxesRange& before, bool enlarge, int mode)
{
    const double f = enlarge ? before.zoom : 1.0 / before.zoom;
    AxesRange after = before;
    if (mode != 2) {
        after.width = RoundScaled(before.width, f);
        after.height = RoundScaled(before.height, f);
    }
    if (mode != 1) {
        after.sclx = RoundScaled(before.sclx, f);
        after.scly = RoundScaled(before.scly, f);
    }
    if (mode == 0) {
        after.ox = RoundScaled(before.ox, f);
        after.oy = RoundScaled(before.oy, f);
    }
    return after;
}

struct ZoomCase {
    AxesRange start;
    int mode;
};

const std::vector<ZoomCase>& Cases()
{
    static const std::vector<ZoomCase> cases = {
        {Sheet(1.2, 963, 1372, 47, 481, 686), 0},   // the sheet of new drawings
        {Sheet(1.2, 963, 1372, 47, 481, 686), 1},
        {Sheet(1.2, 963, 1372, 47, 481, 686), 2},
        {Sheet(1.1, 793, 1120, 96, 396, 560), 0},   // a printer page
        {Sheet(1.5, 2003, 1501, 13, 17, 1490), 0},  // origin near a corner
        {Sheet(2.0, 5000, 4400, 400, 2500, 2200), 0},
        {Sheet(1.05, 20000, 3000, 9, 10000, 1500), 0},  // units that one step leaves
        {Sheet(1.3, 1000, 1000, 1000, 500, 500), 2},
    };
    return cases;
}

TEST(SheetZoomTest, AsManyStepsOutAsInGiveTheStartBack)
{
    // Runs of steps: in then out, out then in, to and fro.
    const std::vector<std::vector<int>> runs = {
        {1, 1, 1, -1, -1, -1}, {-1, 1}, {-1, -1, 1, 1}, {1, -1, 1, -1, 1, 1, -1, -1},
        {1, 1, 1, 1, 1, -1, -1, -1, -1, -1}};
    for (const ZoomCase& c : Cases()) {
        for (const std::vector<int>& run : runs) {
            SCOPED_TRACE(testing::Message() << "zoom " << c.start.zoom << " width " << c.start.width << " unit "
                                            << c.start.sclx << " mode " << c.mode << " run of " << run.size());
            CSheetZoomSteps steps;
            AxesRange sheet = c.start;
            for (int step : run) {
                const AxesRange before = sheet;
                const AxesRange key = KeyStep(before, step > 0, c.mode);
                sheet = steps.Step(before, key, step > 0);
                // Within a pixel of the key's own step.
                EXPECT_LE(std::abs(sheet.width - key.width), 1);
                EXPECT_LE(std::abs(sheet.height - key.height), 1);
                EXPECT_LE(std::abs(sheet.sclx - key.sclx), 1);
                EXPECT_LE(std::abs(sheet.ox - key.ox), 1);
                EXPECT_LE(std::abs(sheet.oy - key.oy), 1);
            }
            EXPECT_TRUE(SameSheet(sheet, c.start)) << sheet.width << " x " << sheet.height << ", unit " << sheet.sclx
                                                   << ", origin " << sheet.ox << ", " << sheet.oy;
            // The size in units, as the status bar shows it, to the digit.
            EXPECT_EQ(static_cast<double>(sheet.width) / sheet.sclx,
                      static_cast<double>(c.start.width) / c.start.sclx);
        }
    }
}

TEST(SheetZoomTest, TheKeyStepsAloneDriftWhereTheCountDoesNot)
{
    // The fault the count mends: a key step out and one in from the sheet
    // of new drawings (20.49 x 29.19 units) leave it 964 pixels wide (20.51
    // units wide).
    const AxesRange start = Sheet(1.2, 963, 1372, 47, 481, 686);
    const AxesRange keys = KeyStep(KeyStep(start, false, 0), true, 0);
    EXPECT_EQ(keys.width, 964);
    CSheetZoomSteps steps;
    AxesRange sheet = start;
    for (int step : {-1, 1})
        sheet = steps.Step(sheet, KeyStep(sheet, step > 0, 0), step > 0);
    EXPECT_TRUE(SameSheet(sheet, start));
}

TEST(SheetZoomTest, ASheetChangedBetweenStepsStartsTheCountAnew)
{
    const AxesRange start = Sheet(1.2, 963, 1372, 47, 481, 686);
    CSheetZoomSteps steps;
    AxesRange sheet = steps.Step(start, KeyStep(start, true, 0), true);
    // Something else (the sheet dialog, an axes drag) sets another sheet:
    // the steps count from it, not from the first start.
    AxesRange other = sheet;
    other.sclx = 80;
    other.scly = 80;
    sheet = steps.Step(other, KeyStep(other, true, 0), true);
    sheet = steps.Step(sheet, KeyStep(sheet, false, 0), false);
    EXPECT_TRUE(SameSheet(sheet, other));
    // So does a change of mode between two steps.
    AxesRange sides = steps.Step(sheet, KeyStep(sheet, true, 1), true);
    EXPECT_EQ(sides.sclx, other.sclx);
    sides = steps.Step(sides, KeyStep(sides, false, 1), false);
    EXPECT_TRUE(SameSheet(sides, other));
}

TEST(SheetZoomTest, ARefusedStepChangesNothingAndKeepsTheCount)
{
    const AxesRange start = Sheet(1.2, 963, 1372, 47, 481, 686);
    CSheetZoomSteps steps;
    AxesRange sheet = steps.Step(start, KeyStep(start, true, 0), true);
    // The key refused (the sheet at its largest): the sheet stays.
    const AxesRange refused = steps.Step(sheet, sheet, true);
    EXPECT_TRUE(SameSheet(refused, sheet));
    sheet = steps.Step(refused, KeyStep(refused, false, 0), false);
    EXPECT_TRUE(SameSheet(sheet, start));
}

TEST(SheetZoomTest, TheFactorIsTheOneTheKeyStepUsed)
{
    // A stored zoom outside the keys' range steps by the factor the key
    // took instead (1.2), and stays that.
    const AxesRange start = Sheet(1.0, 963, 1372, 47, 481, 686);
    AxesRange valid = start;
    valid.zoom = 1.2;
    CSheetZoomSteps steps;
    AxesRange sheet = steps.Step(start, KeyStep(valid, true, 0), true);
    EXPECT_EQ(sheet.sclx, 56);
    EXPECT_EQ(sheet.zoom, 1.2);
    sheet = steps.Step(sheet, KeyStep(sheet, false, 0), false);
    EXPECT_EQ(sheet.width, start.width);
    EXPECT_EQ(sheet.sclx, start.sclx);
    EXPECT_EQ(sheet.ox, start.ox);
}

} // namespace
