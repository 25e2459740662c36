#pragma once
// The routines of the figure kinds that come with the figures: the factory
// builds the plain shapes, and a dragged vertex of a polyline, a closed
// polygon or a quadrilateral follows the mouse, that of a cyclic or conic
// polygon reshapes the polygon around it.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

DragRoutine DragQuadrangle;
DragRoutine DragCyclicPoly;
DragRoutine DragConicPoly;

// Puts the polyline and quadrilateral drags in the routine tables. The
// factory's builds come with the tables themselves (RegisterKindFunctions),
// the cyclic and conic polygons' drags with RegisterPolygonConstructions.
void RegisterFigureRoutines();
