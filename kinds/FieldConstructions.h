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

class CMyObj;
class CObList;

constexpr int kMaxVectorfieldSide = 200;
constexpr int kMaxOdeHalfCount = 100000;

CMyObj* BuildVectorfield(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateVectorfield(CMyObj* obj);
CMyObj* BuildApplyVectorfield(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateApplyVectorfield(CMyObj* obj);

CMyObj* BuildODESolution(int kind, const Ccmplx* click, int keyFlags);
// The second-order equation u'' = F(u, u') from five masters (field, u0,
// u'0, step, count), at the zero point; null when the count is no integer
// within the bound.
CMyObj* BuildODESolutionOneSecond(CObList& masters);
CMyObj* UpdateODESolution(CMyObj* obj);
CMyObj* UpdateODESolution2(CMyObj* obj);
CMyObj* UpdateODESolutionOneSecond(CMyObj* obj);

CMyObj* BuildApplyFunction(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateApplyFunction(CMyObj* obj);
CMyObj* BuildDerivative(int kind, const Ccmplx* click, int keyFlags);
// A derivative whose abscissa lies in no definition interval is hidden and
// keeps its last value.
CMyObj* UpdateDerivative(CMyObj* obj);
CMyObj* UpdateDerivative2(CMyObj* obj);
CMyObj* BuildMeanValue(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateMeanValue(CMyObj* obj);
CMyObj* BuildFunctionAffine(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateFunctionAffine(CMyObj* obj);
CMyObj* BuildCompoEnd(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateCompoEnd(CMyObj* obj);
// A program curve's globals from its number masters, then resampled.
CMyObj* UpdateFunctionPara(CMyObj* obj);
// A program curve is resampled in place, never moved.
CMyObj* DragCurve(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int keyFlags, int component);

void RegisterFieldConstructions();
