// The view's painting: the sheet white with its objects, grey outside it,
// scrolling, the visibility rule, selection marks, hover and update hints.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "DrawingViewTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/TextStyle.h"
#include "textobjects/TextObj.h"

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

    // The range ends 10 pixels past the sheet of 200 pixels.
    m_view.ScrollToPosition(CPoint(500, -3));
    EXPECT_EQ(m_view.GetScrollPosition(), CPoint(90, 0));
}

TEST_F(ViewPaintTest, ScrollSizesReachPastTheSheetAndStepByLinesAndPages)
{
    struct Case {
        CSize sheet;
        CSize client;
    };
    const Case cases[] = {{{963, 1372}, {300, 200}}, {{200, 200}, {120, 120}}, {{150, 90}, {400, 300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheet.cx << "x" << c.sheet.cy);
        m_view.SetClientSize(c.client.cx, c.client.cy);
        m_view.SetSheetScrollSizes(c.sheet.cx, c.sheet.cy);
        EXPECT_EQ(m_view.GetScrollTotal(), CSize(c.sheet.cx + 10, c.sheet.cy + 10));
        EXPECT_EQ(m_view.GetScrollPage(), CSize(c.client.cx - 20, c.client.cy - 20));
        m_view.ScrollToPosition(CPoint(100000, 100000));
        EXPECT_EQ(m_view.GetScrollPosition(), CPoint(std::max(0, static_cast<int>(c.sheet.cx + 10 - c.client.cx)),
                                                     std::max(0, static_cast<int>(c.sheet.cy + 10 - c.client.cy))));
        m_view.ScrollToPosition(CPoint(0, 0));
    }
}

// A view on a desktop whose work area is of a size the test gives.
class WorkAreaView : public CKorvalineView {
public:
    CSize GetWorkAreaSize() const override { return m_workArea; }
    CSize m_workArea{800, 800};
};

// A sheet of new size puts its middle where the middle of the work area
// is, less 30 and 70 pixels, as far as the scroll range lets it; the
// position before does not count.
TEST_F(ViewPaintTest, ANewSheetSizeScrollsTheSheetToTheMiddleOfTheWorkArea)
{
    WorkAreaView view;
    m_doc->AddView(&view);
    struct Case {
        CSize sheet;
        CSize workArea;
        CSize client;
        CPoint before;
        CPoint expected;
    };
    const Case cases[] = {
        // (81, 356) lies inside the range (973 - 892, 1382 - 646).
        {{963, 1372}, {800, 800}, {892, 646}, {0, 0}, {81, 356}},
        {{963, 1372}, {800, 800}, {892, 646}, {40, 700}, {81, 356}},
        // Clamped: x to the range's end, y to its start.
        {{963, 1372}, {200, 1800}, {700, 646}, {0, 0}, {273, 0}},
        // A sheet smaller than the client area stays at the top left.
        {{200, 200}, {1280, 1024}, {892, 646}, {0, 0}, {0, 0}},
        {{5000, 4000}, {1280, 1024}, {1000, 700}, {0, 0}, {1890, 1558}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheet.cx << "x" << c.sheet.cy << " on " << c.workArea.cx << "x"
                                        << c.workArea.cy);
        view.m_workArea = c.workArea;
        view.SetClientSize(c.client.cx, c.client.cy);
        view.SetSheetScrollSizes(c.sheet.cx, c.sheet.cy);
        view.ScrollToPosition(c.before);
        view.SetSheetSizeAndScroll(c.sheet.cx, c.sheet.cy);
        EXPECT_EQ(view.GetScrollPosition(), c.expected);
    }
    // The first update of a view scrolls the document's sheet so.
    m_doc->m_sheet.width = 963;
    m_doc->m_sheet.height = 1372;
    view.m_workArea = CSize(800, 800);
    view.SetClientSize(892, 646);
    view.ScrollToPosition(CPoint(0, 0));
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetScrollPosition(), CPoint(81, 356));
    m_doc->RemoveView(&view);
}

// A wheel notch scrolls three lines of 20 pixels, a page key the client area
// less 20 pixels.
TEST_F(ViewPaintTest, TheWheelAndThePageKeysScrollByTheScrollSizes)
{
    std::unique_ptr<QWidget> window(m_view.CreateWidget(nullptr));
    auto* area = static_cast<QAbstractScrollArea*>(window.get());
    area->resize(300, 220);
    area->show();
    m_doc->m_sheet.width = 963;
    m_doc->m_sheet.height = 1372;
    m_view.OnInitialUpdate();
    m_view.ScrollToPosition(CPoint(0, 0));
    QScrollBar* bar = area->verticalScrollBar();
    EXPECT_EQ(bar->singleStep(), 20);
    EXPECT_EQ(bar->pageStep(), area->viewport()->height() - 20);
    EXPECT_EQ(bar->maximum(), 1382 - area->viewport()->height());
    ASSERT_EQ(bar->value(), 0);
    const QPointF at(50, 50);
    QWheelEvent notch(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &notch);
    EXPECT_EQ(bar->value(), 3 * 20);
    EXPECT_EQ(m_view.GetScrollPosition().y, 3 * 20);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_view.GetScrollPosition().y, 3 * 20 + area->viewport()->height() - 20);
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

// A view that first shows its drawing fits the label boxes of
// transformations and motors around their names in the default label style
// and the boxes of formulas around their texts, each from its first corner;
// other texts keep their boxes.
TEST_F(ViewPaintTest, TheFirstUpdateRefitsTheLabelBoxesOfTransformationsMotorsAndFormulas)
{
    m_view.SetClientSize(300, 300);
    struct Case {
        int kind;
        const char* text;
        int padX;
    };
    const Case cases[] = {{kTranslation, "μετατόπιση", 8}, {kMotor, "κινητήρας", 50}, {kFormula, "x^2 + 1", 30}};
    std::vector<CMyObj*> made;
    for (const Case& c : cases) {
        const Ccmplx at(-4, 3);
        CMyObj* obj = CreateObjectOfKind(c.kind, &at, 0);
        ASSERT_NE(obj, nullptr) << c.kind;
        obj->m_name = c.text;
        if (auto* text = dynamic_cast<CTextObj*>(obj))
            text->m_text = c.text;
        // A box far too large, as a drawing from another screen has it.
        obj->m_a = at;
        obj->m_b = at + Ccmplx(9, -7);
        made.push_back(AddToDocument(obj));
    }
    const Ccmplx textAt(1, 1);
    auto* plain = dynamic_cast<CTextObj*>(AddToDocument(CreateObjectOfKind(kText, &textAt, 0)));
    ASSERT_NE(plain, nullptr);
    plain->m_text = "απλό";
    plain->m_b = textAt + Ccmplx(6, -5);
    const Ccmplx plainB = plain->m_b;

    m_view.OnInitialUpdate();
    m_doc->ActivateSheet();
    for (size_t i = 0; i < made.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.kind);
        CMyObj* obj = made[i];
        const CTextStyle& style =
            c.kind == kFormula ? *static_cast<CTextObj*>(obj)->GetTextStyle() : *GetDefaultLabelStyle();
        CSize size;
        ASSERT_TRUE(MeasureTextInActiveView(CString(c.text), style, true, &size));
        EXPECT_DOUBLE_EQ(obj->m_a.x, -4);
        EXPECT_DOUBLE_EQ(obj->m_a.y, 3);
        CRect box = TextBoxToDeviceRect(obj->m_a, obj->m_b);
        box.NormalizeRect();
        EXPECT_NEAR(box.Width(), size.cx + c.padX, 1);
        EXPECT_NEAR(box.Height(), size.cy + 4, 1);
    }
    EXPECT_EQ(plain->m_b.x, plainB.x);
    EXPECT_EQ(plain->m_b.y, plainB.y);
}

} // namespace
