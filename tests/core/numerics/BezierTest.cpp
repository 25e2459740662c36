// Bezier coefficients and the common points of lines, rays and segments
// with cubic and quadratic segments.
#include <gtest/gtest.h>

#include <cmath>

#include "NumericsTestSupport.h"
#include "core/Bezier.h"

namespace {

class Bezier : public numtest::GlobalsTest {};

Ccmplx CubicAt(const Ccmplx p[4], double t)
{
    const double s = 1 - t;
    return (s * s * s) * p[0] + (3 * s * s * t) * p[1] + (3 * s * t * t) * p[2] + (t * t * t) * p[3];
}

Ccmplx QuadAt(const Ccmplx p[3], double t)
{
    const double s = 1 - t;
    return (s * s) * p[0] + (2 * s * t) * p[1] + (t * t) * p[2];
}

double DistanceToLine(const Ccmplx& p, const Ccmplx line[2])
{
    const Ccmplx d = line[1] - line[0], v = p - line[0];
    return std::fabs(d.x * v.y - d.y * v.x) / d.Abs();
}

// The nearest point of the segment, by dense sampling.
double DistanceToCubic(const Ccmplx& p, const Ccmplx c[4])
{
    double best = 1e300;
    for (int k = 0; k <= 20000; ++k)
        best = std::fmin(best, p.Distance(CubicAt(c, k / 20000.0)));
    return best;
}

TEST_F(Bezier, StartUpFillsTheBases)
{
    EXPECT_EQ(s_bezierCubicBasis(0, 0), -1);
    EXPECT_EQ(s_bezierCubicBasis(1, 1), -6);
    EXPECT_EQ(s_bezierCubicBasis(3, 0), 1);
    EXPECT_EQ(s_bezierCubicBasis(3, 3), 0);
    EXPECT_EQ(s_bezierQuadBasis(0, 1), -2);
    EXPECT_EQ(s_bezierQuadBasis(1, 0), -2);
    EXPECT_EQ(s_bezierQuadBasis(2, 0), 1);
}

TEST_F(Bezier, CoefficientsOfAStraightSegment)
{
    const Ccmplx p[4] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    Ccmplx c[4];
    BezierCubicCoefficients(c, p);
    EXPECT_EQ(c[0], Ccmplx(0, 0));
    EXPECT_EQ(c[1], Ccmplx(0, 0));
    EXPECT_EQ(c[2], Ccmplx(3, 0));
    EXPECT_EQ(c[3], Ccmplx(0, 0));
}

// The power-basis polynomials trace the same curves as the Bernstein forms.
TEST_F(Bezier, CoefficientsReproduceTheCurves)
{
    const Ccmplx cubic[4] = {{-1, 2}, {0.5, 4}, {3, -2}, {4, 1}};
    const Ccmplx quad[3] = {{0, 0}, {2, 3}, {5, -1}};
    Ccmplx cc[4], qc[3];
    BezierCubicCoefficients(cc, cubic);
    BezierQuadCoefficients(qc, quad);
    for (double t : {0.0, 0.2, 0.5, 0.77, 1.0}) {
        const Ccmplx cubicValue = ((t * cc[0] + cc[1]) * Ccmplx(t, 0) + cc[2]) * Ccmplx(t, 0) + cc[3];
        EXPECT_POINT_NEAR(cubicValue, CubicAt(cubic, t), 1e-12) << t;
        const Ccmplx quadValue = (t * qc[0] + qc[1]) * Ccmplx(t, 0) + qc[2];
        EXPECT_POINT_NEAR(quadValue, QuadAt(quad, t), 1e-12) << t;
    }
}

TEST_F(Bezier, ALineThroughAnEndPointFindsIt)
{
    // y(t) = 10 t^3 - 15 t^2 + 6 t meets y = 0 only at t = 0 and y = 1 only at t = 1.
    const Ccmplx p[4] = {{0, 0}, {1, 2}, {3, -1}, {2, 1}};
    const Ccmplx throughStart[2] = {{-5, 0}, {5, 0}};
    const Ccmplx throughEnd[2] = {{7, 1}, {-1, 1}};
    Ccmplx out[3];
    ASSERT_EQ(IntersectLineBezierCubic('L', p, throughStart, out), 1);
    EXPECT_POINT_NEAR(out[0], p[0], 1e-9);
    ASSERT_EQ(IntersectLineBezierCubic('L', p, throughEnd, out), 1);
    EXPECT_POINT_NEAR(out[0], p[3], 1e-9);
}

TEST_F(Bezier, ALineCrossingAnSShapeThreeTimes)
{
    const Ccmplx p[4] = {{0, -1}, {1, 4}, {2, -4}, {3, 1}};
    const Ccmplx line[2] = {{-1, 0.01}, {4, -0.01}};
    Ccmplx out[3];
    ASSERT_EQ(IntersectLineBezierCubic('L', p, line, out), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LT(DistanceToLine(out[k], line), 1e-9) << k;
        EXPECT_LT(DistanceToCubic(out[k], p), 1e-3) << k;
        for (int j = 0; j < k; ++j)
            EXPECT_GT(out[k].Distance(out[j]), 0.1);
    }
}

// y(t) = 10 ((t - 1/2)^3 + 0.0019): the segment rises, flattens near its
// middle without turning back, and crosses its axis once, at x = 3.761 for the
// unit figure. Drawn at every size and far from the origin, and met by lines
// along the axis of every length, it still has one crossing.
TEST_F(Bezier, ALineMeetingAFlatWaveOnce)
{
    const Ccmplx unit[4] = {{0, -1.231}, {10.0 / 3, 1.269}, {20.0 / 3, -1.231}, {10, 1.269}};
    const double crossing = 10 * (0.5 - std::cbrt(0.0019));
    for (const double size : {1e-3, 0.1, 1.0, 37.0, 1e3, 1e4}) {
        for (const Ccmplx& at : {Ccmplx(0, 0), Ccmplx(-3e3, 7e3), Ccmplx(1e4, -1e4)}) {
            for (const double length : {1e-3, 1.0, 1e4}) {
                SCOPED_TRACE(testing::Message() << "size " << size << " at " << at.x << ", " << at.y
                                                << ", line " << length);
                Ccmplx p[4];
                for (int k = 0; k < 4; ++k)
                    p[k] = at + size * unit[k];
                const Ccmplx line[2] = {at, at + Ccmplx(length, 0)};
                Ccmplx out[3];
                ASSERT_EQ(IntersectLineBezierCubic('L', p, line, out), 1);
                EXPECT_NEAR((out[0].x - at.x) / size, crossing, 1e-6);
                EXPECT_NEAR(out[0].y, at.y, 1e-9 * (size + std::fabs(at.y)));
            }
        }
    }
    EXPECT_NEAR(crossing, 3.761, 5e-4);
}

// y(t) = (t - 0.3)^2 (t + 0.8) · 10 / 0.072: the axis touches the segment at
// t = 0.3 (x = 3 for the unit figure); the third root lies before the start.
// The touching point is found at every size, near the origin and as far from
// it as coordinates still hold the figure to a millionth of a millionth of its
// size (a touching is lost in coarser rounding).
TEST_F(Bezier, ALineTouchingASegmentFindsTheTouchingPoint)
{
    const double c[4] = {1, 0.2, -0.39, 0.072}; // power basis, highest first
    const double k = 10 / 0.072;
    const double ys[4] = {c[3], c[3] + c[2] / 3, c[3] + 2 * c[2] / 3 + c[1] / 3, c[0] + c[1] + c[2] + c[3]};
    for (const double size : {1e-3, 0.1, 1.0, 37.0, 1e3, 1e4}) {
        const double far = std::fmin(1e4, 1e3 * size);
        for (const Ccmplx& at : {Ccmplx(0, 0), Ccmplx(-0.3 * far, 0.7 * far), Ccmplx(far, -far)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << at.x << ", " << at.y);
            Ccmplx p[4];
            for (int j = 0; j < 4; ++j)
                p[j] = at + size * Ccmplx(10.0 * j / 3, k * ys[j]);
            const Ccmplx line[2] = {at, at + Ccmplx(size, 0)};
            Ccmplx out[3];
            const int n = IntersectLineBezierCubic('L', p, line, out);
            ASSERT_GE(n, 1);
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR((out[i].x - at.x) / size, 3, 1e-4) << i;
        }
    }
}

struct KindCase {
    const char* name;
    char kind;
    Ccmplx line[2];
    int expected;
};

class BezierKinds : public numtest::GlobalsTest, public ::testing::WithParamInterface<KindCase> {};

// The S-shaped segment crosses y = 0 at x = 0.25.., 1.5 and 2.75.. (t = x/3).
TEST_P(BezierKinds, KeepsOnlyPointsOfTheRayOrSegment)
{
    const KindCase& c = GetParam();
    const Ccmplx p[4] = {{0, -1}, {1, 4}, {2, -4}, {3, 1}};
    Ccmplx out[3] = {{99, 99}, {99, 99}, {99, 99}};
    const int n = IntersectLineBezierCubic(c.kind, p, c.line, out);
    EXPECT_EQ(n, c.expected);
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(out[k].y, 0, 1e-9);
    for (int k = n; k < 3; ++k)
        EXPECT_EQ(out[k], Ccmplx(99, 99)) << "entries past the count stay as they were";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BezierKinds,
                         ::testing::Values(KindCase{"Line", 'L', {{10, 0}, {11, 0}}, 3},
                                           KindCase{"RayTowards", 'G', {{2, 0}, {1, 0}}, 2},
                                           KindCase{"RayAway", 'G', {{10, 0}, {11, 0}}, 0},
                                           KindCase{"SegmentCovering", '=', {{-1, 0}, {4, 0}}, 3},
                                           KindCase{"SegmentPartial", '=', {{1, 0}, {2, 0}}, 1},
                                           KindCase{"SegmentStopsShort", '=', {{-5, 0}, {-1, 0}}, 0}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(Bezier, ASegmentThatMissesLeavesOutUnchanged)
{
    const Ccmplx p[4] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    const Ccmplx line[2] = {{0, 5}, {1, 5}};
    Ccmplx out[3] = {{7, 7}, {7, 7}, {7, 7}};
    EXPECT_EQ(IntersectLineBezierCubic('L', p, line, out), 0);
    EXPECT_EQ(out[0], Ccmplx(7, 7));
}

// When the segment's image across the line drops a degree (a straight
// cubic, or a parabola met parallel to its axis), the crossing is still
// found instead of being lost to a division by the vanishing leading term.
TEST_F(Bezier, CrossingsWhereTheDegreeDrops)
{
    const Ccmplx straight[4] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const Ccmplx vertical[2] = {{1.5, -1}, {1.5, 1}};
    Ccmplx out[3];
    ASSERT_EQ(IntersectLineBezierCubic('L', straight, vertical, out), 1);
    EXPECT_POINT_NEAR(out[0], Ccmplx(1.5, 0), 1e-12);

    const Ccmplx quad[3] = {{0, 2}, {1, -2}, {2, 2}}; // arc (0.5, 0) .. (1, -1) .. (1.5, 0)
    const Ccmplx axis[2] = {{1.25, 3}, {1.25, -3}};
    ASSERT_EQ(IntersectLineBezierQuad('L', quad, axis, out), 1);
    EXPECT_POINT_NEAR(out[0], Ccmplx(1.25, -0.75), 1e-12);
}

TEST_F(Bezier, QuadraticArcBetweenTheMidpointsLeavesTheCallersPoints)
{
    const Ccmplx given[3] = {{0, 2}, {1, -2}, {2, 2}};
    Ccmplx p[3] = {given[0], given[1], given[2]};
    const Ccmplx line[2] = {{-3, -0.5}, {3, -0.5}};
    Ccmplx out[2];
    ASSERT_EQ(IntersectLineBezierQuad('L', p, line, out), 2);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(p[k], given[k]) << k;
    // The arc from (0.5, 0) to (1.5, 0) with control (1, -2) reaches y = -1;
    // y = -0.5 at t = 1/2 -+ sqrt(2)/4.
    const Ccmplx arc[3] = {{0.5, 0}, {1, -2}, {1.5, 0}};
    const double dt = std::sqrt(2.0) / 4;
    EXPECT_POINT_NEAR(out[0], QuadAt(arc, 0.5 - dt), 1e-12);
    EXPECT_POINT_NEAR(out[1], QuadAt(arc, 0.5 + dt), 1e-12);

    // The ends of the given polygon are not on the arc: a line through the
    // first given point but not the arc finds nothing.
    const Ccmplx throughP0[2] = {{-1, 2}, {-2, 2}};
    EXPECT_EQ(IntersectLineBezierQuad('L', p, throughP0, out), 0);
}

TEST_F(Bezier, QuadraticTangentLineCountsOnce)
{
    const Ccmplx p[3] = {{0, 2}, {1, -2}, {2, 2}};
    const Ccmplx tangent[2] = {{0, -1}, {2, -1}};
    Ccmplx out[2];
    ASSERT_EQ(IntersectLineBezierQuad('=', p, tangent, out), 1);
    EXPECT_POINT_NEAR(out[0], Ccmplx(1, -1), 1e-9);
}

} // namespace
