/*
 * Computes the geometry of cubic Bezier chains and of quadratic splines: nearest points, tangents,
 * line crossings and the dragging of control points. A segment's control points become power
 * coefficients, highest power first, and points, tangents and the distance polynomial are all
 * worked out from these. The quadratic class replaces those steps and inherits the search built on
 * them. DistanceToOutline records its best segment, parameter and point in iLast, tLast and
 * cxLast, and GetTangentPoint reads the first two, so a nearest-point query has to come before a
 * tangent query. m_poly is scratch space, overwritten for each segment searched.
 */
#include "figures/Bezier.h"

#include <cmath>
#include <new>

#include "core/Bezier.h"
#include "core/KindIds.h"
#include "core/RealRoot.h"
#include "core/Tolerance.h"
#include "core/CmplxPolyline.h"
#include "figures/SizedPoints.h"
#include "objects/Scheme.h"

IMPLEMENT_SERIAL(CBezObj, CShapeObj, 0)
IMPLEMENT_SERIAL(CBezQuad, CBezObj, 0)

int CBezQuad::s_pointCount = 20;

namespace {


// The rectangle a drag invalidates: the union of before and after.
void UniteRect(CRect* invalid, const CRect& before, CBezObj& curve)
{
    if (invalid == nullptr)
        return;
    CRect after;
    curve.GetBoundingRect(&after);
    invalid->UnionRect(before, after);
}

// Appends the crossings of every segment (N control points) with the line
// of the kind; the count of out. A line of two equal points meets nothing.
template <int N>
int CollectCrossings(const CBezObj& curve, int lineKind, const Ccmplx* line, CVec<Ccmplx>& out,
                     int (*intersect)(char, const Ccmplx*, const Ccmplx*, Ccmplx*))
{
    // A kind that is neither segment nor half-line is taken as an unbounded line.
    const char kind = lineKind == kSegment ? '=' : lineKind == kHalfLine ? 'G' : 'L';
    if (PointsCoincide(line[0], line[1]))
        return out.GetCount();
    for (int i = 0; i < curve.GetSegmentCount(); ++i) {
        // N control points make a curve of degree N - 1, which a line crosses at most N - 1 times:
        // three for a cubic, two for a quadratic.
        Ccmplx p[N], found[N - 1];
        curve.GetSegment(i, p);
        const int n = intersect(kind, p, line, found);
        // Nothing is merged here: a crossing that two neighbouring segments both report at their
        // join is added twice.
        for (int k = 0; k < n; ++k)
            out.Add(found[k]);
    }
    return out.GetCount();
}

// The root search stops within a fixed parameter tolerance, which leaves a
// point of the curve that far from its nearest point; Newton's steps on the
// distance polynomial (coefficients highest first) finish the root, as long
// as each lowers the value and stays on the segment.
double PolishRoot(const double k[], int degree, double t)
{
    for (int step = 0; step < 4; ++step) {
        // Horner's rule for the value v and the slope d together; d has to be updated first
        // because it needs the v of the previous step. For t² - 0.25 at t = 1 this gives v = 0.75
        // and d = 2, so the next t is 0.625.
        double v = k[0], d = 0;
        for (int i = 1; i <= degree; ++i) {
            d = d * t + v;
            v = v * t + k[i];
        }
        if (v == 0 || d == 0)
            break;
        const double next = t - v / d;
        // Written as a negated range test so that a NaN also ends the loop with the last good t.
        if (!(next >= 0 && next <= 1))
            break;
        double w = k[0];
        for (int i = 1; i <= degree; ++i)
            w = w * next + k[i];
        // The step is taken only if it brings the value nearer to zero; in the example above it
        // falls from 0.75 to about 0.14.
        if (!(std::fabs(w) < std::fabs(v)))
            break;
        t = next;
    }
    return t;
}

} // namespace

// --- Segments ----------------------------------------------------------------------------------

int CBezObj::GetSegmentCount() const { return m_count < 2 ? 0 : (m_count + m_closed) / 3; }

// Neighbouring segments share an anchor, so segment i starts at point 3i. A closed curve does not
// store its first point again: with 6 points, segment 1 takes points 3, 4, 5 and then 0.
bool CBezObj::GetSegment(int i, Ccmplx out[]) const
{
    if (i < 0 || i >= GetSegmentCount() || m_pts == nullptr)
        return false;
    for (int k = 0; k < 4; ++k) {
        const int index = 3 * i + k;
        out[k] = m_pts[index < m_count ? index : 0];
    }
    return true;
}

bool CBezObj::SegmentCoefficients(int i, Ccmplx c[]) const
{
    Ccmplx p[4];
    if (!GetSegment(i, p))
        return false;
    BezierCubicCoefficients(c, p);
    return true;
}

void CBezObj::PointOnSegment(const Ccmplx c[], const double& t, Ccmplx* out) const
{
    *out = t * (t * (t * c[0] + c[1]) + c[2]) + c[3];
}

void CBezObj::TangentOnSegment(const Ccmplx c[], const double& t, Ccmplx* out) const
{
    *out = t * ((3 * t) * c[0] + 2.0 * c[1]) + c[2];
}

void CBezObj::PointAt(int i, const double& t, Ccmplx* out) const
{
    Ccmplx c[4];
    if (SegmentCoefficients(i, c))
        PointOnSegment(c, t, out);
}

int CBezObj::CollectSegmentPoints(int lineKind, const Ccmplx* linePoints, CVec<Ccmplx>& out)
{
    return CollectCrossings<4>(*this, lineKind, linePoints, out, &IntersectLineBezierCubic);
}

// --- Nearest point -----------------------------------------------------------------------------

void CBezObj::SetDistancePolynomial(const Ccmplx c[], const Ccmplx& p)
{
    // With B(t) - p = c0 t³ + c1 t² + c2 t + e, the polynomial is the dot product of that and its
    // derivative 3 c0 t² + 2 c1 t + c2, gathered by powers. The t⁴ term, for example, is 2 + 3 = 5
    // times c0·c1.
    const Ccmplx e = c[3] - p;
    m_poly[0] = 3 * Dot(c[0], c[0]);
    m_poly[1] = 5 * Dot(c[0], c[1]);
    m_poly[2] = 4 * Dot(c[0], c[2]) + 2 * Dot(c[1], c[1]);
    m_poly[3] = 3 * (Dot(e, c[0]) + Dot(c[1], c[2]));
    m_poly[4] = 2 * Dot(e, c[1]) + Dot(c[2], c[2]);
    m_poly[5] = Dot(e, c[2]);
}

double CBezObj::EvalDistancePolynomial(const double& t)
{
    double v = m_poly[0];
    for (int k = 1; k <= DistanceDegree(); ++k)
        v = v * t + m_poly[k];
    return v;
}

double CBezObj::NearestOnSegment(int i, const Ccmplx& p, double* t, Ccmplx* nearest)
{
    Ccmplx c[4];
    if (!SegmentCoefficients(i, c))
        return kDistanceNotFound;
    SetDistancePolynomial(c, p);
    Ccmplx best;
    // Both ends are tried before the roots, because the nearest point can be an end of the segment
    // where the derivative of the distance is not zero.
    PointOnSegment(c, 0.0, &best);
    double bestT = 0.0;
    double bestD = best.Distance(p);
    Ccmplx end;
    PointOnSegment(c, 1.0, &end);
    if (end.Distance(p) < bestD) {
        best = end;
        bestT = 1.0;
        bestD = end.Distance(p);
    }
    double roots[CRealRoot<CBezObj>::s_maxRootsPerSearch];
    // The search calls back into EvalDistancePolynomial, so m_poly must already be set for this
    // segment and must stay unchanged until Sample returns.
    CRealRoot<CBezObj> search(this, &CBezObj::EvalDistancePolynomial, roots);
    // Its values on [0, 1] are bounded by the sum of its coefficients.
    search.m_valueScale = 0;
    for (int k = 0; k <= DistanceDegree(); ++k)
        search.m_valueScale += std::fabs(m_poly[k]);
    const int n = search.Sample(0.0, 1.0);
    for (int k = 0; k < n; ++k) {
        // A root reported slightly outside [0, 1] is pulled back, since the segment ends there.
        const double found = roots[k] < 0 ? 0.0 : roots[k] > 1 ? 1.0 : roots[k];
        // The root is tried both as found and polished, and the nearer point wins, so polishing
        // cannot make the result worse.
        for (const double r : {found, PolishRoot(m_poly, DistanceDegree(), found)}) {
            Ccmplx q;
            PointOnSegment(c, r, &q);
            if (q.Distance(p) < bestD) {
                best = q;
                bestT = r;
                bestD = q.Distance(p);
            }
        }
    }
    if (t != nullptr)
        *t = bestT;
    if (nearest != nullptr)
        *nearest = best;
    return bestD;
}

// Besides returning the distance, this refreshes iLast, tLast and cxLast for the calls that
// follow. At equal distances the earlier segment is kept. The segment number handed out counts
// from 1, while iLast counts from 0. Without any segment the result is kDistanceNotFound and the
// three fields keep their former values.
double CBezObj::DistanceToOutline(const Ccmplx& p, int* segment, int* /*component*/)
{
    double best = kDistanceNotFound;
    int bestSegment = 0;
    for (int i = 0; i < GetSegmentCount(); ++i) {
        double t = 0;
        Ccmplx q;
        const double d = NearestOnSegment(i, p, &t, &q);
        if (d < best) {
            best = d;
            bestSegment = i;
            iLast = i;
            tLast = t;
            cxLast = q;
        }
    }
    if (segment != nullptr)
        *segment = bestSegment + 1;
    return best;
}

Ccmplx* CBezObj::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    DistanceToOutline(p, nullptr, nullptr);
    *out = cxLast;
    return out;
}

// pair[0] is supplied by the caller, and the direction is taken at the last nearest point found,
// not at pair[0] itself. The two agree only if pair[0] came from the latest nearest-point query.
// Without a segment iLast, both points are equal and give no direction.
void CBezObj::GetTangentPoint(Ccmplx pair[2])
{
    Ccmplx c[4];
    Ccmplx d;
    if (!SegmentCoefficients(iLast, c)) {
        pair[1] = pair[0];
        return;
    }
    TangentOnSegment(c, tLast, &d);
    pair[1] = pair[0] + d;
}

void CBezObj::StepAlong(const double& d, const Ccmplx& from, Ccmplx* out)
{
    Ccmplx pair[2];
    // This query sets iLast and tLast, which GetTangentPoint needs on the next line.
    NearestPointOnOutline(&pair[0], from);
    GetTangentPoint(pair);
    const Ccmplx moved = pair[0].StepToward(pair[0], pair[1], d);
    // The tangent step leaves a bent curve, so the moved point is projected back; the distance
    // covered along the curve is therefore only about d. The last-nearest fields now describe the
    // end point.
    NearestPointOnOutline(out, moved);
}

int CBezObj::HitTest(const Ccmplx& p, int tolerance)
{
    // A hit reported by the base class takes precedence; 0 stands for a hit on the curve itself.
    const int onPolygon = CShapeObj::HitTest(p, tolerance);
    if (onPolygon >= 0)
        return onPolygon;
    return IsWithinPixelTolerance(DistanceToOutline(p, nullptr, nullptr)) ? 0 : -1;
}

// --- Editing -----------------------------------------------------------------------------------

void CBezObj::MoveControlPoint(CRect* invalid, int /*keyFlags*/, const Ccmplx& p, int i)
{
    if (i < 0 || i >= m_count || m_pts == nullptr)
        return;
    // The old rectangle has to be taken before any point moves, or the area the curve leaves would
    // be missing from the union.
    CRect before;
    GetBoundingRect(&before);
    const int n = m_count;
    const bool closed = m_closed != 0;
    // Taken before the point is overwritten; afterwards the shift would be zero.
    const Ccmplx delta = p - m_pts[i];
    m_pts[i] = p;
    // The remainder tells the role of the point: 0 an anchor, 1 the handle after its anchor, 2 the
    // handle before the next one. On a closed curve of 6 points, anchor 0 carries handles 5 and 1.
    switch (i % 3) {
    case 0:
        if (i > 0)
            m_pts[i - 1] += delta;
        else if (closed)
            m_pts[n - 1] += delta;
        if (i + 1 < n)
            m_pts[i + 1] += delta;
        else if (closed && i + 1 == n)
            m_pts[1] += delta;
        break;
    case 1:
        // Dragging point 4 sets point 2 to its mirror image across anchor 3. Handle 1 has a
        // partner only on a closed curve, the last point, mirrored across anchor 0.
        if (i >= 3)
            m_pts[i - 2] = 2.0 * m_pts[i - 1] - p;
        else if (closed && n > 2)
            m_pts[n - 1] = 2.0 * m_pts[0] - p;
        break;
    default:
        if (i + 2 < n)
            m_pts[i + 2] = 2.0 * m_pts[i + 1] - p;
        else if (closed && n > 1)
            m_pts[1] = 2.0 * m_pts[0] - p;
        break;
    }
    RecalcExtent();
    UniteRect(invalid, before, *this);
}

// No other control point has to follow: the arcs join at the midpoints of the polygon's sides and
// run along those sides there, so the joins stay smooth wherever a point is put.
void CBezQuad::MoveControlPoint(CRect* invalid, int /*keyFlags*/, const Ccmplx& p, int i)
{
    if (i < 0 || i >= m_count || m_pts == nullptr)
        return;
    CRect before;
    GetBoundingRect(&before);
    m_pts[i] = p;
    RecalcExtent();
    UniteRect(invalid, before, *this);
}

// --- Life cycle --------------------------------------------------------------------------------

CMyObj* CBezObj::Clone() const { return new (std::nothrow) CBezObj(*this); }

// Starts as one open segment with its four points in one place, which IsDegenerate reports until
// one of them is moved away.
void CBezObj::SetAllPoints(const Ccmplx& p)
{
    SetAllPointsSized(*this, 4, p);
    m_closed = 0;
}

BOOL CBezObj::IsDegenerate()
{
    if (m_count < 4 || m_pts == nullptr)
        return TRUE;
    return PointsCoincide(m_pts[1], m_pts[0]) && PointsCoincide(m_pts[2], m_pts[0]) &&
           PointsCoincide(m_pts[3], m_pts[0]);
}

// --- Quadratic spline --------------------------------------------------------------------------

int CBezQuad::GetSegmentCount() const
{
    if (m_count < 3)
        return 0;
    // Each arc is governed by its middle control point. On an open spline the first and last
    // points have no arc of their own: 5 points give 3 arcs open and 5 closed.
    return m_closed != 0 ? m_count : m_count - 2;
}

bool CBezQuad::GetSegment(int i, Ccmplx out[]) const
{
    if (i < 0 || i >= GetSegmentCount() || m_pts == nullptr)
        return false;
    // The index wraps for closed splines: with 5 points, segment 4 uses points 4, 0 and 1.
    for (int k = 0; k < 3; ++k)
        out[k] = m_pts[(i + k) % m_count];
    return true;
}

bool CBezQuad::SegmentCoefficients(int i, Ccmplx c[]) const
{
    Ccmplx p[3];
    if (!GetSegment(i, p))
        return false;
    // The arc runs from midpoint to midpoint with the middle point as its control. Points (0,0),
    // (2,0), (2,2) give an arc from (1,0) to (2,1), and the next segment starts where this one
    // ends.
    const Ccmplx arc[3] = {0.5 * (p[0] + p[1]), p[1], 0.5 * (p[1] + p[2])};
    BezierQuadCoefficients(c, arc);
    return true;
}

int CBezQuad::CollectSegmentPoints(int lineKind, const Ccmplx* linePoints, CVec<Ccmplx>& out)
{
    return CollectCrossings<3>(*this, lineKind, linePoints, out, &IntersectLineBezierQuad);
}

void CBezQuad::SetDistancePolynomial(const Ccmplx c[], const Ccmplx& p)
{
    const Ccmplx e = c[2] - p;
    m_poly[0] = 2 * Dot(c[0], c[0]);
    m_poly[1] = 3 * Dot(c[0], c[1]);
    m_poly[2] = 2 * Dot(e, c[0]) + Dot(c[1], c[1]);
    m_poly[3] = Dot(e, c[1]);
    // DistanceDegree is 3 here, so the loops over m_poly stop before these two entries.
    m_poly[4] = m_poly[5] = 0;
}

void CBezQuad::PointOnSegment(const Ccmplx c[], const double& t, Ccmplx* out) const
{
    *out = t * (t * c[0] + c[1]) + c[2];
}

void CBezQuad::TangentOnSegment(const Ccmplx c[], const double& t, Ccmplx* out) const
{
    *out = (2 * t) * c[0] + c[1];
}

CMyObj* CBezQuad::Clone() const { return new (std::nothrow) CBezQuad(*this); }

void CBezQuad::SetAllPoints(const Ccmplx& p)
{
    SetAllPointsSized(*this, 3, p);
    m_closed = 0;
    pointCount = s_pointCount;
}

BOOL CBezQuad::IsDegenerate()
{
    if (m_count < 3 || m_pts == nullptr)
        return TRUE;
    return PointsCoincide(m_pts[1], m_pts[0]) && PointsCoincide(m_pts[2], m_pts[0]);
}
