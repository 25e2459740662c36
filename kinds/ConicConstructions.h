#pragma once
// The conic constructions: conics through five points or touching five
// lines, from six coefficients, from directrix, focus and a point, from
// axes, foci and a length or a point, parabolas from vertex and focus or
// directrix and focus or through four points, rectangular and conjugate
// hyperbolas, the dual conic, a member of a conic family through a point
// and a level curve. The kinds that reclassify hand back the object that
// took the conic's place when its class changed.
#include "core/Cmplx.h"

class CMyObj;

CMyObj* BuildConic5Pts(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateConic5Pts(CMyObj* obj);
CMyObj* BuildConic5Tans(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateConic5Tans(CMyObj* obj);
CMyObj* BuildConicFromCoefficients(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateConicFromCoefficients(CMyObj* obj);
CMyObj* BuildConicDFPt(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateConicDFPt(CMyObj* obj);
CMyObj* BuildEllipseAB(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateEllipseAB(CMyObj* obj);
CMyObj* BuildEllipseABL(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateEllipseABL(CMyObj* obj);
CMyObj* BuildEllipseFPt(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateEllipseFPt(CMyObj* obj);
CMyObj* BuildParabolaAx(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateParabolaAx(CMyObj* obj);
CMyObj* BuildParabolaDF(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateParabolaDF(CMyObj* obj);
CMyObj* BuildParabola4(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateParabola4(CMyObj* obj);
CMyObj* BuildHyperbolaR(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateHyperbolaR(CMyObj* obj);
CMyObj* BuildHyperbolaConj(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateHyperbolaConj(CMyObj* obj);
CMyObj* BuildConicDual(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateConicDual(CMyObj* obj);
// Builds without the builder; on any failure it takes out what it made.
CMyObj* BuildConicFamily(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateConicFamily(CMyObj* obj);
CMyObj* BuildConicLevel(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateConicLevel(CMyObj* obj);

// Puts them in the routine tables.
void RegisterConicConstructions();
