// Object-list operations and the pointer list underneath them.
#include <initializer_list>
#include <stdexcept>
#include <memory>

#include "ObjectsTestSupport.h"
#include "figures/Poly.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/RecordingDC.h"
#include "support/ObjectListContents.h"
#include "support/RecordingView.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

using namespace objtest;
using namespace kvltest;

namespace {

// Objects of the kinds given, owned by the fixture.
struct Objects {
    // Entries are heap objects behind unique_ptr, so a pointer handed out by make stays valid when
    // the vector grows. The lists in the tests hold plain pointers and never free these objects.
    std::vector<std::unique_ptr<CMyObj>> owned;
    // Appends a new object, sets its kind and returns a borrowed pointer; the vector keeps
    // ownership until the fixture is destroyed, which is after the locals of the test body.
    CMyObj* make(int kind)
    {
        owned.push_back(std::make_unique<CMyObj>());
        owned.back()->m_kind = kind;
        return owned.back().get();
    }
};

// Replaces the contents of the list by the given pointers in order, duplicates included, so one
// list can serve several cases in a test.
void Fill(CObList& list, std::initializer_list<CMyObj*> objs)
{
    // Drops the entries but not the objects: the tests go on using the same pointers after a
    // refill.
    list.RemoveAll();
    for (CMyObj* obj : objs)
        list.AddTail(obj);
}

} // namespace

class ObjectListsTest : public ObjectsTest {
protected:
    // GoogleTest builds a new fixture for each test, so kinds and attributes set on these objects
    // do not leak into the next test.
    Objects o;
};

TEST_F(ObjectListsTest, PointerListPositionsAndPendingEntries)
{
    CMyObj* a = o.make(1);
    CMyObj* b = o.make(2);
    CMyObj* c = o.make(3);
    CMyObjList list;
    EXPECT_TRUE(list.IsEmpty());
    // The position of b is kept and used again after inserts on both sides of it, so positions
    // must survive such edits.
    const POSITION pb = list.AddTail(b);
    list.AddHead(a);
    list.InsertAfter(pb, c);
    // The list was {a, b, c}; c now stands both at the head and at the tail.
    list.InsertBefore(list.GetHeadPosition(), c);
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{c, a, b, c}));
    // The search starts after the given position. The head holds c itself, yet the match found is
    // the tail.
    EXPECT_EQ(list.Find(c, list.GetHeadPosition()), list.GetTailPosition());
    EXPECT_EQ(list.FindIndex(2), pb);
    // Four entries have the indices 0 to 3; an index past the end and a negative one both give a
    // null position instead of an error.
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    // {c, a, b, c} becomes {c, a, c}, so removing the head and then the tail returns c twice and
    // leaves a alone.
    list.RemoveAt(pb);
    EXPECT_EQ(list.RemoveHead(), c);
    EXPECT_EQ(list.RemoveTail(), c);
    EXPECT_EQ(list.GetCount(), 1);

    list.AddTail(&list); // a list added to itself doubles once
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{a, a}));
    // The same rule holds at the head: the two entries present at the start of the call are added
    // once, giving four, and the added ones are not walked again.
    list.AddHead(&list);
    EXPECT_EQ(list.GetCount(), 4);

    CMyObjList pending;
    // A pending entry carries a number in place of an object pointer; it counts as an entry but
    // reads as null until an object is set there.
    pending.AddTailPending(7);
    pending.AddTail(b);
    EXPECT_EQ(pending.GetHead(), nullptr);
    EXPECT_EQ(pending.Find(nullptr), nullptr); // pending entries are never found
    std::uint32_t tag = 0;
    EXPECT_TRUE(pending.IsPending(pending.GetHeadPosition(), &tag));
    EXPECT_EQ(tag, 7u);
    CMyObjList copy;
    // Copying a list carries the pending state over and does not turn the entry into an ordinary
    // null.
    copy.AddTail(&pending);
    EXPECT_TRUE(copy.IsPending(copy.GetHeadPosition()));
    // Setting an object at the position ends the pending state of that entry.
    copy.SetAt(copy.GetHeadPosition(), a);
    EXPECT_FALSE(copy.IsPending(copy.GetHeadPosition()));
    EXPECT_EQ(copy.GetHead(), a);
    // An empty list throws here, whereas a pending head returned null above, so a null result does
    // not mean that the list is empty.
    EXPECT_THROW(CMyObjList().GetHead(), std::logic_error);
}

TEST_F(ObjectListsTest, MembershipAndEditing)
{
    CMyObj* a = o.make(1);
    CMyObj* b = o.make(2);
    CMyObj* c = o.make(3);
    CMyObjList list;
    Fill(list, {a, b, a});
    EXPECT_EQ(IndexOfObject(list, a), 0);
    EXPECT_EQ(IndexOfObject(list, c), -1);
    // Only the first match goes: {a, b, a} becomes {b, a}.
    RemoveObject(list, a);
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{b, a}));
    // a is already present, so the position of the existing entry comes back and the count stays
    // 2.
    EXPECT_EQ(list.GetAt(AddUniqueObject(list, a)), a);
    EXPECT_EQ(list.GetCount(), 2);
    AddUniqueObject(list, c);
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{b, a, c}));

    Fill(list, {a, b, a, c, b});
    // The first occurrence of each object keeps its place: {a, b, a, c, b} becomes {a, b, c}.
    RemoveDuplicateObjects(list);
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{a, b, c}));

    CMyObjList remove;
    // c is named twice on purpose: the second removal finds nothing and must leave the rest of the
    // list alone. {a, b, c} without c and a is {b}.
    Fill(remove, {c, c, a});
    RemoveObjects(list, remove);
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{b}));

    Fill(list, {a, b, a});
    // Replaces the first occurrence alone; the a at the tail stays.
    ReplaceObjectInList(list, a, c);
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{c, b, a}));
    // Overwrites the last entry and does not append: {c, b, a} becomes {c, b, b}.
    SetTailObject(list, b);
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{c, b, b}));
    // The first occurrences trade places, so {c, b, b} becomes {b, c, b} and the b at the tail is
    // not touched.
    EXPECT_TRUE(SwapObjects(list, c, b));
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{b, c, b}));
    // a is not in the list, so there is nothing to exchange and the call reports false.
    EXPECT_FALSE(SwapObjects(list, a, b));
    CMyObjList empty;
    // With no tail to overwrite the call does nothing; it does not add the object.
    SetTailObject(empty, a);
    EXPECT_TRUE(empty.IsEmpty());

    CMyObjList out;
    Fill(list, {a, b, a});
    Fill(out, {b});
    // The check also covers entries appended during the call: out starts as {b}, takes the first
    // a, skips b, and skips the second a because it is there by then.
    AppendAbsentObjects(out, list);
    EXPECT_EQ(ObjectsIn(out), (std::vector<CMyObj*>{b, a}));
    // Appends without a membership check, so the 2 entries grow by 3 to 5.
    AppendObjectList(out, list);
    EXPECT_EQ(out.GetCount(), 5);
    AppendObjectListIfAny(out, empty);
    EXPECT_EQ(out.GetCount(), 5);
}

TEST_F(ObjectListsTest, RotationAndSorting)
{
    CMyObj* a = o.make(5);
    CMyObj* b = o.make(3);
    CMyObj* b2 = o.make(5);
    CMyObj* c = o.make(1);
    CMyObjList list, out;
    Fill(list, {a, b, c});
    Fill(out, {a, b, c});
    // In out, each object gives way to the one before it in list, and the first gives way to the
    // last: a becomes c, b becomes a, c becomes b.
    RotateObjectPositions(list, out);
    EXPECT_EQ(ObjectsIn(out), (std::vector<CMyObj*>{c, a, b}));
    // With one object in the list it would be replaced by itself, so out must stay as the first
    // rotation left it.
    Fill(list, {a});
    RotateObjectPositions(list, out);
    EXPECT_EQ(ObjectsIn(out), (std::vector<CMyObj*>{c, a, b}));

    // The kinds are 5, 3, 5, 1. The sorted order is 1, 3, 5, 5, and the two objects of kind 5 keep
    // their input order, a before b2.
    Fill(list, {a, b, b2, c});
    SortObjectsByKind(list);
    EXPECT_EQ(ObjectsIn(list), (std::vector<CMyObj*>{c, b, a, b2}));
}

TEST_F(ObjectListsTest, IndexedAndClassQueries)
{
    CMyObj* a = o.make(kPoint);
    CMyObj* b = o.make(kCircle);
    CMyObj* c = o.make(kPoint);
    CMyObjList list;
    Fill(list, {a, b, c});
    EXPECT_EQ(GetObjectAt(list, 1), b);
    EXPECT_EQ(GetObjectAt(list, 3), nullptr);
    // An index below zero is taken as the head and one past the end as the tail, so null comes
    // back just for an empty list.
    EXPECT_EQ(GetObjectAtClamped(list, -3), a);
    EXPECT_EQ(GetObjectAtClamped(list, 1), b);
    EXPECT_EQ(GetObjectAtClamped(list, 2), c);
    EXPECT_EQ(GetObjectAtClamped(list, 8), c);
    CMyObjList empty;
    EXPECT_EQ(GetObjectAtClamped(empty, 0), nullptr);
    EXPECT_EQ(CountObjectsOfKind(list, kPoint), 2);
    // Occurrences are counted from zero: the points are a and c, so 1 gives c and 2 gives none.
    EXPECT_EQ(FindNthOfKind(list, kPoint, 1), c);
    EXPECT_EQ(FindNthOfKind(list, kPoint, 2), nullptr);

    CPoly poly;
    CPolyClos closed;
    CTextObj text;
    // poly is listed twice and counts as two occurrences. Walking back from the tail the matches
    // are poly, text, poly; closed is passed over, since the class must be exactly one of those
    // asked for.
    Fill(list, {&poly, &closed, &text, &poly});
    const CRuntimeClass* classes[] = {RUNTIME_CLASS(CPoly), RUNTIME_CLASS(CTextObj)};
    EXPECT_EQ(FindNthOfClasses(list, 0, classes, 2), &poly); // from the tail
    EXPECT_EQ(FindNthOfClasses(list, 1, classes, 2), &text);
    EXPECT_EQ(FindNthOfClasses(list, 2, classes, 2), &poly);
    EXPECT_EQ(FindNthOfClasses(list, 3, classes, 2), nullptr); // a derived class does not count

    CPtrVec<CMyObj> v;
    v.Add(a);
    v.Add(b);
    EXPECT_TRUE(AllDistinct(v));
    // The same pointer a second time is what makes the vector fail; a and c, two objects of equal
    // kind, are not compared here.
    v.Add(a);
    EXPECT_FALSE(AllDistinct(v));

    CMyObjList other;
    Fill(list, {a, b});
    // These are other objects, but their kinds are point, circle in the same order as a and b, and
    // the comparison looks at kinds alone.
    Fill(other, {c, o.make(kCircle)});
    EXPECT_TRUE(ListKindsEqual(list, other));
    // The same two objects in reverse order differ at the first place.
    Fill(other, {b, a});
    EXPECT_FALSE(ListKindsEqual(list, other));
    // A shorter list is unequal even though its one entry matches.
    Fill(other, {a});
    EXPECT_FALSE(ListKindsEqual(list, other));
}

TEST_F(ObjectListsTest, SchemeQueries)
{
    CMyObj* a = o.make(kPoint);
    CMyObj* b = o.make(kPoint);
    CMyObj* c = o.make(kPoint);
    CMyObj* circle = o.make(kCircle);
    CMyObj* zero = o.make(0);
    // a and b end up in s1 and c in s2, while circle and zero join no scheme. The checks below
    // depend on this split.
    CScheme s1(a);
    s1.AddBaseMember(b);
    CScheme s2(c);
    CMyObjList list;
    int kind = -1;
    // An empty list passes and the output is overwritten with 0, so a caller can't take success as
    // proof that a kind was found.
    EXPECT_TRUE(SameKindAndScheme(list, &kind));
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(AllInOneScheme(list));
    // The selection check is stricter than the one before it: with no first object to take a
    // scheme from, it fails.
    EXPECT_FALSE(SelectionInOneScheme(list));
    EXPECT_FALSE(AnyInScheme(list));

    CMyObj free;
    free.m_kind = kPoint;
    // Objects outside every scheme are ignored by AllInOneScheme and SameKindAndScheme, so free
    // does not spoil the match between a and b.
    Fill(list, {&free, a, b});
    EXPECT_TRUE(AnyInScheme(list));
    EXPECT_TRUE(AllInOneScheme(list));
    EXPECT_FALSE(SelectionInOneScheme(list)); // its first object has none
    EXPECT_TRUE(SameKindAndScheme(list, &kind));
    EXPECT_EQ(kind, kPoint);
    Fill(list, {a, b});
    EXPECT_TRUE(SelectionInOneScheme(list));
    // Both are points but a belongs to s1 and c to s2, so the scheme is what fails here, not the
    // kind.
    Fill(list, {a, c});
    EXPECT_FALSE(AllInOneScheme(list));
    // The preset value shows that a failed call leaves the output as it was.
    kind = -1;
    EXPECT_FALSE(SameKindAndScheme(list, &kind));
    EXPECT_EQ(kind, -1);
    Fill(list, {a, circle});
    EXPECT_FALSE(SameKindAndScheme(list, &kind));
    // An object of kind 0 is skipped when the common kind is formed, so the answer comes from a
    // although zero stands first.
    Fill(list, {zero, a});
    EXPECT_TRUE(SameKindAndScheme(list, &kind));
    EXPECT_EQ(kind, kPoint);
}

TEST_F(ObjectListsTest, KindChecksAgainstTheActiveDrawing)
{
    CKorvalineDoc doc;
    auto* constructed = new CMyObj;
    constructed->m_kind = 32;
    auto* free = new CMyObj;
    free->m_kind = kPoint;
    doc.AddObject(constructed);
    doc.AddObject(free);
    CMyObjList list;
    Fill(list, {constructed, free});

    // The check needs the active drawing. Without one it shows a message and fails, whatever the
    // list holds.
    EXPECT_FALSE(CheckListKinds(list, 2, 3, 350));
    EXPECT_EQ(kvltest::Messages().LastText(), "Δεν είναι εφικτή η παροχή δείκτη στο ενεργό έγγραφο.");
    SetActiveDrawingDoc(&doc);
    // The number after the list is the expected count, followed by one code for each entry: here 3
    // accepts the object of kind 32 and 350 accepts the point.
    EXPECT_TRUE(CheckListKinds(list, 2, 3, 350));
    // A count of zero without codes accepts the list although it has two entries.
    EXPECT_TRUE(CheckListKinds(list, 0));
    EXPECT_FALSE(CheckListKinds(list, 3, 3, 350, 3));
    // Codes are matched by position. With the objects turned round, 3 meets the point and fails;
    // with the codes turned round as well the check passes, and 32 is given as a plain kind.
    Fill(list, {free, constructed});
    EXPECT_FALSE(CheckListKinds(list, 2, 3, 350));
    EXPECT_TRUE(CheckListKinds(list, 2, 350, 32));
    // This object has the same kind as constructed but was never added to the active drawing, and
    // code 3 refuses it.
    CMyObj outside;
    outside.m_kind = 32;
    Fill(list, {&outside});
    EXPECT_FALSE(CheckListKinds(list, 1, 3));
}

TEST_F(ObjectListsTest, KindChecksWithClassCodes)
{
    // A constant list object of integer type; GetListIntValue reads its first value, and code 11
    // accepts it below.
    auto integer = std::make_unique<CMyList>();
    integer->m_kind = kListObject;
    integer->m_listKind = kConstant;
    integer->m_valueKind = kInteger;
    integer->m_values.Add(CVnt(7));
    // The same kind of list object with the real type and no values. It gives no integer value and
    // answers to code 12, not 11.
    auto real = std::make_unique<CMyList>();
    real->m_kind = kListObject;
    real->m_listKind = kConstant;
    real->m_valueKind = kReal;
    CMyObj* trans = o.make(2100);
    CMyObj* shape = o.make(200);
    int value = 0;
    EXPECT_TRUE(GetListIntValue(integer.get(), &value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(GetListIntValue(real.get(), &value));

    CMyObjList list;
    Fill(list, {integer.get(), real.get(), trans, shape});
    // Class codes in the order of the entries: 2001 takes the object of kind 2100 and 3 the one of
    // kind 200. The next call passes with the plain kinds instead.
    EXPECT_TRUE(CheckListKindsAtLeast(list, 4, 11, 12, 2001, 3));
    EXPECT_TRUE(CheckListKindsAtLeast(list, 4, kListObject, kListObject, 2100, 200));
    EXPECT_FALSE(CheckListKindsAtLeast(list, 2, 12, 11));
    // Five codes for four entries fail, as the list is too short.
    EXPECT_FALSE(CheckListKindsAtLeast(list, 5, 11, 12, 2001, 3, 3));
    // A count of -1 needs no codes and accepts the list.
    EXPECT_TRUE(CheckListKindsAtLeast(list, -1));
}

TEST_F(ObjectListsTest, FiltersKeepTheOrderOfTheirInput)
{
    CMyObj* hiddenControl = o.make(kHideCtrl);
    // A first attribute of 1 hides an object; the second attribute, set further down, decides
    // about suppression.
    hiddenControl->m_attr[0] = 1;
    CMyObj* shownControl = o.make(kHideCtrl);
    CMyObj* suppressed = o.make(kPoint);
    suppressed->m_attr[1] = 11;
    CMyObj* suppressedTen = o.make(kPoint);
    suppressedTen->m_attr[1] = 10; // a multiple of ten is not suppressed
    CMyObj* formula = o.make(kFormula);
    CMyObj* hiddenFormula = o.make(kFormula);
    hiddenFormula->m_attr[0] = 1;
    CMyObjList in;
    // hiddenControl stands at both ends so that the first filter can show that it adds an object
    // once.
    Fill(in, {hiddenControl, shownControl, suppressed, suppressedTen, formula, hiddenFormula, hiddenControl});

    CMyObjList out;
    AddActiveHideControls(out, in);
    EXPECT_EQ(ObjectsIn(out), (std::vector<CMyObj*>{hiddenControl}));
    out.RemoveAll();
    AddSuppressedObjects(out, in);
    EXPECT_EQ(ObjectsIn(out), (std::vector<CMyObj*>{suppressed}));
    out.RemoveAll();
    // Drops what is hidden through the first attribute and what is suppressed through the second.
    // The three objects left keep their input order.
    CollectVisibleObjects(in, out);
    EXPECT_EQ(ObjectsIn(out), (std::vector<CMyObj*>{shownControl, suppressedTen, formula}));
    out.RemoveAll();
    // Of the three visible objects only the formula passes; the control and the point are not list
    // objects to this filter.
    CollectVisibleListObjects(in, out);
    EXPECT_EQ(ObjectsIn(out), (std::vector<CMyObj*>{formula}));
    out.RemoveAll();
    CVec<int> kinds;
    kinds.Add(kPoint);
    kinds.Add(kFormula);
    // Selects by kind alone, so the suppressed point and the hidden formula count too: two points
    // and two formulas make 4.
    EXPECT_EQ(CollectObjectsOfKinds(in, out, kinds), 4);
    ClearSelectedFlags(in);
}

TEST_F(ObjectListsTest, DrawingAndSelectingThroughLists)
{
    // Counts the calls instead of painting, so the test can tell which objects a list function
    // drew.
    class Counted : public CMyObj {
    public:
        void Draw(CDC*) override { ++draws; }
        int draws = 0;
    };
    CKorvalineDoc doc;
    Counted inside, edge, away, hidden;
    // Corners in drawing units. The pixel boxes beside them follow x = 100 + 10 * re and y = 100 -
    // 10 * im, so {1, 2} lands at (110, 80).
    const struct {
        Counted* obj;
        Ccmplx a, b;
    } boxes[] = {
        {&inside, {0, 2}, {2, 0}}, // (100, 80) - (120, 100)
        {&edge, {1, 2}, {3, 0}},   // (110, 80) - (130, 100)
        {&away, {8, 9}, {9, 8}},   // (180, 10) - (190, 20)
        {&hidden, {0, 2}, {2, 0}},
    };
    CMyObjList list;
    for (const auto& b : boxes) {
        b.obj->m_a = b.a;
        b.obj->m_b = b.b;
        // The document is set directly, without AddObject: selecting an object needs its document,
        // but these objects live on the stack and must not be owned by it.
        b.obj->m_doc = &doc;
        list.AddTail(b.obj);
    }
    hidden.m_attr[0] = 1;
    CRecordingDC dc;
    // Draws the whole list and ignores the hidden attribute, so each counter stands at 1 before
    // the next call.
    DrawObjectList(list, &dc);
    EXPECT_EQ(hidden.draws, 1);
    // Overlap is enough here: edge reaches from 110 to 130 and the rectangle ends at 125, yet it
    // is drawn. hidden has the same box as inside and is left out by its attribute.
    DrawVisibleObjectsInRect(list, &dc, CRect(95, 75, 125, 105));
    EXPECT_EQ(inside.draws, 2);
    EXPECT_EQ(edge.draws, 2);
    EXPECT_EQ(away.draws, 1);
    EXPECT_EQ(hidden.draws, 1);

    // Selecting asks for the box to lie inside, with the right side excluded: edge ends at 130,
    // which is the rectangle's own right side. hidden is selected, since this function does not
    // look at the hidden attribute.
    SelectObjectsInRect(list, CRect(90, 70, 130, 110));
    EXPECT_EQ(inside.m_selected, 1);
    EXPECT_EQ(edge.m_selected, 0); // ends on the right edge
    EXPECT_EQ(away.m_selected, 0);
    EXPECT_EQ(doc.m_selection.GetCount(), 2); // inside and hidden

    int kind = 0;
    // Two objects are selected at this point, and the function answers only for exactly one.
    EXPECT_EQ(GetSingleSelected(&doc, &kind), nullptr);
    doc.ClearSelection();
    inside.m_kind = kCircle;
    inside.Select();
    EXPECT_EQ(GetSingleSelected(&doc, &kind), &inside);
    EXPECT_EQ(kind, kCircle);
    CMyObj* found = nullptr;
    EXPECT_TRUE(GetSingleSelectedOfKind(&doc, kCircle, &found));
    EXPECT_EQ(found, &inside);
    EXPECT_FALSE(GetSingleSelectedOfKind(&doc, kPoint, &found));
    RecordingView view;
    doc.AddView(&view);
    // Starts from a view instead of a document, so the view must be registered with the document
    // first.
    EXPECT_TRUE(FindSelectedOfKind(&view, kCircle, &found));
    EXPECT_FALSE(FindSelectedOfKind(&view, kPoint, &found));
    // The view is destroyed before the document; taking it out keeps the document from holding a
    // pointer to a dead view.
    doc.RemoveView(&view);
    // The selection holds a pointer to inside, which is also destroyed before the document.
    doc.ClearSelection();
}

TEST_F(ObjectListsTest, ReplacingInTextsCountsAndRedraws)
{
    CKorvalineDoc doc;
    RecordingView view;
    doc.AddView(&view);
    auto* first = new CTextObj;
    first->m_text = "AB και AB";
    first->m_doc = &doc;
    auto* list = new CMyList;
    list->m_text = "AB";
    list->m_doc = &doc;
    auto* other = new CMyObj;
    other->m_name = "AB";
    doc.AddObject(first);
    doc.AddObject(list);
    doc.AddObject(other);
    // The result counts replacements, not objects: two in first and one in list. The object with a
    // matching name adds nothing, because names are not searched.
    EXPECT_EQ(ReplaceInAllTexts(&doc, "AB", "ΓΔ"), 3);
    EXPECT_EQ(first->m_text, "ΓΔ και ΓΔ");
    EXPECT_EQ(list->m_text, "ΓΔ");
    EXPECT_EQ(other->m_name, "AB");
    // One update for each changed object, so the two replacements in first cause a single redraw.
    EXPECT_EQ(view.updates.size(), 2u);
    EXPECT_EQ(ReplaceInAllTexts(&doc, "", "x"), 0);
    doc.RemoveView(&view);
}

TEST_F(ObjectListsTest, DeleteAllObjectsSkipsNulls)
{
    CMyObjList list;
    list.AddTail(new CMyObj);
    // The cast picks the overload for an object; AddTail also takes a list pointer, and a bare
    // nullptr would fit both.
    list.AddTail(static_cast<CMyObj*>(nullptr));
    list.AddTail(new CMyObj);
    // Deletes the objects and empties the list, so entries must come from new and an object must
    // not be listed twice.
    DeleteAllObjects(list);
    EXPECT_TRUE(list.IsEmpty());
}
