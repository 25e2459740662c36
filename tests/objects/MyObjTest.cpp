// The object base: its box behaviours, drawing of frames and marks, copies,
// information rows, values, dragging, hiding and suppressing.
#include <memory>
#include <sstream>

#include "ObjectsTestSupport.h"
#include "objects/CommandBar.h"
#include "objects/Eps.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/RecordingDC.h"
#include "shell/KorvalineApp.h"
#include "support/DrawingTest.h"
#include "support/PointsObject.h"
#include "support/RecordingView.h"

using namespace objtest;
using namespace kvltest;

namespace {

// Box (0, 2) - (2, 0): device (100, 80) - (120, 100) under the test mapping.
void SetBox(CMyObj& obj, Ccmplx a, Ccmplx b)
{
    // m_a is the top left corner and m_b the bottom right, with y growing upwards. The device
    // numbers in these tests follow from x = 100 + 10 * x and y = 100 - 10 * y.
    obj.m_a = a;
    obj.m_b = b;
}

// Counts the calls of Draw and leaves the context alone, so a test can tell whether an object was
// asked to draw itself.
class DrawCounter : public CMyObj {
public:
    void Draw(CDC*) override { ++draws; }
    int draws = 0;
};

// Lends its own recording context as the client context and notes which one was prepared and which
// was given back, so a test can compare both with the one it lent.
class DCView : public RecordingView {
public:
    CDC* GetClientDC() override { return &dc; }
    void ReleaseClientDC(CDC* released) override { releasedDC = released; }
    void OnPrepareDC(CDC* prepared) override { preparedDC = prepared; }
    CRecordingDC dc;
    CDC* preparedDC = nullptr;
    CDC* releasedDC = nullptr;
};

// Moves point 0 of a box to the target; the test kind's drag routine.
constexpr int kTestDragKind = 9101;
// While set, DragBox returns this object in place of the dragged one. It is global, so TearDown
// has to reset it for the next test.
CMyObj* s_dragReplacement = nullptr;
CMyObj* DragBox(CMyObj* obj, int, const Ccmplx* to, int, int)
{
    // The second corner must move first, because the shift is taken from the old m_a. Dragging (0,
    // 2) - (2, 0) to (3, 2) shifts by (3, 0) and puts m_b at (5, 0). With m_a set first the shift
    // would be zero.
    obj->m_b = obj->m_b + (*to - obj->m_a);
    obj->m_a = *to;
    return s_dragReplacement != nullptr ? s_dragReplacement : obj;
}

// Returns what GetInfo appends. The list starts with a foreign row that is skipped here, so a
// GetInfo that cleared the list would show up as a missing row.
std::vector<std::string> Rows(CMyObj& obj, int* added = nullptr)
{
    CStringArray list;
    list.Add("before");
    const int n = obj.GetInfo(list);
    if (added != nullptr)
        *added = n;
    std::vector<std::string> rows;
    for (int i = 1; i < list.GetSize(); ++i)
        rows.push_back(list[i].ToUtf8());
    return rows;
}

CString s_commandBarName;
void ReceiveName(const CString& name) { s_commandBarName = name; }

} // namespace

class MyObjTest : public ObjectsTest {
protected:
    // The drag routine and the name receiver are registered outside the test object and would
    // outlive it, so both are taken back before the base fixture cleans up.
    void TearDown() override
    {
        RegisterDragFunction(kTestDragKind, nullptr);
        s_dragReplacement = nullptr;
        SetCommandBarNameReceiver(nullptr);
        ObjectsTest::TearDown();
    }
};

TEST_F(MyObjTest, CornersAndIndicesOutsideThem)
{
    // Corners run clockwise from the top left, and an index outside 0 to 3 reads as the origin.
    // The point count is 0 all the same, so it cannot serve as the bound for a loop over the
    // corners.
    CMyObj obj;
    SetBox(obj, {1, 5}, {4, 2});
    EXPECT_EQ(obj.GetPoint(0), Ccmplx(1, 5));
    EXPECT_EQ(obj.GetPoint(1), Ccmplx(4, 5));
    EXPECT_EQ(obj.GetPoint(2), Ccmplx(4, 2));
    EXPECT_EQ(obj.GetPoint(3), Ccmplx(1, 2));
    EXPECT_EQ(obj.GetPoint(4), Ccmplx(0, 0));
    EXPECT_EQ(obj.GetPoint(-1), Ccmplx(0, 0));
    EXPECT_EQ(obj.GetPointCount(), 0);

    // An index outside the corners is ignored when setting.
    obj.SetPoint(5, {9, 9});
    EXPECT_EQ(obj.m_a, Ccmplx(1, 5));
    EXPECT_EQ(obj.m_b, Ccmplx(4, 2));
    // Moving a corner takes its neighbours along and leaves the opposite corner in place. The top
    // right one holds the x of m_b and the y of m_a, so (6, 7) changes just these two numbers.
    obj.SetPoint(1, {6, 7});
    EXPECT_EQ(obj.m_a, Ccmplx(1, 7));
    EXPECT_EQ(obj.m_b, Ccmplx(6, 2));
    obj.SetPoint(3, {0, 1});
    EXPECT_EQ(obj.m_a, Ccmplx(0, 7));
    EXPECT_EQ(obj.m_b, Ccmplx(6, 1));
}

TEST_F(MyObjTest, CornerArraysOfDifferentObjectsDoNotOverwriteEachOther)
{
    CMyObj first;
    CMyObj second;
    SetBox(first, {0, 1}, {1, 0});
    SetBox(second, {5, 9}, {8, 6});
    // The pointer must stay valid and unchanged while other objects hand out their corners. One
    // array shared by all objects would now hold the box of second.
    const Ccmplx* corners = first.GetPoints();
    second.GetPoints();
    second.GetPoint(2);
    EXPECT_EQ(corners[0], Ccmplx(0, 1));
    EXPECT_EQ(corners[2], Ccmplx(1, 0));
    // The entries after the first are the neighbours of corner 0: the next one, (1, 1), and the
    // previous one, (0, 0), found by wrapping round to corner 3.
    Ccmplx vertex[3];
    ASSERT_NE(first.GetVertex(0, vertex), 0);
    EXPECT_EQ(vertex[1], Ccmplx(1, 1));
    EXPECT_EQ(vertex[2], Ccmplx(0, 0));
}

TEST_F(MyObjTest, DeviceRectangleIsNeverEmpty)
{
    // In the second case both x values fall on column 110, so the right edge is pushed to 111, and
    // likewise the bottom. In the third, 99.4 rounds to 99 and 100.6 to 101. A box with swapped
    // corners keeps them swapped, so callers cannot count on left < right.
    struct Case {
        Ccmplx a, b;
        CRect expected;
    } cases[] = {
        {{0, 2}, {2, 0}, {100, 80, 120, 100}},
        {{1, 1}, {1.04, 0.96}, {110, 90, 111, 91}}, // same column and row
        {{-0.06, 0.06}, {0.06, -0.06}, {99, 99, 101, 101}}, // rounding
        {{2, 0}, {0, 2}, {120, 100, 100, 80}},  // not normalised
    };
    for (const Case& c : cases) {
        CMyObj obj;
        SetBox(obj, c.a, c.b);
        CRect r;
        EXPECT_EQ(*obj.GetScreenRect(&r), c.expected);
        EXPECT_EQ(*obj.GetBoundingRect(&r), c.expected);
    }
}

TEST_F(MyObjTest, HitTestGripBodyAndOutside)
{
    CMyObj box;
    SetBox(box, {0, 2}, {2, 0});
    // The result is 1 for the grip at the bottom right, 0 for the rest of the box and -1 outside.
    // Points on the right and bottom edges are outside, as usual for a device rectangle. Seven
    // pixels in from the corner at (120, 100) still hits the grip, nine to the left does not.
    struct Case {
        Ccmplx p;
        int part;
    } cases[] = {
        {{1, 1}, 0},       // (110, 90)
        {{1.9, 0.1}, 1},   // (119, 99): in the grip
        {{1.25, 0.75}, 1}, // (113, 93)
        {{1.1, 0.1}, 0},   // (111, 99): left of the grip
        {{2, 1}, -1},      // right edge
        {{1, 0}, -1},      // bottom edge
        {{-1, 1}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.HitTest(c.p, 0), c.part) << c.p.x << "," << c.p.y;

    CMyObj small; // 5 x 5 pixels: the grip covers all of it
    SetBox(small, {0, 0.5}, {0.5, 0});
    EXPECT_EQ(small.HitTest({0.2, 0.2}, 0), 1);
}

TEST_F(MyObjTest, SelectionMarksAndTheirGrip)
{
    // The grip starts 8 pixels in from the bottom right corner, so a box 7 pixels wide gets none
    // and one of 8 pixels does.
    struct Case {
        Ccmplx a, b;
        bool grip;
    } cases[] = {{{0, 2}, {2, 0}, true}, {{0, 0.7}, {0.7, 0}, false}, {{0, 0.8}, {0.8, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b.x);
        CMyObj obj;
        SetBox(obj, c.a, c.b);
        CRecordingDC dc;
        const int modeBefore = dc.GetROP2();
        obj.DrawSelection(&dc);
        const std::vector<CRecordingDC::Record> frames = dc.Find("Rectangle");
        ASSERT_EQ(frames.size(), 1u);
        CRect r;
        obj.GetScreenRect(&r);
        EXPECT_EQ(frames[0].points[0], r.TopLeft());
        EXPECT_EQ(frames[0].points[1], r.BottomRight());
        // Drawing a second time with R2_NOTXORPEN restores the pixels beneath, as does the
        // DSTINVERT of the grip. The marks can therefore be removed by drawing them again,
        // provided the box has not changed in between.
        EXPECT_EQ(frames[0].rop2, R2_NOTXORPEN);
        EXPECT_EQ(frames[0].pen.GetColor(), RGB(0, 0, 0));
        EXPECT_TRUE(frames[0].brush.IsNullBrush());
        const std::vector<CRecordingDC::Record> grips = dc.Find("PatBlt");
        ASSERT_EQ(grips.size(), c.grip ? 1u : 0u);
        if (c.grip) {
            EXPECT_EQ(grips[0].points[0], CPoint(r.right - 8, r.bottom - 8));
            EXPECT_EQ(grips[0].points[1], CPoint(7, 7));
            EXPECT_EQ(grips[0].value, static_cast<long long>(DSTINVERT));
        }
        EXPECT_EQ(dc.GetROP2(), modeBefore);
    }
}

TEST_F(MyObjTest, HoverFrameByStanding)
{
    CMyObj free;
    CMyObj base;
    CMyObj dependent;
    for (CMyObj* obj : {&free, &base, &dependent})
        SetBox(*obj, {0, 2}, {2, 0});
    // The scheme turns base into a master and dependent into its copy, while free stays without
    // one. The colour of the frame follows from this standing: yellow for free, green for the
    // master, cyan for the dependant.
    CScheme scheme(&base);
    scheme.AddMember(&base, &dependent, kCopy, nullptr);

    struct Case {
        CMyObj* obj;
        COLORREF colour;
    } cases[] = {{&free, RGB(255, 255, 0)}, {&base, RGB(0, 255, 0)}, {&dependent, RGB(0, 255, 255)}};
    for (const Case& c : cases) {
        CRecordingDC dc;
        c.obj->DrawHoverFrame(&dc);
        EXPECT_EQ(dc.Count("Rectangle"), 0); // not hovered
        c.obj->SetHover(true);
        c.obj->DrawHoverFrame(&dc);
        const std::vector<CRecordingDC::Record> frames = dc.Find("Rectangle");
        ASSERT_EQ(frames.size(), 1u);
        // The frame lies 2 pixels inside the device box (100, 80) - (120, 100).
        EXPECT_EQ(frames[0].points[0], CPoint(102, 82));
        EXPECT_EQ(frames[0].points[1], CPoint(118, 98));
        EXPECT_EQ(frames[0].pen.GetWidth(), CKorvalineApp::s_hoverWidth);
        EXPECT_EQ(frames[0].pen.GetColor(), c.colour);
        EXPECT_EQ(frames[0].rop2, R2_MASKPEN);
        EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);

        // The object is still hovered here, so it is the printing context alone that suppresses
        // the frame.
        CRecordingDC printer;
        printer.SetPrinting(true);
        c.obj->DrawHoverFrame(&printer);
        EXPECT_EQ(printer.Count("Rectangle"), 0);
        c.obj->SetHover(false);
    }
}

TEST_F(MyObjTest, BoxTransformationsMoveTheCentreAndKeepTheSize)
{
    // Checks that the box is still 2 wide and 1 high and that its centre is where the
    // transformation sends it. The tolerance takes up the rounding of the rotation.
    auto check = [](CMyObj& obj, Ccmplx centre) {
        EXPECT_NEAR(obj.m_b.x - obj.m_a.x, 2, 1e-12);
        EXPECT_NEAR(obj.m_a.y - obj.m_b.y, 1, 1e-12);
        const Ccmplx c = 0.5 * (obj.m_a + obj.m_b);
        EXPECT_NEAR(c.x, centre.x, 1e-12);
        EXPECT_NEAR(c.y, centre.y, 1e-12);
    };
    CMyObj obj;
    SetBox(obj, {0, 1}, {2, 0}); // centre (1, 0.5)
    obj.Scale({0, 0}, 3);
    check(obj, {3, 1.5});
    SetBox(obj, {0, 1}, {2, 0});
    // Only the centre turns: (1, 0.5) goes to (-0.5, 1) by a quarter turn about the origin. The
    // box stays upright and does not become 1 wide and 2 high.
    obj.Rotate({0, 0}, 3.14159265358979323846 / 2);
    check(obj, {-0.5, 1});
    SetBox(obj, {0, 1}, {2, 0});
    // The two points give the mirror line, here y = x, which swaps the coordinates of the centre.
    obj.Reflect({0, 0}, {1, 1});
    check(obj, {0.5, 1});
    obj.Translate({1, -1});
    check(obj, {1.5, 0});
    // Unlike Scale above, this changes the size. The top left corner stays and the 2 by 1 box
    // becomes 4 by 2.
    obj.ScaleBoxAbout(2);
    EXPECT_EQ(obj.m_b, obj.m_a + Ccmplx(4, -2));
}

class DuplicateShiftedTest : public DrawingTest {};

// An arrow key puts the copy beside the original on that side, touching it
// and of the same size; any other key puts it on top of the original.
TEST_F(DuplicateShiftedTest, ArrowKeysPlaceTheCopyBesideTheOriginal)
{
    auto* original = AddToDocument(new PointsObject(kPoly, {{1, 3}, {4, 5}}));
    // The box has to be worked out from the points first, since the expected places of the copies
    // are counted from its corners.
    original->RecalcExtent();
    const Ccmplx a = original->m_a; // top left (1, 5)
    const Ccmplx b = original->m_b; // bottom right (4, 3)
    // The box is 3 wide and 2 high, so the copy moves by 3 sideways or by 2 up or down: left gives
    // 1 - 3 = -2, above gives 5 + 2 = 7. The keys 37 to 40 are left, up, right and down.
    struct Case {
        int key;
        const char* side;
        Ccmplx topLeft;
    } cases[] = {{37, "left", {-2, 5}}, {38, "above", {1, 7}}, {39, "right", {4, 5}},
                 {40, "below", {1, 3}}, {13, "in place", {1, 5}}};
    for (const Case& c : cases) {
        CMyObj* copy = original->DuplicateShifted(c.key, 0);
        ASSERT_NE(copy, nullptr) << c.side;
        EXPECT_TRUE(m_doc->ContainsObject(copy)) << c.side;
        EXPECT_EQ(copy->m_a, c.topLeft) << c.side;
        EXPECT_EQ(copy->m_b - copy->m_a, b - a) << c.side;
        EXPECT_EQ(original->m_a, a) << c.side;
    }
}

TEST_F(MyObjTest, CopiesHaveNoSchemeNoHoverAndTheirOwnChain)
{
    CKorvalineDoc doc;
    auto* obj = new CMyObj;
    obj->m_kind = kCircle;
    obj->m_name = "c";
    obj->m_doc = &doc;
    obj->m_attr[2] = 17;
    doc.AddObject(obj);
    obj->Select();
    CScheme scheme(obj);
    obj->SetHover(true);
    CMyObj other;
    obj->UpdateChain().AddTail(&other);

    // A clone is in no document yet, so the test owns it until it is attached.
    std::unique_ptr<CMyObj> copy(obj->Clone());
    EXPECT_EQ(copy->m_scheme, nullptr);
    EXPECT_FALSE(copy->m_hover);
    // The flag is copied from the selected original, but the document's selection still counts one
    // object. A clone can thus look selected without being listed.
    EXPECT_EQ(copy->m_selected, 1);
    EXPECT_EQ(copy->m_doc, &doc);
    EXPECT_EQ(copy->m_attr[2], 17);
    EXPECT_EQ(copy->m_name, "c");
    EXPECT_TRUE(copy->UpdateChain().IsEmpty());
    EXPECT_EQ(doc.m_selection.GetCount(), 1);

    CMyObj target;
    CMyObj chained;
    target.UpdateChain().AddTail(&chained);
    // Assignment takes over the kind but leaves the chain of the target alone: it still holds its
    // one entry and has not gained that of obj.
    target = *obj;
    EXPECT_EQ(target.UpdateChain().GetCount(), 1);
    EXPECT_EQ(target.m_kind, kCircle);
    const CMyObj& sameObject = target;
    target = sameObject;
    EXPECT_EQ(target.m_kind, kCircle);

    // Attaching the copy with its list selects it properly, once.
    CMyObj* attached = copy.release();
    // Attaching has to enter the copy in the selection although its flag is already 1. A check of
    // the flag alone would skip it and leave the count at 1.
    attached->AttachToDocument(&doc, TRUE);
    EXPECT_EQ(doc.m_objects.GetTail(), attached);
    EXPECT_EQ(doc.m_selection.GetCount(), 2);
    attached->Select();
    EXPECT_EQ(doc.m_selection.GetCount(), 2);
    EXPECT_TRUE(doc.IsModified());
    // The local object in this chain is destroyed before the document, so the chain must be
    // emptied first or it would point to a dead object.
    obj->UpdateChain().RemoveAll();
    obj->SetHover(false);
}

TEST_F(MyObjTest, InformationRows)
{
    CKorvalineDoc doc;
    // The mark " *" at the end of the title must not appear in the document row.
    doc.SetTitle("σχέδιο1 *");
    CMyObj obj;
    obj.m_kind = kCircle;
    obj.m_name = "c";
    obj.m_doc = &doc;
    int added = 0;
    std::vector<std::string> rows = Rows(obj, &added);
    EXPECT_EQ(added, 8);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], "************************ GENERAL ***");
    EXPECT_EQ(rows[1], "Kind  :  Circle");
    EXPECT_EQ(rows[2], "Name  :  c");
    // rfind from position 0 tests the beginning of the row alone, so the size itself is left open.
    EXPECT_EQ(rows[4].rfind("Size  :  ", 0), 0u);
    EXPECT_EQ(rows[5], "ItsScheme  :  0");
    EXPECT_EQ(rows[6], "ItsDocument  :  σχέδιο1");
    EXPECT_EQ(rows[7], "ItsExt/on  :  0");

    CMyObj dependent; // before the scheme, which lets go of it when destroyed
    CScheme scheme(&obj);
    scheme.AddMember(&obj, &dependent, kCopy, nullptr);
    // A scheme adds three rows, 8 + 3 = 11, and they start at index 7, straight after the document
    // row. Master and dependant both get them, with their own kind and counts.
    rows = Rows(obj, &added);
    EXPECT_EQ(added, 11);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[7], "DepKind  :  Master");
    EXPECT_EQ(rows[8], "nMasters  :  0");
    EXPECT_EQ(rows[9], "nDependents  :  1");
    rows = Rows(dependent, &added);
    EXPECT_EQ(added, 11);
    EXPECT_EQ(rows[7], "DepKind  :  Copy");
    EXPECT_EQ(rows[8], "nMasters  :  1");
}

TEST_F(MyObjTest, ValuesOfBoxAndName)
{
    CMyObj obj;
    SetBox(obj, {1, 2}, {3, 4});
    obj.m_name = "όνομα";
    CVec<CVnt> out;
    // The entry added beforehand shows that GetValues empties the list: two values come back, not
    // three. A selector the object has no values for leaves the list empty.
    out.Add(CVnt(1));
    obj.GetValues(kRect, out);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out[0].GetPoint(), Ccmplx(1, 2));
    EXPECT_EQ(out[1].GetPoint(), Ccmplx(3, 4));
    obj.GetValues(kName, out);
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_EQ(*out[0].GetString(), "όνομα");
    obj.GetValues(kCircle, out);
    EXPECT_EQ(out.GetCount(), 0);

    // The list for setting is laid out differently from the one GetValues fills: entry 1 says what
    // is to be set and the values begin at entry 2. Entry 0 is left blank here.
    CVec<CVnt> in;
    in.Add(CVnt());
    in.Add(CVnt(kRect));
    in.Add(CVnt(Ccmplx(5, 6)));
    in.Add(CVnt(Ccmplx(7, 8)));
    obj.SetValues(in);
    EXPECT_EQ(obj.m_a, Ccmplx(5, 6));
    EXPECT_EQ(obj.m_b, Ccmplx(7, 8));
    CVec<CVnt> name;
    name.Add(CVnt());
    name.Add(CVnt(kName));
    name.Add(CVnt(CString("νέο")));
    obj.SetValues(name);
    EXPECT_EQ(obj.m_name, "νέο");
    CVec<CVnt> shortRect; // too few entries: nothing changes
    shortRect.Add(CVnt());
    shortRect.Add(CVnt(kRect));
    obj.SetValues(shortRect);
    EXPECT_EQ(obj.m_a, Ccmplx(5, 6));
}

TEST_F(MyObjTest, DragWithoutRoutineChangesNothing)
{
    CKorvalineDoc doc;
    RecordingView view;
    doc.AddView(&view);
    CMyObj obj;
    obj.m_kind = kTestDragKind;
    obj.m_doc = &doc;
    SetBox(obj, {0, 2}, {2, 0});
    const Ccmplx to(5, 5);
    // With no routine registered for the kind, the object itself comes back, unmoved, and the view
    // is not asked to repaint.
    EXPECT_EQ(obj.Drag(0, &to, 0, 0), &obj);
    EXPECT_EQ(obj.m_a, Ccmplx(0, 2));
    EXPECT_TRUE(view.invalidated.empty());
    doc.RemoveView(&view);
}

TEST_F(MyObjTest, DragInvalidatesTheOldAndTheNewPlace)
{
    RegisterDragFunction(kTestDragKind, &DragBox);
    CKorvalineDoc doc;
    RecordingView view;
    view.offset = CPoint(-100, 0); // the view's own logical-to-device step
    doc.AddView(&view);
    CMyObj obj;
    obj.m_kind = kTestDragKind;
    obj.m_doc = &doc;
    SetBox(obj, {0, 2}, {2, 0});
    const Ccmplx to(3, 2);
    EXPECT_EQ(obj.Drag(0, &to, 0, 0), &obj);
    EXPECT_EQ(obj.m_a, Ccmplx(3, 2));
    ASSERT_EQ(view.invalidated.size(), 1u);
    // The old box (100, 80) - (120, 100) and the new one (130, 80) - (150, 100) are joined to
    // (100, 80) - (150, 100), and the view's step of -100 is then applied. If the old place were
    // left out, the former picture would remain on the screen.
    EXPECT_EQ(view.invalidated[0], CRect(0, 80, 50, 100));
    EXPECT_FALSE(view.erased[0]);

    CMyObj replacement;
    SetBox(replacement, {0, 2}, {2, 0});
    s_dragReplacement = &replacement;
    // The caller must go on with the object that Drag returns, since a routine may hand back
    // another than the one dragged.
    EXPECT_EQ(obj.Drag(0, &to, 0, 0), &replacement);
    doc.RemoveView(&view);
}

TEST_F(MyObjTest, TheSuppressionCounterIsReadUnsignedAsTheFileKeepsIt)
{
    // 2^32 - 10 = 4294967286 leaves 6 over tens; 2^32 - 6 is a multiple of ten.
    const struct {
        // A remainder of the signed number would give two wrong answers: -10 would count as not
        // suppressed and -6 as suppressed. The last entry is the smallest int, written as a
        // difference because 2147483648 does not fit an int.
        int counter;
        bool suppressed;
    } cases[] = {{0, false}, {10, false}, {20, false}, {1, true}, {11, true},
                 {-1, true}, {-10, true}, {-6, false}, {-2147483647 - 1, true}};
    for (const auto& c : cases) {
        CMyObj obj;
        obj.m_attr[1] = c.counter;
        EXPECT_EQ(obj.IsSuppressed(), c.suppressed) << c.counter;
        CObList list;
        list.AddTail(&obj);
        CObList visible;
        CollectVisibleObjects(list, visible);
        EXPECT_EQ(visible.IsEmpty(), c.suppressed) << c.counter;
    }
}

TEST_F(MyObjTest, HidingAndSuppressingKeepTheDocumentLists)
{
    CKorvalineDoc doc;
    RecordingView view;
    doc.AddView(&view);
    auto* control = new CMyObj;
    control->m_kind = kHideCtrl;
    control->m_doc = &doc;
    doc.AddObject(control);
    control->Select();

    // The result tells whether anything changed: 1 for the first call, 0 once the object is
    // hidden. Hiding also clears the selection, both the flag and the list.
    EXPECT_EQ(doc.HideObject(control), 1);
    EXPECT_TRUE(control->IsHidden());
    EXPECT_EQ(control->m_selected, 0);
    EXPECT_TRUE(doc.m_selection.IsEmpty());
    EXPECT_EQ(doc.m_hiddenHideCtrls.GetCount(), 1);
    EXPECT_EQ(doc.HideObject(control), 0);
    ASSERT_FALSE(view.updates.empty());
    EXPECT_EQ(view.updates.back().hint, 1);
    EXPECT_EQ(view.updates.back().object, control);

    control->Select();
    // Passing false suppresses. The counter goes from 0 to 1, the object is deselected again and
    // entered in the document's list of suppressed objects.
    control->SetUnsuppressed(false);
    EXPECT_TRUE(control->IsSuppressed());
    EXPECT_EQ(control->m_attr[1], 1);
    EXPECT_EQ(control->m_selected, 0);
    EXPECT_EQ(doc.m_suppressed.GetCount(), 1);
    // A second call must not raise the counter, or a single unsuppressing might no longer bring
    // the object back.
    doc.SuppressObject(control); // already suppressed
    EXPECT_EQ(control->m_attr[1], 1);

    CMyObjList visible;
    doc.CollectVisibleObjects(&visible);
    EXPECT_TRUE(visible.IsEmpty());

    // Deleting an object takes it out of the lists that refer to it.
    doc.DeleteObject(control);
    EXPECT_TRUE(doc.m_objects.IsEmpty());
    EXPECT_TRUE(doc.m_hiddenHideCtrls.IsEmpty());
    EXPECT_TRUE(doc.m_suppressed.IsEmpty());

    auto* point = new CMyObj;
    point->m_kind = kPoint;
    point->m_doc = &doc;
    doc.AddObject(point);
    doc.SuppressObject(point);
    doc.UnsuppressObject(point);
    EXPECT_FALSE(point->IsSuppressed());
    EXPECT_TRUE(doc.m_suppressed.IsEmpty());
    doc.HideObject(point);
    EXPECT_TRUE(doc.m_hiddenHideCtrls.IsEmpty()); // only hide controls are listed
    doc.ShowObject(point);
    EXPECT_FALSE(point->IsHidden());
    doc.RemoveView(&view);
}

TEST_F(MyObjTest, DuplicateShiftedGoesToTheActiveDrawing)
{
    CKorvalineDoc doc;
    RecordingView view;
    doc.AddView(&view);
    auto* obj = new CMyObj;
    obj->m_doc = &doc;
    SetBox(*obj, {1, 5}, {4, 3});
    doc.AddObject(obj);
    obj->Select();

    // Without an active drawing the copy is still made and placed, at x = 1 + 3 = 4, but it joins
    // no document. The caller owns it, and the user gets a message.
    std::unique_ptr<CMyObj> orphan(obj->DuplicateShifted(39, 0));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(kvltest::Messages().LastText(), "Δεν είναι εφικτή η παροχή δείκτη στο ενεργό έγγραφο.");
    EXPECT_EQ(orphan->m_a, Ccmplx(4, 5));

    SetActiveDrawingDoc(&doc);
    CMyObj* copy = obj->DuplicateShifted(40, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_a, Ccmplx(1, 3));
    EXPECT_EQ(doc.m_objects.GetTail(), copy);
    // The copy replaces the selection: the original, selected above, loses its flag and its entry,
    // and the views are told about the copy.
    ASSERT_EQ(doc.m_selection.GetCount(), 1);
    EXPECT_EQ(doc.m_selection.GetHead(), copy);
    EXPECT_EQ(obj->m_selected, 0);
    EXPECT_EQ(view.updates.back().object, copy);
    doc.RemoveView(&view);
}

TEST_F(MyObjTest, ClipRectangleOfADependant)
{
    CKorvalineDoc doc;
    CMyObj shape;
    SetBox(shape, {0, 2}, {2, 0});
    CMyObj clip;
    SetBox(clip, {1, 3}, {4, 1});
    CRect r;
    CRecordingDC dc;
    EXPECT_FALSE(shape.GetClipRect(&r));
    EXPECT_EQ(shape.BeginClip(&dc), 0);

    // An ordinary dependant comes first in the scheme, so the clip rectangle has to be found by
    // its kind and not by its position.
    CMyObj mark;
    CScheme scheme(&shape);
    scheme.AddMember(&shape, &mark, kCopy, nullptr);
    scheme.AddMember(&shape, &clip, kClipRect, nullptr);
    EXPECT_EQ(shape.FindClipRect(), &clip);
    ASSERT_TRUE(shape.GetClipRect(&r));
    EXPECT_EQ(r, CRect(110, 70, 140, 90));
    // A positive result means the context was saved and clipped, 0 that there was nothing to clip.
    // The caller needs the difference to know whether there is a state to restore.
    EXPECT_GT(shape.BeginClip(&dc), 0);
    EXPECT_EQ(dc.Count("SaveDC"), 1);
    const std::vector<CRecordingDC::Record> clips = dc.Find("IntersectClipRect");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].points[0], CPoint(110, 70));

    CEps eps;
    // The returned flag belongs to EndEpsClipIf, which closes the gsave with a grestore. Handing
    // on false after a clip was written would leave the two unbalanced.
    const bool clipped = shape.WriteEpsClip(&eps);
    EXPECT_TRUE(clipped);
    EndEpsClipIf(&eps, clipped);
    // In points (72 per inch) from the export's origin, ten decimals.
    EXPECT_EQ(eps.m_shapes,
              " gsave\n72.0000000000 72.0000000000 216.0000000000 144.0000000000 rectclip\n grestore \n");
    CEps none;
    EXPECT_FALSE(mark.WriteEpsClip(&none));
    EndEpsClipIf(&none, false);
    EXPECT_TRUE(none.m_shapes.IsEmpty());
}

TEST_F(MyObjTest, MovableObjects)
{
    CMyObj free;
    CMyObj base;
    CMyObj copy;
    CMyObj match;
    CMyObj regular;
    CScheme scheme(&base);
    scheme.AddMember(&base, &copy, kCopy, nullptr);
    scheme.AddMember(&base, &match, kPointMatch, nullptr);
    scheme.AddMember(&base, &regular, kRegularC, nullptr);
    // Being a dependant does not by itself forbid moving: of the three kinds here only kCopy does.
    EXPECT_TRUE(free.IsMovable());
    EXPECT_TRUE(base.IsMovable());
    EXPECT_FALSE(copy.IsMovable());
    EXPECT_TRUE(match.IsMovable());
    EXPECT_TRUE(regular.IsMovable());
    // An object without a scheme has no record of its own, and -1 stands in for its dependence
    // kind.
    EXPECT_EQ(free.GetDepKind(), -1);
    EXPECT_EQ(free.FindOwnRecord(), nullptr);
    EXPECT_EQ(copy.GetDepKind(), kCopy);
}

TEST_F(MyObjTest, VerticesHandlesAndOutline)
{
    CMyObj obj;
    SetBox(obj, {0, 2}, {2, 0});
    int index = -1;
    int component = 0;
    EXPECT_DOUBLE_EQ(obj.DistanceToNearestVertex({1, 1}, &index, &component), std::sqrt(2.0));
    EXPECT_EQ(index, 0); // the first of four equal distances
    // Corner 2 is (2, 0), so the differences are 0.5 and 1 and the distance is the root of 0.25 +
    // 1.
    EXPECT_DOUBLE_EQ(obj.DistanceToNearestVertex({2.5, -1}, &index, &component), std::sqrt(1.25));
    EXPECT_EQ(index, 2);
    Ccmplx nearest;
    EXPECT_EQ(*obj.NearestPointOnOutline(&nearest, {1, 3}), Ccmplx(1, 2));
    // The origin is a corner of this box, yet the base class answers 1e10, a distance too large to
    // win any search for the nearest object.
    EXPECT_EQ(obj.DistanceToOutline({0, 0}, &index, &component), 1e10);

    int count = 0;
    // The caller owns the array. It holds the four corners in their usual order and then the
    // centre, which makes five.
    std::unique_ptr<Ccmplx[]> handles(obj.GetHandles(&count));
    ASSERT_EQ(count, 5);
    EXPECT_EQ(handles[1], Ccmplx(2, 2));
    EXPECT_EQ(handles[4], Ccmplx(1, 1));

    // The point is passed by reference and moved onto the corner it snaps to. When no corner is
    // near enough the result is -1 and the point keeps its value.
    Ccmplx p(2.05, 0.05); // within the snap tolerance of corner 2
    EXPECT_EQ(obj.SnapToVertex(p), 2);
    EXPECT_EQ(p, Ccmplx(2, 0));
    Ccmplx far(5, 5);
    EXPECT_EQ(obj.SnapToVertex(far), -1);
    EXPECT_EQ(far, Ccmplx(5, 5));

    EXPECT_TRUE(obj.BoxContains({1, 1}));
    EXPECT_FALSE(obj.BoxContains({2, 1}));
}

TEST_F(MyObjTest, NamesKindsAndTheCommandBar)
{
    CMyObj obj;
    obj.m_kind = kCircle;
    obj.m_name = "κ";
    // The old text shows that the result replaces what was in the string. A kind that is not known
    // gives an empty name.
    CString out = "old";
    EXPECT_EQ(obj.GetKindName(out), "Circle");
    obj.m_kind = 9999;
    EXPECT_EQ(obj.GetKindName(out), "");
    obj.m_kind = kCircle;
    // The kind name is English and stands alone, while the title is the Greek word for the kind
    // followed by the name of the object.
    obj.GetKindTitle(out);
    EXPECT_EQ(out, "Κύκλος κ");
    obj.GetKindAndName(out);
    EXPECT_EQ(out, "Κύκλος κ");

    std::ostringstream dump;
    obj.Dump(dump);
    EXPECT_NE(dump.str().find("objKind= Circle\n"), std::string::npos);
    EXPECT_NE(dump.str().find("itsScheme= "), std::string::npos);

    // Without a receiver the call must return quietly, because objects may be shown before a
    // command bar has registered one.
    obj.ShowInCommandBar(0, 0); // no receiver: nothing
    SetCommandBarNameReceiver(&ReceiveName);
    obj.ShowInCommandBar(0, 0);
    EXPECT_EQ(s_commandBarName, "κ");
}

TEST_F(MyObjTest, DrawingIntoTheActiveViewAtOnce)
{
    DrawCounter obj;
    DrawObjectToViewDC(&obj); // no active view: message, nothing drawn
    EXPECT_EQ(obj.draws, 0);
    EXPECT_EQ(kvltest::Messages().LastText(), "Δεν είναι εφικτή η παροχή δείκτη στην ενεργή προβολή.");

    CKorvalineDoc doc;
    DCView view;
    // The client size turns up again as the lower right corner of the clip, so an object cannot
    // draw beyond the visible area of the view.
    view.m_clientWidth = 300;
    view.m_clientHeight = 200;
    doc.AddView(&view);
    SetActiveDrawingDoc(&doc);
    DrawObjectToViewDC(&obj);
    EXPECT_EQ(obj.draws, 1);
    // The context was prepared by the view before use and the same one was given back afterwards.
    // A client context that is not released would stay taken from the system.
    EXPECT_EQ(view.preparedDC, &view.dc);
    EXPECT_EQ(view.releasedDC, &view.dc);
    const std::vector<CRecordingDC::Record> clips = view.dc.Find("IntersectClipRect");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].points[1], CPoint(300, 200));
    doc.RemoveView(&view);
}
