#pragma once
// The routines of loci and envelopes: built from a driving point, the
// traced object and (when the point is not bound to it) the carrier; each
// update recomputes the curve, resampling the driving positions only when
// the carrier changed. A locus waits while its driving point is dragged by
// the pick-move tool or animated by a running motor: the view and the
// motors answer those two questions through the hooks below.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

struct LocusHoldHooks {
    // The pick-move tool is current and drags point at its current stage.
    bool (*pickMoveDrags)(const CMyObj* point) = nullptr;
    // The motor animates its points at the moment.
    bool (*motorRuns)(const CMyObj* motor) = nullptr;
};
// Unbound questions answer no.
void SetLocusHoldHooks(const LocusHoldHooks& hooks);
const LocusHoldHooks& GetLocusHoldHooks();

// The interval from the keys: Ctrl the settings' stored ends, Shift the
// visible part of the carrier, else the carrier's own interval.
BuildRoutine BuildGeoLocus;
UpdateRoutine UpdateGeoLocus;

void RegisterLocusRoutines();
