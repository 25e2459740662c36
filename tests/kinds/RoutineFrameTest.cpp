// The frame of the construction routines: a result without a solution is
// suppressed once and kept where it was, its dependants still recomputed;
// when the solution returns it comes back at its new place. And the
// routines that come with the figures.
#include <gtest/gtest.h>

#include <vector>

#include "core/KindIds.h"
#include "core/CmplxElementary.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "kinds/FigureRoutines.h"
#include "kinds/RoutineFrame.h"
#include "kinds/UpdateSubject.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "support/FigureTest.h"

namespace {

// Kinds no construction uses.
constexpr int kMeetKind = 90011;
constexpr int kMidKind = 90012;

// Being static, the count outlives a test, so SetUp sets it back to zero. It shows that a routine
// really ran, which a suppressed point that stays in place could not show.
int s_meetRuns = 0;

// The point where the two line masters meet; none for parallel lines.
CMyObj* UpdateMeet(CMyObj* obj)
{
    ++s_meetRuns;
    CDepData* record = RecordOf(obj);
    Ccmplx a[2];
    Ccmplx b[2];
    GetObjectAt(record->m_masters, 0)->GetSide(0, a, 0);
    GetObjectAt(record->m_masters, 1)->GetSide(0, b, 0);
    Ccmplx x;
    const bool meets = IntersectLines(a, b, x);
    // Both outcomes go through one call: when meets is false the point is suppressed and keeps its
    // last place.
    return PlacePointIfExists(obj, meets, x);
}

// The midpoint of the two point masters.
CMyObj* UpdateMid(CMyObj* obj)
{
    CDepData* record = RecordOf(obj);
    const Ccmplx p = GetObjectAt(record->m_masters, 0)->GetPoint(0, 0);
    const Ccmplx q = GetObjectAt(record->m_masters, 1)->GetPoint(0, 0);
    // The flag is always true, so this point is not hidden by its own routine. With a suppressed
    // master it still computes from the place that master kept.
    return PlacePointIfExists(obj, true, 0.5 * (p + q));
}

class RoutineFrameTest : public kvltest::FigureTest {
protected:
    // Both kinds have to be registered before Depending runs, because it looks the update function
    // up by kind and calls the result directly.
    void SetUp() override
    {
        kvltest::FigureTest::SetUp();
        m_routines.Set(kMeetKind, UpdateMeet);
        m_routines.Set(kMidKind, UpdateMid);
        s_meetRuns = 0;
    }
    // The factory is given only the first point, so the second is set afterwards and the extent
    // recomputed from both. For a kPoint the callers pass the same place twice.
    CMyObj* Add(int kind, const Ccmplx& a, const Ccmplx& b)
    {
        CMyObj* obj = CreateObjectOfKind(kind, &a, 0);
        obj->SetPoint(1, b);
        obj->RecalcExtent();
        return AddToDocument(obj);
    }
    // Joins a new point to its masters, then runs the update function once by hand to place it.
    // The join must come first, since the update routines read the masters from the record without
    // a null check. The order of the list matters too: the routines fetch their masters by index.
    CMyObj* Depending(int kind, std::initializer_list<CMyObj*> masters)
    {
        const Ccmplx origin;
        CMyObj* obj = AddToDocument(CreateObjectOfKind(kPoint, &origin, 0));
        CObList list;
        for (CMyObj* m : masters)
            list.AddTail(m);
        EXPECT_NE(JoinSchemeMany(list, obj, kind, nullptr), nullptr);
        LookupUpdateFunction(kind)(obj);
        return obj;
    }
    // Changes one defining point and passes the change on through the scheme. The object must
    // already belong to a scheme, as m_scheme is dereferenced unchecked; here that means it has
    // become a master through Depending.
    void Move(CMyObj* obj, int i, const Ccmplx& to)
    {
        obj->SetPoint(i, to);
        obj->RecalcExtent();
        CRect dirty;
        obj->m_scheme->UpdateDependents(&dirty, obj);
    }
};

TEST_F(RoutineFrameTest, AResultWithoutASolutionIsSuppressedOnceAndComesBackWithItsDependants)
{
    CMyObj* l1 = Add(kLine, {0, 0}, {1, 0});
    CMyObj* l2 = Add(kLine, {2, -1}, {2, 1});
    CMyObj* q = Add(kPoint, {4, 4}, {4, 4});
    // The dependants form a chain: the lines give meet, and meet with q gives mid. The lines y = 0
    // and x = 2 cross at (2, 0), and halfway from there to (4, 4) is (3, 2).
    CMyObj* meet = Depending(kMeetKind, {l1, l2});
    CMyObj* mid = Depending(kMidKind, {meet, q});
    EXPECT_EQ(meet->GetPoint(0), Ccmplx(2, 0));
    EXPECT_EQ(mid->GetPoint(0), Ccmplx(3, 2));

    // Parallel: the point stays where it was, hidden; its dependant is
    // recomputed from that place.
    CPointObj::MoveTo(q, {6, 4});
    // After this first move the line runs through (0, 1) and (2, 1) and is already parallel to l1.
    // The second move keeps it parallel, so the routine fails twice in a row, which is what the
    // count of one below depends on.
    Move(l2, 0, {0, 1});
    Move(l2, 1, {1, 1});
    EXPECT_TRUE(meet->IsSuppressed());
    EXPECT_EQ(meet->GetPoint(0), Ccmplx(2, 0));
    // Halfway between the kept place (2, 0) and the moved q at (6, 4).
    EXPECT_EQ(mid->GetPoint(0), Ccmplx(4, 2));
    EXPECT_EQ(m_doc->m_suppressed.GetCount(), 1);
    EXPECT_EQ(meet->m_attr[1], 1); // counted once, however often it runs
    EXPECT_FALSE(mid->IsSuppressed());

    // Crossing again: shown at the new crossing, the dependant follows.
    const int runs = s_meetRuns;
    // The line through (0, 1) and (1, 3) is y = 1 + 2x, which meets y = 0 at x = -0.5. The
    // midpoint with (6, 4) is then (2.75, 2).
    Move(l2, 1, {1, 3});
    EXPECT_GT(s_meetRuns, runs);
    EXPECT_FALSE(meet->IsSuppressed());
    EXPECT_TRUE(m_doc->m_suppressed.IsEmpty());
    EXPECT_EQ(meet->m_attr[1], 0);
    EXPECT_EQ(meet->GetPoint(0), Ccmplx(-0.5, 0));
    EXPECT_EQ(mid->GetPoint(0), Ccmplx(2.75, 2));
}

TEST_F(RoutineFrameTest, SolutionsBeyondTheirCountAreSuppressed)
{
    std::vector<CMyObj*> members;
    for (int i = 0; i < 4; ++i)
        members.push_back(Add(kPoint, {0, 0}, {0, 0}));
    CGroupObj* group = NewGroup(members);
    // The count keeps the first members of the group and suppresses those after them; raising it
    // to 4 brings the same members back.
    ShowSolutions(group, 2);
    EXPECT_FALSE(members[0]->IsSuppressed());
    EXPECT_FALSE(members[1]->IsSuppressed());
    EXPECT_TRUE(members[2]->IsSuppressed());
    EXPECT_TRUE(members[3]->IsSuppressed());
    ShowSolutions(group, 4);
    for (CMyObj* m : members)
        EXPECT_FALSE(m->IsSuppressed());
    EXPECT_TRUE(m_doc->m_suppressed.IsEmpty());
    // The members were never joined to masters, so hiding and showing them works without a
    // dependency record.
    EXPECT_EQ(::RecordOf(members[0]), nullptr);
}

TEST_F(RoutineFrameTest, ThePlainShapesAreBuiltByTheFactoryAndPolygonVerticesDragged)
{
    for (int kind : {kPoint, kSegment, kHalfLine, kLine, kPoly, kCircle})
        EXPECT_EQ(LookupBuildFunction(kind), &CreateObjectOfKind) << kind;
    EXPECT_EQ(LookupDragFunction(kPoly), &DragQuadrangle);
    EXPECT_EQ(LookupDragFunction(kCloPoly), &DragQuadrangle);
    EXPECT_EQ(LookupDragFunction(kCyclicPoly), &DragCyclicPoly);
    EXPECT_EQ(LookupDragFunction(kConicPoly), &DragConicPoly);

    const Ccmplx at(1, 1);
    CMyObj* built = LookupBuildFunction(kCircle)(kCircle, &at, 8);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->m_kind, kCircle);
    AddToDocument(built);

    CMyObj* poly = Add(kPoly, {0, 0}, {1, 0});
    const Ccmplx mouse(5, 5);
    // Drag returns the object here and also for a kind without a routine, so only the point itself
    // tells whether anything moved.
    EXPECT_EQ(poly->Drag(1, &mouse, 0, 0), poly);
    EXPECT_EQ(poly->GetPoint(1), mouse);
    EXPECT_EQ(poly->m_b, Ccmplx(5, 0));

    // A kind without a drag routine changes nothing.
    CMyObj* point = Add(kPoint, {0, 0}, {0, 0});
    // The drag routine is looked up by m_kind, not by class: the object is still a point, but its
    // new kind has only an update function registered.
    point->m_kind = kMeetKind;
    EXPECT_EQ(point->Drag(0, &mouse, 0, 0), point);
    EXPECT_EQ(point->GetPoint(0), Ccmplx(0, 0));
}

TEST_F(RoutineFrameTest, AnUpdateSubjectNeedsItsRecordItsClassAndEnoughMasters)
{
    CMyObj* l1 = Add(kLine, {0, 0}, {1, 0});
    CMyObj* l2 = Add(kLine, {2, -1}, {2, 1});
    CMyObj* meet = Depending(kMeetKind, {l1, l2});

    const auto [record, point] = SubjectOf<CPointObj>(meet, 2);
    EXPECT_EQ(record, ::RecordOf(meet));
    EXPECT_EQ(point, meet);

    CMyObj* alone = Add(kPoint, {4, 4}, {4, 4});
    const auto [noRecord, unbound] = SubjectOf<CPointObj>(alone, 0);
    EXPECT_EQ(noRecord, nullptr);
    EXPECT_EQ(unbound, nullptr);

    // The record exists and no masters are demanded, but meet is not a CLine; the record is
    // withheld along with the object, so a caller never gets just one of them.
    const auto [otherRecord, line] = SubjectOf<CLine>(meet, 0);
    EXPECT_EQ(otherRecord, nullptr);
    EXPECT_EQ(line, nullptr);

    // Two masters are recorded and three demanded, so both results are null again.
    const auto [shortRecord, shortMasters] = SubjectOf<CPointObj>(meet, 3);
    EXPECT_EQ(shortRecord, nullptr);
    EXPECT_EQ(shortMasters, nullptr);
    EXPECT_EQ(SubjectOf<CPointObj>(meet, 0, 1).object, nullptr); // no parameters recorded

    // The record is handed over only with both, and obj comes back either way.
    int runs = 0;
    const auto count = [&runs](CMyObj&, CDepData&) { ++runs; };
    EXPECT_EQ(UpdateRecorded<CPointObj>(meet, count), meet);
    EXPECT_EQ(UpdateRecorded<CPointObj>(alone, count), alone);
    EXPECT_EQ(UpdateRecorded<CLine>(meet, count), meet);
    // Only the first call qualifies: alone has no record, and meet is not a CLine.
    EXPECT_EQ(runs, 1);
}

TEST_F(RoutineFrameTest, AStepRecordingItsMastersMakesNothingWithoutAClick)
{
    const int before = static_cast<int>(m_doc->m_objects.GetCount());
    // The click pointer is null, so the step returns null; the unchanged object count shows that
    // no half-made point was left in the document.
    EXPECT_EQ(BuildRecordingMasters(kMidKind, kPoint, 2, 0, nullptr, 0), nullptr);
    EXPECT_EQ(static_cast<int>(m_doc->m_objects.GetCount()), before);
}

} // namespace
