// Projections, intersections, line equations, orientation tests and the
// elementary point maps.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomTestSupport.h"
#include "core/CmplxElementary.h"

namespace {

using geoma::Near;
using geoma::OnLine;

// Checks plane geometry routines against small tables of figures whose answers can be worked out
// by hand. A typical test loops over rows, passes points or two-point arrays standing for lines,
// and compares the result through Near, often adding a property such as perpendicularity that does
// not depend on the expected value. Outputs are often preset to a marker such as (7, 7), which
// shows whether a failing call left them alone; other tests pass one variable as both input and
// output. The fixture sets s_eps to 1e-6 before a test and restores the old value afterwards, so
// no test depends on another's tolerances.
class Elementary : public geoma::GeomTest {};

// --- Projection and distances -------------------------------------------

TEST_F(Elementary, ProjectionIsTheFootOfThePerpendicular)
{
    struct Case {
        Ccmplx p, a, b, foot;
    };
    const Case cases[] = {
        {{3, 4}, {0, 0}, {10, 0}, {3, 0}},
        {{-2, 1}, {0, 0}, {1, 0}, {-2, 0}},  // beyond A: the line, not the segment
        {{0, 2}, {0, 0}, {2, 2}, {1, 1}},
        {{5, 5}, {1, 1}, {3, 3}, {5, 5}},    // already on the line
        {{1e6, 3}, {0, 0}, {0, 1}, {0, 3}},
    };
    for (const Case& c : cases) {
        Ccmplx out;
        ProjectOnLine(out, c.p, c.a, c.b);
        EXPECT_TRUE(Near(out, c.foot));
        EXPECT_TRUE(OnLine(out, c.a, c.b));
        // Being on the line is not enough to be the foot: the step from P to the result must also
        // be at right angles to AB.
        EXPECT_NEAR(Dot(c.p - out, c.b - c.a), 0, 1e-6);

        const Ccmplx line[2] = {c.a, c.b};
        Ccmplx viaPair;
        ProjectOnLinePair(c.p, line, viaPair);
        EXPECT_EQ(viaPair, out);

        // The parameter counts lengths of AB from A and is not clamped to 0..1. For P = (-2, 1)
        // with A = (0, 0) and B = (1, 0) it is -2, and A + t(B - A) gives the foot (-2, 0) beyond
        // A.
        double t = 0;
        ProjectionParameterOnLine(c.a, c.b, c.p, &t);
        EXPECT_TRUE(Near(c.a + t * (c.b - c.a), out));
        EXPECT_NEAR(DistanceToLine(c.p, c.a, c.b), (c.p - c.foot).Abs(), 1e-9);
    }
}

TEST_F(Elementary, ProjectionMayWriteOverItsInput)
{
    // P is both the output and the point projected, so the result is right only if the input is
    // used before it is overwritten.
    Ccmplx p(3, 4);
    ProjectOnLine(p, p, Ccmplx(0, 0), Ccmplx(1, 0));
    EXPECT_TRUE(Near(p, {3, 0}));
}

// Two equal points give no direction, and dividing by their squared length would divide by zero.
// The pair form is expected to fall back to the point itself, wherever P lies.
TEST_F(Elementary, APairOfOneRepeatedPointProjectsOntoThatPoint)
{
    const Ccmplx same[2] = {{2, -1}, {2, -1}};
    for (const Ccmplx p : {Ccmplx(5, 7), Ccmplx(2, -1), Ccmplx(-1e9, 0)}) {
        // The preset (99, 99) makes a call that returns without writing fail the comparison.
        Ccmplx out(99, 99);
        ProjectOnLinePair(p, same, out);
        EXPECT_EQ(out, Ccmplx(2, -1));
    }
    // The output may be the point projected.
    Ccmplx p(5, 7);
    ProjectOnLinePair(p, same, p);
    EXPECT_EQ(p, Ccmplx(2, -1));
}

// The sign is that of the cross product of the line's direction with P - A. For (1, 3) and
// direction (2, 0) the cross product is 6, and dividing by the length 2 gives 3. Swapping the two
// points of the line flips the direction and so the sign.
TEST_F(Elementary, SignedDistanceIsPositiveOnTheLeft)
{
    const Ccmplx line[2] = {{0, 0}, {2, 0}};
    EXPECT_DOUBLE_EQ(SignedDistanceToLine({1, 3}, line), 3);
    EXPECT_DOUBLE_EQ(SignedDistanceToLine({1, -3}, line), -3);
    const Ccmplx reversed[2] = {{2, 0}, {0, 0}};
    EXPECT_DOUBLE_EQ(SignedDistanceToLine({1, 3}, reversed), -3);
    // The points are 5e-7 apart, too close to give a usable direction. The expected answer is
    // exactly 0 although (7, 7) is far from both, so a zero here does not prove that the point is
    // on the line.
    const Ccmplx nearlyOnePoint[2] = {{1, 1}, {1 + 5e-7, 1}};
    EXPECT_EQ(SignedDistanceToLine({7, 7}, nearlyOnePoint), 0);
}

TEST_F(Elementary, DistanceToSegmentReportsWhereTheNearestPointIs)
{
    struct Case {
        Ccmplx p, a, b;
        double distance;
        int where;
    };
    // The last column tells where the nearest point is: 0 between the ends, 1 at A, 2 at B, -1
    // when the ends are equal. For (-3, 4) the foot would fall before A, so the distance is
    // measured to A itself: sqrt(9 + 16) = 5.
    const Case cases[] = {
        {{1, 2}, {0, 0}, {2, 0}, 2, 0},
        {{0, 3}, {0, 0}, {2, 0}, 3, 0},    // foot at A: t = 0 is inside
        {{-3, 4}, {0, 0}, {2, 0}, 5, 1},
        {{5, -4}, {0, 0}, {2, 0}, 5, 2},
        {{3, 4}, {0, 0}, {0, 0}, 5, -1},   // equal ends
    };
    for (const Case& c : cases) {
        // No row expects 99, so a call that fails to report the position is caught.
        int where = 99;
        EXPECT_NEAR(DistanceToSegment(c.p, c.a, c.b, &where), c.distance, 1e-9);
        EXPECT_EQ(where, c.where);
    }
}

TEST_F(Elementary, LocalCoordinatesRoundTrip)
{
    const Ccmplx line[2] = {{1, 1}, {4, 5}}; // direction (0.6, 0.8)
    Ccmplx local;
    // The point is built as A + 2 along the line + 3 along the left normal (-0.8, 0.6), which is
    // (-0.2, 4.4). The local result (2, 3) is in units of length, not in multiples of the pair,
    // whose length is 5.
    LineLocalCoordinates({1 + 0.6 * 2 - 0.8 * 3, 1 + 0.8 * 2 + 0.6 * 3}, line, local);
    EXPECT_TRUE(Near(local, {2, 3}));
    Ccmplx back;
    FromLineLocalCoordinates(local, line, back);
    EXPECT_TRUE(Near(back, {1 + 0.6 * 2 - 0.8 * 3, 1 + 0.8 * 2 + 0.6 * 3}));
}

// The first call uses the perpendicular to AB through A, here x = 1, and the second the one
// through the midpoint, x = 3, so (7, 9) keeps its height in both. The last bisector is x + y = 2,
// whose nearest point to the origin is (1, 1).
TEST_F(Elementary, PerpendicularProjections)
{
    Ccmplx out;
    ProjectOnPerpendicularAt(out, {1, 1}, {5, 1}, {7, 9});
    EXPECT_TRUE(Near(out, {1, 9}));
    ProjectOnPerpendicularBisector(out, {1, 1}, {5, 1}, {7, 9});
    EXPECT_TRUE(Near(out, {3, 9}));
    ProjectOnPerpendicularBisector(out, {0, 0}, {2, 2}, {0, 0});
    EXPECT_TRUE(Near(out, {1, 1}));
}

TEST_F(Elementary, SnapToOctantLineTakesTheNearestOfFourDirections)
{
    struct Case {
        Ccmplx p, expected;
    };
    const Ccmplx o(1, 1);
    // Directions are taken from o = (1, 1), not from the origin. (3.1, 2.9) is offset by (2.1,
    // 1.9); its projection on the diagonal is (2, 2), which added to o gives (3, 3). The snapped
    // point is thus a projection and does not keep the distance from o.
    const Case cases[] = {
        {{4, 1.5}, {4, 1}},         // horizontal
        {{3.1, 2.9}, {3, 3}},       // diagonal
        {{1.2, -5}, {1, -5}},       // vertical
        {{-1.9, 4.1}, {-2, 4}},     // antidiagonal
        {{1, 1}, {1, 1}},           // a tie of all four: the horizontal line
    };
    for (const Case& c : cases) {
        Ccmplx out;
        SnapToOctantLine(out, c.p, o);
        EXPECT_TRUE(Near(out, c.expected)) << c.p;
    }
}

// --- Intersections --------------------------------------------------------

TEST_F(Elementary, IntersectLinesMeetsOnBothLines)
{
    struct Case {
        Ccmplx p0, p1, q0, q1, expected;
    };
    // In the last row the first line is (1 + 2t, 2 + 3t) and the second x + y = 10, so 3 + 5t =
    // 10, t = 1.4 and the crossing is (3.8, 6.2). Neither pair has to reach the crossing.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}},
        {{0, 0}, {1, 1}, {0, 2}, {2, 0}, {1, 1}},
        {{-3, 1}, {-2, 1}, {5, 0}, {5, 7}, {5, 1}},  // beyond both pairs
        {{1, 2}, {3, 5}, {0, 10}, {1, 9}, {3.8, 6.2}},
    };
    for (const Case& c : cases) {
        const Ccmplx p[2] = {c.p0, c.p1};
        const Ccmplx q[2] = {c.q0, c.q1};
        Ccmplx out;
        ASSERT_TRUE(IntersectLines(p, q, out));
        EXPECT_TRUE(Near(out, c.expected));
        EXPECT_TRUE(OnLine(out, c.p0, c.p1));
        EXPECT_TRUE(OnLine(out, c.q0, c.q1));
    }
}

// Short sides are not parallel for being short: sides of two sizes of a
// small figure that cross at a small angle meet where they cross, at every
// size and far from the origin; parallel sides never meet, and below the
// unit length sides a millionth of a radian from parallel count as
// parallel whatever their size.
TEST_F(Elementary, ParallelIsJudgedByTheAngleAtEverySize)
{
    for (const double size : {1e-3, 0.0137, 1.0, 1e4}) {
        for (const Ccmplx& place : {Ccmplx(0, 0), Ccmplx(3e3 * size, -7e3 * size)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << place);
            // Both pairs below are centred on this point, so it is the exact crossing whatever the
            // angle.
            const Ccmplx at = place + size * Ccmplx(0.3, 0.2);
            // 15 degrees, 1 degree and 1e-3 radians meet; 0 never does, nor
            // 1e-7 radians for sides below the unit.
            for (const double angle : {0.2618, 0.01745, 1e-3, 0.0, 1e-7}) {
                if (angle == 1e-7 && size > 0.5)
                    continue;
                SCOPED_TRACE(testing::Message() << "angle " << angle);
                const Ccmplx u(1, 0), v(std::cos(angle), std::sin(angle));
                // The pairs have lengths 2 * size and 0.4 * size. At size 1e-3 and angle 1e-3
                // their raw cross product is about 8e-10, so comparing it with a fixed 1e-6 would
                // call these lines parallel although they cross. Dividing by both lengths leaves
                // the sine of the angle, which does not depend on size.
                const Ccmplx p[2] = {at - size * u, at + size * u};
                const Ccmplx q[2] = {at - (0.2 * size) * v, at + (0.2 * size) * v};
                Ccmplx out(7, 7);
                const bool meets = IntersectLines(p, q, out);
                // This branch takes the angles 0 and 1e-7: no crossing is reported and out keeps
                // its marker.
                if (angle < 1e-6) {
                    EXPECT_FALSE(meets);
                    EXPECT_EQ(out, Ccmplx(7, 7));
                    continue;
                }
                ASSERT_TRUE(meets);
                // The crossing is known to the rounding of the points over
                // the sine of the angle.
                const double tol = 1e-12 * (size + place.Abs()) / angle;
                // At size 1, at the origin and with angle 1e-3, the tolerance is 1e-12 / 1e-3 =
                // 1e-9; a flatter crossing is allowed a larger error.
                EXPECT_TRUE(Near(out, at, tol));
            }
        }
    }
}

TEST_F(Elementary, DegenerateLinesReportParallel)
{
    struct Case {
        Ccmplx p0, p1, q0, q1;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 1}, {1, 2}},    // parallel
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},    // the same line
        {{2, 2}, {2, 2}, {0, 0}, {0, 1}},    // a pair of one point
        {{2, 2}, {2, 2}, {5, 5}, {5, 5}},
    };
    for (const Case& c : cases) {
        const Ccmplx p[2] = {c.p0, c.p1};
        const Ccmplx q[2] = {c.q0, c.q1};
        // One marker serves all five calls below, so the single check after them shows that none
        // of them wrote to out.
        Ccmplx out(-9, -9);
        EXPECT_FALSE(IntersectLines(p, q, out));
        EXPECT_FALSE(IntersectRays(p, q, out));
        EXPECT_FALSE(IntersectSegmentLine(p, q, out));
        // Here 0 stands for no single crossing; the negative codes in the table of the ray and
        // segment test belong to lines that do cross.
        EXPECT_EQ(ClassifySegmentIntersection(p, q, out), 0);
        EXPECT_FALSE(IntersectLines4(c.p0, c.p1, c.q0, c.q1, out));
        EXPECT_EQ(out, Ccmplx(-9, -9));
        // This form returns the point itself and has no separate result for failure: parallel
        // lines give (0, 0), the same value as lines that really cross at the origin.
        EXPECT_EQ(LineIntersectionPoint(c.p0, c.p1, c.q0, c.q1), Ccmplx(0, 0));
    }
}

TEST_F(Elementary, IntersectLines4MayWriteOverOneOfItsPoints)
{
    // The output c is also the first point of the second line. The diagonals of the square meet at
    // (1, 1), which comes out only if c is read before it is replaced.
    Ccmplx a(0, 0), b(2, 2), c(0, 2), d(2, 0);
    EXPECT_TRUE(IntersectLines4(a, b, c, d, c));
    EXPECT_TRUE(Near(c, {1, 1}));
}

TEST_F(Elementary, RayAndSegmentVariantsLeaveTheCrossingInOut)
{
    struct Case {
        Ccmplx l1[2], l2[2];
        bool rays, rayLine, segmentRay, segmentLine;
        int classified;
    };
    // All cross at (1, 0).
    const Case cases[] = {
        {{{0, 0}, {2, 0}}, {{1, -1}, {1, 1}}, true, true, true, true, 1},
        {{{3, 0}, {4, 0}}, {{1, -1}, {1, 1}}, false, false, false, false, -1},  // behind L1's start
        {{{0, 0}, {2, 0}}, {{1, 1}, {1, 2}}, false, true, false, true, -2},     // behind L2's start
        {{{0, 0}, {0.5, 0}}, {{1, -2}, {1, -1}}, true, true, false, false, -3},
        {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, false, true, false, true, 1},      // ends meet
    };
    for (const Case& c : cases) {
        Ccmplx out;
        EXPECT_EQ(IntersectRays(c.l1, c.l2, out), c.rays);
        EXPECT_TRUE(Near(out, {1, 0}));
        // Out is cleared between calls so that each has to deliver the crossing itself. It must do
        // so even when it returns false, unlike the parallel case, where out is left as it was.
        out = Ccmplx();
        EXPECT_EQ(IntersectRayLine(c.l1, c.l2, out), c.rayLine);
        EXPECT_TRUE(Near(out, {1, 0}));
        out = Ccmplx();
        EXPECT_EQ(IntersectSegmentRay(c.l1, c.l2, out), c.segmentRay);
        EXPECT_TRUE(Near(out, {1, 0}));
        out = Ccmplx();
        EXPECT_EQ(IntersectSegmentLine(c.l1, c.l2, out), c.segmentLine);
        EXPECT_TRUE(Near(out, {1, 0}));
        out = Ccmplx();
        EXPECT_EQ(ClassifySegmentIntersection(c.l1, c.l2, out), c.classified);
        EXPECT_TRUE(Near(out, {1, 0}));
    }
}

TEST_F(Elementary, ClassifyAcceptsAnEndPoint)
{
    const Ccmplx s1[2] = {{0, 0}, {1, 0}};
    const Ccmplx s2[2] = {{1, 0}, {1, 1}};
    Ccmplx out;
    EXPECT_EQ(ClassifySegmentIntersection(s1, s2, out), 1);
    EXPECT_EQ(out, Ccmplx(1, 0));
}

TEST_F(Elementary, BisectorMeetsLine)
{
    Ccmplx out;
    // The bisector of (0, 0) and (4, 0) is x = 2, which meets y = 1 at (2, 1). The next check uses
    // the defining property instead: equal distance from both points, here sqrt(5).
    ASSERT_TRUE(IntersectBisectorWithLine({0, 0}, {4, 0}, {0, 1}, {1, 1}, out));
    EXPECT_TRUE(Near(out, {2, 1}));
    EXPECT_NEAR((out - Ccmplx(0, 0)).Abs(), (out - Ccmplx(4, 0)).Abs(), 1e-12);
    // The bisector of AB is vertical: a vertical line never meets it.
    Ccmplx untouched(5, 5);
    EXPECT_FALSE(IntersectBisectorWithLine({0, 0}, {4, 0}, {7, 0}, {7, 1}, untouched));
    EXPECT_EQ(untouched, Ccmplx(5, 5));
}

TEST_F(Elementary, ParallelConstructions)
{
    const Ccmplx lineA[2] = {{0, 0}, {4, 0}};
    const Ccmplx lineB[2] = {{0, 0}, {1, 1}};
    Ccmplx out;
    // From (3, 2) the line goes back along (1, 1) until its height is 0, two steps down, and lands
    // on (1, 0). Only the direction of lineB matters, not where it lies.
    ASSERT_TRUE(ParallelThroughPointMeetsLine({3, 2}, lineA, lineB, out));
    EXPECT_TRUE(Near(out, {1, 0}));
    EXPECT_NEAR(Cross(out - Ccmplx(3, 2), lineB[1] - lineB[0]), 0, 1e-12);

    Ccmplx untouched(9, 9);
    const Ccmplx parallelToA[2] = {{0, 1}, {2, 1}};
    EXPECT_FALSE(ParallelThroughPointMeetsLine({3, 2}, lineA, parallelToA, untouched));
    EXPECT_EQ(untouched, Ccmplx(9, 9));

    // The same construction with line A as two points and the direction (1, 1) as the last
    // argument.
    ParallelProjection(out, {3, 2}, {0, 0}, {4, 0}, {1, 1});
    EXPECT_TRUE(Near(out, {1, 0}));
}

// The parallel through a point meets a line where it crosses it at every
// size and far from the origin, however short the pairs that give the two
// lines: a small figure is judged by its angles as a large one is.
TEST_F(Elementary, ParallelThroughPointMeetsLineAtEverySize)
{
    for (const double size : {1e-3, 0.0137, 1.0, 1e4}) {
        for (const Ccmplx& place : {Ccmplx(0, 0), Ccmplx(3e3 * size, -7e3 * size)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << place);
            // Line A along x through place; direction B at 30 degrees and,
            // shorter, at 90 degrees; P above line A.
            const Ccmplx lineA[2] = {place, place + Ccmplx(0.4 * size, 0)};
            const Ccmplx p = place + size * Ccmplx(0.7, 0.5);
            for (const double angle : {0.5236, 1.5708}) {
                SCOPED_TRACE(testing::Message() << "angle " << angle);
                const Ccmplx dir(std::cos(angle), std::sin(angle));
                // Line B is moved away by (2, 2) * size to show that its position has no
                // influence. At size 1e-3 and 30 degrees the cross product of the two pairs is
                // 0.4e-3 * 0.3e-3 * 0.5 = 6e-8, which a fixed limit of 1e-6 would take for
                // parallel.
                const Ccmplx lineB[2] = {place + size * Ccmplx(2, 2), place + size * Ccmplx(2, 2) + (0.3 * size) * dir};
                Ccmplx out(7, 7);
                ASSERT_TRUE(ParallelThroughPointMeetsLine(p, lineA, lineB, out));
                // Out lies on line A, and P reaches it along B.
                const Ccmplx expected = p - (0.5 * size / dir.y) * dir;
                EXPECT_TRUE(Near(out, expected, 1e-12 * (size + place.Abs())));
            }
            // Line B parallel to A gives nothing and leaves out alone.
            const Ccmplx parallel[2] = {place + size * Ccmplx(0, 1), place + size * Ccmplx(0.3, 1)};
            Ccmplx untouched(9, 9);
            EXPECT_FALSE(ParallelThroughPointMeetsLine(p, lineA, parallel, untouched));
            EXPECT_EQ(untouched, Ccmplx(9, 9));
        }
    }
}

TEST_F(Elementary, Concurrency)
{
    const Ccmplx l1[2] = {{0, 0}, {1, 0}};
    const Ccmplx l2[2] = {{0, 0}, {0, 1}};
    const Ccmplx through[2] = {{-1, -1}, {1, 1}};
    // This line passes through (0, 1) and so misses the origin, where l1 and l2 cross.
    const Ccmplx missing[2] = {{-1, 0.5}, {1, 1.5}};
    const Ccmplx parallel[2] = {{0, 1}, {1, 1}};
    EXPECT_TRUE(AreConcurrent(l1, l2, through));
    EXPECT_FALSE(AreConcurrent(l1, l2, missing));
    // The first two lines have no common point, so the answer is false whatever the third one is.
    EXPECT_FALSE(AreConcurrent(l1, parallel, through));
}

TEST_F(Elementary, IntersectIntervals)
{
    struct Case {
        double a0, a1, b0, b1;
        bool result;
        double lo, hi;
    };
    const Case cases[] = {
        {0, 5, 3, 8, true, 3, 5},
        {0, 5, 1, 2, true, 1, 2},
        {0, 5, 5, 8, false, 5, 8},  // touching is empty
        {0, 5, 6, 8, false, 6, 8},
    };
    for (const Case& c : cases) {
        // The second interval is both input and output, hence the copies. On success it becomes
        // the overlap, the larger start and the smaller end: 0..5 with 3..8 gives 3..5. On failure
        // it keeps its old ends, as the rows ending in 5, 8 and 6, 8 show.
        double b0 = c.b0, b1 = c.b1;
        EXPECT_EQ(IntersectIntervals(c.a0, c.a1, b0, b1), c.result);
        EXPECT_EQ(b0, c.lo);
        EXPECT_EQ(b1, c.hi);
    }
}

// --- Line equations --------------------------------------------------------

TEST_F(Elementary, LineEquationOfTwoPoints)
{
    const Ccmplx s[3] = {{1, 2}, {4, 6}, {0, 0}};
    double e[3];
    // The coefficients are a = y0 - y1 = -4, b = x1 - x0 = 3 and c chosen so that the first point
    // satisfies ax + by + c = 0: -4 + 6 - 2 = 0. The third point takes no part and serves below as
    // a point off the line.
    LineEquation(s, e);
    EXPECT_EQ(e[0], -4);
    EXPECT_EQ(e[1], 3);
    EXPECT_EQ(e[2], -2);
    EXPECT_TRUE(IsOnLineEquation(e, s[0]));
    EXPECT_TRUE(IsOnLineEquation(e, s[1]));
    EXPECT_FALSE(IsOnLineEquation(e, s[2]));

    // The first two points are only 1e-7 apart, so the third takes the place of the second. The
    // line through (1, 2) and (3, 2) gives a = 0, b = 2, c = -4, which is y = 2.
    const Ccmplx fallback[3] = {{1, 2}, {1, 2 + 1e-7}, {3, 2}};
    LineEquationWithFallback(fallback, e);
    EXPECT_EQ(e[0], 0);
    EXPECT_EQ(e[1], 2);
    EXPECT_EQ(e[2], -4);
}

TEST_F(Elementary, LineFromEquation)
{
    struct Case {
        double abc[3];
        int result;
        Ccmplx p0, p1;
    };
    // In the rows that give a line, the second point is the first plus (-b, a): for 2y - 4 = 0
    // that is (0, 2) + (-2, 0). All zeros also return 1, with both points at the origin, so a
    // result of 1 does not promise two distinct points.
    const Case cases[] = {
        {{0, 0, 5}, 0, {7, 7}, {7, 7}},     // no line: out unchanged
        {{0, 2, -4}, 1, {0, 2}, {-2, 2}},
        {{1, 1, 0}, 1, {0, 0}, {-1, 1}},
        {{2, 0, -6}, 1, {3, 0}, {3, 2}},
        {{0, 0, 0}, 1, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        Ccmplx out[2] = {{7, 7}, {7, 7}};
        EXPECT_EQ(LineFromEquation(c.abc, out), c.result);
        EXPECT_TRUE(Near(out[0], c.p0));
        EXPECT_TRUE(Near(out[1], c.p1));
        if (c.result == 1) {
            EXPECT_TRUE(IsOnLineEquation(c.abc, out[0]));
            EXPECT_TRUE(IsOnLineEquation(c.abc, out[1]));
        }
    }
}

// The equation of the line through two points of a figure, with its
// coefficients at the scales its lengths give them (a, b a length, a squared
// length as of a polar, a cubed one): the line found passes through both
// points and its two points stay apart.
TEST_F(Elementary, LineFromEquationAtEverySize)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        for (const Ccmplx& place : {Ccmplx(0, 0), Ccmplx(1234.5, -987.25)}) {
            for (double coefficientScale : {1.0, size, size * size}) {
                SCOPED_TRACE(testing::Message() << "size " << size << " at " << place.x << ", " << place.y
                                                << ", coefficients x " << coefficientScale);
                const Ccmplx p = place + size * Ccmplx(0.3, 0.1);
                const Ccmplx q = place + size * Ccmplx(-0.4, 0.6);
                // With c = q.x * p.y - p.x * q.y both points satisfy the equation, and a common
                // factor does not change the line. The coefficients still vary widely: a is 0.5 *
                // size * coefficientScale, from 5e-10 at the smallest setting to 5e11 at the
                // largest.
                const double abc[3] = {coefficientScale * (q.y - p.y), coefficientScale * (p.x - q.x),
                                       coefficientScale * (q.x * p.y - p.x * q.y)};
                Ccmplx out[2];
                ASSERT_EQ(LineFromEquation(abc, out), 1);
                // Stepping by (-b, a) alone would put the points about 8.6e-10 apart at the
                // smallest coefficients, so they are checked for being distinct before a distance
                // to their line is trusted.
                EXPECT_FALSE(PointsCoincide(out[0], out[1]));
                EXPECT_LT(DistanceToLine(p, out[0], out[1]), 1e-9 * (size + place.Abs()));
                EXPECT_LT(DistanceToLine(q, out[0], out[1]), 1e-9 * (size + place.Abs()));
            }
        }
    }
}

TEST_F(Elementary, IntersectLineEquations)
{
    const double e1[3] = {1, -1, 0};   // y = x
    const double e2[3] = {1, 1, -4};   // x + y = 4
    // Here a and b are twice those of e1, so the determinant 1 * -2 - (-1) * 2 is 0, while c
    // differs and the lines have no common point.
    const double e3[3] = {2, -2, 5};   // parallel to e1
    Ccmplx out(8, 8);
    ASSERT_TRUE(IntersectLineEquations(e1, e2, out));
    EXPECT_TRUE(Near(out, {2, 2}));
    EXPECT_TRUE(IsOnLineEquation(e1, out) && IsOnLineEquation(e2, out));
    Ccmplx untouched(8, 8);
    EXPECT_FALSE(IntersectLineEquations(e1, e3, untouched));
    EXPECT_EQ(untouched, Ccmplx(8, 8));
}

// --- Orientation, collinearity and position --------------------------------

TEST_F(Elementary, OrientationAndCollinearity)
{
    // The value is the cross product of B - A and C - A, twice the signed area: 2 * 3 = 6,
    // positive for a left turn.
    EXPECT_EQ(OrientationValue({0, 0}, {2, 0}, {0, 3}), 6);
    EXPECT_EQ(OrientationValue({0, 0}, {2, 0}, {0, -3}), -6);

    const Ccmplx collinear[3] = {{0, 0}, {1, 1}, {3, 3}};
    const Ccmplx turning[3] = {{0, 0}, {1, 1}, {3, 2}};
    EXPECT_TRUE(AreCollinear(collinear));
    EXPECT_TRUE(AreCollinearRecord(collinear));
    EXPECT_TRUE(AreCollinear3(collinear[0], collinear[1], collinear[2]));
    EXPECT_FALSE(AreCollinear(turning));
    EXPECT_FALSE(AreCollinearRecord(turning));
    // Scale-dependent: a small triangle counts as collinear.
    EXPECT_TRUE(AreCollinear3({0, 0}, {5e-4, 0}, {0, 5e-4}));

    const Ccmplx line[2] = {{0, 0}, {1, 2}};
    const Ccmplx on[3] = {{2, 4}, {-1, -2}, {0.5, 1}};
    const Ccmplx mixed[3] = {{2, 4}, {1, 1}, {0.5, 1}};
    EXPECT_TRUE(AllOnLine(line, on, 3));
    EXPECT_FALSE(AllOnLine(line, mixed, 3));
    // With a count of 0 there is nothing to contradict the claim, and the null array must not be
    // read.
    EXPECT_TRUE(AllOnLine(line, nullptr, 0));
    EXPECT_TRUE(BothOnLine(line, on));
    // Starting at mixed + 1 puts the stray point (1, 1) first of the two examined.
    EXPECT_FALSE(BothOnLine(line, mixed + 1));
    EXPECT_TRUE(IsOnLineOfPair(line, {3, 6}));
}

TEST_F(Elementary, NoThreeCollinear)
{
    const Ccmplx square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The collinear points are the first, second and fourth, so testing only consecutive triples
    // would miss them.
    const Ccmplx withLine[4] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}};
    EXPECT_TRUE(NoThreeCollinear(square, 4));
    EXPECT_FALSE(NoThreeCollinear(withLine, 4));
    EXPECT_TRUE(NoThreeCollinear(withLine, 2));
    EXPECT_TRUE(NoThreeCollinear(nullptr, 0));
}

TEST_F(Elementary, SidesOfALine)
{
    const Ccmplx s[2] = {{0, 0}, {1, 0}};
    EXPECT_TRUE(AreOnSameSide(s, {0, 1}, {5, 2}));
    EXPECT_TRUE(AreOnSameSide(s, {0, -1}, {5, -2}));
    EXPECT_FALSE(AreOnSameSide(s, {0, 1}, {5, -2}));
    EXPECT_FALSE(AreOnSameSide(s, {3, 0}, {5, 2}));  // P on the line
    EXPECT_FALSE(AreOnSameSide(s, {3, 0}, {5, 0}));

    Ccmplx seg[2] = {{0, 0}, {1, 0}};
    // The point (0, -1) is to the right of the segment, since the cross product is -1, so the ends
    // are swapped. The segment stays swapped for the second call, where the cross product is 0 and
    // nothing changes.
    OrientSegmentLeftOf({0, -1}, seg);
    EXPECT_EQ(seg[0], Ccmplx(1, 0));
    EXPECT_GE(Cross(seg[1] - seg[0], Ccmplx(0, -1) - seg[0]), 0);
    OrientSegmentLeftOf({5, 0}, seg);  // on the line: no swap
    EXPECT_EQ(seg[0], Ccmplx(1, 0));
}

TEST_F(Elementary, WithinSegmentAndOnRay)
{
    const Ccmplx s[2] = {{0, 0}, {2, 0}};
    struct Case {
        Ccmplx x;
        bool within, onRay;
    };
    // The segment is closed at both ends, while the ray leaves out its start, the same convention
    // as in IntersectRays.
    const Case cases[] = {
        {{0, 0}, true, false},   // the start: within, but not on the ray
        {{2, 0}, true, true},
        {{1, 0}, true, true},
        {{5, 0}, false, true},
        {{-1, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWithinSegment(c.x, s), c.within) << c.x;
        EXPECT_EQ(IsWithinSegment(c.x, s[0], s[1]), c.within) << c.x;
        EXPECT_EQ(IsOnRayOfPair(c.x, s), c.onRay) << c.x;
    }
}

TEST_F(Elementary, OrderPairAlong)
{
    struct Case {
        Ccmplx a, b;
        int mode;
        bool swapped;
    };
    // Mode 0 puts the smaller x first, 1 the larger y, 2 the larger x and 3 the smaller y. Equal
    // keys are not swapped in the rows that test them, and the modes 4 and -1 leave the pair as it
    // is.
    const Case cases[] = {
        {{2, 0}, {1, 5}, 0, true},  {{1, 0}, {2, 5}, 0, false}, {{1, 0}, {1, 5}, 0, false},
        {{0, 1}, {5, 2}, 1, true},  {{0, 2}, {5, 1}, 1, false}, {{0, 2}, {5, 2}, 1, false},
        {{1, 0}, {2, 5}, 2, true},  {{2, 0}, {1, 5}, 2, false},
        {{0, 2}, {5, 1}, 3, true},  {{0, 1}, {5, 2}, 3, false},
        {{2, 0}, {1, 5}, 4, false}, {{2, 0}, {1, 5}, -1, false},
    };
    for (const Case& c : cases) {
        Ccmplx a = c.a, b = c.b;
        OrderPairAlong(a, b, c.mode);
        EXPECT_EQ(a, c.swapped ? c.b : c.a) << "mode " << c.mode;
        EXPECT_EQ(b, c.swapped ? c.a : c.b) << "mode " << c.mode;
    }
}

TEST_F(Elementary, FilterPointsOnRayOrSegment)
{
    const Ccmplx line[2] = {{0, 0}, {2, 0}};
    const Ccmplx pts[5] = {{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}};
    Ccmplx out[5];
    // 'G' keeps the points of the ray without its start, and '=' those of the closed segment. The
    // kept points are packed at the front of out in their input order; the return value is how
    // many there are.
    ASSERT_EQ(FilterPointsOnRayOrSegment('G', pts, 5, line, out), 3);
    EXPECT_EQ(out[0], Ccmplx(1, 0));
    EXPECT_EQ(out[1], Ccmplx(2, 0));
    EXPECT_EQ(out[2], Ccmplx(3, 0));
    ASSERT_EQ(FilterPointsOnRayOrSegment('=', pts, 5, line, out), 3);
    EXPECT_EQ(out[0], Ccmplx(0, 0));
    EXPECT_EQ(out[2], Ccmplx(2, 0));
    EXPECT_EQ(FilterPointsOnRayOrSegment('<', pts, 5, line, out), 0);
}

// --- Point maps -------------------------------------------------------------

TEST_F(Elementary, PointMaps)
{
    const Ccmplx c(1, 2);
    Ccmplx out;
    // The image is c + k(P - c) = (1, 2) - 2 * (2, 1) = (-3, 0); a negative factor puts it on the
    // other side of the centre.
    Homothety(out, {3, 3}, c, -2);
    EXPECT_TRUE(Near(out, {-3, 0}));

    // The distance from the centre becomes r * r / d = 4 / 4 = 1. A negative radius gives the same
    // distance on the opposite side.
    Invert(out, c + Ccmplx(4, 0), c, 2);
    EXPECT_TRUE(Near(out, c + Ccmplx(1, 0)));
    Invert(out, c + Ccmplx(4, 0), c, -2);
    EXPECT_TRUE(Near(out, c + Ccmplx(-1, 0)));
    Invert(out, c + Ccmplx(0, 3), c, 3);  // on the circle: fixed
    EXPECT_TRUE(Near(out, c + Ccmplx(0, 3)));

    // Here the centre comes before the point, the reverse of Homothety and Invert: 2c - (4, 4) =
    // (-2, 0). Swapped arguments would give (7, 6).
    ReflectInPoint(out, c, {4, 4});
    EXPECT_TRUE(Near(out, {-2, 0}));
}

TEST_F(Elementary, ReflectionInALine)
{
    struct Case {
        Ccmplx p, a, b, image;
    };
    const Case cases[] = {
        {{1, 3}, {0, 0}, {5, 0}, {1, -3}},
        {{2, 0}, {0, 0}, {1, 1}, {0, 2}},
        {{4, 4}, {0, 0}, {1, 1}, {4, 4}},  // on the line: fixed
    };
    for (const Case& c : cases) {
        Ccmplx out;
        ReflectInLine(out, c.p, c.a, c.b);
        EXPECT_TRUE(Near(out, c.image));
        // Two properties fix a mirror image: the midpoint of the point and its image lies on the
        // line, and the step between them is perpendicular to it.
        EXPECT_TRUE(OnLine(0.5 * (out + c.p), c.a, c.b));
        EXPECT_NEAR(Dot(out - c.p, c.b - c.a), 0, 1e-12);
    }
    Ccmplx p(2, 0);
    // Reflection in y = x exchanges the coordinates, so writing x = 0 before reading the old x
    // would give (0, 0) instead of (0, 2).
    ReflectInLine(p, p, {0, 0}, {1, 1});
    EXPECT_TRUE(Near(p, {0, 2}));
}

} // namespace
