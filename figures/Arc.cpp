/*
 * Represents an arc by centre, start, middle and end points with a radius and a signed angle, and
 * keeps these in agreement while the arc is set, moved, measured and intersected. The setters go
 * through LayFromStart, which turns the start by half the angle to the middle and by the other
 * half to the end. Picking, distances, bounds and intersections combine the geometry of the circle
 * with IsWithinArc, which measures from the middle point. CArcFixed holds the angle constant when
 * a point moves and lets the radius change instead.
 */
#include "figures/Arc.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxInversion.h"
#include "core/CmplxPolyline.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "figures/ArchiveField.h"
#include "core/Cmplx.h"
#include "figures/CopyOfKind.h"
#include "figures/SizedPoints.h"

IMPLEMENT_SERIAL(CArcObj, CCircleObj, 0)

// --- Record and copies ------------------------------------------------------------------

void CArcObj::Serialize(CArchive& ar)
{
    CCircleObj::Serialize(ar);
    SerializeField(ar, m_angle);
}

CMyObj* CArcObj::Clone() const { return new (std::nothrow) CArcObj(*this); }

void CArcObj::SetAllPoints(const Ccmplx& p)
{
    int n = 4;
    if (IsKindOf(RUNTIME_CLASS(CArcYHalfLine)))
        n = 5;
    else if (IsKindOf(RUNTIME_CLASS(CArcYLine)))
        n = 6;
    SetAllPointsSized(*this, n, p);
    m_radius = 0.0;
    m_angle = 0.0;
    m_showCentre = false;
}

// --- Measures -------------------------------------------------------------------------------

double CArcObj::GetArea() { return std::fabs(GetSignedArea()); }

// The sector's area, negative for a negative angle: angle pi/2 and radius 2 give pi/2 * 4 / 2 =
// pi.
double CArcObj::GetSignedArea() { return m_angle * m_radius * m_radius / 2; }

double CArcObj::GetPerimeter() { return std::fabs(m_angle * m_radius); }

double CArcObj::DistanceToOutline(const Ccmplx& p, int* segment, int* /*component*/)
{
    if (m_count < 4) {
        if (segment != nullptr)
            *segment = 1;
        return kDistanceNotFound;
    }
    // Within the arc's directions the nearest point lies on the curve, so the distance is radial;
    // elsewhere it is one of the ends. Segment 1 stands for the curve, 2 for the start and 3 for
    // the end, with a tie going to the start.
    if (IsWithinArc(p)) {
        if (segment != nullptr)
            *segment = 1;
        return std::fabs(p.Distance(m_pts[kArcCentre]) - m_radius);
    }
    const double toStart = p.Distance(m_pts[kArcStart]);
    const double toEnd = p.Distance(m_pts[kArcEnd]);
    if (segment != nullptr)
        *segment = toStart <= toEnd ? 2 : 3;
    return std::min(toStart, toEnd);
}

Ccmplx* CArcObj::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    if (m_count < 4 || IsWithinArc(p))
        return CCircleObj::NearestPointOnOutline(out, p);
    *out = p.Distance(m_pts[kArcStart]) <= p.Distance(m_pts[kArcEnd]) ? m_pts[kArcStart] : m_pts[kArcEnd];
    return out;
}

// --- Picking and records of the construction ---------------------------------------------

int CArcObj::HitTest(const Ccmplx& p, int /*tolerance*/)
{
    if (m_count < 4)
        return -1;
    // Points are tried before the curve, because the ends and the middle lie on it and would
    // otherwise be reported as 0.
    for (int i = 0; i < m_count; ++i)
        if (ArePointsWithinPixelTolerance(p, m_pts[i]))
            return i + 1;
    if (IsWithinPixelTolerance(std::fabs(p.Distance(m_pts[kArcCentre]) - m_radius)) && IsWithinArc(p))
        return 0;
    return -1;
}

void CArcObj::UpdateParameters(int /*dx*/, int /*dy*/)
{
    CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (record == nullptr || record->m_depKind != kArcAngle)
        return;
    // The radius belongs in entry 1, so the list is filled up to two entries first. A failed Add
    // ends the method, as the loop could not finish.
    while (record->m_params.GetCount() < 2)
        if (record->m_params.Add(CVnt(0)) < 0)
            return;
    record->m_params[1] = CVnt(m_radius);
}

// --- Moving defining points -------------------------------------------------------------

void CArcObj::MoveDefiningPoint(int index, const Ccmplx& p, int /*flags*/)
{
    switch (index) {
    case kArcCentre:
        MoveCentre(p);
        break;
    case kArcStart:
    case kArcEnd:
        MoveEndPoint(p, index);
        break;
    case kArcMiddle:
        MoveMiddle(p);
        break;
    default:
        MoveAlongLine(p, index);
        break;
    }
}

void CArcObj::MoveEndPoint(const Ccmplx& p, int index)
{
    if (m_count < 4 || (index != kArcStart && index != kArcEnd))
        return;
    const Ccmplx c = m_pts[kArcCentre];
    // p gives a direction, not a distance: the end turns about the centre and the radius stays.
    // The middle turns half as far to remain halfway: when the end of a 90 degree arc turns by 30,
    // the angle becomes 120 and the middle goes from 45 to 60.
    const double delta = OrientedAngle(c, m_pts[index], p, true);
    m_pts[index] = m_pts[index].RotateAbout(c, delta);
    m_pts[kArcMiddle] = m_pts[kArcMiddle].RotateAbout(c, delta / 2);
    m_angle += index == kArcEnd ? delta : -delta;
    if (m_angle > 2 * kPi) {
        // Taking a full turn off the angle takes half a turn off the middle, hence its reflection
        // in the centre: 350 degrees plus 20 becomes 10, and the middle goes from 185 to 5.
        m_angle -= 2 * kPi;
        m_pts[kArcMiddle] = 2.0 * c - m_pts[kArcMiddle];
    } else if (m_angle < -2 * kPi) {
        m_angle += 2 * kPi;
        m_pts[kArcMiddle] = 2.0 * c - m_pts[kArcMiddle];
    }
}

void CArcObj::MoveMiddle(const Ccmplx& p)
{
    if (m_count < 4)
        return;
    const Ccmplx c = m_pts[kArcCentre];
    const Ccmplx m = m_pts[kArcMiddle];
    if (PointsCoincide(c, m))
        return;
    Ccmplx foot;
    // p counts by its foot on the line through centre and middle, so the arc grows or shrinks
    // without turning and its angle stays.
    ProjectOnLine(foot, p, c, m);
    // Behind the centre, or at it, against the arc's own size.
    if (Dot(foot - c, m - c) < s_eps * Dot(m - c, m - c))
        return;
    const double r = foot.Distance(c);
    m_pts[kArcMiddle] = foot;
    m_radius = r;
    for (int i : {kArcStart, kArcEnd})
        m_pts[i] = c.StepToward(c, m_pts[i], r);
}

void CArcObj::MoveCentre(const Ccmplx& p)
{
    if (m_count < 4)
        return;
    const Ccmplx m = m_pts[kArcMiddle];
    if (PointsCoincide(m_pts[kArcCentre], m))
        return;
    Ccmplx c;
    ProjectOnLine(c, p, m_pts[kArcCentre], m);
    if (PointsCoincide(c, m))
        return;
    m_pts[kArcCentre] = c;
    m_radius = m_pts[kArcStart].Distance(c);
    m_pts[kArcMiddle] = c.StepToward(c, m, m_radius);
    // The signed half from start to middle is doubled, which also covers arcs of more than half a
    // turn. With start (1,0), end (-1,0), middle (0,1) and the centre moved from (0,0) to (0,-1),
    // the half is pi/4, so the angle falls from pi to pi/2.
    m_angle = 2 * OrientedAngle(c, m_pts[kArcStart], m_pts[kArcMiddle], true);
}

void CArcObj::MoveAlongLine(const Ccmplx& /*p*/, int /*index*/) {}

// --- Setting the arc --------------------------------------------------------------------

void CArcObj::LayFromStart(const Ccmplx& c, const Ccmplx& s, const double& angle)
{
    // The centre, start and radius are left to the caller. Since neither c nor s is written, both
    // may refer to the arc's own points, as they can when CArcFixed::ApplyConstraint calls this.
    m_angle = angle;
    m_pts[kArcMiddle] = s.RotateAbout(c, angle / 2);
    m_pts[kArcEnd] = m_pts[kArcMiddle].RotateAbout(c, angle / 2);
}

void CArcObj::UpdateFromEndPoints()
{
    if (m_count < 4)
        return;
    const Ccmplx c = m_pts[kArcCentre];
    const Ccmplx s = m_pts[kArcStart];
    LayFromStart(c, s, OrientedAngleWithMode(c, s, m_pts[kArcEnd], true));
    m_radius = s.Distance(c);
}

void CArcObj::LayTowards(const Ccmplx& c, const Ccmplx& s, const Ccmplx& d, const double& multiple)
{
    if (m_count < 4)
        return;
    m_pts[kArcCentre] = c;
    m_pts[kArcStart] = s;
    m_radius = c.Distance(s);
    // Without a radius, or with d at the centre, there is no angle to measure. Centre, start and
    // radius are already set by then, while the angle, middle and end retain their former values.
    if (IsBelowEps(m_radius) || IsBelowEps(c.Distance(d)))
        return;
    LayFromStart(c, s, multiple * OrientedAngle(c, s, d, true));
}

void CArcObj::SetByAngleDirection(const Ccmplx& c, const Ccmplx& s, const Ccmplx& d) { LayTowards(c, s, d, 1.0); }

// The middle lies towards d, so the arc turns twice as far.
void CArcObj::SetByMiddleDirection(const Ccmplx& c, const Ccmplx& s, const Ccmplx& d) { LayTowards(c, s, d, 2.0); }

void CArcObj::SetFromCircleAndPoints(CMyObj* circle, CMyObj* a, CMyObj* b)
{
    if (circle == nullptr || a == nullptr || b == nullptr || m_count < 4)
        return;
    const Ccmplx c = circle->GetPoint(0, 0);
    const Ccmplx pa = a->GetPoint(0, 0);
    double half = ((b->GetPoint(0, 0) - c).Arg() - (pa - c).Arg()) / 2;
    // Half the turn from a to b must not be negative: directions of 170 and -170 degrees give
    // -170, and adding 180 makes it 10, for an arc of 20 degrees.
    if (half < 0)
        half += kPi;
    const Ccmplx centre = m_pts[kArcCentre];
    const bool atCircleCentre = PointsCoincide(centre, c);
    // An arc centred on the circle starts at a and is shifted by 0.3 towards its middle further
    // down, away from the circle. One that lies elsewhere keeps its own centre and start.
    const Ccmplx start = atCircleCentre ? pa : m_pts[kArcStart];
    SetByMiddleDirection(centre, start, start.RotateAbout(centre, half));
    if (atCircleCentre)
        Translate(s_zero.StepToward(centre, m_pts[kArcMiddle], 0.3));
    const double circleRadius = RadiusOfCircleOrArc(circle);
    const double radius = RadiusOfCircleOrArc(this);
    if (!IsBelowEps(radius) && !(std::fabs(radius - circleRadius) < s_eps * circleRadius))
        Scale(m_pts[kArcCentre], circleRadius / radius);
    RecalcExtent();
    Update(true);
}

// --- Within the arc and intersections -------------------------------------------------------

bool CArcObj::IsWithinArc(const Ccmplx& p) const
{
    if (m_count < 4)
        return false;
    // Direction alone is tested, not the distance from the centre. Measuring from the middle suits
    // arcs beyond half a turn: for 270 degrees, a point 100 from the middle is in and one 140 away
    // is out. The strict comparison does not count a point exactly at half the angle.
    return std::fabs(OrientedAngleWithMode(m_pts[kArcCentre], m_pts[kArcMiddle], p, true)) < std::fabs(m_angle) / 2;
}

double CArcObj::RelativeAngle(const Ccmplx& p) const
{
    if (m_count < 4 || m_angle == 0)
        return 0;
    // The position as a fraction of the arc: 0 at the middle, -0.5 at the start and 0.5 at the
    // end, whichever sign the angle has.
    return OrientedAngle(m_pts[kArcCentre], m_pts[kArcMiddle], p, true) / m_angle;
}

int CArcObj::KeepPointsOnArc(const Ccmplx* pts, int n, Ccmplx* out) const
{
    int kept = 0;
    for (int i = 0; pts != nullptr && i < n; ++i)
        if (IsWithinArc(pts[i]))
            out[kept++] = pts[i];
    return kept;
}

int CArcObj::IntersectLine(CMyObj* line, Ccmplx out[2])
{
    if (line == nullptr || line->GetPointCount(0) < 2)
        return 0;
    const Ccmplx a = line->GetPoint(0, 0);
    const Ccmplx b = line->GetPoint(1, 0);
    if (PointsCoincide(a, b))
        return 0;
    // IsWithinArc is not applied here; IntersectRay, which builds on this method, filters the
    // points itself.
    return CCircleObj::IntersectLine(a, b, out);
}

int CArcObj::IntersectRay(CMyObj* ray, Ccmplx out[2])
{
    Ccmplx found[2];
    const int n = IntersectLine(ray, found);
    // A null ray also ends here, since IntersectLine gives 0 for it, so the calls on ray below are
    // not reached.
    if (n == 0)
        return 0;
    const Ccmplx a = ray->GetPoint(0, 0);
    const Ccmplx d = ray->GetPoint(1, 0) - a;
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (Dot(found[i] - a, d) >= 0 && IsWithinArc(found[i]))
            out[kept++] = found[i];
    return kept;
}

int CArcObj::IntersectSegment(const Ccmplx& a, const Ccmplx& b, Ccmplx out[2])
{
    if (PointsCoincide(a, b))
        return 0;
    Ccmplx found[2];
    const int n = CCircleObj::IntersectLine(a, b, found);
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (IsWithinSegment(found[i], a, b) && IsWithinArc(found[i]))
            out[kept++] = found[i];
    return kept;
}

int CArcObj::IntersectCircle(CMyObj* circle, Ccmplx out[2])
{
    if (circle == nullptr || m_count < 4)
        return 0;
    Ccmplx found[2];
    const int n = IntersectCircles(m_pts[kArcCentre], m_radius, circle->GetPoint(0, 0), RadiusOfCircleOrArc(circle), found);
    return KeepPointsOnArc(found, n, out);
}

int CArcObj::IntersectArc(CMyObj* arc, Ccmplx out[2])
{
    auto* other = dynamic_cast<CArcObj*>(arc);
    if (other == nullptr)
        return 0;
    Ccmplx found[2];
    // IntersectCircle has already limited the points to this arc; the other arc then limits them
    // to its own extent.
    const int n = IntersectCircle(arc, found);
    return other->KeepPointsOnArc(found, n, out);
}

void CArcObj::GetArcBounds(Ccmplx& corner1, Ccmplx& corner2) const
{
    if (m_count < 1)
        return;
    double left = m_pts[0].x, right = left, top = m_pts[0].y, bottom = top;
    const auto widen = [&](const Ccmplx& p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    };
    for (int i = 1; i < m_count; ++i)
        widen(m_pts[i]);
    const Ccmplx c = m_pts[kArcCentre];
    // The curve can bulge past its defining points: with radius 10, an arc from -80 to 10 degrees
    // ends at x = 9.85 from the centre but reaches 10 at direction 0.
    for (const Ccmplx& d : {Ccmplx(m_radius, 0), Ccmplx(-m_radius, 0), Ccmplx(0, m_radius), Ccmplx(0, -m_radius)})
        if (IsWithinArc(c + d))
            widen(c + d);
    corner1 = Ccmplx(left, top);
    corner2 = Ccmplx(right, bottom);
}

// --- The arc with a fixed angle ---------------------------------------------------------

IMPLEMENT_SERIAL(CArcFixed, CArcObj, 0)

CMyObj* CArcFixed::Clone() const { return CopyOfKind(*this, kArcFixed); }

void CArcFixed::ApplyConstraint(const double* /*values*/, int /*count*/)
{
    if (m_count >= 4)
        LayFromStart(m_pts[kArcCentre], m_pts[kArcStart], m_angle);
}

void CArcFixed::MoveEndPoint(const Ccmplx& p, int index)
{
    if (m_count < 4 || (index != kArcStart && index != kArcEnd))
        return;
    const Ccmplx c = m_pts[kArcCentre];
    // The signed half turn that leads from the moved end to the middle and, applied again, to the
    // opposite end: for an angle of pi/2 and a moved end point it is -pi/4.
    const double half = index == kArcStart ? m_angle / 2 : -m_angle / 2;
    m_pts[index] = p;
    m_pts[kArcMiddle] = p.RotateAbout(c, half);
    m_pts[index == kArcStart ? kArcEnd : kArcStart] = m_pts[kArcMiddle].RotateAbout(c, half);
    m_radius = p.Distance(c);
}

void CArcFixed::MoveCentre(const Ccmplx& p)
{
    if (m_count < 4)
        return;
    const Ccmplx m = m_pts[kArcMiddle];
    // The middle stays and p is taken without projection; the ends are laid anew by turning the
    // middle half the angle each way about it.
    m_pts[kArcCentre] = p;
    m_radius = p.Distance(m);
    m_pts[kArcStart] = m.RotateAbout(p, -m_angle / 2);
    m_pts[kArcEnd] = m.RotateAbout(p, m_angle / 2);
}

// --- Radius of circles and arcs --------------------------------------------------------

double RadiusOfCircleOrArc(CMyObj* obj)
{
    if (obj == nullptr)
        return 0.0;
    // The first two points take precedence over the stored m_radius, which serves circles with
    // fewer points.
    if (obj->GetPointCount(0) >= 2)
        return obj->GetPoint(0, 0).Distance(obj->GetPoint(1, 0));
    if (const auto* circle = dynamic_cast<const CCircleObj*>(obj))
        return circle->m_radius;
    return 0.0;
}
