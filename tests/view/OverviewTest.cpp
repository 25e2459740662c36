// The overview control: the drawing scaled into the control with a red frame
// and the printer's numbered page cells over it.
#include <gtest/gtest.h>

#include <QImage>

#include "DrawingViewTest.h"
#include "document/KorvalineDoc.h"
#include "view/MetaStatic.h"
#include "view/OverviewGrid.h"

namespace {

struct GridCase {
    const char* what;
    int sheetWidth, sheetHeight, pageWidth, pageHeight;
    int pages, columns;
};

// A sheet 2.5 pages wide and 1.5 high has 6 cells in 3 columns; one of
// exactly 3 by 2 pages counts a column and a row more: 12 cells in 4.
TEST(OverviewGridTest, CountsAndPlacesThePageCells)
{
    const GridCase cases[] = {
        {"2.5 x 1.5 pages", 1000, 600, 400, 400, 6, 3},
        {"exactly 3 x 2 pages", 1200, 800, 400, 400, 12, 4},
        {"smaller than a page", 100, 100, 400, 400, 1, 1},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int pages = OverviewPageCount(c.sheetWidth, c.sheetHeight, c.pageWidth, c.pageHeight);
        EXPECT_EQ(pages, c.pages);
        // The target shows the sheet at half its size.
        const CRect target(10, 20, 10 + c.sheetWidth / 2, 20 + c.sheetHeight / 2);
        const auto cells = OverviewPageCells(target, c.pageWidth / 2, c.pageHeight / 2, pages);
        ASSERT_EQ(static_cast<int>(cells.size()), c.pages);
        int columns = 0;
        for (const OverviewCell& cell : cells)
            columns += cell.rect.top == cells[0].rect.top ? 1 : 0;
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(cells[0].number, 1);
        EXPECT_EQ(cells[0].rect.TopLeft(), CPoint(11, 21));
        EXPECT_EQ(cells[0].rect.Width(), c.pageWidth / 2 - 2);
        if (c.pages > c.columns) {
            const OverviewCell& firstOfSecondRow = cells[static_cast<size_t>(c.columns)];
            EXPECT_EQ(firstOfSecondRow.number, c.columns + 1);
            EXPECT_EQ(firstOfSecondRow.rect.left, 11);
            EXPECT_EQ(firstOfSecondRow.rect.top, 21 + c.pageHeight / 2);
        }
    }
    EXPECT_TRUE(OverviewPageCells(CRect(0, 0, 100, 100), 0, 10, 4).empty());
}

class OverviewTest : public viewtest::DrawingViewTest {};

TEST_F(OverviewTest, ShowsTheDrawingScaledWithAFrameAndTheCells)
{
    AddCircle({0, 0}, 5);
    CMetaStatic overview;
    overview.resize(100, 100);
    overview.ShowDocument(&m_view, m_doc.get());
    ASSERT_NE(overview.GetMetafile(), nullptr);
    EXPECT_EQ(overview.GetTarget(), CRect(0, 0, 100, 100)); // the 200 x 200 sheet at half size
    overview.SetPageGrid(OverviewPageCount(200, 200, 80, 80), 80, 80);
    EXPECT_EQ(overview.GetPageCount(), 9);
    EXPECT_EQ(overview.GetCellWidth(), 40);
    const QImage image = overview.grab().toImage();
    const QColor frame = image.pixelColor(1, 50);
    EXPECT_GT(frame.red(), 200);
    EXPECT_LT(frame.green(), 80);
    // The circle of radius 5 units (50 sheet pixels) passes 25 pixels right of the centre.
    bool ink = false;
    for (int x = 70; x <= 80; ++x)
        ink = ink || image.pixelColor(x, 50).lightness() < 200;
    EXPECT_TRUE(ink);

    CMetaStatic empty;
    empty.resize(50, 50);
    empty.ShowDocument(nullptr, m_doc.get());
    EXPECT_EQ(empty.GetMetafile(), nullptr);
    EXPECT_EQ(empty.GetPageCount(), -1);
}

} // namespace
