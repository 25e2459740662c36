// Points glued to points, points on carriers, diameters on two points and
// the glue the user asks for: each follows its masters when they move.
#include <gtest/gtest.h>

#include <cmath>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "figures/Conic.h"
#include "figures/Point.h"
#include "kinds/PointRoutines.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/Scheme.h"
#include "core/Cmplx.h"

namespace {

using kindtest::Near;


// Packs whole numbers, in order, into the parameter list a scheme record stores. They stay
// integers; a carrier's t or angle is a real number and is added separately by the tests that need
// it.
CVec<CVnt> IntValues(std::initializer_list<int> values)
{
    CVec<CVnt> params;
    for (int v : values)
        params.Add(CVnt(v));
    return params;
}

// Builds bindings directly with JoinScheme instead of through picks. Joining records masters and
// parameters, and the update that follows puts the figure in place, so a test checks positions
// after the update.
class PointKindsTest : public kindtest::ConstructionTest {
protected:
    // Point i of a free figure moved, its dependants recomputed.
    void MovePoint(CMyObj* obj, int i, const Ccmplx& p)
    {
        // The point and the extent are brought up to date first, so that the dependants are
        // computed from the figure as it now stands.
        obj->SetPoint(i, p);
        obj->RecalcExtent();
        CRect dirty;
        // A figure that has taken part in no construction has no scheme, and so no dependants to
        // recompute.
        if (obj->m_scheme != nullptr)
            obj->m_scheme->UpdateDependents(&dirty, obj);
    }
    // A kPointOn point on carrier with the parameters, placed by its update.
    CMyObj* PointOn(CMyObj* carrier, CVec<CVnt> params)
    {
        // The start (9, 9) is none of the expected places, so a point that its update failed to
        // move is noticed.
        CMyObj* point = Point(Ccmplx(9, 9));
        // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and
        // cannot stand in a function that returns a pointer.
        EXPECT_NE(JoinScheme(carrier, point, kPointOn, &params), nullptr);
        return RunUpdateFunction(kPointOn, point);
    }
};

TEST_F(PointKindsTest, GluedDefiningPointsFollowTheirMasters)
{
    struct Case {
        int kind;
        std::vector<Ccmplx> pts;
    };
    const Case cases[] = {
        {kPoint, {{0, 0}}},
        {kSegment, {{0, 0}, {1, 0}}},
        {kHalfLine, {{0, 0}, {1, 0}}},
        {kLine, {{0, 0}, {1, 0}}},
        {kCircle, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each kind starts in a document of its own, so the masters and bindings of one case do
        // not reach the next.
        FreshDocument();
        CMyObj* a = Point({3, 1});
        CMyObj* figure = Figure(c.kind, c.pts);
        // The last number says which point of the figure is glued: 0 here for a, 1 below for b.
        CVec<CVnt> first = IntValues({0, 0, 0});
        ASSERT_NE(JoinScheme(a, figure, kPointMatch, &first), nullptr);
        CMyObj* b = nullptr;
        // A single point has no second defining point, so b stays null and the checks on it are
        // skipped.
        if (c.pts.size() > 1) {
            b = Point({-2, 5});
            CVec<CVnt> second = IntValues({0, 0, 1});
            ASSERT_NE(JoinScheme(b, figure, kPointMatch, &second), nullptr);
        }
        // One run serves both bindings of the figure.
        RunUpdateFunction(kPointMatch, figure);
        EXPECT_TRUE(Near(figure->GetPoint(0), {3, 1}));

        DragTo(a, {4, -2});
        EXPECT_TRUE(Near(figure->GetPoint(0), {4, -2}));
        if (b != nullptr) {
            DragTo(b, {-1, -1});
            EXPECT_TRUE(Near(figure->GetPoint(1), {-1, -1}));
            // Dragging b must leave the other binding alone, so point 0 is still where a was
            // dragged.
            EXPECT_TRUE(Near(figure->GetPoint(0), {4, -2}));
        }
        if (c.kind == kCircle) {
            // The centre is glued to a and the rim point to b, so the radius has to be the
            // distance between them: |(-5, 1)|, about 5.1.
            EXPECT_NEAR(RadiusOfCircleOrArc(figure), (Ccmplx(-1, -1) - Ccmplx(4, -2)).Abs(), 1e-9);
        }
    }
}

TEST_F(PointKindsTest, APointOnACarrierKeepsItsParameterWhenTheCarrierMoves)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<Ccmplx> pts;
        std::vector<double> params; // t or angle, then side and component
        Ccmplx at;
        // Index of the carrier point that moves to "to"; the glued point then has to be at
        // "after".
        int moved;
        Ccmplx to;
        Ccmplx after;
    };
    // On the segment t = 0.25 gives (1, 0), then (0, 1) once the end is at (0, 4). Side 1 of the
    // triangle runs from vertex 1 to vertex 2, so 0.5 gives (2, 2), then (3, 2). On a circle the
    // angle counts from the rim point: with that at (0, 3), a quarter turn further at radius 3 is
    // (-3, 0). With the centre moved to (1, 0) the radius is 1, and half a turn from (2, 0) is (0,
    // 0).
    const Case cases[] = {
        {"segment", kSegment, {{0, 0}, {4, 0}}, {0.25, 0, 0}, {1, 0}, 1, {0, 4}, {0, 1}},
        {"line beyond its points", kLine, {{0, 0}, {1, 0}}, {2, 0, 0}, {2, 0}, 1, {0, 1}, {0, 2}},
        {"triangle side", kTriangle, {{0, 0}, {4, 0}, {0, 4}}, {0.5, 1, 0}, {2, 2}, 1, {6, 0}, {3, 2}},
        {"circle", kCircle, {{0, 0}, {2, 0}}, {kPi / 2}, {0, 2}, 1, {0, 3}, {-3, 0}},
        {"circle moved", kCircle, {{0, 0}, {2, 0}}, {kPi}, {-2, 0}, 0, {1, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyObj* carrier = Figure(c.kind, c.pts);
        CVec<CVnt> params;
        // The first parameter stays a real number; the side and the component after it are stored
        // as integers.
        params.Add(CVnt(c.params[0]));
        for (size_t i = 1; i < c.params.size(); ++i)
            params.Add(CVnt(static_cast<int>(c.params[i])));
        CMyObj* point = PointOn(carrier, params);
        EXPECT_TRUE(Near(point->GetPoint(0), c.at));
        MovePoint(carrier, c.moved, c.to);
        EXPECT_TRUE(Near(point->GetPoint(0), c.after));
    }
}

TEST_F(PointKindsTest, DraggingAPointOnItsCarrierKeepsItOnTheCarrierItAccepts)
{
    struct Case {
        const char* name;
        int kind;
        Ccmplx mouse;
        Ccmplx expected;
    };
    // Each carrier runs from (0, 0) through (4, 0); the point starts at (1, 0).
    const Case cases[] = {
        {"segment within", kSegment, {3, 1}, {3, 0}},
        {"segment beyond its end", kSegment, {6, 1}, {1, 0}},
        {"segment before its start", kSegment, {-1, 1}, {1, 0}},
        {"line beyond", kLine, {6, 1}, {6, 0}},
        {"line behind", kLine, {-3, 2}, {-3, 0}},
        {"ray ahead", kHalfLine, {6, 1}, {6, 0}},
        {"ray behind its origin", kHalfLine, {-2, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyObj* carrier = Figure(c.kind, {{0, 0}, {4, 0}});
        // The parameter 0.25 puts the point at (1, 0) before the drag, which is also the expected
        // place wherever the drag is refused.
        auto* point = static_cast<CPointObj*>(PointOn(carrier, [] {
            CVec<CVnt> p;
            p.Add(CVnt(0.25));
            p.Add(CVnt(0));
            p.Add(CVnt(0));
            return p;
        }()));
        // The mouse is dropped at a right angle onto the carrier's line, so (3, 1) gives (3, 0).
        // If the foot lies off the carrier the point keeps its place: (6, 1) leaves it at (1, 0)
        // on the segment and does not pull it to the end (4, 0), while the ray and the line accept
        // (6, 0).
        point->MoveOnCarrier(c.mouse, 0);
        EXPECT_TRUE(Near(point->GetPoint(0), c.expected));
    }
}

TEST_F(PointKindsTest, APointOnACircleDraggedOntoItsDefiningPointLandsThere)
{
    CMyObj* circle = Figure(kCircle, {{0, 0}, {2, 0}});
    CVec<CVnt> params;
    params.Add(CVnt(1.0));
    auto* point = static_cast<CPointObj*>(PointOn(circle, params));
    point->MoveOnCarrier({-1, 1}, 0);
    // The mouse gives the direction and the circle the distance: (-1, 1) has length sqrt 2 and is
    // stretched to the radius 2.
    EXPECT_TRUE(Near(point->GetPoint(0), Ccmplx(-std::sqrt(2.0), std::sqrt(2.0))));
    point->MoveOnCarrier({2, 0}, 0);
    EXPECT_TRUE(Near(point->GetPoint(0), {2, 0}));
    // The angle counts from the defining point, so it is zero there up to whole turns, which fmod
    // takes away.
    EXPECT_NEAR(std::fmod(Record(point)->m_params[0].GetReal(), 2 * kPi), 0, 1e-9);
}

TEST_F(PointKindsTest, ADiameterFollowsBothEnds)
{
    CMyObj* a = Point({2, 0});
    CMyObj* b = Point({-2, 2});
    // Both starting points of the circle are replaced by the update, so their values do not
    // matter.
    CMyObj* circle = Figure(kCircle, {{0, 0}, {1, 0}});
    CObList masters;
    masters.AddTail(a);
    masters.AddTail(b);
    CVec<CVnt> params = IntValues({0, 0});
    // Both ends go into one record, since the centre needs the two together. The first master
    // becomes the rim point: a = (2, 0) and b = (-2, 2) give the centre (0, 1).
    ASSERT_NE(JoinSchemeMany(masters, circle, kDiameterMatch, &params), nullptr);
    RunUpdateFunction(kDiameterMatch, circle);
    EXPECT_TRUE(Near(circle->GetPoint(1), {2, 0}));
    EXPECT_TRUE(Near(circle->GetPoint(0), {0, 1}));
    DragTo(b, {-4, 0});
    EXPECT_TRUE(Near(circle->GetPoint(0), {-1, 0}));
    // With b at (-4, 0) the ends are 6 apart, so the radius is 3 about (-1, 0).
    EXPECT_NEAR(RadiusOfCircleOrArc(circle), 3, 1e-9);
}

TEST_F(PointKindsTest, GluingOnRequestMovesThePointAndRefusesWhatWouldBreakTheGlue)
{
    CMyObj* p = Point({1, 1});
    CMyObj* q = Point({3, -1});
    CMyObj* r = Point({-2, 4});
    Picks({{p, 1}, {q, 1}});
    CMyObj* glued = Build(kPointMatchEx, kPoint);
    // The result is the picked point itself, now bound, and not a new object. The first pick is
    // the one that moves; the second is its master.
    ASSERT_EQ(glued, p);
    // The request has a kind of its own, but the record carries the ordinary glue, so later
    // updates run as for any glued point.
    EXPECT_EQ(Record(p)->m_depKind, kPointMatch);
    EXPECT_TRUE(Near(p->GetPoint(0), {3, -1}));
    DragTo(q, {0, 0});
    EXPECT_TRUE(Near(p->GetPoint(0), {0, 0}));

    // The same own point glued a second time.
    Picks({{p, 1}, {r, 1}});
    EXPECT_EQ(Build(kPointMatchEx, kPoint), nullptr);
    // q onto p: p depends on q already.
    Picks({{q, 1}, {p, 1}});
    // Accepting this would make each point the master of the other, and an update would have no
    // point to start from.
    EXPECT_EQ(Build(kPointMatchEx, kPoint), nullptr);
    // A negative point number, or a kind whose points cannot be glued.
    Picks({{r, 0}, {q, 1}});
    // Picks count points from one, so 0 means point -1.
    EXPECT_EQ(Build(kPointMatchEx, kPoint), nullptr);
    CMyObj* value = Value(2);
    Picks({{value, 1}, {q, 1}});
    EXPECT_EQ(Build(kPointMatchEx, kPoint), nullptr);
    // After being offered as a master and as the point to glue, r must still carry no trace of the
    // refused builds.
    EXPECT_EQ(r->m_scheme, nullptr);
}

TEST_F(PointKindsTest, GluingWithoutAnOwnUpdateChangesNothing)
{
    CMyObj* value = Value(1);
    // A number without any binding comes back as the same object.
    EXPECT_EQ(UpdatePointMatch(value), value);
}

} // namespace

namespace {

TEST_F(PointKindsTest, APointOnAConicIsItsProjectionWhenRecomputedAndWhenDragged)
{
    // The ellipse x^2 / 4 + y^2 = 1.
    const Ccmplx origin;
    CMyObj* ellipse = Figure(kEllipse, {origin});
    // The coefficients begin with those of x^2 and y^2 and end with the constant: 0.25 x^2 + y^2 -
    // 1 = 0. The remaining terms are zero, so the ellipse is centred on the origin with half axes
    // 2 and 1.
    const double k[6] = {0.25, 1, 0, 0, 0, -1};
    ASSERT_EQ(static_cast<CConic*>(ellipse)->SetFromCoefficients(k), ellipse);
    CMyObj* point = Point({3, 0});
    // No parameter is given here, so the update has to project the point from where it stands: (3,
    // 0) goes to (2, 0).
    ASSERT_NE(JoinScheme(ellipse, point, kPointOn, nullptr), nullptr);
    RunUpdateFunction(kPointOn, point);
    EXPECT_TRUE(Near(point->GetPoint(0), {2, 0}, 1e-6));

    struct Case {
        const char* name;
        Ccmplx mouse;
        Ccmplx expected;
    };
    // The first mouse position is outside the ellipse and the second just inside, 0.1 from the
    // vertex (-2, 0), so the projection is tested from both sides.
    const Case cases[] = {
        {"above", {0, 5}, {0, 1}},
        {"left, inside", {-1.9, 0}, {-2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static_cast<CPointObj*>(point)->MoveOnCarrier(c.mouse, 0);
        EXPECT_TRUE(Near(point->GetPoint(0), c.expected, 1e-6));
        const Ccmplx p = point->GetPoint(0);
        // The position may be off by 1e-6, but the point has to satisfy the equation far more
        // closely: it may slip a little along the curve, not off it.
        EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1, 1e-9);
    }
}

} // namespace
