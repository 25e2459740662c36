#pragma once
// Transformations read as vector fields, and function graphs: a field drawn
// as a grid of segments on a quadrilateral, an object displaced by the
// field, the solutions of the differential equations the field gives, and
// the point, derivatives, mean-value point, affine image and component ends
// of a function graph or program curve.
//
// Counts read from numbers (the field's grid, the solution's steps) are
// bounded: a count beyond the bound is refused and the result kept.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;
class CObList;

constexpr int kMaxVectorfieldSide = 200;
constexpr int kMaxOdeHalfCount = 100000;

BuildRoutine BuildVectorfield;
UpdateRoutine UpdateVectorfield;
BuildRoutine BuildApplyVectorfield;
UpdateRoutine UpdateApplyVectorfield;

BuildRoutine BuildODESolution;
// The second-order equation u'' = F(u, u') from five masters (field, u0,
// u'0, step, count), at the zero point; null when the count is no integer
// within the bound.
CMyObj* BuildODESolutionOneSecond(CObList& masters);
UpdateRoutine UpdateODESolution;
UpdateRoutine UpdateODESolution2;
UpdateRoutine UpdateODESolutionOneSecond;

BuildRoutine BuildApplyFunction;
UpdateRoutine UpdateApplyFunction;
BuildRoutine BuildDerivative;
// A derivative whose abscissa lies in no definition interval is hidden and
// keeps its last value.
UpdateRoutine UpdateDerivative;
UpdateRoutine UpdateDerivative2;
BuildRoutine BuildMeanValue;
UpdateRoutine UpdateMeanValue;
BuildRoutine BuildFunctionAffine;
UpdateRoutine UpdateFunctionAffine;
BuildRoutine BuildCompoEnd;
UpdateRoutine UpdateCompoEnd;
// A program curve's or scripted map's globals from its number masters; the
// program's computing statements run again, and a curve is resampled.
UpdateRoutine UpdateFunctionPara;
// A program curve is resampled in place, never moved.
DragRoutine DragCurve;

void RegisterFieldConstructions();
