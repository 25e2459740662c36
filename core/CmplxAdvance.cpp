#include "core/CmplxAdvance.h"

#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPolyline.h"
#include "core/CmplxPolylineMeasure.h"

#include <cmath>
#include "core/Cmplx.h"

namespace {



Ccmplx Unit(const Ccmplx& v) { return s_zero.UnitDirection(v); }

} // namespace

const double s_fullTurn = 6.283185307179586;
const double s_rightAngle = kPi / 2;
const double s_degree = kPi / 180;
const double s_degreesPerRadian = 180 / kPi;
const double s_largeCircleStep = 6.283185307179586 / 240;
const Ccmplx s_largeCircleTurn(std::cos(6.283185307179586 / 240), std::sin(6.283185307179586 / 240));
const double s_sqrt2 = SqrtHeron(2.0);
const double s_sqrt3 = SqrtHeron(3.0);
const Ccmplx s_diagonal(1, 1);
const Ccmplx s_boxCornerOffset1(-1, 1);
const Ccmplx s_boxCornerOffset2(1, -1);

// --- Polyline motion -----------------------------------------------------------

namespace {

bool IsValidEdge(int edge, int n) { return edge >= 0 && edge < n; }

// After a whole round of n edges the point stands on a vertex, from which a
// lap of the closed outline leads back to the same place. Drops whole laps
// and stops on an outline of no length, so that no distance walks for ever.
void DropWholeLaps(const Ccmplx* points, int n, double& b)
{
    const double lap = PolylineLength(points, n, true);
    if (!(lap > 0) || !std::isfinite(lap))
        b = 0;
    else if (std::fabs(b) > lap)
        b = std::fmod(b, lap);
}

// False when there is nothing to walk; otherwise edge is a valid index.
bool ReadyToWalk(const Ccmplx* points, int n, const Ccmplx& p, const double& dist, int& edge)
{
    if (n < 1 || !std::isfinite(dist))
        return false;
    if (!IsValidEdge(edge, n))
        edge = FindPolygonEdge(points, n, p);
    return true;
}

// Moves x by b along its edge; true, with b used up, when x stays on the edge.
// An edge between a repeated vertex has no direction to move in: it is
// passed at no cost, where standing on it would hold the point there for
// good.
bool StepWithinEdge(const Ccmplx* points, int n, int edge, Ccmplx& x, double& b)
{
    const Ccmplx& s0 = points[edge];
    const Ccmplx& s1 = points[(edge + 1) % n];
    if (PointsCoincide(s0, s1))
        return false;
    const Ccmplx y = x.StepToward(s0, s1, b);
    if (!IsWithinSegment(y, s0, s1))
        return false;
    x = y;
    b = 0;
    return true;
}

} // namespace

int FindPolygonEdge(const Ccmplx* points, int n, const Ccmplx& p)
{
    if (n < 1)
        return 0;
    for (int i = 0; i + 1 < n; ++i) {
        const Ccmplx edge[2] = {points[i], points[i + 1]};
        if (IsOnSegmentWithinPixels(p, edge))
            return i;
    }
    const Ccmplx closing[2] = {points[n - 1], points[0]};
    if (IsOnSegmentWithinPixels(p, closing))
        return n - 1;
    return 0;
}

Ccmplx AdvanceForwardAlongPolygon(const Ccmplx* points, int n, const Ccmplx& p, const double& dist, int& edge,
                                  bool closed)
{
    if (!ReadyToWalk(points, n, p, dist, edge))
        return p;
    Ccmplx x = p;
    double b = dist;
    int steps = 0;
    while (b > 0) {
        if (!StepWithinEdge(points, n, edge, x, b)) {
            edge = (edge + 1) % n;
            b -= (x - points[edge]).Abs();
            x = points[edge];
            if (closed && ++steps % n == 0)
                DropWholeLaps(points, n, b);
        }
        if (!closed && edge == n - 1) {
            x = points[0];
            edge = 0;
            b = 0;
        }
    }
    return x;
}

Ccmplx AdvanceBackwardAlongPolygon(const Ccmplx* points, int n, const Ccmplx& p, const double& dist, int& edge,
                                   bool closed)
{
    if (!ReadyToWalk(points, n, p, dist, edge))
        return p;
    Ccmplx x = p;
    double b = dist;
    int steps = 0;
    while (b < 0) {
        if (!StepWithinEdge(points, n, edge, x, b)) {
            b += (x - points[edge]).Abs();
            x = points[edge];
            edge = (edge + n - 1) % n;
            if (closed && ++steps % n == 0)
                DropWholeLaps(points, n, b);
        }
        if (!closed && edge == 0) {
            edge = n - 1;
            x = points[n - 1];
            b = 0;
        }
    }
    return x;
}

Ccmplx AdvanceAlongPolygon(const Ccmplx* points, int n, const Ccmplx& p, const double& dist, int& edge,
                           bool closed)
{
    if (n < 1)
        return p;
    if (!IsValidEdge(edge, n))
        edge = FindPolygonEdge(points, n, p);
    if (dist > 0)
        return AdvanceForwardAlongPolygon(points, n, p, dist, edge, closed);
    if (dist < 0)
        return AdvanceBackwardAlongPolygon(points, n, p, dist, edge, closed);
    return p;
}

// --- Angles ---------------------------------------------------------------------

double OrientedAngle(const Ccmplx& o, const Ccmplx& a, const Ccmplx& b, bool signedMode)
{
    const Ccmplx u = a - o;
    const Ccmplx v = b - o;
    // The quotient of opposite directions often rounds just below -1; held
    // to [-1, 1] it gives pi, as it should, not the 0 of a failed acos. A
    // zero vector still gives NaN here, and so the angle 0.
    const double cosine = Dot(u, v) / std::sqrt(Dot(u, u) * Dot(v, v));
    double angle = std::acos(cosine < -1 ? -1.0 : (cosine > 1 ? 1.0 : cosine));
    if (std::isnan(angle))
        angle = 0;
    if (Cross(u, v) < s_machineTolerance)
        return signedMode ? -angle : s_fullTurn - angle;
    return angle;
}

double OrientedAngleWithMode(const Ccmplx& o, const Ccmplx& a, const Ccmplx& b, bool signedMode)
{
    return OrientedAngle(o, a, b, signedMode);
}

void AcosDegrees(const double& x, double& out) { out = std::acos(x) * s_degreesPerRadian; }

void AngleBisectorPoints(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b, Ccmplx out[2])
{
    const Ccmplx apex = p;
    const Ccmplx u = apex.UnitDirection(a);
    const Ccmplx v = apex.UnitDirection(b);
    out[0] = apex + (u + v);
    out[1] = apex + (u - v);
}

bool IntersectLinesWithDirections(const Ccmplx lineA[2], const Ccmplx lineB[2], Ccmplx out[3])
{
    Ccmplx x;
    if (!IntersectLines(lineA, lineB, x))
        return false;
    const Ccmplx da = lineA[1] - lineA[0];
    const Ccmplx db = lineB[1] - lineB[0];
    out[0] = x;
    out[1] = x + da;
    out[2] = x + db;
    return true;
}

bool BisectorOfAngleContainingPoint(const Ccmplx& p, const Ccmplx& a0, const Ccmplx& a1, const Ccmplx& b0,
                                    const Ccmplx& b1, Ccmplx& outVertex, Ccmplx& outPoint)
{
    const Ccmplx lineA[2] = {a0, a1};
    const Ccmplx lineB[2] = {b0, b1};
    Ccmplx x;
    if (!IntersectLines(lineA, lineB, x))
        return false;
    const Ccmplx h = Unit(a1 - a0);
    const Ccmplx g = Unit(b1 - b0);
    // The signs of P's oblique coordinates along the two lines, P - X =
    // s h + t g, from cross products with the unit directions: the
    // projections parallel to the other line would weigh the lines' own
    // lengths against the tolerance and give nothing for a small figure.
    const Ccmplx v = p - x;
    const double s = Cross(v, g);
    const double t = Cross(h, v);
    outVertex = x;
    outPoint = s * t < 0 ? x + (h - g) : x + (h + g);
    return true;
}

int CentresOfArcsSeeingSegment(const Ccmplx ab[2], const double& w, Ccmplx out[2])
{
    const Ccmplx a = ab[0], b = ab[1];
    const double angle = w;
    const Ccmplx m = 0.5 * (a + b);
    const double inscribed = angle > kPi / 2 ? kPi - angle : angle;
    if (IsZero(inscribed - kPi / 2)) {
        out[0] = m;
        out[1] = m;
        return 1;
    }
    if (IsZero(angle) || IsZero(kPi - angle))
        return 0;
    const double k = (m - a).Abs() / std::tan(inscribed);
    const Ccmplx left = m + k * Unit((b - a).MulI());
    Ccmplx right = left;
    // Equal ends have no line to mirror in; the centre is then the point itself.
    if (a != b)
        ReflectInLine(right, left, a, b);
    out[0] = left;
    out[1] = right;
    return 2;
}

bool CircleTangentToThreeSides(const Ccmplx p[4], Ccmplx out[2])
{
    Ccmplx atP1[2], atP2[2];
    AngleBisectorPoints(p[1], p[2], p[0], atP1);
    AngleBisectorPoints(p[2], p[3], p[1], atP2);
    const Ccmplx centre = LineIntersectionPoint(p[1], atP1[0], p[2], atP2[0]);
    Ccmplx contact;
    ProjectOnLine(contact, centre, p[1], p[2]);
    out[0] = centre;
    out[1] = contact;
    return true;
}

void PointOnDiameterCircle(Ccmplx& out, const Ccmplx& c, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx m = 0.5 * (a + b);
    const Ccmplx toward = c - m;
    if (IsBelowEps(toward.Abs())) {
        out = m;
        return;
    }
    const double r = (b - a).Abs() / 2;
    out = m + r * Unit(toward);
}

// --- LinesAngle --------------------------------------------------------------------

void LinesAngle::SetFromLines(const Ccmplx lineA[2], const Ccmplx lineB[2], const Ccmplx& picked)
{
    Ccmplx points[3];
    IntersectLinesWithDirections(lineA, lineB, points);
    Set(points, picked);
}

void LinesAngle::Set(const Ccmplx points[3], const Ccmplx& picked)
{
    m_vertex = points[0];
    m_pointA = points[1];
    m_pointB = points[2];
    if (picked.x != 0 || picked.y != 0)
        SetSignsFromPoint(picked);
    Recompute();
}

void LinesAngle::SetSignsFromPoint(const Ccmplx& p)
{
    const Ccmplx far = m_vertex + 20.0 * (p - m_vertex);
    Ccmplx onA, onB;
    ParallelProjection(onA, far, m_vertex, m_pointA, m_pointB);
    ParallelProjection(onB, far, m_vertex, m_pointB, m_pointA);
    m_sign1 = Dot(onA - m_vertex, m_pointA - m_vertex) < 0 ? -1 : 1;
    m_sign2 = Dot(onB - m_vertex, m_pointB - m_vertex) < 0 ? -1 : 1;
}

void LinesAngle::Recompute()
{
    const Ccmplx armA = m_vertex + static_cast<double>(m_sign1) * (m_pointA - m_vertex);
    const Ccmplx armB = m_vertex + static_cast<double>(m_sign2) * (m_pointB - m_vertex);
    // A part count read from a damaged record must not divide by zero.
    m_step = m_parts > 0 ? OrientedAngle(m_vertex, armA, armB, true) / m_parts : 0;
    m_division = armA.RotateAbout(m_vertex, m_step);
}

void LinesAngle::RotateFourthPoint() { m_division = m_division.RotateAbout(m_vertex, m_step); }
