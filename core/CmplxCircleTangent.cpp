#include "core/CmplxCircleTangent.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxElementary.h"
#include "core/CmplxTangentFrame.h"

Ccmplx TangentFoot(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    Ccmplx foot;
    ProjectOnLine(foot, p, a, b);
    return foot;
}

namespace {

// The square roots of the tests below need no more than the correctly
// rounded one of the library.

} // namespace

bool TangentIsOnLine(const Ccmplx line[2], const Ccmplx& p)
{
    const Ccmplx d = line[1] - line[0];
    const double length = VectorLength(d);
    return !(length > 0) || IsZero(TangentCross(d, p - line[0]) / length);
}

bool TangentIsInside(const Ccmplx& p, const Ccmplx& c, const double& r) { return !IsBelowEps(r - VectorLength(p - c)); }

bool TangentLinesParallel(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d)
{
    // |sin| < eps, and the lengths below eps, compared squared.
    const Ccmplx u = b - a;
    const Ccmplx v = d - c;
    const double uu = TangentDot(u, u);
    const double vv = TangentDot(v, v);
    const double bound = s_eps * s_eps;
    const double cross = TangentCross(u, v);
    return !(uu >= bound) || !(vv >= bound) || cross * cross < bound * uu * vv;
}

bool TangentCrossing(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d, Ccmplx& out)
{
    if (TangentLinesParallel(a, b, c, d))
        return false;
    const Ccmplx u = b - a;
    const Ccmplx v = d - c;
    out = a + (TangentCross(c - a, v) / TangentCross(u, v)) * u;
    return true;
}

bool TangentBisector(const Ccmplx a[2], const Ccmplx b[2], double sa, double sb, const Ccmplx& q, Ccmplx out[2])
{
    if (TangentLinesParallel(a[0], a[1], b[0], b[1]))
        return false;
    const Ccmplx da = a[1] - a[0];
    const Ccmplx db = b[1] - b[0];
    const Ccmplx ua = (1 / VectorLength(da)) * da;
    const Ccmplx ub = (1 / VectorLength(db)) * db;
    const Ccmplx direction = sa * ua + sb * ub;
    const Ccmplx normal = direction.MulI();
    // sa dA + sb dB at Q changes by |normal|² per unit step along the normal.
    const double value = sa * TangentCross(ua, q - a[0]) + sb * TangentCross(ub, q - b[0]);
    out[0] = q - (value / TangentDot(normal, normal)) * normal;
    out[1] = out[0] + (1 / VectorLength(direction)) * direction;
    return true;
}

Ccmplx TangentNormalToward(const Ccmplx line[2], const Ccmplx& d)
{
    const Ccmplx n = TangentUnit(line[1] - line[0]).MulI();
    return TangentDot(n, d) < 0 ? n.Negate() : n;
}

bool TangentBisectorHolding(const Ccmplx& p, const Ccmplx a[2], const Ccmplx b[2], Ccmplx out[2])
{
    // Where both distances have one sign the bisector is dA = dB.
    const double da = TangentCross(a[1] - a[0], p - a[0]);
    const double db = TangentCross(b[1] - b[0], p - b[0]);
    return TangentBisector(a, b, 1, da * db > 0 ? -1 : 1, p, out);
}

namespace {

// +1 when the direction from V toward the line's first point (its second
// when the first is V) is the line's own direction, else -1.
double SideFromCrossing(const Ccmplx& v, const Ccmplx line[2])
{
    const Ccmplx& toward = PointsCoincide(v, line[0]) ? line[1] : line[0];
    return TangentDot(toward - v, line[1] - line[0]) < 0 ? -1 : 1;
}

} // namespace

bool TangentBisectorsFromCrossing(const Ccmplx a[2], const Ccmplx b[2], const Ccmplx& q, Ccmplx out[4])
{
    Ccmplx v;
    if (!TangentCrossing(a[0], a[1], b[0], b[1], v))
        return false;
    const double sa = SideFromCrossing(v, a);
    const double sb = SideFromCrossing(v, b);
    return TangentBisector(a, b, sa, sb, q, out) && TangentBisector(a, b, sa, -sb, q, out + 2);
}

bool TangentBisectorCrossing(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p, const Ccmplx& q, Ccmplx& out)
{
    const Ccmplx m = 0.5 * (a + b);
    return TangentCrossing(m, m + (b - a).MulI(), p, q, out);
}

bool TangentCircleThroughThreePoints(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, Ccmplx& outCentre,
                                     double& outRadius)
{
    if (Circumcircle(a, b, c, outCentre, outRadius))
        return true;
    const Ccmplx m1 = 0.5 * (a + b);
    const Ccmplx m2 = 0.5 * (a + c);
    Ccmplx centre;
    if (!TangentCrossing(m1, m1 + (b - a).MulI(), m2, m2 + (c - a).MulI(), centre))
        return false;
    outCentre = centre;
    outRadius = centre.Distance(a);
    return true;
}

void TangentInvertCircle(const Ccmplx& x, const double& k, const Ccmplx& c, const double& r, Ccmplx& outCentre,
                         double& outRadius)
{
    Ccmplx points[3] = {x, c, c};
    double values[3] = {k, r, r};
    InvertCircleInCircle(points, values);
    outCentre = points[2];
    outRadius = values[2];
}

namespace {

// The image of the circle (c, rho) in (X, k), for a circle that does not pass
// through X: the circle on the images of the ends of its diameter through X.
// However near X the circle passes, its image is an ordinary circle, and a
// large one.
void InvertCircleMissingCentre(const Ccmplx& x, const double& k, Ccmplx& c, double& rho)
{
    if (c == x) {
        rho = k * k / rho;
        return;
    }
    const Ccmplx e = rho * x.UnitDirection(c);
    Ccmplx far, near;
    Invert(far, c + e, x, k);
    Invert(near, c - e, x, k);
    c = 0.5 * (far + near);
    rho = c.Distance(far);
}

} // namespace

void TangentInvertBack(const Ccmplx& x, const double& k, const double& lineRadius, Ccmplx centres[], double radii[],
                       int n)
{
    for (int i = 0; i < n; ++i) {
        // The image of a circle of radius rho at the distance d of X has the
        // radius k² rho / |d² - rho²|. A circle that all but passes through X
        // stands for a line only where its image is a line to rounding: a
        // fixed bound on d - rho, or one at the stand-in's radius, would turn
        // solutions that pass near X into lines that touch nothing.
        const double d = VectorLength(centres[i] - x);
        const double straightest = std::fmax(lineRadius, kStraightestLineRadius);
        if (std::fabs(d - radii[i]) * (d + radii[i]) * straightest <= k * k * std::fabs(radii[i])) {
            Ccmplx image;
            Invert(image, 2.0 * centres[i] - x, x, k);
            centres[i] = image + lineRadius * x.UnitDirection(centres[i]);
            radii[i] = lineRadius;
        } else {
            InvertCircleMissingCentre(x, k, centres[i], radii[i]);
        }
    }
}

int CirclesTangentByCaseCode(int caseCode, const Ccmplx points[], const double radii[], Ccmplx outCentres[],
                             double outRadii[])
{
    switch (caseCode) {
    case k3Circles:
        return CirclesTangentToThreeCircles(points, radii, outCentres, outRadii);
    case kLine2Circles:
        return CirclesTangentToLineAndTwoCircles(points, radii, outCentres, outRadii);
    case k2LinesCircle: {
        // The solver may write over the centre and the spare slot.
        Ccmplx scratch[6] = {points[0], points[1], points[2], points[3], points[4], points[4]};
        return CirclesTangentToTwoLinesAndCircle(scratch, radii[0], outCentres, outRadii);
    }
    case k3Lines:
        return CirclesTangentToThreeLines(points, outCentres, outRadii);
    case k2Circles:
        return CirclesThroughPointTangentToTwoCircles(points[2], points[0], radii[0], points[1], radii[1], outCentres,
                                                      outRadii);
    case kLineCircle:
        return CirclesThroughPointTangentToCircleAndLine(points[3], points[2], radii[0], points[0], points[1],
                                                         outCentres, outRadii);
    case k2Lines:
        return CirclesThroughPointTangentToTwoLines(points[4], points, points + 2, outCentres, outRadii);
    default:
        return 0;
    }
}
