#pragma once
// The routines of the objects derived from a conic or a circle: foci, axes,
// directrices, conjugate diameters, asymptotes, polar and pole, osculating
// circle, pivot point, the line pairs of the singular members of a pencil
// and the text of the conic's matrices. A pole at infinity and a pivot that
// cannot be found keep their point where it was, suppressed until they
// exist again.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

BuildRoutine BuildConicFoci;
BuildRoutine BuildConicAxes;
BuildRoutine BuildConicDirectrix;
BuildRoutine BuildAsymptotic;
BuildRoutine BuildConicConjDiam;
BuildRoutine BuildPolar;
BuildRoutine BuildPolarity;
BuildRoutine BuildOscillating;
BuildRoutine BuildConicPivot;
BuildRoutine BuildSingularConic;
BuildRoutine BuildConicMatrix;

UpdateRoutine UpdateConicFoci;
UpdateRoutine UpdateConicAxes;
UpdateRoutine UpdateConicDirectrix;
UpdateRoutine UpdateAsymptotic;
UpdateRoutine UpdateConicConjDiam;
UpdateRoutine UpdatePolar;
UpdateRoutine UpdatePolarity;
UpdateRoutine UpdateOscillating;
UpdateRoutine UpdateConicPivot;
UpdateRoutine UpdateSingularConic;

// Puts them in the routine tables.
void RegisterConicDerivedConstructions();
