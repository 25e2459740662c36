// Triangle constructions: signed side distances, cevian feet, orthopole,
// trilinear polar and pole, isotomic conjugate.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomAssert.h"
#include "core/Tolerance.h"
#include "core/CmplxTriangle.h"

using geomtest::DistToLine;

namespace {

const Ccmplx kRightTriangle[3] = {{0, 0}, {4, 0}, {0, 3}};
const Ccmplx kScalene[3] = {{-1, -1}, {5, 0}, {1, 4}};

Ccmplx Barycentric(const Ccmplx tri[3], double u, double v, double w)
{
    const double s = u + v + w;
    return (u / s) * tri[0] + (v / s) * tri[1] + (w / s) * tri[2];
}

Ccmplx Foot(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx d = b - a, v = p - a;
    return a + ((v.x * d.x + v.y * d.y) / (d.x * d.x + d.y * d.y)) * d;
}

TEST(SignedSideDistances, SignsFollowTheOppositeVertex)
{
    struct {
        Ccmplx p;
        double d[3];
    } const cases[] = {
        {{1, 1}, {1, 1, 1}},     // the incentre
        {{-1, 1}, {2.2, -1, 1}}, // beyond CA
        {{5, 2}, {-2.2, 5, 2}},  // beyond BC
        {{1, -2}, {3.4, 1, -2}}, // beyond AB
    };
    for (const auto& t : cases) {
        double out[3];
        SignedSideDistances(kRightTriangle, t.p, out);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k], t.d[k], 1e-12) << k;
    }
    double out[3];
    SignedSideDistances(kRightTriangle, {2, 0}, out); // on AB
    EXPECT_EQ(out[2], 0);
    EXPECT_TRUE(std::signbit(out[2]));
}

TEST(SideDistanceRatios, DividesUntilAZeroDivisor)
{
    double out[3];
    ASSERT_TRUE(SideDistanceRatios(kRightTriangle, {1, 1}, {-1, 1}, out));
    EXPECT_NEAR(out[0], 2.2, 1e-12);
    EXPECT_NEAR(out[1], -1, 1e-12);
    EXPECT_NEAR(out[2], 1, 1e-12);

    // P on CA (side 1): side 0 already divided, sides 1 and 2 keep Q's distances.
    ASSERT_FALSE(SideDistanceRatios(kRightTriangle, {0, 1}, {1, 1}, out));
    EXPECT_NEAR(out[0], 1 / 1.6, 1e-12);
    EXPECT_NEAR(out[1], 1, 1e-12);
    EXPECT_NEAR(out[2], 1, 1e-12);

    ASSERT_FALSE(SideDistanceRatios(kRightTriangle, {2, 1.5}, {1, 1}, out)); // P on BC
    EXPECT_NEAR(out[0], 1, 1e-12);
}

TEST(CevianFeet, FeetOnTheOppositeSides)
{
    for (const Ccmplx* tri : {kRightTriangle, kScalene}) {
        const Ccmplx centroid = Barycentric(tri, 1, 1, 1);
        const Ccmplx record[4] = {centroid, tri[0], tri[1], tri[2]};
        Ccmplx feet[3];
        ASSERT_EQ(CevianFeet(record, feet), 3);
        EXPECT_POINT_NEAR(feet[0], 0.5 * (tri[1] + tri[2]), 1e-12);
        EXPECT_POINT_NEAR(feet[1], 0.5 * (tri[2] + tri[0]), 1e-12);
        EXPECT_POINT_NEAR(feet[2], 0.5 * (tri[0] + tri[1]), 1e-12);

        const Ccmplx p = Barycentric(tri, 1, 2, 3);
        const Ccmplx general[4] = {p, tri[0], tri[1], tri[2]};
        ASSERT_EQ(CevianFeet(general, feet), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_LT(DistToLine(feet[k], tri[(k + 1) % 3], tri[(k + 2) % 3]), 1e-9);
            EXPECT_LT(DistToLine(feet[k], p, tri[k]), 1e-9);
        }
        // Ceva: the foot on BC divides it as w : v.
        EXPECT_POINT_NEAR(feet[0], Barycentric(tri, 0, 2, 3), 1e-9);
    }
    // P A parallel to BC.
    const Ccmplx parallel[4] = {kRightTriangle[0] + (kRightTriangle[2] - kRightTriangle[1]), kRightTriangle[0], kRightTriangle[1], kRightTriangle[2]};
    Ccmplx feet[3] = {kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(CevianFeet(parallel, feet), 0);
    EXPECT_EQ(feet[1], kUntouched);
}

TEST(Orthopole, ThreePerpendicularsMeet)
{
    const Ccmplx lines[][2] = {{{-3, 1}, {6, 2.5}}, {{0, -2}, {1, 5}}, {{-2, 6}, {7, -1}}};
    for (const auto& line : lines) {
        Ccmplx out = kUntouched;
        ASSERT_TRUE(Orthopole(kScalene, line, out));
        // The perpendicular from the foot of B on the line to CA passes through it.
        const Ccmplx fb = Foot(kScalene[1], line[0], line[1]);
        const Ccmplx fbOnCA = Foot(fb, kScalene[2], kScalene[0]);
        EXPECT_LT(DistToLine(out, fb, fbOnCA), 1e-9);
        // And so do the two the construction uses.
        const Ccmplx fa = Foot(kScalene[0], line[0], line[1]);
        EXPECT_LT(DistToLine(out, fa, Foot(fa, kScalene[1], kScalene[2])), 1e-9);
    }
    // A flat triangle has none: the perpendiculars to BC and AB are parallel.
    const Ccmplx flat[3] = {{0, 0}, {2, 1}, {6, 3}};
    Ccmplx out = kUntouched;
    EXPECT_FALSE(Orthopole(flat, lines[0], out));
    EXPECT_EQ(out, kUntouched);
}

TEST(Orthopole, OfASideLineIsTheOrthocentre)
{
    // The feet of the vertices on a side line are the foot of an altitude and
    // the side's own ends, so the three perpendiculars are the altitudes.
    // The foot of A or C then lies on the side it is dropped to, which leaves
    // the perpendicular still defined.
    for (const double size : {1e-3, 1.0, 1e4}) {
        const Ccmplx at(-300, 120);
        Ccmplx tri[3];
        for (int k = 0; k < 3; ++k)
            tri[k] = at + size * kScalene[k];
        // The orthocentre: the altitudes from A and B meet there.
        const Ccmplx fa = Foot(tri[0], tri[1], tri[2]), fb = Foot(tri[1], tri[2], tri[0]);
        const Ccmplx da = fa - tri[0], db = fb - tri[1];
        const double t = ((tri[1].x - tri[0].x) * db.y - (tri[1].y - tri[0].y) * db.x) / (da.x * db.y - da.y * db.x);
        const Ccmplx h = tri[0] + t * da;
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(::testing::Message() << "size " << size << ", side " << k);
            const Ccmplx side[2] = {tri[(k + 1) % 3], tri[(k + 2) % 3]};
            Ccmplx out = kUntouched;
            ASSERT_TRUE(Orthopole(tri, side, out));
            EXPECT_POINT_NEAR(out, h, 1e-9 * size);
        }
    }
}

TEST(TrilinearPolar, PointsAndPole)
{
    const struct {
        double u, v, w;
    } points[] = {{1, 2, 3}, {2, -1, 4}, {5, 1, 2}};
    for (const auto& b : points) {
        const Ccmplx p = Barycentric(kScalene, b.u, b.v, b.w);
        Ccmplx polar[2] = {kUntouched, kUntouched};
        ASSERT_TRUE(TrilinearPolarPoints(kScalene, p, polar));
        EXPECT_LT(DistToLine(polar[0], kScalene[0], kScalene[1]), 1e-9);
        EXPECT_LT(DistToLine(polar[1], kScalene[1], kScalene[2]), 1e-9);
        // The polar is x/u + y/v + z/w = 0: it meets CA at (u : 0 : -w).
        const Ccmplx onCA = Barycentric(kScalene, b.u, 0, -b.w);
        EXPECT_LT(DistToLine(onCA, polar[0], polar[1]), 1e-9);

        Ccmplx pole = kUntouched;
        ASSERT_TRUE(TrilinearPole(kScalene, polar, pole));
        EXPECT_POINT_NEAR(pole, p, 1e-9);
    }
}

TEST(TrilinearPolar, CentroidHasNoPolar)
{
    Ccmplx polar[2] = {kUntouched, kUntouched};
    EXPECT_FALSE(TrilinearPolarPoints(kScalene, Barycentric(kScalene, 1, 1, 1), polar));
    EXPECT_EQ(polar[0], kUntouched);
    EXPECT_EQ(polar[1], kUntouched);
}

TEST(TrilinearPole, LinesWithoutAPole)
{
    struct {
        const char* name;
        Ccmplx line[2];
    } const cases[] = {
        {"parallel to AB", {{0, 2}, {1, 2}}},
        {"through B", {kRightTriangle[1], {1, 5}}},
        {"through C", {kRightTriangle[2], {5, -1}}},
        {"through the midpoint of AB", {{2, 0}, {1, 5}}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Ccmplx out = kUntouched;
        EXPECT_FALSE(TrilinearPole(kRightTriangle, t.line, out));
        EXPECT_EQ(out, kUntouched);
    }
}

TEST(IsotomicConjugate, ReciprocalBarycentrics)
{
    for (const Ccmplx* tri : {kRightTriangle, kScalene}) {
        Ccmplx out;
        const Ccmplx centroid = Barycentric(tri, 1, 1, 1);
        IsotomicConjugate(out, tri, centroid);
        EXPECT_POINT_NEAR(out, centroid, 1e-12);

        const Ccmplx p = Barycentric(tri, 1, 2, 3);
        IsotomicConjugate(out, tri, p);
        EXPECT_POINT_NEAR(out, Barycentric(tri, 1, 0.5, 1.0 / 3), 1e-9);
        Ccmplx back;
        IsotomicConjugate(back, tri, out);
        EXPECT_POINT_NEAR(back, p, 1e-9);

        const Ccmplx outside = Barycentric(tri, -1, 2, 4);
        IsotomicConjugate(out, tri, outside);
        EXPECT_POINT_NEAR(out, Barycentric(tri, -1, 0.5, 0.25), 1e-9);
    }
    // Unguarded: a point on AB gives non-finite coordinates, and no crash.
    Ccmplx out;
    IsotomicConjugate(out, kRightTriangle, {2, 0});
    EXPECT_FALSE(geomtest::IsFinite(out));
}

TEST(IsOnTriangleSideLine, AnySideLineExtended)
{
    struct {
        Ccmplx p;
        bool on;
    } const cases[] = {
        {{2, 0}, true},   {{-3, 0}, true},  {{8, -3}, true},   {{0, 7}, true},
        {{1, 1}, false},  {{5, 5}, false},  {{2, 1.5}, true},  {{9, 1e-7}, true},
        {{9, 1e-6}, false},
    };
    for (const auto& t : cases) {
        const Ccmplx record[4] = {kRightTriangle[0], kRightTriangle[1], kRightTriangle[2], t.p};
        EXPECT_EQ(IsOnTriangleSideLine(record), t.on) << t.p.x << ", " << t.p.y;
    }
}

} // namespace
