/*
 * Does the everyday geometry of points and lines, with a line given as two points or as the
 * coefficients of a x + b y + c = 0. Nearly all of it rests on two products: Dot measures how far
 * along a direction a point lies, Cross on which side of it. The ray and segment intersections
 * first cross the full lines and then test where the crossing fell. No state is kept between
 * calls, and two points that define a line must differ wherever the function does not check for
 * it.
 */
#include "core/CmplxElementary.h"

#include "core/Tolerance.h"

#include <algorithm>
#include <cmath>

namespace {


} // namespace

// --- Projection and distances -------------------------------------------

void ProjectOnLine(Ccmplx& out, const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx d = b - a;
    // The parameter t is the fraction of AB at which the foot lies, so d needs no normalising. For
    // A = (0, 0), B = (4, 0) and P = (1, 3), t is 4 / 16 and the foot is (1, 0).
    const double t = Dot(p - a, d) / Dot(d, d);
    out = a + t * d;
}

void ProjectOnLinePair(const Ccmplx& p, const Ccmplx line[2], Ccmplx& out)
{
    // A pair of one point is no line; its point is the nearest there is.
    if (line[0] == line[1]) {
        out = line[0];
        return;
    }
    ProjectOnLine(out, p, line[0], line[1]);
}

// The parameter is not clamped: below 0 the foot lies before A, above 1 beyond B.
void ProjectionParameterOnLine(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p, double* t)
{
    const Ccmplx d = b - a;
    *t = Dot(p - a, d) / Dot(d, d);
}

double DistanceToLine(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    Ccmplx foot;
    ProjectOnLine(foot, p, a, b);
    return (p - foot).Abs();
}

double SignedDistanceToLine(const Ccmplx& p, const Ccmplx line[2])
{
    const Ccmplx d = line[1] - line[0];
    const double len = d.Abs();
    // A pair without length has no sides; 0 is returned, the same value as for a point on the
    // line.
    if (IsBelowEps(len))
        return 0.0;
    // Positive on the left of the direction from line[0] to line[1]. For (0, 0) to (2, 0) and P =
    // (5, 3) this is 6 / 2 = 3.
    return Cross(d, p - line[0]) / len;
}

// The code in where tells which part is nearest: 0 the inside of the segment, 1 the end A, 2 the
// end B, and -1 when the segment is a single point.
double DistanceToSegment(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b, int* where)
{
    if (a == b) {
        *where = -1;
        return (p - a).Abs();
    }
    const Ccmplx d = b - a;
    const double t = Dot(p - a, d) / Dot(d, d);
    if (t >= 0 && t <= 1) {
        *where = 0;
        return DistanceToLine(p, a, b);
    }
    const double da = (p - a).Abs();
    const double db = (p - b).Abs();
    if (da > db) {
        *where = 2;
        return db;
    }
    *where = 1;
    return da;
}

// The first coordinate runs along the line from line[0], the second to its left, both in plain
// lengths because u is a unit vector. On the line from (1, 1) towards (1, 5) the point (0, 3)
// becomes (2, 1). FromLineLocalCoordinates undoes this when given the same line.
void LineLocalCoordinates(const Ccmplx& p, const Ccmplx line[2], Ccmplx& out)
{
    const Ccmplx u = line[0].UnitDirection(line[1]);
    const Ccmplx v = p - line[0];
    out = Ccmplx(Dot(v, u), Dot(v, u.MulI()));
}

void FromLineLocalCoordinates(const Ccmplx& local, const Ccmplx line[2], Ccmplx& out)
{
    const Ccmplx u = line[0].UnitDirection(line[1]);
    const Ccmplx lc = local;
    out = line[0] + lc.x * u + lc.y * u.MulI();
}

void ProjectOnPerpendicularAt(Ccmplx& out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& p)
{
    const Ccmplx base = a;
    const Ccmplx through = a + (b - a).MulI();
    ProjectOnLine(out, p, base, through);
}

void ProjectOnPerpendicularBisector(Ccmplx& out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& p)
{
    const Ccmplx m = 0.5 * (a + b);
    const Ccmplx through = m + (b - a).MulI();
    ProjectOnLine(out, p, m, through);
}

void SnapToOctantLine(Ccmplx& out, const Ccmplx& p, const Ccmplx& o)
{
    // Four directions cover all eight octants, since a line runs both ways from o. Their unequal
    // lengths do not matter because the projection divides by the squared length.
    static const Ccmplx directions[4] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    double best = 0.0;
    Ccmplx nearest;
    for (int k = 0; k < 4; ++k) {
        Ccmplx foot;
        ProjectOnLine(foot, p, o, o + directions[k]);
        const double d = (p - foot).Abs();
        // The first line seeds the minimum, and on equal distances the earlier direction wins.
        if (k == 0 || d < best) {
            best = d;
            nearest = foot;
        }
    }
    out = nearest;
}

// --- Intersections --------------------------------------------------------

bool IntersectLines4(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d, Ccmplx& out)
{
    const Ccmplx first[2] = {a, b};
    const Ccmplx second[2] = {c, d};
    return IntersectLines(first, second, out);
}

Ccmplx LineIntersectionPoint(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d)
{
    // The status of the intersection is dropped, so x needs a defined value for lines that do not
    // cross.
    Ccmplx x(0, 0);
    IntersectLines4(a, b, c, d, x);
    return x;
}

// Each pair is a ray from its first point through its second. When the lines cross but a ray
// misses the crossing, the result is false although out already holds that crossing; the ray and
// segment variants below behave the same way.
bool IntersectRays(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out)
{
    if (!IntersectLines(l1, l2, out))
        return false;
    return IsOnRayOfPair(out, l1) && IsOnRayOfPair(out, l2);
}

bool IntersectRayLine(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out)
{
    if (!IntersectLines(l1, l2, out))
        return false;
    return IsOnRayOfPair(out, l1);
}

// The order of arguments matters: l1 is the segment and l2 the ray.
bool IntersectSegmentRay(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out)
{
    if (!IntersectLines(l1, l2, out))
        return false;
    return IsWithinSegment(out, l1) && IsOnRayOfPair(out, l2);
}

bool IntersectSegmentLine(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out)
{
    if (!IntersectLines(l1, l2, out))
        return false;
    return IsWithinSegment(out, l1);
}

// Returns 0 without a crossing, 1 when it lies in both segments, -1 when only in the second, -2
// when only in the first and -3 when in neither. For every result but 0, out is the crossing of
// the full lines.
int ClassifySegmentIntersection(const Ccmplx l1[2], const Ccmplx l2[2], Ccmplx& out)
{
    if (!IntersectLines(l1, l2, out))
        return 0;
    const bool in1 = IsWithinSegment(out, l1);
    const bool in2 = IsWithinSegment(out, l2);
    if (in1 && in2)
        return 1;
    if (in2)
        return -1;
    if (in1)
        return -2;
    return -3;
}

bool IntersectBisectorWithLine(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p, const Ccmplx& q,
                               Ccmplx& out)
{
    const Ccmplx m = 0.5 * (a + b);
    const Ccmplx bisector[2] = {m, m + (b - a).MulI()};
    const Ccmplx line[2] = {p, q};
    return IntersectLines(bisector, line, out);
}

bool ParallelThroughPointMeetsLine(const Ccmplx& p, const Ccmplx a[2], const Ccmplx b[2], Ccmplx& out)
{
    // The normal n of line b is constant along the parallel through P, so the point wanted on line
    // a has the same Dot with n as P. For a from (0, 0) to (4, 0), b along (1, 1) and P = (1, 2),
    // t is 1 / -4 and the point is (-1, 0).
    const Ccmplx n = (b[1] - b[0]).MulI();
    const Ccmplx dir = a[1] - a[0];
    // |den| is the cross product of the two directions.
    const double den = Dot(dir, n);
    if (IsNegligibleCross(den, Dot(dir, dir), Dot(n, n)))
        return false;
    const double t = Dot(p - a[0], n) / den;
    out = a[0] + t * dir;
    return true;
}

// Moves P parallel to AR until it meets line AQ. A, Q and R must not be collinear, because the
// divisor is then zero.
void ParallelProjection(Ccmplx& out, const Ccmplx& p, const Ccmplx& a, const Ccmplx& q, const Ccmplx& r)
{
    const Ccmplx n = (r - a).MulI();
    const double t = Dot(p - a, n) / Dot(q - a, n);
    out = a + t * (q - a);
}

bool AreConcurrent(const Ccmplx l1[2], const Ccmplx l2[2], const Ccmplx l3[2])
{
    Ccmplx x;
    // The first two lines must cross, so three parallel lines do not count as concurrent.
    if (!IntersectLines(l1, l2, x))
        return false;
    // The cross product is the distance of x from the third line times the length of its pair, so
    // a longer pair makes the test stricter.
    return std::fabs(Cross(l3[1] - l3[0], x - l3[0])) < s_eps;
}

bool IntersectIntervals(const double& a0, const double& a1, double& b0, double& b1)
{
    const double lo = std::fmax(a0, b0);
    const double hi = std::fmin(a1, b1);
    // Intervals that merely touch count as disjoint, and b0 and b1 are then left alone. For [0, 5]
    // and [3, 8] the second becomes [3, 5].
    if (!(lo < hi))
        return false;
    b0 = lo;
    b1 = hi;
    return true;
}

// --- Line equations --------------------------------------------------------

void LineEquation(const Ccmplx& p0, const Ccmplx& p1, double out[3])
{
    // The vector (a, b) is the direction from p0 to p1 turned a quarter to the left, so the left
    // side of the equation is positive for points on the left. The points (0, 1) and (2, 1) give
    // 0, 2, -2.
    const double a = p0.y - p1.y;
    const double b = p1.x - p0.x;
    const double c = -(a * p0.x + b * p0.y);
    out[0] = a;
    out[1] = b;
    out[2] = c;
}

void LineEquation(const Ccmplx s[2], double out[3]) { LineEquation(s[0], s[1], out); }

void LineEquationWithFallback(const Ccmplx s[3], double out[3])
{
    // The third point stands in for the second when the first two give no direction.
    if (PointsCoincide(s[0], s[1]))
        LineEquation(s[0], s[2], out);
    else
        LineEquation(s[0], s[1], out);
}

// The coefficients of an equation carry the size of the figure it came from
// (those of a polar grow with its square). c / max(|a|, |b|) is the line's
// distance from the origin, so below unit coefficients c is judged by it, and
// a line passing by the origin has its base on the line, not at the origin; a
// and b are judged against each other once both fall under the identity
// bound, where the plain rule would find no line, and the second point is
// then taken a unit away. From coefficients of unit size up the points are
// those of the plain rule.
int LineFromEquation(const double abc[3], Ccmplx out[2])
{
    const double a = abc[0], b = abc[1], c = abc[2];
    const double n = std::max(std::fabs(a), std::fabs(b));
    const double distanceUnit = n > 0 && n < 1 ? n : 1;
    const double directionUnit = n > 0 && IsZero(n) ? n : 1;
    Ccmplx base;
    if (IsZero(c / distanceUnit)) {
        // The line passes by the origin: the base is the origin's foot on it,
        // which is the origin itself when c is 0.
        const double normalSquared = a * a + b * b;
        base = c != 0 && normalSquared > 0 ? (-c / normalSquared) * Ccmplx(a, b) : Ccmplx(0, 0);
    } else if (IsZero(a / directionUnit)) {
        // Scaling by directionUnit turns the larger of two tiny coefficients into 1 or -1, so both
        // test as zero only when a and b are exactly 0.
        if (IsZero(b / directionUnit))
            return 0;
        base = Ccmplx(0, -c / b);
    } else {
        // Here a is not negligible, so the line crosses the x axis, and that crossing serves as
        // base.
        base = Ccmplx(-c / a, 0);
    }
    out[0] = base;
    // For an equation made by LineEquation this direction is opposite to that from p0 to p1: 0, 2,
    // -2 gives (0, 1) and (-2, 1).
    out[1] = base + (1 / directionUnit) * Ccmplx(-b, a);
    return 1;
}

bool IsOnLineEquation(const double abc[3], const Ccmplx& p) { return IsZero(abc[0] * p.x + abc[1] * p.y + abc[2]); }

bool IntersectLineEquations(const double e1[3], const double e2[3], Ccmplx& out)
{
    const double det = e1[0] * e2[1] - e1[1] * e2[0];
    if (IsZero(det))
        return false;
    // Cramer's rule. For x = 2 and y = 3, given as (1, 0, -2) and (0, 1, -3), det is 1 and the
    // result (2, 3).
    out = Ccmplx((e1[1] * e2[2] - e1[2] * e2[1]) / det, (e1[2] * e2[0] - e2[2] * e1[0]) / det);
    return true;
}

// --- Orientation, collinearity and position --------------------------------

double OrientationValue(const Ccmplx& a, const Ccmplx& b, const Ccmplx& p) { return Cross(b - a, p - a); }

// The cross product is twice the triangle's area, so the test tightens as the figure grows.
// Coinciding points count as collinear.
bool AreCollinear3(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c) { return IsZero(Cross(b - a, c - a)); }

bool AreCollinear(const Ccmplx p[3]) { return AreCollinear3(p[0], p[1], p[2]); }

bool AreCollinearRecord(const Ccmplx p[3]) { return AreCollinear3(p[0], p[1], p[2]); }

bool IsOnLineOfPair(const Ccmplx line[2], const Ccmplx& p) { return IsZero(Cross(line[1] - line[0], p - line[0])); }

bool AllOnLine(const Ccmplx line[2], const Ccmplx* pts, int n)
{
    for (int i = 0; i < n; ++i)
        if (!IsOnLineOfPair(line, pts[i]))
            return false;
    return true;
}

bool BothOnLine(const Ccmplx line[2], const Ccmplx q[2]) { return IsOnLineOfPair(line, q[0]) && IsOnLineOfPair(line, q[1]); }

// Fewer than three points always pass, while among three or more a coinciding pair fails, as its
// cross product is zero.
bool NoThreeCollinear(const Ccmplx* pts, int n)
{
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                if (IsZero(Cross(pts[j] - pts[i], pts[k] - pts[i])))
                    return false;
    return true;
}

bool AreOnSameSide(const Ccmplx s[2], const Ccmplx& p, const Ccmplx& q)
{
    const Ccmplx d = s[1] - s[0];
    // A point on the line makes the product 0 and so counts as being on neither side.
    return Cross(d, q - s[0]) * Cross(d, p - s[0]) > 0;
}

// Only the position along the ray is tested, not the distance from it, so the point should already
// be known to lie on the line. The start itself gives 0.
bool IsOnRayOfPair(const Ccmplx& a, const Ccmplx s[2]) { return Dot(s[0] - a, s[0] - s[1]) >= s_machineTolerance; }

void OrientSegmentLeftOf(const Ccmplx& p, Ccmplx s[2])
{
    if (Cross(s[1] - s[0], p - s[0]) < 0) {
        const Ccmplx t = s[0];
        s[0] = s[1];
        s[1] = t;
    }
}

// The mode names the end that a must take: 0 smallest x, 1 largest y, 2 largest x, 3 smallest y.
// Ties and other modes leave the pair as it is.
void OrderPairAlong(Ccmplx& a, Ccmplx& b, int mode)
{
    bool swap = false;
    switch (mode) {
    case 0: swap = b.x < a.x; break;
    case 1: swap = b.y > a.y; break;
    case 2: swap = b.x > a.x; break;
    case 3: swap = b.y < a.y; break;
    default: break;
    }
    if (swap) {
        const Ccmplx t = a;
        a = b;
        b = t;
    }
}

// Keeps the input order and needs room for n points in out. 'G' selects the ray, '=' the segment,
// and any other operator yields 0 with nothing written.
int FilterPointsOnRayOrSegment(char op, const Ccmplx* pts, int n, const Ccmplx line[2], Ccmplx* out)
{
    if (op != 'G' && op != '=')
        return 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const bool keep = op == 'G' ? IsOnRayOfPair(pts[i], line) : IsWithinSegment(pts[i], line);
        if (keep)
            out[count++] = pts[i];
    }
    return count;
}

// --- Point maps -------------------------------------------------------------

void Homothety(Ccmplx& out, const Ccmplx& p, const Ccmplx& c, const double& k)
{
    const double kk = k;
    out = c + kk * (p - c);
}

void Invert(Ccmplx& out, const Ccmplx& p, const Ccmplx& c, const double& r)
{
    const Ccmplx v = p - c;
    const double rr = r;
    const double s = rr * rr / Dot(v, v);
    // A negative radius puts the image on the opposite side of the centre. For c at the origin and
    // P = (4, 0), r = 2 gives (1, 0) and r = -2 gives (-1, 0). P must differ from c, since s
    // divides by their squared distance.
    out = rr > 0 ? c + s * v : c - s * v;
}

void ReflectInLine(Ccmplx& out, const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    Ccmplx foot;
    ProjectOnLine(foot, p, a, b);
    out = p + 2.0 * (foot - p);
}

// The centre comes before the point here, unlike in Homothety and Invert.
void ReflectInPoint(Ccmplx& out, const Ccmplx& c, const Ccmplx& p) { out = 2.0 * c - p; }
