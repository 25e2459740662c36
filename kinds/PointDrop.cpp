// The second drag routine of the point: a point released with Shift drops
// onto the outline nearest to the mouse and stays on it.
#include <cmath>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/cmplxAdvance.h"
#include "figures/Arc.h"
#include "figures/Bezier.h"
#include "figures/Conic.h"
#include "figures/ProgramCurve.h"
#include "figures/Point.h"
#include "kinds/PointRoutines.h"
#include "kinds/ToolPicks.h"
#include "objects/DrawingBase.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"

namespace {

constexpr int kShiftFlag = 4;
constexpr double kGoldenSection = 0.6180339887498949;
constexpr COLORREF kOnCarrierColour = RGB(0, 255, 0);

bool IsArcKind(int kind) { return kind > kCircle && kind <= kArcYHalfLine; }

bool IsSampledCurve(int kind)
{
    return kind == kGeoLocus || kind == kEnvelope || kind == kCurve || kind == kFunction || kind == kImplicit;
}

// The visible objects besides the point; the carriers among them are all
// but the sheet's axes, which would take every drop far from the figures.
int CollectCarriers(CMyObj* point, CObList& carriers)
{
    CObList visible;
    point->m_doc->CollectVisibleObjects(&visible);
    int others = 0;
    for (CMyObj* obj : ObjectListToVector(visible)) {
        if (obj == nullptr || obj == point)
            continue;
        ++others;
        if (obj->m_kind != kAxes)
            carriers.AddTail(obj);
    }
    return others;
}

// The parameters of a point on the carrier at reference, as the update
// routine of points on outlines reads them; reference may move onto the
// outline. False when the point cannot be carried yet.
bool CarrierParams(CMyObj* carrier, int segment, int component, Ccmplx& reference, CVec<CVnt>& params)
{
    const int kind = carrier->m_kind;
    if (kind == kCircle) {
        params.Add(CVnt(OrientedAngleWithMode(carrier->GetPoint(0, 0), carrier->GetPoint(1, 0), reference, true)));
        return true;
    }
    if (IsArcKind(kind)) {
        const auto* arc = dynamic_cast<const CArcObj*>(carrier);
        if (arc == nullptr)
            return false;
        const Ccmplx from = reference;
        carrier->NearestPointOnOutline(&reference, from);
        params.Add(CVnt(arc->RelativeAngle(reference)));
        return true;
    }
    if (IsSampledCurve(kind)) {
        const Ccmplx from = reference;
        carrier->NearestPointOnOutline(&reference, from);
        return true;
    }
    if (const auto* conic = dynamic_cast<const CConic*>(carrier)) {
        const Ccmplx from = reference;
        conic->ProjectPoint(from, reference);
        return true;
    }
    if (carrier->IsKindOf(RUNTIME_CLASS(CProgMulPol))) {
        const Ccmplx from = reference;
        carrier->NearestPointOnOutline(&reference, from);
        return true;
    }
    if (auto* bezier = dynamic_cast<CBezObj*>(carrier)) {
        // The distance to the outline leaves the nearest segment and parameter.
        int nearestSegment = segment;
        int nearestComponent = component;
        carrier->DistanceToOutline(reference, &nearestSegment, &nearestComponent);
        params.Add(CVnt(bezier->iLast));
        params.Add(CVnt(bezier->tLast));
        Ccmplx at = reference;
        bezier->PointAt(bezier->iLast, bezier->tLast, &at);
        reference = at;
        return true;
    }
    const int side = segment - 1;
    Ccmplx ends[2];
    if (!carrier->GetSide(side, ends, component))
        return false;
    const Ccmplx d = ends[1] - ends[0];
    const double length2 = d.x * d.x + d.y * d.y;
    double t = 0;
    if (IsKeyHeld(FunctionKeyCode(2))) {
        t = 0.5;
    } else if (IsKeyHeld(FunctionKeyCode(3))) {
        t = kGoldenSection;
    } else if (length2 > 0) {
        Ccmplx nearest = reference;
        carrier->NearestPointOnOutline(&nearest, reference);
        t = ((nearest.x - ends[0].x) * d.x + (nearest.y - ends[0].y) * d.y) / length2;
    }
    params.Add(CVnt(t));
    params.Add(CVnt(side));
    params.Add(CVnt(component));
    return true;
}

} // namespace

CMyObj* Drag2Point(CMyObj* obj, int /*pointIndex*/, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    if (obj == nullptr || obj->m_kind != kPoint)
        return obj;
    if (obj->m_doc == nullptr)
        return obj;
    CObList carriers;
    if (CollectCarriers(obj, carriers) == 0)
        return nullptr;
    if ((keyFlags & kShiftFlag) == 0 || obj->m_scheme != nullptr) {
        // KVL_STANDIN: the drop onto the nearest intersection (Ctrl) and the
        // preset places of the keys come with the rest of this routine; the
        // point stays at the release.
        if (mouse != nullptr)
            CPointObj::MoveTo(obj, *mouse);
        return obj;
    }
    const CStagePicks* stage = GetCurrentStagePicks();
    Ccmplx reference = stage != nullptr ? stage->GetMouseWorld() : (mouse != nullptr ? *mouse : obj->GetPoint(0, 0));
    int segment = 1;
    int component = 0;
    CMyObj* carrier = NearestObjectOutline(carriers, reference, &segment, &component);
    CVec<CVnt> params;
    if (carrier == nullptr || !CarrierParams(carrier, segment, component, reference, params))
        return obj;
    CPointObj::MoveTo(obj, reference);
    obj->SetFillColor(kOnCarrierColour);
    if (JoinScheme(carrier, obj, kPointOn, &params) == nullptr)
        return obj;
    CMyObj* placed = RunUpdateFunction(kPointOn, obj);
    if (placed != nullptr)
        placed->Update(false);
    return placed;
}
