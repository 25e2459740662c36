#include "core/CmplxCircles.h"

#include <cmath>

#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "platform/Archive.h"

void Cxcr::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_centre;
        ar << m_radius;
    } else {
        ar >> m_centre;
        ar >> m_radius;
    }
}

int Cxcr::IndexOfNearestCircle(const Ccmplx* centres, const double* radii, int n) const
{
    int best = 0;
    double least = 1e8;
    for (int i = 0; i < n; ++i) {
        const double d = std::fabs(m_centre.x - centres[i].x) + std::fabs(m_centre.y - centres[i].y) +
                         std::fabs(m_radius - radii[i]);
        if (d < least) {
            least = d;
            best = i;
        }
    }
    return best;
}

// A line touches a circle when its distance from the centre is the radius to
// within the identity bound; below the unit radius the band shrinks with the
// circle, so that a small figure's secant is the secant a unit one would be.
namespace {
bool TouchesCircle(double distance, double r) { return IsZero((distance - r) / MinOf(1.0, MaxOf(r, s_eps))); }
} // namespace

int IntersectCircleLine(const Ccmplx& c, const double& r, const Ccmplx& p, const Ccmplx& q, Ccmplx out[2])
{
    if (PointsCoincide(p, q))
        return 0;
    Ccmplx foot;
    ProjectOnLine(foot, c, p, q);
    const double d = c.Distance(foot);
    if (TouchesCircle(d, r)) {
        out[0] = foot;
        return 1;
    }
    if (r < d)
        return 0;
    const double h = SqrtHeron(r * r - d * d);
    out[0] = foot + h * p.UnitDirection(q);
    out[1] = 2.0 * foot - out[0];
    return 2;
}

int IntersectCircleRay(const Ccmplx& c, const double& r, const Ccmplx& a, const Ccmplx& b, Ccmplx out[2])
{
    if (PointsCoincide(a, b))
        return 0;
    const Ccmplx ray[2] = {a, b};
    Ccmplx foot;
    ProjectOnLine(foot, c, a, b);
    const double d = c.Distance(foot);
    if (TouchesCircle(d, r)) {
        if (!IsOnRayOfPair(foot, ray))
            return 0;
        out[0] = foot;
        return 1;
    }
    if (!(r > d))
        return 0;
    const double h = SqrtHeron(r * r - d * d);
    out[0] = foot + h * a.UnitDirection(b);
    out[1] = 2.0 * foot - out[0];
    const bool firstCounts = IsOnRayOfPair(out[0], ray);
    const bool secondCounts = IsOnRayOfPair(out[1], ray);
    if (firstCounts && secondCounts)
        return 2;
    if (secondCounts) {
        out[0] = out[1];
        return 1;
    }
    return firstCounts ? 1 : 0;
}

int RadicalLine(const Ccmplx& c1, const Ccmplx& c2, const double& r1, const double& r2, Ccmplx& outP,
                Ccmplx& outQ)
{
    if (PointsCoincide(c1, c2))
        return 0;
    // The point c1 + t u of equal power, with t measured from c1: the squares
    // of the centres' distances from the origin would cancel, and far from
    // the origin they drown the radii of small circles.
    const Ccmplx u = c2 - c1;
    const double uu = u.x * u.x + u.y * u.y;
    const double t = (r1 * r1 - r2 * r2 + uu) / (2 * uu);
    outP = c1 + t * u;
    outQ = outP + u.MulI();
    return 1;
}

int IntersectCircles(const Ccmplx& c1, const double& r1, const Ccmplx& c2, const double& r2, Ccmplx out[2])
{
    Ccmplx p, q;
    if (RadicalLine(c1, c2, r1, r2, p, q) == 0)
        return 0;
    return IntersectCircleLine(c1, r1, p, q, out);
}

bool OtherCircleLineIntersection(const Ccmplx& c, const double& r, const Ccmplx line[2], const Ccmplx& k,
                                 Ccmplx& out)
{
    Ccmplx tmp[2];
    if (IntersectCircleLine(c, r, line[0], line[1], tmp) != 2)
        return false;
    out = PointsCoincide(tmp[1], k) ? tmp[0] : tmp[1];
    return true;
}

bool FirstRayCircleHit(const Ccmplx circle[2], const Ccmplx ray[2], Ccmplx& out)
{
    const double r = circle[0].Distance(circle[1]);
    Ccmplx tmp[2];
    const int n = IntersectCircleLine(circle[0], r, ray[0], ray[1], tmp);
    const Ccmplx dir = ray[1] - ray[0];
    // Ahead of the start by more than the tolerance in lengths of the ray's
    // two points: a bound on the raw product would be a length squared, and
    // would lose every crossing of a figure a thousandth of a unit across.
    const double ahead = s_eps * (dir.x * dir.x + dir.y * dir.y);
    int chosen = -1;
    double nearest = 0.0;
    for (int i = 0; i < n; ++i) {
        const Ccmplx v = tmp[i] - ray[0];
        const double along = v.x * dir.x + v.y * dir.y;
        if (along > ahead && (chosen < 0 || along < nearest)) {
            chosen = i;
            nearest = along;
        }
    }
    if (chosen < 0)
        return false;
    out = tmp[chosen];
    return true;
}

int TangentPointsFromPoint(const Ccmplx& p, const Ccmplx& c, const double& r, Ccmplx out[2])
{
    const double d = p.Distance(c);
    if (d > r) {
        const Ccmplx foot = c + (r * r / d) * c.UnitDirection(p);
        return IntersectCircleLine(c, r, foot, foot + (c - p).MulI(), out);
    }
    if (IsZero(d - r)) {
        out[0] = p;
        return 1;
    }
    return 0;
}

double DistanceToCircle(const Ccmplx& p, const Ccmplx& c, const double& r)
{
    return std::fabs(p.Distance(c) - r);
}

bool IsPointOnCircle(const Ccmplx& p, const Ccmplx& c, const double& r)
{
    return DistanceToCircle(p, c, r) < s_eps;
}

int NearestCircleIndex(const Ccmplx& p, const Ccmplx* centres, const double* radii, int n)
{
    int best = 0;
    double least = 1e8;
    for (int i = 0; i < n; ++i) {
        const double d = DistanceToCircle(p, centres[i], radii[i]);
        if (d < least) {
            least = d;
            best = i;
        }
    }
    return best;
}
