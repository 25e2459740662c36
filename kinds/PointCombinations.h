#pragma once
// Points computed from points taken as vectors or complex numbers about an
// origin O (the first pick): the vector sum O + Σ (P - O), the complex
// product O + Π (P - O) and the linear combination O + Σ c (P - O) of
// number and point picks; the segment from a point to the nearest or
// farthest of many points or the shortest or longest of many sides; the
// extremum of a function graph between two abscissas; the point at a number
// along a line or circle; and the cross ratio of four points as a point.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"
#include "objects/MyObj.h"

// The multi-pick combinations, kind one of kVectorSum, kComplexProduct,
// kLinearCombination, kMinMaxDistance and kMinMaxSegment; null when the
// picks do not fit (fewer than three, two for the sides; a linear
// combination whose picks do not alternate: message 848) or the result
// cannot be bound (nothing is left behind then).
BuildRoutine BuildVectorSumOf;
UpdateRoutine UpdateVectorSum;
UpdateRoutine UpdateComplexProduct;
UpdateRoutine UpdateLinearCombination;
UpdateRoutine UpdateMinMaxDistance;
UpdateRoutine UpdateMinMaxSegment;

// The maximum of the graph between the abscissas of two points (Ctrl: the
// minimum).
BuildRoutine BuildMinMaxPoint;
UpdateRoutine UpdateMinMaxPoint;
// The point at the number's fraction of the side (Shift: at that distance
// along it); on a circle the number is the angle from the circle's point
// (Shift: from the x direction). Ctrl on a polygon: one point per side.
BuildRoutine BuildNumberOnLine;
UpdateRoutine UpdateNumberOnLine;
BuildRoutine BuildCrossRatio;
UpdateRoutine UpdateCrossRatio;

void RegisterPointCombinations();
