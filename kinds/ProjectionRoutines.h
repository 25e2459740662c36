#pragma once
// Points placed by orthogonal and parallel projection, as the vertex
// centroid of a figure, as the centre of the spiral similarity of two
// sides, as the orthopole of a line, at a fixed offset from a point or a
// side; a figure as it would be with one point standing at another; and the
// common tangents of two circles or conics.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

// With Shift on a polyline, one projection per side (the last returned).
BuildRoutine BuildProjection;
UpdateRoutine UpdateProjection;
BuildRoutine BuildProjectPara;
UpdateRoutine UpdateProjectPara;
BuildRoutine BuildGravity;
UpdateRoutine UpdateGravity;
BuildRoutine BuildSimilarityCenter;
UpdateRoutine UpdateSimilarityCenter;
BuildRoutine BuildOrthopole;
UpdateRoutine UpdateOrthopole;
// kind kFixed: the offset from the picked point; any other kind: the
// click's coordinates in the frame of the picked side.
BuildRoutine BuildFixed;
UpdateRoutine UpdateFixed;
BuildRoutine BuildPosition;
// The figure X as it is with B at A; X and its masters are left as they were.
UpdateRoutine UpdatePosition;
BuildRoutine BuildCommon;
UpdateRoutine UpdateCommon;

// Puts them in the routine tables.
void RegisterProjectionRoutines();
