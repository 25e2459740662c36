#pragma once
// The routines of the division, ratio and harmonic constructions: points
// dividing a side, line or circle into equal parts, points at a fixed or
// measured ratio of a side or of two points, the measured ratio of three
// points, harmonic and cross-ratio points, the pair harmonic to two pairs
// and the traces of the cevians of a point (or their harmonic associates).
// A point whose position does not exist (a ratio of 1, a fourth point at
// infinity) stays where it was, suppressed, until it exists again.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CMyObj;

BuildRoutine BuildDivideSeg;
UpdateRoutine UpdateDivideSeg;
// The side form, over every side with Ctrl on a polygon-like figure.
BuildRoutine BuildRatio;
// The point form: the two picked points of the ratio tool.
BuildRoutine BuildRatioTwoPoints;
// The side form without tool stages; side counted from 1.
CMyObj* BuildRatioOnSide(CMyObj* object, int side, const Ccmplx& click);
// The midpoint of one side of object (a ratio point at one half), side
// counted from 1.
CMyObj* BuildMiddleOfSide(CMyObj* object, int side, const Ccmplx& click);
UpdateRoutine UpdateRatio;
BuildRoutine BuildRatio1;
UpdateRoutine UpdateRatio1;
BuildRoutine BuildRatio2;
UpdateRoutine UpdateRatio2;
BuildRoutine BuildRatio3;
UpdateRoutine UpdateRatio3;
BuildRoutine BuildHarmonic;
UpdateRoutine UpdateHarmonic;
BuildRoutine BuildHarmonicCommon;
UpdateRoutine UpdateHarmonicCommon;
// kCevianPoints, or kHarmonicAssociates with Ctrl.
BuildRoutine BuildCevianPoints;
UpdateRoutine UpdateCevianPoints;
UpdateRoutine UpdateHarmonicAssociates;

// The interpolation parameter of a ratio point from the setting and the
// held keys (F2 half, F3 golden, F5 2, F7 -1; Shift negates; F4 takes
// 1 - t; F6 reads t as a division ratio).
double RatioParameterFromKeys(int keyFlags);

// Puts them in the routine tables.
void RegisterDivisionRatioRoutines();
