/*
 * Builds and recomputes regions under graphs, their strip partitions and the dash marks on polygon
 * sides. Both region builders share one helper that stores a single rule as the record's
 * parameter; the mark stores two parameters, the side's number and then the place along it. The
 * update routines read those parameters back in the same order, so neither order can change alone.
 */
#include "kinds/RegionRoutines.h"

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "figures/Region.h"
#include "figures/SideMark.h"
#include "kinds/Fabric.h"
#include "kinds/RoutineFrame.h"
#include "kinds/UpdateSubject.h"
#include "objects/DepData.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "platform/KeyState.h"

namespace {

// The masters are collected before any object is created, so a missing pick returns null with
// nothing made.
CMyObj* BuildRegionOfKind(int depKind, int objectKind, int masters, const CVnt& rule, const Ccmplx* click,
                          int keyFlags)
{
    CFabric fabric(depKind, click, keyFlags);
    if (!fabric.CollectMastersIfClicked(masters, 0) || !fabric.CreateObjects({objectKind}))
        return nullptr;
    fabric.AddParam(rule);
    return fabric.RecordAndFinish(0, 0, true);
}

} // namespace

CMyObj* BuildIntegralRegion(int, const Ccmplx* click, int keyFlags)
{
    const int kind = (keyFlags & kCtrlFlag) != 0 ? kIntegralInverse : kIntegral;
    return BuildRegionOfKind(kIntegralRegion, kRegion, 3, CVnt::MakeKind(kind), click, keyFlags);
}

int PartitionRuleForKeys(int keyFlags)
{
    int rule = kMaximum;
    if ((keyFlags & kShiftFlag) != 0)
        rule = kDifference;
    else if ((keyFlags & kCtrlFlag) != 0)
        rule = kMinimum;
    const struct {
        int key;
        int rule;
    } keys[] = {{kVirtualKeyF2, kLeft}, {kVirtualKeyF2 + 1, kRight}, {kVirtualKeyF2 + 2, kMiddle},
                {kVirtualKeyF2 + 3, kRandom}};
    // The loop runs on after a hit, so a later key overwrites an earlier one and each of them
    // overrides Shift or Ctrl: Ctrl with F3 and F5 held goes from kMinimum to kRight to kRandom.
    for (const auto& k : keys)
        if (IsKeyHeld(k.key))
            rule = k.rule;
    return rule;
}

CMyObj* BuildPartitionRegion(int, const Ccmplx* click, int keyFlags)
{
    return BuildRegionOfKind(kPartitionRegion, kPartition, 4, CVnt::MakeKind(PartitionRuleForKeys(keyFlags)), click,
                             keyFlags);
}

CMyObj* UpdateIntegralRegion(CMyObj* obj)
{
    return UpdateRecorded<CRegion>(obj, [](CRegion& region, CDepData& record) { region.UpdateFromRecord(&record); });
}

CMyObj* BuildSideMarkDep(int, const Ccmplx* click, int keyFlags)
{
    if (click == nullptr)
        return nullptr;
    CFabric fabric(kSideMarkDep, *click, keyFlags);
    Ccmplx side[2];
    if (!fabric.CollectMasters(1, 0) || !fabric.GetMasterSide(0, side))
        return nullptr;
    const Ccmplx d = side[1] - side[0];
    const double length2 = d.x * d.x + d.y * d.y;
    // Written as a negated comparison so that a NaN length is refused along with zero; length2 is
    // the divisor below.
    if (!(length2 > 0) || !fabric.CreateObjects({kSideMark}))
        return nullptr;
    int dashes = 1;
    PickCountByFunctionKey(&IsKeyHeld, dashes, 1);
    // Each dash takes two points, so three dashes need six; a single dash keeps the array the mark
    // was created with.
    if (auto* mark = dynamic_cast<CSideMark*>(fabric.GetCreated(0)); mark != nullptr && dashes > 1)
        mark->NewPointArray(2 * dashes);
    // The click's projection on the side as a fraction of its length: for the side (0,0) to (4,0)
    // and a click at (1,3) it is 4 / 16 = 0.25. It isn't clamped, so a click projecting past an
    // end gives a value outside 0 to 1.
    const double t = ((click->x - side[0].x) * d.x + (click->y - side[0].y) * d.y) / length2;
    fabric.AddPointIndexParam(0);
    fabric.AddParam(CVnt(t));
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateSideMarkDep(CMyObj* obj)
{
    auto* mark = dynamic_cast<CSideMark*>(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx side[2];
    if (mark == nullptr || record == nullptr || record->m_params.GetCount() < 2 || !record->GetFirstMasterSide(0, side))
        return obj;
    mark->PlaceOnSide(side, record->m_params[1].GetReal());
    mark->RecalcExtent();
    return obj;
}

void RegisterRegionRoutines() { KVL_REGION_ROUTINES(KVL_BIND_ROUTINE) }
