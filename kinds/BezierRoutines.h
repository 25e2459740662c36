#pragma once
// The routines of the two Bezier kinds: the glued control points copied
// from their masters with the joins kept smooth, the editing drag, and the
// drag by which the point being placed follows the mouse.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

// Each glue record (master position, point number, control-point index)
// copies the master's point onto the control point; then the handle after
// every interior anchor mirrors the one before it, and a closed chain's last
// handle mirrors P1 through P0. Records that name no master, no point of it
// or no control point are skipped.
UpdateRoutine UpdateBezier;
// The editing rule of the curve (a quadratic spline moves the one point).
DragRoutine DragBezier;
// The last defining point follows the mouse.
DragRoutine DragLastPoint;

void RegisterBezierRoutines();
