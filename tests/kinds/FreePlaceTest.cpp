// Where new measures and large texts go: a new measure below the one made
// before it and off the shown texts, a large text in a free place of the
// view.
#include <vector>

#include "ConstructionTest.h"
#include "core/CmplxPointArrays.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "kinds/FreePlace.h"
#include "objects/ObjectFactory.h"
#include "support/FigureTest.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

class FreePlaceTest : public kindtest::ConstructionTest {
protected:
    // A shown text whose box has corners a and b (world).
    CTextObj* Text(const Ccmplx& a, const Ccmplx& b)
    {
        auto* text = dynamic_cast<CTextObj*>(CreateObjectOfKind(kText, &a, 0));
        EXPECT_NE(text, nullptr);
        text->m_a = a;
        text->m_b = b;
        text->RecalcExtent();
        return AddToDocument(text);
    }
    // A list box at device (x, y), w x h pixels.
    CMyList* List(int x, int y, int w, int h)
    {
        const Ccmplx at = DeviceToWorld(x, y);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->m_a = DeviceToWorld(x, y);
        list->m_b = DeviceToWorld(x + w, y + h);
        return AddToDocument(list);
    }
    static CRect Box(CMyObj* obj)
    {
        CRect r;
        obj->GetScreenRect(&r);
        r.NormalizeRect();
        return r;
    }
    static bool Meet(CMyObj* a, CMyObj* b)
    {
        CRect common;
        return common.IntersectRect(Box(a), Box(b)) != FALSE;
    }
    // An angle gauge of line and point, clicked at click.
    CMyObj* Gauge(CMyObj* line, CMyObj* point, const Ccmplx& click)
    {
        Picks({{line, 1}, {point, 1}});
        return BuildAsTool(kAngleGauge, kListObject, click);
    }
};

TEST_F(FreePlaceTest, EachNewAngleMeasureGoesBelowTheOneBeforeItAndOffTheShownTexts)
{
    CMyObj* line = Figure(kSegment, {{-8, -6}, {-2, -6}});
    CMyObj* a = Point({-4, -3});
    CMyObj* b = Point({-6, -2});
    CMyObj* c = Point({-3, -1});
    // A label where the second measure is clicked.
    CTextObj* label = Text({2, 4}, {4, 3});
    CMyObj* first = Gauge(line, a, {-8, 8});
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(Meet(first, label));
    CMyObj* second = Gauge(line, b, label->m_a);
    ASSERT_NE(second, nullptr);
    CMyObj* third = Gauge(line, c, {0, 0});
    ASSERT_NE(third, nullptr);
    const std::vector<CMyObj*> measures = {first, second, third};
    for (size_t i = 0; i < measures.size(); ++i) {
        EXPECT_FALSE(Meet(measures[i], label)) << "measure " << i + 1 << " on the label";
        for (size_t j = i + 1; j < measures.size(); ++j)
            EXPECT_FALSE(Meet(measures[i], measures[j])) << "measures " << i + 1 << " and " << j + 1;
    }
    // A column: each below the one made before it, their left sides lined up.
    EXPECT_EQ(Box(second).left, Box(first).left);
    EXPECT_GE(Box(second).top, Box(first).bottom);
    EXPECT_EQ(Box(third).left, Box(second).left);
    EXPECT_GE(Box(third).top, Box(second).bottom);
}

TEST_F(FreePlaceTest, DistanceMeasuresGrowTheSameColumn)
{
    CMyObj* a = Point({-4, -3});
    CMyObj* b = Point({-6, -2});
    CMyObj* c = Point({-3, -1});
    CTextObj* label = Text({2, 4}, {4, 3});
    Picks({{a, 1}, {b, 1}});
    CMyObj* first = BuildAsTool(kPointDistance, kListObject, {-8, 8});
    ASSERT_NE(first, nullptr);
    Picks({{b, 1}, {c, 1}});
    CMyObj* second = BuildAsTool(kPointDistance, kListObject, label->m_a);
    ASSERT_NE(second, nullptr);
    Picks({{a, 1}, {c, 1}});
    CMyObj* third = BuildAsTool(kPointDistance, kListObject, {0, 0});
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(Meet(second, label));
    EXPECT_FALSE(Meet(third, label));
    EXPECT_FALSE(Meet(first, second));
    EXPECT_FALSE(Meet(second, third));
    EXPECT_FALSE(Meet(first, third));
    EXPECT_EQ(Box(third).left, Box(first).left);
    EXPECT_GE(Box(third).top, Box(second).bottom);
}

TEST_F(FreePlaceTest, TheFirstMeasureStaysWhereItWasClickedWhenNothingIsThere)
{
    CMyObj* line = Figure(kSegment, {{-8, -6}, {-2, -6}});
    CMyObj* a = Point({-4, -3});
    CMyObj* gauge = Gauge(line, a, {2, 8});
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(Box(gauge).TopLeft(), WorldToDevicePoint(Ccmplx(2, 8)));
}

TEST_F(FreePlaceTest, ABoxOverATextGoesBelowItAndBelowTheTextsItMeetsThere)
{
    CTextObj* upper = Text({0, 5}, {5, 3});
    CTextObj* lower = Text({1, 3}, {6, 1});
    CMyList* list = List(100, 45, 30, 10);
    ASSERT_TRUE(Meet(list, upper));
    MoveOffShownTexts(list);
    EXPECT_FALSE(Meet(list, upper));
    EXPECT_FALSE(Meet(list, lower));
    EXPECT_EQ(Box(list).left, Box(lower).left); // below the last text it met
    // A box over nothing stays.
    CMyList* free = List(20, 150, 30, 10);
    MoveOffShownTexts(free);
    EXPECT_EQ(Box(free).TopLeft(), CPoint(20, 150));
}

TEST_F(FreePlaceTest, ALargeTextGoesToTheFirstPlaceOfTheViewThatNothingCovers)
{
    // A figure over the view's upper left part and a text over its centre.
    Figure(kSegment, {{-10, 10}, {0, 0}});
    Figure(kSegment, {{-10, 0}, {0, 10}});
    CTextObj* note = Text({-9, 9}, {-3, 6});
    const CRect view = VisibleSheetArea();
    EXPECT_EQ(view, CRect(0, 0, 200, 200));
    ASSERT_TRUE(MoveToFreePlace(note, view, 4));
    const CRect placed = Box(note);
    EXPECT_EQ(placed.Size(), CSize(60, 30));
    EXPECT_TRUE(view.PtInRect(placed.TopLeft()));
    // Nothing of the crossing lines in the box or its margin.
    const QImage picture = kvltest::Paint([&](CDC* dc) {
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
            auto* obj = static_cast<CMyObj*>(m_doc->m_objects.GetNext(pos));
            if (obj != note)
                obj->Draw(dc);
        }
    });
    for (int y = placed.top - 4; y < placed.bottom + 4; ++y) {
        for (int x = placed.left - 4; x < placed.right + 4; ++x)
            ASSERT_FALSE(kvltest::IsInked(picture, x, y)) << x << "," << y;
    }
    // Where it stands now is free: it stays.
    ASSERT_TRUE(MoveToFreePlace(note, view, 4));
    EXPECT_EQ(Box(note), placed);
    // A box larger than the view finds no place and stays.
    CTextObj* huge = Text({-20, 20}, {20, -20});
    EXPECT_FALSE(MoveToFreePlace(huge, view, 4));
    EXPECT_EQ(Box(huge).TopLeft(), WorldToDevicePoint(Ccmplx(-20, 20)));
}

TEST_F(FreePlaceTest, WithNoPlaceFreeABoxGoesWhereItCoversLeast)
{
    // Two texts fill the view but for a strip 20 high and a corner 60 wide.
    CTextObj* upper = Text(DeviceToWorld(0, 0), DeviceToWorld(200, 120));
    CTextObj* lower = Text(DeviceToWorld(0, 140), DeviceToWorld(140, 200));
    CTextObj* note = Text(DeviceToWorld(0, 0), DeviceToWorld(64, 64));
    const CRect view = VisibleSheetArea();
    EXPECT_FALSE(MoveToFreePlace(note, view, 4));
    EXPECT_EQ(Box(note).TopLeft(), CPoint(0, 0));
    auto covered = [&] {
        int area = 0;
        for (CTextObj* text : {upper, lower}) {
            CRect common;
            if (common.IntersectRect(Box(note), Box(text)))
                area += common.Width() * common.Height();
        }
        return area;
    };
    ASSERT_EQ(covered(), 64 * 64);
    MoveGroupToLeastCoveredPlace({note}, view, 4);
    EXPECT_LT(covered(), 64 * 64 / 4) << Box(note).left << "," << Box(note).top;
    EXPECT_TRUE(view.PtInRect(Box(note).TopLeft()));
    // Where it covers least, it stays.
    const CRect there = Box(note);
    MoveGroupToLeastCoveredPlace({note}, view, 4);
    EXPECT_EQ(Box(note), there);
}

} // namespace
