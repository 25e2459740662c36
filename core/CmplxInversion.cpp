/*
 * Turns circle and line problems into images of a few points under Invert, then rebuilds the
 * result from those points. Images come from the ends of a diameter or the foot of a
 * perpendicular. Orthogonal circles come from the fact that a circle through a point and its
 * inverse cuts the circle of inversion at right angles. The exchanging circles are centred at a
 * centre of similitude, or at an end of the diameter perpendicular to the line, with radius
 * squared equal to the product of two distances from that centre. Degenerate positions are tested
 * before the general formula, because directions and ratios there would be undefined.
 */
#include "core/CmplxInversion.h"

#include <cmath>

#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"

void InvertCircleInCircle(Ccmplx points[3], double values[3])
{
    const Ccmplx c = points[0];
    const Ccmplx k = points[1];
    const double r = values[0];
    const double rho = values[1];
    // Through C (to within what the stand-in circle of a line can show): the
    // image is the line through the image of the far end of the diameter from
    // C. The image's radius r²·rho / |d² − rho²| decides, not the gap d − rho
    // alone, so that a small figure's circle passing near C stays a circle.
    const double d = c.Distance(k);
    if (std::fabs(d - rho) * (d + rho) * kLineCircleRadius <= r * r * rho) {
        Ccmplx g;
        Invert(g, 2.0 * k - c, c, r);
        points[2] = g + kLineCircleRadius * c.UnitDirection(k);
        values[2] = kLineCircleRadius;
        return;
    }
    // With K at C there is no direction for the diameter used below, so the concentric image is
    // written directly.
    if (PointsCoincide(k, c)) {
        points[2] = k;
        values[2] = r * r / rho;
        return;
    }
    // The diameter on the line CK maps to a diameter of the image, whereas K does not map to the
    // image's centre. With C = 0, K = 3, rho = 1 and r = 2, the ends 4 and 2 go to 1 and 2: centre
    // 1.5, radius 0.5.
    const Ccmplx e = rho * c.UnitDirection(k);
    Ccmplx i1, i2;
    Invert(i1, k + e, c, r);
    Invert(i2, k - e, c, r);
    points[2] = 0.5 * (i1 + i2);
    values[2] = points[2].Distance(i1);
}

void InvertCirclesInPlace(const Ccmplx& c, const double& r, Ccmplx centres[], double radii[], int n)
{
    for (int i = 0; i < n; ++i) {
        // The third entries are placeholders; InvertCircleInCircle writes both on each of its
        // paths.
        Ccmplx points[3] = {c, centres[i], centres[i]};
        double values[3] = {r, radii[i], radii[i]};
        InvertCircleInCircle(points, values);
        centres[i] = points[2];
        radii[i] = values[2];
    }
}

void InvertLineToCircle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const double& r, Ccmplx& outCentre,
                        double& outRadius)
{
    Ccmplx foot, g;
    // The foot is the point of the line nearest C, so its image is the farthest from C and the two
    // span a diameter. At distance 2 with r = 4 the image lies 8 from C, giving radius 4.
    ProjectOnLine(foot, c, a, b);
    Invert(g, foot, c, r);
    outCentre = 0.5 * (c + g);
    outRadius = outCentre.Distance(c);
}

void InvertCircleThroughCentre(const Ccmplx& p, const Ccmplx& /*unused*/, const Ccmplx& c, const double& r,
                               Ccmplx out[2])
{
    // The point opposite C on the circle; its image is the image line's nearest point to C, and
    // the line runs perpendicular to the direction from C.
    const Ccmplx d = 2.0 * p - c;
    Ccmplx image;
    Invert(image, d, c, r);
    out[0] = image;
    out[1] = image + (d - c).MulI();
}

int InvertCircleOnDiameter(const Ccmplx& a, const Ccmplx& c, const double& r, Ccmplx out[2])
{
    if (PointsCoincide(a, c))
        return 0;
    Ccmplx image;
    Invert(image, a, c, r);
    out[0] = image;
    out[1] = image + (a - c).MulI();
    return 1;
}

int InvertFootOfLine(const Ccmplx line[2], const Ccmplx& c, const double& r, Ccmplx& out)
{
    // Must precede the inversion, which divides by the distance from C. The two points of the line
    // must differ, since DistanceToLine does not accept a degenerate pair.
    if (IsBelowEps(DistanceToLine(c, line[0], line[1])))
        return 0;
    Ccmplx foot;
    ProjectOnLinePair(c, line, foot);
    Invert(out, foot, c, r);
    return 1;
}

int OrthogonalCircleRadiusAt(const Ccmplx& p, const Ccmplx& c, const double& r, double& outRadius)
{
    const double d = p.Distance(c);
    if (IsBelowEps(d) || IsZero(d - r) || d <= r)
        return 0;
    Ccmplx touch[2];
    if (TangentPointsFromPoint(p, c, r, touch) == 0)
        return 0;
    // The radius of a circle centred at P and orthogonal to (C, r) is its tangent length: 4 for
    // distance 5 and r = 3.
    outRadius = p.Distance(touch[0]);
    return 1;
}

int CircleThroughTwoPointsOrthogonal(const Ccmplx points[2], const Ccmplx& c, const double& r, Ccmplx& outCentre,
                                     double& outRadius)
{
    const Ccmplx& p0 = points[0];
    const Ccmplx& p1 = points[1];
    if (PointsCoincide(p0, c) || PointsCoincide(p1, c))
        return 0;
    const bool on0 = IsBelowEps(DistanceToCircle(p0, c, r));
    const bool on1 = IsBelowEps(DistanceToCircle(p1, c, r));
    if (!on0 || !on1) {
        // Picks a point off the circle, since a point on it is its own inverse and would leave too
        // few distinct points for a circumcircle.
        const int k = on0 ? 1 : 0;
        Ccmplx image;
        Invert(image, points[k], c, r);
        if (!PointsCoincide(p0, p1))
            return Circumcircle(points[k], image, points[1 - k], outCentre, outRadius) ? 1 : 0;
        // One given point leaves a whole family of circles; the one with P0 and its inverse as
        // diameter is the smallest.
        outCentre = 0.5 * (p0 + image);
        outRadius = outCentre.Distance(p0);
        return 1;
    }
    // Both on the circle: centred at the pole of the chord.
    const Ccmplx m = 0.5 * (p0 + p1);
    const double q = m.Distance(c);
    // The points are opposite ends of a diameter, so the pole is at infinity.
    if (IsBelowEps(q))
        return 0;
    // For r = 5 and points (3, 4), (3, -4), q is 3, so the centre lies 25/3 from C and the radius
    // is 20/3.
    outCentre = c + (r * r / q) * c.UnitDirection(m);
    outRadius = outCentre.Distance(p0);
    return 1;
}

int CircleThroughPointOrthogonalToTwoCircles(const Ccmplx& p, const Ccmplx& c1, const double& r1,
                                             const Ccmplx& c2, const double& r2, Ccmplx& outCentre,
                                             double& outRadius)
{
    if (IsBelowEps(DistanceToLine(p, c1, c2)))
        return 0;
    const bool on1 = IsBelowEps(DistanceToCircle(p, c1, r1));
    const bool on2 = IsBelowEps(DistanceToCircle(p, c2, r2));
    // P equals its own inverse in a circle it lies on, so the circumcircle below would get a
    // repeated point.
    if (on1 || on2) {
        // The centre lies on the tangent at P and on the radical line.
        Ccmplx tangent[2];
        if (TangentLineTowardPoint(p, on2 ? c2 : c1, on2 ? r2 : r1, tangent) == 0)
            return 0;
        Ccmplx radical[2];
        if (RadicalLine(c1, c2, r1, r2, radical[0], radical[1]) == 0)
            return 0;
        return CircleAtLinesIntersectionThroughPoint(p, tangent, radical, outCentre, outRadius);
    }
    // Passing through both inverses of P makes the circle orthogonal to both given circles.
    Ccmplx i1, i2;
    Invert(i1, p, c1, r1);
    Invert(i2, p, c2, r2);
    return Circumcircle(p, i1, i2, outCentre, outRadius) ? 1 : 0;
}

int OrthogonalCircleCentredOnLine(const Ccmplx& p, const Ccmplx& c, const double& r, const Ccmplx& a,
                                  const Ccmplx& b, Ccmplx& outCentre, double& outRadius)
{
    // A circle centred on AB is symmetric in AB, so being orthogonal to (C, r) makes it orthogonal
    // to the mirrored circle too.
    Ccmplx mirror;
    ReflectInLine(mirror, c, a, b);
    if (!PointsCoincide(mirror, c))
        return CircleThroughPointOrthogonalToTwoCircles(p, c, r, mirror, r, outCentre, outRadius);
    Ccmplx image;
    Invert(image, p, c, r);
    // C is on AB, so the mirror adds no condition; the centre must instead be equidistant from P
    // and its inverse. P must differ from C here.
    const int result = IntersectBisectorWithLine(p, image, a, b, outCentre) ? 1 : 0;
    outRadius = p.Distance(outCentre);
    return result;
}

double ArcOrthogonalToCircleAndAxis(const Ccmplx circle[2], ArcRecord arc)
{
    const double rho = circle[0].Distance(circle[1]);
    const Ccmplx start = arc[kArcStart];
    Ccmplx k;
    double s = 0;
    if (OrthogonalCircleCentredOnLine(start, circle[0], rho, s_zero, s_one, k, s) == 0)
        return 0;
    Ccmplx common[2];
    if (IntersectCircles(circle[0], rho, k, s, common) != 2)
        return 0;
    // Takes the other crossing when the first lies below the x axis.
    const Ccmplx end = common[0].y < 0 ? common[1] : common[0];
    const double angle = OrientedAngle(k, start, end, true);
    // The arc is written only after both constructions have succeeded, which keeps it untouched on
    // failure.
    arc[kArcCentre] = k;
    arc[kArcEnd] = end;
    arc[kArcMiddle] = start.RotateAbout(k, angle / 2);
    return angle;
}

double MidCircleRadius(const Ccmplx& s, const Ccmplx& l, const double& bigR, const Ccmplx& m, const double& rho)
{
    // Inversion pairs the larger circle's point nearest S with the smaller one's farthest. With S
    // = 0, L = 8, R = 4, M = 2 and rho = 1 the distances are 4 and 3, so the radius squared is 12;
    // the opposite ends, 12 and 1, agree.
    const Ccmplx p1 = l + bigR * l.UnitDirection(s);
    const Ccmplx p2 = m + rho * s.UnitDirection(m);
    return SqrtHeron(s.Distance(p1) * s.Distance(p2));
}

namespace {

// The centres of similitude of the larger circle (l, bigR) and the smaller
// (m, rho).
struct SimilitudeCentres {
    Ccmplx l, m;
    double bigR, rho;
    Ccmplx external, internal;
};

// Orders the circles by radius, then divides LM in the ratio of the radii, externally and
// internally. The radii must differ, as a ratio of 1 has no external point; callers handle equal
// radii first.
SimilitudeCentres MakeSimilitudeCentres(const Ccmplx& c1, const double& r1, const Ccmplx& c2, const double& r2)
{
    SimilitudeCentres s;
    const bool firstLarger = r1 > r2;
    s.l = firstLarger ? c1 : c2;
    s.bigR = firstLarger ? r1 : r2;
    s.m = firstLarger ? c2 : c1;
    s.rho = firstLarger ? r2 : r1;
    const double u = s.bigR / s.rho;
    s.external = s.l.DivisionPoint(s.m, u);
    s.internal = s.l.DivisionPoint(s.m, -u);
    return s;
}

} // namespace

int SimilitudeCentreCircles(const Ccmplx& c1, const double& r1, const Ccmplx& c2, const double& r2,
                            Ccmplx outCentres[2], double outRadii[2])
{
    const double d = c1.Distance(c2);
    const bool crossing = std::fabs(r1 - r2) < d && d < r1 + r2;
    if (d == 0) {
        outCentres[0] = c2;
        outRadii[0] = SqrtHeron(r1 * r2);
        return 1;
    }
    if (r1 == r2) {
        if (!(d < 2 * r1))
            return 0; // the exchanging set is the perpendicular bisector
        outCentres[0] = 0.5 * (c1 + c2);
        // Half the common chord: the circle passes through both crossings, with radius 4 for radii
        // 5 and d = 6.
        outRadii[0] = SqrtHeron(r2 * r2 - d * d / 4);
        return 1;
    }
    const SimilitudeCentres s = MakeSimilitudeCentres(c1, r1, c2, r2);
    if (crossing) {
        outCentres[0] = s.external;
        outRadii[0] = MidCircleRadius(s.external, s.l, s.bigR, s.m, s.rho);
        outCentres[1] = s.internal;
        outRadii[1] = MidCircleRadius(s.internal, s.l, s.bigR, s.m, s.rho);
        return 2;
    }
    // The external centre falls within the larger circle when the smaller is nested in it; the
    // internal centre then does the exchange. For R = 4 at 0 and rho = 1 at 1, the external centre
    // is 4/3 and the internal 0.8 is taken, with radius squared 3.2 * 1.2 = 3.84.
    const Ccmplx x = s.external.Distance(s.l) <= s.bigR ? s.internal : s.external;
    outCentres[0] = x;
    outRadii[0] = MidCircleRadius(x, s.l, s.bigR, s.m, s.rho);
    return 1;
}

int MidCirclesOfCircleAndLine(const Ccmplx& c, const double& r, const Ccmplx& a, const Ccmplx& b,
                              Ccmplx outCentres[2], double outRadii[2])
{
    const double dist = DistanceToLine(c, a, b);
    if (dist == 0)
        return 0;
    Ccmplx foot;
    ProjectOnLine(foot, c, a, b);
    // Inversion about a point of the circle turns the circle into a line, so the centre is an end
    // of the diameter perpendicular to AB. The radius squared is 2r times that end's distance from
    // AB: for r = 3 and dist = 1, 24 here and 12 for the nearer end.
    const Ccmplx far = c + r * foot.UnitDirection(c);
    const Ccmplx farAntipode = far + (2 * r) * far.UnitDirection(c);
    outCentres[0] = far;
    outRadii[0] = SqrtHeron(far.Distance(farAntipode) * far.Distance(foot));
    // The nearer end serves only once it has passed the line, because until then its antipode and
    // the foot lie on opposite sides of it.
    if (!(r > dist))
        return 1;
    const Ccmplx near = c + r * c.UnitDirection(foot);
    const Ccmplx nearAntipode = near + (2 * r) * near.UnitDirection(c);
    outCentres[1] = near;
    outRadii[1] = SqrtHeron(near.Distance(nearAntipode) * near.Distance(foot));
    return 2;
}

int AntiInversionCircleOfCircles(const Ccmplx& c1, const double& r1, const Ccmplx& c2, const double& r2,
                                 Ccmplx& outCentre, double& outRadius)
{
    const double d = c1.Distance(c2);
    if (d == r1 + r2 || d == std::fabs(r1 - r2))
        return 0; // tangent circles
    if (d == 0) {
        outCentre = c2;
        outRadius = SqrtHeron(r1 * r2);
        return 1;
    }
    if (r1 == r2) {
        if (!(d > 2 * r1))
            return 0;
        outCentre = 0.5 * (c1 + c2);
        // The midpoint's distances to the near and far ends of either circle multiply to this: 2 *
        // 8 = 16 for d = 10 and radii 3.
        outRadius = SqrtHeron(d * d / 4 - r2 * r2);
        return 1;
    }
    const SimilitudeCentres s = MakeSimilitudeCentres(c1, r1, c2, r2);
    const Ccmplx x = s.internal.Distance(s.l) < s.bigR ? s.external : s.internal;
    // The added point reflection pairs points on opposite sides of X, so the larger circle's far
    // end goes with the smaller one's near end. For R = 4 at 8 and rho = 1 at 2, X is 3.2 and the
    // radius squared is 8.8 * 0.2 = 1.76.
    const Ccmplx p1 = s.l + s.bigR * x.UnitDirection(s.l);
    const Ccmplx p2 = s.m + s.rho * s.m.UnitDirection(x);
    outCentre = x;
    outRadius = SqrtHeron(p1.Distance(x) * p2.Distance(x));
    return 1;
}

int AntiInversionCircleOfCircleAndLine(const Ccmplx& c, const double& r, const Ccmplx& a, const Ccmplx& b,
                                       Ccmplx& outCentre, double& outRadius)
{
    const double dist = DistanceToLine(c, a, b);
    if (dist <= r)
        return 0;
    Ccmplx foot;
    ProjectOnLine(foot, c, a, b);
    const Ccmplx near = c + r * c.UnitDirection(foot);
    // The antipode of the near end reflected through it, at the same distance 2r. With r = 3 and
    // dist = 5 the radius squared is 6 * 2 = 12.
    const Ccmplx beyond = near + (2 * r) * c.UnitDirection(near);
    outCentre = near;
    outRadius = SqrtHeron(near.Distance(beyond) * near.Distance(foot));
    return 1;
}
