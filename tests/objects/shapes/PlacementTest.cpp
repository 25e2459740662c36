// Lining up list-like objects and fitting rectangles and objects into frames.
#include <memory>
#include <vector>

#include "ShapesTestSupport.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "objects/Placement.h"
#include "objects/TextStyle.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

using namespace shapetest;
using namespace kvltest;

namespace {

// List objects are boxes: a box with its top-left at device (x, y), w x h pixels.
class PlacementTest : public ShapesTest {
protected:
    CMyList* AddList(int x, int y, int w = 40, int h = 20)
    {
        auto* list = new CMyList;
        list->m_kind = kListObject;
        list->m_a = DeviceToWorld(x, y);
        list->m_b = DeviceToWorld(x + w, y + h);
        list->m_doc = &doc;
        doc.AddObject(list);
        return list;
    }
    void All(CObList& out)
    {
        for (POSITION pos = doc.m_objects.GetHeadPosition(); pos != nullptr;)
            out.AddTail(doc.m_objects.GetNext(pos));
    }
    static CPoint TopLeft(CMyObj* obj)
    {
        CRect r;
        obj->GetScreenRect(&r);
        return r.TopLeft();
    }

    CKorvalineDoc doc;
};

} // namespace

TEST_F(PlacementTest, FitRectToRatioCentresTheLargestRectangle)
{
    CRect out;
    FitRectToRatio(CRect(0, 0, 100, 50), 1.0, &out);
    EXPECT_EQ(out, CRect(25, 0, 75, 50));
    FitRectToRatio(CRect(10, 10, 110, 60), 0.25, &out); // wider than the area's shape
    EXPECT_EQ(out, CRect(10, 22, 110, 47));
    FitRectAspect(CRect(0, 0, 100, 50), CRect(0, 0, 20, 40), &out);
    EXPECT_EQ(out, CRect(37, 0, 62, 50));
    // degenerate areas and models give some rectangle, never undefined arithmetic
    FitRectToRatio(CRect(0, 0, 0, 0), 1.0, &out);
    FitRectAspect(CRect(0, 0, 100, 50), CRect(0, 0, 0, 40), &out);
    EXPECT_EQ(out.top, 0);
    FitRectToRatio(CRect(0, 0, 100, 50), std::nan(""), &out);
}

TEST_F(PlacementTest, AlignBelowMovesOnlyNearObjectsWhenAsked)
{
    CMyList* ref = AddList(10, 10);
    CMyList* far = AddList(200, 300);
    EXPECT_FALSE(AlignObjectBelow(far, ref, true, false));
    EXPECT_EQ(TopLeft(far), CPoint(200, 300));
    CMyList* near = AddList(13, 32);
    EXPECT_TRUE(AlignObjectBelow(near, ref, true, false));
    EXPECT_EQ(TopLeft(near), CPoint(10, 30));
    EXPECT_TRUE(AlignObjectBelow(far, ref, false, true));
    EXPECT_EQ(TopLeft(far), CPoint(50, 10));
}

TEST_F(PlacementTest, StacksMakeColumnsAndRows)
{
    CMyList* ref = AddList(0, 0);
    std::vector<CMyList*> lists;
    for (int i = 0; i < 7; ++i)
        lists.push_back(AddList(300 + 7 * i, 200 + 3 * i));
    CObList seven;
    for (CMyList* l : lists)
        seven.AddTail(l);

    StackListObjectsFrom(seven, 3, ref);
    const CPoint want[] = {{0, 20}, {40, 20}, {80, 20}, {0, 40}, {40, 40}, {80, 40}, {0, 60}};
    for (size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(TopLeft(lists[i]), want[i]) << i;

    StackListObjectsFrom(seven, 1, nullptr); // a column; the first stays
    for (size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(TopLeft(lists[i]), CPoint(0, 20 + 20 * static_cast<int>(i))) << i;

    lists[1]->SetHidden(true); // hidden objects are left out
    StackListObjects(seven, ref);
    EXPECT_EQ(TopLeft(lists[0]), CPoint(0, 20));
    EXPECT_EQ(TopLeft(lists[2]), CPoint(0, 40));
    StackListObjectsFrom(seven, 0, nullptr);

    CObList both;
    both.AddTail(lists[2]);
    both.AddTail(lists[3]);
    AlignListUnder(both, lists[6]);
    EXPECT_EQ(TopLeft(lists[2]), CPoint(0, TopLeft(lists[6]).y + 20));
}

TEST_F(PlacementTest, FindsTheBoxesAboveAndBelow)
{
    CMyList* top = AddList(10, 0);
    CMyList* a = AddList(10, 10);
    CMyList* b = AddList(10, 30);
    CMyList* c = AddList(10, 50);
    CObList all;
    All(all);
    EXPECT_EQ(LowestListObject(all), c);
    CObList onlyTop;
    onlyTop.AddTail(top);
    EXPECT_EQ(LowestListObject(onlyTop), nullptr); // its top is not below the view's top

    EXPECT_TRUE(RectsAdjacent(b, a));
    EXPECT_FALSE(RectsAdjacent(a, b));
    CObList sel;
    sel.AddTail(b);
    EXPECT_EQ(FindListObjectOf(all, sel), a);
    sel.AddHead(a);
    EXPECT_EQ(FindListObjectOf(all, sel), nullptr);

    EXPECT_EQ(LastObjectOfColumnBelow(a), c);
    EXPECT_EQ(LastObjectOfColumnBelow(c), c);

    AlignBelowNthListObject(top, 1); // the topmost other object is c
    EXPECT_EQ(TopLeft(top), CPoint(10, 70));
    CMyList* extra = AddList(300, 300);
    AlignBelowNthListObject(extra, 9);
    EXPECT_EQ(TopLeft(extra), CPoint(300, 300));
}

// A new box made last stands at the top of the drawing order and counts
// itself: the second from the top is the box made before it.
TEST_F(PlacementTest, TheNthListObjectIsCountedFromTheTopIncludingTheObject)
{
    CMyList* first = AddList(10, 10);
    CMyList* second = AddList(10, 30);
    CMyList* made = AddList(200, 300);
    AlignBelowNthListObject(made, 2);
    EXPECT_EQ(TopLeft(made), CPoint(10, 50)); // below second

    CMyList* another = AddList(400, 400);
    AlignBelowNthListObject(another, 4); // 1 another, 2 made, 3 second, 4 first
    EXPECT_EQ(TopLeft(another), CPoint(10, 30));
    (void)first;
    (void)second;

    // The n-th being the object itself is no place to go; fewer boxes than n,
    // or n below 1, leave it too.
    CMyList* last = AddList(500, 100);
    for (const int n : {1, 0, -2, 7}) {
        SCOPED_TRACE(n);
        AlignBelowNthListObject(last, n);
        EXPECT_EQ(TopLeft(last), CPoint(500, 100));
    }

    // Hidden boxes do not count.
    second->SetHidden(true);
    CMyList* shown = AddList(600, 100);
    AlignBelowNthListObject(shown, 3); // 1 shown, 2 last, 3 another (second is hidden)
    EXPECT_EQ(TopLeft(shown), CPoint(10, 50));
}

TEST_F(PlacementTest, FitIntoFrameScalesShapesAndBoxesOthers)
{
    auto frame = MakeShape<CShapeObj>(kQuadrangle, {{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    auto shape = MakeShape<CShapeObj>(kSegment, {{20, 20}, {22, 24}});
    FitObjectIntoFrame(shape.get(), frame.get());
    EXPECT_NEAR(shape->m_a.x, 3.75, 1e-9);
    EXPECT_NEAR(shape->m_b.x, 6.25, 1e-9);
    EXPECT_NEAR(shape->m_a.y, 5, 1e-9);
    EXPECT_NEAR(shape->m_b.y, 0, 1e-9);

    CMyObj box;
    box.m_a = {50, 50};
    box.m_b = {51, 49};
    FitObjectIntoFrame(&box, frame.get());
    EXPECT_EQ(box.m_a, frame->m_a);
    EXPECT_EQ(box.m_b, frame->m_b);

    // A text keeps its far corner in the reduced scale its box is drawn
    // from: with centimetres (and any factor) it is drawn over the frame.
    for (const double g : {2.0, 2.54, 1.0}) {
        SCOPED_TRACE(g);
        s_unitFactor = g;
        CTextObj text;
        FitObjectIntoFrame(&text, frame.get());
        EXPECT_NEAR(text.m_a.x, 0, 1e-9);
        EXPECT_NEAR(text.m_a.y, 5, 1e-9);
        EXPECT_NEAR(text.m_b.x, 10 / g, 1e-9);
        EXPECT_NEAR(text.m_b.y, 5 - 5 / g, 1e-9);
        CRect shown = TextBoxToDeviceRect(text.m_a, text.m_b);
        CRect want;
        frame->GetScreenRect(&want);
        shown.NormalizeRect();
        want.NormalizeRect();
        EXPECT_EQ(shown, want);
    }
}
