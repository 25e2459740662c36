#pragma once
// The tangency constructions: tangent lines from a point and at a point,
// circles centred at a point touching a line or circle, circles touching a
// line or circle at a point, circles through points touching lines or
// circles, and the circles touching three lines or circles. The groups keep
// their members and suppress those beyond the present number of solutions;
// the kinds ending in Sel make one circle that follows one solution.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

BuildRoutine BuildTangentFrom;
UpdateRoutine UpdateTangentFrom;
BuildRoutine BuildTangentCentered;
UpdateRoutine UpdateTangentCentered;
BuildRoutine BuildTangentAt;
UpdateRoutine UpdateTangentAt;
BuildRoutine BuildTangent2At;
UpdateRoutine UpdateTangent2At;
BuildRoutine BuildTangent2Pts;
UpdateRoutine UpdateTangent2Pts;
BuildRoutine BuildPoint2Circles;
UpdateRoutine UpdatePoint2Circles;
BuildRoutine BuildPoint2CirclesSel;
UpdateRoutine UpdatePoint2CirclesSel;
BuildRoutine Build3CirclesTangent;
UpdateRoutine Update3CirclesTangent;
// With no solution near the click: a beep, null, and nothing left behind.
BuildRoutine Build3CirclesTangentSel;
UpdateRoutine Update3CirclesTangentSel;
BuildRoutine BuildTwoPointsTangent;
UpdateRoutine UpdateTwoPointsTangent;

// Puts them in the routine tables.
void RegisterTangentConstructions();
