// The record accessors of the update routines and the scheme's read-only
// questions.
#include <cmath>

#include "SchemesTestSupport.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "support/ObjectListContents.h"

using namespace schemetest;
using namespace kvltest;

namespace {

// Checks the questions that records and schemes answer about a figure. The first four tests
// address parameters by index through a record: a parameter usually picks a master, and those
// after it a point, a side or a target slot. Three of them take their record from Record(), which
// also leaves t, c and member set for the assertions, while the fourth uses a bare record. The
// other tests build small schemes by hand and ask about descent, levels, hits and remembered
// records, some of them after editing records in place.
class SchemeQueriesTest : public SchemesTest {
protected:
    // A record whose masters are a triangle t (points (0,0), (4,0), (0,3))
    // and a circle c (centre (10,10) through (13,14)), with parameters p.
    CDepData* Record(std::initializer_list<int> p)
    {
        t = NewObject(kTriangle, {0, 0}, 3);
        // The sides measure 4, 5 and 3 with the right angle at point 0, and the circle's radius is
        // 5 as well, so the expected lengths are whole numbers.
        t->m_pts = {{0, 0}, {4, 0}, {0, 3}};
        c = NewObject(kCircle, {10, 10}, 2);
        c->m_pts = {{10, 10}, {13, 14}};
        member = NewObject(kSegment);
        CMyObjList masters;
        // The order counts: master index 0 is the triangle, and index 1, which is also the last
        // one, is the circle.
        masters.AddTail(t);
        masters.AddTail(c);
        CScheme* s = NewSchemeFrom(t);
        s->AddBaseMember(c);
        CVec<CVnt> params;
        for (int v : p)
            params.Add(CVnt(v));
        s->AddMemberWithMasters(masters, member, kSegment, &params);
        return s->GetRecord(member);
    }

    PointsObject* t = nullptr;
    PointsObject* c = nullptr;
    PointsObject* member = nullptr;
};

} // namespace

TEST_F(SchemeQueriesTest, MasterPositionsAreClampedToTheList)
{
    // Read as pairs of master and point: at 0, master 5 is held to 1, so c's point 1 gives
    // (13,14); at 2, master -3 is held to 0, so t's point 0 gives (0,0); at 4 both numbers are in
    // range.
    CDepData* r = Record({5, 1, -3, 0, 1, 1});
    const struct {
        int i;
        Ccmplx expected;
    } cases[] = {{0, {13, 14}}, {2, {0, 0}}, {4, {13, 14}}};
    for (const auto& x : cases) {
        // No master has a point at (-1,-1), so an output left unwritten fails the comparison.
        Ccmplx out(-1, -1);
        EXPECT_EQ(*r->GetMasterPoint(&out, x.i), x.expected) << x.i;
    }
    EXPECT_EQ(r->GetMasterOfPair(0, 0), c);
    // Pair 1 begins at parameter 2, where -3 is held to 0.
    EXPECT_EQ(r->GetMasterOfPair(1, 0), t);
}

TEST_F(SchemeQueriesTest, CopyMasterPointWritesOnlyInsideTheGivenPoints)
{
    // Read as triples of master, point and target slot: (1,1,0) puts c's second point into
    // points[0], while (0,2,7) and (0,1,-1) name slots outside 0 to 2.
    CDepData* r = Record({1, 1, 0, 0, 2, 7, 0, 1, -1});
    Ccmplx points[3];
    EXPECT_EQ(r->CopyMasterPoint(0, points, 3), 0);
    EXPECT_EQ(points[0], Ccmplx(13, 14));
    EXPECT_EQ(r->CopyMasterPoint(3, points, 3), -1); // target 7
    EXPECT_EQ(r->CopyMasterPoint(6, points, 3), -1); // target -1
    // Index 9 is just past the nine parameters, so the triple reads as (0,0,0) and t's first point
    // replaces the (13,14) in points[0].
    EXPECT_EQ(r->CopyMasterPoint(9, points, 3), 0);  // parameters missing read as 0
    EXPECT_EQ(points[0], Ccmplx(0, 0));
    EXPECT_EQ(points[1], Ccmplx());
    EXPECT_EQ(r->CopyMasterPoint(0, nullptr, 3), -1);
}

TEST_F(SchemeQueriesTest, SidesVerticesRadiiAndRatios)
{
    // Read as pairs of master and side at 0, 2 and 4: t's side 0, c with side 5, and t's side 2.
    CDepData* r = Record({0, 0, 1, 5, 0, 2});
    Ccmplx side[2];
    ASSERT_TRUE(r->GetMasterSide(0, side));
    EXPECT_EQ(side[0], Ccmplx(0, 0));
    EXPECT_EQ(side[1], Ccmplx(4, 0));
    EXPECT_DOUBLE_EQ(r->GetMasterSideLength(0), 4.0);
    EXPECT_DOUBLE_EQ(r->GetMasterSideLength(4), 3.0); // side 2: (0,3) to (0,0)
    EXPECT_DOUBLE_EQ(r->GetSideRatio(0, 4), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(r->GetMasterRadiusOrSide(2), 5.0); // a circle: its radius, side 5 ignored
    EXPECT_DOUBLE_EQ(r->GetMasterRadiusOrSide(0), 4.0);
    Ccmplx vertex[3];
    ASSERT_TRUE(r->GetMasterVertex(0, vertex));
    EXPECT_EQ(vertex[0], Ccmplx(0, 0));
    // Point 0 is the triangle's right angle; fabs leaves the sign of the angle open.
    EXPECT_NEAR(std::fabs(r->GetMasterAngle(0)), M_PI / 2, 1e-12);
    EXPECT_FALSE(r->GetMasterVertex(2, vertex)); // a circle of two points has no vertex
    Ccmplx first;
    // The first and last accessors take the master from its place in the list, so the one
    // parameter they read is the point or side number.
    EXPECT_EQ(*r->GetFirstMasterPoint(&first, 2), Ccmplx(4, 0)); // p[2] = 1
    Ccmplx last;
    EXPECT_EQ(*r->GetLastMasterPoint(&last, 2), Ccmplx(13, 14));
    EXPECT_DOUBLE_EQ(r->GetLastMasterSideLength(4), 5.0); // p[4] = 0
}

TEST_F(SchemeQueriesTest, RecordWithoutMastersLeavesOutputsAlone)
{
    // This record is in no scheme, so the test deletes it itself. It has a parameter but no
    // masters, so there is nothing an index could be clamped to.
    CDepData* r = NewDepData();
    r->AddParam(CVnt(0));
    Ccmplx out(7, 7);
    EXPECT_EQ(*r->GetMasterPoint(&out, 0), Ccmplx(7, 7));
    Ccmplx points[1] = {Ccmplx(2, 2)};
    EXPECT_EQ(r->CopyMasterPoint(0, points, 1), -1);
    EXPECT_EQ(r->GetMasterSideLength(0), 0.0);
    CString label("unchanged");
    r->GetMasterVertexLabel(0, label);
    EXPECT_EQ(label, CString("unchanged"));
    delete r;
}

TEST_F(SchemeQueriesTest, DescentFollowsDependantsAndGroupMembership)
{
    // The links are a -> b -> group, m -> x and a -> loose; only membership leads from group on to
    // m.
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    auto* group = new CGroupObj;
    m_doc->AddObject(group);
    PointsObject* m = NewObject();
    group->m_members.AddTail(m);
    PointsObject* x = NewObject(kSegment);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    s->AddMember(b, group, kGroup, nullptr);
    group->SetMembersScheme(s);
    group->SetMembersLevel(2);
    s->AddMember(m, x, kSegment, nullptr);
    PointsObject* loose = NewObject(kSegment);
    s->AddMember(a, loose, kSegment, nullptr);

    // The upper object comes first: DependsOn(a, x) asks whether x is reached going down from a.
    // An object counts as reached from itself.
    EXPECT_TRUE(s->DependsOn(a, a));
    EXPECT_TRUE(s->DependsOn(group, m));
    EXPECT_TRUE(s->DependsOn(a, x));
    EXPECT_FALSE(s->DependsOn(x, a));
    EXPECT_FALSE(s->DependsOn(loose, x));
    EXPECT_TRUE(DescendsFrom(b, x));
    EXPECT_FALSE(DescendsFrom(x, b));
    CMyObjList list;
    list.AddTail(loose);
    EXPECT_FALSE(s->DescendsFromAny(list, x));
    list.AddTail(group);
    EXPECT_TRUE(s->DescendsFromAny(list, x));
    EXPECT_TRUE(ListItemDescendsFrom(list, 1, 7)); // 7 clamps to the group itself

    // A cycle in damaged records ends the walk.
    s->GetRecord(x)->AddDependent(a);
    // The way is x, a, b, through the link just added.
    EXPECT_TRUE(s->DependsOn(x, b));

    CMyObjList leaves;
    // Takes the cycle out again; with a still among its dependants x would not be a leaf.
    s->GetRecord(x)->m_dependents.RemoveAll();
    s->CollectLeaves(leaves);
    // x is built on m and not on group itself, yet group is not listed as a leaf.
    EXPECT_EQ(ObjectsIn(leaves), (std::vector<CMyObj*>{x, loose}));

    CMyObjList out;
    s->CollectDependents(b, out);
    EXPECT_EQ(ObjectsIn(out), (std::vector<CMyObj*>{b, group, m, x}));
}

TEST_F(SchemeQueriesTest, GroupByConnectionListsEveryLevelWithGroupsAndMembers)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    auto* group = new CGroupObj;
    m_doc->AddObject(group);
    PointsObject* m1 = NewObject();
    PointsObject* m2 = NewObject();
    group->m_members.AddTail(m1);
    group->m_members.AddTail(m2);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    s->AddMember(b, group, kGroup, nullptr);
    group->SetMembersScheme(s);
    group->SetMembersLevel(2);
    CMyObjList out;
    CVec<int> counts;
    int maxCount = -1;
    s->GroupByConnection(out, counts, &maxCount);
    ASSERT_EQ(counts.GetCount(), 3);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    // Level 2 holds the group and both members, which were given its level; the counts 1, 1 and 3
    // cut the five entries of out into levels.
    EXPECT_EQ(counts[2], 3);
    EXPECT_EQ(maxCount, 3);
    EXPECT_EQ(ObjectsIn(out), (std::vector<CMyObj*>{a, b, group, m1, m2}));
}

TEST_F(SchemeQueriesTest, VertexHitSkipsHiddenAndSuppressedMembers)
{
    PointsObject* a = NewObject(kPoint, {2, 2});
    PointsObject* b = NewObject(kPoint, {2, 2});
    PointsObject* c = NewObject(kPoint, {2, 2});
    CScheme* s = NewSchemeFrom(a);
    s->AddBaseMember(b);
    s->AddBaseMember(c);
    // All three points lie at (2,2), so the flags alone decide: either one is enough to rule its
    // object out, which leaves c.
    a->m_attr[0] = 1;
    b->m_attr[1] = 1;
    VertexHit hit;
    ASSERT_EQ(s->FindVertexHit(Ccmplx(2, 2), &hit, 0), 1);
    EXPECT_EQ(hit.object, c);
    EXPECT_EQ(hit.vertex, 0);
    EXPECT_EQ(s->FindVertexHit(Ccmplx(2, 2), &hit, 1), 0);
    EXPECT_EQ(s->FindVertexHit(Ccmplx(9, 9), &hit, 0), 0);
}

TEST_F(SchemeQueriesTest, AMemberRecordIsTheMapsThroughEntriesReplacementAndAnotherScheme)
{
    PointsObject* a = NewObject();
    PointsObject* b = NewObject(kSegment);
    PointsObject* c = NewObject(kSegment);
    CScheme* s = NewScheme(a, b, kSegment, nullptr);
    s->AddMember(a, c, kSegment, nullptr);
    // Asked twice: the second answer is the one the object remembers.
    for (CMyObj* obj : {static_cast<CMyObj*>(a), static_cast<CMyObj*>(b), static_cast<CMyObj*>(c)}) {
        ASSERT_NE(s->GetRecord(obj), nullptr);
        EXPECT_EQ(s->MemberRecord(obj), s->GetRecord(obj));
        EXPECT_EQ(s->MemberRecord(obj), s->GetRecord(obj));
    }

    // Another scheme never takes what an object remembers of this one.
    PointsObject* p = NewObject();
    PointsObject* q = NewObject(kSegment);
    CScheme* other = NewScheme(p, q, kSegment, nullptr);
    // b's answer for s is already remembered here, so this would fail if the remembered record
    // were handed out without checking the scheme.
    EXPECT_EQ(other->MemberRecord(b), nullptr);
    EXPECT_EQ(other->MemberRecord(q), other->GetRecord(q));
    EXPECT_EQ(s->MemberRecord(q), nullptr);
    EXPECT_EQ(s->MemberRecord(b), s->GetRecord(b));

    // A member entered later leaves the others' answers standing; a member
    // replaced is no member any more, and its replacement has the record.
    PointsObject* d = NewObject(kSegment);
    s->AddMember(b, d, kSegment, nullptr);
    EXPECT_EQ(s->MemberRecord(d), s->GetRecord(d));
    // Fetched before the replacement, so that the comparison below shows the same record object
    // passing on, not a copy of it.
    CDepData* record = s->MemberRecord(c);
    PointsObject* replacement = NewObject(kSegment);
    s->ReplaceMember(c, replacement);
    EXPECT_EQ(s->MemberRecord(c), nullptr);
    EXPECT_EQ(s->MemberRecord(replacement), record);
    EXPECT_EQ(s->MemberRecord(d), s->GetRecord(d));
    EXPECT_EQ(s->MemberRecord(nullptr), nullptr);
}
