// Intersections of two curves, rods of fixed length and second
// intersections: built from the tool's picks, they follow their masters,
// hide while there is no solution and come back with it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "figures/Conic.h"
#include "figures/ProgramCurve.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "support/ProgramCurvePlot.h"

namespace {

using kindtest::Near;


// Supplies MoveLine to the tests; the build, pick and document helpers come from the base class.
class IntersectionKindsTest : public kindtest::ConstructionTest {
protected:
    // Sets both points before the dependents run, so they see the line once and in its final
    // place. An update in between would show them a line from the new a to the old second point.
    void MoveLine(CMyObj* line, const Ccmplx& a, const Ccmplx& b)
    {
        line->SetPoint(0, a);
        line->SetPoint(1, b);
        line->RecalcExtent();
        CRect dirty;
        // A line nothing was built on has no scheme and so no dependents to update. The collected
        // dirty rectangle is not needed here.
        if (line->m_scheme != nullptr)
            line->m_scheme->UpdateDependents(&dirty, line);
    }
};

TEST_F(IntersectionKindsTest, TwoLinesMeetInOnePointThatStaysWhileTheyAreParallel)
{
    CMyObj* a = Figure(kLine, {{-1, 0}, {1, 0}});
    CMyObj* b = Figure(kLine, {{2, -1}, {2, 1}});
    Picks({{a, 1}, {b, 1}});
    const int before = ObjectCount();
    CMyObj* point = Build(kIntersection, kPoint, {1, 1});
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->m_kind, kPoint);
    EXPECT_EQ(ObjectCount(), before + 1);
    EXPECT_TRUE(Near(point->GetPoint(0), {2, 0}));
    // Two lines have at most one common point, so there is no choice between solutions to store.
    EXPECT_EQ(Record(point)->m_params.GetCount(), 0);

    MoveLine(b, {-3, -2}, {-3, 5});
    EXPECT_TRUE(Near(point->GetPoint(0), {-3, 0}));
    // The line y = 1 is parallel to a. There is no new solution, yet the point keeps (-3, 0) and
    // stays visible, unlike the intersections with circles and conics below, which hide.
    MoveLine(b, {0, 1}, {1, 1});
    EXPECT_TRUE(Near(point->GetPoint(0), {-3, 0}));
    EXPECT_FALSE(point->IsSuppressed());
}

TEST_F(IntersectionKindsTest, AGroupShowsOneMemberPerIntersectionAndSuppressesTheRest)
{
    CMyObj* circle = Figure(kCircle, {{0, 0}, {2, 0}});
    // An open polyline: the circle rule of segments, rays and lines takes
    // them as whole lines.
    CMyObj* segment = Figure(kPoly, {{-5, 0}, {5, 0}});
    Picks({{circle, 1}, {segment, 1}});
    CMyObj* built = Build(kIntersection, kPoint);
    CGroupObj* group = Group(built);
    // A pick without a guide point yields all solutions, collected in a group.
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 2);
    CMyObj* first = group->GetMember(0);
    CMyObj* second = group->GetMember(1);

    struct Step {
        Ccmplx a, b;
        int shown;
    };
    // Only crossings between the end points count. From (0, -5) to (0, 1) the circle is met at (0,
    // -2) but not at (0, 2), and the piece from (4, 4) to (5, 5) meets nothing although its
    // extension passes through the centre.
    const Step steps[] = {
        {{0, -5}, {0, 1}, 1}, // crosses once, at (0, -2)
        {{0, 0}, {0, 5}, 1},
        {{4, 4}, {5, 5}, 0},
        {{-5, 1}, {5, 1}, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        MoveLine(segment, s.a, s.b);
        // Solutions that disappear hide their member and do not remove it, so first and second
        // stay usable through all steps.
        EXPECT_EQ(group->m_members.GetCount(), 2);
        // Members are filled from the front: a single crossing always goes to the first one.
        EXPECT_EQ(!first->IsSuppressed(), s.shown >= 1);
        EXPECT_EQ(!second->IsSuppressed(), s.shown >= 2);
        if (s.shown == 1) {
            // The absolute value covers both steps with one crossing, at y = -2 and at y = 2.
            EXPECT_NEAR(std::fabs(first->GetPoint(0).y), 2, 1e-9);
        }
        if (s.shown == 2) {
            // On y = 1 the circle of radius 2 has x = +-sqrt(4 - 1). The sum of 0 below shows two
            // opposite points without fixing which member takes which.
            const double x = std::sqrt(3.0);
            EXPECT_NEAR(std::fabs(first->GetPoint(0).x), x, 1e-9);
            EXPECT_NEAR(first->GetPoint(0).x + second->GetPoint(0).x, 0, 1e-9);
        }
    }
}

TEST_F(IntersectionKindsTest, AGuidedIntersectionTakesTheNearestOrWithShiftTheFarthest)
{
    struct Case {
        int flags;
        Ccmplx expected;
    };
    // From the guide at (3, 1) the solution (2, 0) is sqrt(2) away and (-2, 0) sqrt(26), so the
    // first is the nearest and the second the farthest.
    for (const Case& c : {Case{0, {2, 0}}, Case{kShiftFlag, {-2, 0}}}) {
        SCOPED_TRACE(c.flags);
        FreshDocument();
        CMyObj* circle = Figure(kCircle, {{0, 0}, {2, 0}});
        CMyObj* line = Figure(kLine, {{-1, 0}, {1, 0}});
        CMyObj* guide = Point({3, 1});
        Picks({{circle, 1}, {line, 1}, {guide, 1}});
        CMyObj* point = Build(kIntersection, kPoint, {0, 0}, c.flags);
        ASSERT_NE(point, nullptr);
        // Shift at the build is kept as one parameter more. Later updates run without the key and
        // still choose the farthest solution.
        EXPECT_EQ(Record(point)->m_params.GetCount(), c.flags == 0 ? 6 : 7);
        EXPECT_TRUE(Near(point->GetPoint(0), c.expected));

        // The line y = 5 misses the circle of radius 2: the point hides but keeps its last
        // coordinates.
        MoveLine(line, {-1, 5}, {1, 5});
        EXPECT_TRUE(point->IsSuppressed());
        EXPECT_TRUE(Near(point->GetPoint(0), c.expected));
        // On x = 0 the solutions are (0, 2), sqrt(10) from the guide, and (0, -2), sqrt(18) from
        // it; the choice made at the build applies again.
        MoveLine(line, {0, -1}, {0, 1});
        EXPECT_FALSE(point->IsSuppressed());
        EXPECT_TRUE(Near(point->GetPoint(0), c.flags == 0 ? Ccmplx(0, 2) : Ccmplx(0, -2)));
    }
}

TEST_F(IntersectionKindsTest, CurvesThatDoNotMeetOrAreOneObjectBuildNothing)
{
    CMyObj* a = Figure(kLine, {{-1, 0}, {1, 0}});
    CMyObj* b = Figure(kLine, {{-1, 1}, {1, 1}});
    const int before = ObjectCount();
    Picks({{a, 1}, {b, 1}});
    EXPECT_EQ(Build(kIntersection, kPoint), nullptr);
    // The same line picked at both of its points is one object and cannot intersect itself.
    Picks({{a, 1}, {a, 2}});
    EXPECT_EQ(Build(kIntersection, kPoint), nullptr);
    EXPECT_EQ(ObjectCount(), before);
    // A refused build must not leave the line attached to a scheme either.
    EXPECT_EQ(a->m_scheme, nullptr);
}

TEST_F(IntersectionKindsTest, ConicsMeetLinesAndTheirSecondIntersectionWaitsInAsymptoticDirections)
{
    // The ellipse x^2 / 4 + y^2 = 1 and the x-axis, then a line missing it.
    CMyObj* conic = Figure(kEllipse, {{0, 0}});
    // The first two numbers belong to x^2 and y^2, the last is the constant term.
    const double e[6] = {0.25, 1, 0, 0, 0, -1};
    // Returning the same pointer means that the figure itself took the coefficients and was not
    // replaced by another object.
    ASSERT_EQ(static_cast<CConic*>(conic)->SetFromCoefficients(e), conic);
    CMyObj* line = Figure(kLine, {{-1, 0}, {1, 0}});
    Picks({{conic, 1}, {line, 1}});
    CGroupObj* group = Group(Build(kIntersection, kPoint));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 2);
    EXPECT_NEAR(std::fabs(group->GetMember(0)->GetPoint(0).x), 2, 1e-9);
    EXPECT_NEAR(group->GetMember(0)->GetPoint(0).x + group->GetMember(1)->GetPoint(0).x, 0, 1e-9);
    // The ellipse reaches only up to y = 1, so at y = 3 both members hide; the line x = 0 below
    // brings both back at y = +-1.
    MoveLine(line, {-1, 3}, {1, 3});
    EXPECT_TRUE(group->GetMember(0)->IsSuppressed());
    EXPECT_TRUE(group->GetMember(1)->IsSuppressed());
    MoveLine(line, {0, -1}, {0, 1});
    EXPECT_NEAR(std::fabs(group->GetMember(0)->GetPoint(0).y), 1, 1e-9);
    EXPECT_FALSE(group->GetMember(1)->IsSuppressed());

    // The hyperbola x^2 - y^2 = 1, with the asymptotes y = +-x.
    const double k[6] = {1, -1, 0, 0, 0, -1};
    // The second point on the parallel to the line through the known point.
    FreshDocument();
    conic = Figure(kHyperbola, {{0, 0}});
    ASSERT_EQ(static_cast<CConic*>(conic)->SetFromCoefficients(k), conic);
    line = Figure(kLine, {{-1, 0}, {1, 0}});
    // A vertex of the hyperbola; the x-axis through it meets the curve again at (1, 0).
    CMyObj* known = Point({-1, 0});
    Picks({{conic, 1}, {line, 1}, {known, 1}});
    CMyObj* other = Build(kOtherPoint, kPoint);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(Near(other->GetPoint(0), {1, 0}));
    struct Step {
        const char* name;
        Ccmplx a, b;
        bool shown;
        Ccmplx expected;
    };
    // Only the direction of the line counts. Through (-1, 0) along (1, 1), y = x + 1 turns the
    // equation into -2x - 1 = 1, whose only solution is the known point, so the other hides and
    // keeps (1, 0). Along (1, 3), y = 3(x + 1) gives 4x^2 + 9x + 5 = 0 with x = -1 and x = -1.25,
    // hence y = -0.75.
    const Step steps[] = {
        {"along an asymptote", {0, 0}, {1, 1}, false, {1, 0}},
        {"steeper", {0, 0}, {1, 3}, true, {-1.25, -0.75}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        MoveLine(line, s.a, s.b);
        EXPECT_EQ(!other->IsSuppressed(), s.shown);
        EXPECT_TRUE(Near(other->GetPoint(0), s.expected));
    }
}

// Adds the rod scene to the fixture. The rod's end is where the circle of the given length about A
// meets the carrier, so there are two branches to choose from.
class StickTest : public IntersectionKindsTest {
protected:
    // A rod of length 2 from A at (0, 0) up to the vertical line x = 1,
    // its end chosen near (1, 2).
    CMyObj* Rod(CMyObj** a, CMyObj** carrier)
    {
        *a = Point({0, 0});
        // Only the length 2 of this segment matters, not its place.
        CMyObj* length = Figure(kSegment, {{5, 5}, {7, 5}});
        *carrier = Figure(kLine, {{1, -5}, {1, 5}});
        // The order of the picks is fixed: end point, length, carrier.
        Picks({{*a, 1}, {length, 1}, {*carrier, 1}});
        // The mouse at (1, 2) is nearer to (1, sqrt(3)) than to (1, -sqrt(3)) and so selects the
        // upper branch.
        return Build(kStick, kSegment, {1, 2});
    }
};

TEST_F(StickTest, ARodFollowsItsCarrierAndTakesTheOtherBranchAfterItsDeadPosition)
{
    CMyObj* a = nullptr;
    CMyObj* carrier = nullptr;
    CMyObj* rod = Rod(&a, &carrier);
    ASSERT_NE(rod, nullptr);
    // Half the chord that x = 1 cuts from the circle of radius 2: sqrt(4 - 1).
    const double h = std::sqrt(3.0);
    EXPECT_TRUE(Near(rod->GetPoint(0), {0, 0}));
    EXPECT_TRUE(Near(rod->GetPoint(1), {1, h}));

    MoveLine(carrier, {1.5, -5}, {1.5, 5});
    EXPECT_TRUE(Near(rod->GetPoint(1), {1.5, std::sqrt(4 - 2.25)}));
    // At distance 3 the carrier is out of reach of a rod of length 2, so the rod hides.
    MoveLine(carrier, {3, -5}, {3, 5});
    EXPECT_TRUE(rod->IsSuppressed());
    // Once the carrier is in reach again, the rod returns on the branch opposite to the one it had
    // before it vanished.
    MoveLine(carrier, {1, -5}, {1, 5});
    EXPECT_FALSE(rod->IsSuppressed());
    EXPECT_TRUE(Near(rod->GetPoint(1), {1, -h}));
    // And from there on the nearest branch again.
    MoveLine(carrier, {1.5, -5}, {1.5, 5});
    EXPECT_TRUE(Near(rod->GetPoint(1), {1.5, -std::sqrt(4 - 2.25)}));
}

TEST_F(StickTest, OnlyTheRodThatPassedItsDeadPositionChangesBranch)
{
    CMyObj* a1 = nullptr;
    CMyObj* c1 = nullptr;
    // Both rods have the same geometry, so they can differ only through what each one remembers.
    CMyObj* rod1 = Rod(&a1, &c1);
    CMyObj* a2 = nullptr;
    CMyObj* c2 = nullptr;
    CMyObj* rod2 = Rod(&a2, &c2);
    ASSERT_NE(rod1, nullptr);
    ASSERT_NE(rod2, nullptr);
    MoveLine(c1, {3, -5}, {3, 5});
    ASSERT_TRUE(rod1->IsSuppressed());
    // A small drag updates the second rod while the first is still hidden. Its end must stay on
    // the upper branch, which shows that the change of branch belongs to one rod and is not
    // shared.
    DragTo(a2, {0, 0.1});
    EXPECT_GT(rod2->GetPoint(1).y, 0);
    EXPECT_FALSE(rod2->IsSuppressed());
}

TEST_F(StickTest, ARodOnACircleMeetsIt)
{
    CMyObj* a = Point({0, 0});
    CMyObj* length = Figure(kSegment, {{5, 5}, {5, 7}});
    CMyObj* circle = Figure(kCircle, {{2, 0}, {4, 0}});
    Picks({{a, 1}, {length, 1}, {circle, 1}});
    // The circle about (2, 0) has radius 2, like the rod's own circle about the origin, so they
    // meet at x = 1, y = +-sqrt(3). The mouse at (1, -2) selects the lower point.
    CMyObj* rod = Build(kStick, kSegment, {1, -2});
    ASSERT_NE(rod, nullptr);
    EXPECT_TRUE(Near(rod->GetPoint(1), {1, -std::sqrt(3.0)}));
}

TEST_F(IntersectionKindsTest, TheSecondIntersectionHidesWhileTheLineMissesTheCircle)
{
    CMyObj* circle = Figure(kCircle, {{0, 0}, {2, 0}});
    CMyObj* line = Figure(kLine, {{2, 0}, {0, 2}});
    CMyObj* known = Point({2, 0});
    Picks({{circle, 1}, {line, 1}, {known, 1}});
    CMyObj* other = Build(kOtherPoint, kPoint);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(Near(other->GetPoint(0), {0, 2}));

    // The line x = 5 misses the circle. The point hides and keeps (0, 2) until the next move,
    // whose line passes through the known point again.
    MoveLine(line, {5, 0}, {5, 1});
    EXPECT_TRUE(other->IsSuppressed());
    EXPECT_TRUE(Near(other->GetPoint(0), {0, 2}));
    MoveLine(line, {2, 0}, {0, -2});
    EXPECT_FALSE(other->IsSuppressed());
    EXPECT_TRUE(Near(other->GetPoint(0), {0, -2}));
}

TEST_F(IntersectionKindsTest, TheSecondIntersectionWithACircleIsOnTheirRadicalLine)
{
    CMyObj* circle = Figure(kCircle, {{0, 0}, {2, 0}});
    CMyObj* second = Figure(kCircle, {{2, 0}, {2, 2}});
    // Both circles have radius 2 and their centres lie on the x-axis, so their common points are
    // mirror images on the line x = 1.
    CMyObj* known = Point({1, std::sqrt(3.0)});
    Picks({{circle, 1}, {second, 1}, {known, 1}});
    CMyObj* other = Build(kOtherPoint, kPoint);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(Near(other->GetPoint(0), {1, -std::sqrt(3.0)}));
    // A known point that is not a point object builds nothing.
    Picks({{circle, 1}, {second, 1}, {second, 1}});
    EXPECT_EQ(Build(kOtherPoint, kPoint), nullptr);
}

// A point taken near the mouse on a function's graph lies on the graph
// itself, not on the chord of its samples that the line crosses.
TEST_F(IntersectionKindsTest, AnIntersectionWithAFunctionLiesOnItsGraph)
{
    // The graph is y = k + (x - h)^2 / s over h - 2s to h + 2s, a parabola with its vertex at (h,
    // k) and its size given by s.
    struct Size {
        double h, k, s;
    };
    // From tiny to large and far from the origin, so that a fixed tolerance or step length would
    // fail for at least one of them.
    const Size sizes[] = {{1e3, -2e3, 1e-3}, {-7.5, 3.25, 1.0}, {3e4, 1e4, 1e4}};
    // Graphs are sampled where the view sees them, in steps no longer than
    // the figure's gap: the view and the gap take in every size here.
    struct WideView {
        // Member initialisers run before the constructor's body, so these hold the old corners
        // before they are overwritten.
        Ccmplx kept[2] = {s_worldCorner1, s_worldCorner2};
        WideView()
        {
            s_worldCorner1 = Ccmplx(-1e6, 1e6);
            s_worldCorner2 = Ccmplx(1e6, -1e6);
        }
        // The corners come back also when a failed assertion leaves the test early.
        ~WideView()
        {
            s_worldCorner1 = kept[0];
            s_worldCorner2 = kept[1];
        }
        // A copy would restore the corners a second time, at the end of its own life.
        WideView(const WideView&) = delete;
        WideView& operator=(const WideView&) = delete;
    } wide;
    for (const Size& z : sizes) {
        SCOPED_TRACE(z.s);
        // std::to_string writes six decimals, enough for each number used here, 0.001 included.
        // The brackets keep negative numbers valid in the program text, as in x - (-7.500000).
        const std::string h = "(" + std::to_string(z.h) + ")", k = "(" + std::to_string(z.k) + ")",
                          s = "(" + std::to_string(z.s) + ")";
        // The position in the table gives each curve a name of its own, since all three live in
        // one document.
        const std::string name = "meet" + std::to_string(&z - sizes);
        CProgMulPol* graph = PlotProgramCurve(m_doc.get(), name.c_str(),
                                              "double f( double x ) { return " + k + " + (x - " + h + ") * (x - " +
                                                  h + ") / " + s + "; } void s( ) { plot( f, 18, " + h + " - 2.0 * " +
                                                  s + ", " + h + " + 2.0 * " + s + " ); return; }");
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(graph->m_kind, kFunction);
        // Has to be set before Resample, which takes the new samples with it.
        graph->m_interGap = 1e9;
        graph->Resample();
        ASSERT_GT(graph->GetCompoCount(), 0);
        // The line y = k + s meets the graph where (x - h)^2 = s^2, at x = h - s and x = h + s.
        CMyObj* line = Figure(kLine, {{z.h - 5 * z.s, z.k + z.s}, {z.h + 5 * z.s, z.k + z.s}});
        // Starts at the right-hand crossing, so that this is the solution near it.
        CMyObj* point = Point({z.h + z.s, z.k + z.s});
        CObList masters;
        masters.AddTail(graph);
        masters.AddTail(line);
        CVec<CVnt> params;
        params.Add(CVnt(0));
        // The scheme is joined by hand, without the tool's picks, so the update routine is tested
        // alone.
        ASSERT_NE(JoinSchemeMany(masters, point, kIntersection, &params), nullptr);
        RunUpdateFunction(kIntersection, point);
        const Ccmplx p = point->GetPoint(0);
        EXPECT_FALSE(point->IsSuppressed());
        EXPECT_NEAR(p.x, z.h + z.s, 0.1 * z.s);
        const double dx = p.x - z.h;
        // The check of x above is loose, a tenth of s, because it only tells the two crossings
        // apart. This one is strict: y must match the graph at the point's own x, which a point on
        // a chord between two samples would miss.
        EXPECT_NEAR(p.y, z.k + dx * dx / z.s, 1e-6 * z.s);
    }
}

} // namespace
