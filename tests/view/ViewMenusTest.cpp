// The menus of the drawing view: the object context menu and its commands,
// the macro menu of an empty place, the scheme request with Shift, the
// candidate menu of a click on several objects, and the names shown while
// Shift and the right button are held.
#include <gtest/gtest.h>
#include <vector>

#include <QPixmap>

#include "DrawingViewTest.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/Vnt.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/StringIds.h"
#include "textobjects/MyList.h"
#include "TestSupport.h"
#include "view/CuMenu.h"
#include "view/ViewMenus.h"

namespace {

using viewtest::IsWhite;
using viewtest::SheetPixel;

// One call of the menu runner. The items are a copy, so a test can still read them after the menu
// itself is gone.
struct Shown {
    std::vector<CMenu::Item> items;
    CPoint screen;
};

std::vector<Shown> s_shown;
// The id the recorded menu reports as chosen. Zero stands for a menu closed without a choice.
UINT s_menuAnswer = 0;

// Takes the place of the popup and returns at once, so no test waits for a user. The answer is not
// checked against the items, so a test may report an id that the menu does not contain.
UINT RecordMenu(CKorvalineView*, const CMenu& menu, CPoint screen)
{
    s_shown.push_back({menu.m_items, screen});
    return s_menuAnswer;
}

struct EntryRun {
    UINT id;
    CMyObj* obj;
    int segment;
    int vertex;
};
std::vector<EntryRun> s_entries;
std::vector<UINT> s_macros;
std::vector<CMyObj*> s_schemeDialogs;

void RecordEntry(UINT id, CMyObj* obj, int segment, int vertex, CKorvalineView*) { s_entries.push_back({id, obj, segment, vertex}); }
// Rewrites item 0 before adding its own, so the popup must already hold one item when this hook is
// called; indexing an empty list would be out of range. The result is a menu of two items, "one"
// and "two".
bool TwoMacros(CMenu* popup)
{
    popup->m_items[0].text = "one";
    popup->AppendMenu(kMacroMenuFirst + 1, "two");
    return true;
}
void RecordMacro(CKorvalineView*, UINT id) { s_macros.push_back(id); }
void RecordSchemeDialog(CMyObj* obj, const Ccmplx&) { s_schemeDialogs.push_back(obj); }

class ViewMenusTest : public viewtest::DrawingViewTest {
protected:
    // The recorders write to file-wide variables that outlive a test, so each test has to start
    // with them emptied and with the answer back at zero.
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        s_shown.clear();
        s_entries.clear();
        s_macros.clear();
        s_schemeDialogs.clear();
        s_menuAnswer = 0;
        SetPopupMenuRunner(&RecordMenu);
        // The view's own menus, without what the start-up binds.
        m_savedHooks = GetViewMenuHooks();
        SetViewMenuHooks(ViewMenuHooks());
    }
    // The runner and the hooks are set outside the fixture and would carry over into the next
    // test, so both are put back before the base class takes the view down.
    void TearDown() override
    {
        SetPopupMenuRunner(nullptr);
        SetViewMenuHooks(m_savedHooks);
        DrawingViewTest::TearDown();
    }
    ViewMenuHooks m_savedHooks;
    // Presses and releases at the same pixel with the same flags, so Shift counts as held for the
    // whole click.
    void RightClick(CPoint at, UINT flags = 0)
    {
        m_view.OnRButtonDown(flags, at);
        m_view.OnRButtonUp(flags, at);
    }
    static CString GreekName(int kind)
    {
        CString name;
        GetKindGreekName(kind, name);
        return name;
    }
};

TEST_F(ViewMenusTest, ARightClickOnAnObjectOffersItsKindAndRunsTheChosenEntryOnIt)
{
    CMyObj* segment = AddSegment({-6, 0}, {6, 0});
    // Unbound, the menu names the kind alone and its entry runs nothing.
    RightClick(SheetPixel({4, 0}));
    ASSERT_EQ(s_shown.size(), 1u);
    ASSERT_EQ(s_shown[0].items.size(), 1u);
    EXPECT_EQ(s_shown[0].items[0].id, kContextMenuFirst);
    EXPECT_EQ(s_shown[0].items[0].text, GreekName(kSegment));
    // The object is still known after the menu has closed, which is what lets a command find its
    // target.
    EXPECT_EQ(m_view.GetContextObject(), segment);

    ViewMenuHooks hooks;
    hooks.runContextEntry = &RecordEntry;
    SetViewMenuHooks(hooks);
    // This id is two past the first entry. It has to reach the hook unchanged, since the hook
    // alone decides what an id means.
    s_menuAnswer = kContextMenuFirst + 2;
    RightClick(SheetPixel({4, 0}));
    ASSERT_EQ(s_entries.size(), 1u);
    EXPECT_EQ(s_entries[0].id, kContextMenuFirst + 2);
    EXPECT_EQ(s_entries[0].obj, segment);
    // The click is given in whole pixels, so the drawing coordinate comes back only close to 4.
    EXPECT_NEAR(m_view.m_contextPoint.x, 4, 0.051);
    EXPECT_EQ(s_entries[0].vertex, m_view.m_contextVertex);
    EXPECT_EQ(s_entries[0].segment, m_view.m_contextSegment);

    // A later click elsewhere forgets the object; a command then runs nothing.
    RightClick(SheetPixel({0, 6}));
    EXPECT_EQ(m_view.GetContextObject(), nullptr);
    // The command counts as handled even without an object. The hook is still bound, so a call
    // would have raised the count of entries to two.
    EXPECT_TRUE(m_view.OnCommand(kContextMenuFirst));
    EXPECT_EQ(s_entries.size(), 1u);
}

TEST_F(ViewMenusTest, AnEmptyPlaceOffersTheMacrosOrBeepsWhenThereIsNone)
{
    RightClick(SheetPixel({0, 6}));
    EXPECT_TRUE(s_shown.empty());
    EXPECT_EQ(kvltest::Messages().beeps.size(), 1u);

    ViewMenuHooks hooks;
    hooks.appendMacroItems = &TwoMacros;
    hooks.runMacro = &RecordMacro;
    SetViewMenuHooks(hooks);
    s_menuAnswer = kMacroMenuFirst + 1;
    RightClick(SheetPixel({0, 6}));
    // The count of one also shows that the earlier click, made with no macros bound, opened no
    // menu.
    ASSERT_EQ(s_shown.size(), 1u);
    ASSERT_EQ(s_shown[0].items.size(), 2u);
    EXPECT_EQ(s_shown[0].items[0].id, kMacroMenuFirst);
    EXPECT_EQ(s_macros, std::vector<UINT>{kMacroMenuFirst + 1});

    // Shift on an empty place does nothing at all.
    RightClick(SheetPixel({0, 6}), kMouseShift);
    EXPECT_EQ(s_shown.size(), 1u);
}

// A menu entry that builds makes one undo step, one that changes nothing
// stored makes none; the step before stays a step of its own.
CKorvalineView* s_buildingView = nullptr;
// Adds a point at (3, -2), ignoring its arguments. It takes the document from s_buildingView,
// which must be set before the hook can run. It pushes no undo state itself, so any step that
// appears was made by the code that ran the entry.
void BuildPointEntry(UINT, CMyObj*, int, int, CKorvalineView*)
{
    const Ccmplx at(3, -2);
    CKorvalineDoc* doc = s_buildingView->GetDocument();
    CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
    point->m_doc = doc;
    doc->AddObject(point);
}
void BuildPointMacro(CKorvalineView* view, UINT) { BuildPointEntry(0, nullptr, 0, 0, view); }
// Changes the selection and nothing else, the case that must leave the undo count as it was.
void SelectEntry(UINT, CMyObj* obj, int, int, CKorvalineView*) { s_buildingView->GetDocument()->SelectObject(obj); }

TEST_F(ViewMenusTest, WhatAnEntryOrAMacroBuildsIsOneUndoStep)
{
    s_buildingView = &m_view;
    // The undo list gets its document before the first push, because the pushed state describes
    // that document.
    m_doc->m_undo.SetOwner(m_doc.get());
    AddSegment({-6, 0}, {6, 0});
    // This is the base state. The undo count is 1 from here, and the counts below are measured
    // against it.
    m_doc->m_undo.PushState();
    const int objects = m_doc->m_objects.GetCount();

    ViewMenuHooks hooks;
    hooks.runContextEntry = &SelectEntry;
    hooks.appendMacroItems = &TwoMacros;
    hooks.runMacro = &BuildPointMacro;
    SetViewMenuHooks(hooks);
    s_menuAnswer = kContextMenuFirst + 1;
    RightClick(SheetPixel({4, 0}));
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 1);

    hooks.runContextEntry = &BuildPointEntry;
    SetViewMenuHooks(hooks);
    RightClick(SheetPixel({4, 0}));
    // The answer must change between the two clicks: the object's menu expects a context id, the
    // empty place a macro id.
    s_menuAnswer = kMacroMenuFirst + 1;
    RightClick(SheetPixel({0, 6}));
    ASSERT_EQ(m_doc->m_objects.GetCount(), objects + 2);
    // The base state, the entry's point and the macro's point make 1 + 1 + 1 = 3. Each undo below
    // takes back one point, and the count ends at 1 again.
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 3);
    m_doc->m_undo.Undo();
    EXPECT_EQ(m_doc->m_objects.GetCount(), objects + 1);
    m_doc->m_undo.Undo();
    EXPECT_EQ(m_doc->m_objects.GetCount(), objects);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 1);
}

TEST_F(ViewMenusTest, ShiftAsksForTheSchemeOfTheObjectOrSaysItHasNone)
{
    CMyObj* free = AddSegment({-6, 0}, {6, 0});
    CMyObj* base = AddPoint({0, 6});
    CMyObj* member = AddPoint({3, 6});
    CVec<CVnt> params;
    for (int value : {0, 0, 0})
        params.Add(CVnt(value));
    // The scheme ties the two points together and leaves the segment out, so the drawing holds an
    // object of each sort for the clicks below.
    ASSERT_NE(JoinScheme(base, member, kPointMatch, &params), nullptr);
    ViewMenuHooks hooks;
    hooks.showSchemeDialog = &RecordSchemeDialog;
    SetViewMenuHooks(hooks);

    RightClick(SheetPixel({4, 0}), kMouseShift);
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(kNoSchemeMessage));
    EXPECT_TRUE(s_schemeDialogs.empty());

    RightClick(SheetPixel({0, 6}), kMouseShift);
    // The dialog gets the object under the mouse, once, and not the other member of the scheme.
    EXPECT_EQ(s_schemeDialogs, std::vector<CMyObj*>{base});
    EXPECT_TRUE(s_shown.empty());
    (void)free;
}

TEST_F(ViewMenusTest, TheCandidateMenuNamesEachObjectAndReportsThePositionChosen)
{
    CMyObj* first = AddSegment({-6, 0}, {6, 0});
    CMyObj* second = AddPoint({2, 0});
    first->m_name = "s";
    second->m_name = "B";
    CObList candidates;
    candidates.AddTail(first);
    candidates.AddTail(second);
    CVec<int> parts;
    // The id is turned into a position in the list: kObjectMenuFirst + 1 gives 1, the second
    // candidate.
    s_menuAnswer = kObjectMenuFirst + 1;
    EXPECT_EQ(ChooseCandidateInView(&m_view, 30, 40, candidates, parts), 1);
    ASSERT_EQ(s_shown.size(), 1u);
    ASSERT_EQ(s_shown[0].items.size(), 2u);
    EXPECT_EQ(s_shown[0].items[0].id, kObjectMenuFirst);
    EXPECT_EQ(s_shown[0].items[0].text, GreekName(kSegment) + " s");
    EXPECT_EQ(s_shown[0].items[1].text, GreekName(kPoint) + " B");
    EXPECT_EQ(s_shown[0].screen, CPoint(30, 40));

    // No choice gives -1, because 0 is already the position of the first candidate.
    s_menuAnswer = 0;
    EXPECT_EQ(ChooseCandidateInView(&m_view, 30, 40, candidates, parts), -1);

    // At most fifty objects are offered.
    CObList many;
    for (int i = 0; i < 60; ++i)
        many.AddTail(second);
    CMenu menu;
    BuildCandidateMenu(&menu, many);
    // The list holds the same object sixty times. Repeats are not merged, so only the limit can
    // shorten the menu.
    EXPECT_EQ(menu.GetMenuItemCount(), kObjectMenuMaxItems);
    EXPECT_EQ(menu.GetMenuItemID(kObjectMenuMaxItems - 1), kObjectMenuLast - kObjectMenuMaxItems);
}

// The right and bottom edges are left out, so an empty area has no ink. The area must lie within
// the image, since the coordinates are not checked here.
bool AnyInk(const QImage& image, const CRect& area)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (!IsWhite(image, x, y))
                return true;
    return false;
}

TEST_F(ViewMenusTest, ShiftWithTheRightButtonShowsNamesAndPointNumbersUntilTheRelease)
{
    CMyObj* point = AddPoint({-5, -5});
    point->m_name = "A";
    const CPoint at = SheetPixel({-5, -5});
    // Left of the point where its name goes, and below it where its number does.
    const CRect nameArea(at.x - 10, at.y + 1, at.x - 4, at.y + 12);
    const CRect numberArea(at.x + 1, at.y + 11, at.x + 8, at.y + 22);
    // Both areas must be blank beforehand, or ink from the point's own mark could pass for a name
    // or a number.
    ASSERT_FALSE(AnyInk(Picture(), nameArea));
    ASSERT_FALSE(AnyInk(Picture(), numberArea));

    m_view.OnRButtonDown(0, at);
    EXPECT_FALSE(m_view.AreLabelsShown());
    EXPECT_FALSE(AnyInk(Picture(), nameArea));

    m_view.OnRButtonDown(kMouseShift, at);
    EXPECT_TRUE(m_view.AreLabelsShown());
    EXPECT_TRUE(AnyInk(Picture(), nameArea));
    EXPECT_TRUE(AnyInk(Picture(), numberArea));

    m_view.OnRButtonUp(kMouseShift, at);
    EXPECT_FALSE(m_view.AreLabelsShown());
    EXPECT_FALSE(AnyInk(Picture(), nameArea));
    EXPECT_FALSE(AnyInk(Picture(), numberArea));
    // The point lies in no scheme: the release then says so.
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(kNoSchemeMessage));
}

TEST_F(ViewMenusTest, ShiftWithTheRightButtonDrawsALinesLinesToItsObjects)
{
    CMyObj* point = AddPoint({5, -5});
    point->m_name = "A";
    const Ccmplx corner(-5, 5);
    auto* list = static_cast<CMyList*>(CreateObjectOfKind(kListObject, &corner, 0));
    // The second corner lands at (-4, 4.5), which keeps the list small and far from the middle of
    // the line tested below.
    list->m_b = corner + Ccmplx(1, -0.5);
    list->m_listKind = kVariable;
    m_doc->AddObject(list);
    CVec<CVnt> params;
    params.Add(CVnt(0));
    params.Add(CVnt(0));
    ASSERT_NE(JoinScheme(point, list, kListDependence, &params), nullptr);
    // Halfway between the list's corner and the point, where only the line goes.
    const CPoint a = SheetPixel(corner);
    const CPoint b = SheetPixel({5, -5});
    // The ends are (-5, 5) and (5, -5), so the middle falls near the drawing's origin.
    const CPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    // With the far edges left out this covers 5 by 5 pixels, enough to catch a line that rounding
    // moves by a pixel.
    const CRect onLine(middle.x - 2, middle.y - 2, middle.x + 3, middle.y + 3);
    ASSERT_FALSE(AnyInk(Picture(), onLine));
    // The press is away from both objects and from the line, so the lines do not depend on what
    // lies under the mouse.
    m_view.OnRButtonDown(kMouseShift, SheetPixel({0, -8}));
    EXPECT_TRUE(AnyInk(Picture(), onLine));
    // The list writes no name of its own at its corner.
    m_view.OnRButtonUp(kMouseShift, SheetPixel({0, -8}));
    EXPECT_FALSE(AnyInk(Picture(), onLine));
}

} // namespace

namespace {

// The candidate popup: a picture per item, and the selected item's object
// marked in the drawing until the popup closes.
UINT SelectSecondThenChooseIt(CKorvalineView*, const CMenu& menu, CPoint)
{
    s_shown.push_back({menu.m_items, CPoint()});
    return kObjectMenuFirst + 1;
}

TEST_F(ViewMenusTest, TheCandidatePopupShowsPicturesAndMarksTheObjectOfTheSelectedItem)
{
    CMyObj* point = AddPoint({-3, 4});
    CMyObj* segment = AddSegment({-8, -6}, {-2, -6});
    CMyObj* circle = AddCircle({5, 0}, 2);
    point->m_name = "A";
    CObList objects;
    objects.AddTail(point);
    objects.AddTail(segment);
    objects.AddTail(circle);
    // Values go with the objects by position. The segment's 1 gives the "above" picture and the
    // circle's 0 the "below" one, while the point has a picture of its own.
    CVec<int> values;
    values.Add(0);
    values.Add(1);
    values.Add(0);
    CuMenu menu(m_doc.get(), &m_view, objects, values);
    ASSERT_EQ(menu.GetItemCount(), 3);
    EXPECT_EQ(menu.Items().m_items[0].text, GreekName(kPoint) + " A");
    EXPECT_EQ(menu.GetItemPicture(0), kCandidatePointPicture);
    EXPECT_EQ(menu.GetItemPicture(1), kCandidateAbovePicture);
    EXPECT_EQ(menu.GetItemPicture(2), kCandidateBelowPicture);

    // The segment's marks show only while its item is selected.
    const CPoint end = SheetPixel({-2, -6});
    // The area lies a little above the segment's end, clear of the segment itself, so only a mark
    // could put ink there.
    const CRect aroundEnd(end.x - 4, end.y - 8, end.x + 5, end.y - 2);
    ASSERT_FALSE(AnyInk(Picture(), aroundEnd));
    menu.SelectItem(1);
    EXPECT_EQ(menu.GetLastHighlighted(), 1);
    EXPECT_EQ(m_doc->GetHighlightedObject(), segment);
    const QImage marked = Picture();
    menu.SelectItem(2);
    EXPECT_EQ(m_doc->GetHighlightedObject(), circle);
    // An index past the three items is ignored: the circle stays highlighted and the last index
    // stays 2.
    menu.SelectItem(7); // no such item
    EXPECT_EQ(m_doc->GetHighlightedObject(), circle);
    EXPECT_EQ(menu.GetLastHighlighted(), 2);
    m_doc->HighlightObject(nullptr);
    EXPECT_NE(marked, Picture());

    // A highlighted object that leaves the drawing is forgotten.
    m_doc->HighlightObject(segment);
    // The document must drop its pointer here, or it would go on referring to an object that has
    // left the drawing.
    m_doc->DeleteObject(segment);
    EXPECT_EQ(m_doc->GetHighlightedObject(), nullptr);

    // Closing the popup ends the highlight.
    SetPopupMenuRunner(&SelectSecondThenChooseIt);
    CObList two;
    two.AddTail(point);
    two.AddTail(circle);
    CuMenu tracked(m_doc.get(), &m_view, two, CVec<int>());
    // The highlight is set before tracking, so finding none afterwards shows that closing the
    // popup removed it.
    tracked.SelectItem(1);
    EXPECT_EQ(tracked.Track(CPoint(5, 5)), kObjectMenuFirst + 1);
    EXPECT_EQ(m_doc->GetHighlightedObject(), nullptr);
}

// Needs no view or document, but a Qt GUI application must exist, because QPixmap depends on one.
TEST(CandidatePictures, TheThreePicturesAreDrawnAndDiffer)
{
    const QImage point = DrawCandidatePicture(kCandidatePointPicture).toImage();
    const QImage above = DrawCandidatePicture(kCandidateAbovePicture).toImage();
    const QImage below = DrawCandidatePicture(kCandidateBelowPicture).toImage();
    EXPECT_EQ(point.size(), QSize(kCandidatePictureSize, kCandidatePictureSize));
    EXPECT_NE(point, above);
    EXPECT_NE(above, below);
    EXPECT_NE(point, below);
    // Counts pixels that are not fully transparent, so an empty picture cannot pass just by
    // differing from the others.
    int inked = 0;
    for (int y = 0; y < below.height(); ++y)
        for (int x = 0; x < below.width(); ++x)
            inked += qAlpha(below.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(inked, 5);
}

} // namespace
