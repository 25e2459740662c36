// Tangent lines and tangent circles: the groups keep their members, show
// one per solution and suppress the rest, bringing them back when the
// solutions return; the single circles follow one solution.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"

namespace {

using kindtest::Near;


// The expected circle as plain numbers, kept apart from the figure so that results are checked
// against the intended values and not against the object under test.
struct Disc {
    Ccmplx c;
    double r;
};

class TangentConstructionsTest : public kindtest::ConstructionTest {
protected:
    // A circle is given by its centre and a point on it, here the one at distance r to the right.
    CMyObj* Circle(const Disc& d) { return Figure(kCircle, {d.c, d.c + Ccmplx(d.r, 0)}); }
    // Rewrites both points, so centre and radius can change in a single move.
    void MoveCircle(CMyObj* circle, const Disc& d) { MovePoints(circle, {d.c, d.c + Ccmplx(d.r, 0)}); }

    // Lists the suppressed members as well, in group order. Comparing two such lists therefore
    // shows whether the same objects are still there in the same order.
    static std::vector<CMyObj*> Members(CGroupObj* group)
    {
        std::vector<CMyObj*> out;
        for (int i = 0; i < group->m_members.GetCount(); ++i)
            out.push_back(group->GetMember(i));
        return out;
    }
    // Counts the members not suppressed, which is the number of solutions; the member count itself
    // stays fixed while solutions come and go.
    static int Shown(CGroupObj* group)
    {
        int n = 0;
        for (CMyObj* m : Members(group))
            n += m->IsSuppressed() ? 0 : 1;
        return n;
    }
    // The circle touches the disc, from outside or inside.
    static bool Touches(CMyObj* circle, const Disc& d)
    {
        const double r = RadiusOfCircleOrArc(circle);
        const double between = circle->GetPoint(0, 0).Distance(d.c);
        // Touching from outside puts the centres r + d.r apart, touching from inside the
        // difference of the radii. For radii 5 and 3 that is 8 or 2.
        return std::fabs(between - (r + d.r)) < 1e-6 || std::fabs(between - std::fabs(r - d.r)) < 1e-6;
    }
};

TEST_F(TangentConstructionsTest, ThreeCirclesApartGiveEightTouchingCirclesThatHideAndComeBack)
{
    // Each centre is further from the others than the radii add up to, the closest pair relative
    // to its size being 7.2 apart with radii 3 and 1. Every circle can then be touched from
    // outside or inside, giving 2 * 2 * 2 = 8 solutions.
    const Disc apart[3] = {{{0, 0}, 3}, {{8, 0}, 1}, {{4, 6}, 1}};
    CMyObj* circles[3] = {Circle(apart[0]), Circle(apart[1]), Circle(apart[2])};
    Picks({{circles[0], 1}, {circles[1], 1}, {circles[2], 1}});
    CGroupObj* group = Group(BuildAsTool(k3CirclesTangent, k3CirclesTangent));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 8);
    // The first parameter records which mix of masters was picked; three lines given to the same
    // tool store k3Lines instead.
    EXPECT_EQ(Record(group)->m_params[0].GetInt(), k3Circles);
    // Suppressed members are skipped because they need not fit the present circles. With
    // everything hidden this would pass without checking anything, so the shown count is tested
    // separately.
    auto allTouch = [&](const Disc (&discs)[3]) {
        for (CMyObj* m : Members(group)) {
            if (m->IsSuppressed())
                continue;
            for (const Disc& d : discs)
                EXPECT_TRUE(Touches(m, d));
        }
    };
    EXPECT_EQ(Shown(group), 8);
    allTouch(apart);
    const std::vector<CMyObj*> before = Members(group);

    // The third circle inside the first, the second outside: nothing can
    // touch all three.
    const Disc nested[3] = {apart[0], apart[1], {{0.5, 0}, 1}};
    MoveCircle(circles[2], nested[2]);
    EXPECT_EQ(Shown(group), 0);
    // The same pointers in the same order: members are hidden and not deleted, so whatever refers
    // to them stays valid.
    EXPECT_EQ(Members(group), before);

    MoveCircle(circles[2], apart[2]);
    EXPECT_EQ(Shown(group), 8);
    EXPECT_EQ(Members(group), before);
    allTouch(apart);
}

TEST_F(TangentConstructionsTest, ThreeLinesGiveTheInAndExcirclesAndTwoParallelOnesTwoCircles)
{
    struct Case {
        const char* name;
        Ccmplx third[2];
        int shown;
    };
    // The axes and the line x + y = 4 form a triangle, with one incircle and three excircles. With
    // y = 4 as the third line, only the two circles of radius 2 about (2, 2) and (-2, 2) touch all
    // three.
    const Case cases[] = {
        {"a triangle", {{0, 4}, {4, 0}}, 4},
        {"two of them parallel", {{-5, 4}, {5, 4}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDocument();
        CMyObj* lines[3] = {Figure(kLine, {{-5, 0}, {5, 0}}), Figure(kLine, {{0, -5}, {0, 5}}),
                            Figure(kLine, {c.third[0], c.third[1]})};
        Picks({{lines[0], 1}, {lines[1], 1}, {lines[2], 1}});
        CGroupObj* group = Group(BuildAsTool(k3CirclesTangent, k3CirclesTangent));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(Record(group)->m_params[0].GetInt(), k3Lines);
        EXPECT_EQ(Shown(group), c.shown);
        // The group has eight members whatever the masters are; those without a solution are
        // suppressed.
        EXPECT_EQ(group->m_members.GetCount(), 8);
    }
}

TEST_F(TangentConstructionsTest, TheChosenSolutionKeepsItsNumberAndNoSolutionLeavesNothingBehind)
{
    const Disc apart[3] = {{{0, 0}, 3}, {{8, 0}, 1}, {{4, 6}, 1}};
    CMyObj* circles[3] = {Circle(apart[0]), Circle(apart[1]), Circle(apart[2])};
    Picks({{circles[0], 1}, {circles[1], 1}, {circles[2], 1}});
    CMyObj* chosen = BuildAsTool(k3CirclesTangentSel, kCircle, {4, 1.5});
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(Record(chosen)->m_params.GetCount(), 8);
    // The last of the eight parameters holds the number of the solution chosen by the click at (4,
    // 1.5).
    const int number = Record(chosen)->m_params[7].GetInt();
    for (const Disc& d : apart)
        EXPECT_TRUE(Touches(chosen, d));

    // The second circle shifts and grows but still lies apart from the others, so all the
    // solutions continue to exist and the chosen number still has a circle.
    const Disc moved[3] = {apart[0], {{8, 1}, 1.5}, apart[2]};
    MoveCircle(circles[1], moved[1]);
    EXPECT_EQ(Record(chosen)->m_params[7].GetInt(), number);
    for (const Disc& d : moved)
        EXPECT_TRUE(Touches(chosen, d));

    // Nested circles have no solution: a beep, null, and no scheme.
    FreshDocument();
    const Disc nested[3] = {{{0, 0}, 3}, {{8, 0}, 1}, {{0.5, 0}, 1}};
    CMyObj* others[3] = {Circle(nested[0]), Circle(nested[1]), Circle(nested[2])};
    // Counted after the masters are made and before the tool runs, so any difference would come
    // from the failed construction.
    const int objects = ObjectCount();
    const int schemes = m_doc->m_schemes.GetCount();
    Picks({{others[0], 1}, {others[1], 1}, {others[2], 1}});
    EXPECT_EQ(BuildAsTool(k3CirclesTangentSel, kCircle, {0, 0}), nullptr);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes);
    // The masters must not be left joined to a scheme by a construction that came to nothing.
    for (CMyObj* c : others)
        EXPECT_EQ(c->m_scheme, nullptr);
}

TEST_F(TangentConstructionsTest, CirclesThroughAPointTouchingTwoCirclesFollowThePoint)
{
    const Disc discs[2] = {{{-4, 0}, 1}, {{4, 0}, 1}};
    CMyObj* a = Circle(discs[0]);
    CMyObj* b = Circle(discs[1]);
    Picks({{a, 1}, {b, 1}});
    CMyObj* point = BuildAsTool(kPoint2Circles, kPoint, {0, 3});
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->m_kind, kPoint);
    // The tool returns the point it made, not the group; the group is reached as the first
    // dependant in the point's record.
    CGroupObj* group = Group(point->m_scheme->GetRecord(point)->m_dependents.GetHead());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_members.GetCount(), 4);
    EXPECT_EQ(Record(group)->m_params[0].GetInt(), k2Circles);
    EXPECT_GT(Shown(group), 0);
    for (CMyObj* m : Members(group)) {
        if (m->IsSuppressed())
            continue;
        EXPECT_TRUE(Touches(m, discs[0]));
        EXPECT_TRUE(Touches(m, discs[1]));
        // The circle passes through the point when its centre is exactly one radius away from it.
        EXPECT_NEAR(m->GetPoint(0, 0).Distance({0, 3}), RadiusOfCircleOrArc(m), 1e-9);
    }
    // Inside one of the circles no circle through the point touches both.
    MovePoints(point, {{-4, 0.2}});
    // At (-4, 0.2) the point is 0.2 from the centre of the first disc, whose radius is 1.
    EXPECT_EQ(Shown(group), 0);
    MovePoints(point, {{0, 3}});
    EXPECT_GT(Shown(group), 0);
}

TEST_F(TangentConstructionsTest, CirclesCentredAtAPointHideWhileItIsAtTheCentreAndComeBack)
{
    CMyObj* circle = Circle({{0, 0}, 2});
    Picks({{circle, 1}});
    CMyObj* point = BuildAsTool(kTangentCentered, kCircle, {5, 0});
    ASSERT_NE(point, nullptr);
    CGroupObj* group = Group(point->m_scheme->GetRecord(point)->m_dependents.GetHead());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 2);
    const double radii[2] = {RadiusOfCircleOrArc(group->GetMember(0)), RadiusOfCircleOrArc(group->GetMember(1))};
    // The centre is 5 from a circle of radius 2, giving radii 5 - 2 and 5 + 2. Testing the sum
    // leaves open which member is the smaller one.
    EXPECT_NEAR(radii[0] + radii[1], 10, 1e-9); // 3 and 7
    EXPECT_TRUE(Near(group->GetMember(0)->GetPoint(0, 0), {5, 0}));

    MovePoints(point, {{0, 0}});
    EXPECT_EQ(Shown(group), 0);
    // A suppressed member keeps its last place instead of following the point to the centre.
    EXPECT_TRUE(Near(group->GetMember(0)->GetPoint(0, 0), {5, 0}));
    MovePoints(point, {{0, 4}});
    EXPECT_EQ(Shown(group), 2);
    // At distance 4 the radii are 2 and 6.
    EXPECT_NEAR(RadiusOfCircleOrArc(group->GetMember(0)) + RadiusOfCircleOrArc(group->GetMember(1)), 8, 1e-9);

    // A line master gives one circle touching the line.
    FreshDocument();
    CMyObj* line = Figure(kLine, {{-5, 1}, {5, 1}});
    Picks({{line, 1}});
    CMyObj* centre = BuildAsTool(kTangentCentered, kCircle, {2, 4});
    ASSERT_NE(centre, nullptr);
    // With a line there is a single solution, so the dependant is the circle itself and not a
    // group.
    CMyObj* touching = centre->m_scheme->GetRecord(centre)->m_dependents.GetHead();
    EXPECT_EQ(touching->m_kind, kCircle);
    EXPECT_NEAR(RadiusOfCircleOrArc(touching), 3, 1e-9);
}

TEST_F(TangentConstructionsTest, CirclesTouchingALineAtAPointShowOnePerSolution)
{
    CMyObj* line = Figure(kLine, {{-5, 0}, {5, 0}});
    CMyObj* t = Point({0, 0});
    CMyObj* other = Figure(kLine, {{-5, 2}, {5, 2}});
    // The picks are the line touched, the point of contact on it and the other line to touch.
    Picks({{line, 1}, {t, 1}, {other, 1}});
    CGroupObj* group = Group(BuildAsTool(kTangent2At, kCircle));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 2);
    struct Step {
        const char* name;
        Ccmplx a, b;
        int shown;
        double radius;
    };
    // The centre lies on x = 0, above or below the contact. Between y = 0 and y = 2 the radius is
    // half the gap, 1; for y = -4 it is 2. The line x = 3 is 3 away from every such centre, so a
    // circle of radius 3 fits on either side.
    const Step steps[] = {
        {"parallel: one circle", {-5, 2}, {5, 2}, 1, 1},
        {"crossing: two circles", {3, -5}, {3, 5}, 2, 3},
        {"parallel again", {-5, -4}, {5, -4}, 1, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        MovePoints(other, {s.a, s.b});
        EXPECT_EQ(Shown(group), s.shown);
        // The shown members come first in the group, so the first s.shown indices are exactly the
        // circles to check.
        for (int i = 0; i < s.shown; ++i) {
            CMyObj* m = group->GetMember(i);
            EXPECT_NEAR(RadiusOfCircleOrArc(m), s.radius, 1e-9);
            // The absolute value accepts a centre on either side of the line.
            EXPECT_NEAR(std::fabs(m->GetPoint(0, 0).y), s.radius, 1e-9);
            EXPECT_TRUE(Near(m->GetPoint(1, 0), {0, 0}));
        }
    }
}

TEST_F(TangentConstructionsTest, TangentsFromAPointTouchTheCircleAndHideWhileItIsInside)
{
    CMyObj* circle = Circle({{0, 0}, 3});
    Picks({{circle, 1}});
    CMyObj* point = BuildAsTool(kTangentFrom, kSegment, {5, 0});
    ASSERT_NE(point, nullptr);
    CGroupObj* group = Group(point->m_scheme->GetRecord(point)->m_dependents.GetHead());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 2);
    for (CMyObj* m : Members(group)) {
        EXPECT_FALSE(m->IsSuppressed());
        EXPECT_TRUE(Near(m->GetPoint(0, 0), {5, 0}));
        const Ccmplx contact = m->GetPoint(1, 0);
        // The radius to the contact is perpendicular to the tangent, so the lengths form a 3, 4, 5
        // triangle with the point 5 from the centre.
        EXPECT_NEAR(contact.Distance({0, 0}), 3, 1e-9);
        EXPECT_NEAR(contact.Distance({5, 0}), 4, 1e-9);
    }
    // The point (1, 1) is about 1.41 from the centre, inside the radius of 3, where no tangent
    // exists. At (0, -5) it is 5 away again and both return.
    MovePoints(point, {{1, 1}});
    EXPECT_EQ(Shown(group), 0);
    MovePoints(point, {{0, -5}});
    EXPECT_EQ(Shown(group), 2);
}

TEST_F(TangentConstructionsTest, TheTangentAtAPointStartsAtItsFootWithTheSetLength)
{
    CMyObj* circle = Circle({{0, 0}, 2});
    CMyObj* point = Point({4, 0});
    Picks({{circle, 1}, {point, 1}});
    CMyObj* tangent = BuildAsTool(kTangentAt, kSegment, {4, 0}, kCtrlFlag);
    ASSERT_NE(tangent, nullptr);
    // The point need not lie on the circle: (4, 0) is carried along its radius to the foot (2, 0).
    // The tangent there is vertical, so its far end also has x = 2.
    EXPECT_TRUE(Near(tangent->GetPoint(0, 0), {2, 0}));
    EXPECT_NEAR(tangent->GetPoint(1, 0).Distance({2, 0}), 2, 1e-9);
    EXPECT_NEAR(tangent->GetPoint(1, 0).x, 2, 1e-9);
    MovePoints(point, {{0, 5}});
    // From (0, 5) the foot is (0, 2) and the tangent horizontal, so now y stays at 2.
    EXPECT_TRUE(Near(tangent->GetPoint(0, 0), {0, 2}));
    EXPECT_NEAR(tangent->GetPoint(1, 0).y, 2, 1e-9);
}

TEST_F(TangentConstructionsTest, ACircleTouchingALineAtAPointPassesThroughTheNewPoint)
{
    CMyObj* q = Point({4, 2});
    CMyObj* line = Figure(kLine, {{-5, 0}, {5, 0}});
    CMyObj* t = Point({0, 0});
    // Starts well away from the answer, so the expected place can only come from the update
    // routine.
    CMyObj* circle = Figure(kCircle, {{9, 9}, {10, 9}});
    // The routine is run without its tool here, so the masters are joined by hand, in the order
    // point, line, point of contact.
    CMyObjList masters;
    masters.AddTail(q);
    masters.AddTail(line);
    masters.AddTail(t);
    CVec<CVnt> params;
    params.Add(CVnt(0));
    params.Add(CVnt(0));
    ASSERT_NE(JoinSchemeMany(masters, circle, kTwoPointsTangent, &params), nullptr);
    RunUpdateFunction(kTwoPointsTangent, circle);
    // Centre (0, c) with c^2 = 16 + (2 - c)^2: c = 5.
    EXPECT_TRUE(Near(circle->GetPoint(0, 0), {0, 5}));
    EXPECT_TRUE(Near(circle->GetPoint(1, 0), {4, 2}));
    // Q on the tangent at T: nothing changes.
    MovePoints(q, {{3, 0}});
    // A circle touching y = 0 at the origin meets that line nowhere else, so none can pass through
    // (3, 0); the last circle is kept.
    EXPECT_TRUE(Near(circle->GetPoint(0, 0), {0, 5}));
}

} // namespace
