// Cubic chains and quadratic splines: their segments, the editing rule that
// keeps joins smooth, nearest points against a dense sampling, line
// crossings, tangents, the NOT-XOR control polygon and the file record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "figures/Bezier.h"
#include "objects/ObjectFactory.h"
#include "platform/DC.h"
#include "support/FigureTest.h"
#include "support/ScaleTestSupport.h"

namespace {

// Absolute bound per coordinate for results that follow from a few arithmetic steps. Comparisons
// that depend on the curve search or on sampling use looser bounds of their own.
constexpr double kTol = 1e-9;

// Both points are copied into locals, so an argument with side effects runs once, while tol is
// expanded twice. The check is per coordinate, not on the distance: an error of tol in both x and
// y still passes. The do/while wrapper makes the macro a single statement, usable in an unbraced
// if.
#define EXPECT_POINT_WITHIN(a, b, tol)                                                                          \
    do {                                                                                                      \
        const Ccmplx a_ = (a), b_ = (b);                                                                      \
        EXPECT_NEAR(a_.x, b_.x, tol);                                                                         \
        EXPECT_NEAR(a_.y, b_.y, tol);                                                                         \
    } while (0)

// Builds a curve straight from its points, without the editing rule of MoveControlPoint, so a test
// may start from joins that are not smooth. Curve cannot be deduced from the arguments and must be
// named in the call.
template <class Curve>
Curve MakeCurve(const std::vector<Ccmplx>& pts, bool closed)
{
    Curve c;
    // The array must have its size before the loop writes into m_pts by index.
    c.NewPointArray(static_cast<int>(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i)
        c.m_pts[i] = pts[i];
    c.m_closed = closed ? 1 : 0;
    // Comes last because the points were written directly into the array; the extent has to be
    // taken from the finished points.
    c.RecalcExtent();
    return c;
}

// As an open cubic chain, seven points make two segments that share P3: 3 * 2 + 1. The handles
// mirror each other about that anchor, since the mean of (2,2) and (4,-2) is (3,0).
const std::vector<Ccmplx> kSeven = {{0, 0}, {1, 2}, {2, 2}, {3, 0}, {4, -2}, {5, -2}, {6, 0}};
// Closed, six points make two segments, the second being P3, P4, P5 and P0 again. The handles here
// are not mirrored about their anchors, so a drag that mirrors one moves it visibly.
const std::vector<Ccmplx> kSix = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {2, -1}, {1, -1}};

// The nearest point of a segment by sampling it densely.
double SampledDistance(CBezObj& curve, int segment, const Ccmplx& p)
{
    // Larger than any distance in these tests, so the first sample replaces it. Since every sample
    // is a point of the curve, the result can only exceed the true distance, apart from rounding,
    // and it nears it as the step shrinks.
    double best = 1e300;
    // Both ends are included, 20001 samples, so a nearest point at the end of a segment is hit
    // exactly.
    for (int k = 0; k <= 20000; ++k) {
        Ccmplx q;
        curve.PointAt(segment, k / 20000.0, &q);
        best = std::min(best, q.Distance(p));
    }
    return best;
}

class BezierTest : public kvltest::FigureTest {};

TEST_F(BezierTest, SegmentsOfChainsAndSplines)
{
    struct Case {
        bool quadratic;
        bool closed;
        int points;
        int segments;
    };
    // An open cubic chain has (n - 1) / 3 segments, 7 points giving 2, and a closed one n / 3, 6
    // giving 2. An open spline has n - 2, 3 points giving 1, and a closed one n, 3 giving 3.
    const Case cases[] = {{false, false, 7, 2}, {false, true, 6, 2}, {true, false, 3, 1}, {true, true, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quadratic << c.closed << c.points);
        std::vector<Ccmplx> pts(kSeven.begin(), kSeven.begin() + c.points);
        if (c.quadratic) {
            CBezQuad q = MakeCurve<CBezQuad>(pts, c.closed);
            EXPECT_EQ(q.GetSegmentCount(), c.segments);
            Ccmplx seg[3];
            // Segments count from 0, so the count itself is the first index that must be refused.
            EXPECT_FALSE(q.GetSegment(c.segments, seg));
            EXPECT_TRUE(q.GetSegment(0, seg));
            // The spline runs from the midpoint of P0P1 to that of P1P2.
            Ccmplx start, end;
            q.PointAt(0, 0.0, &start);
            q.PointAt(0, 1.0, &end);
            // With these points the piece starts at (0.5, 1) and ends at (1.5, 2); the control
            // points themselves are not on the spline.
            EXPECT_POINT_WITHIN(start, 0.5 * (pts[0] + pts[1]), kTol);
            EXPECT_POINT_WITHIN(end, 0.5 * (pts[1] + pts[2]), kTol);
        } else {
            CBezObj b = MakeCurve<CBezObj>(pts, c.closed);
            EXPECT_EQ(b.GetSegmentCount(), c.segments);
            Ccmplx last;
            b.PointAt(c.segments - 1, 1.0, &last);
            // The last segment of a closed chain takes P0 as its end point, so the curve returns
            // to its start; an open one ends at its last point.
            EXPECT_POINT_WITHIN(last, c.closed ? pts[0] : pts.back(), kTol);
            // A marker value no segment produces: PointAt with a segment out of range must leave
            // its output alone, not zero it.
            Ccmplx untouched(42, 42);
            b.PointAt(c.segments, 0.5, &untouched);
            EXPECT_EQ(untouched, Ccmplx(42, 42));
        }
    }
}

TEST_F(BezierTest, DraggingAControlPointKeepsTheJoinsSmooth)
{
    // Far from every point of both chains, so a neighbour that wrongly stays put or moves cannot
    // match by chance.
    const Ccmplx to(10, 10);
    struct Case {
        const char* what;
        bool closed;
        int dragged;
        // Expected moved points given the chain before the drag.
        std::vector<std::pair<int, Ccmplx>> (*expected)(const std::vector<Ccmplx>& p, const Ccmplx& to);
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Case. Each lists only the neighbours that follow; the dragged point itself is put in by
    // the loop below.
    const Case cases[] = {
        {"anchor carries its handles", false, 3,
         [](const std::vector<Ccmplx>& p, const Ccmplx& to) {
             // The shift is (10,10) - (3,0) = (7,10), so P2 goes from (2,2) to (9,12) and P4 from
             // (4,-2) to (11,8). Moving both by the same amount keeps the tangent at the join.
             const Ccmplx d = to - p[3];
             return std::vector<std::pair<int, Ccmplx>>{{2, p[2] + d}, {4, p[4] + d}};
         }},
        {"handle after an anchor mirrors the one before", false, 4,
         [](const std::vector<Ccmplx>& p, const Ccmplx& to) {
             // Point reflection about the anchor: 2 * (3,0) - (10,10) = (-4,-10). The anchor
             // stays, and the two handles end up opposite and equally long.
             return std::vector<std::pair<int, Ccmplx>>{{2, 2.0 * p[3] - to}};
         }},
        {"handle before an anchor mirrors the one after", false, 2,
         [](const std::vector<Ccmplx>& p, const Ccmplx& to) {
             return std::vector<std::pair<int, Ccmplx>>{{4, 2.0 * p[3] - to}};
         }},
        {"first handle of an open chain moves alone", false, 1,
         [](const std::vector<Ccmplx>&, const Ccmplx&) { return std::vector<std::pair<int, Ccmplx>>{}; }},
        {"closed chain: P0 carries the last handle and P1", true, 0,
         [](const std::vector<Ccmplx>& p, const Ccmplx& to) {
             // P0 is also the end of the last segment, so its two handles are P5 and P1. With P0
             // at the origin the shift is (10,10), taking P5 to (11,9) and P1 to (11,11).
             const Ccmplx d = to - p[0];
             return std::vector<std::pair<int, Ccmplx>>{{5, p[5] + d}, {1, p[1] + d}};
         }},
        {"closed chain: the last handle mirrors P1", true, 5,
         [](const std::vector<Ccmplx>& p, const Ccmplx& to) {
             // The mirroring wraps around the end of the array: P5 and P1 are the handles on
             // either side of P0, so P1 becomes (-10,-10).
             return std::vector<std::pair<int, Ccmplx>>{{1, 2.0 * p[0] - to}};
         }},
        {"closed chain: P1 mirrors the last handle", true, 1,
         [](const std::vector<Ccmplx>& p, const Ccmplx& to) {
             return std::vector<std::pair<int, Ccmplx>>{{5, 2.0 * p[0] - to}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Ccmplx>& before = c.closed ? kSix : kSeven;
        CBezObj curve = MakeCurve<CBezObj>(before, c.closed);
        CRect invalid;
        curve.MoveControlPoint(&invalid, 0, to, c.dragged);
        // The expectation starts as a full copy and all points are compared, so a point that moves
        // without being listed fails the case too.
        std::vector<Ccmplx> want = before;
        want[c.dragged] = to;
        for (const auto& [i, p] : c.expected(before, to))
            want[i] = p;
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "point " << i);
            EXPECT_POINT_WITHIN(curve.m_pts[i], want[i], kTol);
        }
        // The rectangle starts empty and must come back covering something, or the caller would
        // have nothing to repaint after the drag.
        EXPECT_FALSE(invalid.IsRectEmpty());
    }
}

// A spline needs no rule for its joins: they lie at the midpoints of the polygon's legs and both
// pieces are tangent to the leg there, wherever the points are.
TEST_F(BezierTest, AQuadraticSplineMovesOnlyTheDraggedPoint)
{
    CBezQuad q = MakeCurve<CBezQuad>({{0, 0}, {1, 2}, {2, 0}, {3, 2}}, false);
    // A null rectangle is allowed when the caller does not want the area to repaint.
    q.MoveControlPoint(nullptr, 0, Ccmplx(5, 5), 1);
    EXPECT_EQ(q.m_pts[1], Ccmplx(5, 5));
    EXPECT_EQ(q.m_pts[0], Ccmplx(0, 0));
    EXPECT_EQ(q.m_pts[2], Ccmplx(2, 0));
    // Out of range: nothing moves.
    q.MoveControlPoint(nullptr, 0, Ccmplx(9, 9), 4);
    q.MoveControlPoint(nullptr, 0, Ccmplx(9, 9), -1);
    EXPECT_EQ(q.m_pts[3], Ccmplx(3, 2));
}

TEST_F(BezierTest, TheNearestPointAgreesWithADenseSampling)
{
    CBezObj cubic = MakeCurve<CBezObj>(kSeven, false);
    CBezQuad quad = MakeCurve<CBezQuad>({{0, 0}, {2, 4}, {4, 0}, {6, 4}}, true);
    const Ccmplx probes[] = {{1.5, 0.5}, {3, 3}, {5, -3}, {-2, 1}, {7, 1}, {3, 0.1}};
    // The casts give the list one element type. Both curves are then searched through a CBezObj
    // pointer, as a caller that does not know the kind would do.
    for (CBezObj* curve : {static_cast<CBezObj*>(&cubic), static_cast<CBezObj*>(&quad)}) {
        for (const Ccmplx& p : probes) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            int segment = 0;
            const double d = curve->DistanceToOutline(p, &segment, nullptr);
            double sampled = 1e300;
            for (int i = 0; i < curve->GetSegmentCount(); ++i)
                sampled = std::min(sampled, SampledDistance(*curve, i, p));
            // The bound allows for the spacing of the samples, not for an error of the search.
            EXPECT_NEAR(d, sampled, 1e-4);
            // The segment handed back counts from 1, while iLast counts from 0.
            EXPECT_EQ(segment, curve->iLast + 1);
            Ccmplx at;
            curve->PointAt(curve->iLast, curve->tLast, &at);
            // The search leaves its result in iLast, tLast and cxLast. The three must describe the
            // same point, because GetTangentPoint later works from them without a new search.
            EXPECT_POINT_WITHIN(at, curve->cxLast, 1e-9);
            EXPECT_NEAR(curve->cxLast.Distance(p), d, 1e-9);
        }
    }
}

// The same figures drawn at every size, near the origin and far from it:
// a point of the curve is found on it, and the distance of a point off it
// agrees with a dense sampling, both to a millionth of the figure. The
// distance polynomial the search samples shrinks with the square of the
// size; its roots must not.
TEST_F(BezierTest, TheNearestPointIsFoundAtEverySize)
{
    scaletest::Random r(4111u);
    // The figure is one unit wide, so after scaling, size is its width and an error divided by
    // size is relative to the figure.
    const std::vector<Ccmplx> base = {{0, 0}, {0.2, 0.35}, {0.45, 0.3}, {0.55, 0}, {0.7, -0.3}, {0.9, -0.3}, {1, 0}};
    for (const double size : {1e-3, 0.0137, 1.0, 1e4}) {
        for (int place = 0; place < 2; ++place) {
            const Ccmplx at = r.Place(size, place);
            SCOPED_TRACE(testing::Message() << "size " << size << " at (" << at.x << ", " << at.y << ")");
            std::vector<Ccmplx> pts;
            for (const Ccmplx& q : base)
                pts.push_back(at + size * q);
            CBezObj cubic = MakeCurve<CBezObj>(pts, false);
            CBezQuad quad = MakeCurve<CBezQuad>(pts, false);
            for (CBezObj* curve : {static_cast<CBezObj*>(&cubic), static_cast<CBezObj*>(&quad)}) {
                // Points of the curve between the samples of the search.
                for (const double t : {0.0131, 0.3117, 0.6029, 0.8871}) {
                    Ccmplx on;
                    // Segment 1 exists in both curves: seven open points give the cubic two
                    // segments and the spline five.
                    curve->PointAt(1, t, &on);
                    EXPECT_LE(curve->DistanceToOutline(on, nullptr, nullptr) / size, 1e-6) << "t " << t;
                }
                // Points beside it, against a sampling ten thousand times as
                // dense as the search's steps.
                for (const Ccmplx& off : {Ccmplx(0.3, 0.05), Ccmplx(0.62, -0.2), Ccmplx(0.5, 0.3)}) {
                    const Ccmplx p = at + size * off;
                    double sampled = 1e300;
                    for (int i = 0; i < curve->GetSegmentCount(); ++i)
                        sampled = std::min(sampled, SampledDistance(*curve, i, p));
                    const double d = curve->DistanceToOutline(p, nullptr, nullptr);
                    // The samples lie on the curve, so a distance above the best of them means the
                    // search settled on a point that is not the nearest. The factor only absorbs
                    // rounding.
                    EXPECT_LE(d, sampled * (1 + 1e-9)) << off.x << ", " << off.y;
                    // The other side: the best sample may lie slightly beyond the true nearest
                    // point, so the search may win by a little. A larger gain would mean a
                    // distance that no point of the curve has.
                    EXPECT_GE(d, sampled - 1e-8 * size) << off.x << ", " << off.y;
                }
            }
        }
    }
}

// A steep segment whose distance polynomial has large coefficients beside
// a small slope at its roots: a sample whose value lies within the zero
// bound of those coefficients is only near a root, and taking it for one
// puts the nearest point a step of the search away. Every point of the
// curve is found on it, at every size and away from the origin.
TEST_F(BezierTest, APointOfASteepSegmentIsFoundOnItAtEverySize)
{
    const std::vector<Ccmplx> base = {{-17.762378754734804, 11.854800008321966},
                                      {34.711757398407698, 69.038987462917234},
                                      {10.373776060259345, 43.3014009691084},
                                      {23.130490935537885, 78.977632306150028}};
    // The span of the control points, about 67 units wide.
    constexpr double kSpan = 67.0;
    scaletest::Random r(4133u);
    for (const double size : scaletest::kSizes) {
        for (int place = 0; place < 2; ++place) {
            const Ccmplx at = r.Place(size, place);
            SCOPED_TRACE(testing::Message() << "size " << size << " at (" << at.x << ", " << at.y << ")");
            std::vector<Ccmplx> pts;
            for (const Ccmplx& q : base)
                pts.push_back(at + (size / kSpan) * q);
            CBezObj cubic = MakeCurve<CBezObj>(pts, false);
            // The point the search once missed by a third of a thousandth
            // of the figure, then a thousand more along the segment.
            std::vector<double> ts = {0.650769678};
            // Both end parameters are included, where the nearest point is an end of the segment
            // and need not be a root of the distance polynomial.
            for (int k = 0; k <= 1000; ++k)
                ts.push_back(k / 1000.0);
            // Only the worst error is kept and checked once per placement, so a failure gives one
            // message with its parameter rather than up to a thousand.
            double worst = 0;
            double worstT = 0;
            for (const double t : ts) {
                Ccmplx on;
                cubic.PointAt(0, t, &on);
                const double d = cubic.DistanceToOutline(on, nullptr, nullptr) / size;
                if (d > worst) {
                    worst = d;
                    worstT = t;
                }
            }
            EXPECT_LE(worst, 1e-8) << "t " << worstT;
        }
    }
}

// The crossings with a line, at every size: each lies on the curve by its
// own nearest-point search, to a hundred-thousandth of the figure.
TEST_F(BezierTest, LineCrossingsLieOnTheCurveAtEverySize)
{
    scaletest::Random r(4127u);
    for (const double size : {1e-3, 0.0137, 1.0, 1e4}) {
        for (int place = 0; place < 2; ++place) {
            const Ccmplx at = r.Place(size, place);
            SCOPED_TRACE(testing::Message() << "size " << size << " at (" << at.x << ", " << at.y << ")");
            std::vector<Ccmplx> pts;
            for (const Ccmplx& q : kSeven)
                pts.push_back(at + (size / 6) * q);
            CBezObj cubic = MakeCurve<CBezObj>(pts, false);
            // The factor size / 6 makes the chain, 6 units wide, as wide as size. In those units
            // the line falls from 0.37 to 0.21 and stays above the second segment, whose height is
            // never positive here.
            const Ccmplx line[2] = {at + (size / 6) * Ccmplx(-1, 0.37), at + (size / 6) * Ccmplx(8, 0.21)};
            CVec<Ccmplx> out;
            // Both crossings on the first segment, whose height is
            // quadratic in its parameter: its cubic term is only rounding.
            ASSERT_EQ(cubic.CollectSegmentPoints(kLine, line, out), 2);
            // Guards against one crossing being reported twice. In chain units the two lie near x
            // = 0.19 and x = 2.84, about 0.44 of the width apart.
            EXPECT_GT(out[0].Distance(out[1]) / size, 0.3);
            for (int i = 0; i < out.GetCount(); ++i)
                EXPECT_LE(cubic.DistanceToOutline(out[i], nullptr, nullptr) / size, 1e-5) << "crossing " << i;
        }
    }
}

TEST_F(BezierTest, APointAtASegmentEndHasItsEndParameter)
{
    CBezObj cubic = MakeCurve<CBezObj>(kSeven, false);
    // Starts outside 0 to 1, so a call that leaves t unset cannot pass for the start of the
    // segment.
    double t = -1;
    Ccmplx q;
    EXPECT_NEAR(cubic.NearestOnSegment(0, kSeven[0], &t, &q), 0.0, kTol);
    // Compared exactly: the end parameters must be 0 and 1 themselves, not values close to them.
    EXPECT_EQ(t, 0.0);
    EXPECT_NEAR(cubic.NearestOnSegment(0, kSeven[3], &t, &q), 0.0, kTol);
    EXPECT_EQ(t, 1.0);
    // The segment peaks at (1.5, 1.5) for t = 0.5, so this point sits 0.1 above the peak and its
    // nearest point is inside the segment.
    EXPECT_GT(cubic.NearestOnSegment(0, Ccmplx(1.5, 1.6), &t, &q), 0.0);
    EXPECT_GT(t, 0.0);
    EXPECT_LT(t, 1.0);
    // The chain has only segments 0 and 1. For one that does not exist the result is the fixed
    // value 1e10, which loses any comparison with a real distance in these tests.
    EXPECT_EQ(cubic.NearestOnSegment(5, kSeven[0], &t, &q), 1e10);
}

TEST_F(BezierTest, CoincidentControlPointsAreDegenerateButMeasurable)
{
    const Ccmplx p(1, 1);
    CBezObj fresh;
    fresh.SetAllPoints(p);
    // One segment's worth of points, all equal: four for the cubic here and three for the spline
    // below.
    EXPECT_EQ(fresh.m_count, 4);
    EXPECT_TRUE(fresh.IsDegenerate());
    // One point that differs is enough to end the degenerate state.
    fresh.m_pts[3] = Ccmplx(2, 1);
    EXPECT_FALSE(fresh.IsDegenerate());
    CBezQuad quad;
    quad.SetAllPoints(p);
    EXPECT_EQ(quad.m_count, 3);
    EXPECT_EQ(quad.pointCount, CBezQuad::s_pointCount);
    EXPECT_TRUE(quad.IsDegenerate());

    CBezObj still = MakeCurve<CBezObj>({p, p, p, p}, false);
    // The curve is the single point (1,1), so the offset (3,4) gives a distance of 5.
    EXPECT_NEAR(still.DistanceToOutline(Ccmplx(4, 5), nullptr, nullptr), 5.0, kTol);
    CVec<Ccmplx> out;
    const Ccmplx line[2] = {Ccmplx(0, 0), Ccmplx(2, 2)};
    // The line passes through the point, so the number of crossings is not fixed here; the call
    // only has to return.
    still.CollectSegmentPoints(kLine, line, out);
    Ccmplx moved;
    still.StepAlong(0.5, Ccmplx(3, 3), &moved);
    // A curve of no length has nowhere to step to: whatever the start and the step, the result is
    // its one point.
    EXPECT_POINT_WITHIN(moved, p, kTol);
}

TEST_F(BezierTest, LineCrossingsLieOnBothAndRespectTheLineKind)
{
    CBezObj cubic = MakeCurve<CBezObj>(kSeven, false);
    struct Case {
        int kind;
        Ccmplx line[2];
        int count;
    };
    // The first segment's height is 6t(1 - t) with x = 3t, so y = 0.5 is crossed near x = 0.28 and
    // x = 2.72. The segment ending at x = 1.5 keeps the first, and the half-line from 1.5 keeps
    // the second though it lies past its second point. The top is 1.5, so y = 5 meets nothing.
    const Case cases[] = {
        {kLine, {Ccmplx(-1, 0.5), Ccmplx(8, 0.5)}, 2},
        {kSegment, {Ccmplx(-1, 0.5), Ccmplx(1.5, 0.5)}, 1},
        {kHalfLine, {Ccmplx(1.5, 0.5), Ccmplx(2, 0.5)}, 1},
        {kLine, {Ccmplx(0, 5), Ccmplx(1, 5)}, 0},
    };
    for (const Case& c : cases) {
        CVec<Ccmplx> out;
        EXPECT_EQ(cubic.CollectSegmentPoints(c.kind, c.line, out), c.count);
        for (int i = 0; i < out.GetCount(); ++i) {
            // The lines are horizontal, so being on the line comes down to having its y.
            EXPECT_NEAR(out[i].y, c.line[0].y, 1e-9);
            EXPECT_LT(cubic.DistanceToOutline(out[i], nullptr, nullptr), 1e-4);
        }
    }
    CBezQuad quad = MakeCurve<CBezQuad>({{0, 0}, {2, 4}, {4, 0}}, false);
    CVec<Ccmplx> out;
    const Ccmplx line[2] = {Ccmplx(0, 2.5), Ccmplx(4, 2.5)};
    // The one piece runs from (1,2) to (3,2) and peaks at y = 3, so a line at 2.5 cuts it once on
    // the way up and once on the way down.
    EXPECT_EQ(quad.CollectSegmentPoints(kLine, line, out), 2);
}

TEST_F(BezierTest, TheTangentFollowsTheLastNearestPoint)
{
    CBezObj cubic = MakeCurve<CBezObj>(kSeven, false);
    // Stored values, no distance computed yet: the start of segment 1.
    cubic.iLast = 1;
    cubic.tLast = 0.0;
    Ccmplx pair[2] = {Ccmplx(0, 0), Ccmplx()};
    cubic.GetTangentPoint(pair);
    // pair[0] is the given point and pair[1] comes back as that point plus the derivative. At the
    // start of segment 1 that is 3 * (P4 - P3) = (3,-6), its length included.
    EXPECT_POINT_WITHIN(pair[1] - pair[0], 3.0 * (kSeven[4] - kSeven[3]), kTol);

    // Called for its side effect: it replaces the stored segment, parameter and point set by hand
    // above.
    cubic.DistanceToOutline(Ccmplx(3, 0.2), nullptr, nullptr);
    pair[0] = cubic.cxLast;
    cubic.GetTangentPoint(pair);
    Ccmplx a, b;
    cubic.PointAt(cubic.iLast, cubic.tLast - 1e-6, &a);
    cubic.PointAt(cubic.iLast, cubic.tLast + 1e-6, &b);
    // Central difference over a parameter span of 2e-6, which checks the length of the tangent as
    // well as its direction.
    const Ccmplx numeric = (1 / 2e-6) * (b - a);
    EXPECT_POINT_WITHIN(pair[1] - pair[0], numeric, 1e-4);
}

TEST_F(BezierTest, StepAlongStaysOnTheCurve)
{
    CBezObj cubic = MakeCurve<CBezObj>(kSeven, false);
    Ccmplx p = kSeven[0];
    for (int i = 0; i < 20; ++i) {
        Ccmplx next;
        cubic.StepAlong(0.3, p, &next);
        EXPECT_LT(cubic.DistanceToOutline(next, nullptr, nullptr), 1e-4);
        EXPECT_GT(next.Distance(p), 0.0);
        // Each result is the start of the next step, so an error that builds up would show within
        // the twenty steps, and the strict comparison above catches a walk that stalls.
        p = next;
    }
}

TEST_F(BezierTest, TheControlPolygonIsDrawnInNotXor)
{
    for (bool quadratic : {false, true}) {
        // Six closed points suit both kinds: two segments as a cubic chain, six as a spline.
        CBezQuad quad = MakeCurve<CBezQuad>(kSix, true);
        CBezObj cubic = MakeCurve<CBezObj>(kSix, true);
        CBezObj& curve = quadratic ? static_cast<CBezObj&>(quad) : cubic;
        const QImage once = kvltest::Paint([&](CDC* dc) { curve.DrawSelection(dc); });
        // Checked first, because drawing nothing at all would also pass the test of two drawings
        // below.
        EXPECT_GT(kvltest::InkCount(once), 0);
        // NOT-XOR with the same pen undoes itself: the second pass restores every pixel the first
        // one changed. This is how a selection is removed without repainting what lies under it.
        const QImage twice = kvltest::Paint([&](CDC* dc) {
            curve.DrawSelection(dc);
            curve.DrawSelection(dc);
        });
        EXPECT_EQ(kvltest::InkCount(twice), 0);
    }
}

TEST_F(BezierTest, TheCurveIsDrawnThroughItsAnchors)
{
    CBezObj cubic = MakeCurve<CBezObj>({{-8, 0}, {-4, 6}, {4, 6}, {8, 0}}, false);
    cubic.m_hasFrame = 1;
    cubic.m_pen.lopnWidth.x = 1;
    const QImage image = kvltest::Paint([&](CDC* dc) { cubic.Draw(dc); });
    EXPECT_GT(kvltest::InkCount(image), 0);
    // The top of the curve, 4.5 units up at x = 0: pixel (100, 55).
    bool inkedNearTop = false;
    // A few pixels either side of row 55 leave room for rounding and for how the curve is split
    // into strokes.
    for (int y = 52; y <= 58; ++y)
        inkedNearTop = inkedNearTop || kvltest::IsInked(image, 100, y);
    EXPECT_TRUE(inkedNearTop);
}

TEST_F(BezierTest, RecordsComeBackAsTheyWere)
{
    CBezQuad quad = MakeCurve<CBezQuad>(kSix, true);
    // Set by hand and not computed, each different from its starting value in a search, so a field
    // that is dropped or read out of order shows up.
    quad.iLast = 2;
    quad.tLast = 0.25;
    quad.cxLast = Ccmplx(1.5, -0.5);
    // Differs from the six points in the array, so the record must carry it as a field of its own
    // and not derive it from m_count.
    quad.pointCount = 7;
    CBezQuad back;
    LoadRecord(back, RecordOf(quad), 14);
    EXPECT_EQ(back.m_count, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.m_pts[i], kSix[static_cast<size_t>(i)]);
    EXPECT_EQ(back.m_closed, 1);
    EXPECT_EQ(back.iLast, 2);
    EXPECT_EQ(back.tLast, 0.25);
    EXPECT_EQ(back.cxLast, Ccmplx(1.5, -0.5));
    EXPECT_EQ(back.pointCount, 7);

    std::unique_ptr<CMyObj> copy(quad.Clone());
    // The cast fails if the copy is made as the base kind, which would also lose pointCount. The
    // unique_ptr owns the object; cloned only looks at it.
    auto* cloned = dynamic_cast<CBezQuad*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->pointCount, 7);
    EXPECT_EQ(cloned->m_closed, 1);
}

TEST_F(BezierTest, ProgramTextAndParametersAgree)
{
    CBezObj cubic = MakeCurve<CBezObj>(kSeven, false);
    cubic.iLast = 1;
    cubic.tLast = 0.5;
    cubic.cxLast = Ccmplx(4.5, -1.5);
    CString name("b"), text;
    cubic.WriteCode(nullptr, name, text);
    // The arguments are the closed flag, iLast, tLast and the two coordinates of cxLast, the reals
    // with three decimals. The text may hold more around them, so the call is searched for, not
    // compared whole.
    EXPECT_GE(text.Find("ObjectParameters( 0 , 1,  0.500 , 4.500 , -1.500 );"), 0) << text;

    CVec<CVnt> values;
    values.Add(CVnt(1));
    values.Add(CVnt(0));
    // The values are read in the order of the program text: the first sets the closed flag, the
    // second iLast. The list is filled up to the full five, so a caller may pass fewer.
    cubic.SetParameters(values);
    EXPECT_EQ(cubic.m_closed, 1);
    EXPECT_EQ(cubic.iLast, 0);
    EXPECT_EQ(values.GetCount(), 5);

    CStringArray rows;
    cubic.GetInfo(rows);
    // The heading may stand in any row, so its place in the list is not fixed by this test.
    bool heading = false;
    for (int i = 0; i < rows.GetSize(); ++i)
        heading = heading || rows[i].Find("BEZIER-TRIM-CONST") >= 0;
    EXPECT_TRUE(heading);
}

} // namespace
