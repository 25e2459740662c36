/*
 * Builds circles, and the special points that circles define, mostly by crossing two lines that
 * are each known to hold the centre. Circumcircle and CircleTangentAtPointThroughPoint hand such a
 * pair of lines to CircleAtLinesIntersectionThroughPoint, which sets centre and radius together.
 * The spiral similarity functions then intersect circles obtained this way to find their point.
 * Nothing is shared between calls, and most failures travel back as false or 0. The two conic
 * functions translate between a circle and its equation.
 */
#include "core/CmplxCircleThrough.h"

#include "core/Tolerance.h"
#include "core/UnitFrame.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"

// In the points' unit frame, where the parallel test of the bisectors'
// intersection (a fixed bound on a cross product of two sides) is relative
// to the triangle: collinear means an area below eps of its size squared.
bool Circumcircle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, Ccmplx& outCentre, double& outRadius)
{
    const Ccmplx pts[3] = {a, b, c};
    const UnitFrame frame = UnitFrameOfPoints(pts, 3);
    const Ccmplx la = frame.In(a), lb = frame.In(b), lc = frame.In(c);
    const Ccmplx m1 = 0.5 * (la + lb);
    const Ccmplx m2 = 0.5 * (la + lc);
    const Ccmplx bisectorAB[2] = {m1, m1 + (lb - la).MulI()};
    const Ccmplx bisectorAC[2] = {m2, m2 + (lc - la).MulI()};
    Ccmplx centre;
    double radius = 0;
    if (CircleAtLinesIntersectionThroughPoint(la, bisectorAB, bisectorAC, centre, radius) != 1)
        return false;
    // The centre is a position and the radius a length, so they leave the frame by different
    // conversions.
    outCentre = frame.Out(centre);
    outRadius = frame.OutLength(radius);
    return true;
}

int ApolloniusCircle(const Ccmplx& a, const Ccmplx& b, const double& k, Ccmplx& outCentre, double& outRadius)
{
    // At k = 1 the points sought form the perpendicular bisector of AB, which has no centre.
    if (IsZero(k - 1))
        return 0;
    // The two points of line AB with this ratio, one between A and B and one outside, end a
    // diameter. With A = 0, B = 3 and k = 2 they are 2 and 6, so the centre is 4 and the radius 2.
    const Ccmplx x1 = a.DivisionPoint(b, k);
    const Ccmplx x2 = a.DivisionPoint(b, -k);
    outCentre = 0.5 * (x1 + x2);
    outRadius = outCentre.Distance(x1);
    return 1;
}

bool CircleTangentAtPointThroughPoint(const Ccmplx& p, const Ccmplx& q, const Ccmplx& r, Ccmplx& outCentre,
                                      double& outRadius)
{
    const Ccmplx m = 0.5 * (p + r);
    // The centre lies on the normal at P because of the tangency, and on the bisector of PR
    // because P and R are equally far from it. With R on line PQ the two are parallel and there is
    // no circle.
    const Ccmplx normalAtP[2] = {p, p + (q - p).MulI()};
    const Ccmplx bisectorPR[2] = {m, m + (r - p).MulI()};
    return CircleAtLinesIntersectionThroughPoint(p, normalAtP, bisectorPR, outCentre, outRadius) == 1;
}

int CircleThroughPointsCentreOnLine(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p, const Ccmplx& q,
                                    Ccmplx& outCentre, double& outRadius)
{
    int result = 1;
    // Coinciding points have no bisector, so any centre on the line would do; the foot of the
    // perpendicular gives the smallest circle.
    if (PointsCoincide(a, b))
        ProjectOnLine(outCentre, a, p, q);
    else if (!IntersectBisectorWithLine(a, b, p, q, outCentre))
        result = 0;
    outRadius = a.Distance(outCentre);
    return result;
}

int CircleAtLinesIntersectionThroughPoint(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                          Ccmplx& outCentre, double& outRadius)
{
    Ccmplx centre;
    if (!IntersectLines(lineA, lineB, centre))
        return 0;
    outCentre = centre;
    outRadius = p.Distance(centre);
    return 1;
}

void FixCyclicQuadVertex(Ccmplx points[4], const Ccmplx& p, int i)
{
    Ccmplx centre;
    double radius = 0;
    // The indices wrap round to the other three vertices, so the old position of points[i] has no
    // influence. The index i itself must be 0 to 3.
    if (!Circumcircle(points[(i + 1) % 4], points[(i + 2) % 4], points[(i + 3) % 4], centre, radius))
        return;
    points[i] = centre.StepToward(centre, p, radius);
}

bool SpiralCentreAtSharedPoint(const Ccmplx& m, const Ccmplx& p, const Ccmplx& q, Ccmplx& out)
{
    Ccmplx c1, c2;
    double r1 = 0, r2 = 0;
    // Both circles pass through M by construction, so M is one of their common points and the
    // other is the answer. For M = 0, P = (1, 0) and Q = (0, 1) the centres are (0, 0.5) and (0.5,
    // 0), and the result is (0.5, 0.5).
    if (!CircleTangentAtPointThroughPoint(m, p, q, c1, r1) || !CircleTangentAtPointThroughPoint(m, q, p, c2, r2))
        return false;
    Ccmplx common[2];
    if (IntersectCircles(c1, r1, c2, r2, common) != 2)
        return false;
    out = PointsCoincide(common[0], m) ? common[1] : common[0];
    return true;
}

bool SpiralSimilarityCentre(const Ccmplx a[2], const Ccmplx b[2], Ccmplx& out)
{
    // A point that goes to itself is the centre, also when the two segments
    // lie on one line (a homothety about it), where the lines give no crossing.
    if (PointsCoincide(a[0], b[0])) {
        out = a[0];
        return true;
    }
    if (PointsCoincide(a[1], b[1])) {
        out = a[1];
        return true;
    }
    Ccmplx x;
    // Parallel segments are related by a homothety, whose centre is where the lines joining
    // matching ends cross. If those are parallel too, the map is a translation and has no centre.
    if (!IntersectLines(a, b, x))
        return IntersectLines4(a[0], b[0], a[1], b[1], out);
    // With a shared end, X is that end and a circle through A, B and X would have only two
    // distinct points. The tangent circles take over, with the arguments ordered so that P goes to
    // M and M to Q.
    if (PointsCoincide(a[1], b[0]))
        return SpiralCentreAtSharedPoint(a[1], a[0], b[1], out);
    if (PointsCoincide(a[0], b[1]))
        return SpiralCentreAtSharedPoint(a[0], a[1], b[0], out);

    Ccmplx c1, c2;
    double r1 = 0, r2 = 0;
    if (!Circumcircle(a[0], b[0], x, c1, r1) || !Circumcircle(a[1], b[1], x, c2, r2))
        return false;
    Ccmplx radical[2];
    // The circles A0 B0 X and A1 B1 X meet at X and at the centre sought, and their radical line
    // runs through both points.
    if (RadicalLine(c1, c2, r1, r2, radical[0], radical[1]) == 0)
        return false;
    Ccmplx touch[2];
    // When the radical line only touches the circle, the two common points have merged and X
    // itself is the centre.
    if (IntersectCircleLine(c1, r1, radical[0], radical[1], touch) == 1) {
        out = touch[0];
        return true;
    }
    return OtherCircleLineIntersection(c1, r1, radical, x, out);
}

void FarthestPedalFeet(const Ccmplx triangle[3], const Ccmplx& p, Ccmplx out[2])
{
    Ccmplx feet[3];
    for (int k = 0; k < 3; ++k)
        ProjectOnLine(feet[k], p, triangle[k], triangle[(k + 1) % 3]);
    int best = 0;
    double widest = 0;
    for (int k = 0; k < 3; ++k) {
        // For P on the circumcircle the three feet lie on one line, and the pair farthest apart
        // fixes its direction best.
        const double d = feet[k].Distance(feet[(k + 1) % 3]);
        if (d > widest) {
            widest = d;
            best = k;
        }
    }
    out[0] = feet[best];
    out[1] = feet[(best + 1) % 3];
}

void SimsonPointForDirection(const Ccmplx triangle[3], const Ccmplx direction[2], const Ccmplx& c,
                             const double& r, Ccmplx& out)
{
    const Ccmplx& a = triangle[0];
    const Ccmplx parallel[2] = {a, a + (direction[1] - direction[0])};
    Ccmplx q;
    // The chord from A along the direction meets the circle again at Q, and the perpendicular from
    // Q to the opposite side meets it again at the wanted point. This relies on (c, r) passing
    // through A.
    if (!OtherCircleLineIntersection(c, r, parallel, a, q))
        return;
    Ccmplx perpendicular[2] = {q, q};
    ProjectOnLine(perpendicular[1], q, triangle[1], triangle[2]);
    OtherCircleLineIntersection(c, r, perpendicular, q, out);
}

int TangentLineTowardPoint(const Ccmplx& a, const Ccmplx& b, const double& r, Ccmplx out[2])
{
    if (PointsCoincide(a, b))
        return 0;
    // Only the direction of A counts, not its distance, so A may also lie inside the circle.
    const Ccmplx t = b + r * b.UnitDirection(a);
    out[0] = t;
    out[1] = t + (t - b).MulI();
    return 2;
}

void CircleToConic(const Ccmplx circle[2], double out[6])
{
    const Ccmplx& c = circle[0];
    const Ccmplx& p = circle[1];
    out[0] = 1;
    out[1] = 1;
    out[2] = 0;
    out[3] = -2 * c.x;
    out[4] = -2 * c.y;
    // This is |c|^2 - r^2 with r^2 = |p - c|^2 multiplied out. For centre (1, 0) and point (3, 0)
    // it gives 6 - 9 = -3, the same as 1 - 4.
    out[5] = 2 * (c.x * p.x + c.y * p.y) - (p.x * p.x + p.y * p.y);
}

int ConicToCircle(const double coefficients[6], Ccmplx out[2])
{
    const double a = coefficients[0];
    if (IsZero(a))
        return 0;
    // Dividing by the x^2 coefficient makes any nonzero multiple of an equation give the same
    // circle.
    const Ccmplx centre(-coefficients[3] / (2 * a), -coefficients[4] / (2 * a));
    const double centreSquared = centre.x * centre.x + centre.y * centre.y;
    const double s = centreSquared - coefficients[5] / a;
    // s is the squared radius, a difference of two terms: it is weighed against
    // their rounding, not against a fixed length, so that a small circle is
    // still a circle while a point circle (or none) is not.
    if (!(s > s_machineTolerance * (centreSquared + std::fabs(coefficients[5] / a))))
        return 0;
    out[0] = centre;
    out[1] = Ccmplx(centre.x + SqrtHeron(s), centre.y);
    return 1;
}
