// The view's painting: the sheet white with its objects, grey outside it,
// scrolling, the visibility rule, selection marks, hover and update hints.
#include <gtest/gtest.h>

#include "DrawingViewTest.h"
#include "document/KorvalineDoc.h"
#include "objects/MyObj.h"

namespace {

using viewtest::IsGrey;
using viewtest::IsWhite;
using viewtest::SheetPixel;

class ViewPaintTest : public viewtest::DrawingViewTest {};

TEST_F(ViewPaintTest, PaintsThePointSegmentAndCircleOnWhiteWithGreyOutside)
{
    AddPoint({-5, 5});
    AddSegment({-8, -5}, {8, -5});
    AddCircle({3, 2}, 4);
    m_view.OnUpdate(nullptr, kHintRepaint, nullptr);
    const QImage& picture = Picture();

    const CPoint point = SheetPixel({-5, 5});
    EXPECT_FALSE(IsWhite(picture, point.x, point.y));
    const CPoint onSegment = SheetPixel({0, -5});
    EXPECT_FALSE(IsWhite(picture, onSegment.x, onSegment.y));
    const CPoint onCircle = SheetPixel({7, 2});
    EXPECT_FALSE(IsWhite(picture, onCircle.x, onCircle.y));
    const CPoint empty = SheetPixel({-7, -8});
    EXPECT_TRUE(IsWhite(picture, empty.x, empty.y));
    // Right of and below the sheet.
    EXPECT_TRUE(IsGrey(picture, 230, 50));
    EXPECT_TRUE(IsGrey(picture, 50, 220));
    EXPECT_TRUE(IsGrey(picture, 230, 220));
}

TEST_F(ViewPaintTest, ScrollingShiftsThePicture)
{
    AddPoint({0, 0});
    m_view.SetClientSize(120, 120);
    m_view.ScrollToPosition(CPoint(50, 40));
    EXPECT_EQ(m_view.GetScrollPosition(), CPoint(50, 40));
    const QImage& picture = Picture();
    EXPECT_FALSE(IsWhite(picture, 50, 60));
    EXPECT_TRUE(IsWhite(picture, 100, 100));

    m_view.ScrollToPosition(CPoint(500, -3));
    EXPECT_EQ(m_view.GetScrollPosition(), CPoint(80, 0));
}

TEST_F(ViewPaintTest, SuppressedObjectsAreNeitherDrawnNorMarkedNorHovered)
{
    struct Case {
        int counter;
        bool shown;
    };
    const Case cases[] = {{0, true}, {1, false}, {11, false}, {10, true}, {20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        CMyObj* circle = AddCircle({0, 0}, 5);
        circle->m_attr[1] = c.counter;
        m_view.OnUpdate(nullptr, kHintRepaint, nullptr);
        const CPoint onCircle = SheetPixel({5, 0});
        EXPECT_EQ(!IsWhite(Picture(), onCircle.x, onCircle.y), c.shown);
        EXPECT_EQ(m_view.FindHoverObject(onCircle) == circle, c.shown);
        m_doc->DeleteObject(circle);
    }
}

TEST_F(ViewPaintTest, HiddenSelectedObjectShowsNoMarks)
{
    CMyObj* segment = AddSegment({-8, 0}, {8, 0});
    m_doc->SelectObject(segment);
    m_view.OnUpdate(nullptr, kHintRepaint, nullptr);
    const QImage marked = Picture().copy();
    segment->m_attr[0] = 1;
    m_view.OnUpdate(nullptr, kHintRepaint, nullptr);
    const QImage hidden = Picture().copy();
    int inked = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y)
            inked += IsWhite(hidden, x, y) ? 0 : 1;
    EXPECT_EQ(inked, 0);
    EXPECT_NE(marked, hidden);
}

TEST_F(ViewPaintTest, HoverTakesTheLaterOfTwoObjectsAndNeverTheAxesAlone)
{
    EXPECT_EQ(m_view.FindHoverObject(SheetPixel({0, 0})), nullptr);
    AddSegment({-8, 0}, {8, 0});
    CMyObj* upper = AddSegment({0, -8}, {0, 8});
    EXPECT_EQ(m_view.FindHoverObject(SheetPixel({0, 0})), upper);
}

TEST_F(ViewPaintTest, HoverHighlightsAndForgetsAnObjectDeletedMeanwhile)
{
    CMyObj* circle = AddCircle({0, 0}, 5);
    const CPoint onCircle = SheetPixel({5, 0});
    m_view.UpdateHover(0, onCircle);
    EXPECT_TRUE(circle->m_hover);
    EXPECT_EQ(m_view.GetHoverObject(), circle);

    m_doc->DeleteObject(circle);
    // A new object may take the freed address; it is not the hovered one.
    CMyObj* other = AddCircle({0, 0}, 5);
    EXPECT_EQ(m_view.GetHoverObject(), nullptr);
    CRect dirty(0, 0, 0, 0);
    m_view.ClearHover(dirty);
    EXPECT_TRUE(dirty.IsRectEmpty());
    EXPECT_FALSE(other->m_hover);
}

TEST_F(ViewPaintTest, UpdateHintsInvalidateWhatTheyName)
{
    CMyObj* segment = AddSegment({-8, 0}, {8, 0});
    Picture();
    m_view.OnUpdate(&m_view, kHintRepaint, nullptr);
    EXPECT_FALSE(m_view.HasPendingPaint());
    m_view.OnUpdate(nullptr, 3, segment);
    EXPECT_FALSE(m_view.HasPendingPaint());
    m_view.OnUpdate(nullptr, kHintObject, segment);
    EXPECT_TRUE(m_view.HasPendingPaint());
    Picture();
    m_view.OnUpdate(nullptr, kHintObjects, nullptr);
    EXPECT_TRUE(m_view.HasPendingPaint());
}

} // namespace
