/*
 * Keeps dependent points where their records put them and glues one object's point to another's.
 * The update routines share one path: fetch the object's record, read masters and parameters by
 * position, compute a place and write it into the object, or return the object unchanged when
 * record or master is missing. Sliding points go through PositionOnCarrier, which picks the rule
 * by the carrier's kind and class. BuildPointMatchEx works the other way round: it checks two tool
 * stages, writes a parameter triple into the scheme and then runs the glued object's own update.
 * Parameter order is the contract between the code that writes a record and the code that reads
 * it.
 */
#include "kinds/PointRoutines.h"

#include "core/KindIds.h"
#include "core/StandIn.h"
#include "figures/Arc.h"
#include "figures/Conic.h"
#include "figures/ProgramCurve.h"
#include "figures/Curves.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "objects/DepData.h"
#include "objects/KindRoutineTable.def"
#include "objects/ObjectFactory.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "kinds/RecordMasters.h"
#include "platform/Messages.h"

namespace {

// These kinds share the arc rule in PositionOnCarrier, where the stored parameter is a fraction of
// the arc's angle.
bool IsArcCarrierKind(int kind)
{
    return kind == kArc || kind == kArcFixed || kind == kArcYLine || kind == kArcYSegment || kind == kArcYHalfLine;
}

// The kinds whose defining points can be glued one by one: the plain
// straight figures and the first kind of each figure family.
bool IsGluableKind(int kind)
{
    switch (kind) {
    case kPoint:
    case kSegment:
    case kHalfLine:
    case kLine:
    case kTriangle:
    case kQuadrangle:
    case kPoly:
    case kCircle:
    case kArc:
        return true;
    default:
        return false;
    }
}


// The carriers whose point is the one nearest on their outline.
bool IsOutlineCarrierKind(int kind)
{
    return kind == kMultiPolygon || kind == kGeoLocus || kind == kEnvelope || kind == kImplicit || kind == kCurve ||
           kind == kFunction;
}

// The point at t along the side named by the parameters.
bool PositionOnSide(CMyObj* carrier, const CDepData& record, Ccmplx& out)
{
    // Positions 0 to 2 are read below as t, side and component, so a shorter record leaves the
    // point alone.
    if (record.m_params.GetCount() < 3)
        return false;
    Ccmplx side[2];
    if (!carrier->GetSide(record.GetParamInt(1), side, record.GetParamInt(2)))
        return false;
    const double t = record.m_params[0].GetReal();
    // t is not clamped: 0 is the side's start, 1 its end, and values outside that range lie on its
    // extension. On a side from (2, 0) to (6, 0), t = 0.25 gives (3, 0).
    out = side[0] + t * (side[1] - side[0]);
    return true;
}

// Where the carrier's parameters put the point; false to leave it. The
// point's present place is read only by the carriers that start from it.
bool PositionOnCarrier(CMyObj* carrier, const CDepData& record, CMyObj* point, Ccmplx& out)
{
    const int kind = carrier->m_kind;
    if (kind == kCircle) {
        if (carrier->GetPointCount(0) < 2 || record.m_params.GetCount() < 1)
            return false;
        const Ccmplx centre = carrier->GetPoint(0, 0);
        // The parameter is an angle measured from the circle's own point 1, so the sliding point
        // turns and scales along with the circle.
        out = carrier->GetPoint(1, 0).RotateAbout(centre, record.m_params[0].GetReal());
        return true;
    }
    if (IsArcCarrierKind(kind)) {
        const auto* arc = dynamic_cast<const CArcObj*>(carrier);
        if (arc == nullptr || carrier->GetPointCount(0) < 4 || record.m_params.GetCount() < 1)
            return false;
        const Ccmplx centre = carrier->GetPoint(0, 0);
        // The turn starts at point 3 and covers a fraction of m_angle, so the point keeps its
        // share of the arc when the arc opens or closes. With m_angle 2 and parameter 0.25 the
        // turn is 0.5.
        out = carrier->GetPoint(3, 0).RotateAbout(centre, record.m_params[0].GetReal() * arc->m_angle);
        return true;
    }
    // The straight figures are none of the curves below: their side is
    // found without asking for the curve classes.
    const bool straight = carrier->IsExactly(RUNTIME_CLASS(CSeg)) || carrier->IsExactly(RUNTIME_CLASS(CLine)) ||
                          carrier->IsExactly(RUNTIME_CLASS(CHalfLine));
    // An outline kind goes on to the nearest-point branch even if its object has one of these
    // straight classes.
    if (straight && !IsOutlineCarrierKind(kind))
        return PositionOnSide(carrier, record, out);
    if (const auto* conic = dynamic_cast<const CConic*>(carrier)) {
        // No parameter is stored for a conic: the projection starts from where the point stands
        // now, so the result depends on its previous place.
        const Ccmplx from = point->GetPoint(0, 0);
        out = from;
        conic->ProjectPoint(from, out);
        return true;
    }
    if (auto* bezier = dynamic_cast<CBezObj*>(carrier)) {
        if (record.m_params.GetCount() < 2)
            return false;
        // The parameters are the segment and the position within it, the pair the drop routine
        // stores from iLast and tLast.
        Ccmplx at = point->GetPoint(0, 0);
        bezier->PointAt(record.GetParamInt(0), record.m_params[1].GetReal(), &at);
        out = at;
        return true;
    }
    if (IsOutlineCarrierKind(kind) || carrier->IsKindOf(RUNTIME_CLASS(CProgMulPol))) {
        const Ccmplx from = point->GetPoint(0, 0);
        out = from;
        carrier->NearestPointOnOutline(&out, from);
        return true;
    }
    return PositionOnSide(carrier, record, out);
}

} // namespace

CMyObj* UpdatePoint(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.IsEmpty())
        return obj;
    // Seeded with the present place, so the point stays put if the lookup writes nothing.
    Ccmplx target = obj->GetPoint(0, 0);
    record->GetFirstMasterPoint(&target, 1);
    CPointObj::MoveTo(obj, target);
    return obj;
}

// The point goes exactly where the mouse is, with no snapping; without a mouse position it stays.
CMyObj* DragPoint(CMyObj* obj, int /*pointIndex*/, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    if (obj != nullptr && mouse != nullptr)
        CPointObj::MoveTo(obj, *mouse);
    return obj;
}

CMyObj* UpdatePointOn(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CMyObj* carrier = FirstMaster(record);
    if (carrier == nullptr)
        return obj;
    Ccmplx target;
    // A false result leaves target unset, so the point is moved only on success.
    if (PositionOnCarrier(carrier, *record, obj, target))
        CPointObj::MoveTo(obj, target);
    return obj;
}

CMyObj* UpdatePointMatch(CMyObj* obj)
{
    // Guards against endless recursion, since the lookup for kPointMatch could lead straight back
    // here.
    if (obj == nullptr || obj->m_kind == kPointMatch)
        return obj;
    // The glue has no geometry of its own: the object's kind decides how a bound point reshapes
    // the figure, as UpdateRegPolygon does with its triples.
    const UpdateFunction own = LookupUpdateFunction(obj->m_kind);
    return own != nullptr ? own(obj) : obj;
}

CMyObj* UpdateDiameterMatch(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.IsEmpty() || obj->GetPointCount(0) < 2)
        return obj;
    Ccmplx end = obj->GetPoint(1, 0);
    Ccmplx other = obj->GetPoint(0, 0);
    record->GetFirstMasterPoint(&end, 0);
    record->GetLastMasterPoint(&other, 1);
    obj->SetPoint(1, end);
    // The centre is the midpoint of both ends: ends (4, 0) and (0, 0) give the centre (2, 0).
    obj->SetPoint(0, 0.5 * (other + end));
    obj->RecalcExtent();
    return obj;
}

CMyObj* BuildPointMatchEx(int /*kind*/, const Ccmplx* /*click*/, int /*keyFlags*/)
{
    const CStagePicks* firstStage = GetCurrentToolStagePicks(0);
    const CStagePicks* secondStage = GetCurrentToolStagePicks(1);
    if (firstStage == nullptr || secondStage == nullptr)
        return nullptr;
    // The first stage's object becomes the dependent one, the second's its master. An object
    // cannot be glued to itself.
    CMyObj* first = firstStage->m_object;
    CMyObj* second = secondStage->m_object;
    if (first == nullptr || second == nullptr || first == second || !IsGluableKind(first->m_kind) ||
        !firstStage->IsInDocument(first) || !secondStage->IsInDocument(second))
        return nullptr;
    // Stage point numbers count from 1 and record indices from 0; a number of 0 or less turns
    // negative and is refused.
    const int ownPoint = firstStage->m_pointNumber - 1;
    const int masterPoint = secondStage->m_pointNumber - 1;
    if (ownPoint < 0 || masterPoint < 0)
        return nullptr;
    // An object may already carry triples. The new pair is refused when this master point already
    // holds one of its points, or when its own point is already glued; otherwise two bindings
    // would compete for one vertex.
    if (const CDepData* record = RecordOf(first)) {
        const int position = IndexOfObject(record->m_masters, second);
        for (int k = 0; k + 2 < record->m_params.GetCount(); k += 3) {
            const bool sameMasterPoint = position >= 0 && record->GetParamInt(k) == position &&
                                         record->GetParamInt(k + 1) == masterPoint;
            if (sameMasterPoint || record->GetParamInt(k + 2) == ownPoint)
                return nullptr;
        }
        if (first->m_scheme == second->m_scheme && DescendsFrom(first, second))
            return nullptr;
    }
    CVec<CVnt> params;
    // The triple is master position, master point, own point, the order the loop above reads. The
    // position is 0 because second is the sole master handed to JoinScheme.
    params.Add(CVnt(0));
    params.Add(CVnt(masterPoint));
    params.Add(CVnt(ownPoint));
    if (JoinScheme(second, first, kPointMatch, &params) == nullptr)
        return nullptr;
    first->Update(false);
    CMyObj* result = UpdatePointMatch(first);
    result->Update(false);
    return result;
}


void RegisterPointRoutines()
{
    // Both lists are macros that take the binding macro as their argument; a routine absent from
    // them is not bound here.
    KVL_POINT_ROUTINES(KVL_BIND_ROUTINE)
    KVL_POINT_FORWARDING_UPDATES(KVL_BIND_FORWARDING_ROUTINE)
}
