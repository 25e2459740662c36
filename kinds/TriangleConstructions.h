#pragma once
// The routines of the triangles: the triangle tool's second stage (with
// Shift the isosceles, with Ctrl the right triangle), the triangle of two
// prescribed angles, the diagonal triangle of two segments, the triangle of
// three measured values, and the drag rules that keep each class's shape
// while a vertex follows the mouse.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

BuildRoutine BuildTriangle;
// The angle pair by the first function key held: F2 (pi/3, pi/6), F3
// (pi/6, pi/6), F4 (pi/4, pi/4), F5 (2pi/5, 2pi/5), F6 (pi/3, pi/3); none:
// CFixTria::s_presetAngles. Impossible angles: a message and nothing kept.
BuildRoutine BuildFixTriangle;
BuildRoutine BuildComplete;
UpdateRoutine UpdateComplete;
BuildRoutine BuildTriangle3;
UpdateRoutine UpdateTriangle3;

DragRoutine DragTriangle;
DragRoutine DragOrTriangle;
DragRoutine DragIsTriangle;
DragRoutine DragFixTriangle;

// Puts them in the routine tables.
void RegisterTriangleConstructions();
