// Conic constructions: the conic follows its masters, changes class by
// replacement when its shape asks for it (dependants follow the
// replacement), and degenerate masters leave it as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ConicPlaces.h"
#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/Point.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"

namespace {

using kindtest::ConicPlace;
using kindtest::kConicPlaces;

using kindtest::Near;
using kvltest::HoldsOnlyFiniteNumbers;


// Adds two lookups to the shared fixture. A change of class puts a new object in place of the
// conic, so a pointer taken before a move may be out of date. The tests therefore ask Dependent
// again through a master, which keeps its identity. Samples copies the curve so that it can be
// compared after a move.
class ConicConstructionsTest : public kindtest::ConstructionTest {
protected:
    // The first dependant of obj in its scheme.
    static CMyObj* Dependent(CMyObj* obj)
    {
        // An object without a record, or with an empty list, gives null. Only the head of the list
        // is looked at, so this identifies the conic only while it is the first dependant of the
        // master.
        CDepData* record = Record(obj);
        return record != nullptr && !record->m_dependents.IsEmpty() ? record->m_dependents.GetHead() : nullptr;
    }
    // Returns copies of the points of all components, in order, so a later comparison with ==
    // demands bitwise unmoved coordinates rather than close ones. Null or an object that is not a
    // CMultiPoly gives an empty vector, and a loop over that checks nothing; tests that rely on
    // such a loop alone should assert that it is not empty.
    static std::vector<Ccmplx> Samples(CMyObj* conic)
    {
        std::vector<Ccmplx> out;
        auto* curve = dynamic_cast<CMultiPoly*>(conic);
        for (int k = 0; curve != nullptr && k < curve->GetCompoCount(); ++k) {
            int n = 0, closed = 0;
            const Ccmplx* pts = curve->GetCompoPoints(k, &n, &closed);
            for (int i = 0; pts != nullptr && i < n; ++i)
                out.push_back(pts[i]);
        }
        return out;
    }
};

// Directrix x = 0, focus (2, 0): e = |X - F| / |X.x|.
TEST_F(ConicConstructionsTest, DirectrixFocusAndPointGiveTheConicOfTheirRatioAndReplaceItWhenTheClassChanges)
{
    CMyObj* directrix = Figure(kLine, {{0, -1}, {0, 1}});
    CMyObj* focus = Point({2, 0});
    Picks({{directrix, 1}, {focus, 1}});
    // The tool returns the point it makes at the click, not the conic, which is reached as that
    // point's dependant. The kind asked for is an ellipse, but the click (1, 0) is 1 from the
    // focus and 1 from the directrix, so e = 1 and a parabola must come out.
    CMyObj* x = BuildAsTool(kConicDFPt, kEllipse, {1, 0});
    ASSERT_NE(x, nullptr);
    CMyObj* conic = Dependent(x);
    ASSERT_NE(conic, nullptr);
    EXPECT_EQ(conic->m_kind, kParabola);
    // For a parabola the centre holds the vertex, halfway between the directrix and the focus: (0
    // + 2) / 2 = 1.
    EXPECT_TRUE(Near(*static_cast<CConic*>(conic)->GetCenter(), {1, 0}));

    // A point on the conic that follows every replacement.
    CMyObj* gravity = Point({9, 9});
    ASSERT_NE(JoinScheme(conic, gravity, kGravity, nullptr), nullptr);

    struct Step {
        const char* name;
        Ccmplx x;
        int kind;
    };
    // The conic starts as a parabola and neighbouring steps differ in class, so each step forces a
    // replacement. For x = 1.5 the ratio is 0.5 / 1.5 = 1/3, and for x = 0.5 it is 1.5 / 0.5 = 3.
    const Step steps[] = {
        {"e = 1/3", {1.5, 0}, kEllipse},
        {"e = 1", {1, 0}, kParabola},
        {"e = 3", {0.5, 0}, kHyperbola},
        {"e = 1/3 again", {1.5, 0}, kEllipse},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        MovePoints(x, {s.x});
        conic = Dependent(x);
        ASSERT_NE(conic, nullptr);
        EXPECT_EQ(conic->m_kind, s.kind);
        const double e = s.x.Distance({2, 0}) / s.x.x;
        const std::vector<Ccmplx> samples = Samples(conic);
        ASSERT_FALSE(samples.empty());
        // The absolute value matters for the hyperbola: with e = 3 its vertices are at x = 0.5 and
        // x = -1, so one branch lies on the negative side of the directrix.
        for (const Ccmplx& p : samples)
            EXPECT_NEAR(p.Distance({2, 0}), e * std::fabs(p.x), 1e-6);
        ASSERT_NE(Record(gravity), nullptr);
        // The replacement must also be written into the dependant's own list of masters, or the
        // point would go on referring to the conic that was replaced.
        EXPECT_EQ(Record(gravity)->m_masters.GetHead(), conic);
        EXPECT_FALSE(std::isnan(gravity->GetPoint(0, 0).x));
        // The point was placed at (9, 9) by hand, so still being there would mean that it was
        // never computed from the conic.
        EXPECT_FALSE(Near(gravity->GetPoint(0, 0), {9, 9}));
    }

    // X on the directrix (and a focus on it) have no ratio: nothing changes.
    const std::vector<Ccmplx> before = Samples(conic);
    MovePoints(x, {{0, 3}});
    EXPECT_EQ(Dependent(x), conic);
    EXPECT_EQ(Samples(conic), before);
    // X goes back to the place where the copy was taken, which gives a valid ratio again. The copy
    // is thus still the right reference when the focus alone is put on the directrix.
    MovePoints(x, {{1.5, 0}});
    MovePoints(focus, {{0, 2}});
    EXPECT_EQ(Samples(conic), before);
}

TEST_F(ConicConstructionsTest, FivePointsOnAnEllipseGiveThatEllipse)
{
    std::vector<CMyObj*> points;
    // Points at five different angles of the ellipse with semi-axes 2 and 1. No three points of an
    // ellipse are on one line, so they fix exactly one conic.
    for (double t : {0.1, 1.2, 2.3, 3.9, 5.0})
        points.push_back(Point({2 * std::cos(t), std::sin(t)}));
    Picks({{points[0], 1}, {points[1], 1}, {points[2], 1}, {points[3], 1}});
    CMyObj* fifth = BuildAsTool(kConic5Pts, kEllipse, points[4]->GetPoint(0, 0));
    ASSERT_NE(fifth, nullptr);
    CMyObj* conic = Dependent(fifth);
    ASSERT_NE(conic, nullptr);
    EXPECT_EQ(conic->m_kind, kEllipse);
    for (const Ccmplx& p : Samples(conic))
        EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1, 1e-6);
}

TEST_F(ConicConstructionsTest, FiveTangentsGiveTheirConicAndATangentThroughTheOriginChangesNothing)
{
    // Tangents of the circle of centre (5, 5) and radius 1.
    std::vector<CMyObj*> lines;
    for (double t : {0.0, 1.3, 2.5, 3.7, 5.1}) {
        const Ccmplx touch = Ccmplx(5, 5) + Ccmplx(std::cos(t), std::sin(t));
        // A unit vector at right angles to the radius, so touch - along and touch + along span the
        // tangent. For t = 0 the touch point is (6, 5) and the line runs from (6, 4) to (6, 6).
        const Ccmplx along(-std::sin(t), std::cos(t));
        lines.push_back(Figure(kLine, {touch - along, touch + along}));
    }
    Picks({{lines[0], 1}, {lines[1], 1}, {lines[2], 1}, {lines[3], 1}, {lines[4], 1}});
    // All five masters are picked and no point is placed, so here the tool returns the conic
    // itself.
    CMyObj* conic = BuildAsTool(kConic5Tans, kEllipse);
    ASSERT_NE(conic, nullptr);
    for (const Ccmplx& p : Samples(conic))
        EXPECT_NEAR(p.Distance({5, 5}), 1, 1e-6);

    const std::vector<Ccmplx> before = Samples(conic);
    // The line y = x, whose equation has no constant term.
    MovePoints(lines[2], {{-1, -1}, {1, 1}});
    CMyObj* now = Dependent(lines[0]);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(Samples(now), before);
}

TEST_F(ConicConstructionsTest, FociAndALengthShorterThanTheirDistanceLeaveTheEllipse)
{
    // The segment's length, 6, is the sum of the focal distances. The foci are 4 apart, so an
    // ellipse exists.
    CMyObj* length = Figure(kSegment, {{0, 5}, {6, 5}});
    CMyObj* a = Point({-2, 0});
    Picks({{length, 1}, {a, 1}});
    CMyObj* b = BuildAsTool(kEllipseABL, kEllipse, {2, 0});
    ASSERT_NE(b, nullptr);
    CMyObj* conic = Dependent(b);
    ASSERT_NE(conic, nullptr);
    for (const Ccmplx& p : Samples(conic))
        EXPECT_NEAR(p.Distance({-2, 0}) + p.Distance({2, 0}), 6, 1e-6);
    const std::vector<Ccmplx> before = Samples(conic);
    // A sum of 3 is less than the distance 4 between the foci, and no point can satisfy that.
    MovePoints(length, {{0, 5}, {3, 5}});
    EXPECT_EQ(Samples(conic), before);
}

TEST_F(ConicConstructionsTest, ARectangularHyperbolaBuiltWithCtrlHasItsFocusAtTheSecondPoint)
{
    struct Case {
        int flags;
        double focalDistance;
    };
    // Without Ctrl the second point is a vertex, so a = 2, and with equal semi-axes c = sqrt(4 +
    // 4) = 2 * sqrt(2). With Ctrl the point is the focus, so c = 2.
    for (const Case& c : {Case{0, 2 * std::sqrt(2.0)}, Case{kCtrlFlag, 2}}) {
        SCOPED_TRACE(c.flags);
        FreshDocument();
        CMyObj* a = Point({0, 0});
        Picks({{a, 1}});
        CMyObj* b = BuildAsTool(kHyperbolaR, kHyperbola, {2, 0}, c.flags);
        ASSERT_NE(b, nullptr);
        auto* conic = dynamic_cast<CConic*>(Dependent(b));
        ASSERT_NE(conic, nullptr);
        Ccmplx foci[2];
        conic->GetFoci(foci);
        // The foci are symmetric about the centre (0, 0), so either one has the expected distance
        // and their order does not matter.
        EXPECT_NEAR(foci[0].Distance({0, 0}), c.focalDistance, 1e-9);
    }
}

TEST_F(ConicConstructionsTest, AFamilyMemberGoesThroughItsPointAndAPickOutsideTheDrawingBuildsNothing)
{
    CMyObj* x = Figure(kCircle, {{0, 0}, {2, 0}});
    CMyObj* y = Figure(kCircle, {{3, 0}, {5, 0}});
    Picks({{x, 1}, {y, 1}});
    CMyObj* a = BuildAsTool(kConicFamily, kEllipse, {1, 4});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_kind, kPoint);
    CMyObj* member = Dependent(a);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(Record(member)->m_depKind, kConicFamily);
    Ccmplx nearest;
    member->NearestPointOnOutline(&nearest, {1, 4});
    EXPECT_LT(nearest.Distance({1, 4}), 1e-3);

    FreshDocument();
    CMyObj* inside = Figure(kCircle, {{0, 0}, {2, 0}});
    const Ccmplx at(3, 0);
    // This circle is never added to the document, so the test owns it and the unique_ptr frees it.
    std::unique_ptr<CMyObj> outside(CreateObjectOfKind(kCircle, &at, 0));
    Picks({{inside, 1}, {outside.get(), 1}});
    const int before = ObjectCount();
    EXPECT_EQ(BuildAsTool(kConicFamily, kEllipse, {1, 4}), nullptr);
    EXPECT_EQ(ObjectCount(), before);
    // The valid pick must not be left in a scheme by a build that was refused because of the other
    // pick.
    EXPECT_EQ(inside->m_scheme, nullptr);
}


// The family tool stays at its point stage after a member is placed, so each further click places another member
// of the same family; with Ctrl the tool goes on to restart.
TEST_F(ConicConstructionsTest, AFamilyMemberKeepsTheToolAtItsPointStageUnlessCtrlIsHeld)
{
    struct Case {
        int flags;
        int stageAfter;
    };
    for (const Case& c : {Case{0, 1}, Case{kCtrlFlag, 2}}) {
        SCOPED_TRACE(c.flags);
        FreshDocument();
        CMyObj* x = Figure(kCircle, {{0, 0}, {2, 0}});
        CMyObj* y = Figure(kCircle, {{3, 0}, {5, 0}});
        // The two picks and the point stage, where the build runs.
        Picks({{x, 1}, {y, 1}, {y, 1}});
        ASSERT_NE(BuildAsTool(kConicFamily, kEllipse, {1, 4}, c.flags), nullptr);
        // The stage is read before NextStage, which stands for the advance after a click. Without
        // Ctrl the build must leave it one lower, so that this advance lands on the point stage
        // again.
        EXPECT_EQ(m_tool.m_currentStage, c.stageAfter);
        m_tool.NextStage();
        if (c.flags == 0) {
            ASSERT_NE(BuildAsTool(kConicFamily, kEllipse, {1, -4}, c.flags), nullptr);
            // The second build had no new picks, so both members hang on the same two circles and
            // x counts one dependant for each.
            EXPECT_EQ(Record(x)->m_dependents.GetCount(), 2);
        }
    }
}

// Axes along X and across it through its midpoint, the semi-axes from the feet of Y; the foci follow. Y on X has
// no second semi-axis: the conic keeps its axes and only its centre follows X.
TEST_F(ConicConstructionsTest, AnEllipseFromAxesTakesItsSemiAxesFromYAndKeepsThemWhenYIsOnTheAxis)
{
    for (const ConicPlace& at : kConicPlaces) {
        SCOPED_TRACE(at.unit);
        FreshDocument();
        CMyObj* axis = Figure(kSegment, {at.At({-4, 0}), at.At({4, 0})});
        Picks({{axis, 1}});
        // The feet of (3, 1) on the two axes are 3 and 1 from the centre, and these are the
        // semi-axes. The ends of the segment at -4 and 4 give only the direction and the midpoint.
        CMyObj* y = BuildAsTool(kEllipseAB, kEllipse, at.At({3, 1}));
        ASSERT_NE(y, nullptr);
        CGroupObj* group = Group(Dependent(y));
        ASSERT_NE(group, nullptr);
        auto* conic = dynamic_cast<CConic*>(group->GetMember(0));
        ASSERT_NE(conic, nullptr);
        EXPECT_TRUE(Near(*conic->GetCenter(), at.At({0, 0}), at.Tol(1e-9)));
        const double focal = std::sqrt(9.0 - 1.0) * at.unit;
        EXPECT_NEAR(group->GetMember(1)->GetPoint(0, 0).Distance(at.At({0, 0})), focal, at.Tol(1e-9));
        EXPECT_NEAR(group->GetMember(2)->GetPoint(0, 0).Distance(at.At({0, 0})), focal, at.Tol(1e-9));
        for (const Ccmplx& p : Samples(conic)) {
            // Undoes the placement, so one tolerance serves all sizes.
            const Ccmplx q = (1 / at.unit) * (p - at.centre);
            EXPECT_NEAR(q.x * q.x / 9 + q.y * q.y, 1, 1e-6);
        }
        std::vector<Ccmplx> before = Samples(conic);
        MovePoints(y, {at.At({2, 0})});
        EXPECT_TRUE(Near(*conic->GetCenter(), at.At({0, 0}), at.Tol(1e-9)));
        EXPECT_EQ(Samples(conic), before);
        // Measured from the moved axis, (2, 0) lies 1 below it and no longer on it. The checks
        // after this therefore ask only for the new centre and a curve that is not empty, not for
        // the earlier samples.
        MovePoints(axis, {at.At({-4, 1}), at.At({4, 1})});
        EXPECT_TRUE(Near(*conic->GetCenter(), at.At({0, 1}), at.Tol(1e-9)));
        EXPECT_FALSE(Samples(conic).empty());
    }
}

// Five points of which four lie on one line fix no single conic: the conic keeps its class and its curve, at
// every size alike, and takes the conic of the points again once the fifth leaves that line.
TEST_F(ConicConstructionsTest, FivePointsFourOnALineLeaveTheConicAsItWas)
{
    for (const ConicPlace& at : kConicPlaces) {
        SCOPED_TRACE(at.unit);
        FreshDocument();
        std::vector<CMyObj*> points;
        for (double t : {0.1, 1.2, 2.3, 3.9})
            points.push_back(Point(at.At({2 * std::cos(t), std::sin(t)})));
        Picks({{points[0], 1}, {points[1], 1}, {points[2], 1}, {points[3], 1}});
        CMyObj* fifth = BuildAsTool(kConic5Pts, kEllipse, at.At({2 * std::cos(5.0), std::sin(5.0)}));
        ASSERT_NE(fifth, nullptr);
        CMyObj* conic = Dependent(fifth);
        ASSERT_NE(conic, nullptr);
        // Three on the line y = 3 first; the fourth then joins them.
        MovePoints(points[0], {at.At({0, 3})});
        // With three points on y = 3, the conic is that line together with the line through the
        // other two points. It may change class on the way, so the conic is looked up again and
        // its kind is recorded only after these moves.
        MovePoints(points[1], {at.At({1, 3})});
        MovePoints(points[2], {at.At({2, 3})});
        conic = Dependent(fifth);
        ASSERT_NE(conic, nullptr);
        const int kind = conic->m_kind;
        const std::vector<Ccmplx> before = Samples(conic);
        // This points into the conic itself, while equation is a copy of the values. Reading held
        // again after the move is valid only if the conic was not replaced, which is why the
        // identity check there is an ASSERT.
        const double* held = static_cast<CConic*>(conic)->GetCoefficients();
        const std::vector<double> equation(held, held + 6);
        // Now y = 3 paired with any line through the fifth point passes through all five.
        MovePoints(points[3], {at.At({3, 3})});
        ASSERT_EQ(Dependent(fifth), conic);
        EXPECT_EQ(conic->m_kind, kind);
        EXPECT_EQ(std::vector<double>(held, held + 6), equation);
        EXPECT_TRUE(HoldsOnlyFiniteNumbers(conic));
        EXPECT_EQ(Samples(conic), before);
        MovePoints(points[3], {at.At({1, 5})});
        conic = Dependent(fifth);
        ASSERT_NE(conic, nullptr);
        const double* k = static_cast<CConic*>(conic)->GetCoefficients();
        for (CMyObj* p : {points[0], points[1], points[2], points[3], fifth}) {
            const Ccmplx q = p->GetPoint(0, 0);
            // The coefficients are in the order x², y², xy, x, y, 1. They are fixed only up to a
            // common factor, so the residue is judged against the largest term and not against a
            // fixed number.
            const double value = k[0] * q.x * q.x + k[1] * q.y * q.y + k[2] * q.x * q.y + k[3] * q.x + k[4] * q.y + k[5];
            double scale = 0;
            for (double c : {k[0] * q.x * q.x, k[1] * q.y * q.y, k[2] * q.x * q.y, k[3] * q.x, k[4] * q.y, k[5]})
                scale = std::max(scale, std::fabs(c));
            EXPECT_LE(std::fabs(value), 1e-6 * scale);
        }
    }
}

// Four points with no parabola through them (one inside the triangle of the others): neither member changes.
TEST_F(ConicConstructionsTest, FourPointsWithNoParabolaLeaveBothMembers)
{
    for (const ConicPlace& at : kConicPlaces) {
        SCOPED_TRACE(at.unit);
        FreshDocument();
        CMyObj* p1 = Point(at.At({0, 0}));
        CMyObj* p2 = Point(at.At({4, 0}));
        CMyObj* p3 = Point(at.At({0, 4}));
        Picks({{p1, 1}, {p2, 1}, {p3, 1}});
        // (5, 5) lies beyond the line x + y = 4, so the four points form a convex quadrilateral
        // and two parabolas pass through them, one for each member.
        CMyObj* p4 = BuildAsTool(kParabola4, kParabola, at.At({5, 5}));
        ASSERT_NE(p4, nullptr);
        CGroupObj* group = Group(Dependent(p4));
        ASSERT_NE(group, nullptr);
        const std::vector<Ccmplx> first = Samples(group->GetMember(0));
        const std::vector<Ccmplx> second = Samples(group->GetMember(1));
        // (1, 1) has x + y = 2, less than 4, which puts it inside the triangle. The group is not
        // looked up again, so the test also relies on it staying in place.
        MovePoints(p4, {at.At({1, 1})});
        EXPECT_EQ(Samples(group->GetMember(0)), first);
        EXPECT_EQ(Samples(group->GetMember(1)), second);
    }
}

} // namespace
