#pragma once
// The routines of the point kinds: free points, points sliding on a carrier,
// defining points glued to other objects' points, diameters glued to two
// points, intersections of two curves, rods of fixed length and the second
// intersection of a line with a circle or conic.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

// The point moves to the first master's point that parameter 1 names.
UpdateRoutine UpdatePoint;
DragRoutine DragPoint;
// The second drag routine of the point (kinds/PointDrop.cpp): with Shift
// the released point drops onto the nearest outline, bound to it; null
// when the drawing shows nothing else.
DragRoutine Drag2Point;

// The point on its carrier (first master) at the carrier's parameters: the
// angle on a circle, the fraction of an arc, (t, side, component) on a
// straight-edged figure; on a conic its projection, on the other curves the
// nearest outline point to where the point stands.
UpdateRoutine UpdatePointOn;

// The update routine of obj's own class kind, or obj unchanged without one.
UpdateRoutine UpdatePointMatch;
// Point 1 on the first master's point, the centre halfway to the last's.
UpdateRoutine UpdateDiameterMatch;
// Glues the point picked on the first stage's object onto the point picked
// on the second's; null when the pair cannot be glued.
BuildRoutine BuildPointMatchEx;

BuildRoutine BuildIntersection;
UpdateRoutine UpdateIntersection;

BuildRoutine BuildStick;
UpdateRoutine UpdateStick;

BuildRoutine BuildOtherPoint;
UpdateRoutine UpdateOtherPoint;

// Adds (Ctrl: removes) the more-points step of sample points to the conic
// picked at the tool's first stage; that conic, or null.
BuildRoutine BuildMorePoints;

// Puts them in the routine tables.
void RegisterPointRoutines();
