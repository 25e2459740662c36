// The trace of an object built through its routines on a small scene: a
// point bound to a segment drives a point or a line; the group's members
// are that object at equal arc lengths from X1 to X2, the driving point
// ends where it started, and refused builds leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "figures/MultiPoly.h"
#include "kinds/TraceRoutines.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/Scheme.h"
#include "support/UpdateRoutines.h"

namespace {

using kindtest::Near;

// Test kinds for the traced objects: the midpoint of the driving point and
// a fixed point, and a vertical line through the driving point.
constexpr int kTraceMidpointKind = kMiddle;
// SetUp registers TraceVerticalAtMaster under this id, and Traced uses the same id for the join
// and the update, so all three have to agree.
constexpr int kTraceVerticalKind = kDelete;

// Takes the first and last master, so their order doesn't matter. With the driver at (2, 0) and
// the fixed point at (0, 2) the result is (1, 1).
CMyObj* TraceMidpointOfMasters(CMyObj* obj)
{
    CDepData* record = obj->m_scheme->GetRecord(obj);
    obj->SetPoint(0, 0.5 * (record->m_masters.GetHead()->GetPoint(0, 0) + record->m_masters.GetTail()->GetPoint(0, 0)));
    return obj;
}

CMyObj* TraceVerticalAtMaster(CMyObj* obj)
{
    CDepData* record = obj->m_scheme->GetRecord(obj);
    const Ccmplx d = record->m_masters.GetHead()->GetPoint(0, 0);
    obj->SetPoint(0, d);
    // The second point is one unit above the first, so the line keeps a direction wherever the
    // driver goes. Point 0 is the driver's own position, which lets a test read it off a member.
    obj->SetPoint(1, d + Ccmplx(0, 1));
    return obj;
}

class TraceTest : public kindtest::ConstructionTest {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        m_routines.Set(kTraceMidpointKind, &TraceMidpointOfMasters);
        m_routines.Set(kTraceVerticalKind, &TraceVerticalAtMaster);
        // The address is bound and not the value: a test sets m_count before it builds, and the
        // new family takes its count from there.
        BindTraceCount(&m_count);
        m_carrier = Figure(kSegment, {{0, 0}, {10, 0}});
        m_driver = Point({5, 0});
        // This join ties the driver to the segment, and the trace then moves it along that
        // segment.
        EXPECT_NE(JoinScheme(m_carrier, m_driver, kPointOn, nullptr), nullptr);
    }
    void TearDown() override
    {
        // m_count goes away with the fixture, so the binding to it is dropped first.
        BindTraceCount(nullptr);
        ConstructionTest::TearDown();
    }
    // The object traced: the midpoint of the driver and (0, 2), or the
    // vertical line through the driver.
    CMyObj* Traced(int kind)
    {
        if (kind == kTraceMidpointKind) {
            CMyObj* fixed = Point({0, 2});
            CMyObj* mid = Point({});
            CObList masters;
            masters.AddTail(m_driver);
            masters.AddTail(fixed);
            EXPECT_NE(JoinSchemeMany(masters, mid, kTraceMidpointKind, nullptr), nullptr);
            // The midpoint starts at a default position, and this run places it at (2.5, 1),
            // halfway between (5, 0) and (0, 2).
            return RunUpdateFunction(kTraceMidpointKind, mid);
        }
        CMyObj* line = Figure(kLine, {{5, 0}, {5, 1}});
        EXPECT_NE(JoinScheme(m_driver, line, kTraceVerticalKind, nullptr), nullptr);
        return RunUpdateFunction(kTraceVerticalKind, line);
    }
    CGroupObj* BuildTrace(CMyObj* traced, CMyObj* x1, CMyObj* x2)
    {
        // The order of the picks gives the roles: traced object, driver, X1, X2. Exchanging the
        // last two reverses the trace.
        Picks({{traced, 1}, {m_driver, 1}, {x1, 1}, {x2, 1}});
        return Group(Build(kTrace, kTrace));
    }

    kvltest::RoutineScope m_routines;
    int m_count = 4;
    CMyObj* m_carrier = nullptr;
    CMyObj* m_driver = nullptr;
};

TEST_F(TraceTest, MembersAreTheTracedObjectAtEqualArcLengths)
{
    struct Case {
        const char* what;
        int tracedKind;
        int count;
        Ccmplx x1, x2;
        double length;                // along the segment from X1 to X2
        std::vector<Ccmplx> expected; // point 0 of each member
    };
    // Neighbouring members are length / (count - 1) apart on the segment. In the first case that
    // is 6 / 3 = 2, so the driver stands at x = 2, 4, 6, 8 and the midpoints at x = 1, 2, 3, 4.
    // Backwards it is -6 / 2 = -3, so the driver goes 8, 5, 2.
    const Case cases[] = {
        {"midpoint, four members", kTraceMidpointKind, 4, {2, 0}, {8, 0}, 6, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"midpoint, backwards", kTraceMidpointKind, 3, {8, 0}, {2, 0}, -6, {{4, 1}, {2.5, 1}, {1, 1}}},
        {"vertical line", kTraceVerticalKind, 3, {0, 0}, {10, 0}, 10, {{0, 0}, {5, 0}, {10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_count = c.count;
        CMyObj* traced = Traced(c.tracedKind);
        // Kept before the build, because the build moves the driver and the traced object with it.
        // Both must be back in place afterwards.
        const Ccmplx tracedAt = traced->GetPoint(0, 0);
        CGroupObj* group = BuildTrace(traced, Point(c.x1), Point(c.x2));
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->m_members.GetCount(), c.count);
        for (int i = 0; i < c.count; ++i) {
            CMyObj* member = group->GetMember(i);
            ASSERT_NE(member, nullptr);
            EXPECT_EQ(member->m_kind, traced->m_kind);
            EXPECT_TRUE(Near(member->GetPoint(0, 0), c.expected[static_cast<size_t>(i)])) << i;
        }
        EXPECT_TRUE(Near(m_driver->GetPoint(0, 0), Ccmplx(5, 0)));
        EXPECT_TRUE(Near(traced->GetPoint(0, 0), tracedAt));
        const CDepData* record = Record(group);
        ASSERT_NE(record, nullptr);
        // The record holds, in this order, the index of the curve's part, the signed length from
        // X1 to X2 and the count.
        ASSERT_EQ(record->m_params.GetCount(), 3);
        EXPECT_EQ(record->m_params[0].GetInt(), 0);
        EXPECT_NEAR(record->m_params[1].GetDouble(), c.length, 1e-9);
        EXPECT_EQ(record->m_params[2].GetInt(), c.count);
    }
}

TEST_F(TraceTest, SingleMemberIsMadeButNeverPositioned)
{
    m_count = 1;
    CMyObj* traced = Traced(kTraceMidpointKind);
    CGroupObj* group = BuildTrace(traced, Point({2, 0}), Point({8, 0}));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_members.GetCount(), 1);
    // With one member there is no interval to divide the length into, and the stored length is
    // 1e10 instead of the 6 between X1 and X2.
    EXPECT_EQ(Record(group)->m_params[1].GetDouble(), 1e10);
}

TEST_F(TraceTest, RaisedCountGrowsTheGroupAtTheNextUpdate)
{
    m_count = 2;
    CGroupObj* group = BuildTrace(Traced(kTraceMidpointKind), Point({2, 0}), Point({8, 0}));
    ASSERT_NE(group, nullptr);
    // The count in the record governs an existing family, since m_count stays at 2 here. Going
    // from 2 to 4 members cuts the step from 6 to 2, so member 1 changes from (4, 1) to (2, 1).
    Record(group)->m_params[2] = CVnt(4);
    RunUpdateFunction(kTrace, group);
    ASSERT_EQ(group->m_members.GetCount(), 4);
    EXPECT_TRUE(Near(group->GetMember(1)->GetPoint(0, 0), Ccmplx(2, 1)));
    EXPECT_TRUE(Near(group->GetMember(3)->GetPoint(0, 0), Ccmplx(4, 1)));
}

TEST_F(TraceTest, ACountOutOfRangeIsBoundedAndWrittenBack)
{
    struct Case {
        const char* what;
        CVnt stored; // the count as a drawing may hold it
        int count;   // the count the family keeps
    };
    const Case cases[] = {
        {"far too many", CVnt(50000000), kMaxTraceCount},
        {"negative", CVnt(-7), 1},
        {"not a number", CVnt(std::nan("")), 1},
        {"a real number", CVnt(3.0), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_count = 2;
        CGroupObj* group = BuildTrace(Traced(kTraceMidpointKind), Point({2, 0}), Point({8, 0}));
        ASSERT_NE(group, nullptr);
        Record(group)->m_params[2] = c.stored;
        RunUpdateFunction(kTrace, group);
        // The update replaces the stored value itself, so that even the real number 3.0 is an
        // integer afterwards.
        const CVnt& count = Record(group)->m_params[2];
        EXPECT_EQ(count.GetType(), vntInt);
        EXPECT_EQ(count.GetInt(), c.count);
        // The group starts with two members and doesn't shrink: a count bounded to 1 leaves two, a
        // count of 3 makes a third.
        EXPECT_EQ(group->m_members.GetCount(), std::max(2, c.count));
    }
}

TEST_F(TraceTest, TheFamilySettingIsBoundedForNewFamilies)
{
    // The bound has to apply before members are made, as both the group's size and the recorded
    // count come out as kMaxTraceCount.
    m_count = 1 << 30;
    CGroupObj* group = BuildTrace(Traced(kTraceMidpointKind), Point({2, 0}), Point({8, 0}));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_members.GetCount(), kMaxTraceCount);
    EXPECT_EQ(Record(group)->m_params[2].GetInt(), kMaxTraceCount);
}

TEST_F(TraceTest, MastersInTwoSchemesBuildNothing)
{
    CMyObj* traced = Traced(kTraceMidpointKind);
    CMyObj* otherCarrier = Figure(kSegment, {{0, 5}, {10, 5}});
    CMyObj* other = Point({1, 5});
    ASSERT_NE(JoinScheme(otherCarrier, other, kPointOn, nullptr), nullptr);
    // Taken after other exists but before the point for X1 is made in the next call. That point is
    // the one extra object allowed, so the refused build itself adds nothing.
    const int before = ObjectCount();
    EXPECT_EQ(BuildTrace(traced, Point({2, 0}), other), nullptr);
    EXPECT_EQ(ObjectCount(), before + 1);
}

TEST_F(TraceTest, ADriverOnTheSecondPartOfACurveTracesThatPart)
{
    auto* curve = dynamic_cast<CMultiPoly*>(Figure(kMultiPolygon, {{0, 5}, {10, 5}}));
    ASSERT_NE(curve, nullptr);
    // Two open parts, y = 5 and y = 8.
    curve->RemoveAllCompos();
    const Ccmplx first[2] = {{0, 5}, {10, 5}};
    const Ccmplx second[2] = {{0, 8}, {10, 8}};
    // The order of these two calls gives the parts their indices: y = 5 is part 0 and y = 8 is
    // part 1. The part the figure began with is removed beforehand, or the indices would shift.
    curve->AddCompoFromPoints(first, 2, 0);
    curve->AddCompoFromPoints(second, 2, 0);
    ASSERT_EQ(curve->GetCompoCount(), 2);
    CMyObj* driver = Point({5, 8});
    ASSERT_NE(JoinScheme(curve, driver, kPointOn, nullptr), nullptr);
    CMyObj* line = Figure(kLine, {{5, 8}, {5, 9}});
    ASSERT_NE(JoinScheme(driver, line, kTraceVerticalKind, nullptr), nullptr);
    // The picks are set here because BuildTrace would pick m_driver, which runs on the segment and
    // not on this curve.
    Picks({{line, 1}, {driver, 1}, {Point({2, 8}), 1}, {Point({8, 8}), 1}});
    CGroupObj* group = Group(Build(kTrace, kTrace));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Record(group)->m_params[0].GetInt(), 1);
}

} // namespace
