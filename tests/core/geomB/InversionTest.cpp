// Inversion-based circle constructions.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomAssert.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxInversion.h"

using geomtest::Dist;
using geomtest::DistToCircle;
using geomtest::DistToLine;

namespace {


// Checks inversion-based constructions by what their circles do rather than only by stored
// coordinates. OnCircle samples a circle, Invert moves the samples, and ExpectExchanges measures
// how far they land from the target circle; ExpectOrthogonal checks the right-angle condition from
// centres and radii. Outputs usually start as kUntouched and kUntouchedRadius, so a construction
// that reports no result can be shown to have written nothing. A negative inversion radius means
// inversion followed by a reflection through the centre, and the anti-inversion tests rely on
// Invert following that convention.
Ccmplx OnCircle(const Ccmplx& c, double r, double degrees)
{
    const double t = degrees * 3.141592653589793 / 180;
    return {c.x + r * std::cos(t), c.y + r * std::sin(t)};
}

// Inversion in (centre, radius) takes every sampled point of circle 1 onto
// circle 2.
void ExpectExchanges(const Ccmplx& centre, double radius, const Ccmplx& c1, double r1, const Ccmplx& c2, double r2)
{
    // An inversion maps a circle to a circle or a line, so several samples landing on circle 2
    // identify the whole image. Inversion undoes itself, so the opposite direction needs no second
    // loop.
    for (double deg = 5; deg < 360; deg += 40) {
        const Ccmplx p = OnCircle(c1, r1, deg);
        // A sample at the centre has no finite image, and one very close to it lands so far away
        // that rounding could exceed the absolute bound below.
        if (Dist(p, centre) < 1e-3)
            continue;
        Ccmplx image;
        Invert(image, p, centre, radius);
        EXPECT_LT(DistToCircle(image, c2, r2), 1e-8) << "from " << deg << " degrees";
    }
}

// Two circles are orthogonal when the squared distance of their centres is
// the sum of their squared radii.
void ExpectOrthogonal(const Ccmplx& c1, double r1, const Ccmplx& c2, double r2)
{
    const double d = Dist(c1, c2);
    // The bound grows with d * d because the rounding error of the squares does; a fixed 1e-8
    // would be too strict for distant centres.
    EXPECT_NEAR(d * d, r1 * r1 + r2 * r2, 1e-8 * (1 + d * d));
}

TEST(InvertCircleInCircle, GeneralCircleMapsPointwise)
{
    // With d the distance from C to the centre K, the image has radius r^2 rho / |d^2 - rho^2| and
    // its centre is C + r^2 (K - C) / (d^2 - rho^2). In the second row d^2 = 0.5 and rho^2 = 9, so
    // the radius is 6.75 / 8.5 = 0.794 and the negative divisor puts the image centre on the
    // opposite side of C from K.
    struct {
        Ccmplx c;
        double r;
        Ccmplx k;
        double rho;
    } const cases[] = {
        {{0, 0}, 3, {5, 1}, 2},
        {{1, -1}, 1.5, {1.5, -0.5}, 3}, // C inside the circle
        {{-2, 4}, 0.5, {3, 3}, 1},
    };
    for (const auto& t : cases) {
        // Slot 0 holds the inversion circle, slot 1 the circle to invert and slot 2 the image, in
        // both arrays. The first two point slots must survive the call.
        Ccmplx points[3] = {t.c, t.k, kUntouched};
        double values[3] = {t.r, t.rho, kUntouchedRadius};
        InvertCircleInCircle(points, values);
        EXPECT_EQ(points[0], t.c);
        EXPECT_EQ(points[1], t.k);
        ExpectExchanges(t.c, t.r, t.k, t.rho, points[2], values[2]);

        // A negative radius reflects the image through C.
        Ccmplx negPoints[3] = {t.c, t.k, kUntouched};
        double negValues[3] = {-t.r, t.rho, kUntouchedRadius};
        InvertCircleInCircle(negPoints, negValues);
        EXPECT_POINT_NEAR(negPoints[2], 2.0 * t.c - points[2], 1e-9);
        EXPECT_NEAR(negValues[2], values[2], 1e-9);
        ExpectExchanges(t.c, -t.r, t.k, t.rho, negPoints[2], negValues[2]);
    }
}

TEST(InvertCircleInCircle, CircleThroughTheCentreBecomesALineCircle)
{
    Ccmplx points[3] = {{0, 0}, {1, 0}, kUntouched};
    double values[3] = {2, 1, kUntouchedRadius};
    InvertCircleInCircle(points, values);
    EXPECT_EQ(values[2], 1e6);
    // The image line is x = 2; the centre lies 1e6 beyond it, away from C.
    EXPECT_POINT_NEAR(points[2], Ccmplx(1e6 + 2, 0), 1e-6);
    Ccmplx image;
    // (1, 1) is on the circle and inverts to (1, 1) * 4 / 2 = (2, 2), a point of the line x = 2.
    Invert(image, {1, 1}, points[0], 2);
    EXPECT_POINT_NEAR(image, Ccmplx(2, 2), 1e-12);
    // A circle of radius 1e6 bends away from the line it stands for by about y^2 / 2e6. At y = 2
    // that is 2e-6, hence the looser bound.
    EXPECT_LT(DistToCircle(image, points[2], values[2]), 1e-5);
}

// A circle passing near C has a large image circle, and it is a line only
// when that image is larger than the stand-in of a line: the same figure at
// every size and place.
TEST(InvertCircleInCircle, CircleNearTheCentreAtEverySize)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        for (const Ccmplx& place : {Ccmplx(0, 0), Ccmplx(9, -4), Ccmplx(30 * size, 12 * size)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << place.x << ", " << place.y);
            const double rho = 0.5 * size;
            // At size 1e-3 the gap is only 2e-7, less than separations that other tests here treat
            // as coincident. The image radius is still only about 2.5, so a fixed distance
            // tolerance would wrongly turn this circle into a line.
            const double gap = 2e-4 * size; // the image is 2500 sizes across
            const Ccmplx k = place + Ccmplx(rho + gap, 0);
            Ccmplx points[3] = {place, k, kUntouched};
            double values[3] = {size, rho, kUntouchedRadius};
            InvertCircleInCircle(points, values);
            const double imageRadius = size * size * rho / ((rho + gap) * (rho + gap) - rho * rho);
            // The image radius is about 2500 * size: 2.5, 2500 and 2.5e7 for the three sizes, so
            // only the largest takes this branch.
            if (imageRadius > 1e6) {
                EXPECT_EQ(values[2], 1e6); // beyond what the stand-in of a line shows
                continue;
            }
            EXPECT_NEAR(values[2], imageRadius, 1e-6 * imageRadius);
            for (double deg = 30; deg < 360; deg += 60) {
                Ccmplx image;
                Invert(image, OnCircle(k, rho, deg), place, size);
                // The allowed error is relative to the image radius, so all sizes are held to the
                // same precision.
                EXPECT_LT(DistToCircle(image, points[2], values[2]), 1e-9 * values[2]) << deg << " degrees";
            }
        }
    }
}

TEST(InvertCircleInCircle, ConcentricCircle)
{
    Ccmplx points[3] = {{3, -1}, {3, -1}, kUntouched};
    double values[3] = {4, 2, kUntouchedRadius};
    // With K = C there is no direction from C to K, but the image is simply concentric with radius
    // 16 / 2 = 8.
    InvertCircleInCircle(points, values);
    EXPECT_EQ(points[2], Ccmplx(3, -1));
    EXPECT_EQ(values[2], 8);
}

TEST(InvertCirclesInPlace, EachCircleReplacedByItsImage)
{
    const Ccmplx c(1, 2);
    const double r = 2.5;
    Ccmplx centres[3] = {{5, 1}, {1, 2}, {2, 2}};
    double radii[3] = {2, 1, 1}; // the third passes through C
    // The call overwrites its input arrays, so the originals are copied first for the one-by-one
    // comparison.
    const Ccmplx before[3] = {centres[0], centres[1], centres[2]};
    const double beforeRadii[3] = {radii[0], radii[1], radii[2]};
    InvertCirclesInPlace(c, r, centres, radii, 3);
    for (int i = 0; i < 3; ++i) {
        Ccmplx points[3] = {c, before[i], s_zero};
        double values[3] = {r, beforeRadii[i], 0};
        InvertCircleInCircle(points, values);
        // The results must equal those of InvertCircleInCircle, including the concentric circle
        // (2.5^2 / 1 = 6.25) and the one through C, which gets the line radius 1e6.
        EXPECT_EQ(centres[i], points[2]);
        EXPECT_EQ(radii[i], values[2]);
    }
    EXPECT_EQ(radii[1], 6.25);
    EXPECT_EQ(radii[2], 1e6);
}

TEST(InvertLines, ImagesOfLinesAndOfCirclesThroughTheCentre)
{
    Ccmplx centre;
    double radius = 0;
    // The foot of the perpendicular from C is (0, 2), which inverts to 4 / 2 = 2 along the same
    // ray. The image circle has C and that point as a diameter, so it is centred at (0, 1) with
    // radius 1.
    InvertLineToCircle({-5, 2}, {5, 2}, s_zero, 2, centre, radius);
    EXPECT_POINT_NEAR(centre, Ccmplx(0, 1), 1e-12);
    EXPECT_NEAR(radius, 1, 1e-12);
    for (double x : {-4.0, 0.5, 3.0}) {
        Ccmplx image;
        Invert(image, {x, 2}, s_zero, 2);
        EXPECT_LT(DistToCircle(image, centre, radius), 1e-12);
    }

    Ccmplx line[2] = {kUntouched, kUntouched};
    // NaN would spread into the line points if this argument were used, so the finite results
    // below show that it is not.
    const Ccmplx notRead(std::nan(""), std::nan(""));
    InvertCircleThroughCentre({1, 0}, notRead, s_zero, 2, line);
    EXPECT_POINT_NEAR(line[0], Ccmplx(2, 0), 1e-12);
    EXPECT_POINT_NEAR(line[1], Ccmplx(2, 2), 1e-12);

    // C and (2, 0) are the ends of a diameter, which is the same circle as above, so the same line
    // must result.
    Ccmplx diameter[2] = {kUntouched, kUntouched};
    ASSERT_EQ(InvertCircleOnDiameter({2, 0}, s_zero, 2, diameter), 1);
    EXPECT_POINT_NEAR(diameter[0], Ccmplx(2, 0), 1e-12);
    EXPECT_POINT_NEAR(diameter[1], Ccmplx(2, 2), 1e-12);
    Ccmplx none[2] = {kUntouched, kUntouched};
    // The other end of the diameter is within 5e-7 of C, so there is no circle to invert.
    EXPECT_EQ(InvertCircleOnDiameter({1, 1}, {1, 1 + 5e-7}, 2, none), 0);
    EXPECT_EQ(none[0], kUntouched);

    const Ccmplx y2[2] = {{-1, 2}, {1, 2}};
    Ccmplx foot = kUntouched;
    // The foot (0, 2) inverts to 16 / 2 = 8. For a line through C the foot is C itself and has no
    // image, as checked below.
    ASSERT_EQ(InvertFootOfLine(y2, s_zero, 4, foot), 1);
    EXPECT_POINT_NEAR(foot, Ccmplx(0, 8), 1e-12);
    const Ccmplx throughC[2] = {{-1, -1}, {1, 1}};
    foot = kUntouched;
    EXPECT_EQ(InvertFootOfLine(throughC, s_zero, 4, foot), 0);
    EXPECT_EQ(foot, kUntouched);
}

TEST(OrthogonalCircleRadiusAt, TangentLengthFromOutside)
{
    // The radius is the tangent length sqrt(|P - C|^2 - 9), for example sqrt(25 - 9) = 4. At 5e-7
    // outside the circle the formula would give about 1.7e-3, but the point must count as being on
    // the circle and give no result.
    struct {
        Ccmplx p;
        int result;
        double radius;
    } const cases[] = {
        {{5, 0}, 1, 4}, {{0, -5}, 1, 4}, {{3, 0}, 0, kUntouchedRadius}, {{3 + 5e-7, 0}, 0, kUntouchedRadius},
        {{1, 1}, 0, kUntouchedRadius}, {{0, 0}, 0, kUntouchedRadius},
    };
    for (const auto& t : cases) {
        double radius = kUntouchedRadius;
        EXPECT_EQ(OrthogonalCircleRadiusAt(t.p, s_zero, 3, radius), t.result);
        EXPECT_NEAR(radius, t.radius, 1e-9);
    }
}

TEST(CircleThroughTwoPointsOrthogonal, Cases)
{
    // A circle orthogonal to the unit circle also passes through the inverse of each of its
    // points, which supplies a third point. A point on the unit circle is its own inverse and
    // supplies none. At the ends of a diameter the tangents are parallel, a point at the centre
    // has no inverse, and points collinear with the centre would need a circle of infinite radius.
    struct {
        const char* name;
        Ccmplx p0, p1;
        int result;
    } const cases[] = {
        {"both off the circle", {2, 0}, {0, 3}, 1},
        {"first on the circle", {1, 0}, {0, 3}, 1},
        {"second on the circle", {2, 1}, {0, -1}, 1},
        {"both on the circle: centred at the pole", {1, 0}, {0, 1}, 1},
        {"coincident points", {2, 0}, {2, 5e-7}, 1},
        {"a diameter", {1, 0}, {-1, 0}, 0},
        {"a point at the centre", {0, 0}, {2, 2}, 0},
        {"collinear with the centre", {2, 0}, {3, 0}, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const Ccmplx points[2] = {t.p0, t.p1};
        Ccmplx centre = kUntouched;
        double radius = kUntouchedRadius;
        ASSERT_EQ(CircleThroughTwoPointsOrthogonal(points, s_zero, 1, centre, radius), t.result);
        if (t.result == 0) {
            EXPECT_EQ(centre, kUntouched);
            EXPECT_EQ(radius, kUntouchedRadius);
            continue;
        }
        EXPECT_LT(DistToCircle(t.p0, centre, radius), 1e-9);
        // The looser bound covers the coincident row: a circle through p0 can miss p1 by as much
        // as their separation, 5e-7.
        EXPECT_LT(DistToCircle(t.p1, centre, radius), 1e-6);
        ExpectOrthogonal(centre, radius, s_zero, 1);
    }
    // The tangents at (1, 0) and (0, 1) are x = 1 and y = 1, so they meet at the centre (1, 1).
    const Ccmplx chord[2] = {{1, 0}, {0, 1}};
    Ccmplx centre;
    double radius = 0;
    ASSERT_EQ(CircleThroughTwoPointsOrthogonal(chord, s_zero, 1, centre, radius), 1);
    EXPECT_POINT_NEAR(centre, Ccmplx(1, 1), 1e-12);
    EXPECT_NEAR(radius, 1, 1e-12);
}

TEST(CircleThroughPointOrthogonalToTwoCircles, Cases)
{
    // The centre must have equal power, d^2 - r^2, with respect to both circles. For the first
    // circle pair this means x^2 - 1 = (x - 4)^2 - 2.25, so x = 1.84375. Concentric circles of
    // different radii have no such points. A point on the line of centres is collinear with both
    // its inverses, so no finite circle passes through all three.
    struct {
        const char* name;
        Ccmplx p, c1;
        double r1;
        Ccmplx c2;
        double r2;
        int result;
    } const cases[] = {
        {"general", {1, 2}, {0, 0}, 1, {4, 0}, 1.5, 1},
        {"on circle 1", {0.6, 0.8}, {0, 0}, 1, {4, 0}, 1.5, 1},
        {"on circle 2", {4, 1.5}, {0, 0}, 1, {4, 0}, 1.5, 1},
        {"on the line of centres", {2, 0}, {0, 0}, 1, {4, 0}, 1.5, 0},
        {"at a centre", {4, 0}, {0, 0}, 1, {4, 0}, 1.5, 0},
        {"concentric circles", {3, 1}, {0, 0}, 1, {0, 0}, 2, 0},
        {"concentric, P on one", {0.6, 0.8}, {0, 0}, 1, {0, 0}, 2, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Ccmplx centre = kUntouched;
        double radius = kUntouchedRadius;
        ASSERT_EQ(CircleThroughPointOrthogonalToTwoCircles(t.p, t.c1, t.r1, t.c2, t.r2, centre, radius), t.result);
        if (t.result == 0) {
            EXPECT_EQ(centre, kUntouched);
            EXPECT_EQ(radius, kUntouchedRadius);
            continue;
        }
        EXPECT_LT(DistToCircle(t.p, centre, radius), 1e-9);
        ExpectOrthogonal(centre, radius, t.c1, t.r1);
        ExpectOrthogonal(centre, radius, t.c2, t.r2);
    }
}

TEST(CircleThroughPointOrthogonalToTwoCircles, PointOnBothCirclesUsesTheSecond)
{
    // At a common point the orthogonal circle shrinks to the point itself.
    Ccmplx centre;
    double radius = kUntouchedRadius;
    // Equal power puts the centre at x = 4, where the squared radius is y^2 - 9. Passing through
    // (4, 3) requires (y - 3)^2 = y^2 - 9, so y = 3 and the radius is 0.
    ASSERT_EQ(CircleThroughPointOrthogonalToTwoCircles({4, 3}, {0, 0}, 5, {8, 0}, 5, centre, radius), 1);
    EXPECT_POINT_NEAR(centre, Ccmplx(4, 3), 1e-9);
    EXPECT_NEAR(radius, 0, 1e-9);
}

TEST(OrthogonalCircleCentredOnLine, CentreOnTheLine)
{
    const Ccmplx a(-1, 0), b(1, 0);
    struct {
        const char* name;
        Ccmplx p, c;
        double r;
    } const cases[] = {
        {"circle off the line", {3, 1}, {0, 2}, 1},
        {"circle centred on the line", {2, 1}, {0, 0}, 1},
        {"circle centred on the line, far point", {-4, 3}, {1, 0}, 2},
    };
    // The circle contains both P and its inverse in the given circle, so its centre is where their
    // perpendicular bisector meets the line AB.
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Ccmplx centre;
        double radius = 0;
        ASSERT_EQ(OrthogonalCircleCentredOnLine(t.p, t.c, t.r, a, b, centre, radius), 1);
        EXPECT_NEAR(centre.y, 0, 1e-9);
        EXPECT_LT(DistToCircle(t.p, centre, radius), 1e-9);
        ExpectOrthogonal(centre, radius, t.c, t.r);
    }
    Ccmplx centre;
    double radius = 0;
    // P = (2, 1) has the inverse (0.4, 0.2). The point (1.5, 0) lies sqrt(1.25) from both, and
    // 1.5^2 = 1 + 1.25 confirms orthogonality.
    ASSERT_EQ(OrthogonalCircleCentredOnLine({2, 1}, {0, 0}, 1, a, b, centre, radius), 1);
    EXPECT_POINT_NEAR(centre, Ccmplx(1.5, 0), 1e-12);
    EXPECT_NEAR(radius, std::sqrt(1.25), 1e-12);

    // P on the circle: its own image, no bisector; the radius is still written.
    centre = kUntouched;
    radius = kUntouchedRadius;
    EXPECT_EQ(OrthogonalCircleCentredOnLine({0.6, 0.8}, {0, 0}, 1, a, b, centre, radius), 0);
    EXPECT_EQ(centre, kUntouched);
    // The radius is measured from P to whatever centre held before the call, here about 1099. A
    // caller must therefore check the return value before using the radius.
    EXPECT_NEAR(radius, Dist({0.6, 0.8}, kUntouched), 1e-9);
}

TEST(ArcOrthogonalToCircleAndAxis, HyperbolicPerpendicular)
{
    // The circle is given by its centre and a point on it, so its radius is 2. The start (3, 1)
    // goes in through the arc record, and the other three slots are outputs.
    const Ccmplx circle[2] = {{0, 0}, {0, 2}};
    Ccmplx arc[4] = {kUntouched, {3, 1}, kUntouched, kUntouched};
    const double angle = ArcOrthogonalToCircleAndAxis(circle, arc);
    const double s = std::sqrt(13.0) / 3;
    // With centre (c, 0), orthogonality gives c^2 - 4 for the squared radius and the start gives
    // (3 - c)^2 + 1. Equating them yields 6c = 14, so c = 7/3 and the squared radius is 13/9.
    EXPECT_POINT_NEAR(arc[kArcCentre], Ccmplx(7.0 / 3, 0), 1e-12);
    EXPECT_POINT_NEAR(arc[kArcStart], Ccmplx(3, 1), 0);
    // The circles cross where x * 7/3 = 4, so x = 12/7. Of the two crossings, the end is the one
    // above the axis, on the same side as the start.
    EXPECT_POINT_NEAR(arc[kArcEnd], Ccmplx(12.0 / 7, std::sqrt(52.0) / 7), 1e-9);
    // The end is on both circles; the middle on the arc's circle, halfway round.
    EXPECT_LT(DistToCircle(arc[kArcEnd], circle[0], 2), 1e-9);
    EXPECT_LT(DistToCircle(arc[kArcEnd], arc[kArcCentre], s), 1e-9);
    EXPECT_LT(DistToCircle(arc[kArcMiddle], arc[kArcCentre], s), 1e-9);
    EXPECT_NEAR(Dist(arc[kArcMiddle], arc[kArcStart]), Dist(arc[kArcMiddle], arc[kArcEnd]), 1e-9);
    const Ccmplx u = arc[kArcStart] - arc[kArcCentre], v = arc[kArcEnd] - arc[kArcCentre];
    // The returned angle is the signed sweep from start to end about the arc's centre, about 65
    // degrees counterclockwise here. It is in radians.
    EXPECT_NEAR(angle, std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y), 1e-12);
    EXPECT_GT(angle, 0);
}

TEST(ArcOrthogonalToCircleAndAxis, NoArcLeavesTheRecord)
{
    const Ccmplx circle[2] = {{0, 0}, {0, 2}};
    Ccmplx arc[4] = {kUntouched, {0, 2}, kUntouched, kUntouched}; // start on the circle
    // An angle of 0 is the signal for no arc. With the start at (0, 2) the two conditions would
    // read c^2 - 4 = c^2 + 4, which no centre satisfies.
    EXPECT_EQ(ArcOrthogonalToCircleAndAxis(circle, arc), 0);
    EXPECT_EQ(arc[kArcCentre], kUntouched);
    EXPECT_EQ(arc[kArcEnd], kUntouched);
    EXPECT_EQ(arc[kArcMiddle], kUntouched);
}

// Two circles and the expected outcome, shared by the inversion and anti-inversion tests. count is
// the expected return value, and first with firstRadius is the expected content of the first
// output, which stays at the untouched values when count is 0.
struct ExchangeCase {
    const char* name;
    Ccmplx c1;
    double r1;
    Ccmplx c2;
    double r2;
    int count;
    Ccmplx first;
    double firstRadius;
};

// Circles that are apart use the external centre of similitude and nested ones the internal;
// crossing ones use both. With equal radii the external centre goes to infinity, leaving one
// result if they cross and none if they are apart, since only a mirror line exchanges those. For
// the second row the centre is 2 * 10 / (2 - 1) = 20 and the radius sqrt(18 * 11).
const ExchangeCase kSimilitudeCases[] = {
    {"crossing, equal radii", {0, 0}, 2, {3, 0}, 2, 1, {1.5, 0}, std::sqrt(4 - 2.25)},
    {"apart: the external centre", {0, 0}, 2, {10, 0}, 1, 1, {20, 0}, std::sqrt(198.0)},
    {"crossing: external first", {0, 0}, 3, {4, 0}, 2, 2, {12, 0}, std::sqrt(90.0)},
    {"nested: the internal centre", {0, 0}, 5, {1, 0}, 1, 1, {5.0 / 6, 0}, std::sqrt(175.0 / 36)},
    {"touching outside", {0, 0}, 2, {5, 0}, 3, 1, {-10, 0}, 12},
    {"concentric", {0, 0}, 1, {0, 0}, 4, 1, {0, 0}, 2},
    {"concentric, equal radii", {1, 1}, 3, {1, 1}, 3, 1, {1, 1}, 3},
    {"equal radii apart: a line", {0, 0}, 1, {5, 0}, 1, 0, kUntouched, kUntouchedRadius},
};

TEST(SimilitudeCentreCircles, InversionsThatExchangeTheCircles)
{
    for (const auto& t : kSimilitudeCases) {
        SCOPED_TRACE(t.name);
        Ccmplx centres[2] = {kUntouched, kUntouched};
        double radii[2] = {kUntouchedRadius, kUntouchedRadius};
        ASSERT_EQ(SimilitudeCentreCircles(t.c1, t.r1, t.c2, t.r2, centres, radii), t.count);
        EXPECT_POINT_NEAR(centres[0], t.first, 1e-9);
        EXPECT_NEAR(radii[0], t.firstRadius, 1e-9);
        for (int i = 0; i < t.count; ++i)
            ExpectExchanges(centres[i], radii[i], t.c1, t.r1, t.c2, t.r2);
        if (t.count < 2) {
            EXPECT_EQ(centres[1], kUntouched);
        }
    }
    // ExchangeCase stores only the first result, so the second one of the crossing pair is checked
    // here: centre 3 * 4 / 5 = 2.4, squared radius 0.6 * 3.6 = 2.16.
    Ccmplx centres[2];
    double radii[2];
    ASSERT_EQ(SimilitudeCentreCircles({0, 0}, 3, {4, 0}, 2, centres, radii), 2);
    EXPECT_POINT_NEAR(centres[1], Ccmplx(2.4, 0), 1e-12);
    EXPECT_NEAR(radii[1], std::sqrt(2.16), 1e-12);
}

TEST(MidCircleRadius, GeometricMeanOfTheDistances)
{
    // The inversion pairs x = 2 on the first circle with x = 9 on the second, at distances 18 and
    // 11 from the centre. The other ends, -2 and 11, give the same product, 22 * 9 = 198.
    EXPECT_NEAR(MidCircleRadius({20, 0}, {0, 0}, 2, {10, 0}, 1), std::sqrt(18.0 * 11), 1e-12);
}

TEST(MidCirclesOfCircleAndLine, InversionsThatTakeTheLineToTheCircle)
{
    // The inversion centre must lie on the circle for the circle to become a line. From (0, -1)
    // the line y = 3 is at distance 4 and the opposite end of the diameter at 2, so the squared
    // radius is 8. A crossing line lies between both ends of that diameter, so either end can
    // serve.
    struct {
        const char* name;
        Ccmplx a, b;
        int count;
        Ccmplx centres[2];
        double radii[2];
    } const cases[] = {
        {"line apart", {-1, 3}, {1, 3}, 1, {{0, -1}, kUntouched}, {std::sqrt(8.0), kUntouchedRadius}},
        {"line crossing", {-1, 0.5}, {1, 0.5}, 2, {{0, -1}, {0, 1}}, {std::sqrt(3.0), 1}},
        {"line through the centre", {-1, 0}, {1, 0}, 0, {kUntouched, kUntouched},
         {kUntouchedRadius, kUntouchedRadius}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Ccmplx centres[2] = {kUntouched, kUntouched};
        double radii[2] = {kUntouchedRadius, kUntouchedRadius};
        ASSERT_EQ(MidCirclesOfCircleAndLine(s_zero, 1, t.a, t.b, centres, radii), t.count);
        for (int i = 0; i < 2; ++i) {
            EXPECT_POINT_NEAR(centres[i], t.centres[i], 1e-12);
            EXPECT_NEAR(radii[i], t.radii[i], 1e-12);
        }
        for (int i = 0; i < t.count; ++i) {
            for (double x : {-3.0, -0.5, 0.25, 2.0}) {
                Ccmplx image;
                Invert(image, t.a + x * (t.b - t.a), centres[i], radii[i]);
                EXPECT_LT(DistToCircle(image, s_zero, 1), 1e-9);
            }
        }
    }
}

TEST(AntiInversionCircleOfCircles, ReflectedInversionsThatExchangeTheCircles)
{
    // The centres swap roles compared with plain inversion: circles apart use the internal one and
    // nested circles the external. A point and its image lie on opposite sides of the centre, so
    // in the first row x = 1 pairs with x = 7 and the squared radius is 2/3 * 16/3 = 32/9. When
    // circles touch, the candidate centre is the contact point and the radius would be 0.
    const ExchangeCase cases[] = {
        {"apart", {0, 0}, 1, {5, 0}, 2, 1, {5.0 / 3, 0}, std::sqrt(32.0 / 9)},
        {"nested", {0, 0}, 5, {1, 0}, 1, 1, {1.25, 0}, std::sqrt(6.25 * 0.75)},
        {"concentric", {0, 0}, 1, {0, 0}, 4, 1, {0, 0}, 2},
        {"equal radii apart", {0, 0}, 1, {5, 0}, 1, 1, {2.5, 0}, std::sqrt(6.25 - 1)},
        {"equal radii crossing", {0, 0}, 2, {3, 0}, 2, 0, kUntouched, kUntouchedRadius},
        {"touching outside", {0, 0}, 2, {5, 0}, 3, 0, kUntouched, kUntouchedRadius},
        {"touching inside", {0, 0}, 5, {2, 0}, 3, 0, kUntouched, kUntouchedRadius},
        {"concentric, equal radii", {1, 1}, 3, {1, 1}, 3, 0, kUntouched, kUntouchedRadius},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Ccmplx centre = kUntouched;
        double radius = kUntouchedRadius;
        ASSERT_EQ(AntiInversionCircleOfCircles(t.c1, t.r1, t.c2, t.r2, centre, radius), t.count);
        EXPECT_POINT_NEAR(centre, t.first, 1e-12);
        EXPECT_NEAR(radius, t.firstRadius, 1e-12);
        // The function returns a positive radius; negating it makes Invert add the reflection
        // through the centre.
        if (t.count == 1)
            ExpectExchanges(centre, -radius, t.c1, t.r1, t.c2, t.r2);
    }
}

TEST(AntiInversionCircleOfCircleAndLine, Cases)
{
    Ccmplx centre = kUntouched;
    double radius = kUntouchedRadius;
    // The centre is the circle's point nearest the line. The foot (0, 3) is 2 above it and must go
    // to (0, -1), 2 below it, so the squared radius is 2 * 2.
    ASSERT_EQ(AntiInversionCircleOfCircleAndLine(s_zero, 1, {-1, 3}, {1, 3}, centre, radius), 1);
    EXPECT_POINT_NEAR(centre, Ccmplx(0, 1), 1e-12);
    EXPECT_NEAR(radius, 2, 1e-12);
    for (double x : {-3.0, 0.0, 2.0}) {
        Ccmplx image;
        Invert(image, {x, 3}, centre, -radius);
        EXPECT_LT(DistToCircle(image, s_zero, 1), 1e-9);
    }
    // A tangent line (y = 1) passes through the near point, which would leave a zero radius, and a
    // crossing line (y = 0.5) lies on the wrong side of it. Neither may write a result.
    for (double y : {1.0, 0.5}) {
        centre = kUntouched;
        radius = kUntouchedRadius;
        EXPECT_EQ(AntiInversionCircleOfCircleAndLine(s_zero, 1, {-1, y}, {1, y}, centre, radius), 0);
        EXPECT_EQ(centre, kUntouched);
        EXPECT_EQ(radius, kUntouchedRadius);
    }
}

} // namespace
