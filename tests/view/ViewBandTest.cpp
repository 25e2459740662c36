// The band of the selection and rectangle stages drawn while it is dragged,
// and the view scrolling towards a drag beyond its client area.
#include <gtest/gtest.h>

#include "DrawingViewTest.h"
#include "document/KorvalineDoc.h"
#include "view/MyTool.h"

namespace {

using viewtest::IsWhite;
using viewtest::SheetPixel;

using ViewBandTest = viewtest::ToolViewTest;

TEST_F(ViewBandTest, TheBandShowsWhileDraggedFollowsTheMouseAndLeavesNothingBehind)
{
    // Both stage types run through the same checks, each with a tool of its own that holds a
    // single stage.
    for (int type : {kStageSelect, kStageRect}) {
        SCOPED_TRACE(type);
        CMyTool tool;
        tool.AddStage(type);
        s_currentTool = &tool;
        m_view.OnLButtonDown(0, CPoint(40, 40));
        m_view.OnMouseMove(0, CPoint(120, 100));
        const QImage& first = Picture();
        EXPECT_FALSE(IsWhite(first, 80, 40)); // top edge
        EXPECT_FALSE(IsWhite(first, 40, 70)); // left edge
        EXPECT_TRUE(IsWhite(first, 80, 70));  // inside
        // A repaint of the whole client area keeps it.
        m_view.InvalidateRect(nullptr, FALSE);
        EXPECT_FALSE(IsWhite(Picture(), 80, 40));

        // Dragging back shrinks the band from 40..120 to 40..60, so (80, 40) on the old top edge
        // and (100, 99) on the old bottom edge must turn white again, while (50, 40) lies on the
        // new top edge.
        m_view.OnMouseMove(0, CPoint(60, 60));
        const QImage& second = Picture();
        EXPECT_TRUE(IsWhite(second, 80, 40));
        EXPECT_TRUE(IsWhite(second, 100, 99));
        EXPECT_FALSE(IsWhite(second, 50, 40));

        m_view.OnLButtonUp(0, CPoint(60, 60));
        EXPECT_FALSE(m_view.IsBandShown());
        const QImage& after = Picture();
        // One point from each edge of the last band. Its right and bottom edges are drawn at 59,
        // one pixel inside the corner at 60.
        for (const CPoint& p : {CPoint(50, 40), CPoint(40, 50), CPoint(59, 50), CPoint(50, 59)})
            EXPECT_TRUE(IsWhite(after, p.x, p.y)) << p.x << "," << p.y;
    }
    // The loop's tools lived on the stack, so the global pointer goes back to the fixture's tool
    // before anything else reads it.
    s_currentTool = &m_tool;
}

TEST_F(ViewBandTest, AutoScrollStepsOneLineTowardsAPointOutsideTheClientArea)
{
    m_view.SetClientSize(100, 100);
    struct Case {
        CPoint from;
        CPoint device;
        int answer;
        CPoint to;
    };
    // A line is 20 pixels. With a client area of 100 pixels the inside is 0..99, so 100 and -1
    // already scroll while 50 does not. A point outside in both directions steps in both.
    const Case cases[] = {
        {{40, 40}, {50, 50}, 0, {40, 40}},   {{40, 40}, {100, 50}, 1, {60, 40}}, {{40, 40}, {-1, 50}, 1, {20, 40}},
        {{40, 40}, {50, 100}, 1, {40, 60}},  {{40, 40}, {50, -3}, 1, {40, 20}},  {{40, 40}, {130, -3}, 1, {60, 20}},
        {{100, 40}, {120, 50}, 1, {110, 40}}, // the range ends 10 pixels past the sheet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device.x << "," << c.device.y);
        m_view.ScrollToPosition(c.from);
        EXPECT_EQ(m_view.AutoScroll(c.device), c.answer);
        EXPECT_EQ(m_view.GetScrollPosition(), c.to);
    }
}

TEST_F(ViewBandTest, ADragBeyondTheRightEdgeScrollsAndTheObjectFollowsTheMouseOnTheSheet)
{
    m_view.SetClientSize(100, 100);
    m_tool.AddStage(kStageSelect);
    CMyObj* point = AddPoint({-5, 5}); // pixel (50, 50)
    m_view.OnLButtonDown(0, CPoint(50, 50));
    // Pixel 105 lies outside the 100 pixel client area, so this move scrolls by one line of 20
    // pixels. The release is then at 105 + 20 = 125 on the sheet, which is (125 - 100) / 10 = 2.5
    // units.
    m_view.OnMouseMove(0, CPoint(105, 50));
    EXPECT_EQ(m_view.GetScrollPosition(), CPoint(20, 0));
    m_view.OnLButtonUp(0, CPoint(105, 50));
    // Device 105 is logical 125 after the scroll.
    EXPECT_NEAR(point->GetPoint(0).x, 2.5, 1e-9);
    EXPECT_NEAR(point->GetPoint(0).y, 5, 1e-9);
}

} // namespace
