// The lines, rays and segments of hyperbolic geometry in the upper
// half-plane: arcs of half circles centred on the x axis. A point given to
// them is first mirrored into the upper half-plane.
#include <algorithm>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircleThrough.h"
#include "core/CmplxInversion.h"
#include "figures/Arc.h"
#include "core/Cmplx.h"
#include "figures/CopyOfKind.h"

// Edits and lays out half circles that meet the x axis at right angles, the straight lines of the
// upper half-plane model. A drag reads the angles it must keep, finds the new centre and radius,
// and then lays the remaining points from them, so angles are measured before the centre is
// overwritten. Drags of points lying on the curve go through SpanHalfCircle, which holds one other
// point still, while drags of the top or of a line's end derive the circle directly. A drag that
// gives no usable half circle returns before the figure is changed.
IMPLEMENT_SERIAL(CArcYLine, CArcObj, 0)
IMPLEMENT_SERIAL(CArcYHalfLine, CArcObj, 0)
IMPLEMENT_SERIAL(CArcYSeg, CArcObj, 0)

namespace {

// Indices that follow the four shared arc points: the line uses both and so needs six points, the
// ray only the first and so needs five.
constexpr int kArcFourth = 4;
constexpr int kArcFifth = 5;

// A dragged point is not moved closer to the boundary than a hundredth of a
// unit, or of the height it has when that is less: the model looks the same
// at every size about a point of its boundary, so a figure smaller than the
// bound can still be dragged.
constexpr double kNearAxis = 0.01;

bool IsTooNearAxis(const Ccmplx& q, const Ccmplx& from)
{
    // The negated test also rejects a NaN height. With from.y = 50 the bound is 0.01; with from.y
    // = 0.2 it is 0.002.
    return !(q.y > 0) || q.y < kNearAxis * std::min(1.0, from.y);
}

Ccmplx Mirrored(const Ccmplx& p) { return {p.x, std::fabs(p.y)}; }

Ccmplx FootOnAxis(const Ccmplx& p) { return {p.x, 0}; }

// The half circle through a and b; false when they are vertically aligned.
bool HalfCircleThrough(const Ccmplx& a, const Ccmplx& b, Ccmplx& centre, double& radius)
{
    Ccmplx c;
    double r = 0;
    // s_zero and s_one give the x axis as the line that must hold the centre. Two points one above
    // the other have no such centre, and nearly aligned ones can give a non-finite result. The
    // outputs are written only after these checks, so a failed call leaves the caller's values
    // alone.
    if (CircleThroughPointsCentreOnLine(a, b, s_zero, s_one, c, r) == 0 || !std::isfinite(c.x) ||
        !std::isfinite(r) || IsBelowEps(r))
        return false;
    centre = c;
    radius = r;
    return true;
}

// Every point moved along the axis so that the centre comes to the foot of p.
void MoveAlongAxis(Ccmplx* pts, int n, const Ccmplx& p)
{
    if (n < 1)
        return;
    // Only the x of p counts. Since all points shift equally along the axis, radius and angle stay
    // valid and need no update.
    const Ccmplx shift(p.x - pts[kArcCentre].x, 0);
    for (int i = 0; i < n; ++i)
        pts[i] += shift;
}

// Zero counts as positive, so the result can be used as a factor without collapsing the ends onto
// the centre.
double SignOf(double v) { return v < 0 ? -1.0 : 1.0; }

} // namespace

void CArcHyperbolic::Translate(const Ccmplx& /*v*/) {}

void CArcHyperbolic::MoveCentre(const Ccmplx& p) { MoveAlongAxis(m_pts, m_count, p); }

bool CArcHyperbolic::SpanHalfCircle(const Ccmplx& q, int index, int other)
{
    Ccmplx c;
    double r = 0;
    if (!HalfCircleThrough(q, m_pts[other], c, r))
        return false;
    m_pts[index] = q;
    m_pts[kArcCentre] = c;
    m_radius = r;
    return true;
}

// --- The hyperbolic line ------------------------------------------------------------------

CMyObj* CArcYLine::Clone() const { return CopyOfKind(*this, kArcYLine); }

void CArcYLine::MoveEndPoint(const Ccmplx& p, int index)
{
    if (m_count < 6 || (index != kArcStart && index != kArcEnd))
        return;
    const Ccmplx foot = FootOnAxis(p);
    // Coinciding ends would give a half circle of radius 0.
    if (PointsCoincide(foot, m_pts[index == kArcStart ? kArcEnd : kArcStart]))
        return;
    const Ccmplx oldStart = m_pts[kArcStart];
    // Both angles must be read from the old centre and start, before the dragged end is replaced.
    const double a4 = OrientedAngle(m_pts[kArcCentre], oldStart, m_pts[kArcFourth], true);
    const double a5 = OrientedAngle(m_pts[kArcCentre], oldStart, m_pts[kArcFifth], true);
    m_pts[index] = foot;
    const Ccmplx c = 0.5 * (m_pts[kArcStart] + m_pts[kArcEnd]);
    const Ccmplx s = m_pts[kArcStart];
    // The sign keeps the arc above the axis when one end is dragged past the other. With S = (1,
    // 0) and E = (-1, 0), moving S to (-3, 0) gives centre (-2, 0), radius 1, f = -1 and the
    // middle at (-2, 1).
    const double f = s.x < c.x ? -1.0 : 1.0;
    m_pts[kArcCentre] = c;
    m_radius = s.Distance(c);
    m_angle = f * kPi;
    m_pts[kArcMiddle] = s.RotateAbout(c, f * kPi / 2);
    // The old angle supplies only the size and f the direction, so the point stays on the upper
    // half after the ends swap sides.
    m_pts[kArcFourth] = s.RotateAbout(c, f * std::fabs(a4));
    m_pts[kArcFifth] = s.RotateAbout(c, f * std::fabs(a5));
}

void CArcYLine::MoveMiddle(const Ccmplx& p)
{
    if (m_count < 6)
        return;
    const Ccmplx q = Mirrored(p);
    const Ccmplx c = m_pts[kArcCentre];
    // The start lies right of the centre for a counter-clockwise line.
    const double sign = SignOf(m_pts[kArcStart].x - c.x);
    // Measured from the old top, so that the points can be laid at the same angles from the new
    // one. Dragging the top of a counter-clockwise line to (3, 1) gives centre (3, 0), radius 1,
    // start (4, 0) and end (2, 0).
    const double b4 = OrientedAngle(c, m_pts[kArcMiddle], m_pts[kArcFourth], true);
    const double b5 = OrientedAngle(c, m_pts[kArcMiddle], m_pts[kArcFifth], true);
    const Ccmplx foot = FootOnAxis(q);
    if (IsTooNearAxis(q, m_pts[kArcMiddle]))
        return;
    const double r = q.Distance(foot);
    m_angle = sign * kPi;
    m_radius = r;
    m_pts[kArcCentre] = foot;
    m_pts[kArcMiddle] = q;
    m_pts[kArcStart] = foot + Ccmplx(sign * r, 0);
    m_pts[kArcEnd] = foot - Ccmplx(sign * r, 0);
    m_pts[kArcFourth] = q.RotateAbout(foot, b4);
    m_pts[kArcFifth] = q.RotateAbout(foot, b5);
}

void CArcYLine::MoveAlongLine(const Ccmplx& p, int index)
{
    if (m_count < 6 || (index != kArcFourth && index != kArcFifth))
        return;
    if (!SpanHalfCircle(Mirrored(p), index, index == kArcFourth ? kArcFifth : kArcFourth))
        return;
    // The sign of the angle records which end is the start, so the line keeps its direction while
    // its circle changes.
    const double s = SignOf(m_angle);
    const Ccmplx c = m_pts[kArcCentre];
    const double r = m_radius;
    m_pts[kArcStart] = c + Ccmplx(s * r, 0);
    m_pts[kArcEnd] = c - Ccmplx(s * r, 0);
    m_pts[kArcMiddle] = c + Ccmplx(0, r);
}

void CArcYLine::SetFromTopPoint(const Ccmplx& p)
{
    if (m_count < 6)
        return;
    // One point does not fix a line, so the half circle with its top there is chosen. Point 5 is
    // not written here.
    const Ccmplx q = Mirrored(p);
    const Ccmplx c = FootOnAxis(q);
    const double r = q.Distance(c);
    m_angle = kPi;
    m_radius = r;
    m_pts[kArcCentre] = c;
    m_pts[kArcStart] = c + Ccmplx(r, 0);
    m_pts[kArcEnd] = c - Ccmplx(r, 0);
    m_pts[kArcMiddle] = c + Ccmplx(0, r);
    m_pts[kArcFourth] = q;
}

// --- The hyperbolic ray -------------------------------------------------------------------

CMyObj* CArcYHalfLine::Clone() const { return CopyOfKind(*this, kArcYHalfLine); }

void CArcYHalfLine::MoveEndPoint(const Ccmplx& p, int index)
{
    if (m_count < 5 || (index != kArcStart && index != kArcEnd))
        return;
    Ccmplx q = Mirrored(p);
    if (index == kArcEnd)
        q = FootOnAxis(q);
    else if (IsTooNearAxis(q, m_pts[kArcStart]))
        return;
    const Ccmplx oldC = m_pts[kArcCentre];
    // Hyperbolic distance along a half circle is the logarithm of a ratio of half-angle tangents
    // measured from an ideal end. Keeping the ratio k therefore keeps the distance from the start
    // to point 4. With the start at 90 degrees from the end and point 4 at 60, k = tan 30 / tan 45
    // = 0.577. A start lying on the end has no ratio, and 0.5 is used.
    const double tanStart = std::tan(OrientedAngle(oldC, m_pts[kArcEnd], m_pts[kArcStart], true) / 2);
    const double k =
        IsBelowEps(std::fabs(tanStart)) ? 0.5 : std::tan(OrientedAngle(oldC, m_pts[kArcEnd], m_pts[kArcFourth], true) / 2) / tanStart;
    if (!SpanHalfCircle(q, index, index == kArcStart ? kArcEnd : kArcStart))
        return;
    const Ccmplx c = m_pts[kArcCentre];
    const Ccmplx s = m_pts[kArcStart];
    // Sets the angle and middle for the new circle. Point 4 is not among the points laid here and
    // follows from k below.
    LayFromStart(c, s, OrientedAngle(c, s, m_pts[kArcEnd], true));
    const double toStart = OrientedAngle(c, m_pts[kArcEnd], s, true);
    m_pts[kArcFourth] = m_pts[kArcEnd].RotateAbout(c, 2 * std::atan(k * std::tan(toStart / 2)));
}

void CArcYHalfLine::MoveMiddle(const Ccmplx& p)
{
    if (m_count < 5)
        return;
    // Taken before the base move changes the radius, then laid again from the moved start.
    const double a = OrientedAngle(m_pts[kArcCentre], m_pts[kArcStart], m_pts[kArcFourth], true);
    CArcObj::MoveMiddle(Mirrored(p));
    m_pts[kArcFourth] = m_pts[kArcStart].RotateAbout(m_pts[kArcCentre], a);
}

void CArcYHalfLine::MoveAlongLine(const Ccmplx& p, int index)
{
    if (m_count < 5 || index != kArcFourth)
        return;
    const Ccmplx q = Mirrored(p);
    const Ccmplx s = m_pts[kArcStart];
    if (!SpanHalfCircle(q, kArcFourth, kArcStart))
        return;
    const Ccmplx c = m_pts[kArcCentre];
    const double r = m_radius;
    // A counter-clockwise turn from S to point 4 selects the left end, a clockwise one the right
    // end, so point 4 lies between the start and the ideal end.
    const Ccmplx end = OrientedAngle(c, s, q, true) > 0 ? c - Ccmplx(r, 0) : c + Ccmplx(r, 0);
    LayFromStart(c, s, OrientedAngle(c, s, end, true));
}

void CArcYHalfLine::SetFromPoint(const Ccmplx& p)
{
    if (m_count < 5)
        return;
    // For p = (0, 2) the centre is (0, 0), the radius 2, the end (-2, 0) and point 4, 30 degrees
    // from the start, about (-1, 1.73).
    const Ccmplx s = Mirrored(p);
    const Ccmplx c = FootOnAxis(s);
    m_angle = kPi / 2;
    m_radius = s.Distance(c);
    m_pts[kArcCentre] = c;
    m_pts[kArcStart] = s;
    m_pts[kArcFourth] = s.RotateAbout(c, kPi / 6);
    m_pts[kArcMiddle] = s.RotateAbout(c, kPi / 4);
    m_pts[kArcEnd] = s.RotateAbout(c, kPi / 2);
}

// --- The hyperbolic segment -------------------------------------------------------------

CMyObj* CArcYSeg::Clone() const { return CopyOfKind(*this, kArcYSegment); }

double CArcYSeg::GetPerimeter() { return m_angle * m_radius; }

void CArcYSeg::MoveEndPoint(const Ccmplx& p, int index)
{
    if (m_count < 4 || (index != kArcStart && index != kArcEnd))
        return;
    // The other end stays where it is. The angle and middle still belong to the old circle after
    // this call and are renewed below.
    if (!SpanHalfCircle(Mirrored(p), index, index == kArcStart ? kArcEnd : kArcStart))
        return;
    const Ccmplx c = m_pts[kArcCentre];
    const Ccmplx s = m_pts[kArcStart];
    const double angle = OrientedAngle(c, s, m_pts[kArcEnd], true);
    m_angle = angle;
    m_pts[kArcMiddle] = s.RotateAbout(c, angle / 2);
}

void CArcYSeg::SetFromPoint(const Ccmplx& p)
{
    if (m_count < 4)
        return;
    // The radius is the height of the point, so the circle is already valid although the angle is
    // 0 and both ends and the middle coincide.
    const Ccmplx q = Mirrored(p);
    const Ccmplx c = FootOnAxis(q);
    m_angle = 0;
    m_radius = q.Distance(c);
    m_pts[kArcCentre] = c;
    m_pts[kArcStart] = m_pts[kArcEnd] = m_pts[kArcMiddle] = q;
}
