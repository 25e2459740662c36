// Group computations that cut a circle into arcs: n equal pieces laid out
// apart and then only rescaled, and the arcs between points of a circle.
#include <cmath>
#include <numbers>

#include "GroupsTestSupport.h"
#include "support/ObjectListContents.h"

using namespace grouptest;
using namespace kvltest;

namespace {


// The point at distance r from c, with the angle in radians from the x axis. Called with Ccmplx()
// as c, it yields a bare shift to add to other points.
Ccmplx Polar(const Ccmplx& c, double r, double angle) { return c + Ccmplx(r * std::cos(angle), r * std::sin(angle)); }

using GroupArcsTest = GroupsTest;

} // namespace

TEST_F(GroupArcsTest, DivideCircleLaysOutQuarterArcsApartThenOnlyRescales)
{
    const Ccmplx c(1, 1);
    GrpCircle* circle = AddCircle(c, 2);
    const std::vector<CMyObj*> arcs = AddMembers(kArc, 4, c);
    CGroupObj* group = NewGroup(arcs);
    group->UpdateDivideCircle(circle, 4);

    Ccmplx centres[4];
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        auto* arc = static_cast<CArcObj*>(arcs[static_cast<size_t>(k)]);
        // Each piece is pushed out 0.5 along the middle of its own quarter. For k = 0 that is 45
        // degrees, a shift of about (0.354, 0.354), which puts the centre near (1.354, 1.354).
        const Ccmplx shift = Polar(Ccmplx(), 0.5, kPi / 4 + k * kPi / 2);
        centres[k] = c + shift;
        EXPECT_POINT_NEAR(PointOf(arc, 0), c + shift);
        // An arc's points are 0 the centre, 1 the start, 2 the end and 3 the middle of the curve.
        // All four carry the same shift, so the piece moves without changing shape.
        EXPECT_POINT_NEAR(PointOf(arc, 1), Polar(c, 2, k * kPi / 2) + shift);
        EXPECT_POINT_NEAR(PointOf(arc, 3), Polar(c, 2, kPi / 4 + k * kPi / 2) + shift);
        EXPECT_POINT_NEAR(PointOf(arc, 2), Polar(c, 2, (k + 1) * kPi / 2) + shift);
        EXPECT_NEAR(arc->m_angle, kPi / 2, 1e-9);
    }

    // A pieced arc dragged away stays where it is when the circle grows;
    // every piece takes the new radius about its own centre.
    arcs[0]->Translate(Ccmplx(3, 0));
    // The expected centre follows the drag, as the next update must not pull the piece back to its
    // first place.
    centres[0] = centres[0] + Ccmplx(3, 0);
    circle->SetRadius(4);
    group->UpdateDivideCircle(circle, 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_POINT_NEAR(PointOf(arcs[static_cast<size_t>(k)], 0), centres[k]);
        EXPECT_NEAR(RadiusOfCircleOrArc(arcs[static_cast<size_t>(k)]), 4, 1e-9);
    }
    // Unchanged radius: nothing moves.
    const Ccmplx before = PointOf(arcs[1], 1);
    group->UpdateDivideCircle(circle, 4);
    EXPECT_POINT_NEAR(PointOf(arcs[1], 1), before);
}

TEST_F(GroupArcsTest, DivideCircleDoesNothingForFewerThanTwoParts)
{
    const Ccmplx c(1, 1);
    GrpCircle* circle = AddCircle(c, 2);
    const std::vector<CMyObj*> arcs = AddMembers(kArc, 2, c);
    CGroupObj* group = NewGroup(arcs);
    group->UpdateDivideCircle(circle, 1);
    group->UpdateDivideCircle(circle, 0);
    // AddMembers put the arcs at c, so points still found there show that neither call laid
    // anything out.
    EXPECT_POINT_NEAR(PointOf(arcs[0], 1), c);
    EXPECT_POINT_NEAR(PointOf(arcs[1], 0), c);
}

TEST_F(GroupArcsTest, ArcsBetweenPointsOfACircleCloseTheRound)
{
    const Ccmplx c(0, 0);
    GrpCircle* circle = AddCircle(c, 2);
    GrpPoint* p1 = AddPoint(Ccmplx(2, 0));
    GrpPoint* p2 = AddPoint(Ccmplx(0, 2));
    GrpPoint* p3 = AddPoint(Ccmplx(-2, 0));
    CObList masters;
    // The circle goes first and the points follow in their order round it; the arcs are expected
    // in that same order.
    AppendToList({circle, p1, p2, p3}, masters);
    const std::vector<CMyObj*> arcs = AddMembers(kArc, 3, c);
    CGroupObj* group = NewGroup(arcs);
    group->UpdateDivideCirclePoints(masters);

    struct Expected {
        double from;
        double angle;
    };
    // Start angle and extent of each arc. Three points give three arcs: the last runs from p3 at
    // pi through the lower half back to p1, so the extents add up to a full turn.
    const Expected expected[3] = {{0, kPi / 2}, {kPi / 2, kPi / 2}, {kPi, kPi}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        auto* arc = static_cast<CArcObj*>(arcs[static_cast<size_t>(k)]);
        const double middle = expected[k].from + expected[k].angle / 2;
        // The shift follows the middle of the arc itself, here by 0.3. The last arc has its middle
        // at 3 pi / 2 and moves straight down to (0, -0.3).
        const Ccmplx shift = Polar(Ccmplx(), 0.3, middle);
        EXPECT_NEAR(arc->m_angle, expected[k].angle, 1e-9);
        EXPECT_POINT_NEAR(PointOf(arc, 0), shift);
        EXPECT_POINT_NEAR(PointOf(arc, 1), Polar(c, 2, expected[k].from) + shift);
        EXPECT_POINT_NEAR(PointOf(arc, 3), Polar(c, 2, middle) + shift);
    }
}

TEST_F(GroupArcsTest, ArcsBetweenPointsNeedTwoPoints)
{
    GrpCircle* circle = AddCircle(Ccmplx(0, 0), 2);
    GrpPoint* p1 = AddPoint(Ccmplx(2, 0));
    CObList masters;
    AppendToList({circle, p1}, masters);
    const std::vector<CMyObj*> arcs = AddMembers(kArc, 1, Ccmplx(0, 0));
    NewGroup(arcs)->UpdateDivideCirclePoints(masters);
    // With a single point there is nothing to divide, so the arc stays at the origin where
    // AddMembers put it.
    EXPECT_POINT_NEAR(PointOf(arcs[0], 1), Ccmplx(0, 0));
}
