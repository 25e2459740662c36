#pragma once
// Value controls and the zoom constructions: a number that follows a point
// along its line, ray or segment (kRange), a number held between two
// numbers (kRangeNumeric), the merging of two hide controls (kHideAbsorb),
// and the zoom clip about a point magnified by a number (kZoomClipDep) with
// the screen rectangle of the region it magnifies (kZoomRect).
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"
#include "objects/MyObj.h"

// Null, leaving nothing behind, for a first pick that is no point on a
// line, ray or segment, or when the list cannot be bound.
BuildRoutine BuildRange;
UpdateRoutine UpdateRange;
BuildRoutine BuildRangeNumeric;
UpdateRoutine UpdateRangeNumeric;
// Always null; a beep for the same control picked twice.
BuildRoutine BuildHideAbsorb;
BuildRoutine BuildZoomClipDep;
// The source rectangle of clip, made at where and joined to it; null when
// it cannot be made or bound.
CMyObj* BuildZoomRectFor(CMyObj* clip, const Ccmplx& where);
BuildRoutine BuildZoomRect;
UpdateRoutine UpdateZoomClipDep;
UpdateRoutine UpdateZoomRect;

void RegisterRangeZoomRoutines();
