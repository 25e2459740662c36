// The resolution record through a print cycle: screen sizes stay as they are,
// printer sizes scale by printer / screen with the platform's rounding, and
// the symbol size follows the sheet's screen pixels per inch.
#include <gtest/gtest.h>

#include "view/Resolution.h"

namespace {

TEST(ResolutionTest, SizesFollowTheDeviceInForceThroughAPrintCycle)
{
    CResolution r(96, 96, 96);
    // Made before any screen was measured, the output pair is in force.
    EXPECT_TRUE(r.IsOutputMode());
    r.SetResolutionPair(96, 96, true);
    EXPECT_FALSE(r.IsOutputMode());
    EXPECT_EQ(r.ScaleToDeviceResolution(10), 10);

    struct Case {
        int printer;
        int sheetPixelsPerInch;
        int size;
        int scaled;      // the size on the printer
        int symbolSize;  // printer dpi * 96 / the sheet's pixels per inch
    };
    const Case cases[] = {
        {600, 96, 10, 63, 600},    // 62.5 rounds up
        {600, 96, -10, -63, 600},  // and away from zero below it
        {300, 120, 7, 22, 240},    // 21.875
        {72, 96, 1, 1, 72},        // 0.75
        {1200, 48, 3, 38, 2400},   // 37.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        r.SetResolutionPair(96, 96, true);
        r.SetResolutionPair(c.printer, c.printer, false);
        r.SetCurrentSymbolSize(c.sheetPixelsPerInch);
        EXPECT_TRUE(r.IsOutputMode());
        int x = 0;
        int y = 0;
        r.GetActiveResolution(&x, &y);
        EXPECT_EQ(x, c.printer);
        EXPECT_EQ(y, c.printer);
        EXPECT_EQ(r.ScaleToDeviceResolution(c.size), c.scaled);
        int symbol = 0;
        EXPECT_EQ(r.GetScaledSymbolSize(&symbol), c.symbolSize);
        EXPECT_EQ(symbol, c.symbolSize);
        // Back on the screen, the screen pair is in force again.
        r.SetResolutionPair(96, 96, true);
        r.GetActiveResolution(&x, &y);
        EXPECT_EQ(x, 96);
        EXPECT_FALSE(r.IsOutputMode());
        EXPECT_EQ(r.ScaleToDeviceResolution(c.size), c.size);
    }
}

} // namespace
