/*
 * Turns a mouse position into a new place for a point bound to a carrier. Circles, arcs, Bezier
 * curves and straight carriers get parameters written into the point's dependency record, and the
 * kPointOn update routine then computes the position from them. Polygonal curves, conics and
 * function graphs take the other path: the point is moved straight onto the curve and the method
 * returns before that routine. A parameter the carrier does not accept is not stored, so the
 * routine works from the previous ones.
 */
#include <cmath>

#include "core/KindIds.h"
#include "core/CmplxAdvance.h"
#include "figures/Arc.h"
#include "figures/Bezier.h"
#include "figures/Conic.h"
#include "figures/ProgramCurve.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/Scheme.h"

namespace {

// Only lengthens the list, so parameters already beyond n survive and writing the indices below n
// is valid.
void SetParamCount(CDepData& record, int n)
{
    while (record.m_params.GetCount() < n)
        record.m_params.Add(CVnt());
}

bool IsArcKind(int kind)
{
    return kind == kArc || kind == kArcFixed || kind == kArcYLine || kind == kArcYSegment || kind == kArcYHalfLine;
}

// Whether the carrier takes t as the position along a side: a line any, a
// ray t >= 0, every other straight carrier 0 <= t <= 1.
bool AcceptsSideParameter(int kind, const double& t)
{
    if (kind == kLine)
        return true;
    if (kind == kHalfLine)
        return t >= 0;
    return t >= 0 && t <= 1;
}

} // namespace

void CPointObj::MoveOnCarrier(const Ccmplx& mouse, int /*keyFlags*/)
{
    CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    CMyObj* carrier = record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetHead() : nullptr;
    if (carrier == nullptr)
        return;
    int segment = 1;
    int component = 0;
    // Run for its side effects: it sets segment and component for the straight case, and on a
    // Bezier curve the nearest position read further down.
    carrier->DistanceToOutline(mouse, &segment, &component);
    Update(false);
    const int kind = carrier->m_kind;
    if (kind == kCircle) {
        SetParamCount(*record, 1);
        record->m_params[0] =
            CVnt(OrientedAngleWithMode(carrier->GetPoint(0, 0), carrier->GetPoint(1, 0), mouse, false));
    } else if (IsArcKind(kind)) {
        const auto* arc = dynamic_cast<const CArcObj*>(carrier);
        // Point 3 is the reference for the angle and the opening is the divisor, so both are
        // checked first.
        if (arc != nullptr && carrier->GetPointCount(0) >= 4 && arc->m_angle != 0) {
            const double fromMiddle = OrientedAngle(carrier->GetPoint(0, 0), carrier->GetPoint(3, 0), mouse, true);
            // The angle is measured from point 3 and must stay within half the opening on either
            // side. With an opening of 2, an angle of 0.5 is stored as 0.25; an angle of 1.2 is
            // refused. Being a fraction, the parameter follows the arc when its opening changes.
            if (std::fabs(fromMiddle) < std::fabs(arc->m_angle) / 2) {
                SetParamCount(*record, 1);
                record->m_params[0] = CVnt(fromMiddle / arc->m_angle);
            }
        }
    } else if (kind == kMultiPolygon || kind == kGeoLocus || kind == kEnvelope || kind == kImplicit) {
        Ccmplx nearest = GetPoint(0, 0);
        carrier->NearestPointOnOutline(&nearest, mouse);
        MoveTo(nearest);
        Update(false);
        return;
    } else if (const auto* conic = dynamic_cast<const CConic*>(carrier)) {
        Ccmplx projected = mouse;
        conic->ProjectPoint(mouse, projected);
        MoveTo(projected);
        Update(false);
        return;
    } else if (kind == kFunction) {
        auto* graph = dynamic_cast<CProgMulPol*>(carrier);
        if (graph != nullptr && graph->FindInterval(mouse.x) >= 0) {
            Ccmplx above = mouse;
            graph->EvaluateAtX(mouse, above);
            // Where the function has no value at this x the point stays put.
            if (!std::isnan(above.y))
                MoveTo(above);
        }
        Update(false);
        return;
    } else if (kind == kCurve || carrier->IsKindOf(RUNTIME_CLASS(CProgMulPol))) {
        Ccmplx nearest = GetPoint(0, 0);
        carrier->NearestPointOnOutline(&nearest, mouse);
        MoveTo(nearest);
        Update(false);
        return;
    } else if (auto* bezier = dynamic_cast<CBezObj*>(carrier)) {
        // The distance computation above left the nearest segment and parameter.
        SetParamCount(*record, 2);
        record->m_params[0] = CVnt(bezier->iLast);
        record->m_params[1] = CVnt(bezier->tLast);
    } else {
        // DistanceToOutline counts segments from 1 and GetSide from 0; a ray has just side 0.
        const int side = kind == kHalfLine ? 0 : segment - 1;
        Ccmplx ends[2];
        if (carrier->GetSide(side, ends, component)) {
            const Ccmplx d = ends[1] - ends[0];
            const double length2 = d.x * d.x + d.y * d.y;
            if (length2 > 0) {
                const Ccmplx v = mouse - ends[0];
                // Projection of the mouse on the side as a fraction of its length: for ends (0, 0)
                // and (4, 0) and mouse (3, 2), t = 12 / 16 = 0.75.
                const double t = (v.x * d.x + v.y * d.y) / length2;
                if (AcceptsSideParameter(kind, t)) {
                    SetParamCount(*record, 3);
                    record->m_params[0] = CVnt(t);
                    record->m_params[1] = CVnt(side);
                    record->m_params[2] = CVnt(component);
                }
            }
        }
    }
    RunUpdateFunction(kPointOn, this);
    Update(false);
}
