// Lengths and areas, measuring along a polyline, walking along it and cutting
// pieces out of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GeomTestSupport.h"
#include "core/CmplxPolylineMeasure.h"

namespace {

using geoma::Near;
using geoma::OnSegment;

// Checks the polyline measuring functions against small figures whose lengths and areas can be
// worked out by hand. Positions appear in two forms, as a zero-based segment with a distance from
// its start, or as one arc length from a start point, and the tests go from locating a point to
// measuring between two, then to walking a distance and cutting out a piece. Functions that take a
// PolylineMeasure get it from MakeMeasure, and some tests add the located positions themselves.
// Outputs are often preset to values such as 99 or -1, so that a missing write, or a write after a
// failure, shows up.
class PolylineMeasureTest : public geoma::GeomTest {};

// Counter-clockwise with perimeter 4, so an arc length from (0, 0) reads directly: 0 to 1 is the
// bottom, 1 to 2 the right side, 2 to 3 the top and 3 to 4 the left side, which is the closing
// segment.
const Ccmplx kUnitSquare[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Ccmplx kLine3[3] = {{0, 0}, {1, 0}, {2, 0}};

// Fills in only the figure. A test of MeasureBetweenLocated must still set seg1, dist1, seg2 and
// dist2 before the call.
PolylineMeasure MakeMeasure(const Ccmplx* pts, int n, bool closed)
{
    PolylineMeasure m;
    m.points = pts;
    m.count = n;
    m.closed = closed;
    return m;
}

// Tests the n - 1 drawn segments first and the closing one only if closed. A closed call needs at
// least one point, because pts[n - 1] is read without a check on n.
bool OnPolyline(const Ccmplx& p, const Ccmplx* pts, int n, bool closed)
{
    for (int i = 0; i + 1 < n; ++i)
        if (OnSegment(p, pts[i], pts[i + 1], 1e-6))
            return true;
    return closed && OnSegment(p, pts[n - 1], pts[0], 1e-6);
}

// --- Lengths and areas ----------------------------------------------------------

TEST_F(PolylineMeasureTest, LengthsAndAreas)
{
    EXPECT_NEAR(PolylineLength(kL, 3, false), 7, 1e-12);
    EXPECT_NEAR(PolylineLength(kL, 3, true), 12, 1e-12);
    // With no point or one point there is no segment to add up, and the closed flag must not
    // change that.
    EXPECT_EQ(PolylineLength(kL, 0, true), 0);
    EXPECT_EQ(PolylineLength(kL, 1, true), 0);

    const Ccmplx triangle[3] = {{0, 0}, {1, 0}, {0, 1}};
    const Ccmplx reversed[3] = {{0, 1}, {1, 0}, {0, 0}};
    EXPECT_DOUBLE_EQ(PolygonSignedArea(triangle, 3), 0.5);
    EXPECT_DOUBLE_EQ(PolygonSignedArea(reversed, 3), -0.5);
    EXPECT_DOUBLE_EQ(PolygonArea(reversed, 3), 0.5);
    EXPECT_EQ(PolygonSignedArea(triangle, 2), 0);
    EXPECT_DOUBLE_EQ(PolygonSignedArea(kUnitSquare, 4), 1);
    // The cross products of successive vertices are 0, 16, -4, 8 and 0. Their sum is 20 and half
    // of it is 10, so the inward corner at (2, 1) has to take area away.
    const Ccmplx notch[5] = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};  // not convex
    EXPECT_DOUBLE_EQ(PolygonSignedArea(notch, 5), 10);

    // Between the polyline and the x axis, signed by the direction of x.
    EXPECT_DOUBLE_EQ(AreaUnderPolyline(kL, 3), 0);
    // Trapezoids under the two edges: width 1 at mean height 1.5 gives 1.5, width 2 at mean height
    // 1 gives 2.
    const Ccmplx roof[3] = {{0, 1}, {1, 2}, {3, 0}};
    EXPECT_DOUBLE_EQ(AreaUnderPolyline(roof, 3), 1.5 + 2);
    // The second edge of the roof walked towards smaller x, so the same area of 2 comes out
    // negative.
    const Ccmplx back[2] = {{3, 0}, {1, 2}};
    EXPECT_DOUBLE_EQ(AreaUnderPolyline(back, 2), -2);
    EXPECT_EQ(AreaUnderPolyline(roof, 1), 0);
}

TEST_F(PolylineMeasureTest, EdgeMidpoints)
{
    Ccmplx out[4];
    EXPECT_EQ(EdgeMidpoints(kUnitSquare, 4, out, true), 4);
    EXPECT_EQ(out[0], Ccmplx(0.5, 0));
    EXPECT_EQ(out[2], Ccmplx(0.5, 1));
    EXPECT_EQ(out[3], Ccmplx(0, 0.5));
    Ccmplx open[3] = {{9, 9}, {9, 9}, {9, 9}};
    // The return is 3, the number of points, although only two midpoints are written. It can't be
    // used as the number of filled entries.
    EXPECT_EQ(EdgeMidpoints(kLine3, 3, open, false), 3);
    EXPECT_EQ(open[1], Ccmplx(1.5, 0));
    EXPECT_EQ(open[2], Ccmplx(9, 9));  // an open polyline writes n - 1

    // Output over input: the last midpoint needs the original first vertex, which has been
    // overwritten by then unless it was kept. Using the new (0.5, 0) would give (0.25, 0.5)
    // instead of (0, 0.5).
    Ccmplx inPlace[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EdgeMidpoints(inPlace, 4, inPlace, true);
    EXPECT_EQ(inPlace[3], Ccmplx(0, 0.5));
}

// --- Locating and measuring -----------------------------------------------------------

TEST_F(PolylineMeasureTest, LocateOnPath)
{
    // seg counts from 0 and dist runs from the start of that segment. On the closing segment,
    // number 2 here, it runs from (4, 3), so (2, 1.5) is at sqrt(4 + 2.25) = 2.5.
    struct Case {
        Ccmplx p;
        bool closed, found;
        int seg;
        double dist;
    };
    const Case cases[] = {
        {{2, 0}, false, true, 0, 2},
        {{4, 0}, false, true, 1, 0},    // a vertex starts its segment
        {{4, 3}, false, true, 1, 3},    // the last vertex of an open polyline
        {{4, 3}, true, true, 2, 0},
        {{2, 1.5}, true, true, 2, 2.5},  // on the closing segment
        {{2, 1.5}, false, false, -1, -1},
        {{2, 1e-7}, false, true, 0, 2},  // within s_eps
        {{2, 1e-5}, false, false, -1, -1},
    };
    for (const Case& c : cases) {
        // Preset to -1 for each row, the value the rows without a hit expect to find afterwards.
        int seg = -1;
        double dist = -1;
        EXPECT_EQ(LocateOnPath(kL, 3, c.p, &seg, &dist, c.closed), c.found) << c.p;
        EXPECT_EQ(seg, c.seg) << c.p;
        EXPECT_NEAR(dist, c.dist, 1e-6) << c.p;
    }
    // Fewer than two points make no segment, so even the single vertex itself is not located.
    int seg = -1;
    double dist = -1;
    EXPECT_FALSE(LocateOnPath(kL, 1, {0, 0}, &seg, &dist, false));
    EXPECT_FALSE(LocateOnPath(kL, 0, {0, 0}, &seg, &dist, true));
}

TEST_F(PolylineMeasureTest, ArcLengthToPoint)
{
    EXPECT_NEAR(ArcLengthToPoint(kL, 3, {2, 0}, false), 2, 1e-12);
    EXPECT_NEAR(ArcLengthToPoint(kL, 3, {4, 3}, false), 7, 1e-12);
    // The whole first segment of 4, then 1 up the second.
    EXPECT_NEAR(ArcLengthToPoint(kL, 3, {4, 1}, false), 5, 1e-12);
    // Off every segment: closed takes it to the closing segment, open gives the length.
    EXPECT_NEAR(ArcLengthToPoint(kL, 3, {2, 1.5}, true), 7 + 2.5, 1e-12);
    EXPECT_NEAR(ArcLengthToPoint(kL, 3, {2, 1.5}, false), 7, 1e-12);
    EXPECT_EQ(ArcLengthToPoint(kL, 0, {2, 1.5}, true), 0);
}

TEST_F(PolylineMeasureTest, MeasureBetweenLocatedIsSigned)
{
    // The length is the arc length of the second position minus that of the first. In the first
    // row, 3 are left of segment 0 after distance 1 and 2 more follow on segment 1, giving 5;
    // swapping the positions gives -5.
    struct Case {
        int s1;
        double d1;
        int s2;
        double d2, length;
    };
    const Case cases[] = {
        {0, 1, 1, 2, 3 + 2},
        {1, 2, 0, 1, -5},
        {0, 3, 0, 1, -2},   // one segment, the second nearer its start
        {0, 1, 0, 3, 2},
        {2, 1, 2, 1, 0},
    };
    for (const Case& c : cases) {
        PolylineMeasure m = MakeMeasure(kL, 3, false);
        m.seg1 = c.s1;
        m.dist1 = c.d1;
        m.seg2 = c.s2;
        m.dist2 = c.d2;
        MeasureBetweenLocated(m);
        EXPECT_NEAR(m.length, c.length, 1e-12);
    }
}

TEST_F(PolylineMeasureTest, PathMeasureOpen)
{
    PolylineMeasure m = MakeMeasure(kL, 3, false);
    double out = 99;
    // The points lie at arc lengths 1 and 4 + 2 = 6, hence 5, and -5 when they are swapped.
    ASSERT_TRUE(PathMeasureOpen(m, {1, 0}, {4, 2}, &out));
    EXPECT_NEAR(out, 5, 1e-12);
    ASSERT_TRUE(PathMeasureOpen(m, {4, 2}, {1, 0}, &out));
    EXPECT_NEAR(out, -5, 1e-12);
    // A point off the polyline makes the call fail, and the caller's value has to survive that.
    out = 99;
    EXPECT_FALSE(PathMeasureOpen(m, {1, 0}, {3, 3}, &out));
    EXPECT_EQ(out, 99);
}

TEST_F(PolylineMeasureTest, MeasureClosedPathTakesTheShorterWay)
{
    // A forward distance below half the perimeter is returned as it is; otherwise the perimeter is
    // taken off. With perimeter 4, forward 3.5 becomes -0.5, and exactly 2 becomes -2, so a tie
    // goes backwards.
    struct Case {
        Ccmplx s, e;
        double length;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, -2},      // forward 2 is not below half the perimeter
        {{0, 0}, {1, 0.5}, 1.5},
        {{0, 0}, {0, 0.5}, -0.5},  // forward 3.5: the other way
        {{0, 0.5}, {0, 0}, 0.5},
    };
    for (const Case& c : cases) {
        PolylineMeasure m = MakeMeasure(kUnitSquare, 4, true);
        double out = 99;
        ASSERT_TRUE(MeasureClosedPath(m, c.s, c.e, &out)) << c.s << c.e;
        EXPECT_NEAR(out, c.length, 1e-12) << c.s << c.e;
    }
}

TEST_F(PolylineMeasureTest, PathMeasureClosedWithAndWithoutStartParameter)
{
    PolylineMeasure m = MakeMeasure(kUnitSquare, 4, true);
    // A value 5 above the constant still has to count as no start parameter, so a comparison for
    // equality would not do.
    const double none = kNoStartParameter + 5;
    double plain = 99, viaNone = 99;
    ASSERT_TRUE(MeasureClosedPath(m, {0, 0}, {1, 0.5}, &plain));
    // Here the measured point comes before the start point, the reverse of MeasureClosedPath in
    // the line above.
    ASSERT_TRUE(PathMeasureClosed(m, {1, 0.5}, {0, 0}, &none, &viaNone));
    EXPECT_EQ(viaNone, plain);

    // Near a previous parameter 5.4 (one lap on, 1.4 along) the point 1.5
    // along reads 5.5, not 1.5.
    const double start = 5.4;
    double out = 99;
    ASSERT_TRUE(PathMeasureClosed(m, {1, 0.5}, {0, 0}, &start, &out));
    EXPECT_NEAR(out, 5.5, 1e-9);
    // 4.1 stands at (0.1, 0) on the second lap. The shorter way to (0, 0.5) is 0.6 backwards, so
    // the result falls back into the first lap: 4.1 - 0.6 = 3.5.
    const double before = 4.1;
    ASSERT_TRUE(PathMeasureClosed(m, {0, 0.5}, {0, 0}, &before, &out));
    EXPECT_NEAR(out, 3.5, 1e-9);

    // The centre of the square is on no segment. Both the call with a start parameter and the one
    // without must fail and leave the output alone.
    double untouched = 99;
    EXPECT_FALSE(PathMeasureClosed(m, {0.5, 0.5}, {0, 0}, &start, &untouched));
    EXPECT_FALSE(PathMeasureClosed(m, {0.5, 0.5}, {0, 0}, &none, &untouched));
    EXPECT_EQ(untouched, 99);
}

TEST_F(PolylineMeasureTest, MeasureAlongPolylineByTheClosedFlag)
{
    // One lap of 4 and 2 more, at (1, 1). The point (0.5, 1) is 0.5 further on, so the closed
    // measure reads 6.5 where the open one reads 2.5.
    const double start = 6.0;
    PolylineMeasure open = MakeMeasure(kUnitSquare, 4, false);
    double out = 99;
    ASSERT_TRUE(MeasureAlongPolyline(open, {0.5, 1}, {0, 0}, &start, &out));
    EXPECT_NEAR(out, 2.5, 1e-12);  // open: the start parameter is not used
    PolylineMeasure closed = MakeMeasure(kUnitSquare, 4, true);
    ASSERT_TRUE(MeasureAlongPolyline(closed, {0.5, 1}, {0, 0}, &start, &out));
    EXPECT_NEAR(out, 6.5, 1e-9);
}

// --- Walking ----------------------------------------------------------------------------

TEST_F(PolylineMeasureTest, MovePointAlongPolyline)
{
    // A closed walk continues over the closing segment, while an open one jumps from one end to
    // the other. In the last row the walk goes from arc length 2 to 10, which is 3 of 5 along the
    // closing segment from (4, 3): (4 - 2.4, 3 - 1.8) = (1.6, 1.2).
    struct Case {
        const Ccmplx* pts;
        int n;
        bool closed;
        Ccmplx p;
        double dist;
        Ccmplx reached;
    };
    const Case cases[] = {
        {kLine3, 3, false, {1.5, 0}, 1, {0.5, 0}},      // past the end: again from the start
        {kLine3, 3, false, {0.5, 0}, 1, {1.5, 0}},
        {kLine3, 3, false, {0.5, 0}, -1, {1.5, 0}},     // back past the start: from the end
        {kUnitSquare, 4, true, {0.5, 0}, 1, {1, 0.5}},
        {kUnitSquare, 4, true, {0.5, 0}, -1, {0, 0.5}},
        {kUnitSquare, 4, true, {0.5, 0}, 4, {0.5, 0}},  // once round
        {kUnitSquare, 4, true, {0.5, 0}, 10.25, {0.25, 1}},   // two laps and 2.25
        {kUnitSquare, 4, true, {0.5, 0}, -10.25, {0.75, 1}},
        {kL, 3, true, {2, 0}, 8, {1.6, 1.2}},
    };
    for (const Case& c : cases) {
        Ccmplx out(99, 99);
        ASSERT_TRUE(MovePointAlongPolyline(c.pts, c.n, c.p, c.dist, out, c.closed)) << c.p << " " << c.dist;
        EXPECT_TRUE(Near(out, c.reached, 1e-6)) << c.p << " " << c.dist;
        // Checked apart from the expected point, so that the result is also tied to the figure
        // itself.
        EXPECT_TRUE(OnPolyline(out, c.pts, c.n, c.closed));
    }
}

TEST_F(PolylineMeasureTest, WalksStayOnSmallFiguresAndRepeatedVertices)
{
    // The figures of the walk above, scaled and moved away from the origin:
    // the point reached scales with them and stays on the outline.
    for (const double size : {1e-3, 1.0, 1e4}) {
        const Ccmplx at(250, -70);
        // Maps coordinates of the unit figures to the scaled and shifted ones. Distances must be
        // multiplied by size as well, but not shifted.
        auto place = [&](const Ccmplx& p) { return at + size * p; };
        Ccmplx square[4], line[3];
        for (int i = 0; i < 4; ++i)
            square[i] = place(kUnitSquare[i]);
        for (int i = 0; i < 3; ++i)
            line[i] = place(kLine3[i]);
        struct Case {
            const Ccmplx* pts;
            int n;
            bool closed;
            Ccmplx p;
            double dist;
            Ccmplx reached;
        };
        const Case cases[] = {
            {square, 4, true, {0.5, 0}, 1.25, {1, 0.75}},
            {square, 4, true, {0.5, 0}, -0.75, {0, 0.25}},
            {line, 3, false, {1.9, 0}, 0.3, {0.2, 0}},
            {line, 3, false, {0.5, 0}, 0.2, {0.7, 0}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "size " << size << " from " << c.p << " by " << c.dist);
            Ccmplx out(99, 99);
            ASSERT_TRUE(MovePointAlongPolyline(c.pts, c.n, place(c.p), size * c.dist, out, c.closed));
            // The tolerance shrinks with the figure; a fixed 1e-6 would be a thousand times
            // looser, relative to the outline, at size 1e-3.
            EXPECT_TRUE(Near(out, place(c.reached), 1e-6 * size));
        }
        // The arc-length parameter near a previous one needs that walk.
        PolylineMeasure m = MakeMeasure(square, 4, true);
        // From (0.5, 0) the target lies 2 along, in units of size. From 3.9 it is 1.9 back or 2.1
        // forward, so the shorter way gives 3.9 - 1.9 = 2.
        const double start = 3.9 * size;
        double out = 99;
        EXPECT_TRUE(PathMeasureClosed(m, place({0.5, 1}), place({0.5, 0}), &start, &out));
        EXPECT_NEAR(out, 2 * size, 1e-9 * size);
    }
    // Outlines that repeat a vertex, at the end or within: the walk goes
    // over the repeated vertex instead of stepping off the outline.
    const Ccmplx lastRepeatsFirst[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const Ccmplx cornerTwice[5] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}};
    // Each walk ends only a few thousandths past the repeated vertex. From (0.5, 0) back by 0.501,
    // for instance, 0.5 reaches the origin and 0.001 is left to go up the left side.
    const struct {
        const Ccmplx* pts;
        Ccmplx p;
        double dist;
        Ccmplx reached;
    } cases[] = {
        {lastRepeatsFirst, {0.5, 0}, -0.501, {0, 0.001}},
        {cornerTwice, {1, 0.5}, 0.502, {0.998, 1}},
        {cornerTwice, {0.5, 1}, -0.503, {1, 0.997}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.p << " by " << c.dist);
        Ccmplx out(99, 99);
        ASSERT_TRUE(MovePointAlongPolyline(c.pts, 5, c.p, c.dist, out, true));
        EXPECT_TRUE(Near(out, c.reached, 1e-9));
    }
}

TEST_F(PolylineMeasureTest, MoveByNearlyNothingGivesThePoint)
{
    Ccmplx out(99, 99);
    // (7, 7) is not on the line, yet the call succeeds: for so small a distance the point is
    // handed back without having to lie on the polyline.
    ASSERT_TRUE(MovePointAlongPolyline(kLine3, 3, {7, 7}, 5e-7, out, false));
    EXPECT_EQ(out, Ccmplx(7, 7));
}

TEST_F(PolylineMeasureTest, LongWalksEndAndAgreeWithTheShortOnes)
{
    // A million laps of the square come to the same point as none.
    Ccmplx far(99, 99), near(99, 99);
    // The perimeter is 4, so 4e6 is exactly a million laps and only 1.25 should remain.
    ASSERT_TRUE(MovePointAlongPolyline(kUnitSquare, 4, {0.5, 0}, 4e6 + 1.25, far, true));
    ASSERT_TRUE(MovePointAlongPolyline(kUnitSquare, 4, {0.5, 0}, 1.25, near, true));
    EXPECT_TRUE(Near(far, near, 1e-6));
    // The open line has length 2, so this is a million passes backwards and 0.25 more, from 0.5 to
    // 0.25.
    ASSERT_TRUE(MovePointAlongPolyline(kLine3, 3, {0.5, 0}, -(2e6 + 0.25), far, false));
    EXPECT_TRUE(Near(far, {0.25, 0}, 1e-6));
    // An outline smaller than the tolerance, whose vertices all coincide,
    // and an astronomic distance: the walk still ends, and a point it
    // reports lies on that outline.
    const Ccmplx tiny[3] = {{0, 0}, {1e-9, 0}, {0, 1e-9}};
    // Either return value is accepted. Only a reported point is checked, against a bound that
    // covers the whole outline, as its vertices lie within 1e-9 of the origin.
    if (MovePointAlongPolyline(tiny, 3, {0, 0}, 1e12, far, true))
        EXPECT_TRUE(Near(far, {0, 0}, 2e-9));
}

TEST_F(PolylineMeasureTest, WalksOnPolylinesOfNoLengthEnd)
{
    // Coinciding points give a length of 0, so no number of laps would use up the distance. The
    // walk has to refuse, as it does for a single point and for none.
    const Ccmplx same[4] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    struct Case {
        const Ccmplx* pts;
        int n;
        bool closed;
        double dist;
    };
    const Case cases[] = {
        {same, 4, true, 1},   {same, 4, true, -1},  {same, 4, false, 1},
        {same, 4, false, -1}, {same, 1, true, 1},   {same, 1, false, 1},
        {nullptr, 0, true, 1},
    };
    for (const Case& c : cases) {
        Ccmplx out(99, 99);
        EXPECT_FALSE(MovePointAlongPolyline(c.pts, c.n, {1, 1}, c.dist, out, c.closed));
        EXPECT_EQ(out, Ccmplx(99, 99));
    }
    Ccmplx out(99, 99);
    // An infinite distance can't be reduced to a part of a lap, and comparisons with NaN are
    // false, so such input must be turned down with the output unchanged.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(MovePointAlongPolyline(kUnitSquare, 4, {0.5, 0}, inf, out, true));
    EXPECT_FALSE(MovePointAlongPolyline(kUnitSquare, 4, {0.5, 0}, std::nan(""), out, true));
    EXPECT_FALSE(MovePointAlongPolyline(kUnitSquare, 4, {std::nan(""), 0}, 1.5, out, true));
    EXPECT_EQ(out, Ccmplx(99, 99));
}

TEST_F(PolylineMeasureTest, StepAlongSegment)
{
    // cur and remaining are both input and output. True means that the walk ends on this segment;
    // false means that cur has moved to the end in the given direction and remaining holds what is
    // left for the next segment, here 3 - 1 = 2.
    Ccmplx cur(1, 0);
    double remaining = 0.5;
    EXPECT_TRUE(StepAlongSegment({0, 0}, {2, 0}, cur, remaining, 1));
    EXPECT_EQ(cur, Ccmplx(1.5, 0));

    cur = Ccmplx(1, 0);
    remaining = 3;
    EXPECT_FALSE(StepAlongSegment({0, 0}, {2, 0}, cur, remaining, 1));
    EXPECT_EQ(cur, Ccmplx(2, 0));
    EXPECT_DOUBLE_EQ(remaining, 2);

    cur = Ccmplx(1, 0);
    remaining = 3;
    EXPECT_FALSE(StepAlongSegment({0, 0}, {2, 0}, cur, remaining, -1));
    EXPECT_EQ(cur, Ccmplx(0, 0));
    EXPECT_DOUBLE_EQ(remaining, 2);

    // Just past the end, within the margin of 1e-5 on the product.
    cur = Ccmplx(1, 0);
    remaining = 1 + 4e-6;
    EXPECT_TRUE(StepAlongSegment({0, 0}, {2, 0}, cur, remaining, 1));
    // The point is not pulled back to the end of the segment: it stays 4e-6 beyond (2, 0).
    EXPECT_NEAR(cur.x, 2 + 4e-6, 1e-12);
}

// --- Cutting -----------------------------------------------------------------------------

TEST_F(PolylineMeasureTest, SubPolylineSwapsTheCallersPoints)
{
    const Ccmplx pts[5] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    // The points come in reverse order, on segments 3 and 0, and the caller's own variables are
    // exchanged to run forwards.
    Ccmplx a(3.5, 0), b(0.5, 0);
    Ccmplx* out = nullptr;
    int count = 0;
    SubPolyline(out, count, pts, a, b, 3, 0);
    EXPECT_EQ(a, Ccmplx(0.5, 0));
    EXPECT_EQ(b, Ccmplx(3.5, 0));
    // The two cut points plus vertices 1 to 3 between them: 3 - 0 + 2 = 5.
    ASSERT_EQ(count, 5);
    ASSERT_NE(out, nullptr);
    const Ccmplx expected[5] = {{0.5, 0}, {1, 0}, {2, 0}, {3, 0}, {3.5, 0}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;

    // The same count reuses the array.
    Ccmplx* kept = out;
    // Other positions on the same segments, so that reused storage can be told from stale
    // contents.
    Ccmplx c(0.25, 0), d(3.75, 0);
    SubPolyline(out, count, pts, c, d, 0, 3);
    EXPECT_EQ(out, kept);
    EXPECT_EQ(out[0], Ccmplx(0.25, 0));
    // One segment: just the two points.
    SubPolyline(out, count, pts, c, d, 2, 2);
    // The points are taken as given, without a check against the segment: neither (0.25, 0) nor
    // (3.75, 0) lies on segment 2.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out[1], Ccmplx(3.75, 0));
    // The array belongs to the caller after the call and is released with delete[].
    delete[] out;
}

TEST_F(PolylineMeasureTest, SubPolygonWrapRunsOverTheFirstVertex)
{
    const Ccmplx square[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    Ccmplx a(1, 0), b(1, 2);  // on segments 0 and 2
    Ccmplx* out = nullptr;
    int count = 0;
    // The piece starts at the second point, on segment 2, passes vertices 3 and 0 and ends at the
    // first point, on segment 0. It is the part of the outline that a cut from segment 0 to
    // segment 2 would leave out.
    SubPolygonWrap(out, count, square, 4, a, b, 0, 2);
    ASSERT_EQ(count, 4);
    const Ccmplx expected[4] = {{1, 2}, {0, 2}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
    delete[] out;
}

TEST_F(PolylineMeasureTest, ReallocPointArray)
{
    // The old values must not survive: all three entries are expected to be zero afterwards. The
    // test never deletes this first array, so it relies on the function to release it.
    Ccmplx* array = new Ccmplx[2]{{5, 5}, {6, 6}};
    ReallocPointArray(array, 3);
    ASSERT_NE(array, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(array[i], Ccmplx(0, 0));
    // A negative count leaves a null pointer, and the next call shows that null is also accepted
    // as the array to replace.
    ReallocPointArray(array, -1);
    EXPECT_EQ(array, nullptr);
    ReallocPointArray(array, 1);
    delete[] array;
}

} // namespace
