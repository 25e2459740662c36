// Arrowheads on their carriers, arc marks in the angle of two sides, the arc
// from which a segment is seen under a figure's angle, and the hyperbolic
// constructions of the upper half plane (limiting parallels and the
// perpendicular), built through their routines as their tools call them and
// checked by their geometry at sizes from 1e-3 to 1e4 and away from the
// origin, before and after their masters move.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "ConstructionTest.h"
#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/CmplxInversion.h"
#include "figures/Arc.h"
#include "figures/ArcMark.h"
#include "figures/Arrow.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"

namespace {

using kindtest::ConstructionTest;

std::set<int> s_marksHeld;
bool MarksHeldKey(int key) { return s_marksHeld.count(key) != 0; }

struct MarksPlace {
    double unit;
    Ccmplx centre;
};
const MarksPlace kMarksPlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {0, 0}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}};

class MarksAndHyperbolicKindsTest : public ConstructionTest, public ::testing::WithParamInterface<MarksPlace> {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        s_marksHeld.clear();
        SetKeyStateSource(&MarksHeldKey);
    }
    void TearDown() override
    {
        SetKeyStateSource(nullptr);
        ConstructionTest::TearDown();
    }
    Ccmplx W(const Ccmplx& p) const { return GetParam().centre + GetParam().unit * p; }
    // The hyperbolic figures live above the x axis: the place's centre is
    // taken along the axis only.
    Ccmplx H(const Ccmplx& p) const { return Ccmplx(GetParam().centre.x, 0) + GetParam().unit * p; }
    double U() const { return GetParam().unit; }
    // A tolerance relative to the figure and its place.
    double Tol(double relative = 1e-9) const { return relative * (U() + GetParam().centre.Abs()); }
    static void Recompute(CMyObj* master)
    {
        CRect dirty;
        if (master->m_scheme != nullptr)
            master->m_scheme->UpdateDependents(&dirty, master);
    }
    // The hyperbolic line whose top is at top: the half circle centred at
    // the foot of top on the axis.
    CMyObj* HyperbolicLine(const Ccmplx& top)
    {
        auto* line = dynamic_cast<CArcYLine*>(CreateObjectOfKind(kArcYLine, &top, 0));
        EXPECT_NE(line, nullptr);
        line->SetFromTopPoint(top);
        line->RecalcExtent();
        return AddToDocument(line);
    }
};

// The unit vector an arrowhead points along: from its wings' midpoint to its
// tip.
Ccmplx ArrowPointing(CMyObj* arrow)
{
    const Ccmplx mid = 0.5 * (arrow->GetPoint(0, 0) + arrow->GetPoint(2, 0));
    return mid.UnitDirection(arrow->GetPoint(1, 0));
}

// --- Arrowheads ------------------------------------------------------------------------------

TEST_P(MarksAndHyperbolicKindsTest, AnArrowheadSitsWhereItsKeysSayAndFollowsItsCarrier)
{
    // The carrier from P0 = (0, 0) to P1 = (4, 0), clicked above the foot at
    // 4t; then the carrier is turned and stretched to Q0, Q1.
    struct Case {
        const char* what;
        int kind;
        int flags;
        bool f2;
        double t;     // the click's foot
        double tipAt; // where the tip is, as a parameter of the carrier
        double along; // +1 pointing from the first point to the second, -1 back
    };
    const Case cases[] = {
        {"segment, near the end", kSegment, 0, false, 0.8, 1.0, 1},
        {"segment, near the start", kSegment, 0, false, 0.2, 0.0, -1},
        {"segment, Ctrl", kSegment, kCtrlFlag, false, 0.25, 0.25, -1},
        {"segment, Shift", kSegment, kShiftFlag, false, 0.25, 0.25, 1},
        {"segment, Ctrl and F2", kSegment, kCtrlFlag, true, 0.9, 0.5, -1},
        {"segment, Shift and F2", kSegment, kShiftFlag, true, 0.1, 0.5, 1},
        {"line, Shift", kLine, kShiftFlag, false, 0.25, 0.25, 1},
        {"line, Ctrl", kLine, kCtrlFlag, false, 0.75, 0.75, -1},
        {"line, Shift and Ctrl: Shift wins", kLine, kShiftFlag | kCtrlFlag, false, 0.25, 0.25, 1},
        {"line, near the second point", kLine, 0, false, 0.8, 1.0, 1},
        {"ray, near the first point", kHalfLine, 0, false, 0.3, 0.0, -1},
        {"ray, Ctrl and F2", kHalfLine, kCtrlFlag, true, 0.9, 0.5, -1},
    };
    const Ccmplx q0 = W({-2, 1}), q1 = W({1, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ccmplx p0 = W({0, 0}), p1 = W({4, 0});
        CMyObj* carrier = Figure(c.kind, {p0, p1});
        Picks({{carrier, 1}});
        if (c.f2)
            s_marksHeld = {FunctionKeyCode(2)};
        CMyObj* arrow = Build(kArrowArc, kArrow, W({4 * c.t, 0.5}), c.flags);
        s_marksHeld.clear();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->GetDepKind(), kArrowSeg);
        EXPECT_TRUE(kindtest::Near(arrow->GetPoint(1, 0), p0 + c.tipAt * (p1 - p0), Tol()));
        EXPECT_TRUE(kindtest::Near(ArrowPointing(arrow), c.along * p0.UnitDirection(p1), 1e-9));

        MovePoints(carrier, {q0, q1});
        EXPECT_TRUE(kindtest::Near(arrow->GetPoint(1, 0), q0 + c.tipAt * (q1 - q0), Tol()));
        EXPECT_TRUE(kindtest::Near(ArrowPointing(arrow), c.along * q0.UnitDirection(q1), 1e-9));
    }
}

TEST_P(MarksAndHyperbolicKindsTest, AnArrowheadOnAShortCarrierSitsAtTheFootOfTheClick)
{
    // A carrier shorter than a thousandth, wherever it lies: the click's
    // foot is measured against the carrier itself, not against a bound of
    // the squared length.
    const Ccmplx p0 = GetParam().centre + Ccmplx(0.3, -0.2);
    const Ccmplx p1 = p0 + 0.9e-3 * Ccmplx(0.6, 0.8);
    const Ccmplx across = 1e-4 * Ccmplx(-0.8, 0.6);
    for (int kind : {kSegment, kLine}) {
        SCOPED_TRACE(kind);
        CMyObj* carrier = Figure(kind, {p0, p1});
        Picks({{carrier, 1}});
        CMyObj* arrow = Build(kArrowArc, kArrow, p0 + 0.25 * (p1 - p0) + across, kCtrlFlag);
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(kindtest::Near(arrow->GetPoint(1, 0), p0 + 0.25 * (p1 - p0), 1e-9 * (1 + p0.Abs())));
    }
}

TEST_P(MarksAndHyperbolicKindsTest, AnArrowheadOnAnArcPointsAlongItAndStaysOnItWhenItTurns)
{
    // Centre C, radius 2, a quarter turn counterclockwise from C + (2, 0).
    const Ccmplx c = W({1, 1});
    const auto L2 = [this](double a) { return 2 * U() * Ccmplx(std::cos(a), std::sin(a)); };
    struct Case {
        const char* what;
        int flags;
        bool f2;
        double clickAngle; // where the click lies, from the start
        double tipAngle;   // where the tip is
        double sense;      // +1 along the arc from start to end, -1 back
    };
    const Case cases[] = {
        {"near the end: out of the end", 0, false, 1.3, kPi / 2, 1},
        {"near the start: out of the start", 0, false, 0.2, 0, -1},
        {"Ctrl: at the click, along", kCtrlFlag, false, kPi / 8, kPi / 8, 1},
        {"Shift: at the click, back", kShiftFlag, false, kPi / 8, kPi / 8, -1},
        {"Ctrl and F2: the middle", kCtrlFlag, true, 1.4, kPi / 4, 1},
        {"Shift and F2: the middle, back", kShiftFlag, true, 0.1, kPi / 4, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* arc = dynamic_cast<CArcObj*>(CreateObjectOfKind(kArc, &c, 0));
        ASSERT_NE(arc, nullptr);
        arc->SetPoint(kArcCentre, c);
        arc->SetPoint(kArcStart, c + L2(0));
        arc->SetPoint(kArcEnd, c + L2(kPi / 2));
        arc->UpdateFromEndPoints();
        arc->RecalcExtent();
        AddToDocument(arc);
        ASSERT_NEAR(arc->m_angle, kPi / 2, 1e-12);
        Picks({{arc, 1}});
        if (k.f2)
            s_marksHeld = {FunctionKeyCode(2)};
        CMyObj* arrow = Build(kArrowArc, kArrow, c + 1.1 * L2(k.clickAngle), k.flags);
        s_marksHeld.clear();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->GetDepKind(), kArrowArc);
        const auto expectOn = [&](const Ccmplx& centre, double start, double turn) {
            const double at = start + k.tipAngle * turn / (kPi / 2);
            EXPECT_TRUE(kindtest::Near(arrow->GetPoint(1, 0), centre + L2(at), Tol()));
            // The tangent in the arc's sense of turning.
            const Ccmplx tangent = (turn > 0 ? 1.0 : -1.0) * Ccmplx(-std::sin(at), std::cos(at));
            EXPECT_TRUE(kindtest::Near(ArrowPointing(arrow), k.sense * tangent, 1e-6));
        };
        expectOn(c, 0, kPi / 2);
        // The arc turned about its centre by a quarter: the head turns along.
        arc->Rotate(c, kPi / 2);
        arc->RecalcExtent();
        Recompute(arc);
        expectOn(c, kPi / 2, kPi / 2);
    }
}

// --- Arc marks ---------------------------------------------------------------------------------

TEST_P(MarksAndHyperbolicKindsTest, AnArcMarkSitsInTheClickedAngleOfTwoSidesAndFollowsThem)
{
    for (int arcs : {1, 3}) {
        SCOPED_TRACE(arcs);
        CMyObj* first = Figure(kSegment, {W({-4, 0}), W({4, 0})});
        CMyObj* second = Figure(kSegment, {W({-3, -3}), W({3, 3})});
        Picks({{first, 1}, {second, 1}});
        if (arcs > 1)
            s_marksHeld = {FunctionKeyCode(arcs)};
        // In the obtuse angle left of the vertex, above the first side.
        const Ccmplx click = W({-2, 0.5});
        CMyObj* mark = Build(kArcMarkDep, kArcMark, click);
        s_marksHeld.clear();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->GetPointCount(0), arcs > 1 ? 2 * arcs + 1 : mark->GetPointCount(0));
        const auto expectInAngle = [&](const Ccmplx& a0, const Ccmplx& a1, const Ccmplx& b0, const Ccmplx& b1,
                                       const Ccmplx& inside) {
            const Ccmplx v = mark->GetPoint(0, 0);
            const double size = (a1 - a0).Abs() + (b1 - b0).Abs();
            // The vertex is on both sides' lines, the first pair on one each.
            EXPECT_NEAR(Cross(a1 - a0, v - a0) / (a1 - a0).Abs(), 0, 1e-9 * size + Tol());
            EXPECT_NEAR(Cross(b1 - b0, v - b0) / (b1 - b0).Abs(), 0, 1e-9 * size + Tol());
            const Ccmplx m1 = mark->GetPoint(1, 0) - v, m2 = mark->GetPoint(2, 0) - v;
            ASSERT_GT(m1.Abs(), 0);
            ASSERT_GT(m2.Abs(), 0);
            EXPECT_NEAR(Cross(a1 - a0, m1) / ((a1 - a0).Abs() * m1.Abs()), 0, 1e-9);
            EXPECT_NEAR(Cross(b1 - b0, m2) / ((b1 - b0).Abs() * m2.Abs()), 0, 1e-9);
            // The inner point lies between the two ends of the first pair.
            const Ccmplx d = inside - v;
            const double turn = Cross(m1, m2);
            EXPECT_GT(Cross(m1, d) * turn, 0);
            EXPECT_GT(Cross(d, m2) * turn, 0);
        };
        expectInAngle(W({-4, 0}), W({4, 0}), W({-3, -3}), W({3, 3}), click);
        // The second side turned: the mark stays in the same angle, now
        // around the new vertex.
        MovePoints(second, {W({1, -3}), W({-1, 3})});
        expectInAngle(W({-4, 0}), W({4, 0}), W({1, -3}), W({-1, 3}), W({-2, 0.5}));
    }
}

// --- The arc seeing a segment -----------------------------------------------------------------

TEST_P(MarksAndHyperbolicKindsTest, FromEveryPointOfTheViewingArcTheSegmentIsSeenUnderTheFiguresAngle)
{
    // Triangles with the angle w at their vertex 1: acute and obtuse.
    for (const Ccmplx& third : {Ccmplx(3, 4), Ccmplx(-2, 1)}) {
        SCOPED_TRACE(third.x);
        CMyObj* triangle = Figure(kTriangle, {W({6, 0}), W({0, 0}), W(third)});
        CMyObj* a = Point(W({-5, -2}));
        CMyObj* b = Point(W({1, -4}));
        Picks({{triangle, 2}, {a, 1}, {b, 1}});
        CMyObj* arc = BuildAsTool(kArcViewing, kArc, W({-2, 2}));
        ASSERT_NE(arc, nullptr);
        const auto expectSeenUnder = [&] {
            const Ccmplx v0 = triangle->GetPoint(0, 0), v = triangle->GetPoint(1, 0), v2 = triangle->GetPoint(2, 0);
            const double w = std::acos(Dot(v0 - v, v2 - v) / ((v0 - v).Abs() * (v2 - v).Abs()));
            const Ccmplx pa = a->GetPoint(0, 0), pb = b->GetPoint(0, 0);
            const double size = (pb - pa).Abs();
            const Ccmplx c = arc->GetPoint(kArcCentre, 0);
            EXPECT_TRUE(kindtest::Near(arc->GetPoint(kArcStart, 0), pa, 1e-9 * size + Tol()));
            EXPECT_TRUE(kindtest::Near(arc->GetPoint(kArcEnd, 0), pb, 1e-9 * size + Tol()));
            EXPECT_NEAR((pa - c).Abs(), (pb - c).Abs(), 1e-9 * size + Tol());
            // Points of the arc: its middle, and points a fifth and four
            // fifths along it.
            const double theta = static_cast<CArcObj*>(arc)->m_angle;
            for (double f : {0.2, 0.5, 0.8}) {
                const Ccmplx x = pa.RotateAbout(c, f * theta);
                const double seen = std::acos(Dot(pa - x, pb - x) / ((pa - x).Abs() * (pb - x).Abs()));
                EXPECT_NEAR(seen, w, 1e-7) << f;
            }
            const Ccmplx m = arc->GetPoint(kArcMiddle, 0);
            EXPECT_NEAR((m - c).Abs(), (pa - c).Abs(), 1e-9 * size + Tol());
        };
        expectSeenUnder();
        DragTo(a, W({-6, 1}));
        expectSeenUnder();
        MovePoints(triangle, {W({6, 0}), W({0, 0}), W(third + Ccmplx(1, 1))});
        expectSeenUnder();
    }
}

TEST_P(MarksAndHyperbolicKindsTest, TheViewingArcRefusesOneEndTwice)
{
    CMyObj* triangle = Figure(kTriangle, {W({6, 0}), W({0, 0}), W({3, 4})});
    CMyObj* a = Point(W({-5, -2}));
    const int before = ObjectCount();
    Picks({{triangle, 2}, {a, 1}, {a, 1}});
    EXPECT_EQ(BuildAsTool(kArcViewing, kArc, W({-2, 2})), nullptr);
    EXPECT_EQ(ObjectCount(), before);
}

// --- Hyperbolic constructions ------------------------------------------------------------------

// The half circle of a hyperbolic object: its centre on the axis and the
// points it passes through at its radius.
void ExpectHalfCircleThrough(CMyObj* obj, const std::vector<Ccmplx>& through, double tol)
{
    const Ccmplx c = obj->GetPoint(kArcCentre, 0);
    EXPECT_NEAR(c.y, 0, tol);
    const double r = (obj->GetPoint(kArcStart, 0) - c).Abs();
    for (const Ccmplx& p : through)
        EXPECT_NEAR((p - c).Abs(), r, tol) << p.x << ", " << p.y;
}

TEST_P(MarksAndHyperbolicKindsTest, TheLimitingParallelsRunFromThePointToBothEndsOfTheLine)
{
    for (int kind : {kArcYHalfLine, kArcYLine}) {
        SCOPED_TRACE(kind);
        CMyObj* line = HyperbolicLine(H({0, 3}));
        Picks({{line, 1}});
        CMyObj* point = BuildAsTool(kArcYNext, kind, H({4, 2}));
        ASSERT_NE(point, nullptr);
        CDepData* pointRecord = Record(point);
        ASSERT_NE(pointRecord, nullptr);
        CGroupObj* group = nullptr;
        for (CMyObj* dependent : ObjectListToVector(pointRecord->m_dependents))
            if (AsGroup(dependent) != nullptr)
                group = AsGroup(dependent);
        ASSERT_NE(group, nullptr);
        const std::vector<CMyObj*> members = ObjectListToVector(group->m_members);
        ASSERT_EQ(members.size(), 2u);
        const auto expectParallels = [&] {
            const Ccmplx c = line->GetPoint(kArcCentre, 0);
            const double r = (line->GetPoint(kArcStart, 0) - c).Abs();
            const Ccmplx ends[2] = {c + Ccmplx(r, 0), c - Ccmplx(r, 0)};
            const Ccmplx p = point->GetPoint(0, 0);
            EXPECT_GE(p.y, 0);
            for (int k = 0; k < 2; ++k) {
                SCOPED_TRACE(k);
                EXPECT_EQ(members[static_cast<size_t>(k)]->m_kind, kind);
                ExpectHalfCircleThrough(members[static_cast<size_t>(k)], {p, ends[k]}, Tol());
                if (kind == kArcYHalfLine) {
                    EXPECT_TRUE(kindtest::Near(members[static_cast<size_t>(k)]->GetPoint(kArcStart, 0), p, Tol()));
                    EXPECT_TRUE(kindtest::Near(members[static_cast<size_t>(k)]->GetPoint(kArcEnd, 0), ends[k], Tol()));
                }
            }
        };
        expectParallels();
        MovePoints(point, {H({-5, 1})});
        expectParallels();
        // Below the axis the point is taken back to its mirror image.
        MovePoints(point, {H({2, -6})});
        EXPECT_TRUE(kindtest::Near(point->GetPoint(0, 0), H({2, 6}), Tol()));
        expectParallels();
    }
}

TEST_P(MarksAndHyperbolicKindsTest, TheHyperbolicPerpendicularMeetsItsLineAtRightAngles)
{
    for (int kind : {kArcYSegment, kArcYHalfLine, kArcYLine}) {
        SCOPED_TRACE(kind);
        CMyObj* line = HyperbolicLine(H({0, 3}));
        Picks({{line, 1}});
        const Ccmplx q = H({5, 4});
        CMyObj* perpendicular = BuildAsTool(kArcYOrtho, kind, q);
        ASSERT_NE(perpendicular, nullptr);
        EXPECT_EQ(perpendicular->m_kind, kind);
        const auto expectPerpendicular = [&](const Ccmplx& through) {
            const Ccmplx c = line->GetPoint(kArcCentre, 0);
            const double r = (line->GetPoint(kArcStart, 0) - c).Abs();
            const Ccmplx c2 = perpendicular->GetPoint(kArcCentre, 0);
            const double r2 = (through - c2).Abs();
            ExpectHalfCircleThrough(perpendicular, {through}, Tol());
            // Two circles meet at right angles when the square of their
            // centres' distance is the sum of the squares of their radii.
            EXPECT_NEAR(Dot(c2 - c, c2 - c), r * r + r2 * r2, 1e-9 * (r * r + r2 * r2) + Tol() * Tol());
            if (kind == kArcYSegment) {
                const Ccmplx foot = perpendicular->GetPoint(kArcEnd, 0);
                EXPECT_GE(foot.y, 0);
                EXPECT_NEAR((foot - c).Abs(), r, Tol());
                EXPECT_NEAR((foot - c2).Abs(), r2, Tol());
                EXPECT_TRUE(kindtest::Near(perpendicular->GetPoint(kArcStart, 0), through, Tol()));
            }
        };
        expectPerpendicular(q);
        // The line moved and widened: the perpendicular from the same point
        // meets the new line.
        static_cast<CArcYLine*>(line)->SetFromTopPoint(H({-2, 5}));
        line->RecalcExtent();
        Recompute(line);
        expectPerpendicular(q);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MarksAndHyperbolicKindsTest, ::testing::ValuesIn(kMarksPlaces));

} // namespace
