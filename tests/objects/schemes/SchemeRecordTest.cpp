// Schemes and their records: construction, copying, rectangles and the
// stored form, including damaged streams.
#include <algorithm>
#include <cstring>
#include <string>

#include "SchemesTestSupport.h"
#include "kinds/KindRegistry.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectNumbering.h"
#include "support/ArchiveBytes.h"
#include "support/ObjectListContents.h"

using namespace schemetest;
using namespace kvltest;

namespace {

class SchemeRecordTest : public SchemesTest {
protected:
    // A (base) -> B (kSegment, params 7, 2.5) -> C (kCircle), plus D built on
    // A and B (kLine) and a base E that nothing uses; F outside every scheme.
    void BuildFigure()
    {
        a = NewObject(kPoint, {1, 1});
        b = NewObject(kSegment, {2, 2}, 2);
        c = NewObject(kCircle, {3, 3}, 2);
        d = NewObject(kLine, {4, 4}, 2);
        e = NewObject(kPoint, {5, 5});
        f = NewObject(kPoint, {6, 6});
        CVec<CVnt> params;
        params.Add(CVnt(7));
        params.Add(CVnt(2.5));
        params.Add(CVnt::MakeObject(e));
        params.Add(CVnt::MakeKind(kCircle));
        scheme = NewScheme(a, b, kSegment, &params);
        ASSERT_NE(scheme, nullptr);
        scheme->AddMember(b, c, kCircle, nullptr);
        CMyObjList masters;
        masters.AddTail(a);
        masters.AddTail(b);
        scheme->AddMemberWithMasters(masters, d, kLine, nullptr);
        scheme->AddBaseMember(e);
    }

    std::vector<BYTE> StoreDocument(CKorvalineDoc& doc)
    {
        return Store([&](CArchive& ar) { StoreObjectLists(doc.m_objects, doc.m_schemes, ar); });
    }

    PointsObject* a = nullptr;
    PointsObject* b = nullptr;
    PointsObject* c = nullptr;
    PointsObject* d = nullptr;
    PointsObject* e = nullptr;
    PointsObject* f = nullptr;
    CScheme* scheme = nullptr;
};

// The lists read back into a second document, which owns what was read.
struct ReadBack {
    CKorvalineDoc doc;
    void Load(std::vector<BYTE> bytes)
    {
        CArchive ar(bytes, CArchive::load);
        ar.m_pDocument = &doc;
        LoadObjectLists(doc.m_objects, doc.m_schemes, ar);
    }
    CMyObj* Object(int i) { return GetObjectAt(doc.m_objects, i); }
    CScheme* Scheme(int i) { return static_cast<CScheme*>(GetObjectAt(doc.m_schemes, i)); }
};

} // namespace

TEST_F(SchemeRecordTest, SchemeOfTwoObjectsRecordsBothAndJoinsTheDocument)
{
    PointsObject* first = NewObject();
    PointsObject* second = NewObject(kSegment, {}, 2);
    CVec<CVnt> params;
    params.Add(CVnt(3));
    CScheme* s = NewScheme(first, second, kSegment, &params);
    ASSERT_NE(s, nullptr);
    params.Add(CVnt(4)); // the record holds a copy

    const CDepData* r1 = s->GetRecord(first);
    const CDepData* r2 = s->GetRecord(second);
    ASSERT_NE(r1, nullptr);
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r1->m_level, 0);
    EXPECT_EQ(r1->m_depKind, kNoKind);
    EXPECT_EQ(ObjectsIn(const_cast<CMyObjList&>(r1->m_dependents)), std::vector<CMyObj*>{second});
    EXPECT_EQ(r2->m_level, 1);
    EXPECT_EQ(r2->m_depKind, kSegment);
    EXPECT_EQ(ObjectsIn(const_cast<CMyObjList&>(r2->m_masters)), std::vector<CMyObj*>{first});
    ASSERT_EQ(r2->m_params.GetCount(), 1);
    EXPECT_EQ(r2->m_params[0].GetInt(), 3);
    EXPECT_EQ(first->m_scheme, s);
    EXPECT_EQ(second->m_scheme, s);
    EXPECT_EQ(ObjectsIn(s->m_base), std::vector<CMyObj*>{first});
    EXPECT_EQ(m_doc->m_schemes.Find(s) != nullptr, true);
    EXPECT_FALSE(s->m_name.IsEmpty());

    CDepData* record = s->GetRecord(first);
    EXPECT_FALSE(record->AddDependent(second));
    EXPECT_EQ(record->m_dependents.GetCount(), 1);
}

TEST_F(SchemeRecordTest, DeletingASchemeFreesItsMembersButKeepsThem)
{
    BuildFigure();
    m_doc->RemoveScheme(scheme);
    delete scheme;
    for (PointsObject* obj : {a, b, c, d, e}) {
        EXPECT_EQ(obj->m_scheme, nullptr);
        EXPECT_TRUE(m_doc->ContainsObject(obj));
    }
}

TEST_F(SchemeRecordTest, CloneCopiesMembersAndRecordsOntoTheCopies)
{
    BuildFigure();
    CMyObjList all;
    CMyObjList selected;
    b->m_selected = 1;
    CScheme* copy = scheme->CloneWithLists(all, selected);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetMemberCount(), 5);
    EXPECT_EQ(all.GetCount(), 5);
    ASSERT_EQ(selected.GetCount(), 1);

    CMyObj* b2 = GetCopyOf(b);
    CMyObj* a2 = GetCopyOf(a);
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(selected.GetHead(), b2);
    EXPECT_EQ(b2->m_scheme, copy);
    const CDepData* r = copy->GetRecord(b2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_level, 1);
    EXPECT_EQ(r->m_params.GetCount(), 4);
    EXPECT_EQ(ObjectsIn(const_cast<CMyObjList&>(r->m_masters)), std::vector<CMyObj*>{a2});
    EXPECT_EQ(ObjectsIn(const_cast<CMyObjList&>(r->m_dependents)),
              (std::vector<CMyObj*>{GetCopyOf(c), GetCopyOf(d)}));
    EXPECT_EQ(ObjectsIn(copy->m_base), (std::vector<CMyObj*>{a2, GetCopyOf(e)}));
    EXPECT_FALSE(m_doc->ContainsObject(b2));

    // The source is untouched.
    EXPECT_EQ(b->m_scheme, scheme);
    EXPECT_EQ(scheme->GetRecord(b)->m_masters.GetHead(), a);

    std::vector<CMyObj*> copies = ObjectsIn(all);
    delete copy;
    for (CMyObj* obj : copies)
        delete obj;
}

namespace {

// Objects whose copies can be made only so many times: the next copy after
// that fails, as it does when memory runs out.
class CountedCopyObject : public PointsObject {
public:
    using PointsObject::PointsObject;
    static inline int s_copiesLeft = 0;
    CMyObj* Clone() const override
    {
        if (s_copiesLeft <= 0)
            return nullptr;
        --s_copiesLeft;
        return new CountedCopyObject(*this);
    }
};

} // namespace

TEST_F(SchemeRecordTest, CopyThatFailsPartWayLeavesNoCopiesBehind)
{
    // Three members; the second copy fails, whichever member it is of.
    CountedCopyObject first(kPoint, {{1, 1}});
    CountedCopyObject second(kSegment, {{2, 2}, {3, 3}});
    CountedCopyObject third(kCircle, {{4, 4}, {5, 5}});
    CScheme source(&first);
    source.AddMember(&first, &second, kSegment, nullptr);
    source.AddMember(&second, &third, kCircle, nullptr);
    CountedCopyObject::s_copiesLeft = 1;
    EXPECT_EQ(source.Clone(), nullptr);
    // The copy made before the failure was freed: the copy map must not
    // hand it out to whoever maps references next.
    for (CMyObj* member : {static_cast<CMyObj*>(&first), static_cast<CMyObj*>(&second), static_cast<CMyObj*>(&third)})
        EXPECT_EQ(GetCopyOf(member), nullptr);
    // The source is untouched.
    EXPECT_EQ(source.GetMemberCount(), 3);
    EXPECT_EQ(second.m_scheme, &source);
}

TEST_F(SchemeRecordTest, RectanglesOfMembersWithEmptyRectanglesAreEmpty)
{
    // Boxes of no extent have a one-pixel device rectangle; members whose
    // rectangles are all empty need a class of their own.
    struct Hollow : PointsObject {
        CRect* GetBoundingRect(CRect* out) override
        {
            out->SetRect(5, 5, 5, 9);
            return out;
        }
        CRect* GetScreenRect(CRect* out) override { return GetBoundingRect(out); }
    };
    auto* x = new Hollow;
    auto* y = new Hollow;
    m_doc->AddObject(x);
    m_doc->AddObject(y);
    CScheme s(x);
    s.AddMember(x, y, kSegment, nullptr);
    CRect r(1, 2, 3, 4);
    EXPECT_EQ(*s.GetBoundingRect(&r), CRect(0, 0, 0, 0));
    EXPECT_EQ(*s.GetScreenRect(&r), CRect(0, 0, 0, 0));
}

TEST_F(SchemeRecordTest, StoredFormRoundTripsToTheByte)
{
    BuildFigure();
    const std::vector<BYTE> bytes = StoreDocument(*m_doc);

    ReadBack read;
    read.Load(bytes);
    ASSERT_EQ(read.doc.m_schemes.GetCount(), 1);
    CScheme* s = read.Scheme(0);
    CMyObj* ra = read.Object(0);
    CMyObj* rb = read.Object(1);
    CMyObj* rc = read.Object(2);
    CMyObj* rd = read.Object(3);
    CMyObj* re = read.Object(4);
    CMyObj* rf = read.Object(5);
    for (CMyObj* obj : {ra, rb, rc, rd, re})
        EXPECT_EQ(obj->m_scheme, s);
    EXPECT_EQ(rf->m_scheme, nullptr);

    const struct {
        CMyObj* obj;
        int level;
        int kind;
        std::vector<CMyObj*> masters;
        std::vector<CMyObj*> dependents;
    } expected[] = {
        {ra, 0, kNoKind, {}, {rb, rd}}, {rb, 1, kSegment, {ra}, {rc, rd}}, {rc, 2, kCircle, {rb}, {}},
        {rd, 2, kLine, {ra, rb}, {}},   {re, 0, kNoKind, {}, {}},
    };
    for (const auto& x : expected) {
        const CDepData* r = s->GetRecord(x.obj);
        ASSERT_NE(r, nullptr) << x.obj->m_name.ToUtf8();
        EXPECT_EQ(r->m_level, x.level);
        EXPECT_EQ(r->m_depKind, x.kind);
        EXPECT_EQ(ObjectsIn(const_cast<CMyObjList&>(r->m_masters)), x.masters);
        EXPECT_EQ(ObjectsIn(const_cast<CMyObjList&>(r->m_dependents)), x.dependents);
    }
    const CDepData* rbRecord = s->GetRecord(rb);
    ASSERT_EQ(rbRecord->m_params.GetCount(), 4);
    EXPECT_EQ(rbRecord->m_params[0].GetInt(), 7);
    EXPECT_DOUBLE_EQ(rbRecord->m_params[1].GetDouble(), 2.5);
    EXPECT_EQ(rbRecord->m_params[2].GetObject(), re);
    EXPECT_EQ(rbRecord->m_params[3].GetType(), vntSymbolic);
    EXPECT_EQ(rbRecord->m_params[3].GetInt(), kCircle);
    // The base list holds exactly the level-0 members in file order.
    EXPECT_EQ(ObjectsIn(s->m_base), (std::vector<CMyObj*>{ra, re}));

    EXPECT_EQ(StoreDocument(read.doc), bytes);
}

TEST_F(SchemeRecordTest, MembersOfABaseGroupAreNotReadAsBaseMembers)
{
    // A group that is a base member: its members share its level 0 with the
    // group-member kind. Only the group is a base member, before and after
    // the drawing is written and read.
    PointsObject* p = NewObject(kPoint, {1, 2});
    PointsObject* q = NewObject(kPoint, {3, 4});
    PointsObject* built = NewObject(kSegment, {5, 6}, 2);
    auto* group = new CGroupObj;
    group->m_doc = m_doc.get();
    group->m_members.AddTail(p);
    group->m_members.AddTail(q);
    m_doc->AddObject(group);
    CScheme* s = NewScheme(group, built, kSegment, nullptr);
    ASSERT_NE(s, nullptr);
    group->SetMembersScheme(s);
    group->SetMembersLevel(0);
    ASSERT_EQ(ObjectsIn(s->m_base), std::vector<CMyObj*>{group});

    ReadBack read;
    read.Load(StoreDocument(*m_doc));
    ASSERT_EQ(read.doc.m_schemes.GetCount(), 1);
    CScheme* r = read.Scheme(0);
    CMyObj* rp = read.Object(0);
    CMyObj* rq = read.Object(1);
    CMyObj* rgroup = read.Object(3);
    ASSERT_EQ(r->GetMemberCount(), 4);
    EXPECT_EQ(r->GetRecord(rp)->m_depKind, kGroupMember);
    EXPECT_EQ(ObjectsIn(r->m_base), std::vector<CMyObj*>{rgroup});
    // Dropping the base members nothing is built on must keep the group
    // whole: its members stay in the scheme.
    r->PruneBaseMembers();
    EXPECT_EQ(rp->m_scheme, r);
    EXPECT_EQ(rq->m_scheme, r);
    EXPECT_NE(r->GetRecord(rq), nullptr);
}

TEST_F(SchemeRecordTest, KindNamesAreStoredAsTheRegistrySpellsThem)
{
    BuildFigure();
    const std::vector<BYTE> bytes = StoreDocument(*m_doc);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\x07kNoKind"), std::string::npos);
    EXPECT_NE(text.find("\x08kSegment"), std::string::npos);

    // A name nobody registered reads as -1 (and such a member is never
    // recomputed, but the file loads).
    std::string patched = text;
    const size_t at = patched.find("\x08kSegment", patched.find("\x07kScheme"));
    patched.replace(at, 9, "\x08kZegment");
    ReadBack read;
    read.Load(std::vector<BYTE>(patched.begin(), patched.end()));
    EXPECT_EQ(read.Scheme(0)->GetRecord(read.Object(1))->m_depKind, -1);
}

TEST_F(SchemeRecordTest, SchemeWithoutMembersStoresCountZero)
{
    auto* empty = new CScheme;
    m_doc->m_schemes.AddTail(empty);
    const std::vector<BYTE> bytes = StoreDocument(*m_doc);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 4, bytes.end()), (std::vector<BYTE>{0, 0, 0, 0}));
    ReadBack read;
    read.Load(bytes);
    ASSERT_EQ(read.doc.m_schemes.GetCount(), 1);
    EXPECT_EQ(read.Scheme(0)->GetMemberCount(), 0);
}

TEST_F(SchemeRecordTest, EveryTruncationAndByteFlipIsRefusedOrReadWithoutHarm)
{
    BuildFigure();
    CGroupObj* group = new CGroupObj;
    group->m_doc = m_doc.get();
    group->m_members.AddTail(c);
    m_doc->AddObject(group);
    scheme->AddMember(c, group, kGroup, nullptr);
    const std::vector<BYTE> bytes = StoreDocument(*m_doc);

    for (size_t n = 0; n < bytes.size(); ++n) {
        ReadBack read;
        EXPECT_THROW(read.Load(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(n))),
                     CArchiveException)
            << "truncated at " << n;
        EXPECT_TRUE(read.doc.m_objects.IsEmpty());
        EXPECT_TRUE(read.doc.m_schemes.IsEmpty());
    }
    // Flipped bytes either are refused with the loader's exception or give a
    // drawing whose every scheme member names its scheme.
    int refused = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (BYTE flip : {BYTE{0x01}, BYTE{0x80}, BYTE{0xFF}}) {
            std::vector<BYTE> damaged = bytes;
            damaged[i] ^= flip;
            ReadBack read;
            try {
                read.Load(damaged);
            } catch (const CArchiveException&) {
                ++refused;
                continue;
            }
            for (POSITION pos = read.doc.m_objects.GetHeadPosition(); pos != nullptr;) {
                CMyObj* obj = read.doc.m_objects.GetNext(pos);
                if (obj->m_scheme != nullptr) {
                    ASSERT_NE(obj->m_scheme->GetRecord(obj), nullptr) << "byte " << i;
                }
            }
            // Recomputing what was read ends, whatever the levels say.
            for (POSITION pos = read.doc.m_schemes.GetHeadPosition(); pos != nullptr;) {
                auto* s = static_cast<CScheme*>(read.doc.m_schemes.GetNext(pos));
                CRect dirty;
                s->UpdateAll(&dirty);
            }
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(SchemeRecordTest, MembershipThatObjectsAndSchemesDisagreeOnIsRefused)
{
    BuildFigure();
    const std::vector<BYTE> good = StoreDocument(*m_doc);

    struct Case {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
        const char* message;
    };
    // The scheme number is the WORD after the box and name of each object
    // record; f (object 5) is outside the scheme, the scheme is number 6.
    const Case cases[] = {
        {"an object names a scheme that has no record for it",
         [&](std::vector<BYTE>&) {
             f->m_scheme = scheme; // written as number 6, without a record
         },
         "holds no record"},
        {"a scheme records an object that names no scheme",
         [&](std::vector<BYTE>&) {
             e->m_scheme = nullptr; // still a key of the scheme
         },
         "does not belong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScheme* saveF = f->m_scheme;
        CScheme* saveE = e->m_scheme;
        std::vector<BYTE> unused;
        c.damage(unused);
        const std::vector<BYTE> bytes = StoreDocument(*m_doc);
        f->m_scheme = saveF;
        e->m_scheme = saveE;
        ReadBack read;
        try {
            read.Load(bytes);
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& ex) {
            EXPECT_NE(std::string(ex.what()).find(c.message), std::string::npos) << ex.what();
        }
        EXPECT_TRUE(read.doc.m_objects.IsEmpty());
    }
    ReadBack read;
    read.Load(good);
}

TEST_F(SchemeRecordTest, MemberNumbersThatNameNoObjectOrRepeatAreRefused)
{
    PointsObject* x = NewObject();
    PointsObject* y = NewObject(kSegment);
    NewScheme(x, y, kSegment, nullptr);
    const std::vector<BYTE> bytes = StoreDocument(*m_doc);
    // The scheme's member entries follow its record: count 2, then WORD 0
    // (x) and x's record, WORD 1 (y) and y's record.
    const std::string text(bytes.begin(), bytes.end());
    const size_t kindName = text.find("\x07kNoKind");
    ASSERT_NE(kindName, std::string::npos);
    const size_t firstNumber = kindName - 4 - 2; // level int, then the WORD before it
    ASSERT_EQ(bytes[firstNumber], 0);
    const struct {
        const char* what;
        WORD number;
    } cases[] = {{"a number past the objects", 9}, {"the number of the scheme itself", 2}, {"x twice", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> damaged = bytes;
        if (c.number == 1) {
            // y's entry names x as well.
            const size_t second = text.find("\x08kSegment", kindName) - 4 - 2;
            damaged[second] = 0;
        } else {
            damaged[firstNumber] = static_cast<BYTE>(c.number);
        }
        ReadBack read;
        EXPECT_THROW(read.Load(damaged), CArchiveException);
        EXPECT_TRUE(read.doc.m_schemes.IsEmpty());
    }
}
