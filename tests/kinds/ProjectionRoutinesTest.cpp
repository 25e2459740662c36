// Projections, centres, fixed offsets, a figure as it would be with a point
// elsewhere, and common tangents: each follows its masters and stays where
// it is when the masters give no position.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"

namespace {

using kindtest::Near;


// Builds constructed points and tangents from picked masters, then moves the masters and checks
// where the results land. A test draws figures, hands them to Picks, calls BuildAsTool and later
// MovePoints, which must bring the dependent objects up to date before the next check. Several
// tests run their steps on one construction, so a step without a solution is checked against the
// position left by the step before it. Reordering such steps changes the expected values.
class ProjectionRoutinesTest : public kindtest::ConstructionTest {
protected:
    // Counts the members of a group that are not suppressed. Hidden members stay in the list, so
    // this can be lower than GetCount().
    static int Shown(CGroupObj* group)
    {
        int n = 0;
        for (int i = 0; i < group->m_members.GetCount(); ++i)
            n += group->GetMember(i)->IsSuppressed() ? 0 : 1;
        return n;
    }
};

TEST_F(ProjectionRoutinesTest, AProjectionFollowsItsSideAndStaysWhileTheSideIsAPoint)
{
    CMyObj* p = Point({1, 3});
    CMyObj* side = Figure(kSegment, {{-2, 0}, {4, 0}});
    Picks({{p, 1}, {side, 1}});
    CMyObj* foot = BuildAsTool(kProjection, kPoint);
    ASSERT_NE(foot, nullptr);
    struct Step {
        const char* name;
        Ccmplx a, b;
        Ccmplx expected;
    };
    // The order matters: the third side has no direction, so the foot must keep (0, 3) from the
    // second step. On the diagonal the foot of (1, 3) has both coordinates (1 + 3) / 2 = 2.
    const Step steps[] = {
        {"on the x-axis", {-2, 0}, {4, 0}, {1, 0}},
        {"on the y-axis", {0, -2}, {0, 5}, {0, 3}},
        {"both ends together", {2, 2}, {2, 2}, {0, 3}},
        {"the diagonal", {0, 0}, {1, 1}, {2, 2}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        MovePoints(side, {s.a, s.b});
        EXPECT_TRUE(Near(foot->GetPoint(0, 0), s.expected));
    }

    // With Shift on a triangle: one foot per side.
    FreshDocument();
    CMyObj* q = Point({1, 1});
    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {4, 0}, {0, 4}});
    Picks({{q, 1}, {triangle, 1}});
    const int before = ObjectCount();
    ASSERT_NE(BuildAsTool(kProjection, kPoint, {0, 0}, kShiftFlag), nullptr);
    EXPECT_EQ(ObjectCount(), before + 3);
}

TEST_F(ProjectionRoutinesTest, AParallelProjectionRefusesParallelSidesAndStaysWhileTheyAre)
{
    // The direction is (1, 1), so the point runs along (1 + t, 3 + t) and meets the x-axis at t =
    // -3, which is (-2, 0). The line through (0, 7) and (1, 8) has that same direction and gives
    // no intersection, so the build is refused.
    CMyObj* a = Point({1, 3});
    CMyObj* direction = Figure(kSegment, {{5, 5}, {6, 6}});
    CMyObj* target = Figure(kLine, {{-1, 0}, {1, 0}});
    CMyObj* parallel = Figure(kLine, {{0, 7}, {1, 8}});
    Picks({{a, 1}, {direction, 1}, {parallel, 1}});
    EXPECT_EQ(BuildAsTool(kProjectPara, kPoint), nullptr);
    Picks({{a, 1}, {direction, 1}, {target, 1}});
    CMyObj* point = BuildAsTool(kProjectPara, kPoint);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(Near(point->GetPoint(0, 0), {-2, 0}));
    // Now the direction is parallel to the target. Unlike at build time, the existing point
    // survives and keeps its last place.
    MovePoints(direction, {{0, 0}, {1, 0}});
    EXPECT_TRUE(Near(point->GetPoint(0, 0), {-2, 0}));
}

TEST_F(ProjectionRoutinesTest, TheVertexCentroidFollowsAndAFigureWithoutPointsLeavesIt)
{
    // The mean of the vertices is ((0 + 6 + 0) / 3, (0 + 0 + 3) / 3) = (2, 1).
    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {6, 0}, {0, 3}});
    Picks({{triangle, 1}});
    CMyObj* centre = BuildAsTool(kGravity, kPoint);
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(Near(centre->GetPoint(0, 0), {2, 1}));

    const Ccmplx at(3, 3);
    CMyObj* empty = AddToDocument(CreateObjectOfKind(kMultiPolygon, &at, 0));
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->GetPointCount(0), 0);
    CMyObj* point = Point({7, 7});
    // The record is joined by hand and the routine run directly, to reach the case of a master
    // with no vertices to average. The routine still returns the point, but must not move it.
    ASSERT_NE(JoinScheme(empty, point, kGravity, nullptr), nullptr);
    EXPECT_EQ(RunUpdateFunction(kGravity, point), point);
    EXPECT_TRUE(Near(point->GetPoint(0, 0), {7, 7}));
}

TEST_F(ProjectionRoutinesTest, EqualParallelSidesHaveNoSpiralCentreUnlessTurnedWithCtrl)
{
    CMyObj* ab = Figure(kSegment, {{0, 0}, {2, 0}});
    CMyObj* cd = Figure(kSegment, {{0, 2}, {2, 2}});
    // Without flags the map from one side to the other is the shift by (0, 2), which has no fixed
    // point, so the result stays at the clicked (9, 9). With flag 8 the ends are paired crosswise:
    // (0, 0) goes to (2, 2) and (2, 0) to (0, 2).
    for (int flags : {0, 8}) {
        SCOPED_TRACE(flags);
        Picks({{ab, 1}, {cd, 1}});
        CMyObj* centre = BuildAsTool(kSimilarityCenter, kPoint, {9, 9}, flags);
        ASSERT_NE(centre, nullptr);
        if (flags == 0)
            EXPECT_TRUE(Near(centre->GetPoint(0, 0), {9, 9}));
        else
            EXPECT_TRUE(Near(centre->GetPoint(0, 0), {1, 1})); // the half-turn about (1, 1)
    }
}

// A0A1 turned by a right angle and doubled about Z gives B0B1: the spiral
// centre is Z, at every size and far from the origin, and follows the sides.
TEST_F(ProjectionRoutinesTest, TheSpiralCentreOfTwoSidesIsTheCentreOfTheirSimilarity)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx z(700, -300);
        // Multiplying by 2i turns by a right angle and doubles the length.
        const Ccmplx turn(0, 2);
        const auto image = [&](const Ccmplx& p) { return z + turn * (p - z); };
        const Ccmplx a0 = z + size * Ccmplx(1, 2), a1 = z + size * Ccmplx(3, -1);
        CMyObj* ab = Figure(kSegment, {a0, a1});
        CMyObj* cd = Figure(kSegment, {image(a0), image(a1)});
        Picks({{ab, 1}, {cd, 1}});
        // The click is placed off z, so a point that was merely left where it was clicked fails
        // the check.
        CMyObj* centre = BuildAsTool(kSimilarityCenter, kPoint, z + Ccmplx(size, size));
        ASSERT_NE(centre, nullptr);
        // The tolerance grows with the distance from the origin as well as the size, since
        // rounding in the coordinates depends on their magnitude.
        const double tol = 1e-9 * (z.Abs() + size);
        EXPECT_TRUE(Near(centre->GetPoint(0, 0), z, tol));
        // The second side turned the other way about a new centre.
        const Ccmplx w = z + size * Ccmplx(-2, 5);
        // Multiplying by -i is a right-angle turn the other way with no change of length, so w is
        // the new fixed point.
        MovePoints(cd, {w + Ccmplx(0, -1) * (a0 - w), w + Ccmplx(0, -1) * (a1 - w)});
        EXPECT_TRUE(Near(centre->GetPoint(0, 0), w, tol));
    }
}

TEST_F(ProjectionRoutinesTest, AFixedOffsetFollowsItsPointOrTurnsWithItsSide)
{
    CMyObj* base = Point({1, 1});
    Picks({{base, 1}});
    // Clicked at (3, 2) from a base at (1, 1), the offset is (2, 1). With the base at (-1, 0) that
    // gives (1, 1).
    CMyObj* offset = BuildAsTool(kFixed, kFixed, {3, 2});
    ASSERT_NE(offset, nullptr);
    MovePoints(base, {{-1, 0}});
    EXPECT_TRUE(Near(offset->GetPoint(0, 0), {1, 1}));

    CMyObj* side = Figure(kSegment, {{0, 0}, {2, 0}});
    Picks({{side, 1}});
    CMyObj* framed = BuildAsTool(kFixed, kFrame, {1, 1});
    ASSERT_NE(framed, nullptr);
    // The side turns by a right angle and doubles in length. The offset (1, 1) turns to (-1, 1)
    // but isn't stretched, otherwise the result would be (-2, 2).
    MovePoints(side, {{0, 0}, {0, 4}});
    EXPECT_TRUE(Near(framed->GetPoint(0, 0), {-1, 1}));
}

TEST_F(ProjectionRoutinesTest, APositionIsTheFigureWithItsPointMovedAndLeavesTheFigureAsItWas)
{
    CMyObj* b = Point({1, 2});
    CMyObj* line = Figure(kLine, {{-1, 0}, {1, 0}});
    Picks({{b, 1}, {line, 1}});
    CMyObj* x = BuildAsTool(kProjection, kPoint);
    ASSERT_NE(x, nullptr);
    struct Case {
        const char* name;
        Ccmplx a;
        Ccmplx expected;
    };
    // The image is the foot the line would give if b stood at a: (3, 5) projects to (3, 0), while
    // x stays the foot of b.
    for (const Case& c : {Case{"A at B", {1, 2}, {1, 0}}, Case{"A elsewhere", {3, 5}, {3, 0}}}) {
        SCOPED_TRACE(c.name);
        CMyObj* a = Point(c.a);
        Picks({{a, 1}, {b, 1}, {x, 1}});
        CMyObj* image = BuildAsTool(kPosition, kPoint);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->m_kind, kPoint);
        EXPECT_TRUE(Near(image->GetPoint(0, 0), c.expected));
        EXPECT_TRUE(Near(x->GetPoint(0, 0), {1, 0}));
        EXPECT_TRUE(Near(b->GetPoint(0, 0), {1, 2}));
        // Moving the line, which the picks did not include, must still carry the image along,
        // because x depends on it.
        MovePoints(line, {{-1, 1}, {1, 1}});
        EXPECT_TRUE(Near(image->GetPoint(0, 0), c.expected + Ccmplx(0, 1)));
        EXPECT_TRUE(Near(x->GetPoint(0, 0), {1, 1}));
        // Puts the line back so that the next case starts from the same x.
        MovePoints(line, {{-1, 0}, {1, 0}});
    }
    // X not made from B: nothing.
    CMyObj* free = Point({4, 4});
    Picks({{free, 1}, {b, 1}, {line, 1}});
    EXPECT_EQ(BuildAsTool(kPosition, kLine), nullptr);
}

TEST_F(ProjectionRoutinesTest, CommonTangentsOfConcentricCirclesHideAndTouchingCirclesShowThree)
{
    CMyObj* a = Figure(kCircle, {{0, 0}, {2, 0}});
    CMyObj* b = Figure(kCircle, {{6, 0}, {7, 0}});
    Picks({{a, 1}, {b, 1}});
    CGroupObj* group = Group(BuildAsTool(kCommon, kSegment));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 4);
    struct Step {
        const char* name;
        Ccmplx centre;
        int shown;
    };
    // The radii are 2 and 1. At distance 3 = 2 + 1 the two inner tangents coincide and one is
    // hidden; with a shared centre there are none. The last step checks that hidden members come
    // back.
    const Step steps[] = {{"apart", {6, 0}, 4}, {"touching", {3, 0}, 3}, {"concentric", {0, 0}, 0}, {"apart again", {0, 6}, 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The second point moves with the centre, which keeps the radius at 1.
        MovePoints(b, {s.centre, s.centre + Ccmplx(1, 0)});
        EXPECT_EQ(Shown(group), s.shown);
        EXPECT_EQ(group->m_members.GetCount(), 4);
    }
}

} // namespace
