#pragma once
// The routines of the quadrilaterals: the parallelogram tool's second stage
// (with Ctrl the rectangle), the screen rectangle and the zoom clip drawn
// from a corner, and the drag rules that keep each class's shape while a
// vertex follows the mouse (Ctrl, or F2 for the parallelogram and the
// rectangle, turns and scales the whole figure about the opposite vertex).
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

BuildRoutine BuildParallelogram;
BuildRoutine BuildScreenRect;

DragRoutine DragCirQuadrangle;
DragRoutine DragBicircular;
DragRoutine DragCyclic;
DragRoutine DragTrapezium;
DragRoutine DragIsoTrapezium;
// A rectangle (the Ctrl variant of the tool) is dragged by DragRect.
DragRoutine DragParallelogram;
DragRoutine DragRect;
DragRoutine DragRhombus;
DragRoutine DragScreenRect;

// Puts them in the routine tables.
void RegisterQuadConstructions();
