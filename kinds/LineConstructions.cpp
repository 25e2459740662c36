// Figures following their glued points, free straight figures, parallels
// and perpendiculars; and the registration of every straight-line routine.
#include "kinds/LineConstructions.h"

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "kinds/Fabric.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "platform/KeyState.h"

namespace {



void SetTwoPoints(CMyObj* obj, const Ccmplx& p0, const Ccmplx& p1)
{
    obj->SetPoint(0, p0);
    obj->SetPoint(1, p1);
    obj->RecalcExtent();
}

// The side direction of the parallel family: S1 - S0 of the first master's
// side params[0], reversed by the direction flag params[2].
bool DirectedSide(const CDepData& record, Ccmplx& direction)
{
    Ccmplx side[2];
    if (!record.GetFirstMasterSide(0, side))
        return false;
    direction = record.GetParamInt(2) == 1 ? side[0] - side[1] : side[1] - side[0];
    return true;
}

// Through the last master's point params[1] along direction; the two points
// exchanged when Shift was held at build time (a fourth parameter).
CMyObj* PlaceThroughPoint(CMyObj* obj, const CDepData& record, const Ccmplx& direction)
{
    Ccmplx p = obj->GetPoint(0, 0);
    record.GetLastMasterPoint(&p, 1);
    if (record.m_params.GetCount() > 3)
        SetTwoPoints(obj, p + direction, p);
    else
        SetTwoPoints(obj, p, p + direction);
    return obj;
}

// The line of depKind through a point along (or across) a picked side.
CMyObj* BuildThroughPointAlongSide(int depKind, int kind, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CFabric fabric(depKind, *click, keyFlags);
    return fabric.BuildFromTwoMasters(kind, keyFlags);
}

// obj placed through its point along the directed side, turned a right angle
// when across; obj unchanged without a record or a side.
CMyObj* PlaceAlongDirectedSide(CMyObj* obj, bool across)
{
    const CDepData* record = RecordOf(obj);
    Ccmplx direction;
    if (record == nullptr || obj->GetPointCount(0) < 2 || !DirectedSide(*record, direction))
        return obj;
    return PlaceThroughPoint(obj, *record, across ? direction.MulI() : direction);
}

} // namespace

CMyObj* UpdateSegment(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr)
        return obj;
    Ccmplx* points = obj->GetPoints(0);
    const int count = obj->GetPointCount(0);
    record->CopyMasterPoints(points, count);
    obj->RecalcExtent();
    return obj;
}

CMyObj* DragSegment(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    if (obj == nullptr || mouse == nullptr || obj->GetPointCount(0) < 2 || pointIndex < 0 || pointIndex > 1)
        return obj;
    const Ccmplx p0 = obj->GetPoint(0, 0);
    const Ccmplx p1 = obj->GetPoint(1, 0);
    Ccmplx target = *mouse;
    if ((keyFlags & kCtrlFlag) != 0) {
        if (!PointsCoincide(p0, p1))
            ProjectOnLine(target, *mouse, p0, p1);
    } else if ((keyFlags & kShiftFlag) != 0) {
        SnapToOctantLine(target, *mouse, pointIndex == 0 ? p1 : p0);
    }
    obj->SetPoint(pointIndex, target);
    return obj;
}

CMyObj* BuildParallel(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildThroughPointAlongSide(kParallel, kind, click, keyFlags);
}

CMyObj* UpdateParallel(CMyObj* obj) { return PlaceAlongDirectedSide(obj, false); }

CMyObj* DragParallel(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    CDepData* record = RecordOf(obj);
    Ccmplx side[2];
    if (record == nullptr || mouse == nullptr || obj->GetPointCount(0) < 2 || pointIndex < 0 || pointIndex > 1 ||
        !record->GetFirstMasterSide(0, side))
        return obj;
    const Ccmplx d = side[1] - side[0];
    const Ccmplx other = obj->GetPoint(1 - pointIndex, 0);
    if (PointsCoincide(*mouse, other)) {
        obj->SetPoint(1, other + d);
    } else if (obj->m_kind == kSegment) {
        Ccmplx foot = *mouse;
        if (!PointsCoincide(side[0], side[1]))
            ProjectOnLine(foot, *mouse, other, other + d);
        obj->SetPoint(pointIndex, foot);
    } else {
        obj->SetPoint(pointIndex, *mouse);
        obj->SetPoint(1 - pointIndex, *mouse + d);
    }
    // The direction flag (never the through point's number) is set so that
    // the recomputed figure keeps the direction it was dragged to.
    if (record->m_params.GetCount() >= 3) {
        const bool exchanged = record->m_params.GetCount() > 3;
        const bool against = Dot(obj->GetPoint(1, 0) - obj->GetPoint(0, 0), d) < 0;
        record->m_params[2] = CVnt(against != exchanged ? 1 : 0);
    }
    obj->RecalcExtent();
    return obj;
}

CMyObj* BuildAtOrthogonal(int kind, const Ccmplx* click, int keyFlags)
{
    return BuildThroughPointAlongSide(kAtOrthogonal, kind, click, keyFlags);
}

CMyObj* UpdateAtOrthogonal(CMyObj* obj) { return PlaceAlongDirectedSide(obj, true); }

CMyObj* BuildOrthogonal(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kOrthogonal, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(1, 0) || !fabric.CreateObjects({kPoint, kind}))
        return nullptr;
    fabric.SetResult(1, 0, false);
    fabric.AddPointIndexParam(0);
    if ((keyFlags & kShiftFlag) != 0)
        fabric.AddParam(CVnt(0));
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateOrthogonal(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    Ccmplx side[2];
    if (record == nullptr || obj->GetPointCount(0) < 2 || record->m_masters.IsEmpty() ||
        !record->GetFirstMasterSide(0, side))
        return obj;
    const Ccmplx p = record->m_masters.GetTail()->GetPoint(0, 0);
    Ccmplx foot = p;
    if (!PointsCoincide(side[0], side[1]))
        ProjectOnLine(foot, p, side[0], side[1]);
    if (record->m_params.GetCount() > 1)
        SetTwoPoints(obj, p, foot);
    else
        SetTwoPoints(obj, foot, p);
    return obj;
}

CMyObj* DragOrthogonal(CMyObj* obj, int /*pointIndex*/, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    CDepData* record = RecordOf(obj);
    if (record == nullptr || mouse == nullptr)
        return obj;
    if (record->m_depKind == kOrthogonal) {
        obj->SetPoint(1, *mouse);
        return UpdateOrthogonal(obj);
    }
    Ccmplx side[2];
    // A fourth parameter reads as the exchange flag, so the distance is
    // kept only where the record already holds one.
    if (record->m_params.GetCount() > 3 && record->GetFirstMasterSide(0, side))
        record->m_params[3] = CVnt(SignedDistanceToLine(*mouse, side));
    return RunUpdateFunction(kAtOrthogonal, obj);
}

void RegisterLineConstructionRoutines()
{
    KVL_LINE_CONSTRUCTION_ROUTINES(KVL_BIND_ROUTINE)
}
