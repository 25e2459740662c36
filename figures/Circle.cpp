/*
 * Implements a circle held as two points, the centre at index 0 and a point on the circle at index
 * 1, with the radius cached in m_radius. RecalcExtent derives that radius and the bounding box
 * from the points, so it has to run after a point moves and before measures, hit tests or
 * intersections are asked for. Other methods use the circle to shape further objects: its inverse,
 * tangent lines, polars, poles and points bound to the outline. Degenerate positions, such as a
 * point at the centre, are mostly judged relative to the radius.
 */
#include "figures/Circle.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/MyException.h"
#include "core/Settings.h"
#include "core/Tolerance.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxInversion.h"
#include "core/CmplxPolyline.h"
#include "core/CmplxPolylineMeasure.h"
#include "figures/Point.h"
#include "figures/SizedPoints.h"
#include "objects/DefaultStyles.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "core/Cmplx.h"
#include "platform/StringIds.h"

IMPLEMENT_SERIAL(CCircleObj, CShapeObj, 0)

namespace {

// Files from this version on hold the centre flag.
constexpr int kFirstVersionWithCentreFlag = 4;

// Whether a length is none against the circle's radius: the decisions on
// a point at the centre, on the circle or a line through the centre are
// taken relative to the figure, so a small circle behaves as a unit one
// and a large one keeps its degenerate cases.
bool IsNoneAgainstRadius(double length, double radius) { return !(std::fabs(length) > s_eps * radius); }

} // namespace

// --- Record and copies --------------------------------------------------------------

void CCircleObj::Serialize(CArchive& ar)
{
    CShapeObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_radius;
        ar << static_cast<BYTE>(m_showCentre ? 1 : 0);
        return;
    }
    ar >> m_radius;
    // Records from older files end after the radius. The flag byte may be read only where it was
    // written, or everything after it in the archive would be read out of place; the older circles
    // show their centre.
    m_showCentre = true;
    if (GetArchiveFileVersion(ar) >= kFirstVersionWithCentreFlag) {
        BYTE flag = 0;
        ar >> flag;
        m_showCentre = flag != 0;
    }
}

CMyObj* CCircleObj::Clone() const { return new (std::nothrow) CCircleObj(*this); }

void CCircleObj::SetAllPoints(const Ccmplx& p)
{
    SetAllPointsSized(*this, 2, p);
    m_radius = 0.0;
    m_showCentre = s_circleShowCentre != 0;
}

// --- Measures and transforms --------------------------------------------------------

double CCircleObj::GetArea() { return kPi * m_radius * m_radius; }

double CCircleObj::GetSignedArea() { return GetArea(); }

double CCircleObj::GetPerimeter() { return 2 * kPi * m_radius; }

void CCircleObj::Scale(const Ccmplx& centre, const double& ratio)
{
    CShapeObj::Scale(centre, ratio);
    m_radius *= ratio;
}

CMyObj* CCircleObj::CreateInverse(const Ccmplx& centre, const double& power)
{
    if (m_count < 2 || IsBelowEps(m_radius))
        return nullptr;
    const Ccmplx c = m_pts[0];
    // A circle through the centre of inversion has a straight line as its image, so a line object
    // is made instead of a circle.
    if (IsNoneAgainstRadius(centre.Distance(c) - m_radius, m_radius)) {
        Ccmplx line[2];
        InvertCircleThroughCentre(c, m_pts[1], centre, power, line);
        if (!IsFinitePoint(line[0]) || !IsFinitePoint(line[1]))
            return nullptr;
        CMyObj* image = CreateObjectOfKind(kLine, &line[0], 0);
        if (image != nullptr) {
            image->SetPoint(1, line[1]);
            image->RecalcExtent();
        }
        return image;
    }
    // The last entry of each array receives the result: points[2] the image's centre, values[2]
    // its radius.
    Ccmplx points[3] = {centre, c, Ccmplx()};
    double values[3] = {power, m_radius, 0.0};
    InvertCircleInCircle(points, values);
    // Checked before an object is created, so that a failed inversion leaves nothing to release.
    if (!IsFinitePoint(points[2]) || !std::isfinite(values[2]))
        return nullptr;
    CMyObj* image = CreateObjectOfKind(kCircle, &points[2], 0);
    if (auto* circle = dynamic_cast<CCircleObj*>(image)) {
        // SetRadius puts the image's second point to the right of its centre; that point is not
        // the inverse of this circle's second point.
        circle->SetRadius(values[2]);
        circle->RecalcExtent();
    }
    return image;
}

double CCircleObj::DistanceToOutline(const Ccmplx& p, int* segment, int* /*component*/)
{
    if (segment != nullptr)
        *segment = 1;
    // The absolute value treats both sides alike: with radius 5, points 3 and 7 from the centre
    // are both at distance 2.
    return m_count < 1 ? kDistanceNotFound : std::fabs(p.Distance(m_pts[0]) - m_radius);
}

Ccmplx* CCircleObj::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    if (m_count < 1) {
        *out = p;
        return out;
    }
    const Ccmplx c = m_pts[0];
    const double d = p.Distance(c);
    // At the centre no direction is nearer than another and the division below would break down,
    // so the centre itself is returned, although it is not on the circle.
    if (!(d > 0) || IsNoneAgainstRadius(d, m_radius)) {
        *out = c;
        return out;
    }
    *out = c + (m_radius / d) * (p - c);
    return out;
}

Ccmplx* CCircleObj::GetArrowKeyVector(Ccmplx* out, int virtualKey, int flag)
{
    if ((flag & 8) != 0 || m_count < 2)
        return CMyObj::GetArrowKeyVector(out, virtualKey, flag);
    // The step is a whole diameter in the direction of the second point, so a circle moved by it
    // touches its old position. The other keys turn this vector by quarter or half turns, so
    // "right" follows the second point and not the sheet.
    const Ccmplx v = 2.0 * (m_pts[1] - m_pts[0]);
    switch (virtualKey) {
    case 37:
        *out = v.Negate();
        break;
    case 38:
        *out = v.MulI();
        break;
    case 39:
        *out = v;
        break;
    case 40:
        *out = v.MulI().Negate();
        break;
    default:
        *out = Ccmplx();
        break;
    }
    return out;
}

int CCircleObj::GetInfo(CStringArray& list)
{
    const int shapeRows = CShapeObj::GetInfo(list);
    list.Add(ListHeadingText("PERIM-AREA"));
    list.Add(ListRowDoubleText("Radius ", ':', m_radius));
    list.Add(ListRowDoubleText("Perimeter ", ':', GetPerimeter()));
    list.Add(ListRowDoubleText("Area ", ':', GetArea()));
    // The heading is not counted.
    return shapeRows + 3;
}

void CCircleObj::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    CShapeObj::WriteCode(writer, name, text);
    WriteFillColorCode(name, *GetDefaultStyle2(), text);
    text.AppendFormat("  ObjectParameters( %d );\r\n", m_showCentre ? 1 : 0);
}

// --- Tangents, polar and pole ------------------------------------------------------

void CCircleObj::UpdateTangents(CMyObj* pointSource, CGroupObj* group)
{
    if (pointSource == nullptr || group == nullptr || m_count < 2)
        return;
    const Ccmplx q = pointSource->GetPoint(0, 0);
    const Ccmplx c = m_pts[0];
    // Found for the unit circle, so that a point is inside, on or outside
    // against the radius and not against a fixed length.
    Ccmplx contacts[2];
    // Dividing by the radius maps the task to the unit circle: with radius 10, a point 20 from the
    // centre becomes one at distance 2. A zero radius yields no tangents and avoids the division.
    const int count = m_radius > 0 ? TangentPointsFromPoint((1 / m_radius) * (q - c), s_zero, 1.0, contacts) : 0;
    for (Ccmplx& contact : contacts)
        contact = c + m_radius * contact;
    // The contact would coincide with q here and leave the member lines without a direction, so a
    // second point is taken along the tangent.
    if (count == 1) {
        // The point lies on the circle: both members show the tangent at it.
        Ccmplx pair[2] = {q, q};
        GetTangentPoint(pair);
        contacts[0] = contacts[1] = pair[1];
    }
    int k = 0;
    // k also advances past empty members, so each member keeps the contact of its position in the
    // group.
    for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr; ++k) {
        CMyObj* member = group->m_members.GetNext(pos);
        if (member == nullptr)
            continue;
        // With no tangent the members are suppressed, not removed, and they reappear once the
        // point allows tangents again.
        if (count == 0) {
            member->SetUnsuppressed(false);
            continue;
        }
        member->SetUnsuppressed(true);
        member->SetPoint(0, q);
        // The first member takes contact 0, and every later one contact 1.
        member->SetPoint(1, contacts[std::min(k, 1)]);
        member->RecalcExtent();
    }
}

void CCircleObj::GetTangentPoint(Ccmplx pair[2])
{
    if (m_count < 1)
        return;
    // The vector to the centre turned by a quarter: for centre (0,0) and the point (5,0), pair[1]
    // becomes (5,-5). The result is a tangent only if pair[0] lies on the circle.
    pair[1] = pair[0] + (m_pts[0] - pair[0]).MulI();
}

void CCircleObj::GetPolar(CMyObj* pointSource, int i, CMyObj* line)
{
    if (pointSource == nullptr || line == nullptr || m_count < 2)
        return;
    const Ccmplx c = m_pts[0];
    const Ccmplx q = pointSource->GetPoint(i, 0);
    // Measured from the points instead of read from m_radius, so the polar does not depend on an
    // earlier RecalcExtent.
    const double r = m_pts[1].Distance(c);
    // The centre has no polar at a finite place, so the line keeps its former position.
    if (IsNoneAgainstRadius(q.Distance(c), r))
        return;
    Ccmplx image;
    // The polar passes through the inverse of q, at right angles to the line from the centre to q.
    // With radius 2 and q at (4,0) from the centre, it runs through (1,0) and (1,4).
    Invert(image, q, c, r);
    line->SetPoint(0, image);
    line->SetPoint(1, image + (q - c).MulI());
    line->RecalcExtent();
}

void CCircleObj::GetPole(CMyObj* sideSource, int i, CMyObj* point)
{
    Ccmplx side[2];
    if (sideSource == nullptr || point == nullptr || m_count < 2 || !sideSource->GetSide(i, side, 0) ||
        PointsCoincide(side[0], side[1]))
        return;
    const Ccmplx c = m_pts[0];
    Ccmplx foot;
    // The reverse of GetPolar: the pole is the inverse of the foot of the perpendicular from the
    // centre. A line through the centre has its foot there and no finite pole, so the point is
    // left alone.
    ProjectOnLine(foot, c, side[0], side[1]);
    if (IsNoneAgainstRadius(foot.Distance(c), m_radius))
        return;
    Ccmplx pole;
    Invert(pole, foot, c, m_radius);
    if (IsFinitePoint(pole))
        CPointObj::MoveTo(point, pole);
}

// --- Extent and hit test -------------------------------------------------------------

void CCircleObj::RecalcExtent()
{
    if (m_count < 2)
        return;
    const Ccmplx c = m_pts[0];
    m_radius = m_pts[1].Distance(c);
    // World y grows upwards, so m_a is the upper left corner of the box and m_b the lower right.
    m_a = c + m_radius * Ccmplx(-1, 1);
    m_b = c + m_radius * Ccmplx(1, -1);
}

int CCircleObj::HitTest(const Ccmplx& p, int /*tolerance*/)
{
    if (m_count < 2)
        return -1;
    // The two defining points come before the outline: point 1 lies on the circle, and testing the
    // outline first would always hide it. The result is the point's index plus one, or 0 for the
    // outline.
    if (ArePointsWithinPixelTolerance(p, m_pts[0]))
        return 1;
    if (ArePointsWithinPixelTolerance(p, m_pts[1]))
        return 2;
    return IsWithinPixelTolerance(std::fabs(p.Distance(m_pts[0]) - m_radius)) ? 0 : -1;
}

void CCircleObj::SetParameters(CVec<CVnt>& values)
{
    // An empty list gets a 0 and so hides the centre; if even that cannot be added, the flag stays
    // as it is.
    if (values.GetCount() < 1 && values.Add(CVnt(0)) < 0)
        return;
    m_showCentre = values[0].GetInt() != 0;
}

bool CCircleObj::GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out)
{
    if (m_count < 1 || out == nullptr)
        return true;
    const Ccmplx c = m_pts[0];
    // No earlier length, or one within 10 of the marker kNoStartParameter, means that measuring
    // starts afresh at from.
    const bool fresh = fromParam == nullptr || std::fabs(*fromParam - kNoStartParameter) <= 10;
    if (fresh) {
        *out = m_radius * OrientedAngle(c, from, to, true);
        return true;
    }
    // Dividing the earlier length by a radius near zero would give a meaningless angle, so that
    // length is simply kept.
    if (IsBelowEps(m_radius)) {
        *out = *fromParam;
        return true;
    }
    // Turns the earlier length back into the angle already covered and adds only the arc from
    // there to the new point, so the total can pass a full turn. With radius 2 and an earlier
    // length of 6, the reference is 3 radians from the start; 0.1 radians more gives 6.2.
    const Ccmplx reference = from.RotateAbout(c, *fromParam / m_radius);
    *out = *fromParam + m_radius * OrientedAngle(c, reference, to, true);
    return true;
}

// --- Setting the circle -----------------------------------------------------------

void CCircleObj::SetRadius(const double& r)
{
    // Zero, negative, infinite and NaN radii are ignored and leave the circle unchanged.
    if (!(r > 0) || m_count < 2 || !std::isfinite(r))
        return;
    // The second point always goes to the right of the centre, whatever its former direction;
    // RecalcExtent then takes m_radius from it.
    m_pts[1] = m_pts[0] + Ccmplx(r, 0);
    RecalcExtent();
}

bool CCircleObj::PutPointsOn(CMyObj** points, int n)
{
    if (m_count < 2 || points == nullptr)
        return true;
    const Ccmplx c = m_pts[0];
    for (int k = 0; k < n; ++k) {
        CMyObj* point = points[k];
        if (point == nullptr)
            continue;
        const Ccmplx at = point->GetPoint(0, 0);
        // A point that already depends on something cannot be bound again. It is accepted
        // untouched if it lies on the circle; otherwise the exception ends the loop, and points
        // handled before it stay bound.
        if (point->m_scheme != nullptr) {
            if (!IsNoneAgainstRadius(at.Distance(c) - m_radius, m_radius))
                throw CMyException(kPointAlreadyDependentText);
            continue;
        }
        point->Update(false);
        Ccmplx onCircle;
        NearestPointOnOutline(&onCircle, at);
        CPointObj::MoveTo(point, onCircle);
        CVec<CVnt> params;
        // The point's parameter is its angle about the centre, counted from the circle's second
        // point. Projecting along the radius does not change that angle, so the old position
        // serves as well.
        params.Add(CVnt(OrientedAngle(c, m_pts[1], at, true)));
        JoinScheme(this, point, kPointOn, &params);
        // The update may hand back a different pointer, and the calls after it must use that one;
        // the caller's array is not changed.
        if (point->m_scheme != nullptr)
            point = RunUpdateFunction(kPointOn, point);
        point->Update(false);
    }
    return true;
}

int CCircleObj::IntersectLine(const Ccmplx& a, const Ccmplx& b, Ccmplx out[2]) const
{
    return m_count < 1 ? 0 : IntersectCircleLine(m_pts[0], m_radius, a, b, out);
}

int CCircleObj::IntersectCircle(const CCircleObj& other, Ccmplx out[2]) const
{
    if (m_count < 1 || other.m_count < 1)
        return 0;
    return IntersectCircles(m_pts[0], m_radius, other.m_pts[0], other.m_radius, out);
}
