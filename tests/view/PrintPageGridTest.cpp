// The tiling of a printed sheet over pages.
#include <gtest/gtest.h>

#include "view/PrintPageGrid.h"

namespace {

TEST(PrintPageGridTest, ASheetTakesTheWholePagesItNeedsAndNoMore)
{
    struct Case {
        int sheetWidth, sheetHeight, pageWidth, pageHeight;
        int columns, rows;
    };
    const Case cases[] = {
        {768, 288, 384, 288, 2, 1},   // exactly two pages wide, one high
        {769, 289, 384, 288, 3, 2},   // one pixel over in each direction
        {383, 287, 384, 288, 1, 1},   // smaller than a page
        {1, 1, 384, 288, 1, 1},
        {0, 0, 384, 288, 1, 1},       // an empty sheet still takes a page
        {32766, 32766, 4800, 6600, 7, 5},
        {100, 100, 0, -5, 100, 100},  // page sides below 1 count as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheetWidth << " x " << c.sheetHeight << " on " << c.pageWidth << " x "
                                        << c.pageHeight);
        const PrintPageGrid grid = TileSheetOverPages(c.sheetWidth, c.sheetHeight, c.pageWidth, c.pageHeight);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.Pages(), c.columns * c.rows);
    }
}

TEST(PrintPageGridTest, ASheetThatFitsThePaperLiesOnOnePageCentredOnIt)
{
    // A page printable over 384 x 288 pixels of a paper of 404 x 308, with
    // margins of 10 pixels each way.
    const CRect paper(-10, -10, 394, 298);
    struct Case {
        int sheetWidth, sheetHeight;
        int columns, rows;
        CPoint firstTile; // the sheet point at the printable area's top-left
    };
    const Case cases[] = {
        {384, 288, 1, 1, {0, 0}},     // fits the printable area: from its corner, as before
        {398, 300, 1, 1, {7, 6}},     // fits the paper only: centred on it, into the margins
        {404, 308, 1, 1, {10, 10}},   // the whole paper
        {398, 288, 1, 1, {7, 0}},     // each direction on its own
        {405, 300, 2, 1, {0, 6}},     // wider than the paper: tiled that way
        {1000, 700, 3, 3, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheetWidth << " x " << c.sheetHeight);
        const PrintPageGrid grid = TileSheetOverPages(c.sheetWidth, c.sheetHeight, 384, 288, paper);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.TileOrigin(1, 384, 288), c.firstTile);
    }
    // Tiles after the first follow on whole printable areas.
    EXPECT_EQ(TileSheetOverPages(405, 300, 384, 288, paper).TileOrigin(2, 384, 288), CPoint(384, 6));
    // Without the paper, the printable area is all there is.
    EXPECT_EQ(TileSheetOverPages(398, 300, 384, 288).Pages(), 4);
}

TEST(PrintPageGridTest, PagesGoRowByRowFromTheTopLeftTile)
{
    const PrintPageGrid grid = TileSheetOverPages(1000, 500, 400, 300); // 3 columns, 2 rows
    struct Case {
        int page;
        CPoint origin;
    };
    const Case cases[] = {
        {1, {0, 0}}, {2, {400, 0}}, {3, {800, 0}}, {4, {0, 300}}, {6, {800, 300}},
        // Outside the grid: held to its first and last page.
        {0, {0, 0}}, {-3, {0, 0}}, {7, {800, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(grid.TileOrigin(c.page, 400, 300), c.origin);
    }
}

} // namespace
