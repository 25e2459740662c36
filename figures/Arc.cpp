#include "figures/Arc.h"

#include <new>

#include "core/Tolerance.h"
#include "core/cmplxAdvance.h"
#include "figures/Circle.h"

IMPLEMENT_SERIAL(CArcObj, CShapeObj, 0)

CMyObj* CArcObj::Clone() const { return new (std::nothrow) CArcObj(*this); }

int CArcObj::IntersectArc(CMyObj* /*other*/, Ccmplx* /*out*/) { return 0; }

int CArcObj::IntersectCircle(CMyObj* /*circle*/, Ccmplx* /*out*/) { return 0; }

int CArcObj::IntersectRay(CMyObj* /*ray*/, Ccmplx* /*out*/) { return 0; }

int CArcObj::IntersectLine(CMyObj* /*line*/, Ccmplx* /*out*/) { return 0; }

int CArcObj::IntersectSegment(const Ccmplx& /*a*/, const Ccmplx& /*b*/, Ccmplx* /*out*/) { return 0; }

void CArcObj::SetByMiddleDirection(const Ccmplx& centre, const Ccmplx& start, const Ccmplx& direction)
{
    SetPoint(0, centre);
    SetPoint(1, start);
    m_radius = centre.Distance(start);
    if (IsBelowEps(m_radius) || IsBelowEps(centre.Distance(direction)))
        return;
    m_angle = 2 * OrientedAngle(centre, start, direction, true);
    const Ccmplx middle = start.RotateAbout(centre, m_angle / 2);
    SetPoint(3, middle);
    SetPoint(2, middle.RotateAbout(centre, m_angle / 2));
}

void CArcObj::SetFromCircleAndPoints(CMyObj* circle, CMyObj* a, CMyObj* b)
{
    if (circle == nullptr || a == nullptr || b == nullptr)
        return;
    const Ccmplx c = circle->GetPoint(0, 0);
    const Ccmplx pa = a->GetPoint(0, 0);
    double half = ((b->GetPoint(0, 0) - c).Arg() - (pa - c).Arg()) / 2;
    if (half < 0)
        half += s_fullTurn / 2;
    const Ccmplx centre = GetPoint(0, 0);
    const bool atCircleCentre = PointsCoincide(centre, c);
    const Ccmplx start = atCircleCentre ? pa : GetPoint(1, 0);
    SetByMiddleDirection(centre, start, start.RotateAbout(centre, half));
    if (atCircleCentre)
        Translate(s_zero.StepToward(centre, GetPoint(3, 0), 0.3));
    const double circleRadius = RadiusOfCircleOrArc(circle);
    const double radius = RadiusOfCircleOrArc(this);
    if (!IsBelowEps(radius) && !IsZero(radius - circleRadius)) {
        Scale(GetPoint(0, 0), circleRadius / radius);
        m_radius = circleRadius;
    }
    Update(true);
}

double RadiusOfCircleOrArc(CMyObj* obj)
{
    if (obj == nullptr)
        return 0.0;
    if (obj->GetPointCount(0) >= 2)
        return obj->GetPoint(0, 0).Distance(obj->GetPoint(1, 0));
    if (const auto* circle = dynamic_cast<const CCircleObj*>(obj))
        return circle->m_radius;
    if (const auto* arc = dynamic_cast<const CArcObj*>(obj))
        return arc->m_radius;
    return 0.0;
}
