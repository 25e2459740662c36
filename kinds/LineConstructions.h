#pragma once
// The routines of the straight-line constructions: figures that follow the
// points they were dropped on, free segments, rays and lines, parallels and
// perpendiculars, perpendicular bisectors, Euler, Simson and trilinear-polar
// lines, polars of a point with respect to two lines, lines of an equation
// and the coefficients of a line, directed segments, segments up to an
// object, the fourth vertex of a parallelogram, the median, bisector and
// altitude groups, cevians, figures from a number and the length gauge.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

// Each glued vertex of obj on its master's point, then the box.
UpdateRoutine UpdateSegment;
// Ctrl: along the figure's own line; Shift: to a multiple of 45 degrees.
DragRoutine DragSegment;

BuildRoutine BuildParallel;
UpdateRoutine UpdateParallel;
DragRoutine DragParallel;
BuildRoutine BuildAtOrthogonal;
UpdateRoutine UpdateAtOrthogonal;
BuildRoutine BuildOrthogonal;
UpdateRoutine UpdateOrthogonal;
DragRoutine DragOrthogonal;

BuildRoutine BuildMiddleOrtho;
UpdateRoutine UpdateMiddleOrtho;
// The perpendicular bisector of side (counted from 1) of object, without a
// tool; the line or null.
CMyObj* BuildMiddleOrthoOf(CMyObj* object, int side);
BuildRoutine BuildEulerLine;
UpdateRoutine UpdateEulerLine;
BuildRoutine BuildPolar2Lines;
UpdateRoutine UpdatePolar2Lines;
BuildRoutine BuildSimson;
UpdateRoutine UpdateSimson;
BuildRoutine BuildTrilinearPolar;
UpdateRoutine UpdateTrilinearPolar;

BuildRoutine BuildLineEquation;
UpdateRoutine UpdateLineEquation;
BuildRoutine BuildLineCoefficients;
UpdateRoutine UpdateLineCoefficients;
BuildRoutine BuildSegmentDirected;
UpdateRoutine UpdateSegmentDirected;
BuildRoutine BuildSegmentUpTo;
UpdateRoutine UpdateSegmentUpTo;
BuildRoutine BuildParallelEq;
UpdateRoutine UpdateParallelEq;

// kMedian, kBisector and kHeight: the kind passed chooses the group.
BuildRoutine BuildMedian;
UpdateRoutine UpdateMedian;
UpdateRoutine UpdateBisector;
UpdateRoutine UpdateHeight;
BuildRoutine BuildCevian;
UpdateRoutine UpdateCevian;

// A segment from the origin of the value object's length, and points on
// the axes at its value; added to the drawing and bound to the value.
CMyObj* BuildNumToSegment(CMyObj* value);
CMyObj* BuildNumToX(CMyObj* value);
CMyObj* BuildNumToY(CMyObj* value);
UpdateRoutine UpdateNumToSegment;
// A point placed by its number v on the x axis at (v, 0), on the y axis at
// (0, v).
UpdateRoutine UpdateNumToX;
UpdateRoutine UpdateNumToY;

BuildRoutine BuildLengthGauge;
UpdateRoutine UpdateLengthGauge;

// The first value of a value object as a real (its list lengthened to one
// entry when empty); 0 for any other object.
double ValueOfObject(CMyObj* obj);

// Puts them in the routine tables.
void RegisterLineConstructionRoutines();
