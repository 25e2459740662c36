// The polygon constructions built through their routines as the tools call
// them: regular polygons on a side and about a centre, the inscribed
// polygons, the portion of a polygon, division, splitting, joining and frames;
// refused builds leave nothing behind and degenerate input stays finite.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "core/Settings.h"
#include "core/Tolerance.h"
#include "figures/Poly.h"
#include "figures/RegularPoly.h"
#include "kinds/PolygonConstructions.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "support/FigureTest.h"
#include "platform/KeyState.h"

namespace {

using kindtest::Near;


// The helpers make polygons with given vertices and compare the results vertex by vertex. Most
// tests set the picks, build through the kind's routine and then move the masters; those about
// refused builds compare the object count from before and after.
class PolygonConstructionsTest : public kindtest::ConstructionTest {
protected:
    // A free polyline or polygon of the kind with exactly these vertices.
    CMyObj* Polygon(int kind, const std::vector<Ccmplx>& pts)
    {
        // Creation reads one point from the address it is given here; the complete vertex list
        // follows with TakePoints. The cast fails for a kind that is not a CPoly.
        auto* poly = dynamic_cast<CPoly*>(CreateObjectOfKind(kind, &pts.front(), 0));
        EXPECT_NE(poly, nullptr);
        EXPECT_TRUE(poly->TakePoints(pts.data(), static_cast<int>(pts.size())));
        // The vertices were replaced after creation, so the extent has to be computed again before
        // the polygon is used.
        poly->RecalcExtent();
        return AddToDocument(poly);
    }
    // Copies the vertices out through the general object interface, so it serves polylines, closed
    // polygons and frames alike.
    std::vector<Ccmplx> Vertices(CMyObj* obj)
    {
        std::vector<Ccmplx> out;
        for (int i = 0; i < obj->GetPointCount(0); ++i)
            out.push_back(obj->GetPoint(i, 0));
        return out;
    }
    ::testing::AssertionResult SameVertices(CMyObj* obj, const std::vector<Ccmplx>& expected)
    {
        const std::vector<Ccmplx> got = Vertices(obj);
        // The counts are compared first because the loop below uses the same index in both lists.
        if (got.size() != expected.size())
            return ::testing::AssertionFailure() << got.size() << " vertices, not " << expected.size();
        // Order and starting vertex count as well: the same square listed from another corner
        // fails.
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i].Distance(expected[i]) > 1e-9)
                return ::testing::AssertionFailure() << "vertex " << i << " is (" << got[i].x << ", " << got[i].y
                                                     << ")";
        return ::testing::AssertionSuccess();
    }
    // The square y and the square x of the join example.
    CMyObj* SquareY() { return Polygon(kCloPoly, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }
    // Lies three units to the right of square y, so a joined result next to or on y shows that its
    // image was really carried over.
    CMyObj* SquareX() { return Polygon(kCloPoly, {{3, 0}, {4, 0}, {4, 1}, {3, 1}}); }
    // x at handles a, b and y at handles a', b' (0-based).
    CMyObj* Join(CMyObj* x, int a, int b, CMyObj* y, int a2, int b2, int keyFlags)
    {
        // Picks count points from one, hence the added 1. The order pairs the ends: handle a is to
        // meet a', and b lies on the ray from a' through b'.
        Picks({{x, a + 1}, {x, b + 1}, {y, a2 + 1}, {y, b2 + 1}});
        return BuildAsTool(kJoinPolygons, kCloPoly, {9, 9}, keyFlags);
    }
};

// --- Regular polygons ----------------------------------------------------------------

TEST_F(PolygonConstructionsTest, AHexagonDraggedByItsSecondVertexKeepsTheFirstAndLiesToItsLeft)
{
    // The number of sides is read from this global setting when the polygon is made, so it has to
    // be set before the build.
    s_regularPolygonSides = 6;
    const Ccmplx press(1, 1);
    auto* hexagon = dynamic_cast<CRegPoly*>(Build(kRegPolygon, kRegPolygon, press));
    ASSERT_NE(hexagon, nullptr);
    ASSERT_EQ(hexagon->m_count, 6);
    const Ccmplx mouse(3, 1);
    EXPECT_EQ(LookupDragFunction(kRegPolygon)(hexagon, 1, &mouse, 0, 0), hexagon);
    EXPECT_TRUE(Near(hexagon->m_pts[0], press));
    EXPECT_TRUE(Near(hexagon->m_pts[1], mouse));
    // The side from (1, 1) to (3, 1) has length 2. The centre of a hexagon lies sqrt 3 above the
    // middle of such a side, at (2, 1 + sqrt 3).
    EXPECT_TRUE(Near(hexagon->m_centre, {2, 1 + std::sqrt(3.0)}));
    // A positive signed area means that the vertices run anticlockwise, which puts the hexagon to
    // the left of the way from vertex 0 to vertex 1.
    EXPECT_GT(hexagon->GetSignedArea(), 0);
    // The remainder closes the ring, so the side from vertex 5 back to vertex 0 is measured too.
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(hexagon->m_pts[k].Distance(hexagon->m_pts[(k + 1) % 6]), 2, 1e-9) << k;
    // Dragging vertex 0 keeps the last vertex, the one before it.
    const Ccmplx last = hexagon->m_pts[5];
    LookupDragFunction(kRegPolygon)(hexagon, 0, &press, 0, 0);
    EXPECT_TRUE(Near(hexagon->m_pts[5], last));
    // The press point itself collapses it without harm.
    LookupDragFunction(kRegPolygon)(hexagon, 1, &press, 0, 0);
    // The side now has length zero and gives no direction, yet no coordinate may become infinite
    // or undefined.
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(hexagon));
    // Build hands the hexagon back without putting it in the document, so the test has to free it.
    delete hexagon;
}

TEST_F(PolygonConstructionsTest, BoundVerticesTurnTheRegularPolygonOrMakeItsSide)
{
    s_regularPolygonSides = 4;
    const Ccmplx at(0, 0);
    auto* square = dynamic_cast<CRegPoly*>(AddToDocument(CreateObjectOfKind(kRegPolygon, &at, 0)));
    ASSERT_NE(square, nullptr);
    // A polygon made from one point still needs a size: this puts vertex 0 at distance 1 from the
    // centre (0, 0).
    square->PlaceVertex({1, 0}, 0);
    CMyObj* p = Point({0, 2});
    CMyObj* q = Point({1, 2});
    // One binding: vertex 2 on p, turning and scaling about the centre.
    CVec<CVnt> one;
    for (int v : {0, 0, 2})
        one.Add(CVnt(v));
    ASSERT_NE(JoinScheme(p, square, kRegPolygon, &one), nullptr);
    RunUpdateFunction(kRegPolygon, square);
    EXPECT_TRUE(Near(square->m_pts[2], {0, 2}));
    EXPECT_TRUE(Near(square->m_centre, {0, 0}));
    // In a square vertex 0 is opposite vertex 2. The centre stays fixed while vertex 2 goes to (0,
    // 2), so vertex 0 goes to (0, -2) and the distance from the centre grows from 1 to 2.
    EXPECT_TRUE(Near(square->m_pts[0], {0, -2}));

    // Two bindings: vertices 1 and 2 on p and q make the side p q.
    auto* second = dynamic_cast<CRegPoly*>(AddToDocument(CreateObjectOfKind(kRegPolygon, &at, 0)));
    ASSERT_NE(second, nullptr);
    second->PlaceVertex({1, 0}, 0);
    CVec<CVnt> two;
    // Each binding takes three numbers, the first being the master's place in the list and the
    // last the vertex: p holds vertex 1 and q holds vertex 2.
    for (int v : {0, 0, 1, 1, 0, 2})
        two.Add(CVnt(v));
    // The order has to match the first number of each binding, p as 0 and q as 1.
    CObList masters;
    masters.AddTail(p);
    masters.AddTail(q);
    ASSERT_NE(JoinSchemeMany(masters, second, kRegPolygon, &two), nullptr);
    RunUpdateFunction(kRegPolygon, second);
    EXPECT_TRUE(Near(second->m_pts[1], {0, 2}));
    EXPECT_TRUE(Near(second->m_pts[2], {1, 2}));
    EXPECT_TRUE(Near(second->m_pts[3], {1, 3}));
    // With a side fixed the old centre is given up: the side from (0, 2) to (1, 2) has the square
    // on its left, so its centre is (0.5, 2.5).
    EXPECT_TRUE(Near(second->m_centre, {0.5, 2.5}));
}

TEST_F(PolygonConstructionsTest, ACentredPentagonKeepsItsCentreAndFollowsItsVertexPoint)
{
    s_regularPolygonSides = 5;
    CMyObj* centre = Point({1, 1});
    Picks({{centre, 1}});
    // The click at (3, 1) sets the vertex, 2 away from the centre. The routine returns the point
    // that steers this vertex, not the polygon.
    CMyObj* vertexPoint = Build(kRegularC, kRegPolygon, {3, 1});
    ASSERT_NE(vertexPoint, nullptr);
    EXPECT_EQ(vertexPoint->m_kind, kPoint);
    // The point is the stage's to add; the polygon is in the drawing.
    EXPECT_FALSE(m_doc->ContainsObject(vertexPoint));
    // The test does the stage's part here, so that moving the point later acts on an object of the
    // drawing.
    AddToDocument(vertexPoint);
    CDepData* pointRecord = Record(vertexPoint);
    ASSERT_NE(pointRecord, nullptr);
    ASSERT_EQ(pointRecord->m_dependents.GetCount(), 1);
    // Build returned just the point, so the pentagon is reached as that point's one dependant.
    auto* pentagon = dynamic_cast<CRegPoly*>(pointRecord->m_dependents.GetHead());
    ASSERT_NE(pentagon, nullptr);
    EXPECT_EQ(Record(pentagon)->m_depKind, kRegularC);
    EXPECT_TRUE(Near(pentagon->m_pts[0], {3, 1}));

    // The new place is 3 above the centre, so the pentagon has to make a quarter turn and grow
    // from radius 2 to 3.
    MovePoints(vertexPoint, {{1, 4}});
    EXPECT_TRUE(Near(pentagon->m_centre, {1, 1}));
    EXPECT_TRUE(Near(pentagon->m_pts[0], {1, 4}));
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(pentagon->m_pts[k].Distance({1, 1}), 3, 1e-9);
    // The vertex point on the centre collapses the pentagon, finitely.
    MovePoints(vertexPoint, {{1, 1}});
    // At radius zero the vertex gives no direction to place the others by.
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(pentagon));
}

// --- Polygons in a circle or a conic ----------------------------------------------

TEST_F(PolygonConstructionsTest, AnInscribedPolygonTakesTheStageSegmentAndTheClick)
{
    s_regularPolygonSides = 6;
    CMyObj* segment = Figure(kSegment, {{1, 0}, {0, 1}});
    Picks({{segment, 1}});
    const int before = ObjectCount();
    // The circle runs through the segment's ends (1, 0) and (0, 1) and the click (-1, 0), which
    // makes it the unit circle about the origin. These three become the first vertices in that
    // order, and the rest are found on the same circle.
    auto* cyclic = dynamic_cast<CCyclicPoly*>(Build(kCyclicPoly, kCyclicPoly, {-1, 0}));
    ASSERT_NE(cyclic, nullptr);
    // The segment leaves the drawing and the new polygon has not been added yet, so the count
    // falls by one.
    EXPECT_EQ(ObjectCount(), before - 1); // the stage segment is gone
    ASSERT_EQ(cyclic->m_count, 6);
    EXPECT_TRUE(Near(cyclic->m_pts[0], {1, 0}));
    EXPECT_TRUE(Near(cyclic->m_pts[1], {0, 1}));
    EXPECT_TRUE(Near(cyclic->m_pts[2], {-1, 0}));
    // The circle's centre is the origin, so a vertex's distance from the circle can be read from
    // its absolute value.
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(cyclic->m_pts[k].Abs(), 1, 1e-9) << k;
    // The polygon was not added to the document and belongs to the test.
    delete cyclic;

    // Without a stage object nothing is made.
    Picks({});
    EXPECT_EQ(Build(kCyclicPoly, kCyclicPoly, {0, 0}), nullptr);
    EXPECT_EQ(Build(kConicPoly, kConicPoly, {0, 0}), nullptr);
}

TEST_F(PolygonConstructionsTest, AConicPolygonTakesTheSecondStagesThreePoints)
{
    s_regularPolygonSides = 5;
    CMyObj* first = Figure(kSegment, {{0, 0}, {1, 0}});
    // These three corners become the first vertices of the conic polygon; the ends of the first
    // segment do not appear as such in the result.
    CMyObj* angle = Polygon(kCloPoly, {{2, 0}, {0, 1}, {-2, 0}});
    Picks({{first, 1}, {angle, 1}});
    auto* conic = dynamic_cast<CConicPoly*>(Build(kConicPoly, kConicPoly, {0, -1}));
    ASSERT_NE(conic, nullptr);
    // The picked polygon is used up by the build, as the segment is for the inscribed polygon.
    EXPECT_FALSE(m_doc->ContainsObject(angle));
    ASSERT_EQ(conic->m_count, 5);
    // The fifth entry is the polygon's own vertex, so this line settles the first four; the fifth
    // has to be finite and apart from the others, as checked below.
    EXPECT_TRUE(SameVertices(conic, {{2, 0}, {0, 1}, {-2, 0}, {0, -1}, conic->m_pts[4]}));
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(conic));
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(PointsCoincide(conic->m_pts[4], conic->m_pts[k])) << k;
    delete conic;
}

// --- Portion of a polygon ---------------------------------------------------------------

TEST_F(PolygonConstructionsTest, ThePortionBetweenTwoPointsAndWithCtrlTheOtherPortion)
{
    CMyObj* square = Polygon(kCloPoly, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    CMyObj* a = Point({1, 0});
    CMyObj* b = Point({2, 1});
    // Both portions keep the square's vertex order. From (1, 0) to (2, 1) they pass one corner,
    // (2, 0); with Ctrl the path starts at (2, 1) and comes back to (1, 0) over the other three.
    const struct {
        int keyFlags;
        std::vector<Ccmplx> portion;
    } cases[] = {
        {0, {{1, 0}, {2, 0}, {2, 1}}},
        {kCtrlFlag, {{2, 1}, {2, 2}, {0, 2}, {0, 0}, {1, 0}}},
    };
    for (const auto& c : cases) {
        Picks({{square, 1}, {a, 1}, {b, 1}});
        CMyObj* portion = BuildAsTool(kPolygonArc, kPoly, {5, 5}, c.keyFlags);
        ASSERT_NE(portion, nullptr);
        EXPECT_EQ(portion->m_kind, kPoly);
        // The record keeps the choice as its first number, 1 for the portion made with Ctrl and 0
        // for the other.
        EXPECT_EQ(Record(portion)->GetParamInt(0), c.keyFlags != 0 ? 1 : 0);
        EXPECT_TRUE(SameVertices(portion, c.portion)) << c.keyFlags;
    }
    // The same point twice, or an end off the carrier, is no portion.
    CMyObj* inside = Point({1, 1});
    for (CMyObj* end : {a, inside}) {
        const int before = ObjectCount();
        Picks({{square, 1}, {a, 1}, {end, 1}});
        EXPECT_EQ(Build(kPolygonArc, kPoly, {5, 5}), nullptr);
        EXPECT_EQ(ObjectCount(), before);
        // A refused build must not leave a binding on the points it was given; this one has never
        // been a master, so it has no scheme at all.
        EXPECT_EQ(inside->m_scheme, nullptr);
    }
}

TEST_F(PolygonConstructionsTest, APolylineRunsThroughTheMembersOfThePickedPointsGroup)
{
    CMyObj* p = Point({0, 0});
    CMyObj* q = Point({2, 0});
    CMyObj* r = Point({1, 3});
    CGroupObj* group = NewGroup({p, q, r});
    CMyObj* master = Point({5, 5});
    // The group gets a scheme of its own first, because the next call passes that scheme on to its
    // members. The kind is just a carrier for the record here: its update is not run.
    ASSERT_NE(JoinScheme(master, group, kMiddle, nullptr), nullptr);
    group->SetMembersScheme(group->m_scheme);
    ASSERT_EQ(Record(q)->m_depKind, kGroupMember);
    // The picked member is neither the first nor the last, and the polyline still starts at p: the
    // group's order counts, not the pick.
    Picks({{q, 1}});
    CMyObj* polyline = Build(kPolygonGroupPts, kPoly, {9, 9});
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->m_kind, kPoly);
    EXPECT_TRUE(m_doc->ContainsObject(polyline));
    // The group is the master, not the point that was picked, so the polyline depends on the
    // members together.
    EXPECT_EQ(Record(polyline)->m_masters.GetHead(), group);
    EXPECT_TRUE(SameVertices(polyline, {{0, 0}, {2, 0}, {1, 3}}));
    // Setting the point directly recomputes nothing, so the polyline's update is run by hand next.
    q->SetPoint(0, {4, 1});
    RunUpdateFunction(kPolygonGroupPts, polyline);
    EXPECT_TRUE(SameVertices(polyline, {{0, 0}, {4, 1}, {1, 3}}));
}

TEST_F(PolygonConstructionsTest, APolylineOfAGroupNeedsAPointOfAGroup)
{
    CMyObj* lone = Point({1, 1});
    // The point belongs to no group, so there are no members to run a polyline through.
    Picks({{lone, 1}});
    const int before = ObjectCount();
    EXPECT_EQ(Build(kPolygonGroupPts, kPoly, {0, 0}), nullptr);
    EXPECT_EQ(ObjectCount(), before);
}

// --- Division at a vertex ------------------------------------------------------------

TEST_F(PolygonConstructionsTest, DividingAClosedPentagonAtAVertexOpensItThere)
{
    const std::vector<Ccmplx> corners = {{0, 0}, {2, 0}, {3, 1}, {1, 3}, {-1, 1}};
    CMyObj* pentagon = Polygon(kCloPoly, corners);
    // Picks count from one, so 2 is the corner (2, 0).
    Picks({{pentagon, 2}});
    CMyObj* opened = Build(kDividePoly, kPoly, {2, 0});
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->m_kind, kPoly);
    // The class has to change as well as the kind: the result must not be a closed polygon.
    EXPECT_FALSE(opened->IsKindOf(RUNTIME_CLASS(CPolyClos)));
    // The cut corner becomes both ends, so five corners give six vertices, the first and the last
    // at the same place.
    EXPECT_TRUE(SameVertices(opened, {{2, 0}, {3, 1}, {1, 3}, {-1, 1}, {0, 0}, {2, 0}}));
    EXPECT_TRUE(m_doc->ContainsObject(opened));
}

TEST_F(PolygonConstructionsTest, DivisionRefusesShortAndBoundPolygons)
{
    CMyObj* segment = Figure(kSegment, {{0, 0}, {1, 0}});
    CMyObj* bound = Polygon(kCloPoly, {{0, 0}, {1, 0}, {0, 1}});
    CMyObj* master = Point({5, 5});
    // The triangle has enough corners, so what makes it unfit for division is that it now depends
    // on a master.
    ASSERT_NE(JoinScheme(master, bound, kMiddle, nullptr), nullptr);
    for (CMyObj* obj : {segment, bound}) {
        Picks({{obj, 1}});
        const int before = ObjectCount();
        EXPECT_EQ(Build(kDividePoly, kPoly, {0, 0}), nullptr);
        EXPECT_EQ(ObjectCount(), before);
        // A refusal must leave the original in the drawing too, not just add nothing.
        EXPECT_TRUE(m_doc->ContainsObject(obj));
    }
    // An open polyline splits at an inner vertex into a segment and a polyline.
    CMyObj* polyline = Polygon(kPoly, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}});
    Picks({{polyline, 2}});
    CMyObj* first = Build(kDividePoly, kPoly, {1, 0});
    ASSERT_NE(first, nullptr);
    // The cut at (1, 0) leaves two points before it, hence a segment, and four points from it on.
    // The piece before the cut is the one returned.
    EXPECT_EQ(first->m_kind, kSegment);
}

// --- Splitting -------------------------------------------------------------------------

TEST_F(PolygonConstructionsTest, SplittingGivesTwoHalvesOfTheirOwnVertexCounts)
{
    // The counts include the cut points. From (0, 0) to (2, 1) the second half is the triangle
    // with corner (2, 0), while the first keeps (2, 2) and (0, 2) and so has four vertices.
    const struct {
        const char* what;
        Ccmplx a;
        Ccmplx b;
        int first;
        int second;
    } cases[] = {
        {"along a diagonal", {0, 0}, {2, 2}, 3, 3},
        {"across the middles of two sides", {1, 0}, {1, 2}, 4, 4},
        {"from a vertex to a side", {0, 0}, {2, 1}, 4, 3},
    };
    for (const auto& c : cases) {
        CMyObj* square = Polygon(kCloPoly, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
        CMyObj* a = Point(c.a);
        CMyObj* b = Point(c.b);
        Picks({{square, 1}, {a, 1}, {b, 1}});
        CMyObj* made = BuildAsTool(kSplitPolygon, kCloPoly, {5, 5});
        // The two halves come as members of one group, which is found from the object the build
        // returned.
        CGroupObj* group = Group(made);
        ASSERT_NE(group, nullptr) << c.what;
        ASSERT_EQ(group->m_members.GetCount(), 2);
        CMyObj* first = group->GetMember(0);
        CMyObj* second = group->GetMember(1);
        EXPECT_EQ(first->GetPointCount(0), c.first) << c.what;
        EXPECT_EQ(second->GetPointCount(0), c.second) << c.what;
        // The halves together have the square's area.
        EXPECT_NEAR(first->GetArea() + second->GetArea(), 4, 1e-9) << c.what;
        // They follow the square when it is reshaped, keeping their places.
        const Ccmplx kept = first->GetPoint(0, 0);
        // The square becomes a 3 x 2 rectangle while the two cut points stay where they are.
        MovePoints(square, {{0, 0}, {3, 0}, {3, 2}, {0, 2}});
        // For the upright cut both points still lie on the outline at x = 1, so the halves measure
        // 1 x 2 = 2 and 2 x 2 = 4.
        if (c.a.x == 1) {
            EXPECT_NEAR(first->GetArea(), 2, 1e-9) << c.what;
            EXPECT_NEAR(second->GetArea(), 4, 1e-9) << c.what;
            // The half changes shape, but its first vertex stays where it was before the square
            // was stretched.
            EXPECT_TRUE(Near(first->GetPoint(0, 0), kept));
        }
    }
}

// A cut point that slides from a vertex into an edge (or back) changes how
// many vertices each half needs: the halves take their new pieces and stay
// the cut of the polygon, each kept where the user left it. Checked at
// several sizes away from the origin.
TEST_F(PolygonConstructionsTest, HalvesFollowACutPointThatPassesAVertex)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        // At size 1e-3 the square is 0.002 wide and about 2500 from the origin, so a fixed
        // tolerance in the cutting would be either too coarse here or too fine at 1e4.
        const Ccmplx offset = Ccmplx(-2345.5, 876.25) + size * Ccmplx(12.5, 7.25);
        // Turns coordinates of the plain 2 x 2 square into the place and size under test, so the
        // cases below can be written in small numbers.
        auto place = [&](const Ccmplx& p) { return offset + size * p; };
        CMyObj* square = Polygon(kCloPoly, {place({0, 0}), place({2, 0}), place({2, 2}), place({0, 2})});
        CMyObj* a = Point(place({0, 0}));
        CMyObj* b = Point(place({2, 1}));
        Picks({{square, 1}, {a, 1}, {b, 1}});
        CGroupObj* group = Group(BuildAsTool(kSplitPolygon, kCloPoly, place({5, 5})));
        ASSERT_NE(group, nullptr);
        CMyObj* first = group->GetMember(0);
        CMyObj* second = group->GetMember(1);
        ASSERT_EQ(first->GetPointCount(0), 4);
        ASSERT_EQ(second->GetPointCount(0), 3);
        // Remembered before any step: the halves are compared with these first places after each
        // move, so drift cannot add up unnoticed.
        const Ccmplx kept[2] = {first->GetPoint(0, 0), second->GetPoint(0, 0)};
        const double unitArea = size * size;
        // Areas are those of the 2 x 2 square. A cut from (1, 0) to (2, 1) takes off a triangle of
        // 0.5 and leaves 3.5; from (0, 0) the triangle has area 1 and leaves 3; from (0, 1) the
        // cut is level and gives 2 and 2.
        const struct {
            Ccmplx a;
            int first;
            int second;
            double firstArea;
        } steps[] = {
            // From the vertex into the bottom edge: the first half gains a vertex.
            {{1, 0}, 5, 3, 3.5},
            // Back onto the vertex.
            {{0, 0}, 4, 3, 3},
            // Across to the left edge.
            {{0, 1}, 4, 4, 2},
        };
        // The steps act on the same two halves one after another, so each starts from the vertex
        // counts left by the step before.
        for (const auto& step : steps) {
            MovePoints(a, {place(step.a)});
            EXPECT_EQ(first->GetPointCount(0), step.first) << step.a.x << ", " << step.a.y;
            EXPECT_EQ(second->GetPointCount(0), step.second) << step.a.x << ", " << step.a.y;
            // Areas grow with the square of the size, and so does their tolerance.
            EXPECT_NEAR(first->GetArea(), step.firstArea * unitArea, 1e-9 * unitArea);
            // Whatever the first half loses the second has to gain, since the whole is always 4 in
            // these units.
            EXPECT_NEAR(second->GetArea(), (4 - step.firstArea) * unitArea, 1e-9 * unitArea);
            EXPECT_TRUE(Near(first->GetPoint(0, 0), kept[0], 1e-9 * size));
            EXPECT_TRUE(Near(second->GetPoint(0, 0), kept[1], 1e-9 * size));
        }
    }
}

TEST_F(PolygonConstructionsTest, ASplitThatCutsNothingLeavesNothingAndTheColour)
{
    CMyObj* square = Polygon(kCloPoly, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    auto* shape = dynamic_cast<CShapeObj*>(square);
    // Drawn without its outline: a refused split must not give it one.
    shape->m_hasFrame = 0;
    // The colour is read before any attempt, so that a change made and not taken back shows up
    // after each case.
    const COLORREF colour = shape->m_pen.lopnColor;
    const struct {
        const char* what;
        Ccmplx a;
        Ccmplx b;
    } cases[] = {
        {"both on one edge", {0.5, 0}, {1.5, 0}},
        {"one point off the outline", {1, 1}, {2, 1}},
        {"the same place twice", {1, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        CMyObj* a = Point(c.a);
        CMyObj* b = Point(c.b);
        Picks({{square, 1}, {a, 1}, {b, 1}});
        // Counted after the two points are placed, so the comparison covers the build alone.
        const int before = ObjectCount();
        EXPECT_EQ(Build(kSplitPolygon, kCloPoly, {5, 5}), nullptr) << c.what;
        EXPECT_EQ(ObjectCount(), before) << c.what;
        EXPECT_EQ(shape->m_pen.lopnColor, colour) << c.what;
        EXPECT_EQ(shape->m_hasFrame, 0) << c.what;
        // The square must not have become a master of halves that were never made.
        EXPECT_EQ(square->m_scheme, nullptr) << c.what;
    }
}

// --- Joining ---------------------------------------------------------------------------

TEST_F(PolygonConstructionsTest, JoiningLaysXsEdgeOnYsAndWithCtrlMirrorsItAcross)
{
    // The list starts at a' = (1, 0), goes round y the long way to b' = (1, 1) and then adds the
    // image of x. Picks 3 and 0 of x run down its left edge, which has to turn upward. Turned, the
    // body of x falls on y; mirrored, it falls on the far side and widens the square to x = 2.
    const struct {
        int keyFlags;
        std::vector<Ccmplx> joined;
    } cases[] = {
        // The image of x covers y.
        {0, {{1, 0}, {0, 0}, {0, 1}, {1, 1}, {0, 1}, {0, 0}}},
        // The 2 x 1 rectangle of six vertices.
        {kCtrlFlag, {{1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}},
    };
    for (const auto& c : cases) {
        CMyObj* y = SquareY();
        CMyObj* x = SquareX();
        CMyObj* joined = Join(x, 3, 0, y, 1, 2, c.keyFlags);
        ASSERT_NE(joined, nullptr) << c.keyFlags;
        EXPECT_EQ(joined->m_kind, kCloPoly);
        EXPECT_TRUE(SameVertices(joined, c.joined)) << c.keyFlags;
        CDepData* record = Record(joined);
        // Checked before single parameters are read below.
        ASSERT_GE(record->m_params.GetCount(), 9);
        // Both edges have length 1, so the flag for equal edges is set; the next number keeps the
        // side, -1 for the mirrored image.
        EXPECT_EQ(record->GetParamInt(4), 1);
        EXPECT_EQ(record->GetParamInt(5), c.keyFlags != 0 ? -1 : 1);
    }
}

TEST_F(PolygonConstructionsTest, ALongerEdgeKeepsBothEndsAndLiesOnTheRay)
{
    CMyObj* y = SquareY();
    // The edge of x has length 2 against 1 on y, so just one of its ends can meet a corner of y.
    CMyObj* x = Polygon(kCloPoly, {{3, 0}, {5, 0}, {5, 2}, {3, 2}});
    CMyObj* joined = Join(x, 3, 0, y, 1, 2, 0);
    ASSERT_NE(joined, nullptr);
    // With equal edges two corners of x fall on corners of y and six vertices are left; here the
    // far end of the longer edge adds a seventh.
    ASSERT_EQ(joined->GetPointCount(0), 7);
    EXPECT_EQ(Record(joined)->GetParamInt(4), 0);
    // B's image: on the ray from A' (1, 0) through B' (1, 1), |AB| = 2 from A'.
    EXPECT_TRUE(Near(joined->GetPoint(4, 0), {1, 2}));
}

TEST_F(PolygonConstructionsTest, TheEqualFlagFollowsTheEdgesSoTheArrayIsRebuiltOnce)
{
    CMyObj* y = SquareY();
    CMyObj* x = SquareX();
    CMyObj* joined = Join(x, 3, 0, y, 1, 2, kCtrlFlag);
    ASSERT_NE(joined, nullptr);
    CDepData* record = Record(joined);
    // x's edge grows: one vertex more, and the flag says so.
    MovePoints(x, {{3, 0}, {4, 0}, {4, 2}, {3, 2}});
    // The joined edge of x now runs from (3, 2) to (3, 0), length 2 against 1.
    EXPECT_EQ(joined->GetPointCount(0), 7);
    EXPECT_EQ(record->GetParamInt(4), 0);
    // The address of the vertex array is kept to see whether the next update builds a new one.
    const Ccmplx* array = joined->GetPoints(0);
    // The square gets wider but the joined edge stays at length 2, so the vertex count is
    // unchanged and the same array has to be filled again.
    MovePoints(x, {{3, 0}, {4.5, 0}, {4.5, 2}, {3, 2}});
    EXPECT_EQ(joined->GetPoints(0), array);
    EXPECT_EQ(joined->GetPointCount(0), 7);
    // Equal again: back to six.
    MovePoints(x, {{3, 0}, {4, 0}, {4, 1}, {3, 1}});
    EXPECT_EQ(joined->GetPointCount(0), 6);
    EXPECT_EQ(record->GetParamInt(4), 1);
    // The first rectangle has to come back exactly, with nothing left over from the longer edge.
    EXPECT_TRUE(SameVertices(joined, {{1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}));
}

TEST_F(PolygonConstructionsTest, AJoinedPolygonMovesAsAWholeAndFollowsItsMasters)
{
    CMyObj* y = SquareY();
    CMyObj* x = SquareX();
    CMyObj* joined = Join(x, 3, 0, y, 1, 2, kCtrlFlag);
    ASSERT_NE(joined, nullptr);
    // Moved by its first vertex: the whole polygon goes with it.
    joined->Translate({5, 5});
    CRect dirty;
    // The masters have not moved, so recomputing from them could throw the polygon back to its old
    // place; it has to keep the shift of (5, 5).
    y->m_scheme->UpdateDependents(&dirty, y);
    EXPECT_TRUE(SameVertices(joined, {{6, 5}, {5, 5}, {5, 6}, {6, 6}, {7, 6}, {7, 5}}));
    // A vertex of x moved: the shape changes, the place stays.
    MovePoints(x, {{3, 0}, {4, 0}, {4, 1}, {3, 2}});
    // The first two vertices come from y, so they show that the shift outlives a change in x.
    EXPECT_TRUE(Near(joined->GetPoint(0, 0), {6, 5}));
    EXPECT_TRUE(Near(joined->GetPoint(1, 0), {5, 5}));
    // The joined edge of x is 2 long now, so the vertex at index 4 is its far end, on the ray from
    // (6, 5) through (6, 6), and no longer (7, 6).
    EXPECT_FALSE(Near(joined->GetPoint(4, 0), {7, 6}));
}

TEST_F(PolygonConstructionsTest, JoiningNeedsNeighbouringVerticesOfTwoPolygons)
{
    CMyObj* y = SquareY();
    CMyObj* x = SquareX();
    // Handles 0 and 2 of a square are opposite corners and enclose no edge. In the last case both
    // pairs are proper edges, but they belong to the same polygon.
    const struct {
        const char* what;
        CMyObj* first;
        int a, b;
        CMyObj* second;
        int a2, b2;
    } cases[] = {
        {"x's picks are opposite", x, 0, 2, y, 1, 2},
        {"y's picks are opposite", x, 3, 0, y, 0, 2},
        {"one polygon twice", x, 0, 1, x, 1, 2},
    };
    for (const auto& c : cases) {
        const int before = ObjectCount();
        EXPECT_EQ(Join(c.first, c.a, c.b, c.second, c.a2, c.b2, 0), nullptr) << c.what;
        EXPECT_EQ(ObjectCount(), before) << c.what;
        // The cases share x and y, so each refusal has to leave them unbound for the next one.
        EXPECT_EQ(x->m_scheme, nullptr) << c.what;
    }
}

// --- Frames ----------------------------------------------------------------------------

TEST_F(PolygonConstructionsTest, AFrameRoundHandlesFollowsThem)
{
    CMyObj* p = Point({1, 3});
    CMyObj* triangle = Polygon(kCloPoly, {{-2, 0}, {0, -1}, {4, 2}});
    Picks({{p, 1}, {triangle, 1}});
    // The handles are read from the lists of the second stage. Point numbers count from zero here,
    // unlike those passed to Picks.
    CStagePicks* stage = m_tool.GetStage(1);
    stage->m_pickList.AddTail(p);
    stage->m_pickList.AddTail(triangle);
    stage->m_pickList.AddTail(triangle);
    stage->m_pickPoints.Add(0);
    stage->m_pickPoints.Add(0);
    // The third entry is a second handle of the same triangle; its vertex (4, 2) is not picked and
    // may lie outside the frame.
    stage->m_pickPoints.Add(1);
    CMyObj* frame = Build(kFrame, kScreenRect, {0, 0});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_kind, kScreenRect);
    EXPECT_TRUE(m_doc->ContainsObject(frame));
    // The handles (1, 3), (-2, 0) and (0, -1) span x from -2 to 1 and y from -1 to 3. The corners
    // start at the upper left and go right, then down.
    EXPECT_TRUE(SameVertices(frame, {{-2, 3}, {1, 3}, {1, -1}, {-2, 3 - 4}}));
    // Three handles come from two objects, and the triangle is listed as a master just once.
    EXPECT_EQ(Record(frame)->m_masters.GetCount(), 2);
    MovePoints(p, {{5, 5}});
    // With p at (5, 5) the right and the upper side follow it; the other two are still held by the
    // triangle's handles.
    EXPECT_TRUE(SameVertices(frame, {{-2, 5}, {5, 5}, {5, -1}, {-2, -1}}));
}

TEST_F(PolygonConstructionsTest, AFrameRoundATextFitsTheTextsBox)
{
    const Ccmplx at(1, 2);
    CMyObj* text = AddToDocument(CreateObjectOfKind(kText, &at, 0));
    ASSERT_NE(text, nullptr);
    text->m_a = Ccmplx(1, 2);
    text->m_b = Ccmplx(3, 1);
    // The point at (7, 7) is listed before the text and would widen the frame if it were counted.
    CMyObj* p = Point({7, 7});
    Picks({{p, 1}});
    CStagePicks* stage = m_tool.GetStage(0);
    stage->m_pickList.AddTail(p);
    stage->m_pickList.AddTail(text);
    stage->m_pickPoints.Add(0);
    stage->m_pickPoints.Add(0);
    CMyObj* frame = Build(kFrame, kScreenRect, {0, 0});
    ASSERT_NE(frame, nullptr);
    // The text wins over the other picks and is the frame's only master.
    CDepData* record = Record(frame);
    EXPECT_EQ(record->m_masters.GetCount(), 1);
    EXPECT_EQ(record->m_masters.GetHead(), text);
    // The frame encloses the text as a whole, so there are no handle numbers to store.
    EXPECT_EQ(record->m_params.GetCount(), 0);
    // The difference is scaled by the current unit factor, so the expected corner is computed with
    // it and not written as a fixed number.
    const Ccmplx c = text->m_a + s_unitFactor * (text->m_b - text->m_a);
    EXPECT_TRUE(SameVertices(frame, {{1, 2}, {c.x, 2}, c, {1, c.y}}));
    // The frame follows the text when its box is asked for.
    text->m_b = Ccmplx(5, 0);
    CRect box;
    // No update has been run since the text changed. Asking for the box is what brings the frame
    // up to date, so it has to come before the corner is read.
    frame->GetBoundingRect(&box);
    EXPECT_TRUE(Near(frame->GetPoint(2, 0), text->m_a + s_unitFactor * (text->m_b - text->m_a)));
}

TEST_F(PolygonConstructionsTest, AFrameRoundAShapeTakesItsBox)
{
    CMyObj* triangle = Polygon(kCloPoly, {{-2, 0}, {0, -1}, {4, 2}});
    const Ccmplx origin;
    auto* frame = dynamic_cast<CShapeObj*>(AddToDocument(CreateObjectOfKind(kScreenRect, &origin, 0)));
    ASSERT_NE(frame, nullptr);
    // Joined without handle numbers, so the frame goes round the whole triangle: x from -2 to 4
    // and y from -1 to 2.
    ASSERT_NE(JoinScheme(triangle, frame, kFrame, nullptr), nullptr);
    RunUpdateFunction(kFrame, frame);
    EXPECT_TRUE(SameVertices(frame, {{-2, 2}, {4, 2}, {4, -1}, {-2, -1}}));
}

TEST_F(PolygonConstructionsTest, AFrameOfNothingLeavesNoRectangleBehind)
{
    // The stage exists but holds no object, so there is nothing to measure and no rectangle may
    // stay in the drawing.
    Picks({{nullptr, 1}});
    const int before = ObjectCount();
    EXPECT_EQ(Build(kFrame, kScreenRect, {0, 0}), nullptr);
    EXPECT_EQ(ObjectCount(), before);
}

// --- Degenerate input --------------------------------------------------------------------

TEST_F(PolygonConstructionsTest, DegeneratePolygonsNeverHangOrGiveNonFiniteNumbers)
{
    // Coincident vertices everywhere: joining, splitting and the regular
    // polygons either refuse or stay finite.
    CMyObj* y = Polygon(kCloPoly, {{0, 0}, {0, 0}, {0, 0}});
    CMyObj* x = Polygon(kCloPoly, {{1, 1}, {1, 1}, {1, 1}});
    // Refusing is as good an outcome as joining; if a polygon is made, its numbers have to be
    // finite.
    if (CMyObj* joined = Join(x, 0, 1, y, 0, 1, kCtrlFlag)) {
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(joined));
        // The joined edge of y now has length 1 while that of x is still zero, so the two no
        // longer agree and the polygon has to be worked out anew.
        MovePoints(y, {{0, 0}, {1, 0}, {1, 0}});
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(joined));
    }
    // The cut points lie on the one spot where all four corners are, so the edges have no length
    // to divide by.
    CMyObj* flat = Polygon(kCloPoly, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    CMyObj* a = Point({0, 0});
    CMyObj* b = Point({0, 0});
    Picks({{flat, 1}, {a, 1}, {b, 1}});
    if (CMyObj* split = Build(kSplitPolygon, kCloPoly, {0, 0})) {
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(split));
    }

    s_regularPolygonSides = 5;
    CMyObj* centre = Point({2, 2});
    Picks({{centre, 1}});
    // The click is on the centre itself, so the pentagon has radius zero from the start and not
    // just after a move.
    CMyObj* vertex = Build(kRegularC, kRegPolygon, {2, 2});
    // Here a refusal is not accepted: the vertex point and its pentagon have to be made.
    ASSERT_NE(vertex, nullptr);
    AddToDocument(vertex);
    CMyObj* regular = Record(vertex)->m_dependents.GetHead();
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(regular));
    // 37 to 40 are the key codes of the left, up, right and down arrows; each acts on a polygon
    // whose vertices all lie on its centre.
    for (int key : {37, 38, 39, 40})
        CRegPoly::OnArrowKey(regular, key);
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(regular));
}

} // namespace
