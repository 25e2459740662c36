#pragma once
// The Pascal configuration of six points (the 60 lines of the 60 hexagons
// through them) and of five points (60 lines of the pentagons with a
// doubled vertex): a group of 60 lines behind one hide control, each line
// named after its hexagon.
#include <vector>

#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"
#include "platform/CString.h"

class CMyObj;

// Row k names the hexagon P0 P(r0) .. P(r4) of the six points.
extern const int s_pascalHexagons[60][5];
// The 12 pentagons through the points 0 .. 4, each once.
extern const int s_pascalPentagons[12][5];

// The line of hexagon i through the first two intersections of opposite
// sides that exist; false, out unchanged, with fewer than two.
bool GetPascalLine6(int i, const Ccmplx P[6], Ccmplx out[2]);
// Line i of the five-point variant; false, out unchanged, without both
// intersections.
bool GetPascalLine5(int i, const Ccmplx P[5], Ccmplx out[2]);
void FormatPascalLabel6(int i, CString& out);
void FormatPascalLabel5(int i, CString& out);

// Puts the objects behind one new hide control of the current view,
// captioned, and hides them; false when no control can be made.
using HideControlMaker = bool (*)(const std::vector<CMyObj*>& objects, const CString& caption);
void SetHideControlMaker(HideControlMaker maker);

BuildRoutine BuildPascalLines;
BuildRoutine BuildPascalLines5;
UpdateRoutine UpdatePascalLines;
UpdateRoutine UpdatePascalLines5;

// Puts them in the routine tables.
void RegisterPascalConstructions();
