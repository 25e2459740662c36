// The tangency constructions at figure sizes from a thousandth to ten
// thousand and away from the origin: the same figures, scaled and moved,
// give the same number of solutions, and each solution touches what it
// should within a bound relative to the figure.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "figures/Circle.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/Scheme.h"

// Named, so that its helpers do not meet those of the other files of a unity build.
namespace tangentsizes {

// One parameter of the suite: figures are written in small coordinates, multiplied by unit and
// then moved by centre.
struct Place {
    double unit;
    Ccmplx centre;
};
// The last place is the hardest for rounding: a figure a few thousandths across lies about 47 from
// the origin, so differences of coordinates lose digits that the first place keeps.
const Place kPlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {0, 0}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}, {1e-3, {40, 25}}};

struct SizedDisc {
    Ccmplx c;
    double r;
};

class TangentsAtEverySizeTest : public kindtest::ConstructionTest, public ::testing::WithParamInterface<Place> {
protected:
    // At the last place W({5, 0}) is (40.005, 25). Each input and each expected position has to
    // pass through W, or the two sides of a check lie in different frames.
    Ccmplx W(const Ccmplx& p) const { return GetParam().centre + GetParam().unit * p; }
    SizedDisc W(const SizedDisc& d) const { return {W(d.c), GetParam().unit * d.r}; }
    // The first term follows the figure's size and the second the rounding of coordinates far from
    // the origin. At the last place they are 1e-10 and about 4.7e-9, so the second one decides
    // there.
    double Tol() const { return 1e-7 * GetParam().unit + 1e-10 * GetParam().centre.Abs(); }
    // The radius is handed over as a second point, straight to the right of the centre.
    CMyObj* Circle(const SizedDisc& d) { return Figure(kCircle, {d.c, d.c + Ccmplx(d.r, 0)}); }
    // A group can hold suppressed members beside the real solutions, so counts and checks use this
    // list and not m_members directly.
    static std::vector<CMyObj*> Shown(CGroupObj* group)
    {
        std::vector<CMyObj*> out;
        for (int i = 0; i < group->m_members.GetCount(); ++i)
            if (!group->GetMember(i)->IsSuppressed())
                out.push_back(group->GetMember(i));
        return out;
    }
    // Accepts both ways of touching. For radii 2 and 1 the centres may be 3 apart, side by side,
    // or 1 apart, one circle inside the other.
    bool Touches(CMyObj* circle, const SizedDisc& d) const
    {
        const double r = RadiusOfCircleOrArc(circle);
        const double between = circle->GetPoint(0, 0).Distance(d.c);
        return std::fabs(between - (r + d.r)) < Tol() || std::fabs(between - std::fabs(r - d.r)) < Tol();
    }
    bool TouchesLine(CMyObj* circle, const Ccmplx& a, const Ccmplx& b) const
    {
        const Ccmplx c = circle->GetPoint(0, 0);
        const Ccmplx d = b - a;
        // The cross product of the direction with the offset of the centre, divided by the length
        // of the direction, is the distance to the unbounded line. The points a and b must differ,
        // or this divides by zero.
        const double distance = std::fabs(d.x * (c.y - a.y) - d.y * (c.x - a.x)) / d.Abs();
        return std::fabs(distance - RadiusOfCircleOrArc(circle)) < Tol();
    }
    bool Through(CMyObj* circle, const Ccmplx& p) const
    {
        return std::fabs(circle->GetPoint(0, 0).Distance(p) - RadiusOfCircleOrArc(circle)) < Tol();
    }
};

TEST_P(TangentsAtEverySizeTest, CirclesTouchingThreeCirclesOrThreeLines)
{
    // The discs lie wholly outside one another: the closest centres are about 7.2 apart and the
    // largest sum of radii is 4. That is the position with all eight tangent circles.
    const SizedDisc apart[3] = {W(SizedDisc{{0, 0}, 3}), W(SizedDisc{{8, 0}, 1}), W(SizedDisc{{4, 6}, 1})};
    CMyObj* circles[3] = {Circle(apart[0]), Circle(apart[1]), Circle(apart[2])};
    Picks({{circles[0], 1}, {circles[1], 1}, {circles[2], 1}});
    CGroupObj* group = Group(BuildAsTool(k3CirclesTangent, k3CirclesTangent));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Shown(group).size(), 8U);
    for (CMyObj* m : Shown(group))
        for (const SizedDisc& d : apart)
            EXPECT_TRUE(Touches(m, d));

    FreshDocument();
    // The lines y = 0, x = 0 and x + y = 4 bound a triangle, so four circles touch all three: the
    // inscribed one and three outside, one across each side.
    const Ccmplx ends[3][2] = {{W({-5, 0}), W({5, 0})}, {W({0, -5}), W({0, 5})}, {W({0, 4}), W({4, 0})}};
    CMyObj* lines[3];
    for (int i = 0; i < 3; ++i)
        lines[i] = Figure(kLine, {ends[i][0], ends[i][1]});
    Picks({{lines[0], 1}, {lines[1], 1}, {lines[2], 1}});
    group = Group(BuildAsTool(k3CirclesTangent, k3CirclesTangent));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Shown(group).size(), 4U);
    for (CMyObj* m : Shown(group))
        for (const auto& e : ends)
            EXPECT_TRUE(TouchesLine(m, e[0], e[1]));
}

TEST_P(TangentsAtEverySizeTest, CirclesThroughAPointTouchingTwoCircles)
{
    const SizedDisc discs[2] = {W(SizedDisc{{-4, 0}, 1}), W(SizedDisc{{4, 0}, 1})};
    CMyObj* a = Circle(discs[0]);
    CMyObj* b = Circle(discs[1]);
    Picks({{a, 1}, {b, 1}});
    // The point lies outside both discs and off their axis of symmetry x = 0, so the four
    // solutions don't come as mirror images.
    const Ccmplx p = W({0.5, 3});
    CMyObj* point = BuildAsTool(kPoint2Circles, kPoint, p);
    ASSERT_NE(point, nullptr);
    // The build hands back the clicked point and not the group, which is reached as the first
    // dependent in that point's record.
    CGroupObj* group = Group(point->m_scheme->GetRecord(point)->m_dependents.GetHead());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Shown(group).size(), 4U);
    for (CMyObj* m : Shown(group)) {
        EXPECT_TRUE(Touches(m, discs[0]));
        EXPECT_TRUE(Touches(m, discs[1]));
        EXPECT_TRUE(Through(m, p));
    }
}

TEST_P(TangentsAtEverySizeTest, CirclesCentredAtAPointAndThroughTwoPoints)
{
    const SizedDisc disc = W(SizedDisc{{0, 0}, 2});
    Picks({{Circle(disc), 1}});
    // The centre is about 5.1 from the middle of a disc of radius 2, so the two radii are about
    // 3.1 and 7.1.
    CMyObj* centre = BuildAsTool(kTangentCentered, kCircle, W({5, 1}));
    ASSERT_NE(centre, nullptr);
    CGroupObj* group = Group(centre->m_scheme->GetRecord(centre)->m_dependents.GetHead());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(Shown(group).size(), 2U);
    for (CMyObj* m : Shown(group)) {
        EXPECT_TRUE(Touches(m, disc));
        EXPECT_LT(m->GetPoint(0, 0).Distance(W({5, 1})), Tol());
    }

    FreshDocument();
    const Ccmplx l0 = W({-5, 0}), l1 = W({5, 0});
    Picks({{Figure(kLine, {l0, l1}), 1}});
    CMyObj* second = BuildAsTool(kTangent2Pts, kPoint, W({1, 2}));
    ASSERT_NE(second, nullptr);
    group = Group(second->m_scheme->GetRecord(second)->m_dependents.GetHead());
    ASSERT_NE(group, nullptr);
    CDepData* record = Record(group);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->m_masters.GetCount(), 3);
    // Only the second point comes back from the build. The other one is read from the group's
    // masters at index 1, which is why the count of three is asserted first.
    CMyObj* first = record->m_masters.GetAt(record->m_masters.FindIndex(1));
    // Both points are moved before anything is checked, so the checks cover the update rather than
    // the first build. They end on the same side of the line at different heights, which leaves
    // two circles.
    MovePoints(first, {W({-1, 3})});
    MovePoints(second, {W({2, 1})});
    ASSERT_EQ(Shown(group).size(), 2U);
    for (CMyObj* m : Shown(group)) {
        EXPECT_TRUE(TouchesLine(m, l0, l1));
        EXPECT_TRUE(Through(m, W({-1, 3})));
        EXPECT_TRUE(Through(m, W({2, 1})));
    }
}

TEST_P(TangentsAtEverySizeTest, CirclesTouchingALineAtAPointAndASecondLine)
{
    const Ccmplx l0 = W({-5, 0}), l1 = W({5, 0});
    // A circle touching y = 0 at the origin has its centre at (0, k) and radius |k|. Touching x =
    // 3 as well needs |k| = 3, hence one circle above and one below.
    const Ccmplx m0 = W({3, -5}), m1 = W({3, 5});
    CMyObj* line = Figure(kLine, {l0, l1});
    CMyObj* t = Point(W({0, 0}));
    CMyObj* other = Figure(kLine, {m0, m1});
    Picks({{line, 1}, {t, 1}, {other, 1}});
    CGroupObj* group = Group(BuildAsTool(kTangent2At, kCircle));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(Shown(group).size(), 2U);
    for (CMyObj* m : Shown(group)) {
        EXPECT_TRUE(TouchesLine(m, l0, l1));
        EXPECT_TRUE(TouchesLine(m, m0, m1));
        // Point 1 of each solution is expected at the given point of contact.
        EXPECT_LT(m->GetPoint(1, 0).Distance(W({0, 0})), Tol());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TangentsAtEverySizeTest, ::testing::ValuesIn(kPlaces));

} // namespace tangentsizes
