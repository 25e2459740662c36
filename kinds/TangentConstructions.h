#pragma once
// The tangency constructions: tangent lines from a point and at a point,
// circles centred at a point touching a line or circle, circles touching a
// line or circle at a point, circles through points touching lines or
// circles, and the circles touching three lines or circles. The groups keep
// their members and suppress those beyond the present number of solutions;
// the kinds ending in Sel make one circle that follows one solution.
#include "core/Cmplx.h"

class CMyObj;

CMyObj* BuildTangentFrom(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateTangentFrom(CMyObj* obj);
CMyObj* BuildTangentCentered(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateTangentCentered(CMyObj* obj);
CMyObj* BuildTangentAt(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateTangentAt(CMyObj* obj);
CMyObj* BuildTangent2At(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateTangent2At(CMyObj* obj);
CMyObj* BuildTangent2Pts(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateTangent2Pts(CMyObj* obj);
CMyObj* BuildPoint2Circles(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdatePoint2Circles(CMyObj* obj);
CMyObj* BuildPoint2CirclesSel(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdatePoint2CirclesSel(CMyObj* obj);
CMyObj* Build3CirclesTangent(int kind, const Ccmplx* click, int keyFlags);
CMyObj* Update3CirclesTangent(CMyObj* obj);
// With no solution near the click: a beep, null, and nothing left behind.
CMyObj* Build3CirclesTangentSel(int kind, const Ccmplx* click, int keyFlags);
CMyObj* Update3CirclesTangentSel(CMyObj* obj);
CMyObj* BuildTwoPointsTangent(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateTwoPointsTangent(CMyObj* obj);

// Puts them in the routine tables.
void RegisterTangentConstructions();
