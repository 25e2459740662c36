// Groups: member-addressed point operations, rectangles, storage and the
// member records in a scheme.
#include <memory>

#include "SchemesTestSupport.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectNumbering.h"
#include "shell/ActiveObjects.h"
#include "support/ArchiveBytes.h"

using namespace schemetest;
using namespace kvltest;

namespace {

// Exercises a group of drawing objects on its own, inside a scheme and in storage. The tests build
// a group over objects already made, drive it through its own methods, then read the result from
// the members' points, the scheme's records or the document's object list. Where members are to be
// added, the group enters a scheme first and is then told the scheme and level its members take.
// The kind registry and the active drawing outlive a single call, so tests that change them put
// the earlier state back.
class GroupObjTest : public SchemesTest {};

} // namespace

TEST_F(GroupObjTest, EmptyGroupHasNoRectangleAndKeepsItsBox)
{
    CGroupObj* group = NewGroup({});
    group->m_a = Ccmplx(1, 2);
    group->m_b = Ccmplx(3, 1);
    CRect r(1, 1, 2, 2);
    // With no members the caller's rectangle is overwritten with zeros, whereas RecalcExtent
    // leaves m_a and m_b at their earlier values.
    EXPECT_EQ(*group->GetScreenRect(&r), CRect(0, 0, 0, 0));
    group->RecalcExtent();
    EXPECT_EQ(group->m_a, Ccmplx(1, 2));
    EXPECT_EQ(group->m_b, Ccmplx(3, 1));
    EXPECT_EQ(group->GetPointCount(0), 0);
    EXPECT_EQ(group->GetMemberPoint(0, 5), Ccmplx());
    Ccmplx p(1, 1);
    EXPECT_EQ(group->HitTest(p, 5), -1);
    EXPECT_EQ(group->SnapToVertex(p, 0), -1);
}

TEST_F(GroupObjTest, PointOperationsAddressTheMemberAndTheBoxCoversAll)
{
    PointsObject* m0 = NewObject(kSegment, {0, 0}, 2);
    PointsObject* m1 = NewObject(kSegment, {5, -3}, 2);
    CGroupObj* group = NewGroup({m0, m1});
    EXPECT_EQ(group->GetPointCount(1), 2);
    // The point index comes first and the member index second: this is point 0 of member 1.
    // SetPoint takes the member index last.
    EXPECT_EQ(group->GetMemberPoint(0, 1), Ccmplx(5, -3));
    group->SetPoint(1, Ccmplx(8, 8), 0, 1);
    EXPECT_EQ(m1->m_pts[1], Ccmplx(8, 8));
    group->RecalcExtent();
    // m_a takes the smallest x and the largest y, m_b the largest x and the smallest y. With (0,
    // 0) in m0 and (5, -3) and (8, 8) in m1, x runs from 0 to 8 and y from -3 to 8.
    EXPECT_EQ(group->m_a, Ccmplx(0, 8));
    EXPECT_EQ(group->m_b, Ccmplx(8, -3));

    // Outside a scheme a translation moves the members; inside, nothing.
    group->Translate(Ccmplx(1, 0));
    EXPECT_EQ(m0->m_pts[0], Ccmplx(1, 0));
    PointsObject* base = NewObject();
    NewScheme(base, group, kGroup, nullptr);
    group->Translate(Ccmplx(1, 0));
    EXPECT_EQ(m0->m_pts[0], Ccmplx(1, 0));
}

TEST_F(GroupObjTest, StoredMembersAreNumbersAndMissingOnesZero)
{
    PointsObject* m0 = NewObject();
    PointsObject* m1 = NewObject();
    PointsObject* m2 = NewObject();
    CGroupObj* group = NewGroup({m0, m1, m2});
    ResetObjectNumbers();
    CMyObjList numbered;
    numbered.AddTail(m0);
    numbered.AddTail(m2);
    NumberObjectList(numbered);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { group->Serialize(ar); });
    ASSERT_GE(bytes.size(), 10u);
    // The last ten bytes are a four-byte count and three two-byte numbers, low byte first;
    // whatever is stored ahead of them is left out of the comparison.
    const std::vector<BYTE> tail(bytes.end() - 10, bytes.end());
    // count 3, then 0, 0xFFFF (m1 has no number: it reads back as none), 1
    EXPECT_EQ(tail, (std::vector<BYTE>{3, 0, 0, 0, 0, 0, 0xFF, 0xFF, 1, 0}));
}

TEST_F(GroupObjTest, CloneHasNoMembers)
{
    CGroupObj* group = NewGroup({NewObject()});
    std::unique_ptr<CMyObj> copy(group->Clone());
    ASSERT_NE(dynamic_cast<CGroupObj*>(copy.get()), nullptr);
    EXPECT_EQ(copy->m_kind, kGroup);
    EXPECT_TRUE(static_cast<CGroupObj*>(copy.get())->m_members.IsEmpty());
}

TEST_F(GroupObjTest, EnsureMemberCountAddsCopiesOfTheFirstMemberWithRecords)
{
    const CRuntimeClass* previous = LookupKindClass(kSegment);
    // New members are made from their kind, so kSegment must lead to PointsObject while the test
    // runs; the earlier class is restored at the end.
    RegisterKindClass(kSegment, RUNTIME_CLASS(PointsObject));
    PointsObject* first = NewObject(kSegment, {4, 4}, 2);
    CGroupObj* group = NewGroup({first});
    PointsObject* base = NewObject();
    CScheme* s = NewSchemeFrom(base);
    s->AddMember(base, group, kGroup, nullptr);
    group->SetMembersScheme(s);
    group->SetMembersLevel(1);

    // One member is already there, so nothing is added.
    EXPECT_TRUE(group->EnsureMemberCount(1));
    EXPECT_EQ(group->m_members.GetCount(), 1);
    EXPECT_TRUE(group->EnsureMemberCount(3));
    ASSERT_EQ(group->m_members.GetCount(), 3);
    CMyObj* added = group->GetMember(2);
    EXPECT_TRUE(m_doc->ContainsObject(added));
    EXPECT_EQ(added->m_scheme, s);
    EXPECT_EQ(s->GetRecord(added)->m_depKind, kGroupMember);
    EXPECT_EQ(s->GetLevel(added), 1);
    EXPECT_EQ(added->m_a, first->m_a);

    CMyObjList out;
    // Only this added member has something built on it; out then holds one object, not the group's
    // three members.
    s->AddMember(added, NewObject(kSegment), kSegment, nullptr);
    group->CollectMembers(out);
    EXPECT_EQ(out.GetCount(), 1);
    RegisterKindClass(kSegment, previous);
}

// New members belong to the group's own drawing, whichever drawing is active
// (or when none is): their records go into the group's scheme, so they must
// be in the same drawing as that scheme.
TEST_F(GroupObjTest, EnsureMemberCountMakesNewMembersInTheGroupsOwnDrawing)
{
    const CRuntimeClass* previous = LookupKindClass(kSegment);
    RegisterKindClass(kSegment, RUNTIME_CLASS(PointsObject));
    struct Case {
        const char* name;
        bool otherActive;
    };
    for (const Case& c : {Case{"another drawing active", true}, Case{"no drawing active", false}}) {
        SCOPED_TRACE(c.name);
        // Each case needs its own drawing, so that counts and schemes from the first do not reach
        // the second.
        FreshDocument();
        PointsObject* first = NewObject(kSegment, {350, -120}, 2);
        CGroupObj* group = NewGroup({first});
        PointsObject* base = NewObject();
        CScheme* s = NewSchemeFrom(base);
        s->AddMember(base, group, kGroup, nullptr);
        group->SetMembersScheme(s);
        group->SetMembersLevel(1);

        CKorvalineDoc other;
        SetActiveDrawingDoc(c.otherActive ? &other : nullptr);
        const int before = m_doc->m_objects.GetCount();
        EXPECT_TRUE(group->EnsureMemberCount(4));
        // The active drawing must be switched back inside the loop body, because other is
        // destroyed when the pass ends.
        SetActiveDrawingDoc(m_doc.get());
        ASSERT_EQ(group->m_members.GetCount(), 4);
        EXPECT_EQ(m_doc->m_objects.GetCount(), before + 3);
        EXPECT_TRUE(other.m_objects.IsEmpty());
        for (int i = 1; i < 4; ++i) {
            CMyObj* added = group->GetMember(i);
            EXPECT_EQ(added->m_doc, m_doc.get());
            EXPECT_TRUE(m_doc->ContainsObject(added));
            EXPECT_EQ(added->m_scheme, s);
            EXPECT_EQ(s->GetLevel(added), 1);
            EXPECT_EQ(added->m_a, first->m_a);
        }
    }
    RegisterKindClass(kSegment, previous);
}

// A group of kinds that cannot all be made answers null and leaves the drawing
// as it was: the objects made before the failure would belong to no group and
// no construction, so nothing could take them away again.
TEST_F(GroupObjTest, GroupOfKindsThatCannotAllBeMadeLeavesNothingBehind)
{
    const int before = m_doc->m_objects.GetCount();
    CVec<int> kinds;
    kinds.Add(kPoint);
    kinds.Add(kPoint);
    // The kind that cannot be made comes last, after two that can, so any points made before it
    // must be gone again for the count to match.
    kinds.Add(99999);
    EXPECT_EQ(CreateGroupOfKinds(Ccmplx(-420, 75), 0, kinds), nullptr);
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);

    CVec<int> makeable;
    makeable.Add(kPoint);
    makeable.Add(kPoint);
    CGroupObj* group = CreateGroupOfKinds(Ccmplx(-420, 75), 0, makeable);
    ASSERT_NE(group, nullptr);
    std::unique_ptr<CGroupObj> owned(group); // the caller adds the group itself
    EXPECT_EQ(group->m_members.GetCount(), 2);
    EXPECT_EQ(group->m_doc, m_doc.get());
    // The two members are in the document but the group is not, hence 2 and not 3.
    EXPECT_EQ(m_doc->m_objects.GetCount(), before + 2);
    EXPECT_FALSE(m_doc->ContainsObject(group));
}

TEST_F(GroupObjTest, GroupsOutsideTheSchemesAreDeletedButNotTheirMembers)
{
    PointsObject* m = NewObject();
    CGroupObj* orphan = NewGroup({m});
    // An empty group shows that being in a scheme is what keeps it, not having members.
    CGroupObj* kept = NewGroup({});
    PointsObject* base = NewObject();
    NewScheme(base, kept, kGroup, nullptr);
    DeleteOrphanGroups(m_doc->m_objects, m_doc->m_schemes);
    EXPECT_FALSE(m_doc->ContainsObject(orphan));
    EXPECT_TRUE(m_doc->ContainsObject(kept));
    EXPECT_TRUE(m_doc->ContainsObject(m));
}
