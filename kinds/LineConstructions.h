#pragma once
// The routines of the straight-line constructions: figures that follow the
// points they were dropped on, free segments, rays and lines, parallels and
// perpendiculars, perpendicular bisectors, Euler, Simson and trilinear-polar
// lines, polars of a point with respect to two lines, lines of an equation
// and the coefficients of a line, directed segments, segments up to an
// object, the fourth vertex of a parallelogram, the median, bisector and
// altitude groups, cevians, figures from a number and the length gauge.
#include "core/Cmplx.h"

class CMyObj;

// Each glued vertex of obj on its master's point, then the box.
CMyObj* UpdateSegment(CMyObj* obj);
// Ctrl: along the figure's own line; Shift: to a multiple of 45 degrees.
CMyObj* DragSegment(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

CMyObj* BuildParallel(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateParallel(CMyObj* obj);
CMyObj* DragParallel(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);
CMyObj* BuildAtOrthogonal(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateAtOrthogonal(CMyObj* obj);
CMyObj* BuildOrthogonal(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateOrthogonal(CMyObj* obj);
CMyObj* DragOrthogonal(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

CMyObj* BuildMiddleOrtho(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateMiddleOrtho(CMyObj* obj);
// The perpendicular bisector of side (counted from 1) of object, without a
// tool; the line or null.
CMyObj* BuildMiddleOrthoOf(CMyObj* object, int side);
CMyObj* BuildEulerLine(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateEulerLine(CMyObj* obj);
CMyObj* BuildPolar2Lines(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdatePolar2Lines(CMyObj* obj);
CMyObj* BuildSimson(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateSimson(CMyObj* obj);
CMyObj* BuildTrilinearPolar(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateTrilinearPolar(CMyObj* obj);

CMyObj* BuildLineEquation(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateLineEquation(CMyObj* obj);
CMyObj* BuildLineCoefficients(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateLineCoefficients(CMyObj* obj);
CMyObj* BuildSegmentDirected(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateSegmentDirected(CMyObj* obj);
CMyObj* BuildSegmentUpTo(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateSegmentUpTo(CMyObj* obj);
CMyObj* BuildParallelEq(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateParallelEq(CMyObj* obj);

// kMedian, kBisector and kHeight: the kind passed chooses the group.
CMyObj* BuildMedian(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateMedian(CMyObj* obj);
CMyObj* UpdateBisector(CMyObj* obj);
CMyObj* UpdateHeight(CMyObj* obj);
CMyObj* BuildCevian(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateCevian(CMyObj* obj);

// A segment from the origin of the value object's length, and points on
// the axes at its value; added to the drawing and bound to the value.
CMyObj* BuildNumToSegment(CMyObj* value);
CMyObj* BuildNumToX(CMyObj* value);
CMyObj* BuildNumToY(CMyObj* value);
CMyObj* UpdateNumToSegment(CMyObj* obj);
// A point placed by its number v on the x axis at (v, 0), on the y axis at
// (0, v).
CMyObj* UpdateNumToX(CMyObj* obj);
CMyObj* UpdateNumToY(CMyObj* obj);

CMyObj* BuildLengthGauge(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateLengthGauge(CMyObj* obj);

// The first value of a value object as a real (its list lengthened to one
// entry when empty); 0 for any other object.
double ValueOfObject(CMyObj* obj);

// Puts them in the routine tables.
void RegisterLineConstructionRoutines();
