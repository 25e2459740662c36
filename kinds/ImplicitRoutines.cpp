/*
 * Builds and updates implicit curves through a point, their points on a line, and level curves
 * through a selection. The curve builds, whether from picks or from a given list of masters, meet
 * in one helper that creates the curve, records the dependence and traces it. Updates find the
 * masters in the record and leave the tracing or solving to the figure classes. A curve is left
 * alone while the current tool stage holds its point. The step and count for new level curves are
 * read through pointers that can be bound to outside variables.
 */
#include "kinds/ImplicitRoutines.h"

#include <algorithm>

#include "core/KindIds.h"
#include "figures/Implicit.h"
#include "figures/Poly.h"
#include "kinds/Fabric.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "kinds/RecordMasters.h"
#include "kinds/UpdateSubject.h"

namespace {

const double kDefaultStep = 0.1;
const int kDefaultStepCount = 50;
// These are pointers, so a build reads the value the bound variable has at that moment.
const double* s_levelStep = &kDefaultStep;
const int* s_levelStepCount = &kDefaultStepCount;


// The current tool stage holds the curve's point: it is being dragged.
bool StageHolds(const CMyObj* point)
{
    const CStagePicks* stage = GetCurrentStagePicks();
    return stage != nullptr && point != nullptr && stage->m_object == point;
}

void SetListVntValue(CMyObj* obj, const CVnt& value)
{
    if (auto* list = dynamic_cast<CMyList*>(obj)) {
        list->m_values.RemoveAll();
        list->SetValueFromVnt(value, 0);
    }
}

} // namespace

// Only the addresses are kept, so the variables must outlive their binding. Null returns that
// setting to its built-in default.
void BindLevelCurveDefaults(const double* step, const int* count)
{
    s_levelStep = step != nullptr ? step : &kDefaultStep;
    s_levelStepCount = count != nullptr ? count : &kDefaultStepCount;
}

namespace {

// The curve on the masters the builder holds (see BuildImplicit); with
// sweep the whole rectangle is traced at once, as its update does.
CMyObj* BuildImplicitFrom(CFabric& fabric, bool restricted, bool sweep)
{
    CMyObj* point = fabric.GetMaster(0);
    CMyObj* value = fabric.GetMaster(1);
    // The value must share the point's scheme; a curve joining masters from two schemes is refused
    // before anything is created.
    if (point == nullptr || value == nullptr || point->m_scheme == nullptr || value->m_scheme != point->m_scheme)
        return nullptr;
    const Ccmplx start = point->GetPoint(0, 0);
    if (!fabric.CreateObjects({kImplicit}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    auto* curve = dynamic_cast<CImplicit*>(fabric.Finish(0, false, true));
    if (curve == nullptr)
        return nullptr;
    // The box must be set before the tracing below, which is to stay within it.
    if (restricted)
        curve->SetClipBox(fabric.GetMaster(2));
    const bool traced = restricted && sweep ? curve->Retrace() : curve->TraceFromPoint(start);
    if (!traced) {
        // By now the curve is a member of its scheme, so a failed trace has to take it out again.
        if (curve->m_scheme != nullptr)
            curve->m_scheme->RemoveMember(curve);
        return nullptr;
    }
    return curve;
}

} // namespace

CMyObj* BuildImplicit(int kind, const Ccmplx* click, int keyFlags)
{
    const bool restricted = kind == kImplicitRestricted;
    CFabric fabric(kind, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(restricted ? 3 : 2, 0))
        return nullptr;
    return BuildImplicitFrom(fabric, restricted, false);
}

CMyObj* BuildImplicitOf(int kind, const std::vector<CMyObj*>& masters)
{
    const bool restricted = kind == kImplicitRestricted;
    // The count must match the kind exactly, and a null master is refused here, before the builder
    // stores it.
    if (masters.size() != (restricted ? 3u : 2u) || std::find(masters.begin(), masters.end(), nullptr) != masters.end())
        return nullptr;
    CFabric fabric(kind, Ccmplx(), 0);
    // The three arrays run in parallel, so each master also needs its entries for point index and
    // pick.
    for (CMyObj* master : masters) {
        fabric.m_masters.Add(master);
        fabric.m_pointIndex.Add(0);
        fabric.m_pickAux.Add(0);
    }
    return BuildImplicitFrom(fabric, restricted, true);
}

CMyObj* UpdateImplicit(CMyObj* obj)
{
    auto* curve = dynamic_cast<CImplicit*>(obj);
    // While the point is held by the tool the recomputation is skipped, and a later update makes
    // up for it.
    if (curve == nullptr || StageHolds(FirstMaster(RecordOf(obj))))
        return obj;
    curve->RecomputeIfUpdate();
    return obj;
}

CMyObj* UpdateImplicitRestricted(CMyObj* obj)
{
    auto* curve = dynamic_cast<CImplicit*>(obj);
    const CDepData* record = RecordOf(obj);
    if (curve == nullptr || record == nullptr || record->m_masters.IsEmpty() || StageHolds(FirstMaster(record)))
        return obj;
    // The box is the last of the three masters. It is set again at each retrace so that the curve
    // follows a changed box.
    curve->SetClipBox(record->m_masters.GetTail());
    curve->Retrace();
    return obj;
}

CMyObj* BuildImplicitOnLine(CObList& selection)
{
    CFabric fabric(kImplicitOnLine, Ccmplx(), 0);
    fabric.AddMasters(selection);
    // The group starts with a single point; the number of solutions is left to the group's own
    // update.
    if (!fabric.CreateObjects({kGroup, kPoint}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateImplicitOnLine(CMyObj* obj)
{
    return UpdateRecorded<CGroupObj>(
        obj, [](CGroupObj& group, const CDepData& record) { group.UpdateImplicitOnLine(record.m_masters); });
}

CMyObj* BuildImplicitThrough(CObList& selection)
{
    CFabric fabric(kImplicitThrough, Ccmplx(), 0);
    CObList masters;
    // The whole selection goes in as one element of an outer list, so AddMasters receives it as a
    // group and not as separate masters.
    masters.AddTail(&selection);
    fabric.AddMasters(masters);
    if (!fabric.CreateObjects({kPoly, kListObject, kListObject}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    // The two number lists are created along with the curve and also become its masters, so
    // changing either recomputes the curve. They must be added before the dependence is recorded.
    fabric.m_masters.Add(fabric.GetCreated(1));
    fabric.m_masters.Add(fabric.GetCreated(2));
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    CMyObj* step = fabric.GetCreated(1);
    CMyObj* count = fabric.GetCreated(2);
    // The lists get their values before Finish, so the curve's first computation already finds a
    // step and a count.
    SetListVntValue(step, CVnt(*s_levelStep));
    AlignBelowNthListObject(step, 3);
    SetListVntValue(count, CVnt(*s_levelStepCount));
    AlignBelowNthListObject(count, 2);
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateImplicitThrough(CMyObj* obj)
{
    // The masters passed on include the step and count lists added at the build, after the
    // selection.
    return UpdateRecorded<CPoly>(
        obj, [](CPoly& poly, const CDepData& record) { poly.SetLevelCurveThrough(record.m_masters); });
}

void RegisterImplicitRoutines() { KVL_IMPLICIT_ROUTINES(KVL_BIND_ROUTINE) }
