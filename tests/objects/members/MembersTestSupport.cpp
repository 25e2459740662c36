/*
 * Builds small figures for the member tests and checks that the links between objects, schemes and
 * document agree. Test objects enter and leave a shared set of addresses as they are destroyed and
 * created, so a test can ask about an object after its deletion without touching it. The builder
 * methods make objects, loose or in the document, and join them into schemes. ExpectWhole then
 * walks the schemes, their records and the object list, and reports links that hold in one
 * direction only.
 */
#include "MembersTestSupport.h"

#include "objects/GroupObj.h"
#include "support/ObjectListContents.h"

namespace memberstest {

using kvltest::ObjectsIn;

IMPLEMENT_SERIAL(MPoint, PointsObject, 0)

std::unordered_set<const void*>& Deleted()
{
    // One set for the whole program, created on first use. It holds bare addresses, which may be
    // compared but not followed.
    static std::unordered_set<const void*> deleted;
    return deleted;
}

// A new object may take the place of one deleted before.
MPoint::MPoint() { Deleted().erase(this); }

// Takes m_failClone along, so a copy refuses or allows copying just as its original does.
MPoint::MPoint(const MPoint& other) : PointsObject(other), m_failClone(other.m_failClone)
{
    Deleted().erase(this);
}

MPoint::MPoint(int kind, Ccmplx at) : PointsObject(kind, {at}) { Deleted().erase(this); }

MPoint::~MPoint() { Deleted().insert(this); }

// Returning null lets a test make a copy operation fail partway, at an object of its choice.
CMyObj* MPoint::Clone() const { return m_failClone ? nullptr : new MPoint(*this); }

List::List(std::initializer_list<CMyObj*> objects) : CMyObjList(10)
{
    for (CMyObj* obj : objects)
        AddTail(obj);
}

void MembersTest::SetUp()
{
    // Addresses from the previous test would otherwise still count as deleted.
    Deleted().clear();
    kvltest::DrawingTest::SetUp();
}

MPoint* MembersTest::NewLooseObject(int kind, Ccmplx at)
{
    auto* obj = new MPoint(kind, at);
    // Set by hand, because a loose object does not pass through AddToDocument.
    obj->m_doc = m_doc.get();
    return obj;
}

MPoint* MembersTest::NewObject(int kind, Ccmplx at) { return AddToDocument(new MPoint(kind, at)); }

CScheme* MembersTest::Build(CObList& masters, CMyObj* obj, int depKind)
{
    CScheme* s = JoinSchemeMany(masters, obj, depKind, nullptr);
    // Does not stop the test: a null scheme is reported and still returned to the caller.
    EXPECT_NE(s, nullptr);
    return s;
}

CScheme* MembersTest::Build(CMyObj* master, CMyObj* obj, int depKind)
{
    List masters{master};
    return Build(masters, obj, depKind);
}

namespace {

bool Holds(const CObList& list, const CMyObj* obj) { return list.Find(obj) != nullptr; }

// Checks one record against the records of its masters and dependants. A failed assertion leaves
// only this function, so the caller goes on with the next member.
void ExpectRecordWhole(const CScheme& s, CMyObj* obj, const CDepData& record)
{
    EXPECT_EQ(obj->m_scheme, &s) << "a member names another scheme";
    for (CMyObj* master : ObjectsIn(record.m_masters)) {
        const CDepData* own = s.GetRecord(master);
        ASSERT_NE(own, nullptr) << "a master that is no member";
        // A group lists its members in m_members and not among its dependants, and they share its
        // level: a group at level 2 has members at level 2. For other kinds the level must be
        // strictly above that of each master.
        if (record.m_depKind == kGroupMember) {
            auto* group = dynamic_cast<CGroupObj*>(master);
            ASSERT_NE(group, nullptr);
            EXPECT_TRUE(Holds(group->m_members, obj));
            EXPECT_EQ(record.m_level, own->m_level);
        } else {
            EXPECT_TRUE(Holds(own->m_dependents, obj)) << "a master that does not list its dependant";
            EXPECT_GT(record.m_level, own->m_level);
        }
    }
    // The same link seen from the other end, which finds a dependant whose record no longer names
    // this master.
    for (CMyObj* dependent : ObjectsIn(record.m_dependents)) {
        const CDepData* own = s.GetRecord(dependent);
        ASSERT_NE(own, nullptr) << "a dependant that is no member";
        EXPECT_TRUE(Holds(own->m_masters, obj)) << "a dependant that does not list its master";
    }
    if (record.m_depKind == kNoKind) {
        EXPECT_TRUE(Holds(s.m_base, obj)) << "a member of kind 0 outside the base list";
        EXPECT_EQ(record.m_level, 0);
        EXPECT_TRUE(record.m_masters.IsEmpty());
    }
}

} // namespace

void MembersTest::ExpectWhole(bool inDocument) const
{
    for (CMyObj* entry : ObjectsIn(m_doc->m_schemes)) {
        auto* s = dynamic_cast<CScheme*>(entry);
        ASSERT_NE(s, nullptr);
        for (const auto& [member, value] : s->m_records) {
            auto* obj = static_cast<CMyObj*>(member);
            ASSERT_NE(obj, nullptr);
            // Must come before ExpectRecordWhole, which reads from the object; up to here only its
            // address is used.
            ASSERT_EQ(Deleted().count(obj), 0u) << "a scheme names a deleted object";
            if (inDocument) {
                EXPECT_TRUE(Holds(m_doc->m_objects, obj)) << "a member outside the document";
            }
            ExpectRecordWhole(*s, obj, *static_cast<CDepData*>(value));
        }
        // The reverse of the base check made for each record: an entry of the base list must have
        // a record, and one of kind kNoKind.
        for (CMyObj* base : ObjectsIn(s->m_base)) {
            ASSERT_NE(s->GetRecord(base), nullptr) << "a base entry that is no member";
            EXPECT_EQ(s->GetRecord(base)->m_depKind, kNoKind);
        }
    }
    // Looks from the objects back to the schemes. A free object has no scheme and is passed over.
    for (CMyObj* obj : ObjectsIn(m_doc->m_objects)) {
        ASSERT_EQ(Deleted().count(obj), 0u) << "the document lists a deleted object";
        if (obj->m_scheme == nullptr)
            continue;
        EXPECT_TRUE(Holds(m_doc->m_schemes, obj->m_scheme)) << "an object of a scheme the document lacks";
        EXPECT_NE(obj->m_scheme->GetRecord(obj), nullptr) << "an object its scheme does not hold";
    }
}

} // namespace memberstest
