#include "figures/Circle.h"

#include <new>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/cmplxAdvance.h"
#include "core/cmplxCircleTangent.h"

IMPLEMENT_SERIAL(CCircleObj, CShapeObj, 0)
IMPLEMENT_SERIAL(CPointObj, CCircleObj, 0)
IMPLEMENT_SERIAL(CArcObj, CShapeObj, 0)

CMyObj* CCircleObj::Clone() const { return new (std::nothrow) CCircleObj(*this); }

void CCircleObj::SetRadius(const double& r)
{
    if (!(r > 0))
        return;
    SetPoint(1, GetPoint(0, 0) + Ccmplx(r, 0));
    m_radius = r;
    RecalcExtent();
}

CMyObj* CPointObj::Clone() const { return new (std::nothrow) CPointObj(*this); }

void CPointObj::MoveTo(CMyObj* obj, const Ccmplx& target)
{
    if (obj == nullptr)
        return;
    obj->Translate(target - obj->GetPoint(0, 0));
    obj->RecalcExtent();
}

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

// --- Tangent circles of the construction kinds ---------------------------------

namespace {

// The master at a position, clamped to the list; null for an empty list.
CMyObj* MasterAt(const CObList& masters, int position)
{
    const int n = masters.GetCount();
    if (n == 0)
        return nullptr;
    position = position < 0 ? 0 : (position >= n ? n - 1 : position);
    return static_cast<CMyObj*>(masters.GetAt(masters.FindIndex(position)));
}

int ParamInt(const CVec<CVnt>& params, int k) { return k < params.GetCount() ? params[k].GetInt() : 0; }

// Side params[k + 1] of the master at params[k].
bool SideOfPair(const CObList& masters, const CVec<CVnt>& params, int k, Ccmplx out[2])
{
    CMyObj* master = MasterAt(masters, ParamInt(params, k));
    return master != nullptr && master->GetSide(ParamInt(params, k + 1), out, 0);
}

// Side params[2] of the first master.
bool FirstMasterSide(const CObList& masters, const CVec<CVnt>& params, Ccmplx out[2])
{
    CMyObj* first = MasterAt(masters, 0);
    return first != nullptr && first->GetSide(ParamInt(params, 2), out, 0);
}

void CircleOfMaster(const CObList& masters, int i, Ccmplx& centre, double& radius)
{
    CMyObj* master = MasterAt(masters, i);
    centre = master != nullptr ? master->GetPoint(0, 0) : Ccmplx();
    radius = RadiusOfCircleOrArc(master);
}

} // namespace

int CirclesTangentToThreeCurves(const CObList& masters, const CVec<CVnt>& params, Ccmplx centres[8], double radii[8])
{
    if (masters.IsEmpty())
        return 0;
    const int caseCode = ParamInt(params, 0);
    Ccmplx points[6];
    double given[3] = {0, 0, 0};
    switch (caseCode) {
    case k3Circles:
        if (masters.GetCount() < 3)
            return 0;
        for (int i = 0; i < 3; ++i)
            CircleOfMaster(masters, i, points[i], given[i]);
        break;
    case kLine2Circles:
        if (masters.GetCount() < 3 || !FirstMasterSide(masters, params, points))
            return 0;
        CircleOfMaster(masters, 1, points[2], given[0]);
        CircleOfMaster(masters, 2, points[3], given[1]);
        break;
    case k2LinesCircle: {
        Ccmplx circleSide[2];
        if (!SideOfPair(masters, params, 1, points) || !SideOfPair(masters, params, 3, points + 2) ||
            !SideOfPair(masters, params, 5, circleSide))
            return 0;
        points[4] = circleSide[0];
        // The circle is the master that the third pair names.
        given[0] = RadiusOfCircleOrArc(MasterAt(masters, ParamInt(params, 5)));
        break;
    }
    case k3Lines:
        if (!SideOfPair(masters, params, 1, points) || !SideOfPair(masters, params, 3, points + 2) ||
            !SideOfPair(masters, params, 5, points + 4))
            return 0;
        break;
    default:
        return 0;
    }
    return CirclesTangentByCaseCode(caseCode, points, given, centres, radii);
}

int CirclesThroughPointTangentToTwoCurves(const CObList& masters, const CVec<CVnt>& params, Ccmplx centres[4],
                                          double radii[4])
{
    auto* last = masters.IsEmpty() ? nullptr : static_cast<CMyObj*>(masters.GetTail());
    if (last == nullptr)
        return 0;
    const int caseCode = ParamInt(params, 0);
    const Ccmplx q = last->GetPoint(0, 0);
    Ccmplx points[5];
    double given[2] = {0, 0};
    switch (caseCode) {
    case k2Circles:
        if (masters.GetCount() < 3)
            return 0;
        CircleOfMaster(masters, 0, points[0], given[0]);
        CircleOfMaster(masters, 1, points[1], given[1]);
        points[2] = q;
        break;
    case kLineCircle:
        if (masters.GetCount() < 3 || !FirstMasterSide(masters, params, points))
            return 0;
        CircleOfMaster(masters, 1, points[2], given[0]);
        points[3] = q;
        break;
    case k2Lines:
        if (!SideOfPair(masters, params, 1, points) || !SideOfPair(masters, params, 3, points + 2))
            return 0;
        points[4] = q;
        break;
    default:
        return 0;
    }
    return CirclesTangentByCaseCode(caseCode, points, given, centres, radii);
}
