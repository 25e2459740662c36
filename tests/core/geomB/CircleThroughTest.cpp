// Circles through points, spiral similarity centres, Simson constructions and
// the circle-conic translation.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomAssert.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleThrough.h"

using geomtest::Dist;
using geomtest::DistToCircle;

namespace {


// Takes degrees so the tables can name angles directly, and returns an offset from the origin:
// callers add their own centre, as in centre + Polar(deg, radius). Without r the point lies on the
// unit circle, so Polar(100) is a vertex whose circumcentre is known to be the origin.
Ccmplx Polar(double degrees, double r = 1)
{
    const double t = degrees * 3.141592653589793 / 180;
    return {r * std::cos(t), r * std::sin(t)};
}

TEST(Circumcircle, PassesThroughItsPoints)
{
    struct {
        Ccmplx a, b, c;
    } const cases[] = {
        {{0, 0}, {2, 0}, {0, 2}},
        {{-3, 1}, {4, 2.5}, {0.25, -6}},
        {{1e3, 1e3}, {1e3 + 1, 1e3}, {1e3, 1e3 + 2}},
        {Polar(10, 7), Polar(130, 7), Polar(300, 7)},
        // Collinear is decided against the triangle's size: a tiny proper
        // triangle, near the origin or far from it, has its circle.
        {{0, 0}, {0.001, 0}, {0, 0.0005}},
        {{5e3, -5e3}, {5e3 + 2e-4, -5e3}, {5e3, -5e3 + 1e-4}},
    };
    for (const auto& t : cases) {
        Ccmplx centre;
        double radius = 0;
        ASSERT_TRUE(Circumcircle(t.a, t.b, t.c, centre, radius));
        // The tolerance follows the radius but stops shrinking at 1e-3, so it is never below
        // 1e-12. The tiny triangle at 5e3 needs that floor: neighbouring doubles there are already
        // about 9e-13 apart, while its radius is only about 1.1e-4.
        const double tol = 1e-9 * std::fmax(radius, 1e-3);
        EXPECT_LT(DistToCircle(t.a, centre, radius), tol);
        EXPECT_LT(DistToCircle(t.b, centre, radius), tol);
        EXPECT_LT(DistToCircle(t.c, centre, radius), tol);
    }
    // Equal distances alone do not pin the output, so one right triangle is checked by value. Its
    // circumcentre is the midpoint of the hypotenuse from (2, 0) to (0, 2), that is (1, 1), at a
    // distance of sqrt(2) from each vertex.
    Ccmplx centre;
    double radius = 0;
    ASSERT_TRUE(Circumcircle({0, 0}, {2, 0}, {0, 2}, centre, radius));
    EXPECT_POINT_NEAR(centre, Ccmplx(1, 1), 1e-12);
    EXPECT_NEAR(radius, std::sqrt(2.0), 1e-12);
}

TEST(Circumcircle, CollinearTrianglesFailAtEverySize)
{
    // The last row is the first one scaled by 1e-3. Together with the tiny proper triangles of the
    // test above it rules out a fixed length as the measure of collinearity: size alone must
    // neither cause nor prevent a failure.
    struct {
        const char* name;
        Ccmplx a, b, c;
    } const cases[] = {
        {"collinear", {0, 0}, {1, 1}, {3, 3}},
        {"two points equal", {1, 2}, {1, 2}, {3, 5}},
        // Collinear within eps of its size: a height of 1e-7 over a side of 1.
        {"all but collinear", {0, 0}, {1, 0}, {0.5, 1e-7}},
        {"tiny and collinear", {0, 0}, {1e-3, 1e-3}, {3e-3, 3e-3}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // Both outputs start from marker values and are compared exactly afterwards, because a
        // failed call has to leave the caller's centre and radius as they were.
        Ccmplx centre = kUntouched;
        double radius = kUntouchedRadius;
        EXPECT_FALSE(Circumcircle(t.a, t.b, t.c, centre, radius));
        EXPECT_EQ(centre, kUntouched);
        EXPECT_EQ(radius, kUntouchedRadius);
    }
}

TEST(ApolloniusCircle, RatioOfDistances)
{
    // The circle is the set of points X with |XA| = k |XB|. For k = 2 it cuts the axis at (2, 0)
    // and (6, 0), giving centre (4, 0) and radius 2. For k = 0.5 it cuts at (1, 0) and (-3, 0), so
    // the centre moves to the other side of A.
    struct {
        double k;
        Ccmplx centre;
        double radius;
    } const cases[] = {{2, {4, 0}, 2}, {0.5, {-1, 0}, 2}, {3, {3.375, 0}, 1.125}};
    const Ccmplx a(0, 0), b(3, 0);
    for (const auto& t : cases) {
        Ccmplx centre;
        double radius = 0;
        ASSERT_EQ(ApolloniusCircle(a, b, t.k, centre, radius), 1);
        EXPECT_POINT_NEAR(centre, t.centre, 1e-12);
        EXPECT_NEAR(radius, t.radius, 1e-12);
        // Eight points around the circle are held against the defining ratio itself, independently
        // of the table. For k = 2 and deg = 0 the point is (6, 0), at 6 from A and 3 from B.
        for (double deg = 0; deg < 360; deg += 45) {
            const Ccmplx x = centre + Polar(deg, radius);
            EXPECT_NEAR(Dist(x, a), t.k * Dist(x, b), 1e-9);
        }
    }
    // At k = 1 the points of equal distance form the perpendicular bisector, which has no centre.
    // Ratios within 5e-7 of 1 count as 1, as their circle would be enormous.
    for (double k : {1.0, 1 + 5e-7, 1 - 5e-7}) {
        Ccmplx centre = kUntouched;
        double radius = kUntouchedRadius;
        EXPECT_EQ(ApolloniusCircle(a, b, k, centre, radius), 0);
        EXPECT_EQ(centre, kUntouched);
        EXPECT_EQ(radius, kUntouchedRadius);
    }
}

TEST(CircleTangentAtPointThroughPoint, TouchesTheLineAtP)
{
    // P and Q span the tangent line, P is the point of contact and R the further point on the
    // circle. The order of the arguments matters, since swapping P and Q keeps the line but moves
    // the contact.
    const Ccmplx p(1, 1), q(4, 3), r(-2, 5);
    Ccmplx centre;
    double radius = 0;
    ASSERT_TRUE(CircleTangentAtPointThroughPoint(p, q, r, centre, radius));
    EXPECT_LT(DistToCircle(p, centre, radius), 1e-9);
    EXPECT_LT(DistToCircle(r, centre, radius), 1e-9);
    // A centre exactly one radius from the line means the line touches. As P is on both the line
    // and the circle, the contact can only be at P.
    EXPECT_NEAR(geomtest::DistToLine(centre, p, q), radius, 1e-9);

    ASSERT_TRUE(CircleTangentAtPointThroughPoint({0, 0}, {1, 0}, {0, 2}, centre, radius));
    EXPECT_POINT_NEAR(centre, Ccmplx(0, 1), 1e-12);
    EXPECT_NEAR(radius, 1, 1e-12);

    // R = (3, 0) lies on the tangent itself. A circle touching a line at P meets it nowhere else,
    // so there is no solution and the outputs must stay.
    centre = kUntouched;
    radius = kUntouchedRadius;
    EXPECT_FALSE(CircleTangentAtPointThroughPoint({0, 0}, {1, 0}, {3, 0}, centre, radius));
    EXPECT_EQ(centre, kUntouched);
    EXPECT_EQ(radius, kUntouchedRadius);
}

TEST(CircleThroughPointsCentreOnLine, Cases)
{
    // In the first row the bisector of A and B is x = 1, which meets the x axis at (1, 0), at
    // sqrt(1 + 1) from A. In the second, A and B are 5e-7 apart and give no usable bisector, so
    // the centre is the foot (3, 0) of A and the radius 4.
    struct {
        const char* name;
        Ccmplx a, b, p, q;
        int result;
        Ccmplx centre;
        double radius;
    } const cases[] = {
        {"bisector meets the line", {0, 1}, {2, 1}, {-5, 0}, {5, 0}, 1, {1, 0}, std::sqrt(2.0)},
        {"A and B coincide: the foot of A", {3, 4}, {3, 4 + 5e-7}, {-5, 0}, {5, 0}, 1, {3, 0}, 4},
        // The radius is still written, from the centre that was passed in.
        {"bisector parallel to the line", {0, 0}, {0, 2}, {-5, 0}, {5, 0}, 0, kUntouched, std::sqrt(2 * 777.0 * 777)},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Ccmplx centre = kUntouched;
        double radius = kUntouchedRadius;
        EXPECT_EQ(CircleThroughPointsCentreOnLine(t.a, t.b, t.p, t.q, centre, radius), t.result);
        EXPECT_POINT_NEAR(centre, t.centre, 1e-12);
        EXPECT_NEAR(radius, t.radius, 1e-9);
        // A result of 0 leaves no circle to test: the centre is still the marker, and the radius
        // is merely its distance from A.
        if (t.result == 1) {
            // The bound is 1e-6 rather than 1e-9 because of the row where A and B coincide: the
            // radius is measured to A, and B lies 5e-7 further from the centre.
            EXPECT_LT(DistToCircle(t.b, centre, radius), 1e-6);
            EXPECT_LT(geomtest::DistToLine(centre, t.p, t.q), 1e-12);
        }
    }
}

TEST(CircleAtLinesIntersectionThroughPoint, CentreAtTheCrossing)
{
    const Ccmplx xAxis[2] = {{-1, 0}, {1, 0}};
    const Ccmplx yAxis[2] = {{0, -1}, {0, 2}};
    const Ccmplx other[2] = {{0, 3}, {1, 3}};
    Ccmplx centre;
    double radius = 0;
    // The centre is the crossing of the two lines and the radius its distance from the given
    // point, here the 3-4-5 triangle.
    ASSERT_EQ(CircleAtLinesIntersectionThroughPoint({3, 4}, xAxis, yAxis, centre, radius), 1);
    EXPECT_POINT_NEAR(centre, s_zero, 1e-12);
    EXPECT_NEAR(radius, 5, 1e-12);

    // The line y = 3 is parallel to the x axis, so there is no crossing to serve as centre, and
    // neither output is written.
    centre = kUntouched;
    radius = kUntouchedRadius;
    EXPECT_EQ(CircleAtLinesIntersectionThroughPoint({3, 4}, xAxis, other, centre, radius), 0);
    EXPECT_EQ(centre, kUntouched);
    EXPECT_EQ(radius, kUntouchedRadius);
}

TEST(FixCyclicQuadVertex, KeepsTheVertexOnTheCircleOfTheOthers)
{
    // The three other vertices fix the unit circle, and the dragged point is moved along its ray
    // from the centre onto it: (3, 3) becomes (sqrt(0.5), sqrt(0.5)). A point at the centre has no
    // such ray and is stored as it is.
    struct {
        int i;
        Ccmplx p;
        Ccmplx expected;
    } const cases[] = {
        {0, {3, 3}, {std::sqrt(0.5), std::sqrt(0.5)}},
        {2, {-5, 0}, {-1, 0}},
        {3, {0, 0}, {0, 0}}, // at the centre: the centre
        {1, {0.1, 0.9}, Polar(std::atan2(0.9, 0.1) * 180 / 3.141592653589793)},
    };
    for (const auto& t : cases) {
        // The quadrilateral is rebuilt for each case, since the call overwrites the chosen vertex
        // in place.
        Ccmplx v[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        FixCyclicQuadVertex(v, t.p, t.i);
        EXPECT_POINT_NEAR(v[t.i], t.expected, 1e-9);
        const Ccmplx untouched[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (int j = 0; j < 4; ++j) {
            if (j != t.i) {
                EXPECT_EQ(v[j], untouched[j]);
            }
        }
    }
    // The remaining vertices (0, 0), (1, 1) and (2, 2) lie on one line and fix no circle. The
    // vertex then keeps its old place and does not follow the drag to (9, 9).
    Ccmplx collinear[4] = {{5, 5}, {0, 0}, {1, 1}, {2, 2}};
    FixCyclicQuadVertex(collinear, {9, 9}, 0);
    EXPECT_EQ(collinear[0], Ccmplx(5, 5));
}

// The map z -> o + k e^{it} (z - o).
Ccmplx Spiral(const Ccmplx& z, const Ccmplx& o, double k, double degrees)
{
    // Multiplying by the complex number k e^{it} turns and stretches in one step. With o at the
    // origin, k = 0.5 and 180 degrees, (1, 2) goes to (-0.5, -1).
    return o + Polar(degrees, k) * (z - o);
}

TEST(SpiralSimilarityCentre, RecoversTheCentre)
{
    struct {
        const char* name;
        Ccmplx o;
        double k, degrees;
        Ccmplx a0, a1;
    } const cases[] = {
        {"general", {1, 2}, 1.5, 60, {4, -1}, {-2, 3}},
        {"rotation only", {-3, 0.5}, 1, 135, {0, 0}, {2, 5}},
        {"homothety: the first lines are parallel", {1, 1}, 2, 0, {2, 1}, {3, 4}},
        {"half turn", {0, 0}, 0.5, 180, {1, 2}, {5, -1}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const Ccmplx a[2] = {t.a0, t.a1};
        // Each B is the image of the A of the same index under a known map, so the expected centre
        // is simply the o that went in. At 0 and 180 degrees the segment stays parallel to its
        // image, so the lines A0A1 and B0B1 have no crossing to build on.
        const Ccmplx b[2] = {Spiral(t.a0, t.o, t.k, t.degrees), Spiral(t.a1, t.o, t.k, t.degrees)};
        Ccmplx out = kUntouched;
        ASSERT_TRUE(SpiralSimilarityCentre(a, b, out));
        EXPECT_POINT_NEAR(out, t.o, 1e-9);
    }
}

TEST(SpiralSimilarityCentre, SharedAndCoincidentPoints)
{
    // A quarter turn about the origin: P -> M -> Q.
    const Ccmplx p(1, 0), m(0, 1), q(-1, 0);
    Ccmplx out = kUntouched;
    // The map takes P to M and M to Q, so M is at once the end of the first segment and the start
    // of the second. The next block exchanges the indices to reach the mirrored case.
    const Ccmplx a1[2] = {p, m}, b1[2] = {m, q}; // A1 = B0
    ASSERT_TRUE(SpiralSimilarityCentre(a1, b1, out));
    EXPECT_POINT_NEAR(out, s_zero, 1e-9);

    out = kUntouched;
    const Ccmplx a2[2] = {m, p}, b2[2] = {q, m}; // A0 = B1
    ASSERT_TRUE(SpiralSimilarityCentre(a2, b2, out));
    EXPECT_POINT_NEAR(out, s_zero, 1e-9);

    out = kUntouched;
    // The shared point comes first, then the point that maps to it, then its own image.
    ASSERT_TRUE(SpiralCentreAtSharedPoint(m, p, q, out));
    EXPECT_POINT_NEAR(out, s_zero, 1e-9);

    // A0 equals B0, so that point is fixed by the map and is the centre. It is expected back
    // exactly, without rounding from a construction.
    const Ccmplx a3[2] = {{2, 3}, {5, -1}}, b3[2] = {{2, 3}, {0, 7}};
    ASSERT_TRUE(SpiralSimilarityCentre(a3, b3, out));
    EXPECT_EQ(out, Ccmplx(2, 3));
    const Ccmplx a4[2] = {{2, 3}, {5, -1}}, b4[2] = {{0, 7}, {5, -1}};
    ASSERT_TRUE(SpiralSimilarityCentre(a4, b4, out));
    EXPECT_EQ(out, Ccmplx(5, -1));

    // A point that stays where it is is the centre also when both segments
    // lie on one line: a homothety about that point.
    const Ccmplx a5[2] = {{2, 3}, {5, -1}}, b5[2] = {{2, 3}, {8, -5}};
    // The second segment is the first doubled from the fixed point: (5, -1) - (2, 3) = (3, -4),
    // and (2, 3) + 2 (3, -4) = (8, -5).
    out = kUntouched;
    ASSERT_TRUE(SpiralSimilarityCentre(a5, b5, out));
    EXPECT_EQ(out, Ccmplx(2, 3));
    const Ccmplx a6[2] = {{2, 3}, {5, -1}}, b6[2] = {{-1, 7}, {5, -1}};
    out = kUntouched;
    ASSERT_TRUE(SpiralSimilarityCentre(a6, b6, out));
    EXPECT_EQ(out, Ccmplx(5, -1));
}

TEST(SpiralSimilarityCentre, TranslationHasNoCentre)
{
    // Both points move by (3, 1). A translation other than zero leaves no point in place, so there
    // is nothing to return.
    const Ccmplx a[2] = {{0, 0}, {1, 2}};
    const Ccmplx b[2] = {{3, 1}, {4, 3}};
    Ccmplx out = kUntouched;
    EXPECT_FALSE(SpiralSimilarityCentre(a, b, out));
    EXPECT_EQ(out, kUntouched);
}

TEST(FarthestPedalFeet, FirstWidestPair)
{
    const Ccmplx triangle[3] = {{0, 0}, {4, 0}, {0, 4}};
    Ccmplx out[2];
    // Feet (1, 0), (2, 2), (0, 1): the pairs 0 and 1 are equally wide.
    FarthestPedalFeet(triangle, {1, 1}, out);
    // Both leading pairs are sqrt(5) wide, and the earlier one has to win the tie. The feet come
    // out in the order of the sides AB, BC, CA.
    EXPECT_POINT_NEAR(out[0], Ccmplx(1, 0), 1e-12);
    EXPECT_POINT_NEAR(out[1], Ccmplx(2, 2), 1e-12);
    // Feet (3, 0), (3.25, 0.75), (0, 0.5): the pair (1, 2) is the widest.
    FarthestPedalFeet(triangle, {3, 0.5}, out);
    EXPECT_POINT_NEAR(out[0], Ccmplx(3.25, 0.75), 1e-12);
    EXPECT_POINT_NEAR(out[1], Ccmplx(0, 0.5), 1e-12);
}

TEST(SimsonLines, PointOnTheCircumcircleSpansItsSimsonLine)
{
    const Ccmplx triangle[3] = {Polar(0), Polar(100), Polar(230)};
    for (double deg : {20.0, 160.0, 300.0}) {
        SCOPED_TRACE(deg);
        const Ccmplx x = Polar(deg);
        Ccmplx feet[2];
        FarthestPedalFeet(triangle, x, feet);
        // The third foot lies on the line of the two.
        for (int k = 0; k < 3; ++k) {
            const Ccmplx a = triangle[k], b = triangle[(k + 1) % 3];
            // The foot is computed here by projecting X onto the side, apart from the code under
            // test, so that all three feet are checked and not just the two returned.
            const Ccmplx d = b - a, v = x - a;
            const Ccmplx foot = a + ((v.x * d.x + v.y * d.y) / (d.x * d.x + d.y * d.y)) * d;
            EXPECT_LT(geomtest::DistToLine(foot, feet[0], feet[1]), 1e-9);
        }
        Ccmplx out = kUntouched;
        // The way back: the line through the feet supplies the direction, and the point of the
        // unit circumcircle whose Simson line runs that way must be the X it came from.
        SimsonPointForDirection(triangle, feet, s_zero, 1, out);
        EXPECT_POINT_NEAR(out, x, 1e-9);
    }
}

TEST(SimsonLines, DirectionTangentAtAFindsNothing)
{
    const Ccmplx triangle[3] = {Polar(0), Polar(100), Polar(230)};
    // A is (1, 0), where the tangent to the circle is vertical. This line passes through the
    // centre instead, so it shares only the direction of that tangent.
    const Ccmplx vertical[2] = {{0, 0}, {0, 1}};
    Ccmplx out = kUntouched;
    SimsonPointForDirection(triangle, vertical, s_zero, 1, out);
    EXPECT_EQ(out, kUntouched);
}

TEST(TangentLineTowardPoint, TangentAtThePointTowardsA)
{
    // The first output is the point of the circle on the ray from the centre to A, the second is
    // that point plus the radius vector turned a quarter left. From (2, 0) the turned vector is
    // (0, 2), giving (2, 2).
    Ccmplx out[2] = {kUntouched, kUntouched};
    ASSERT_EQ(TangentLineTowardPoint({5, 0}, {0, 0}, 2, out), 2);
    EXPECT_POINT_NEAR(out[0], Ccmplx(2, 0), 1e-12);
    EXPECT_POINT_NEAR(out[1], Ccmplx(2, 2), 1e-12);

    ASSERT_EQ(TangentLineTowardPoint({1, 4}, {1, 1}, 1.5, out), 2);
    EXPECT_POINT_NEAR(out[0], Ccmplx(1, 2.5), 1e-12);
    EXPECT_POINT_NEAR(out[1], Ccmplx(-0.5, 2.5), 1e-12);

    // A lies 5e-7 from the centre, which counts as being at it, so no direction is left and
    // nothing is written.
    Ccmplx none[2] = {kUntouched, kUntouched};
    EXPECT_EQ(TangentLineTowardPoint({1, 1}, {1, 1 + 5e-7}, 2, none), 0);
    EXPECT_EQ(none[0], kUntouched);
}

TEST(CircleConic, RoundTrip)
{
    const Ccmplx circle[2] = {{1, -2}, {4, 2}}; // radius 5
    double coefficients[6];
    CircleToConic(circle, coefficients);
    // With centre (1, -2) and radius 5 the linear terms are -2 * 1 and -2 * -2, and the constant
    // is 1 + 4 - 25 = -20.
    const double expected[6] = {1, 1, 0, -2, 4, -20};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(coefficients[i], expected[i]);
    // Every point of the circle satisfies the equation.
    for (double deg = 0; deg < 360; deg += 30) {
        const Ccmplx p = circle[0] + Polar(deg, 5);
        EXPECT_NEAR(p.x * p.x + p.y * p.y + coefficients[3] * p.x + coefficients[4] * p.y + coefficients[5], 0,
                    1e-9);
    }
    Ccmplx out[2];
    ASSERT_EQ(ConicToCircle(coefficients, out), 1);
    EXPECT_POINT_NEAR(out[0], Ccmplx(1, -2), 1e-12);
    // The equation does not remember which point gave the radius. The second output is therefore
    // the one straight to the right of the centre, (1 + 5, -2), and not the original (4, 2).
    EXPECT_POINT_NEAR(out[1], Ccmplx(6, -2), 1e-9);

    // The same equation multiplied by 2 describes the same circle, so the coefficients must be
    // normalised before the centre and radius are read off.
    const double scaled[6] = {2, 2, 0, -4, 8, -40};
    ASSERT_EQ(ConicToCircle(scaled, out), 1);
    EXPECT_POINT_NEAR(out[1], Ccmplx(6, -2), 1e-9);
}

// A circle's equation comes back as the circle at every size: its squared
// radius is not held against a fixed length.
TEST(CircleConic, RoundTripAtEverySize)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        for (const Ccmplx& place : {Ccmplx(0, 0), Ccmplx(7, -3), Ccmplx(-40 * size, 25 * size)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << place.x << ", " << place.y);
            // The offset (0.8, 0.6) has length 1, so the radius equals size. The centre is shifted
            // by (0.3, 0.2) so that it never falls on the origin, even at the first place.
            const Ccmplx circle[2] = {place + size * Ccmplx(0.3, 0.2), place + size * Ccmplx(0.3 + 0.8, 0.2 + 0.6)};
            double coefficients[6];
            CircleToConic(circle, coefficients);
            Ccmplx out[2] = {kUntouched, kUntouched};
            ASSERT_EQ(ConicToCircle(coefficients, out), 1);
            EXPECT_POINT_NEAR(out[0], circle[0], 1e-9 * size);
            // The radius has a wider bound than the centre because it is recovered from a
            // difference. For size 1e-3 near (7, -3) the constant is about 58, where doubles are
            // about 7e-15 apart, already 7e-9 of the squared radius 1e-6.
            EXPECT_NEAR(out[1].Distance(out[0]), size, 1e-6 * size); // radius 1 of the figure
        }
    }
}

TEST(CircleConic, NoRealCircle)
{
    // The first has a square coefficient of 5e-7, which counts as zero. The second reads x^2 + y^2
    // = -1, and the third is (x - 1)^2 + y^2 = 0, whose radius 0 is refused as well.
    const double noSquare[6] = {5e-7, 1, 0, 1, 1, 1};
    const double imaginary[6] = {1, 1, 0, 0, 0, 1};
    const double pointCircle[6] = {1, 1, 0, -2, 0, 1};
    for (const double* c : {noSquare, imaginary, pointCircle}) {
        Ccmplx out[2] = {kUntouched, kUntouched};
        EXPECT_EQ(ConicToCircle(c, out), 0);
        EXPECT_EQ(out[0], kUntouched);
        EXPECT_EQ(out[1], kUntouched);
    }
}

} // namespace
