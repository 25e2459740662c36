// Circle intersections, radical line, tangent points and circle measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "GeomAssert.h"
#include "core/Tolerance.h"
#include "core/CmplxCircles.h"
#include "platform/Archive.h"

using geomtest::DistToCircle;
using geomtest::DistToLine;
using geomtest::Side;

namespace {


// One row per figure: circle c and r, the line through p and q, and what is expected. A slot the
// call must not write is expected to be kUntouched, so the row also states how many outputs are
// filled.
struct CircleLineCase {
    const char* name;
    Ccmplx c;
    double r;
    Ccmplx p, q;
    int count;
    Ccmplx first, second;
};

// Reversing the line swaps the two crossings. For the vertical chord the line is 3 from the centre
// of a circle of radius 5, so the half chord is 4 and the points are 1 + 4 and 1 - 4 high. A
// touching line gives its own nearest point, (0, 1 - 5e-7), which is not pulled onto the circle.
const CircleLineCase kCircleLineCases[] = {
    {"through centre", {0, 0}, 1, {-3, 0}, {5, 0}, 2, {1, 0}, {-1, 0}},
    {"through centre reversed", {0, 0}, 1, {5, 0}, {-3, 0}, 2, {-1, 0}, {1, 0}},
    {"vertical chord", {1, 1}, 5, {4, -10}, {4, 10}, 2, {4, 5}, {4, -3}},
    {"tangent within the bound", {0, 0}, 1, {-1, 1 - 5e-7}, {1, 1 - 5e-7}, 1, {0, 1 - 5e-7}, kUntouched},
    {"tangent exactly", {2, 3}, 2, {0, 5}, {7, 5}, 1, {2, 5}, kUntouched},
    {"misses", {0, 0}, 1, {-1, 2}, {1, 2}, 0, kUntouched, kUntouched},
    {"coincident line points", {0, 0}, 1, {0.5, 0}, {0.5, 5e-7}, 0, kUntouched, kUntouched},
};

TEST(IntersectCircleLine, CasesAndProperties)
{
    for (const auto& t : kCircleLineCases) {
        SCOPED_TRACE(t.name);
        Ccmplx out[2] = {kUntouched, kUntouched};
        ASSERT_EQ(IntersectCircleLine(t.c, t.r, t.p, t.q, out), t.count);
        // Both slots are compared whatever the count, so that a stray write to an unused one shows
        // up.
        EXPECT_POINT_NEAR(out[0], t.first, 1e-12);
        EXPECT_POINT_NEAR(out[1], t.second, 1e-12);
        for (int i = 0; i < t.count; ++i) {
            // The circle gets a wider bound than the line: the accepted tangent point may be 5e-7
            // off the circle, while it is exactly on the line.
            EXPECT_LT(DistToCircle(out[i], t.c, t.r), 1e-6);
            EXPECT_LT(DistToLine(out[i], t.p, t.q), 1e-12);
        }
    }
}

// A secant of a small circle is a secant, a tangent a tangent, as for the
// same figure at unit size: the band of touching goes with the circle.
TEST(IntersectCircleLine, SecantsAndTangentsAtEverySize)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        for (const Ccmplx& place : {Ccmplx(0, 0), Ccmplx(25, -40), Ccmplx(-30 * size, 20 * size)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << place.x << ", " << place.y);
            const double r = size;
            // A tenth of the band of touching, which is the identity bound
            // from the unit radius up.
            const double touching = 1e-7 * std::min(1.0, r);
            struct {
                double distance; // from the centre
                int count;
            } const lines[] = {{r - 1e-4 * r, 2}, {r - touching, 1}, {r + touching, 1}, {r + 1e-4 * r, 0}};
            for (const auto& line : lines) {
                // The line is level at the given height above the centre. It starts 2 r to the
                // left, outside the circle and heading across it, so each crossing lies ahead and
                // the ray must count the same as the line.
                const Ccmplx p = place + Ccmplx(-2 * r, line.distance);
                const Ccmplx q = place + Ccmplx(3 * r, line.distance);
                Ccmplx out[2];
                EXPECT_EQ(IntersectCircleLine(place, r, p, q, out), line.count) << line.distance;
                const Ccmplx ray[2] = {p, q};
                EXPECT_EQ(IntersectCircleRay(place, r, ray[0], ray[1], out), line.count) << line.distance;
            }
        }
    }
}

TEST(IntersectCircleLine, FirstPointLiesTowardsQ)
{
    const Ccmplx c(1.5, -2), p(-4, -7), q(6, 1.25);
    Ccmplx out[2];
    ASSERT_EQ(IntersectCircleLine(c, 4, p, q, out), 2);
    // The dot product with the direction from P to Q is positive when the first point is the
    // further one along it. Callers can thus control the order through the order of P and Q.
    const Ccmplx d = q - p, between = out[0] - out[1];
    EXPECT_GT(d.x * between.x + d.y * between.y, 0);
    EXPECT_LT(DistToCircle(out[0], c, 4), 1e-9);
    EXPECT_LT(DistToCircle(out[1], c, 4), 1e-9);
}

// The ray starts at a and passes through b. The count covers only crossings ahead of a, while
// first and second are what the slots hold afterwards, which may be more than the count says.
struct CircleRayCase {
    const char* name;
    Ccmplx a, b;
    int count;
    Ccmplx first, second;
};

// All on the unit circle at the origin.
const CircleRayCase kCircleRayCases[] = {
    {"from inside", {0, 0}, {2, 0}, 1, {1, 0}, {-1, 0}},
    {"from inside, leftwards", {0.5, 0}, {0, 0}, 1, {-1, 0}, {1, 0}},
    {"from outside towards", {-3, 0}, {-2, 0}, 2, {1, 0}, {-1, 0}},
    {"from outside away: both written, none counts", {-3, 0}, {-4, 0}, 0, {-1, 0}, {1, 0}},
    {"from a crossing point outwards", {1, 0}, {2, 0}, 0, {1, 0}, {-1, 0}},
    {"from a crossing point inwards", {1, 0}, {0, 0}, 1, {-1, 0}, {1, 0}},
    {"tangent ahead", {-2, 1}, {-1, 1}, 1, {0, 1}, kUntouched},
    {"tangent behind", {2, 1}, {3, 1}, 0, kUntouched, kUntouched},
    {"misses", {-2, 2}, {2, 2}, 0, kUntouched, kUntouched},
    {"coincident ray points", {0, 0}, {0, 0}, 0, kUntouched, kUntouched},
};

TEST(IntersectCircleRay, Cases)
{
    for (const auto& t : kCircleRayCases) {
        SCOPED_TRACE(t.name);
        Ccmplx out[2] = {kUntouched, kUntouched};
        // A crossing behind the start can still be written. From the centre towards (2, 0) the
        // count is 1, yet the second slot holds (-1, 0), and a ray pointing away fills both slots
        // and returns 0. The count, not the contents of the slots, tells what is hit.
        ASSERT_EQ(IntersectCircleRay(s_zero, 1, t.a, t.b, out), t.count);
        EXPECT_POINT_NEAR(out[0], t.first, 1e-12);
        EXPECT_POINT_NEAR(out[1], t.second, 1e-12);
    }
}

struct TwoCirclesCase {
    const char* name;
    Ccmplx c1;
    double r1;
    Ccmplx c2;
    double r2;
    int count;
    Ccmplx first, second;
};

const TwoCirclesCase kTwoCirclesCases[] = {
    {"crossing: (4, 3) first", {0, 0}, 5, {8, 0}, 5, 2, {4, 3}, {4, -3}},
    {"crossing, centres swapped", {8, 0}, 5, {0, 0}, 5, 2, {4, -3}, {4, 3}},
    {"crossing vertically", {0, 0}, 5, {0, 8}, 5, 2, {-3, 4}, {3, 4}},
    {"touching outside", {0, 0}, 2, {5, 0}, 3, 1, {2, 0}, kUntouched},
    {"touching inside", {0, 0}, 5, {2, 0}, 3, 1, {5, 0}, kUntouched},
    {"nearly touching within the bound", {0, 0}, 2, {5 + 4e-7, 0}, 3, 1, {2 + 2.4e-7, 0}, kUntouched},
    {"apart", {0, 0}, 1, {5, 0}, 1, 0, kUntouched, kUntouched},
    {"nested", {0, 0}, 5, {1, 0}, 1, 0, kUntouched, kUntouched},
    {"concentric, equal radii", {1, 1}, 2, {1, 1}, 2, 0, kUntouched, kUntouched},
    {"concentric, other radii", {1, 1}, 2, {1, 1}, 3, 0, kUntouched, kUntouched},
    {"point circles at one place", {0, 0}, 0, {0, 0}, 0, 0, kUntouched, kUntouched},
};

TEST(IntersectCircles, CasesAndProperties)
{
    for (const auto& t : kTwoCirclesCases) {
        SCOPED_TRACE(t.name);
        Ccmplx out[2] = {kUntouched, kUntouched};
        ASSERT_EQ(IntersectCircles(t.c1, t.r1, t.c2, t.r2, out), t.count);
        EXPECT_POINT_NEAR(out[0], t.first, 1e-6);
        EXPECT_POINT_NEAR(out[1], t.second, 1e-6);
        for (int i = 0; i < t.count; ++i) {
            EXPECT_LT(DistToCircle(out[i], t.c1, t.r1), 1e-6);
            EXPECT_LT(DistToCircle(out[i], t.c2, t.r2), 1e-6);
        }
        // The first point lies to the left when looking from the first centre to the second.
        // Swapping the circles therefore swaps the points, as the first two rows show.
        if (t.count == 2) {
            EXPECT_GT(Side(t.c1, t.c2, out[0]), 0);
            EXPECT_LT(Side(t.c1, t.c2, out[1]), 0);
        }
    }
}

TEST(RadicalLine, EqualPowerAndOrientation)
{
    const Ccmplx c1(-1, 2), c2(3, 5);
    const double r1 = 2, r2 = 3.5;
    Ccmplx p, q;
    ASSERT_EQ(RadicalLine(c1, c2, r1, r2, p, q), 1);
    // The power of a point is its squared distance from the centre less the squared radius. The
    // radical line is where it is equal for both circles, and that holds whether or not they meet.
    auto power = [](const Ccmplx& x, const Ccmplx& c, double r) {
        return (x.x - c.x) * (x.x - c.x) + (x.y - c.y) * (x.y - c.y) - r * r;
    };
    EXPECT_NEAR(power(p, c1, r1), power(p, c2, r2), 1e-9);
    EXPECT_NEAR(power(q, c1, r1), power(q, c2, r2), 1e-9);
    EXPECT_NEAR(geomtest::Side(c1, c2, p), 0, 1e-9); // on the line of centres
    // The second point is the first plus the vector between the centres turned a quarter left.
    // Here (4, 3) becomes (-3, 4), so the line gets its direction from the order of the circles.
    EXPECT_POINT_NEAR(q - p, (c2 - c1).MulI(), 1e-12);

    // With a common centre the difference of the powers is constant, so for radii 1 and 2 no point
    // has equal powers.
    Ccmplx p0 = kUntouched, q0 = kUntouched;
    EXPECT_EQ(RadicalLine(s_zero, s_zero, 1, 2, p0, q0), 0);
    EXPECT_EQ(p0, kUntouched);
    EXPECT_EQ(q0, kUntouched);
}

TEST(RadicalLine, TheFirstExample)
{
    Ccmplx p, q;
    ASSERT_EQ(RadicalLine({0, 0}, {8, 0}, 5, 5, p, q), 1);
    // Equal radii put the line halfway between the centres. The second point is 8 above the first
    // because the offset is as long as the distance of the centres.
    EXPECT_POINT_NEAR(p, Ccmplx(4, 0), 1e-12);
    EXPECT_POINT_NEAR(q, Ccmplx(4, 8), 1e-12);
}

// The example of two circles of radius 5 at distance 8, scaled and moved
// away from the origin: the common points keep their place in the figure.
TEST(IntersectCircles, SmallCirclesFarFromTheOrigin)
{
    const Ccmplx places[] = {{0, 0}, {1e4, 1e4}, {1e3, -2e3}, {-7.5e3, 250}};
    // The hard combination is a figure of size 1e-3 near 1e4. Squares of such coordinates are
    // about 1e8, where doubles are about 1.5e-8 apart, more than 1 percent of the squared size
    // 1e-6. The differences have to be taken before anything is squared.
    for (double size : {1e-3, 1e-2, 1.0, 1e2, 1e4})
        for (const Ccmplx& o : places) {
            const Ccmplx c1 = o, c2 = o + size * Ccmplx(8, 0);
            Ccmplx p, q;
            ASSERT_EQ(RadicalLine(c1, c2, 5 * size, 5 * size, p, q), 1);
            // The place is divided by the size, so the same bound of 1e-7 applies to the figure in
            // its own units, and the expected value remains 4.
            EXPECT_NEAR((p.x - o.x) / size, 4, 1e-7) << size << " at " << o.x << ", " << o.y;
            Ccmplx out[2];
            ASSERT_EQ(IntersectCircles(c1, 5 * size, c2, 5 * size, out), 2) << size << " at " << o.x << ", " << o.y;
            EXPECT_POINT_NEAR(out[0], o + size * Ccmplx(4, 3), 1e-7 * size) << size << " at " << o.x << ", " << o.y;
            EXPECT_POINT_NEAR(out[1], o + size * Ccmplx(4, -3), 1e-7 * size) << size << " at " << o.x << ", " << o.y;
        }
}

TEST(OtherCircleLineIntersection, PicksTheOtherPoint)
{
    const Ccmplx line[2] = {{-2, 0}, {2, 0}}; // crossings (1, 0) then (-1, 0)
    // The known point is matched within the identity bound, as the third row shows with an offset
    // of 5e-7. A point that matches neither crossing, such as (5, 5), gets the second one, (-1,
    // 0).
    struct {
        Ccmplx known;
        Ccmplx expected;
    } const cases[] = {
        {{1, 0}, {-1, 0}},
        {{-1, 0}, {1, 0}},
        {{-1 + 5e-7, 0}, {1, 0}},
        {{5, 5}, {-1, 0}},
    };
    for (const auto& t : cases) {
        Ccmplx out;
        ASSERT_TRUE(OtherCircleLineIntersection(s_zero, 1, line, t.known, out));
        EXPECT_POINT_NEAR(out, t.expected, 1e-12);
    }
    // A tangent has a single common point, so there is no other one to give. The call fails even
    // though the known point is that very point.
    const Ccmplx tangent[2] = {{-1, 1}, {1, 1}};
    Ccmplx out = kUntouched;
    EXPECT_FALSE(OtherCircleLineIntersection(s_zero, 1, tangent, {0, 1}, out));
    EXPECT_EQ(out, kUntouched);
    const Ccmplx away[2] = {{-1, 3}, {1, 3}};
    EXPECT_FALSE(OtherCircleLineIntersection(s_zero, 1, away, {0, 1}, out));
    EXPECT_EQ(out, kUntouched);
}

// The unit circle's cases, also scaled and moved away from the origin: what
// counts as ahead of the start does not depend on the size of the figure.
TEST(FirstRayCircleHit, NearestCrossingAhead)
{
    // A start on the circle is not a hit itself: from (1, 0) inwards the answer is the far side,
    // and outwards there is none.
    struct {
        const char* name;
        Ccmplx a, b;
        bool hit;
        Ccmplx expected;
    } const cases[] = {
        {"from outside: the nearer", {-3, 0}, {-2, 0}, true, {-1, 0}},
        {"from outside, other way", {3, 0}, {2, 0}, true, {1, 0}},
        {"from the centre", {0, 0}, {0, 1}, true, {0, 1}},
        {"from a crossing point, across", {1, 0}, {0, 0}, true, {-1, 0}},
        {"pointing away", {-3, 0}, {-4, 0}, false, kUntouched},
        {"from a crossing point, outwards", {1, 0}, {2, 0}, false, kUntouched},
        {"tangent ahead", {-3, 1}, {-2, 1}, true, {0, 1}},
        {"missing", {-3, 2}, {-2, 2}, false, kUntouched},
    };
    const Ccmplx places[] = {{0, 0}, {1e3, -2e3}, {-9e3, 4e3}};
    for (double size : {1e-3, 0.25, 1.0, 1e2, 1e4})
        for (const Ccmplx& o : places)
            for (const auto& t : cases) {
                SCOPED_TRACE(::testing::Message() << t.name << ", size " << size << " at " << o.x << ", " << o.y);
                // The circle is passed as its centre and a point on it, one size away, so the
                // radius scales with the figure.
                const Ccmplx circle[2] = {o, o + size * Ccmplx(0, 1)};
                const Ccmplx ray[2] = {o + size * t.a, o + size * t.b};
                Ccmplx out = kUntouched;
                ASSERT_EQ(FirstRayCircleHit(circle, ray, out), t.hit);
                // The marker is compared as it is, without being scaled or moved. At size 1e-3 the
                // first part of the bound is 1e-12, less than the 1.8e-12 between doubles near
                // 9e3, so the added 1e-12 is what leaves room for one rounding step.
                EXPECT_POINT_NEAR(out, t.hit ? o + size * t.expected : kUntouched, 1e-9 * size + 1e-12);
            }
}

TEST(TangentPointsFromPoint, CasesAndTangency)
{
    // From a distance of 2 the radius to the point of contact makes an angle with cosine 1/2 with
    // the line to the centre. The contact is therefore 0.5 along and sqrt(1 - 0.25) to the side.
    const double h = std::sqrt(0.75);
    struct {
        const char* name;
        Ccmplx p;
        int count;
        Ccmplx first, second;
    } const cases[] = {
        {"from (2, 0)", {2, 0}, 2, {0.5, -h}, {0.5, h}},
        {"from (0, -2)", {0, -2}, 2, {-h, -0.5}, {h, -0.5}},
        {"on the circle", {0, 1}, 1, {0, 1}, kUntouched},
        {"just outside, within the bound", {1 + 5e-7, 0}, 1, {1, 0}, kUntouched},
        {"inside", {0.5, 0}, 0, kUntouched, kUntouched},
        {"at the centre", {0, 0}, 0, kUntouched, kUntouched},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Ccmplx out[2] = {kUntouched, kUntouched};
        ASSERT_EQ(TangentPointsFromPoint(t.p, s_zero, 1, out), t.count);
        // The wider bound serves the row with P at 1 + 5e-7, where the single point may be given
        // as P or as the nearest point of the circle.
        EXPECT_POINT_NEAR(out[0], t.first, 1e-6);
        EXPECT_POINT_NEAR(out[1], t.second, 1e-12);
        if (t.count == 2) {
            for (const Ccmplx& touch : out) {
                EXPECT_LT(DistToCircle(touch, s_zero, 1), 1e-9);
                // The radius to the point of contact is perpendicular to the tangent.
                EXPECT_NEAR(touch.x * (touch.x - t.p.x) + touch.y * (touch.y - t.p.y), 0, 1e-9);
            }
            // Looking from (2, 0) to the centre, left is downwards, which is why (0.5, -h) comes
            // first in the table.
            EXPECT_GT(Side(t.p, s_zero, out[0]), 0); // first on the left of P -> centre
        }
    }
}

TEST(CircleMeasures, DistanceAndOnCircle)
{
    // The distance is unsigned, so the centre is 5 away like (6, 8). The last two rows enclose the
    // bound for being on the circle: raising y by 9e-7 moves the point out by 0.8 of that, 7.2e-7,
    // and raising x by 2e-6 by 0.6 of that, 1.2e-6.
    struct {
        Ccmplx p;
        double distance;
        bool on;
    } const cases[] = {
        {{3, 4}, 0, true}, {{6, 8}, 5, false}, {{0, 0}, 5, false}, {{3, 4 + 9e-7}, 7.2e-7, true},
        {{3.000002, 4}, 1.2e-6, false},
    };
    for (const auto& t : cases) {
        EXPECT_NEAR(DistanceToCircle(t.p, s_zero, 5), t.distance, 1e-7);
        EXPECT_EQ(IsPointOnCircle(t.p, s_zero, 5), t.on);
    }
}

TEST(NearestCircle, FirstMinimumAndLimits)
{
    // Circles 1 and 2 are the same circle: the first of them wins.
    const Ccmplx centres[] = {{0, 0}, {10, 0}, {10, 0}, {0, 20}, {10, 0}};
    const double radii[] = {1, 2, 2, 1, 3};
    // Distance is measured to the curve, not to the centre: (13, 0) lies on circle 4, though
    // circles 1 and 2 share its centre. With n = 3 circle 3 is out of reach and circle 0, 17 away,
    // wins. An empty or negative count also gives 0, so callers must check n themselves before
    // using the index.
    struct {
        Ccmplx p;
        int n;
        int expected;
    } const cases[] = {
        {{0, 1.5}, 5, 0}, {{12.1, 0}, 5, 1}, {{13, 0}, 5, 4}, {{0, 18}, 5, 3}, {{0, 18}, 3, 0}, {{0, 18}, 0, 0},
        {{0, 18}, -2, 0},
    };
    for (const auto& t : cases)
        EXPECT_EQ(NearestCircleIndex(t.p, centres, radii, t.n), t.expected);

    // Index 0 comes back although the second circle is nearer, 2e8 against 1e9: distances this
    // large do not displace the starting index.
    const Ccmplx far[] = {{1e9, 0}, {0, 2e8}};
    const double farRadii[] = {0, 0};
    EXPECT_EQ(NearestCircleIndex(s_zero, far, farRadii, 2), 0);
}

TEST(Cxcr, IndexOfNearestCircle)
{
    const Ccmplx centres[] = {{0, 0}, {1, 1}, {1, 1}, {5, 5}};
    const double radii[] = {1, 2, 2, 1};
    EXPECT_EQ(Cxcr(Ccmplx(1, 1.1), 2).IndexOfNearestCircle(centres, radii, 4), 1);
    EXPECT_EQ(Cxcr(Ccmplx(4, 5), 1.5).IndexOfNearestCircle(centres, radii, 4), 3);
    // The centre counts as well as the radius. By radius alone circle 1 would win with a
    // difference of 0.1 against 0.9, but circle 0 has the same centre.
    EXPECT_EQ(Cxcr(Ccmplx(0, 0), 1.9).IndexOfNearestCircle(centres, radii, 4), 0);
    EXPECT_EQ(Cxcr(Ccmplx(4, 5), 1.5).IndexOfNearestCircle(centres, radii, 0), 0);
    // The index is relative to the arrays as passed, here starting at the second circle. All three
    // are about 4e8 away, and the answer stays at the starting index 0 although the last one is
    // slightly nearer.
    EXPECT_EQ(Cxcr(Ccmplx(4e8, 5), 1.5).IndexOfNearestCircle(centres + 1, radii + 1, 3), 0);
}

TEST(Cxcr, StoredFormIs24BytesCentreThenRadius)
{
    std::vector<BYTE> buffer;
    {
        // The archive is closed and its scope left before the buffer is examined, so the size is
        // that of the finished record.
        CArchive ar(buffer, CArchive::store);
        Cxcr circle(Ccmplx(1.5, -2.25), 3.125);
        circle.Serialize(ar);
        ar.Close();
    }
    ASSERT_EQ(buffer.size(), 24u);
    double fields[3];
    std::memcpy(fields, buffer.data(), sizeof fields); // the test host is little-endian
    // The record is three doubles, x, y and radius, without header or padding. The chosen values
    // are exact in binary, so exact comparison is justified here and after loading.
    EXPECT_EQ(fields[0], 1.5);
    EXPECT_EQ(fields[1], -2.25);
    EXPECT_EQ(fields[2], 3.125);

    CArchive in(buffer, CArchive::load);
    Cxcr back;
    back.Serialize(in);
    EXPECT_EQ(back.m_centre, Ccmplx(1.5, -2.25));
    EXPECT_EQ(back.m_radius, 3.125);
}

TEST(Cxcr, TruncatedRecordRaisesArchiveError)
{
    // Twenty bytes hold both coordinates but only four of the eight bytes of the radius. Loading
    // must throw instead of accepting a partly read circle.
    std::vector<BYTE> buffer(20, 0);
    CArchive in(buffer, CArchive::load);
    Cxcr back;
    EXPECT_THROW(back.Serialize(in), CArchiveException);
}

} // namespace
