// Object numbers, the stored object lists, the fix-up of references and the
// copy map; damaged streams are refused without a crash.
#include <memory>
#include <stdexcept>

#include "ObjectsTestSupport.h"
#include "figures/Poly.h"
#include "language/Program.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/ProgAux.h"
#include "objects/Scheme.h"
#include "support/ArchiveBytes.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

using namespace objtest;
using namespace kvltest;

namespace {

// Hand-made streams.
struct Bytes {
    // The bytes written so far. The methods append to it and return the object, so a stream reads
    // as one chain in the order of the file.
    std::vector<BYTE> v;
    Bytes& byte(BYTE b) { v.push_back(b); return *this; }
    Bytes& word(WORD w) { AppendWord(v, w); return *this; }
    Bytes& i32(int x) { AppendInt(v, x); return *this; }
    // Appends the text in the archive's own string form, taken from the StringBytes helper.
    Bytes& str(const CString& s)
    {
        const std::vector<BYTE> b = StringBytes(s);
        v.insert(v.end(), b.begin(), b.end());
        return *this;
    }
    // Introduces a class in the archive: the tag 0xFFFF, a schema word of 0, the length of the
    // name and the name without a terminator. "CMyObj" gives the length 6. Later objects of the
    // same class use a short tag instead, 0x8001 for the first class of a stream.
    Bytes& newClass(const char* name)
    {
        word(0xFFFF).word(0).word(static_cast<WORD>(std::strlen(name)));
        v.insert(v.end(), name, name + std::strlen(name));
        return *this;
    }
    // The shared record with no binding and five zero attributes.
    Bytes& record(const char* kind, const char* name, WORD schemeNumber)
    {
        word(0).str(kind);
        for (int i = 0; i < 4; ++i)
            AppendDouble(v, 0.0);
        // After the name and the scheme number come an int of zero and the attribute count 5. With
        // the five attributes that follow, the count begins 24 bytes before the end of the record;
        // the damaged stream with a wrong count relies on this distance.
        str(name).word(schemeNumber).i32(0).i32(5);
        for (int i = 0; i < 5; ++i)
            i32(0);
        return *this;
    }
};

// The lists of a small drawing: owns its objects and schemes.
struct Drawing {
    CMyObjList objects;
    CMyObjList schemes;
    // Schemes go first, while the objects they were built on still exist. Both lists must hold
    // heap objects that appear in one list once.
    ~Drawing()
    {
        DeleteAllObjects(schemes);
        DeleteAllObjects(objects);
    }
    // Gives null for an index outside the list, as GetObjectAt does, so tests assert the count
    // before using the result.
    CMyObj* Object(int i) { return GetObjectAt(objects, i); }
};

// Two points, a segment and a text in two schemes, a group of the points,
// a list object, a bound object and one object outside every scheme.
void BuildDrawing(Drawing& d)
{
    auto* a = new TestShape(kPoint, {{1, 2}});
    a->m_name = "A";
    auto* b = new TestShape(kPoint, {{3, 4}});
    b->m_name = "B";
    auto* seg = new CPoly;
    seg->m_kind = kSegment;
    seg->m_name = "a";
    auto* text = new CTextObj;
    text->m_kind = kText;
    text->m_name = "b";
    auto* group = new CGroupObj;
    group->m_name = "c";
    // b goes in before a, against the order of the object list, so a reload that lost the member
    // order would show.
    group->m_members.AddTail(b);
    group->m_members.AddTail(a);
    auto* list = new CMyList;
    list->m_kind = kListObject;
    list->m_name = "d";
    auto* bound = new CMyObj;
    bound->m_kind = kFormula;
    bound->m_name = "e";
    // Binds the object to a program. FindOrCreateProgram shares programs, which lets the
    // round-trip test compare program pointers.
    bound->AttachProgAux(FindOrCreateProgram("numberingProgram", "double f = 1;", "double f = 1;"), -1, kTriangle);
    for (CMyObj* obj : {static_cast<CMyObj*>(a), static_cast<CMyObj*>(b), static_cast<CMyObj*>(seg),
                        static_cast<CMyObj*>(text), static_cast<CMyObj*>(group), static_cast<CMyObj*>(list),
                        bound})
        d.objects.AddTail(obj);

    // The first scheme gets a and seg, the second the text; b and the group join neither. With
    // seven objects the schemes take the numbers 7 and 8.
    auto* s1 = new CScheme(a);
    s1->AddMember(a, seg, kSegment, nullptr);
    auto* s2 = new CScheme(text);
    d.schemes.AddTail(s1);
    d.schemes.AddTail(s2);
}

std::vector<BYTE> StoreDrawing(Drawing& d)
{
    // Objects go first and schemes second, in the order in which they are numbered and in which
    // LoadDrawing reads them.
    return Store([&](CArchive& ar) { StoreObjectLists(d.objects, d.schemes, ar); });
}

// Loads bytes into d; rethrows what the loader threw.
void LoadDrawing(std::vector<BYTE> bytes, Drawing& d)
{
    CArchive ar(bytes, CArchive::load);
    LoadObjectLists(d.objects, d.schemes, ar);
}

} // namespace

class ObjectNumberingTest : public ObjectsTest {};

TEST_F(ObjectNumberingTest, DrawingRoundTripsWithItsReferences)
{
    Drawing original;
    BuildDrawing(original);
    const std::vector<BYTE> bytes = StoreDrawing(original);

    Drawing read;
    LoadDrawing(bytes, read);
    ASSERT_EQ(read.objects.GetCount(), 7);
    ASSERT_EQ(read.schemes.GetCount(), 2);
    // The order of the list is part of the format, since numbers are places in it; that is why
    // entries are compared index by index.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(read.Object(i)->GetRuntimeClass(), original.Object(i)->GetRuntimeClass()) << i;
        EXPECT_EQ(read.Object(i)->m_kind, original.Object(i)->m_kind) << i;
        EXPECT_EQ(read.Object(i)->m_name, original.Object(i)->m_name) << i;
    }
    auto* s1 = GetObjectAt(read.schemes, 0);
    auto* s2 = GetObjectAt(read.schemes, 1);
    // Scheme pointers must lead to the schemes just read, not to those of the original drawing.
    EXPECT_EQ(read.Object(0)->m_scheme, s1);
    EXPECT_EQ(read.Object(1)->m_scheme, nullptr);
    EXPECT_EQ(read.Object(2)->m_scheme, s1);
    EXPECT_EQ(read.Object(3)->m_scheme, s2);
    EXPECT_EQ(read.Object(4)->m_scheme, nullptr);

    auto* group = static_cast<CGroupObj*>(read.Object(4));
    ASSERT_EQ(group->m_members.GetCount(), 2);
    // The members were stored as the numbers 1 and 0 and must come back as the loaded objects at
    // those places, in that order.
    EXPECT_EQ(GetObjectAt(group->m_members, 0), read.Object(1));
    EXPECT_EQ(GetObjectAt(group->m_members, 1), read.Object(0));
    EXPECT_EQ(static_cast<TestShape*>(read.Object(1))->m_pts[0], Ccmplx(3, 4));

    ASSERT_NE(read.Object(6)->m_progAux, nullptr);
    EXPECT_EQ(read.Object(6)->m_progAux->m_kind, kTriangle);
    // Both bindings must end at the same program object, not at an equal copy.
    EXPECT_EQ(static_cast<CProgAux*>(read.Object(6)->m_progAux)->m_program,
              static_cast<CProgAux*>(original.Object(6)->m_progAux)->m_program);

    // The numbers are those of the writer: objects first, then schemes.
    EXPECT_EQ(NumberedObjectCount(), 9);
    EXPECT_EQ(GetObjectNumber(read.Object(0)), 0);
    EXPECT_EQ(GetObjectNumber(s2), 8);
    EXPECT_EQ(GetObjectByNumber(7), s1);
    EXPECT_EQ(GetObjectByNumber(9), nullptr);

    // Written again, the drawing gives the same bytes.
    EXPECT_EQ(StoreDrawing(read), bytes);
}

TEST_F(ObjectNumberingTest, EmptyObjectListGivesTheFirstSchemeNumberZero)
{
    Drawing d;
    d.schemes.AddTail(new CScheme);
    const std::vector<BYTE> bytes = StoreDrawing(d);
    ASSERT_GE(bytes.size(), 4u);
    // The stream opens with the object count as a four-byte integer, zero here.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), (std::vector<BYTE>{0, 0, 0, 0}));

    Drawing read;
    LoadDrawing(bytes, read);
    EXPECT_TRUE(read.objects.IsEmpty());
    ASSERT_EQ(read.schemes.GetCount(), 1);
    // With no objects before it the scheme starts the numbering. Its number 0 is valid for a
    // lookup although 0 in a scheme field means none.
    EXPECT_EQ(GetObjectByNumber(0), read.schemes.GetHead());
}

TEST_F(ObjectNumberingTest, SchemeFieldZeroIsNoSchemeEvenThoughNumberZeroIsAnObject)
{
    Bytes s;
    // Two points, the second using the short tag 0x8001 for the class already introduced. Both
    // have the scheme field 0, while number 0 is point A itself; reading the field as a plain
    // number would make A its own scheme.
    s.i32(2).newClass("CMyObj").record("kPoint", "A", 0).word(0x8001).record("kPoint", "B", 0);
    s.i32(0);
    Drawing read;
    LoadDrawing(s.v, read);
    ASSERT_EQ(read.objects.GetCount(), 2);
    EXPECT_EQ(GetObjectByNumber(0), read.Object(0));
    EXPECT_EQ(read.Object(0)->m_scheme, nullptr);
    EXPECT_EQ(read.Object(1)->m_scheme, nullptr);
}

TEST_F(ObjectNumberingTest, ReferencesOutsideTheListsReadBackAsNoneNotAsTheFirstObject)
{
    CMyObj outside;
    Drawing d;
    d.objects.AddTail(new CMyObj);
    auto* group = new CGroupObj;
    // This member is in no stored list and therefore has no number. It lives on the stack, which
    // works because a group does not own its members.
    group->m_members.AddTail(&outside);
    group->m_members.AddTail(d.Object(0));
    d.objects.AddTail(group);
    const std::vector<BYTE> bytes = StoreDrawing(d);

    Drawing read;
    LoadDrawing(bytes, read);
    auto* members = &static_cast<CGroupObj*>(read.Object(1))->m_members;
    // The entry that can't be resolved stays as null instead of being dropped, so the second
    // member keeps its index.
    ASSERT_EQ(members->GetCount(), 2);
    EXPECT_EQ(GetObjectAt(*members, 0), nullptr);
    EXPECT_EQ(GetObjectAt(*members, 1), read.Object(0));
}

TEST_F(ObjectNumberingTest, EmptyMemberListReadsAndResolvesEmpty)
{
    Drawing d;
    d.objects.AddTail(new CGroupObj);
    // An empty group writes a member count of zero, and the loader must go on to the scheme count
    // right after it.
    const std::vector<BYTE> bytes = StoreDrawing(d);
    Drawing read;
    LoadDrawing(bytes, read);
    EXPECT_TRUE(static_cast<CGroupObj*>(read.Object(0))->m_members.IsEmpty());
}

// A count below 1 heads an empty list whatever its sign, and nothing after
// the scheme list is read: old writers left such lists and tails.
TEST_F(ObjectNumberingTest, CountsBelowOneAreEmptyListsAndBytesAfterTheListsAreNotRead)
{
    // Written as a sum because 2147483648 does not fit an int, so its negation is not an int
    // constant.
    constexpr int kIntMin = -2147483647 - 1;
    Drawing sound;
    BuildDrawing(sound);
    // A complete drawing plus one stray byte: it must load with its 7 objects and 2 schemes as if
    // the byte were not there.
    std::vector<BYTE> withTail = StoreDrawing(sound);
    withTail.push_back(0);
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        int objects;
        int schemes;
        int groupMembers; // of the first object, a group; -1: no group
    } cases[] = {
        {"object count -1", Bytes().i32(-1).i32(0).v, 0, 0, -1},
        {"object count INT_MIN", Bytes().i32(kIntMin).i32(0).v, 0, 0, -1},
        {"scheme count -1", Bytes().i32(1).newClass("CMyObj").record("kPoint", "A", 0).i32(-1).v, 1, 0, -1},
        {"scheme count INT_MIN", Bytes().i32(0).i32(kIntMin).v, 0, 0, -1},
        {"member count -1", Bytes().i32(1).newClass("CGroupObj").record("kGroup", "g", 0).i32(-1).i32(0).v, 1, 0, 0},
        {"a zero byte after two empty lists", Bytes().i32(0).i32(0).byte(0).v, 0, 0, -1},
        {"a word after the lists", Bytes().i32(0).i32(0).word(0x1234).v, 0, 0, -1},
        {"a zero byte after a saved drawing", withTail, 7, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing read;
        ASSERT_NO_THROW(LoadDrawing(c.bytes, read));
        EXPECT_EQ(read.objects.GetCount(), c.objects);
        EXPECT_EQ(read.schemes.GetCount(), c.schemes);
        // The cast to a group is valid just for the case that stores one; -1 keeps the other cases
        // away from it.
        if (c.groupMembers >= 0)
            EXPECT_EQ(static_cast<CGroupObj*>(read.Object(0))->m_members.GetCount(), c.groupMembers);
    }

    // A number list with such a count reads nothing more from the stream.
    for (const int count : {-1, kIntMin}) {
        SCOPED_TRACE(count);
        // The word after the count would be a first entry if the count were used carelessly. It
        // must still be unread afterwards, which leaves two bytes in the archive.
        std::vector<BYTE> bytes = Bytes().i32(count).word(7).v;
        CArchive in(bytes, CArchive::load);
        CMyObjList read;
        ReadObjectNumbers(read, in);
        EXPECT_TRUE(read.IsEmpty());
        EXPECT_EQ(in.GetRemaining(), sizeof(WORD));
        // Resolving an empty list must be harmless, as the loader does it for groups without
        // members.
        ResolveNumberList(read);
        EXPECT_TRUE(read.IsEmpty());
    }
}

TEST_F(ObjectNumberingTest, NumberListsReadAsPendingEntriesUntilResolved)
{
    CMyObj a, b;
    CMyObjList numbered;
    numbered.AddTail(&a);
    numbered.AddTail(&b);
    // Numbers restart at 0: a gets 0 and b gets 1.
    NumberObjectListFrom0(numbered, true);

    CMyObjList refs;
    refs.AddTail(&b);
    refs.AddTail(&a);
    refs.AddTail(static_cast<CMyObj*>(nullptr));
    std::vector<BYTE> bytes = Store([&](CArchive& ar) { WriteObjectNumbers(refs, ar); });
    // The count is a four-byte integer and each reference a word: 1 for b, 0 for a, and the
    // reserved number for null, so that null differs from the object with number 0.
    EXPECT_EQ(bytes, (Bytes().i32(3).word(1).word(0).word(kNoObjectNumber).v));

    CArchive in(bytes, CArchive::load);
    CMyObjList read;
    ReadObjectNumbers(read, in);
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(GetObjectAt(read, 0), nullptr); // pending: never a number posing as a pointer
    EXPECT_TRUE(read.IsPending(read.GetHeadPosition()));
    // Turns numbers into pointers in place, using the current numbering. It must run after the
    // objects have their numbers; the entry with the reserved number becomes an ordinary null.
    ResolveNumberList(read);
    EXPECT_EQ(GetObjectAt(read, 0), &b);
    EXPECT_EQ(GetObjectAt(read, 1), &a);
    EXPECT_EQ(GetObjectAt(read, 2), nullptr);
    EXPECT_FALSE(read.IsPending(read.GetHeadPosition()));
}

TEST_F(ObjectNumberingTest, ObjectValuesResolveToTheirObjectOrToNull)
{
    CMyObj a, b, outside;
    CMyObjList numbered;
    numbered.AddTail(&a);
    numbered.AddTail(&b);
    NumberObjectListFrom0(numbered, true);

    CVec<CVnt> values;
    values.Add(CVnt::MakeObject(&b));
    // outside was not numbered, so it is written as a reference to nothing.
    values.Add(CVnt::MakeObject(&outside));
    values.Add(CVnt(5));
    // A reference to nothing (an unset object variable) must not come back
    // as the first object.
    values.Add(CVnt::MakeObject(nullptr));
    std::vector<BYTE> bytes = Store([&](CArchive& ar) { values.Store(ar); });
    // An object value naming a number that does not exist.
    Bytes extra;
    // Built by hand because storing can't produce it: the type as an integer, then the number as a
    // word. Just 0 and 1 are in use, so 77 names no object.
    extra.i32(vntObject).word(77);
    // Four values were stored; raising the low byte of the leading count makes the reader take in
    // the appended one.
    bytes[0] = 5; // five values
    bytes.insert(bytes.end(), extra.v.begin(), extra.v.end());

    CArchive in(bytes, CArchive::load);
    CVec<CVnt> read;
    read.Load(in);
    ASSERT_EQ(read.GetCount(), 5);
    // Replaces numbers by pointers in the object values and leaves the plain integer 5 alone.
    ResolveNumbersInValues(read);
    EXPECT_EQ(read[0].GetObject(), &b);
    EXPECT_EQ(read[1].GetType(), vntObject);
    EXPECT_EQ(read[1].GetObject(), nullptr);
    EXPECT_EQ(read[2].GetInt(), 5);
    EXPECT_EQ(read[3].GetType(), vntObject);
    EXPECT_EQ(read[3].GetObject(), nullptr);
    // A number that can't be resolved gives a null object, but the value keeps its object type.
    EXPECT_EQ(read[4].GetType(), vntObject);
    EXPECT_EQ(read[4].GetObject(), nullptr);
}

TEST_F(ObjectNumberingTest, DamagedStreamsAreRefusedWithAClearError)
{
    struct Case {
        const char* what;
        Bytes stream;
    };
    std::vector<Case> cases;
    {
        Bytes s; // object B names itself (number 1) as its scheme
        s.i32(2).newClass("CMyObj").record("kPoint", "A", 0).word(0x8001).record("kPoint", "B", 1).i32(0);
        cases.push_back({"scheme number naming an object that is not a scheme", s});
    }
    {
        Bytes s;
        // The class itself is known and readable; it is refused because it stands in the wrong
        // list.
        s.i32(1).newClass("CScheme").record("kScheme", "a", 0).i32(0);
        cases.push_back({"a scheme in the object list", s});
    }
    {
        Bytes s;
        s.i32(0).i32(1).newClass("CMyObj").record("kPoint", "A", 0);
        cases.push_back({"a plain object in the scheme list", s});
    }
    {
        Bytes s;
        // Archive indices count classes and objects together from 1: the class takes 1 and A takes
        // 2. The second entry therefore names A again, and the list would hold, and later delete,
        // one object twice.
        s.i32(2).newClass("CMyObj").record("kPoint", "A", 0).word(2).i32(0);
        cases.push_back({"an entry referring back to an object read before", s});
    }
    {
        Bytes s;
        // A zero tag is the archive's null pointer. A null member of a group is allowed, but a
        // null entry in the object list is not.
        s.i32(1).word(0).i32(0);
        cases.push_back({"a null entry", s});
    }
    {
        Bytes s;
        s.i32(1).newClass("CNoSuchClass").record("kPoint", "A", 0).i32(0);
        cases.push_back({"a class nobody registered", s});
    }
    {
        Bytes s;
        // The count promises far more than the single record that follows, so it can't be used to
        // reserve memory or to run a loop unchecked.
        s.i32(0x7FFFFFFF).newClass("CMyObj").record("kPoint", "A", 0);
        cases.push_back({"an object count larger than the stream", s});
    }
    {
        Bytes s;
        s.i32(1).newClass("CGroupObj").record("kGroup", "g", 0).i32(0x40000000).word(0);
        cases.push_back({"a member count larger than the stream", s});
    }
    {
        Bytes s;
        s.i32(1).newClass("CMyObj").record("kPoint", "A", 0);
        // The five attributes take 20 bytes and the count before them 4, so this is the low byte
        // of the count. It changes 5 to 9.
        s.v[s.v.size() - 24] = 9; // the attribute count
        cases.push_back({"an attribute count above five", s});
    }
    {
        Bytes s;
        // The group is the first object and so has number 0, which is also the number of its one
        // member.
        s.i32(1).newClass("CGroupObj").record("kGroup", "g", 0).i32(1).word(0).i32(0);
        cases.push_back({"a group that is its own member", s});
    }
    {
        Bytes s;
        // g has number 0 and names 1, h has number 1 and names 0. The ring can be seen only after
        // both groups have been read.
        s.i32(2).newClass("CGroupObj").record("kGroup", "g", 0).i32(1).word(1);
        s.word(0x8001).record("kGroup", "h", 0).i32(1).word(0).i32(0);
        cases.push_back({"two groups that are members of each other", s});
    }
    {
        Bytes s; // g holds h, h holds k, k holds g
        // The members name 1, then 2, then 0, so no two of the groups refer to each other directly
        // and the check has to follow the whole chain.
        s.i32(3).newClass("CGroupObj").record("kGroup", "g", 0).i32(1).word(1);
        s.word(0x8001).record("kGroup", "h", 0).i32(1).word(2);
        s.word(0x8001).record("kGroup", "k", 0).i32(1).word(0).i32(0);
        cases.push_back({"three groups in a ring", s});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing read;
        read.objects.AddTail(new CMyObj); // present before: must stay as it is
        // A plain try block instead of EXPECT_THROW, because the text of the exception is checked
        // as well.
        try {
            LoadDrawing(c.stream.v, read);
            ADD_FAILURE() << "accepted";
        } catch (const CArchiveException& e) {
            EXPECT_STRNE(e.what(), "");
        }
        // A refused stream must leave both lists as they were: the entries read before the error
        // are taken out again and the earlier object stays.
        EXPECT_EQ(read.objects.GetCount(), 1);
        EXPECT_TRUE(read.schemes.IsEmpty());
    }
}

TEST_F(ObjectNumberingTest, NestedGroupsAndSharedMembersLoad)
{
    Bytes s; // g (number 0) holds h and the point p, h holds p too
    // g names the numbers 1 and 2 before those objects have been read, so references can be
    // resolved only at the end of the load. One point shared by two groups is no ring and must be
    // accepted.
    s.i32(3).newClass("CGroupObj").record("kGroup", "g", 0).i32(2).word(1).word(2);
    s.word(0x8001).record("kGroup", "h", 0).i32(1).word(2);
    // The point belongs to a class new to this stream, so it needs a full class entry; h could use
    // the short tag of the first class.
    s.newClass("CMyObj").record("kPoint", "p", 0).i32(0);
    Drawing read;
    LoadDrawing(s.v, read);
    ASSERT_EQ(read.objects.GetCount(), 3);
    auto* g = static_cast<CGroupObj*>(read.Object(0));
    auto* h = static_cast<CGroupObj*>(read.Object(1));
    EXPECT_EQ(GetObjectAt(g->m_members, 0), h);
    EXPECT_EQ(GetObjectAt(g->m_members, 1), read.Object(2));
    EXPECT_EQ(GetObjectAt(h->m_members, 0), read.Object(2));
}

TEST_F(ObjectNumberingTest, TruncatedAndBitFlippedDrawingsNeverCrash)
{
    Drawing original;
    BuildDrawing(original);
    const std::vector<BYTE> bytes = StoreDrawing(original);

    // Cuts the stream at each length from zero to one byte short. Even the loss of the last byte
    // must be refused, since the counts promise more than is there.
    for (size_t n = 0; n < bytes.size(); ++n) {
        Drawing read;
        EXPECT_THROW(LoadDrawing(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(n)), read),
                     CArchiveException)
            << "cut at " << n;
        // The objects read before the cut must not stay behind in the list.
        EXPECT_TRUE(read.objects.IsEmpty());
    }

    int accepted = 0;
    int refused = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Flips the lowest bit, a middle bit, the top bit or the whole byte. The elements are
        // spelled BYTE{...} so that the list has that type and not int.
        for (BYTE mask : {BYTE{0x01}, BYTE{0x10}, BYTE{0x80}, BYTE{0xFF}}) {
            std::vector<BYTE> damaged = bytes;
            damaged[i] ^= mask;
            Drawing read;
            // Another type of exception is not caught below and fails the test. An archive error
            // from the second store does land in the handler, where the check for an empty list
            // then fails if objects had been loaded.
            try {
                LoadDrawing(damaged, read);
                ++accepted;
                // Whatever was accepted is consistent enough to be written again.
                ResetObjectNumbers();
                (void)StoreDrawing(read);
            } catch (const CArchiveException&) {
                ++refused;
                EXPECT_TRUE(read.objects.IsEmpty());
            }
        }
    }
    // Both outcomes must occur; otherwise the loop would have exercised just one of the two paths.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(ObjectNumberingTest, StoringRefusesMoreObjectsThanNumbersAndNullEntries)
{
    CMyObj one;
    CMyObjList many;
    // One object repeated is enough: the limit applies to the number of entries, and the list
    // holds pointers alone. One entry above the limit must be refused.
    for (int i = 0; i < kMaxNumberedObjects + 1; ++i)
        many.AddTail(&one);
    CMyObjList none;
    EXPECT_THROW(Store([&](CArchive& ar) { StoreObjectLists(many, none, ar); }), CArchiveException);

    CMyObjList withNull;
    withNull.AddTail(static_cast<CMyObj*>(nullptr));
    // The writer refuses the null entry itself, matching the loader, which does not accept one in
    // a stream.
    EXPECT_THROW(Store([&](CArchive& ar) { StoreObjectLists(withNull, none, ar); }), CArchiveException);
}

TEST_F(ObjectNumberingTest, NumbersContinueAcrossListsAndRestartOnReset)
{
    CMyObj a, b, c;
    CMyObjList first, second;
    first.AddTail(&a);
    first.AddTail(&b);
    second.AddTail(&c);
    NumberObjectListFrom0(first, true);
    // Carries on where the first list ended: a has 0, b has 1, so c gets 2.
    NumberObjectList(second);
    EXPECT_EQ(GetObjectNumber(&c), 2);
    EXPECT_EQ(NumberedObjectCount(), 3);
    // Restarting drops the earlier numbers, so a and b no longer have one and c goes from 2 to 0.
    NumberObjectListFrom0(second, true);
    EXPECT_EQ(GetObjectNumber(&c), 0);
    // 0 is returned both for the first object and for one without a number. GetStoredObjectNumber
    // tells the two apart through the reserved value.
    EXPECT_EQ(GetObjectNumber(&a), 0); // no number any more
    EXPECT_EQ(GetStoredObjectNumber(&a), kNoObjectNumber);
    EXPECT_EQ(GetObjectByNumber(1), nullptr);
}

// Objects read from a file stand in increasing address order, and their
// numbers are found by a search in the table of numbers; any other order
// takes the reverse map. Either way every object answers the number it was
// given last (a number handed out again after the wrap takes it from the
// object that had it), and an object without a number answers none, asked
// in order, in reverse and far apart.
TEST_F(ObjectNumberingTest, NumbersAnswerTheSameInAnyAddressOrder)
{
    constexpr int kCount = 70000; // beyond the 65536 numbers, for the wrap
    // One array, so a higher index means a higher address and the index lists below decide the
    // address order.
    const std::unique_ptr<CMyObj[]> pool(new CMyObj[kCount]);
    struct Case {
        const char* what;
        std::vector<std::vector<int>> lists; // pool indices, list by list
    };
    // Produces indices from the first value up to, but not including, the second. A negative step
    // counts down: run(2999, -1, -1) ends with 0.
    auto run = [](int from, int to, int step) {
        std::vector<int> out;
        for (int i = from; step > 0 ? i < to : i > to; i += step)
            out.push_back(i);
        return out;
    };
    std::vector<int> oneOutOfOrder = run(0, 1000, 1);
    std::swap(oneOutOfOrder[500], oneOutOfOrder[501]);
    std::vector<int> repeated = run(0, 100, 1);
    // Object 50 is numbered a second time at place 100, and the later number is the one it must
    // answer.
    repeated.push_back(50);
    const std::vector<Case> cases = {
        {"ascending", {run(0, 3000, 1)}},
        {"ascending over two lists", {run(0, 2000, 1), run(2000, 2500, 1)}},
        {"a second list that goes back", {run(1000, 2000, 1), run(0, 10, 1)}},
        {"descending", {run(2999, -1, -1)}},
        {"one pair out of order", {oneOutOfOrder}},
        {"an object listed twice", {repeated}},
        {"every other object", {run(0, 4000, 2)}},
        {"past the last number", {run(0, kCount, 1)}},
        {"every number, then a list past them", {run(0, 0x10000, 1), run(0x10000, kCount, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What the numbering must answer: the last number given to each
        // object, and none to an object whose number went to another.
        std::vector<int> expected(kCount, -1);
        // The reverse of expected: for each number, the pool index of the object that has it, or
        // -1. It shows who loses a number after the wrap.
        std::vector<int> holder(0x10000, -1);
        int counter = 0;
        // Numbers left over from the case before would shift the counter and spoil the model.
        ResetObjectNumbers();
        std::vector<std::unique_ptr<CMyObjList>> lists;
        for (const std::vector<int>& indices : c.lists) {
            lists.push_back(std::make_unique<CMyObjList>());
            for (const int i : indices) {
                lists.back()->AddTail(&pool[static_cast<size_t>(i)]);
                // After the wrap object 65536 takes number 0 from object 0, which then has none.
                // With 70000 objects this happens to the first 4464. The old holder is cleared
                // before the new one is set, so an object given its own number again would keep
                // it.
                if (holder[static_cast<size_t>(counter)] >= 0)
                    expected[static_cast<size_t>(holder[static_cast<size_t>(counter)])] = -1;
                holder[static_cast<size_t>(counter)] = i;
                expected[static_cast<size_t>(i)] = counter;
                // 65535 is followed by 0.
                counter = (counter + 1) & 0xFFFF;
            }
            // Numbers the list after the model has gone through it, continuing from the lists
            // before.
            NumberObjectList(*lists.back());
        }
        // Asks for the whole pool, including objects in none of the lists, which must answer that
        // they have no number.
        std::vector<int> asked = run(0, kCount, 1);
        const std::vector<int> backwards = run(kCount - 1, -1, -1);
        asked.insert(asked.end(), backwards.begin(), backwards.end());
        // Nine questions far apart: the indices run 0, 7703, 15406 and so on. The largest product,
        // 63352 * 31337, still fits an int.
        for (int i = 0; i < kCount; i += 7919)
            asked.push_back((i * 31337) % kCount);
        int wrong = 0;
        for (const int i : asked) {
            const int number = expected[static_cast<size_t>(i)];
            const WORD answer = GetStoredObjectNumber(&pool[static_cast<size_t>(i)]);
            // Counts each mismatch but reports the first five alone, so a broken numbering does
            // not flood the output.
            if (answer != (number < 0 ? kNoObjectNumber : static_cast<WORD>(number)) && ++wrong <= 5)
                ADD_FAILURE() << "object " << i << " answers " << answer << ", expected " << number;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(GetObjectNumber(nullptr), 0);
    }
    // The pool is freed when the test ends, and the numbering is shared with later tests, so its
    // addresses must not stay registered.
    ResetObjectNumbers();
}

TEST_F(ObjectNumberingTest, CopyMapRelinksCopiedLists)
{
    CMyObj a, b, c, a2, c2, b2;
    RegisterCopy(&a, &b2); // replaced below
    // A second registration for the same object replaces the first, so a leads to a2 and no longer
    // to b2.
    RegisterCopy(&a, &a2);
    RegisterCopy(&c, &c2);
    EXPECT_EQ(GetCopyOf(&a), &a2);
    EXPECT_EQ(GetCopyOf(&b), nullptr);

    CMyObjList in, out;
    in.AddTail(&c);
    in.AddTail(&b);
    in.AddTail(&a);
    // Looks up the copy of each entry in order. b has no copy and leaves a null, so out keeps the
    // length and the places of in.
    MapObjectList(out, in);
    ASSERT_EQ(out.GetCount(), 3);
    EXPECT_EQ(GetObjectAt(out, 0), &c2);
    EXPECT_EQ(GetObjectAt(out, 1), nullptr);
    EXPECT_EQ(GetObjectAt(out, 2), &a2);

    CPtrVec<CMyObj> selected;
    selected.Add(&b2);
    // Writes by index: selected grows from 1 to 3 entries, place 0 changes from b2 to c2 and place
    // 2 becomes a2. An entry without a copy is not written, so place 1 keeps the null it got when
    // the vector grew.
    CopyMapSelected(selected, in);
    ASSERT_EQ(selected.GetCount(), 3);
    EXPECT_EQ(selected[0], &c2);
    EXPECT_EQ(selected[1], nullptr); // grown, not written
    EXPECT_EQ(selected[2], &a2);

    // The map is shared state and holds the addresses of locals of this test, so it is emptied
    // before they go out of scope.
    ResetCopyMap();
    EXPECT_EQ(GetCopyOf(&a), nullptr);
}
