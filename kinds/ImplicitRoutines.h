#pragma once
// The routines of the level curves: the implicit curve of the points at
// which a value computed from a point vanishes (in the visible world or
// within a rectangle), the level points on a line and the level curve
// through a point.
#include <vector>

#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"
#include "platform/ObList.h"

class CMyObj;

// Masters: the point P, the value V computed from it (and the rectangle).
// Null, with nothing left in the drawing, when P is free, V is not built
// from P's figure or nothing is traced.
BuildRoutine BuildImplicit;
// The same without a tool, on the masters given in that order (P, V and,
// for the restricted kind, the rectangle). A restricted curve is traced
// over its whole rectangle at once, as every later update sweeps it, so
// that a branch away from the vertical through P is found too.
CMyObj* BuildImplicitOf(int kind, const std::vector<CMyObj*>& masters);
// Traced again only while the curve's update flag is on, and never while
// the current tool stage holds P.
UpdateRoutine UpdateImplicit;
// The rectangle swept again at every update (not while P is dragged).
UpdateRoutine UpdateImplicitRestricted;

// The selected point, value and line: a group of the line's points where
// the value takes its present value.
CMyObj* BuildImplicitOnLine(CObList& selection);
UpdateRoutine UpdateImplicitOnLine;
// The selected point and value: the polyline along which the value keeps
// its present value, with two new list objects holding the step and count.
CMyObj* BuildImplicitThrough(CObList& selection);
UpdateRoutine UpdateImplicitThrough;

// The settings that a new level curve's step and count lists start from;
// unbound (or null) 0.1 and 50.
void BindLevelCurveDefaults(const double* step, const int* count);

void RegisterImplicitRoutines();
