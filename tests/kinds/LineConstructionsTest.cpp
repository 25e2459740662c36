// Straight-line constructions built from the tool's picks: each follows its
// masters, and the variants the keys choose.
#include <gtest/gtest.h>

#include <cmath>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "kinds/LineConstructions.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "platform/KeyState.h"

namespace {

using kindtest::Near;


class LineConstructionsTest : public kindtest::ConstructionTest {
protected:
    void Move(CMyObj* obj, int i, const Ccmplx& p)
    {
        obj->SetPoint(i, p);
        obj->RecalcExtent();
        CRect dirty;
        if (obj->m_scheme != nullptr)
            obj->m_scheme->UpdateDependents(&dirty, obj);
    }
    double ListValue(CMyObj* obj)
    {
        auto* list = dynamic_cast<CMyList*>(obj);
        return list != nullptr && !list->m_values.IsEmpty() ? list->m_values[0].GetReal() : NAN;
    }
};

TEST_F(LineConstructionsTest, DraggingAFreeStraightFigureSlidesWithCtrlAndSnapsWithShift)
{
    struct Case {
        int kind;
        int flags;
        Ccmplx mouse;
        Ccmplx expected;
    };
    const Case cases[] = {
        {kSegment, 0, {3, 5}, {3, 5}},
        {kSegment, kCtrlFlag, {3, 5}, {4, 4}},
        {kSegment, kShiftFlag, {4, 0.5}, {4, 0}},
        {kLine, kShiftFlag, {3.1, 2.9}, {3, 3}},
        {kHalfLine, kCtrlFlag, {0, 4}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CMyObj* figure = Figure(c.kind, {{0, 0}, {1, 1}});
        LookupDragFunction(c.kind)(figure, 1, &c.mouse, c.flags, 0);
        EXPECT_TRUE(Near(figure->GetPoint(1), c.expected));
        EXPECT_TRUE(Near(figure->GetPoint(0), {0, 0}));
    }
}

TEST_F(LineConstructionsTest, ParallelsAndPerpendicularsAtAPointFollowTheSideAndThePoint)
{
    struct Case {
        const char* name;
        int kind;
        int flags;
        Ccmplx p0, p1;       // for side (0, 0) -> (2, 0) and point (1, 3)
        Ccmplx q0, q1;       // after the side turns to (0, 0) -> (0, 1) and the point goes to (4, 0)
    };
    const Case cases[] = {
        {"parallel", kParallel, 0, {1, 3}, {3, 3}, {4, 0}, {4, 1}},
        {"parallel, Ctrl", kParallel, kCtrlFlag, {1, 3}, {-1, 3}, {4, 0}, {4, -1}},
        {"parallel, Shift", kParallel, kShiftFlag, {3, 3}, {1, 3}, {4, 1}, {4, 0}},
        {"perpendicular", kAtOrthogonal, 0, {1, 3}, {1, 5}, {4, 0}, {3, 0}},
        {"perpendicular, Ctrl", kAtOrthogonal, kCtrlFlag, {1, 3}, {1, 1}, {4, 0}, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyObj* side = Figure(kSegment, {{0, 0}, {2, 0}});
        CMyObj* point = Point({1, 3});
        Picks({{side, 1}, {point, 1}});
        CMyObj* line = Build(c.kind, kLine, {0, 0}, c.flags);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->m_kind, kLine);
        EXPECT_TRUE(Near(line->GetPoint(0), c.p0));
        EXPECT_TRUE(Near(line->GetPoint(1), c.p1));
        Move(side, 1, {0, 1});
        DragTo(point, {4, 0});
        EXPECT_TRUE(Near(line->GetPoint(0), c.q0));
        EXPECT_TRUE(Near(line->GetPoint(1), c.q1));
    }
}

TEST_F(LineConstructionsTest, DraggingAParallelKeepsTheThroughPointNumberAndTheDraggedDirection)
{
    CMyObj* side = Figure(kSegment, {{0, 0}, {2, 0}});
    CMyObj* point = Point({1, 3});
    Picks({{side, 1}, {point, 1}});
    CMyObj* ray = Build(kParallel, kHalfLine);
    ASSERT_NE(ray, nullptr);
    const Ccmplx mouse(-4, 3);
    LookupDragFunction(kParallel)(ray, 1, &mouse, 0, 0);
    EXPECT_TRUE(Near(ray->GetPoint(1), {-4, 3}));
    EXPECT_TRUE(Near(ray->GetPoint(0), {-2, 3}));
    const CDepData* record = Record(ray);
    EXPECT_EQ(record->GetParamInt(1), 0); // still the through point's number
    EXPECT_EQ(record->GetParamInt(2), 1);
    // The recomputed ray keeps pointing the way it was dragged.
    DragTo(point, {0, 1});
    EXPECT_TRUE(Near(ray->GetPoint(0), {0, 1}));
    EXPECT_TRUE(Near(ray->GetPoint(1), {-2, 1}));
}

TEST_F(LineConstructionsTest, ADraggedParallelSegmentStaysParallelThroughItsOtherEnd)
{
    CMyObj* side = Figure(kSegment, {{0, 0}, {2, 0}});
    CMyObj* point = Point({1, 3});
    Picks({{side, 1}, {point, 1}});
    CMyObj* segment = Build(kParallel, kSegment);
    ASSERT_NE(segment, nullptr);
    const Ccmplx mouse(5, 4);
    LookupDragFunction(kParallel)(segment, 1, &mouse, 0, 0);
    EXPECT_TRUE(Near(segment->GetPoint(0), {1, 3}));
    EXPECT_TRUE(Near(segment->GetPoint(1), {5, 3}));
    EXPECT_EQ(Record(segment)->GetParamInt(2), 0);
}

TEST_F(LineConstructionsTest, APerpendicularFromAPointRunsFromItsFootAndDegeneratesOnTheSide)
{
    CMyObj* side = Figure(kLine, {{0, 0}, {2, 0}});
    Picks({{side, 1}});
    CMyObj* point = Build(kOrthogonal, kLine, {1, 2});
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->m_kind, kPoint);
    // The stage adds the point it is given.
    AddToDocument(point);
    CMyObj* line = Record(point)->m_dependents.GetHead();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Record(line)->m_depKind, kOrthogonal);
    EXPECT_TRUE(Near(line->GetPoint(0), {1, 0}));
    EXPECT_TRUE(Near(line->GetPoint(1), {1, 2}));
    DragTo(point, {3, -1});
    EXPECT_TRUE(Near(line->GetPoint(0), {3, 0}));
    EXPECT_TRUE(Near(line->GetPoint(1), {3, -1}));
    DragTo(point, {1.5, 0});
    EXPECT_TRUE(Near(line->GetPoint(0), line->GetPoint(1)));
}

TEST_F(LineConstructionsTest, TriangleLinesFollowTheTriangle)
{
    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {4, 0}, {0, 2}});
    Picks({{triangle, 2}});
    CMyObj* bisector = Build(kMiddleOrtho, kMiddleOrtho);
    CMyObj* euler = Build(kEulerLine, kEulerLine);
    ASSERT_NE(bisector, nullptr);
    ASSERT_NE(euler, nullptr);
    // Side 1 runs from (4, 0) to (0, 2).
    EXPECT_TRUE(Near(bisector->GetPoint(0), {2, 1}));
    EXPECT_NEAR((bisector->GetPoint(1) - bisector->GetPoint(0)).x * -4 +
                    (bisector->GetPoint(1) - bisector->GetPoint(0)).y * 2, 0, 1e-9);
    // Right angle at A: the orthocentre is A, the Euler line runs through
    // A and the centroid.
    const Ccmplx centroid(4.0 / 3, 2.0 / 3);
    const Ccmplx d = euler->GetPoint(1) - euler->GetPoint(0);
    const Ccmplx v = centroid - euler->GetPoint(0);
    EXPECT_NEAR(d.x * v.y - d.y * v.x, 0, 1e-9);
    Move(triangle, 1, {6, 0});
    EXPECT_TRUE(Near(bisector->GetPoint(0), {3, 1}));

    CMyObj* made = BuildMiddleOrthoOf(triangle, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Near(made->GetPoint(0), {3, 0}));
}

TEST_F(LineConstructionsTest, GroupsOfMediansBisectorsAndAltitudesFollowTheTriangle)
{
    for (int kind : {kMedian, kBisector, kHeight}) {
        SCOPED_TRACE(kind);
        CMyObj* triangle = Figure(kTriangle, {{0, 0}, {4, 0}, {0, 4}});
        Picks({{triangle, 1}});
        CGroupObj* group = Group(Build(kMedian, kind));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(Record(group)->m_depKind, kind);
        ASSERT_EQ(group->m_members.GetCount(), 3);
        // From A the three meet the side BC at its midpoint: a right isosceles triangle.
        EXPECT_TRUE(Near(group->GetMember(0)->GetPoint(0), {0, 0}));
        EXPECT_TRUE(Near(group->GetMember(0)->GetPoint(1), {2, 2}));
        Move(triangle, 0, {4, 4});
        EXPECT_TRUE(Near(group->GetMember(0)->GetPoint(0), {4, 4}));
    }
}

TEST_F(LineConstructionsTest, CeviansJoinTheVerticesToTheFeetThroughThePoint)
{
    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {6, 0}, {0, 6}});
    Picks({{triangle, 1}});
    CMyObj* point = Build(kCevian, kPoint, {2, 2});
    ASSERT_NE(point, nullptr);
    AddToDocument(point);
    CGroupObj* group = Group(Record(point)->m_dependents.GetHead());
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(Near(group->GetMember(0)->GetPoint(1), {3, 3}));
    DragTo(point, {1, 1});
    EXPECT_TRUE(Near(group->GetMember(0)->GetPoint(1), {3, 3}));
    EXPECT_TRUE(Near(group->GetMember(1)->GetPoint(1), {0, 1.2}));
}

TEST_F(LineConstructionsTest, SimsonLinesAndThePointOfAGivenDirection)
{
    // Circumcircle: centre (0, 0), radius 5.
    CMyObj* triangle = Figure(kTriangle, {{-5, 0}, {5, 0}, {3, 4}});
    CMyObj* point = Point({0, -10});
    Picks({{triangle, 1}, {point, 1}});
    CMyObj* simson = Build(kSimson, kLine);
    ASSERT_NE(simson, nullptr);
    ASSERT_EQ(simson->m_kind, kLine);
    // Q' = (0, -5): its feet on the three sides are collinear.
    EXPECT_GT(simson->GetPoint(0).Distance(simson->GetPoint(1)), 0.1);
    const Ccmplx foot(0, 0); // on AB
    const Ccmplx d = simson->GetPoint(1) - simson->GetPoint(0);
    const Ccmplx v = foot - simson->GetPoint(0);
    EXPECT_NEAR(d.x * v.y - d.y * v.x, 0, 1e-9);

    CMyObj* direction = Figure(kLine, {{0, 0}, {1, 1}});
    Picks({{triangle, 1}, {direction, 1}});
    CMyObj* r = Build(kSimson, kLine);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->m_kind, kPoint);
    EXPECT_NEAR(r->GetPoint(0).Abs(), 5, 1e-9);
    // The Simson line of R is parallel to the given line.
    CMyObj* check = Point(r->GetPoint(0));
    Picks({{triangle, 1}, {check, 1}});
    CMyObj* line = Build(kSimson, kLine);
    const Ccmplx e = line->GetPoint(1) - line->GetPoint(0);
    EXPECT_NEAR(e.x - e.y, 0, 1e-6 * e.Abs());
}

TEST_F(LineConstructionsTest, TrilinearPolarsAndPolesFollowTheirMasters)
{
    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {6, 0}, {0, 6}});
    // (1, 2) has barycentrics (3 : 1 : 2): its polar x/3 + y + z/2 = 0 meets
    // AB at (-3, 0) and AC at (0, -12).
    CMyObj* p = Point({1, 2});
    Picks({{triangle, 1}, {p, 1}});
    CMyObj* polar = Build(kTrilinearPolar, kLine);
    ASSERT_NE(polar, nullptr);
    ASSERT_EQ(polar->m_kind, kLine);
    const auto onPolar = [&](const Ccmplx& q) {
        const Ccmplx d = polar->GetPoint(1) - polar->GetPoint(0);
        const Ccmplx v = q - polar->GetPoint(0);
        return std::fabs(d.x * v.y - d.y * v.x) / d.Abs();
    };
    EXPECT_NEAR(onPolar({-3, 0}), 0, 1e-9);
    EXPECT_NEAR(onPolar({0, -12}), 0, 1e-9);

    // The line through (2, 0) and (0, 4), x/2 - y - z/4 = 0, has its pole
    // at (2 : -1 : -4), the point (2, 8).
    CMyObj* line = Figure(kLine, {{2, 0}, {0, 4}});
    Picks({{triangle, 1}, {line, 1}});
    CMyObj* pole = Build(kTrilinearPolar, kLine);
    ASSERT_NE(pole, nullptr);
    ASSERT_EQ(pole->m_kind, kPoint);
    EXPECT_TRUE(Near(pole->GetPoint(0), {2, 8}, 1e-7));
    DragTo(p, {2, 1});
    // (2, 1) has barycentrics (3 : 2 : 1): its polar meets AB at (3 : -2 : 0).
    EXPECT_NEAR(onPolar({-12, 0}), 0, 1e-9);
}

TEST_F(LineConstructionsTest, ThePolarWithRespectToTwoLinesIsTheHarmonicLine)
{
    CMyObj* a = Figure(kLine, {{0, 0}, {1, 0}});
    CMyObj* b = Figure(kLine, {{0, 0}, {0, 1}});
    CMyObj* p = Point({1, 1});
    Picks({{a, 1}, {b, 1}, {p, 1}});
    CMyObj* polar = Build(kPolar2Lines, kLine);
    ASSERT_NE(polar, nullptr);
    // Of (1, 1) with respect to the axes: the harmonic line x + y = 0 through their meeting point.
    const Ccmplx d = polar->GetPoint(1) - polar->GetPoint(0);
    EXPECT_NEAR(d.x + d.y, 0, 1e-9 * d.Abs());
    EXPECT_NEAR(polar->GetPoint(0).x + polar->GetPoint(0).y, 0, 1e-9);
}

TEST_F(LineConstructionsTest, LinesOfEquationsAndTheCoefficientsOfALine)
{
    CMyObj* a = Value(1);
    CMyObj* b = Value(1);
    CMyObj* c = Value(-2);
    Picks({{a, 1}, {b, 1}, {c, 1}});
    CMyObj* line = Build(kLineEquation, kLine);
    ASSERT_NE(line, nullptr);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(line->GetPoint(i).x + line->GetPoint(i).y, 2, 1e-9);

    Picks({{line, 1}});
    CGroupObj* coefficients = Group(Build(kLineCoefficients, kListObject));
    ASSERT_NE(coefficients, nullptr);
    ASSERT_EQ(coefficients->m_members.GetCount(), 3);
    const double s = std::sqrt(0.5);
    const double a0 = ListValue(coefficients->GetMember(0));
    EXPECT_NEAR(std::fabs(a0), s, 1e-9);
    EXPECT_NEAR(ListValue(coefficients->GetMember(1)), a0, 1e-9);
    EXPECT_NEAR(ListValue(coefficients->GetMember(2)), -2 * a0, 1e-9);
}

TEST_F(LineConstructionsTest, DirectedSegmentsMeasureTheirAngleFromTheSideOrTheAxis)
{
    CMyObj* length = Value(2);
    CMyObj* angle = Value(3.14159265358979323846 / 2);
    CMyObj* point = Point({1, 1});
    Picks({{point, 1}, {length, 1}, {angle, 1}});
    CMyObj* fromPoint = Build(kSegmentDirected, kSegment);
    ASSERT_NE(fromPoint, nullptr);
    EXPECT_TRUE(Near(fromPoint->GetPoint(1), {1, 3}));

    CMyObj* triangle = Figure(kTriangle, {{0, 0}, {4, 0}, {4, 4}});
    Picks({{triangle, 3}, {length, 1}, {angle, 1}});
    CMyObj* fromVertex = Build(kSegmentDirected, kSegment);
    ASSERT_NE(fromVertex, nullptr);
    // Vertex 2 ends the side from (4, 0), pointing up: a quarter turn more points left.
    EXPECT_TRUE(Near(fromVertex->GetPoint(0), {4, 4}));
    EXPECT_TRUE(Near(fromVertex->GetPoint(1), {2, 4}));
}

TEST_F(LineConstructionsTest, ASegmentUpToAnObjectHidesWhileTheRayMissesIt)
{
    CMyObj* a = Point({0, 0});
    CMyObj* b = Point({1, 0});
    CMyObj* stop = Figure(kLine, {{3, -1}, {3, 1}});
    Picks({{a, 1}, {b, 1}, {stop, 1}});
    CMyObj* segment = Build(kSegmentUpTo, kSegment);
    ASSERT_NE(segment, nullptr);
    EXPECT_TRUE(Near(segment->GetPoint(1), {3, 0}));
    Move(stop, 1, {4, -1}); // parallel to AB
    EXPECT_TRUE(segment->IsSuppressed());
    Move(stop, 1, {3, 5});
    EXPECT_FALSE(segment->IsSuppressed());
    EXPECT_TRUE(Near(segment->GetPoint(1), {3, 0}));

    CMyObj* circle = Figure(kCircle, {{5, 0}, {6, 0}});
    Picks({{a, 1}, {b, 1}, {circle, 1}});
    CMyObj* toCircle = Build(kSegmentUpTo, kSegment);
    ASSERT_NE(toCircle, nullptr);
    EXPECT_TRUE(Near(toCircle->GetPoint(1), {4, 0}));
    DragTo(b, {-1, 0}); // the circle is behind A
    EXPECT_TRUE(toCircle->IsSuppressed());
}

TEST_F(LineConstructionsTest, TheFourthVertexOfAParallelogramFollowsTheOthers)
{
    CMyObj* a = Point({0, 0});
    CMyObj* b = Point({2, 0});
    CMyObj* c = Point({3, 2});
    Picks({{a, 1}, {b, 1}, {c, 1}});
    CMyObj* d = Build(kParallelEq, kPoint);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Near(d->GetPoint(0), {5, 2}));
    DragTo(a, {1, 1});
    EXPECT_TRUE(Near(d->GetPoint(0), {4, 1}));
}

TEST_F(LineConstructionsTest, ANumberSegmentTakesTheLengthOfItsNumberWhateverItsSign)
{
    CMyObj* value = Value(3);
    CMyObj* segment = BuildNumToSegment(value);
    ASSERT_NE(segment, nullptr);
    EXPECT_TRUE(Near(segment->GetPoint(1), {3, 0}));
    dynamic_cast<CMyList*>(value)->m_values[0] = CVnt(-2.0);
    CRect dirty;
    value->m_scheme->UpdateDependents(&dirty, value);
    EXPECT_TRUE(Near(segment->GetPoint(1), {2, 0}));

    CMyObj* x = BuildNumToX(value);
    CMyObj* y = BuildNumToY(value);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(Near(x->GetPoint(0), {-2, 0}));
    EXPECT_TRUE(Near(y->GetPoint(0), {0, -2}));
    EXPECT_TRUE(value->m_scheme->IsSuppressed());
}

// Points a number places on the axes follow it at every size and sign (to
// the grain of stored coordinates).
TEST_F(LineConstructionsTest, PointsOnTheAxesFollowTheirNumberAtEverySize)
{
    for (double v : {1e-3, -2.5, 1e4}) {
        SCOPED_TRACE(v);
        CMyObj* value = Value(1);
        CMyObj* x = BuildNumToX(value);
        CMyObj* y = BuildNumToY(value);
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        dynamic_cast<CMyList*>(value)->m_values[0] = CVnt(v);
        CRect dirty;
        value->m_scheme->UpdateDependents(&dirty, value);
        EXPECT_NEAR((x->GetPoint(0) - Ccmplx(v, 0)).Abs(), 0, 1e-12 * (1 + std::fabs(v)));
        EXPECT_NEAR((y->GetPoint(0) - Ccmplx(0, v)).Abs(), 0, 1e-12 * (1 + std::fabs(v)));
    }
}

TEST_F(LineConstructionsTest, TheLengthGaugeShowsThePointsPositionAlongTheLine)
{
    // A line gives the point's parameter along P0 -> P1, a segment its
    // signed distance from the midpoint, and with Ctrl (a parameter) the
    // signed distance from P0; at every size, away from the origin.
    struct GaugeCase {
        const char* what;
        int kind;
        int keyFlags;
        double before; // the point at P0 + (3, 2) s, the line along x from P0 to P0 + (2, 0) s
        double after;  // at P0 + (-2, 5) s
        bool scales;   // a distance, not a parameter
    };
    const GaugeCase cases[] = {
        {"a line: the parameter", kLine, 0, 1.5, -1, false},
        {"a segment: from its midpoint", kSegment, 0, 2, -3, true},
        {"with Ctrl: from the first point", kLine, kCtrlFlag, 3, -2, true},
    };
    for (double scale : {1e-3, 1.0, 1e4}) {
        for (const GaugeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << scale);
            const Ccmplx p0(20 * scale, -10 * scale);
            CMyObj* line = Figure(c.kind, {p0, p0 + scale * Ccmplx(2, 0)});
            CMyObj* point = Point(p0 + scale * Ccmplx(3, 2));
            Picks({{line, 1}, {point, 1}});
            CMyObj* gauge = Build(kLengthGauge, kListObject, p0 + scale * Ccmplx(0, -3), c.keyFlags);
            ASSERT_NE(gauge, nullptr);
            const double unit = c.scales ? scale : 1.0;
            EXPECT_NEAR(ListValue(gauge), c.before * unit, 1e-9 * unit);
            DragTo(point, p0 + scale * Ccmplx(-2, 5));
            EXPECT_NEAR(ListValue(gauge), c.after * unit, 1e-9 * unit);
        }
    }
}

TEST_F(LineConstructionsTest, AFailedBuildLeavesNothingBehind)
{
    CMyObj* side = Figure(kSegment, {{0, 0}, {2, 0}});
    CMyObj* point = Point({1, 3});
    const int objects = ObjectCount();
    const int schemes = m_doc->m_schemes.GetCount();
    const UpdateFunction update = LookupUpdateFunction(kParallel);
    RegisterUpdateFunction(kParallel, nullptr);
    Picks({{side, 1}, {point, 1}});
    EXPECT_EQ(Build(kParallel, kLine), nullptr);
    RegisterUpdateFunction(kParallel, update);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes);
    EXPECT_EQ(side->m_scheme, nullptr);
    EXPECT_EQ(point->m_scheme, nullptr);

    // A pick outside the drawing.
    const Ccmplx origin;
    CMyObj* stray = CreateObjectOfKind(kPoint, &origin, 0);
    Picks({{side, 1}, {stray, 1}});
    EXPECT_EQ(Build(kParallel, kLine), nullptr);
    EXPECT_EQ(ObjectCount(), objects);
    delete stray;
}

} // namespace
