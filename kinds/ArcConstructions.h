#pragma once
// The routines of the arc kinds: the arc from a centre, start and end, the
// arc of fixed angle, the hyperbolic line, ray and segment of the upper half
// plane, the arc marking a figure's angle, the arc from which a segment is
// seen under a figure's angle, the arc length along a curve, and the
// hyperbolic limiting parallels and perpendicular.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

// The dragged point moves as its arc class moves it.
DragRoutine DragArc;

BuildRoutine BuildArc;
UpdateRoutine UpdateArc;
BuildRoutine BuildArcFixed;

BuildRoutine BuildArcYLine;
BuildRoutine BuildArcYHalfLine;
BuildRoutine BuildArcYSegment;
UpdateRoutine UpdateArcYLine;
UpdateRoutine UpdateArcYHalfLine;
UpdateRoutine UpdateArcYSegment;

BuildRoutine BuildArcAngle;
UpdateRoutine UpdateArcAngle;
BuildRoutine BuildArcViewing;
UpdateRoutine UpdateArcViewing;
BuildRoutine BuildArcLength;
UpdateRoutine UpdateArcLength;

BuildRoutine BuildArcYNext;
UpdateRoutine UpdateArcYNext;
BuildRoutine BuildArcYOrtho;
UpdateRoutine UpdateArcYOrtho;
DragRoutine DragArcYOrtho;

// Puts them in the routine tables.
void RegisterArcConstructions();
