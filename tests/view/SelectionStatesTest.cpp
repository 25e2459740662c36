// The selection stage's keys and special moves, driven through a real view:
// F2 reaches the bottom-most object, F3 opens the in-place editor, F4 puts
// a moved object's vertex onto another's, Ctrl works on one shape of the
// selection, a member of a group construction turns about its vertex, and
// list-like objects drag what is docked below them and dock where dropped.
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "DrawingViewTest.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/Vnt.h"
#include "document/KorvalineDoc.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "shell/CommandLineBar.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/MyTool.h"
#include "view/SelectionStages.h"
#include "textobjects/TextEditor.h"
#include "view/InPlaceTextEdit.h"

namespace {

using viewtest::SheetPixel;

constexpr int kF4 = 115;

std::set<int> s_heldInSelection;
bool HeldInSelectionTest(int key) { return s_heldInSelection.count(key) != 0; }

struct EditOpened {
    CMyObj* obj;
    CRect rect;
    CString text;
};
std::vector<EditOpened> s_edits;
bool RecordEdit(CView*, CTextObj* obj, CString* edited, const CRect& rect)
{
    s_edits.push_back({obj, rect, *edited});
    return true;
}

CMyObj* Unchanged(CMyObj* obj) { return obj; }

// The box corner of a text follows the mouse.
CMyObj* DragBoxCorner(CMyObj* obj, int, const Ccmplx* p, int, int)
{
    obj->m_b = *p;
    return obj;
}

class SelectionStatesTest : public viewtest::ToolViewTest {
protected:
    void SetUp() override
    {
        ToolViewTest::SetUp();
        s_heldInSelection.clear();
        s_edits.clear();
        SetKeyStateSource(&HeldInSelectionTest);
        m_tool.AddStage(kStageSelect);
    }
    void TearDown() override
    {
        SetKeyStateSource(nullptr);
        BindInPlaceTextEditor(); // the program's own editor again
        ToolViewTest::TearDown();
    }
    // A box object of kind from world corner a (top-left) to b.
    CMyObj* AddBox(int kind, const Ccmplx& a, const Ccmplx& b)
    {
        CMyObj* obj = CreateObjectOfKind(kind, &a, 0);
        obj->m_a = a;
        obj->m_b = b;
        return AddToDocument(obj);
    }
    static CRect ScreenRect(CMyObj* obj)
    {
        CRect r;
        obj->GetScreenRect(&r);
        r.NormalizeRect();
        return r;
    }
};

TEST_F(SelectionStatesTest, F2HitsTheBottomMostObjectUnderTheMouse)
{
    CMyObj* below = AddSegment({-8, 0}, {8, 0});
    CMyObj* above = AddSegment({-6, 0}, {6, 0});
    const CPoint on = SheetPixel({2, 0});
    Click(on);
    EXPECT_NE(above->m_selected, 0);
    EXPECT_EQ(below->m_selected, 0);
    s_heldInSelection.insert(kVirtualKeyF2);
    Click(on);
    EXPECT_NE(below->m_selected, 0);
    EXPECT_EQ(above->m_selected, 0);
}

TEST_F(SelectionStatesTest, F3OpensTheEditorOnATextOrAConstantListOnly)
{
    TextEditorHooks hooks;
    hooks.begin = &RecordEdit;
    SetTextEditorHooks(hooks);
    auto* text = static_cast<CTextObj*>(AddBox(kText, {-8, 8}, {-2, 6}));
    text->m_text = "κείμενο";
    auto* constant = static_cast<CMyList*>(AddBox(kListObject, {2, 8}, {8, 6}));
    constant->m_listKind = kConstant;
    constant->m_valueText = "2.5";
    auto* measured = static_cast<CMyList*>(AddBox(kListObject, {2, -6}, {8, -8}));
    measured->m_valueKind = 0;
    measured->m_valueText = "7";
    s_heldInSelection.insert(kVirtualKeyF3);

    Drag(SheetPixel({-5, 7}), SheetPixel({-4, 5}));
    ASSERT_EQ(s_edits.size(), 1u);
    EXPECT_EQ(s_edits[0].obj, text);
    EXPECT_EQ(s_edits[0].text, CString("κείμενο"));
    CRect widened;
    CTextObj::InflateToMinimum(&widened, ScreenRect(text));
    EXPECT_EQ(s_edits[0].rect, widened);
    EXPECT_NE(text->m_selected, 0);
    // The press that opens the editor moves nothing.
    EXPECT_NEAR(text->m_a.x, -8, 1e-9);

    Click(SheetPixel({5, 7}));
    ASSERT_EQ(s_edits.size(), 2u);
    EXPECT_EQ(s_edits[1].text, CString("2.5"));

    Click(SheetPixel({5, -7}));
    EXPECT_EQ(s_edits.size(), 2u);
    EXPECT_NE(measured->m_selected, 0);
}

TEST_F(SelectionStatesTest, F4AtTheReleasePutsTheMovedVertexOntoTheNearestOtherVertex)
{
    struct Case {
        bool f4;
        bool twoSelected;
        bool snaps;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.f4 << c.twoSelected);
        m_doc->DeselectAll();
        s_heldInSelection.clear();
        CMyObj* segment = AddSegment({-6, -4}, {0, -4});
        CMyObj* target = AddPoint({3.4, 2.3});
        CMyObj* other = AddSegment({-8, 8}, {-4, 8});
        if (c.twoSelected) {
            other->Select();
            segment->Select();
        }
        if (c.f4)
            s_heldInSelection.insert(kF4);
        // Moved by (3, 6), the segment's end (0, -4), nearest the mouse,
        // comes to (3, 2).
        Drag(SheetPixel({-1.5, -4}), SheetPixel({1.5, 2}));
        const Ccmplx end = segment->GetPoint(1);
        if (c.snaps) {
            EXPECT_NEAR(end.x, 3.4, 1e-9);
            EXPECT_NEAR(end.y, 2.3, 1e-9);
        } else {
            EXPECT_GT((end - target->GetPoint(0)).Abs(), 0.2);
        }
        m_doc->DeleteObject(segment);
        m_doc->DeleteObject(target);
        m_doc->DeleteObject(other);
    }
}

TEST_F(SelectionStatesTest, CtrlMovesOneShapeOfTheSelectionByItselfAndLeavesItAloneSelected)
{
    CMyObj* moved = AddSegment({-6, 0}, {6, 0});
    CMyObj* stays = AddSegment({-6, 6}, {6, 6});
    moved->Select();
    stays->Select();
    Drag(SheetPixel({2, 0}), SheetPixel({2, -3}), kMouseCtrl);
    EXPECT_NEAR(moved->GetPoint(0).y, -3, 1e-9);
    EXPECT_NEAR(stays->GetPoint(0).y, 6, 1e-9);
    EXPECT_NE(moved->m_selected, 0);
    EXPECT_EQ(stays->m_selected, 0);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(SelectionStatesTest, AVertexOfAGroupConstructionMemberTurnsItAboutTheVertexBefore)
{
    m_routines.Set(kJoinPolygons, &Unchanged);
    CMyObj* master = AddPoint({-8, -8});
    CMyObj* member = AddSegment({0, 0}, {6, 0});
    CVec<CVnt> params;
    params.Add(CVnt(0));
    ASSERT_NE(JoinScheme(master, member, kJoinPolygons, &params), nullptr);
    Drag(SheetPixel({6, 0}), SheetPixel({0, 5}));
    // Turned a quarter about (0, 0): the length stays.
    EXPECT_NEAR(member->GetPoint(0).x, 0, 1e-9);
    EXPECT_NEAR(member->GetPoint(0).y, 0, 1e-9);
    EXPECT_NEAR(member->GetPoint(1).x, 0, 1e-6);
    EXPECT_NEAR(member->GetPoint(1).y, 6, 1e-6);
    EXPECT_NEAR(master->GetPoint(0).x, -8, 1e-9);
}

TEST_F(SelectionStatesTest, AConstructedListMovesByItselfAndATextOfAConstructionIsReshapedByItsGrip)
{
    m_routines.Set(kListDependence, &Unchanged);
    CMyObj* master = AddPoint({-8, -8});
    CMyObj* list = AddBox(kListObject, {-2, 8}, {4, 6});
    CVec<CVnt> params;
    params.Add(CVnt(0));
    ASSERT_NE(JoinScheme(master, list, kListDependence, &params), nullptr);
    // A constructed member would move its whole construction; a list moves alone.
    Drag(SheetPixel({0, 7}), SheetPixel({3, 5}));
    EXPECT_NEAR(list->m_a.x, 1, 1e-9);
    EXPECT_NEAR(list->m_a.y, 6, 1e-9);
    EXPECT_NEAR(master->GetPoint(0).x, -8, 1e-9);
    EXPECT_NE(list->m_selected, 0);

    const DragFunction saved = LookupDragFunction(kText);
    RegisterDragFunction(kText, &DragBoxCorner);
    m_routines.Set(kHideDependence, &Unchanged);
    CMyObj* text = AddBox(kText, {-8, 0}, {-2, -2});
    ASSERT_NE(JoinScheme(master, text, kHideDependence, &params), nullptr);
    // The size grip at the bottom-right corner of its box.
    const CPoint grip(SheetPixel({-2, -2}).x - 2, SheetPixel({-2, -2}).y - 2);
    Drag(grip, SheetPixel({1, -5}));
    RegisterDragFunction(kText, saved);
    EXPECT_NEAR(text->m_a.x, -8, 1e-9);
    EXPECT_NEAR(text->m_b.x, 1, 1e-9);
    EXPECT_NEAR(text->m_b.y, -5, 1e-9);
    EXPECT_NEAR(master->GetPoint(0).x, -8, 1e-9);
}

TEST_F(SelectionStatesTest, AListDragsTheListsDockedBelowItAndDocksBelowTheListItIsDroppedOn)
{
    CMyObj* top = AddBox(kListObject, {-8, 8}, {-2, 6});
    CMyObj* docked = AddBox(kListObject, {-8, 6}, {-2, 4});
    CMyObj* apart = AddBox(kListObject, {2, 8}, {8, 6});
    ASSERT_EQ(ScreenRect(docked).TopLeft(), CPoint(ScreenRect(top).left, ScreenRect(top).bottom));

    // Dragged by 3 units down: both lists move, the third does not.
    Drag(SheetPixel({-5, 7}), SheetPixel({-5, 4}));
    EXPECT_NEAR(top->m_a.y, 5, 1e-9);
    EXPECT_NEAR(docked->m_a.y, 3, 1e-9);
    EXPECT_NEAR(apart->m_a.y, 8, 1e-9);
    auto* stage = static_cast<CToolStageSel*>(m_tool.GetStage(0));
    EXPECT_EQ(stage->GetChain().GetCount(), 2);

    // The lower list, dropped two pixels off the third's bottom-left corner,
    // is docked exactly there.
    const CRect from = ScreenRect(docked);
    const CRect under = ScreenRect(apart);
    const CPoint press(from.left + 10, from.top + 5);
    const CPoint release(press.x + (under.left + 2 - from.left), press.y + (under.bottom + 2 - from.top));
    Drag(press, release);
    EXPECT_EQ(ScreenRect(docked).TopLeft(), CPoint(under.left, under.bottom));
    EXPECT_NEAR(top->m_a.y, 5, 1e-9);
}

} // namespace

namespace {

// The press shows the hit shape's colour in the command-line bar while the
// bar is in its colour mode: the outline, with Ctrl the fill.
TEST_F(SelectionStatesTest, APressShowsTheHitShapesColourInTheColourMode)
{
    CCommandLineBar& bar = GetCommandLineBar();
    const int mode = CCommandLineBar::s_mode;
    auto* segment = dynamic_cast<CShapeObj*>(AddSegment({-8, 0}, {8, 0}));
    ASSERT_NE(segment, nullptr);
    segment->m_pen.lopnColor = RGB(12, 34, 56);
    segment->m_brush.lbColor = RGB(200, 100, 0);
    const CPoint on = SheetPixel({2, 0});

    CCommandLineBar::s_mode = kColoursMode;
    bar.SetCommandBarText(CString("x"));
    Click(on);
    EXPECT_EQ(bar.GetFieldText(), CString(" 12 , 34 , 56 "));
    s_heldInSelection.insert(kVirtualKeyControl);
    Click(on);
    EXPECT_EQ(bar.GetFieldText(), CString(" 200 , 100 , 0 "));
    s_heldInSelection.clear();
    // In another mode the field keeps what it showed.
    CCommandLineBar::s_mode = kParametersMode;
    bar.SetCommandBarText(CString("Γράφημα_Χάσμα = 5.0"));
    Click(on);
    EXPECT_EQ(bar.GetFieldText(), CString("Γράφημα_Χάσμα = 5.0"));
    CCommandLineBar::s_mode = mode;
}

} // namespace
