#pragma once
// The conic constructions: conics through five points or touching five
// lines, from six coefficients, from directrix, focus and a point, from
// axes, foci and a length or a point, parabolas from vertex and focus or
// directrix and focus or through four points, rectangular and conjugate
// hyperbolas, the dual conic, a member of a conic family through a point
// and a level curve. The kinds that reclassify hand back the object that
// took the conic's place when its class changed.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

BuildRoutine BuildConic5Pts;
UpdateRoutine UpdateConic5Pts;
BuildRoutine BuildConic5Tans;
UpdateRoutine UpdateConic5Tans;
BuildRoutine BuildConicFromCoefficients;
UpdateRoutine UpdateConicFromCoefficients;
BuildRoutine BuildConicDFPt;
UpdateRoutine UpdateConicDFPt;
BuildRoutine BuildEllipseAB;
UpdateRoutine UpdateEllipseAB;
BuildRoutine BuildEllipseABL;
UpdateRoutine UpdateEllipseABL;
BuildRoutine BuildEllipseFPt;
UpdateRoutine UpdateEllipseFPt;
BuildRoutine BuildParabolaAx;
UpdateRoutine UpdateParabolaAx;
BuildRoutine BuildParabolaDF;
UpdateRoutine UpdateParabolaDF;
BuildRoutine BuildParabola4;
UpdateRoutine UpdateParabola4;
BuildRoutine BuildHyperbolaR;
UpdateRoutine UpdateHyperbolaR;
BuildRoutine BuildHyperbolaConj;
UpdateRoutine UpdateHyperbolaConj;
BuildRoutine BuildConicDual;
UpdateRoutine UpdateConicDual;
// Builds without the builder; on any failure it takes out what it made.
BuildRoutine BuildConicFamily;
UpdateRoutine UpdateConicFamily;
BuildRoutine BuildConicLevel;
UpdateRoutine UpdateConicLevel;

// Puts them in the routine tables.
void RegisterConicConstructions();
