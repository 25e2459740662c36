// Advancing along polylines, oriented angles and the constructions on them,
// and the divided angle between two lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GeomTestSupport.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxElementary.h"
#include "core/Cmplx.h"

namespace {

using geoma::Near;
using geoma::OnSegment;


class Advance : public geoma::GeomTest {};


// Treats the points as a closed outline: the modulo joins the last point to the first. The fixed
// tolerance of 1e-9 is still small against the shortest sides used here, 1e-5.
bool OnOutline(const Ccmplx& p, const Ccmplx* pts, int n)
{
    for (int i = 0; i < n; ++i)
        if (OnSegment(p, pts[i], pts[(i + 1) % n], 1e-9))
            return true;
    return false;
}

// --- Polyline motion -----------------------------------------------------------

TEST_F(Advance, ZeroDistanceKeepsThePointAfterFindingTheEdge)
{
    // An edge of -1 is out of range, so the edge is looked up from the point even though there is
    // no distance to go.
    int edge = -1;
    EXPECT_EQ(AdvanceAlongPolygon(kSquare, 4, {0, 1}, 0, edge, true), Ccmplx(0, 1));
    EXPECT_EQ(edge, 3);
    // An edge within range is taken as given and not checked against the point: (0, 1) lies on
    // edge 3, yet 2 is kept.
    edge = 2;
    EXPECT_EQ(AdvanceAlongPolygon(kSquare, 4, {0, 1}, 0, edge, true), Ccmplx(0, 1));
    EXPECT_EQ(edge, 2);
}

TEST_F(Advance, MovesAlongTheEdges)
{
    // The edge goes in as the one holding p and comes back as the one holding the point reached.
    struct Case {
        bool closed;
        Ccmplx p;
        int edge;
        double dist;
        Ccmplx reached;
        int edgeAfter;
    };
    // The square has sides of 2, so a lap is 8. From (1, 0) by 2, one unit reaches the corner (2,
    // 0) and the other climbs to (2, 1) on edge 1. An open polyline stops at its ends: going 100
    // forwards uses 5 to reach (0, 2), then lands on the first vertex and drops the rest. Going
    // back 1.5 from (2, 1) uses 1 to reach (2, 0), then lands on the last vertex.
    const Case cases[] = {
        {true, {1, 0}, 0, 0.5, {1.5, 0}, 0},
        {true, {1, 0}, 0, 2, {2, 1}, 1},
        {true, {1, 0}, 0, 7.5, {0.5, 0}, 0},      // round past points[0] and on
        {true, {1, 0}, 0, -1.5, {0, 0.5}, 3},
        {true, {1, 0}, 0, -9, {0, 0}, 0},          // a lap and one more back
        {false, {1, 0}, 0, 0.5, {1.5, 0}, 0},
        {false, {1, 0}, 0, 100, {0, 0}, 0},        // the last vertex: back to the first
        {false, {2, 1}, 1, -1.5, {0, 2}, 3},       // onto edge 0: to the last vertex
        {false, {0, 2}, 3, -1, {1, 2}, 2},         // the closing pair costs nothing
        {true, {2, 1}, 10, 0.5, {2, 1.5}, 1},      // an edge out of range is found again
    };
    for (const Case& c : cases) {
        // A copy, because the call writes the new edge into it.
        int edge = c.edge;
        const Ccmplx reached = AdvanceAlongPolygon(kSquare, 4, c.p, c.dist, edge, c.closed);
        EXPECT_TRUE(Near(reached, c.reached)) << c.p << " by " << c.dist;
        EXPECT_EQ(edge, c.edgeAfter) << c.p << " by " << c.dist;
        // The returned edge must really hold the returned point, or the next move would start from
        // the wrong place.
        EXPECT_TRUE(OnSegment(reached, kSquare[edge], kSquare[(edge + 1) % 4])) << c.p << " by " << c.dist;
    }
}

// A repeated vertex is passed over, forwards and backwards, at every size
// and place, and the motion goes on from it.
TEST_F(Advance, RepeatedVerticesAreWalkedOver)
{
    // Edges 1 and 4 have no length, because vertices 1 and 2 coincide, and so do 4 and 5.
    const Ccmplx shape[6] = {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 2}};
    struct Case {
        bool closed;
        Ccmplx p;
        int edge;
        double dist;
        Ccmplx reached;
        int edgeAfter;
    };
    // From (1, 0) by 2, one unit reaches (2, 0), edge 1 costs nothing, and the second unit ends on
    // edge 2 at (2, 1). The second row starts on the edge without length and has to leave it. In
    // the last, the open polyline passes edge 1 backwards before the jump to vertex 5.
    const Case cases[] = {
        {true, {1, 0}, 0, 2, {2, 1}, 2},
        {true, {2, 0}, 1, 1, {2, 1}, 2},
        {true, {2, 1}, 2, -2, {1, 0}, 0},
        {true, {1, 2}, 3, 2, {0, 1}, 5},
        {true, {0, 1}, 5, -2, {1, 2}, 3},
        {false, {1, 2}, 3, 0.5, {0.5, 2}, 3},
        {false, {2, 1}, 2, -1.5, {0, 2}, 5}, // onto edge 0: to the last vertex
    };
    const Ccmplx places[] = {{0, 0}, {-2e3, 7e3}};
    for (double size : {1e-3, 1.0, 1e4})
        for (const Ccmplx& o : places)
            for (const Case& c : cases) {
                Ccmplx pts[6];
                for (int k = 0; k < 6; ++k)
                    pts[k] = o + size * shape[k];
                int edge = c.edge;
                const Ccmplx reached = AdvanceAlongPolygon(pts, 6, o + size * c.p, size * c.dist, edge, c.closed);
                // The tolerance grows with the shape. The constant part covers rounding of the
                // shifted coordinates, since doubles near 7000 are about 1e-12 apart.
                EXPECT_TRUE(Near(reached, o + size * c.reached, 1e-9 * size + 1e-11))
                    << c.p << " by " << c.dist << " at size " << size << o;
                EXPECT_EQ(edge, c.edgeAfter) << c.p << " by " << c.dist << " at size " << size << o;
            }
}

// The first edge that holds the point wins, so the shared corner (2, 0) gives 0 and not 1. A point
// slightly off, such as (1, 2.05), is still accepted. When no edge fits, the answer is 0 as well,
// so a result of 0 doesn't prove that the point lies on edge 0.
TEST_F(Advance, FindPolygonEdge)
{
    struct Case {
        Ccmplx p;
        int edge;
    };
    const Case cases[] = {
        {{1, 0}, 0}, {{2, 0}, 0}, {{2, 1}, 1}, {{1, 2.05}, 2}, {{0, 1}, 3}, {{1, 1}, 0}, {{9, 9}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindPolygonEdge(kSquare, 4, c.p), c.edge) << c.p;
    EXPECT_EQ(FindPolygonEdge(nullptr, 0, {1, 1}), 0);
}

TEST_F(Advance, OutlinesOfNoLengthEnd)
{
    // With a perimeter of zero, no number of edges uses up the distance, so walking until it is
    // spent would not end.
    const Ccmplx same[4] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    const double dists[] = {5, -5, 1e9, -1e9};
    for (double d : dists) {
        for (const bool closed : {true, false}) {
            int edge = -1;
            EXPECT_EQ(AdvanceAlongPolygon(same, 4, {1, 1}, d, edge, closed), Ccmplx(1, 1));
            edge = -1;
            // A starting point away from the outline is brought onto it, and the edge still comes
            // back as a valid index.
            EXPECT_EQ(AdvanceAlongPolygon(same, 4, {3, 3}, d, edge, closed), Ccmplx(1, 1));
            EXPECT_TRUE(edge >= 0 && edge < 4);
        }
    }
    int edge = -1;
    EXPECT_EQ(AdvanceAlongPolygon(same, 1, {1, 1}, 5, edge, true), Ccmplx(1, 1));
    // Without points there is no outline to move to, and the given point is returned.
    EXPECT_EQ(AdvanceAlongPolygon(nullptr, 0, {4, 4}, 5, edge, true), Ccmplx(4, 4));
}

TEST_F(Advance, LongMovesEndOnTheOutline)
{
    // Sides of 1e-5: a billion units are 2.5e13 laps.
    const Ccmplx small[4] = {{0, 0}, {1e-5, 0}, {1e-5, 1e-5}, {0, 1e-5}};
    // The distance must be reduced by whole laps before walking, as going round edge by edge would
    // take practically forever.
    for (const double d : {1e9, -1e9}) {
        int edge = 0;
        const Ccmplx reached = AdvanceAlongPolygon(small, 4, {0, 0}, d, edge, true);
        // A rounding error in the perimeter is multiplied by the number of laps, so the check asks
        // for a point on the outline and not for a particular one.
        EXPECT_TRUE(OnOutline(reached, small, 4)) << reached;
    }
    // Whole laps come back to the same place.
    int e1 = 0, e2 = 0;
    // 8e6 is a million laps of 8, so both calls should end at (2, 1.5) on edge 1.
    const Ccmplx far = AdvanceAlongPolygon(kSquare, 4, {1, 0}, 8e6 + 2.5, e1, true);
    const Ccmplx near = AdvanceAlongPolygon(kSquare, 4, {1, 0}, 2.5, e2, true);
    EXPECT_TRUE(Near(far, near, 1e-6));
    EXPECT_EQ(e1, e2);

    int edge = 0;
    const double inf = std::numeric_limits<double>::infinity();
    // An infinite or NaN distance has no end point, so the starting point comes back unchanged.
    EXPECT_EQ(AdvanceAlongPolygon(kSquare, 4, {1, 0}, inf, edge, true), Ccmplx(1, 0));
    EXPECT_EQ(AdvanceAlongPolygon(kSquare, 4, {1, 0}, std::nan(""), edge, true), Ccmplx(1, 0));
}

// --- Angles ---------------------------------------------------------------------

TEST_F(Advance, OrientedAngle)
{
    struct Case {
        Ccmplx o, a, b;
        double signedAngle, unsignedAngle;
    };
    // The unsigned angle is the signed one plus a full turn whenever the signed one is zero or
    // less: -pi/2 becomes 3pi/2, -pi becomes pi, and 0 becomes 2pi. Equal directions therefore
    // give a full turn and not zero, and so does an arm without length.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 1}, kPi / 2, kPi / 2},
        {{0, 0}, {1, 0}, {0, -1}, -kPi / 2, 3 * kPi / 2},
        {{0, 0}, {1, 0}, {-1, 1}, 3 * kPi / 4, 3 * kPi / 4},
        {{1, 1}, {2, 1}, {1, 2}, kPi / 2, kPi / 2},
        {{0, 0}, {1, 0}, {2, 0}, 0, 2 * kPi},       // the same direction
        {{0, 0}, {1, 0}, {-3, 0}, -kPi, kPi},       // opposite directions
        {{0, 0}, {0, 0}, {1, 1}, 0, 2 * kPi},       // A at O
        {{0, 0}, {1, 1}, {0, 0}, 0, 2 * kPi},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(OrientedAngle(c.o, c.a, c.b, true), c.signedAngle, 1e-12) << c.a << c.b;
        EXPECT_NEAR(OrientedAngle(c.o, c.a, c.b, false), c.unsignedAngle, 1e-12) << c.a << c.b;
        // Compared exactly: in this mode both functions must return the very same value.
        EXPECT_EQ(OrientedAngleWithMode(c.o, c.a, c.b, true), OrientedAngle(c.o, c.a, c.b, true));
    }
    double degrees = 0;
    AcosDegrees(0.5, degrees);
    EXPECT_NEAR(degrees, 60, 1e-12);
    AcosDegrees(-1, degrees);
    EXPECT_NEAR(degrees, 180, 1e-12);
}

// Opposite rays make a straight angle at every size and place, also where
// the cosine of their directions rounds to just below -1.
TEST_F(Advance, OppositeRaysMakeAStraightAngleAtAnySize)
{
    const Ccmplx places[] = {{0, 0}, {-1010.1787042252381, 3031.8594544552598}, {-1557.66848834565, -9419.18424850264},
                             {7.25, -3.5}, {9999.5, 9999.5}};
    // The directions are not of unit length, so the angle can't depend on arms that are already
    // normalised.
    const Ccmplx directions[] = {{0.57744670, -0.81228091}, {-0.5566166, -0.1242245}, {0.3, 0.7}, {-0.91, 0.05}};
    const double sizes[] = {1e-3, 0.37, 1, 61.5, 1e4};
    const double stretches[] = {0.5, 1.3, 7.0};
    for (const Ccmplx& o : places)
        for (const Ccmplx& d : directions)
            for (double size : sizes)
                for (double k : stretches) {
                    const Ccmplx a = o + size * d;
                    // b lies on the far side of o from a, at k times the distance, so the arms are
                    // opposite but differ in length.
                    const Ccmplx b = o - (k * size) * d;
                    // Near -1 an error of 1e-16 in a cosine shifts its angle by about 1.5e-8, so
                    // 1e-6 leaves room where the 1e-12 used above would not.
                    EXPECT_NEAR(OrientedAngle(o, a, b, false), kPi, 1e-6) << o << d << size << k;
                    // A straight angle may be rounded to either side of the jump between pi and
                    // -pi, so the sign is left out.
                    EXPECT_NEAR(std::fabs(OrientedAngle(o, a, b, true)), kPi, 1e-6) << o << d << size << k;
                }
}

TEST_F(Advance, BisectorPoints)
{
    Ccmplx out[2];
    // The points are the vertex plus the sum and the difference of the unit arms: (1, 0) and (0,
    // 1) from (1, 1) give (2, 2) and (2, 0). The arm lengths, 2 and 3, play no part.
    AngleBisectorPoints({1, 1}, {3, 1}, {1, 4}, out);
    EXPECT_TRUE(Near(out[0], {2, 2}));
    EXPECT_TRUE(Near(out[1], {2, 0}));
    // The internal bisector makes equal angles with both arms.
    AngleBisectorPoints({0, 0}, {3, 1}, {-1, 2}, out);
    EXPECT_NEAR(OrientedAngle({0, 0}, {3, 1}, out[0], true), OrientedAngle({0, 0}, out[0], {-1, 2}, true),
                1e-12);
}

TEST_F(Advance, IntersectLinesWithDirections)
{
    const Ccmplx a[2] = {{0, 0}, {2, 0}};
    const Ccmplx b[2] = {{1, -1}, {1, 3}};
    Ccmplx out[3];
    // The crossing comes first, followed by the crossing moved by each line's full direction: (1,
    // 0) + (2, 0) and (1, 0) + (0, 4).
    ASSERT_TRUE(IntersectLinesWithDirections(a, b, out));
    EXPECT_TRUE(Near(out[0], {1, 0}));
    EXPECT_TRUE(Near(out[1], {3, 0}));
    EXPECT_TRUE(Near(out[2], {1, 4}));
    const Ccmplx parallel[2] = {{0, 1}, {5, 1}};
    // Marked with nines to show that a failed call writes nothing into the output.
    Ccmplx untouched[3] = {{9, 9}, {9, 9}, {9, 9}};
    EXPECT_FALSE(IntersectLinesWithDirections(a, parallel, untouched));
    EXPECT_EQ(untouched[0], Ccmplx(9, 9));
    EXPECT_EQ(untouched[2], Ccmplx(9, 9));
}

TEST_F(Advance, BisectorOfTheAngleHoldingAPoint)
{
    struct Case {
        Ccmplx p, point;
    };
    // The x axis and the y axis.
    const Case cases[] = {
        {{2, 3}, {1, 1}},
        {{-2, 3}, {1, -1}},
        {{-2, -3}, {1, 1}},
        {{2, -3}, {1, -1}},
    };
    for (const Case& c : cases) {
        Ccmplx vertex(9, 9), point(9, 9);
        ASSERT_TRUE(BisectorOfAngleContainingPoint(c.p, {0, 0}, {1, 0}, {0, 0}, {0, 1}, vertex, point));
        EXPECT_TRUE(Near(vertex, {0, 0}));
        EXPECT_TRUE(Near(point, c.point)) << c.p;
    }
    // Lines at 30 degrees, at other sizes and away from the origin; the
    // bisector point lies a unit step along each line from the vertex.
    const Ccmplx h(1, 0), g(std::sqrt(0.75), 0.5);
    const struct {
        Ccmplx p, point;
    } slanted[] = {
        {h + g, h + g},
        {h - g, h - g},
        {-1.0 * (h + g), h + g},
        {g - h, h - g},
    };
    const Ccmplx places[] = {{0, 0}, {-1e3, 2.5e3}, {9e3, 9e3}};
    for (double size : {1e-3, 0.5, 1.0, 1e2, 1e4})
        for (const Ccmplx& o : places)
            for (const auto& c : slanted) {
                Ccmplx vertex(9, 9), point(9, 9);
                // The second line is given by points at 0.5 and 1 times g, neither of them the
                // vertex, so the vertex has to be computed.
                ASSERT_TRUE(BisectorOfAngleContainingPoint(o + size * c.p, o, o + size * h, o + 0.5 * size * g,
                                                           o + size * g, vertex, point));
                EXPECT_TRUE(Near(vertex, o, 1e-9 * size + 1e-11)) << size << o;
                // c.point is not multiplied by size, because the unit step doesn't depend on how
                // far apart the given points are.
                EXPECT_TRUE(Near(point, o + c.point, 1e-9)) << c.p << size << o;
            }

    Ccmplx vertex(9, 9), point(9, 9);
    // Parallel lines have no vertex: the call returns false and leaves both outputs at their
    // nines.
    EXPECT_FALSE(BisectorOfAngleContainingPoint({2, 3}, {0, 0}, {1, 0}, {0, 1}, {1, 1}, vertex, point));
    EXPECT_EQ(vertex, Ccmplx(9, 9));
    EXPECT_EQ(point, Ccmplx(9, 9));
}

TEST_F(Advance, CentresOfArcsSeeingSegment)
{
    const Ccmplx ab[2] = {{0, 0}, {2, 0}};
    Ccmplx out[2];
    // For a right angle both centres fall on the middle of the chord. The count is then 1, yet
    // both slots are filled.
    ASSERT_EQ(CentresOfArcsSeeingSegment(ab, kPi / 2, out), 1);
    EXPECT_TRUE(Near(out[0], {1, 0}));
    EXPECT_TRUE(Near(out[1], {1, 0}));

    // An angle and its supplement give the same two circles in the same order. For a chord of 2
    // the centres lie 1 / tan 60, about 0.577, to either side of its middle.
    for (const double w : {kPi / 3, 2 * kPi / 3}) {
        ASSERT_EQ(CentresOfArcsSeeingSegment(ab, w, out), 2);
        const double k = 1 / std::tan(kPi / 3);
        EXPECT_TRUE(Near(out[0], {1, k}));   // left of A -> B first
        EXPECT_TRUE(Near(out[1], {1, -k}));
        for (const Ccmplx& c : out) {
            const double r = (c - ab[0]).Abs();
            EXPECT_NEAR((c - ab[1]).Abs(), r, 1e-12);
            // Half the chord is r * sin w: here r is about 1.1547, and times sin 60 that gives 1.
            EXPECT_NEAR(1, r * std::sin(kPi / 3), 1e-12);  // half the chord
        }
    }

    Ccmplx untouched[2] = {{9, 9}, {9, 9}};
    // At 0 and at pi the centre would run off to infinity or onto the chord's line without a
    // circle, so the count is 0 and nothing is written.
    EXPECT_EQ(CentresOfArcsSeeingSegment(ab, 0, untouched), 0);
    EXPECT_EQ(CentresOfArcsSeeingSegment(ab, kPi, untouched), 0);
    EXPECT_EQ(untouched[0], Ccmplx(9, 9));

    // A chord of no length: the point itself, not NaN.
    const Ccmplx point[2] = {{3, 3}, {3, 3}};
    ASSERT_EQ(CentresOfArcsSeeingSegment(point, kPi / 3, out), 2);
    EXPECT_EQ(out[0], Ccmplx(3, 3));
    EXPECT_EQ(out[1], Ccmplx(3, 3));
}

TEST_F(Advance, CircleTangentToThreeSides)
{
    // Four points make three sides: x = 0, y = 0 and x = 2. The circle has its centre at (1, 1)
    // and radius 1, and the second output is where it touches the middle side.
    const Ccmplx p[4] = {{0, 2}, {0, 0}, {2, 0}, {2, 2}};
    Ccmplx out[2];
    ASSERT_TRUE(CircleTangentToThreeSides(p, out));
    EXPECT_TRUE(Near(out[0], {1, 1}));
    EXPECT_TRUE(Near(out[1], {1, 0}));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(DistanceToLine(out[0], p[i], p[i + 1]), 1, 1e-12) << i;

    // Collinear sides: no bisectors meet, the centre falls back to the origin.
    const Ccmplx flat[4] = {{0, 5}, {1, 5}, {2, 5}, {3, 5}};
    // The call still returns true for this input, so the result alone doesn't tell a caller that
    // there was no proper circle.
    ASSERT_TRUE(CircleTangentToThreeSides(flat, out));
    EXPECT_EQ(out[0], Ccmplx(0, 0));
}

TEST_F(Advance, PointOnDiameterCircle)
{
    Ccmplx out;
    // The circle has its centre at (2, 0) and radius 2. The point is moved along the ray from the
    // centre until it meets the circle, so (2, 5) comes down to (2, 2).
    PointOnDiameterCircle(out, {2, 5}, {0, 0}, {4, 0});
    EXPECT_TRUE(Near(out, {2, 2}));
    PointOnDiameterCircle(out, {10, 0}, {0, 0}, {4, 0});
    EXPECT_TRUE(Near(out, {4, 0}));
    // The centre itself has no direction to move in and is returned as it is, off the circle.
    PointOnDiameterCircle(out, {2, 0}, {0, 0}, {4, 0});
    EXPECT_EQ(out, Ccmplx(2, 0));
}

TEST_F(Advance, Constants)
{
    EXPECT_NEAR(s_sqrt2 * s_sqrt2, 2, 1e-12);
    EXPECT_NEAR(s_sqrt3 * s_sqrt3, 3, 1e-12);
    EXPECT_EQ(s_fullTurn, 6.283185307179586);
    EXPECT_NEAR(s_degree * s_degreesPerRadian, 1, 1e-15);
    EXPECT_NEAR(s_largeCircleTurn.x, std::cos(s_largeCircleStep), 1e-15);
    // 240 steps make a full turn, 1.5 degrees each. The stored cosine checked above must change
    // together with the step.
    EXPECT_NEAR(s_largeCircleStep * 240, s_fullTurn, 1e-12);
}

// --- LinesAngle --------------------------------------------------------------------

TEST_F(Advance, LinesAngleSignsFollowThePickedPoint)
{
    const Ccmplx xAxis[2] = {{0, 0}, {1, 0}};
    const Ccmplx yAxis[2] = {{0, 0}, {0, 1}};
    const double h = std::sqrt(0.5);
    struct Case {
        Ccmplx picked;
        int sign1, sign2;
        double step;
        Ccmplx division;
    };
    // Each sign tells on which side of the vertex, along its line, the picked point lies. For (-3,
    // 2) the arms are (-1, 0) and (0, 1). The turn from the first to the second is -pi/2, two
    // parts make the step -pi/4, and the first division point is (-h, h).
    const Case cases[] = {
        {{3, 2}, 1, 1, kPi / 4, {h, h}},
        {{-3, -2}, -1, -1, kPi / 4, {-h, -h}},
        {{-3, 2}, -1, 1, -kPi / 4, {-h, h}},
        {{3, -2}, 1, -1, -kPi / 4, {h, -h}},
    };
    for (const Case& c : cases) {
        // Two parts, with both signs starting at 1; the picked point has to overrule them.
        LinesAngle angle(2, 1, 1);
        angle.SetFromLines(xAxis, yAxis, c.picked);
        EXPECT_EQ(angle.m_sign1, c.sign1) << c.picked;
        EXPECT_EQ(angle.m_sign2, c.sign2) << c.picked;
        EXPECT_NEAR(angle.m_step, c.step, 1e-12) << c.picked;
        EXPECT_TRUE(Near(angle.m_division, c.division)) << c.picked;
    }
}

TEST_F(Advance, LinesAngleDivisionPointsReachTheSecondArm)
{
    const Ccmplx pts[3] = {{1, 1}, {3, 1}, {1, 2}};  // V, A, B
    LinesAngle angle(3, 1, 1);
    // A picked point of (0, 0) counts as none, so the signs stay at 1. Taken as a real point, it
    // would lie on the negative side of both arms as seen from (1, 1).
    angle.Set(pts, {0, 0});
    EXPECT_NEAR(angle.m_step, kPi / 6, 1e-12);
    // Set has already placed the first division at 30 degrees, so two more turns of 30 reach the
    // second arm at 90. The distance stays that of A, which is 2, although B is just 1 away.
    angle.RotateFourthPoint();
    angle.RotateFourthPoint();
    EXPECT_TRUE(Near(angle.m_division, {1, 3}));  // on the ray V -> B, as far as A
}

TEST_F(Advance, LinesAngleWithoutPickedPointKeepsItsSigns)
{
    const Ccmplx pts[3] = {{0, 0}, {1, 0}, {0, 1}};
    // The first arm is turned round to (-1, 0), so the way to (0, 1) is -pi/2, and half of that is
    // the step.
    LinesAngle angle(2, -1, 1);
    angle.Set(pts, {0, 0});
    EXPECT_EQ(angle.m_sign1, -1);
    EXPECT_EQ(angle.m_sign2, 1);
    EXPECT_NEAR(angle.m_step, -kPi / 4, 1e-12);
}

TEST_F(Advance, LinesAngleOfParallelLinesStaysAtTheOrigin)
{
    const Ccmplx a[2] = {{0, 0}, {1, 0}};
    const Ccmplx b[2] = {{0, 1}, {1, 1}};
    LinesAngle angle(4, 1, 1);
    // Without a crossing there is no vertex; the points and the step stay at zero, and the
    // division point must not turn into NaN.
    angle.SetFromLines(a, b, {3, 3});
    EXPECT_EQ(angle.m_vertex, Ccmplx(0, 0));
    EXPECT_EQ(angle.m_pointA, Ccmplx(0, 0));
    EXPECT_EQ(angle.m_pointB, Ccmplx(0, 0));
    EXPECT_EQ(angle.m_step, 0);
    EXPECT_TRUE(std::isfinite(angle.m_division.x));
}

TEST_F(Advance, LinesAngleWithNoPartsDoesNotDivide)
{
    const Ccmplx pts[3] = {{0, 0}, {1, 0}, {0, 1}};
    // Zero parts must not lead to a division by zero: the step is 0 and the division point stays
    // on the first arm, at A.
    LinesAngle angle(0, 1, 1);
    angle.Set(pts, {1, 1});
    EXPECT_EQ(angle.m_step, 0);
    EXPECT_TRUE(Near(angle.m_division, {1, 0}));
}

} // namespace
