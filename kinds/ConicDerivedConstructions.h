#pragma once
// The routines of the objects derived from a conic or a circle: foci, axes,
// directrices, conjugate diameters, asymptotes, polar and pole, osculating
// circle, pivot point, the line pairs of the singular members of a pencil
// and the text of the conic's matrices. A pole at infinity and a pivot that
// cannot be found keep their point where it was, suppressed until they
// exist again.
#include "core/Cmplx.h"

class CMyObj;

CMyObj* BuildConicFoci(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildConicAxes(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildConicDirectrix(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildAsymptotic(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildConicConjDiam(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildPolar(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildPolarity(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildOscillating(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildConicPivot(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildSingularConic(int kind, const Ccmplx* click, int keyFlags);
CMyObj* BuildConicMatrix(int kind, const Ccmplx* click, int keyFlags);

CMyObj* UpdateConicFoci(CMyObj* obj);
CMyObj* UpdateConicAxes(CMyObj* obj);
CMyObj* UpdateConicDirectrix(CMyObj* obj);
CMyObj* UpdateAsymptotic(CMyObj* obj);
CMyObj* UpdateConicConjDiam(CMyObj* obj);
CMyObj* UpdatePolar(CMyObj* obj);
CMyObj* UpdatePolarity(CMyObj* obj);
CMyObj* UpdateOscillating(CMyObj* obj);
CMyObj* UpdateConicPivot(CMyObj* obj);
CMyObj* UpdateSingularConic(CMyObj* obj);

// Puts them in the routine tables.
void RegisterConicDerivedConstructions();
