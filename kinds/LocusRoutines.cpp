/*
 * Builds a locus and recomputes its curve. BuildGeoLocus writes the record, picks the interval on
 * the carrier from the keys and rebuilds the curve once; UpdateGeoLocus then works from that
 * record, with the driver as master 0 and the traced object as master 1. Both hooks live in one
 * static struct, and when either says the driver is held the update returns early.
 */
#include "kinds/LocusRoutines.h"

#include "core/KindIds.h"
#include "figures/Locus.h"
#include "kinds/Fabric.h"
#include "kinds/RoutineFrame.h"
#include "kinds/TraceRoutines.h"
#include "objects/DepData.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "platform/Hooks.h"
#include "platform/KeyState.h"
#include "kinds/RecordMasters.h"

namespace {


LocusHoldHooks s_holdHooks;
const ListedHook kPickMoveHoldHookListed("SetLocusHoldHooks", "kinds/LocusRoutines.h", s_holdHooks, [](const auto& h) {
    return h.pickMoveDrags != nullptr;
});
const ListedHook kMotorHoldHookListed(
    "SetLocusHoldHooks.motorRuns", "kinds/LocusRoutines.h", s_holdHooks, [](const auto& h) {
        return h.motorRuns != nullptr;
    });


// A moving point whose motor (the last master of its record) runs.
bool IsAnimated(const CMyObj* point)
{
    if (s_holdHooks.motorRuns == nullptr || point->GetDepKind() != kMoving)
        return false;
    const CDepData* own = RecordOf(point);
    return own != nullptr && !own->m_masters.IsEmpty() && s_holdHooks.motorRuns(own->m_masters.GetTail());
}

} // namespace

void SetLocusHoldHooks(const LocusHoldHooks& hooks) { s_holdHooks = hooks; }

const LocusHoldHooks& GetLocusHoldHooks() { return s_holdHooks; }

CMyObj* BuildGeoLocus(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kind, click != nullptr ? *click : Ccmplx(), keyFlags);
    // An object that does not depend on the driving point would stay put while the point runs, and
    // there would be no curve to trace.
    if (!fabric.CollectMasters(3, 0) || !fabric.SecondDependsOnFirst())
        return nullptr;
    if (!fabric.CreateObjects({kind}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    // The index of the traced object's point; UpdateGeoLocus reads it back as param 0.
    fabric.AddPointIndexParam(1);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    CMyObj* made = fabric.Finish(0, true, true);
    auto* locus = dynamic_cast<CGeoLocus*>(made);
    if (locus == nullptr)
        return made;
    // Ctrl wins when both keys are held.
    const int selector = (keyFlags & kCtrlFlag) != 0 ? 1 : (keyFlags & kShiftFlag) != 0 ? 2 : 0;
    CMyObj* carrier = locus->GetCarrier();
    int n = 0, closed = 0;
    const Ccmplx* pts = LocusCarrierPoints(carrier, locus->m_carrierComponent, &n, &closed);
    // A carrier without points gives the origin for both ends, and one with a single point gives
    // that point twice, so SetCarrierRange gets defined values in each case.
    const Ccmplx a = pts != nullptr && n > 0 ? pts[0] : Ccmplx();
    const Ccmplx b = pts != nullptr && n > 1 ? pts[1] : a;
    // The interval is set before Rebuild, so the curve is made over the chosen part.
    locus->SetCarrierRange(carrier, a, b, selector, CGeoLocus::s_leftEnd, CGeoLocus::s_rightEnd);
    locus->Rebuild();
    return locus;
}

CMyObj* UpdateGeoLocus(CMyObj* obj)
{
    auto* locus = dynamic_cast<CGeoLocus*>(obj);
    const CDepData* record = RecordOf(obj);
    if (locus == nullptr || record == nullptr || record->m_masters.GetCount() < 2)
        return obj;
    CMyObj* driver = MasterAt(*record, 0);
    CMyObj* traced = MasterAt(*record, 1);
    if (driver == nullptr || traced == nullptr)
        return obj;
    // Returning here leaves the last computed curve as it is until an update finds the driver
    // free.
    if (s_holdHooks.pickMoveDrags != nullptr && s_holdHooks.pickMoveDrags(driver))
        return obj;
    if (IsAnimated(driver))
        return obj;
    CMyObj* carrier = locus->GetCarrier();
    // New samples have to be in place before Compute runs along them; with an unchanged carrier
    // the old ones are used again.
    if (locus->CarrierChanged(carrier, driver))
        locus->SampleDriver(carrier);
    locus->Compute(driver, traced, record->GetParamInt(0));
    return obj;
}

void RegisterLocusRoutines() { KVL_LOCUS_ROUTINES(KVL_BIND_ROUTINE) }
