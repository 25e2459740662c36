/*
 * Measures how far a point lies from a shape's outline by plane geometry, and asserts that points
 * lie on two shapes at once. DistanceToOutline picks a method by the shape's class and kind; the
 * straight outlines all come down to DistanceAlong, with different limits on its parameter. A
 * result of -1 means that no outline could be determined, and it passes up through the helpers
 * until LieOnBothShapes turns it into a failure.
 */
#include "support/OnShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "figures/Curves.h"
#include "core/KindIds.h"
#include "objects/KindTests.h"
#include "objects/MyObj.h"

namespace kvltest {

namespace {


// From p to the point a + t (b - a) nearest to it, t kept within [lo, hi].
double DistanceAlong(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b, double lo, double hi)
{
    // With a = (0, 0), b = (2, 0) and p = (3, 4), t is 6 / 4 = 1.5. Kept within [0, 1] it becomes
    // 1, so the foot is b and the distance about 4.12; unbounded, the foot is (3, 0) and the
    // distance 4.
    const Ccmplx d = b - a;
    const double len2 = Dot(d, d);
    // Coincident end points have no direction and would divide by zero, so the distance to a is
    // taken.
    if (len2 == 0)
        return std::hypot(p.x - a.x, p.y - a.y);
    const double t = std::clamp(Dot(p - a, d) / len2, lo, hi);
    const Ccmplx foot = a + t * d;
    return std::hypot(p.x - foot.x, p.y - foot.y);
}

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

double DistanceToPolyline(const Ccmplx& p, const Ccmplx* pts, int n, bool closed)
{
    if (pts == nullptr || n < 1)
        return -1;
    // Starting from the first vertex gives a single point a distance too, though it has no edge.
    double best = std::hypot(p.x - pts[0].x, p.y - pts[0].y);
    for (int i = 0; i + 1 < n; ++i)
        best = std::min(best, DistanceAlong(p, pts[i], pts[i + 1], 0, 1));
    if (closed && n > 1)
        best = std::min(best, DistanceAlong(p, pts[n - 1], pts[0], 0, 1));
    return best;
}

double DistanceToMultiCurve(CMultiPoly* curve, const Ccmplx& p)
{
    double best = -1;
    for (int i = 0; i < curve->GetCompoCount(); ++i) {
        int count = 0, closed = 0;
        const Ccmplx* pts = curve->GetCompoPoints(i, &count, &closed);
        const double d = DistanceToPolyline(p, pts, count, closed != 0);
        // A component without points yields -1 and is skipped; a negative best means that none has
        // counted yet.
        if (d >= 0 && (best < 0 || d < best))
            best = d;
    }
    return best;
}

} // namespace

double DistanceToOutline(CMyObj* shape, const Ccmplx& p, SegmentReach reach)
{
    if (auto* curve = dynamic_cast<CMultiPoly*>(shape))
        return DistanceToMultiCurve(curve, p);
    const Ccmplx* pts = shape->GetPoints(0);
    const int n = pts != nullptr ? shape->GetPointCount(0) : 0;
    if (shape->m_kind == kCircle) {
        if (n < 1)
            return -1;
        const auto* circle = dynamic_cast<CCircleObj*>(shape);
        // A positive stored radius wins; otherwise the second point is taken as lying on the
        // circle. Centre (0, 0) and second point (3, 4) give radius 5, so p = (0, 7) is 2 away.
        const double r = circle != nullptr && circle->m_radius > 0 ? circle->m_radius
                         : n >= 2                                  ? pts[0].Distance(pts[1])
                                                                   : -1;
        return r < 0 ? -1 : std::fabs(std::hypot(p.x - pts[0].x, p.y - pts[0].y) - r);
    }
    if (IsLineKind(shape)) {
        if (n < 2)
            return -1;
        switch (shape->m_kind) {
        case kSegment:
            return reach == SegmentReach::Ends ? DistanceAlong(p, pts[0], pts[1], 0, 1)
                                               : DistanceAlong(p, pts[0], pts[1], -kUnbounded, kUnbounded);
        case kHalfLine:
            return DistanceAlong(p, pts[0], pts[1], 0, kUnbounded);
        case kLine:
            return DistanceAlong(p, pts[0], pts[1], -kUnbounded, kUnbounded);
        default:
            return -1;
        }
    }
    if (IsCircleOrArcKind(shape) || dynamic_cast<CBezObj*>(shape) != nullptr || !IsPointLikeKind(shape))
        return -1;
    return DistanceToPolyline(p, pts, n, IsPolygonKind(shape));
}

::testing::AssertionResult LieOnBothShapes(CMyObj* a, CMyObj* b, const std::vector<Ccmplx>& points,
                                           SegmentReach reach, double tol)
{
    for (size_t i = 0; i < points.size(); ++i) {
        const Ccmplx& p = points[i];
        const double da = DistanceToOutline(a, p, reach);
        const double db = DistanceToOutline(b, p, reach);
        // The tolerance grows with the point's larger coordinate, as rounding error does: at
        // (2000, 5) a tol of 1e-9 allows 2e-6. The floor of 1 keeps it from shrinking to nothing
        // near the origin.
        const double within = tol * std::max(1.0, std::max(std::fabs(p.x), std::fabs(p.y)));
        if (da < 0 || db < 0 || da > within || db > within)
            return ::testing::AssertionFailure()
                   << "point " << i << " (" << p.x << ", " << p.y << ") lies " << da << " from the first shape (kind "
                   << a->m_kind << ") and " << db << " from the second (kind " << b->m_kind
                   << "); a negative distance is an outline not known";
    }
    return ::testing::AssertionSuccess();
}

} // namespace kvltest
