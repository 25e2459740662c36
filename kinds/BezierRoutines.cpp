/*
 * Keeps a Bezier curve bound to the points it is glued to and lets its points be dragged. The
 * update copies the glued points first and mirrors the handles afterwards, because the mirroring
 * reads the copied places. The drags go through the curve's own editing rule or set just the last
 * point.
 */
#include "kinds/BezierRoutines.h"

#include "core/KindIds.h"
#include "figures/Bezier.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"

namespace {

// Parameters per glue record.
constexpr int kGlueRecordSize = 3;

// The control point that glue record k names, when the record holds a
// master, a point of it and a control point of the curve.
bool GlueTarget(const CDepData& record, int k, int controlCount, int* target)
{
    const int position = record.GetParamInt(k);
    const int point = record.GetParamInt(k + 1);
    const int control = record.GetParamInt(k + 2);
    // The position is tested before FindIndex, so the lookup runs only on a master that the list
    // holds.
    if (position < 0 || position >= record.m_masters.GetCount() || control < 0 || control >= controlCount)
        return false;
    CMyObj* master = record.m_masters.GetAt(record.m_masters.FindIndex(position));
    if (master == nullptr || point < 0 || point >= master->GetPointCount(0))
        return false;
    *target = control;
    return true;
}

} // namespace

CMyObj* UpdateBezier(CMyObj* obj)
{
    auto* curve = dynamic_cast<CBezObj*>(obj);
    const CDepData* record = RecordOf(obj);
    if (curve == nullptr || curve->m_pts == nullptr)
        return obj;
    Ccmplx* p = curve->m_pts;
    const int n = curve->m_count;
    if (record != nullptr) {
        const int params = record->m_params.GetCount();
        for (int k = 0; k + kGlueRecordSize <= params; k += kGlueRecordSize) {
            int target = 0;
            if (GlueTarget(*record, k, n, &target))
                record->CopyMasterPoint(k, p, n);
        }
    }
    // Anchors are every third point. For n = 7 only p[4] = 2 * p[3] - p[2] is set; the last anchor
    // p[6] has no handle after it. A glued place for such a handle is overwritten.
    if (n > 4)
        for (int j = 3; j + 1 < n; j += 3)
            p[j + 1] = 2.0 * p[j] - p[j - 1];
    // This reads p[0] and p[1], so it too has to follow the glue records.
    if (curve->m_closed != 0 && n > 1)
        p[n - 1] = 2.0 * p[0] - p[1];
    curve->RecalcExtent();
    return obj;
}

CMyObj* DragBezier(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int /*component*/)
{
    auto* curve = dynamic_cast<CBezObj*>(obj);
    if (curve != nullptr && mouse != nullptr) {
        CRect invalid;
        curve->MoveControlPoint(&invalid, keyFlags, *mouse, pointIndex);
    }
    return obj;
}

CMyObj* DragLastPoint(CMyObj* obj, int /*pointIndex*/, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    if (obj == nullptr || mouse == nullptr)
        return obj;
    const int count = obj->GetPointCount(0);
    if (count > 0) {
        obj->SetPoint(count - 1, *mouse);
        obj->RecalcExtent();
    }
    return obj;
}

void RegisterBezierRoutines() { KVL_BEZIER_ROUTINES(KVL_BIND_ROUTINE) }
