// The polygon and Bézier tools chosen through the tool table and driven by
// mouse events on a real view: the figure grows segment, angle, polyline and
// turns into the figure its command or a held key asks for; a figure that
// has left the drawing meanwhile is never touched again; curves close with
// Ctrl.
#include <gtest/gtest.h>

#include "MouseToolTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/MyException.h"
#include "platform/Messages.h"
#include "document/KorvalineDoc.h"
#include "figures/Bezier.h"
#include "kinds/FigureDrops.h"
#include "objects/ObjectFactory.h"
#include "view/MyTool.h"
#include "view/PolyStages.h"
#include "view/ToolTable.h"

namespace {

constexpr Qt::KeyboardModifiers kNoModifier = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShiftModifier = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrlModifier = Qt::ControlModifier;

// Vertices far enough apart that no press snaps onto an earlier one.
const Ccmplx kVertices[] = {{-6, -5}, {5, -6}, {6, 4}, {-1, 7}, {-7, 3}, {-3, 0}};

class PolygonToolTest : public viewtest::MouseToolTest {
protected:
    CMyObj* Figure() const { return StageObject(); }
    // The answer is false both while a figure is growing and when the current stage is no polygon
    // stage. A true result therefore proves two things, while a false one needs the other checks
    // of the test beside it. The Bézier stage passes the cast too.
    bool StartsNewFigure() const
    {
        auto* stage = dynamic_cast<CToolStagePoly*>(GetCurrentStage());
        return stage != nullptr && stage->StartsNewFigure();
    }
};

// The index goes into the trace, so a failure inside a loop tells which vertex was wrong.
void ExpectVertex(CMyObj* obj, int i, const Ccmplx& at)
{
    SCOPED_TRACE(i);
    viewtest::ExpectAt(obj->GetPoint(i, 0), at);
}

TEST_F(PolygonToolTest, TheFigureIsASegmentThenAnAngleThenAPolylineWhileItGrows)
{
    Choose(3671);
    DragTo(kVertices[0], kVertices[1]);
    // The first drag sets two vertices, its press and its release, and every later click adds one.
    // Step 3 therefore ends with five vertices, and the kind stays kPoly from the fourth vertex
    // on.
    const struct {
        int kind;
        int count;
    } expected[] = {{kSegment, 2}, {kAngle, 3}, {kPoly, 4}, {kPoly, 5}};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        if (step > 0)
            ClickAt(kVertices[step + 1]);
        // The figure is asked for anew at each step. A change of kind may put another object in
        // place of the last one, and a kept pointer could then refer to an object that is gone.
        CMyObj* figure = Figure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->m_kind, expected[step].kind);
        EXPECT_EQ(figure->GetPointCount(0), expected[step].count);
        for (int i = 0; i < expected[step].count; ++i)
            ExpectVertex(figure, i, kVertices[i]);
        // The one figure replaces the last: nothing else is left behind.
        EXPECT_EQ(Objects().size(), 1U);
        EXPECT_FALSE(StartsNewFigure());
    }
}

TEST_F(PolygonToolTest, ShiftAtAReleaseFinishesTheOpenPolylineAndTheNextPressStartsAnother)
{
    Choose(3671);
    DragTo(kVertices[0], kVertices[1]);
    ClickAt(kVertices[2]);
    // The press still adds its vertex before the release with Shift ends the figure, hence the
    // four vertices below.
    ClickAt(kVertices[3], kNoModifier, kShiftModifier);
    CMyObj* polyline = Figure();
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->m_kind, kPoly);
    EXPECT_EQ(polyline->GetPointCount(0), 4);
    EXPECT_TRUE(StartsNewFigure());

    DragTo(kVertices[4], kVertices[5]);
    CMyObj* next = Figure();
    ASSERT_NE(next, nullptr);
    // A new object must have been started. If the drag had continued the finished polyline, the
    // stage would still hold the old pointer.
    EXPECT_NE(next, polyline);
    EXPECT_EQ(next->m_kind, kSegment);
    ExpectVertex(next, 0, kVertices[4]);
    ASSERT_EQ(Objects().size(), 2U);
    EXPECT_EQ(polyline->GetPointCount(0), 4); // untouched by the new figure
}

TEST_F(PolygonToolTest, CtrlAtAPressClosesTheFigureByItsVertexCount)
{
    // The first drag gives two vertices and each later press one more, so a figure closed at press
    // n has n + 1 vertices. Three make a triangle, four a quadrangle, and more than that a general
    // closed polygon.
    const struct {
        int press; // the press with Ctrl held, counting the first drag as 1
        int kind;
        int count;
    } cases[] = {{2, kTriangle, 3}, {3, kQuadrangle, 4}, {4, kCloPoly, 5}, {5, kCloPoly, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        DeleteAllObjects();
        Choose(3671);
        DragTo(kVertices[0], kVertices[1]);
        // The press number is also the index of its vertex, because the first drag used up
        // vertices 0 and 1. Only the last press carries Ctrl; on an earlier one it would close the
        // figure too soon.
        for (int press = 2; press <= c.press; ++press)
            ClickAt(kVertices[press], press == c.press ? kCtrlModifier : kNoModifier);
        CMyObj* figure = Figure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->m_kind, c.kind);
        ASSERT_EQ(figure->GetPointCount(0), c.count);
        for (int i = 0; i < c.count; ++i)
            ExpectVertex(figure, i, kVertices[i]);
        EXPECT_TRUE(StartsNewFigure());
        EXPECT_EQ(Objects().size(), 1U);
    }
}

TEST_F(PolygonToolTest, TheQuadrangleCommandClosesAtTheFourthVertexWithoutAKey)
{
    Choose(3652);
    DragTo(kVertices[0], kVertices[1]);
    ClickAt(kVertices[2]);
    ASSERT_NE(Figure(), nullptr);
    // The third vertex must leave an open angle. The command closes the figure by reaching four
    // vertices, not at the first chance to close it.
    EXPECT_EQ(Figure()->m_kind, kAngle);
    ClickAt(kVertices[3]);
    ASSERT_NE(Figure(), nullptr);
    EXPECT_EQ(Figure()->m_kind, kQuadrangle);
    EXPECT_EQ(Figure()->GetPointCount(0), 4);
    EXPECT_TRUE(StartsNewFigure());
}

// The fourth vertex of a quadrilateral whose first three are given, by its
// property: on the circle of the other three, and the sums or products of
// opposite sides equal.
double Length(const Ccmplx& a, const Ccmplx& b) { return (b - a).Abs(); }

// The centre of the circle through p[0], p[1], p[2], from the perpendicular
// bisectors.
Ccmplx Circumcentre(const Ccmplx p[])
{
    // This is four times the signed area of the triangle, so it is zero for points on one line and
    // the division below would fail. Callers must pass three points that are not collinear. For
    // (0, 0), (2, 0), (0, 2) it is 8, and the result is (1, 1).
    const double d = 2 * (p[0].x * (p[1].y - p[2].y) + p[1].x * (p[2].y - p[0].y) + p[2].x * (p[0].y - p[1].y));
    const double n0 = p[0].x * p[0].x + p[0].y * p[0].y;
    const double n1 = p[1].x * p[1].x + p[1].y * p[1].y;
    const double n2 = p[2].x * p[2].x + p[2].y * p[2].y;
    return Ccmplx((n0 * (p[1].y - p[2].y) + n1 * (p[2].y - p[0].y) + n2 * (p[0].y - p[1].y)) / d,
                  (n0 * (p[2].x - p[1].x) + n1 * (p[0].x - p[2].x) + n2 * (p[1].x - p[0].x)) / d);
}

TEST_F(PolygonToolTest, TheBicircularAndHarmonicCommandsAddTheFourthVertexAtTheSecondPress)
{
    const struct {
        int command;
        int kind;
        bool sums; // opposite sides: equal sums (bicircular) or equal products (harmonic)
    } cases[] = {{3654, kBicircular, true}, {3655, kCyclic, false}};
    const Ccmplx a(-6, -4), b(0, -6), c(5, 2); // an angle of about 104 degrees at b
    for (const auto& k : cases) {
        SCOPED_TRACE(k.command);
        DeleteAllObjects();
        Choose(k.command);
        DragTo(a, b);
        // This second press supplies the third vertex, and the fourth is calculated from the
        // three. The figure is thus complete after one drag and one click.
        ClickAt(c);
        CMyObj* figure = Figure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->m_kind, k.kind);
        ASSERT_EQ(figure->GetPointCount(0), 4);
        EXPECT_TRUE(StartsNewFigure());
        const Ccmplx p[4] = {figure->GetPoint(0), figure->GetPoint(1), figure->GetPoint(2), figure->GetPoint(3)};
        // Only the first three vertices enter the centre. The distance of the fourth is therefore
        // a real test and not true by construction.
        const Ccmplx centre = Circumcentre(p);
        EXPECT_NEAR(Length(centre, p[3]), Length(centre, p[0]), 1e-6);
        // A fourth vertex lying on one of its neighbours would also be on the circle, but the
        // figure would have only three distinct corners. These two checks rule that out.
        EXPECT_GT(Length(p[3], p[0]), 0.1);
        EXPECT_GT(Length(p[3], p[2]), 0.1);
        const double ab = Length(p[0], p[1]), bc = Length(p[1], p[2]), cd = Length(p[2], p[3]), da = Length(p[3], p[0]);
        // Equal sums of opposite sides mean that the quadrilateral has an inscribed circle as
        // well. Equal products mark the harmonic one. Both kinds share the circle through the
        // vertices checked above.
        if (k.sums)
            EXPECT_NEAR(ab + cd, bc + da, 1e-6);
        else
            EXPECT_NEAR(ab * cd, bc * da, 1e-6);
    }
}

TEST_F(PolygonToolTest, TheSpecialQuadrangleAndPolygonCommandsTurnTheFigureIntoTheirKind)
{
    const Ccmplx a(-6, -4), b(3, -6), c(6, 3), d(-3, 6);
    // The commands differ in how many vertices they wait for. 3674 already has what it needs with
    // three, at the second press, while the others turn into their kind at the third press with
    // four.
    const struct {
        int command;
        int presses; // counting the first drag as 1
        int kind;
    } cases[] = {{3653, 3, kCirQuadrangle}, {3656, 3, kTrapezium}, {3674, 2, kCyclicPoly}, {3675, 3, kConicPoly}};
    const Ccmplx clicks[] = {c, d};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.command);
        DeleteAllObjects();
        Choose(k.command);
        DragTo(a, b);
        // The loop starts at 2 because the drag was press 1, so press 2 takes c and press 3 takes
        // d.
        for (int press = 2; press <= k.presses; ++press)
            ClickAt(clicks[press - 2]);
        CMyObj* figure = Figure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->m_kind, k.kind);
        EXPECT_TRUE(StartsNewFigure());
        EXPECT_EQ(Objects().size(), 1U);
        // These kinds are calculated from the clicked vertices, so a failed division or root would
        // show up as an infinite or undefined number in the figure.
        EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(figure));
    }
}

TEST_F(PolygonToolTest, TheCyclicQuadrangleHasItsLastVertexOnTheCircleAndTheTrapeziumParallelSides)
{
    // The click d is not on the circle through a, b and c: it is about 7.07 from the centre, and
    // the radius is about 6.98. The cyclic quadrangle must therefore move its last vertex to pass.
    const Ccmplx a(-6, -4), b(3, -6), c(6, 3), d(-2, 7);
    for (int command : {3653, 3656}) {
        SCOPED_TRACE(command);
        DeleteAllObjects();
        Choose(command);
        DragTo(a, b);
        ClickAt(c);
        ClickAt(d);
        CMyObj* figure = Figure();
        ASSERT_NE(figure, nullptr);
        ASSERT_EQ(figure->GetPointCount(0), 4);
        const Ccmplx p[4] = {figure->GetPoint(0), figure->GetPoint(1), figure->GetPoint(2), figure->GetPoint(3)};
        if (command == 3653) {
            const Ccmplx centre = Circumcentre(p);
            EXPECT_NEAR(Length(centre, p[3]), Length(centre, p[0]), 1e-9);
        } else {
            const Ccmplx u = p[1] - p[0];
            const Ccmplx v = p[3] - p[2];
            // The cross product of two sides is zero when they are parallel. For the vertices as
            // clicked it would be 9 * 4 - (-2) * (-8) = 20, and the last vertex is checked to stay
            // at its click, so another vertex has to give way.
            EXPECT_NEAR(u.x * v.y - u.y * v.x, 0, 1e-9);
            viewtest::ExpectAt(p[3], d); // the last vertex is where the click was
        }
    }
}

TEST_F(PolygonToolTest, AFailingFirstSegmentIsReportedAndTheToolWaitsForANewFigure)
{
    Choose(3671);
    CToolStage* stage = GetCurrentStage();
    ASSERT_NE(stage, nullptr);
    // The routine is kept so that it can be put back into the same stage. The second half of the
    // test shows that this stage recovers without the tool being chosen again.
    const BuildFunction build = stage->m_build;
    // The replacement throws on every call, so no segment ever comes into being, and the exception
    // has to be caught on the way from the mouse event.
    stage->m_build = [](int, const Ccmplx*, int) -> CMyObj* { throw CMyException(1030); };
    DragTo(kVertices[0], kVertices[1]);
    // The drag sends several events, yet the failure must be reported just once.
    ASSERT_EQ(kvltest::Messages().messages.size(), 1U);
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(1030));
    EXPECT_EQ(Figure(), nullptr);
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(StartsNewFigure());

    stage->m_build = build;
    DragTo(kVertices[2], kVertices[3]);
    ASSERT_NE(Figure(), nullptr);
    EXPECT_EQ(Figure()->m_kind, kSegment);
    // The new figure begins at its own press. A start left over from the failed drag would show
    // here as kVertices[0].
    ExpectVertex(Figure(), 0, kVertices[2]);
    EXPECT_EQ(kvltest::Messages().messages.size(), 1U);
}

TEST_F(PolygonToolTest, ThreeVerticesOnALineGiveNoFourthVertexAndTheFigureGoesOnGrowing)
{
    Choose(3655);
    // Three points on one line have no circle through them, so the fourth vertex that command 3655
    // would add at this press does not exist. The figure has to remain the angle that it already
    // was.
    DragTo({-6, 0}, {-1, 0});
    ClickAt({5, 0});
    CMyObj* figure = Figure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->m_kind, kAngle);
    EXPECT_EQ(figure->GetPointCount(0), 3);
    EXPECT_FALSE(StartsNewFigure());
    EXPECT_TRUE(kvltest::HoldsOnlyFiniteNumbers(figure));
}

TEST_F(PolygonToolTest, AFigureDeletedOrUndoneWhileItIsDrawnIsNeverTouchedAndTheNextPressStartsAnother)
{
    const struct {
        const char* name;
        bool undo;
    } cases[] = {{"deleted", false}, {"undone", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteAllObjects();
        Choose(3671);
        DragTo(kVertices[0], kVertices[1]);
        ClickAt(kVertices[2]);
        ASSERT_NE(Figure(), nullptr);
        if (c.undo) {
            m_doc->m_undo.Undo(); // back to the segment before the last press
        } else {
            m_doc->DeleteObject(Figure());
        }
        // In both cases the stage must have let go of its figure before the next press. After the
        // undo a segment may be back in the drawing, but the stage does not take it up again.
        ASSERT_EQ(Figure(), nullptr);
        DragTo(kVertices[3], kVertices[4]);
        CMyObj* figure = Figure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->m_kind, kSegment);
        // Two vertices show that the drag began a new figure. Had it continued the restored
        // segment, there would be more.
        EXPECT_EQ(figure->GetPointCount(0), 2);
        ExpectVertex(figure, 0, kVertices[3]);
        ExpectVertex(figure, 1, kVertices[4]);
    }
}

TEST_F(PolygonToolTest, ADegenerateFirstSegmentIsDeletedAndTheNextPressStartsAFigure)
{
    Choose(3671);
    // Press and release are at the same place, so both ends of the segment coincide. Such a
    // segment is removed at the release and leaves neither an object nor a figure to continue.
    ClickAt(kVertices[0]);
    EXPECT_EQ(Figure(), nullptr);
    EXPECT_TRUE(Objects().empty());
    DragTo(kVertices[1], kVertices[2]);
    ASSERT_NE(Figure(), nullptr);
    EXPECT_EQ(Figure()->m_kind, kSegment);
    ExpectVertex(Figure(), 0, kVertices[1]);
}

TEST_F(PolygonToolTest, TheFirstReleaseBindsTheSegmentsEndsToThePointsItSnappedTo)
{
    CMyObj* start = AddPoint({-4, -4});
    CMyObj* end = AddPoint({4, 3});
    Choose(3671);
    // Both ends of the drag are about 0.22 away from their points, yet the vertices must lie at
    // the points themselves. That shows that they snapped.
    DragTo(Ccmplx(-4.2, -3.9), Ccmplx(4.1, 3.2));
    CMyObj* figure = Figure();
    ASSERT_NE(figure, nullptr);
    ExpectVertex(figure, 0, {-4, -4});
    ExpectVertex(figure, 1, {4, 3});
    ASSERT_NE(figure->m_scheme, nullptr);
    // An object belongs to a construction through its scheme. The figure and both points must
    // share one, or a move of a point could not carry the figure with it.
    EXPECT_EQ(figure->m_scheme, start->m_scheme);
    EXPECT_EQ(figure->m_scheme, end->m_scheme);
    // The bound figure goes on growing in the construction.
    ClickAt(kVertices[2]);
    ClickAt(kVertices[3]);
    ASSERT_NE(Figure(), nullptr);
    EXPECT_EQ(Figure()->m_kind, kPoly);
    // The kind has changed from segment to polyline since the binding, so the scheme must have
    // been handed on through each step of the growth.
    EXPECT_EQ(Figure()->m_scheme, start->m_scheme);
}

TEST_F(PolygonToolTest, ThePolylineReleaseRoutineFinishesTheFigureOnAKeyOrAClosedShape)
{
    // A closed shape finishes the figure even without a key flag, whereas an open polyline needs
    // flag 4 or 8.
    const struct {
        int kind;
        int keyFlags;
        bool finished;
    } cases[] = {{kPoly, 0, false}, {kPoly, 4, true}, {kPoly, 8, true}, {kCloPoly, 0, true}, {kQuadrangle, 0, true}};
    const Ccmplx corners[4] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.keyFlags);
        DeleteAllObjects();
        Choose(3671);
        DragTo(kVertices[0], kVertices[1]); // a figure is being drawn
        ASSERT_FALSE(StartsNewFigure());
        // This shape is built apart from the figure that the tool is drawing. Calling the routine
        // on it directly shows that its kind and the key flags decide whether the current stage
        // starts anew.
        CMyObj* shape = CreateShapeWithPoints(c.kind, corners, 4);
        ASSERT_NE(shape, nullptr);
        const Ccmplx to(4, 6);
        EXPECT_EQ(Drag2Poly(shape, 2, &to, c.keyFlags, 0), shape);
        viewtest::ExpectAt(shape->GetPoint(2, 0), to, 1e-12);
        EXPECT_EQ(StartsNewFigure(), c.finished);
    }
}

// --- Bézier curves ---------------------------------------------------------------

TEST_F(PolygonToolTest, BezierToolsGrowByTheirStepAndCloseWithCtrl)
{
    const struct {
        int command;
        int kind;
        int afterSecond; // control points after the second press
        int step;        // added by every later press
        int closing;     // added by Ctrl at a release
    } cases[] = {{3841, kBezier, 4, 3, 2}, {3842, kBezierQuad, 3, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        DeleteAllObjects();
        Choose(c.command);
        DragTo(kVertices[0], kVertices[1]);
        ASSERT_NE(Figure(), nullptr);
        EXPECT_EQ(Figure()->m_kind, kSegment);
        // The second press is a drag as well: it turns the segment into a curve, and the last
        // control point then follows the mouse from kVertices[2] to kVertices[3].
        DragTo(kVertices[2], kVertices[3]);
        auto* curve = dynamic_cast<CBezObj*>(Figure());
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->m_kind, c.kind);
        ASSERT_EQ(curve->GetPointCount(0), c.afterSecond);
        ExpectVertex(curve, 0, kVertices[0]);
        ExpectVertex(curve, 1, kVertices[1]);
        ExpectVertex(curve, c.afterSecond - 1, kVertices[3]); // the last point followed the mouse
        ClickAt(kVertices[4], kNoModifier, kCtrlModifier);
        curve = dynamic_cast<CBezObj*>(Figure());
        ASSERT_NE(curve, nullptr);
        // The cubic curve ends with 4 + 3 + 2 = 9 control points. The quadratic one ends with 3 +
        // 1 + 0 = 4, because closing it sets m_closed and adds no point.
        const int n = c.afterSecond + c.step + c.closing;
        ASSERT_EQ(curve->GetPointCount(0), n);
        EXPECT_NE(curve->m_closed, 0);
        EXPECT_TRUE(StartsNewFigure());
        EXPECT_EQ(Objects().size(), 1U);
        if (c.closing > 0) {
            // The chain goes on smoothly through its joins and into its first point.
            const Ccmplx* p = curve->GetPoints(0);
            // Point 3 is a join, and the handle after it mirrors the handle before it, which keeps
            // the tangent the same on both sides. Point 6 is the next join, at the click.
            ExpectVertex(curve, 4, 2.0 * p[3] - p[2]);
            ExpectVertex(curve, 6, kVertices[4]);
            ExpectVertex(curve, n - 2, 2.0 * p[n - 3] - p[n - 4]);
            // With n = 9 the closing adds points 7 and 8. Point 7 mirrors point 5 in the join 6,
            // and point 8 mirrors point 1 in the starting point 0, so the last piece runs back
            // into the start without a corner.
            ExpectVertex(curve, n - 1, 2.0 * p[0] - p[1]);
        } else {
            ExpectVertex(curve, n - 1, kVertices[4]);
        }
    }
}

TEST_F(PolygonToolTest, ShiftAtABezierReleaseFinishesTheCurveOpen)
{
    Choose(3841);
    DragTo(kVertices[0], kVertices[1]);
    ClickAt(kVertices[2], kNoModifier, kShiftModifier);
    auto* curve = dynamic_cast<CBezObj*>(Figure());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_closed, 0);
    // A click without a drag still gives the full first cubic piece, and Shift adds no closing
    // points to it.
    EXPECT_EQ(curve->GetPointCount(0), 4);
    EXPECT_TRUE(StartsNewFigure());
    DragTo(kVertices[3], kVertices[4]);
    ASSERT_EQ(Objects().size(), 2U);
    EXPECT_EQ(Figure()->m_kind, kSegment);
}

TEST_F(PolygonToolTest, ACurveUndoneWhileItIsDrawnLeavesTheNextPressToANewFigure)
{
    Choose(3841);
    DragTo(kVertices[0], kVertices[1]);
    DragTo(kVertices[2], kVertices[3]);
    // The curve must exist before the undo. Otherwise the test would only undo a segment and not
    // the step that turned it into a curve.
    ASSERT_NE(dynamic_cast<CBezObj*>(Figure()), nullptr);
    m_doc->m_undo.Undo();
    DragTo(kVertices[4], kVertices[5]);
    ASSERT_NE(Figure(), nullptr);
    EXPECT_EQ(Figure()->m_kind, kSegment);
    ExpectVertex(Figure(), 0, kVertices[4]);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

// The second press snaps onto the first segment, which that same press may
// replace (by the curve, or by a figure that completes itself): the release
// binds nothing to an object that is gone, nor the figure to itself.
TEST_F(PolygonToolTest, ASecondPressOnTheFirstSegmentsEndsBindsNothingAtItsRelease)
{
    // At 10 pixels a unit, each click lies within the snap tolerance of an
    // end of the segment from (0, 0) to (2, 2).
    const Ccmplx clicks[] = {{2, 2}, {0, 0}, {2.5, 1.6}, {-0.6, 0.7}};
    // All polygon and Bézier commands are tried, since they differ in what the second press does:
    // some only extend the figure, others replace it or complete it at once.
    for (int command : {3652, 3653, 3654, 3655, 3656, 3671, 3674, 3675, 3841, 3842}) {
        for (const Ccmplx& click : clicks) {
            SCOPED_TRACE(::testing::Message() << command << " at " << click.x << ", " << click.y);
            DeleteAllObjects();
            // Messages pile up across the combinations. Clearing them here ties a failure to the
            // command and click named in the trace.
            kvltest::Messages().Clear();
            Choose(command);
            DragTo(Ccmplx(0, 0), Ccmplx(2, 2));
            ClickAt(click);
            for (CMyObj* obj : Objects())
                EXPECT_EQ(obj->m_scheme, nullptr) << "kind " << obj->m_kind;
            // No object at all is allowed too, since a click on an existing end can give a
            // degenerate figure. Two objects would mean that a replaced one was left behind.
            EXPECT_LE(Objects().size(), 1U);
            // Besides the objects, the document itself must be free of schemes, so that no
            // construction remains from a binding that was begun and dropped.
            EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
            EXPECT_TRUE(kvltest::Messages().messages.empty());
        }
    }
}

TEST_F(PolygonToolTest, ThePolygonAndBezierRowsMakeTheirStagesInsteadOfRefusing)
{
    for (int command : {3652, 3653, 3654, 3655, 3656, 3671, 3674, 3675, 3841, 3842}) {
        SCOPED_TRACE(command);
        Choose(command);
        ASSERT_NE(s_currentTool, nullptr);
        EXPECT_EQ(s_currentTool->m_command, command);
        EXPECT_NE(dynamic_cast<CToolStagePoly*>(s_currentTool->GetStage(0)), nullptr);
        // A Bézier stage passes the polygon cast above as well, so that cast cannot tell the two
        // apart. This one requires the Bézier stage for the two curve commands and forbids it for
        // the rest.
        EXPECT_EQ(dynamic_cast<CToolStageBezier*>(s_currentTool->GetStage(0)) != nullptr,
                  command == 3841 || command == 3842);
    }
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

} // namespace
