#pragma once
// The routines of the division, ratio and harmonic constructions: points
// dividing a side, line or circle into equal parts, points at a fixed or
// measured ratio of a side or of two points, the measured ratio of three
// points, harmonic and cross-ratio points, the pair harmonic to two pairs
// and the traces of the cevians of a point (or their harmonic associates).
// A point whose position does not exist (a ratio of 1, a fourth point at
// infinity) stays where it was, suppressed, until it exists again.
#include "core/Cmplx.h"

class CMyObj;

CMyObj* BuildDivideSeg(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateDivideSeg(CMyObj* obj);
// The side form, over every side with Ctrl on a polygon-like figure.
CMyObj* BuildRatio(int kind, const Ccmplx* click, int keyFlags);
// The point form: the two picked points of the ratio tool.
CMyObj* BuildRatioTwoPoints(int kind, const Ccmplx* click, int keyFlags);
// The side form without tool stages; side counted from 1.
CMyObj* BuildRatioOnSide(CMyObj* object, int side, const Ccmplx& click);
// The midpoint of one side of object (a ratio point at one half), side
// counted from 1.
CMyObj* BuildMiddleOfSide(CMyObj* object, int side, const Ccmplx& click);
CMyObj* UpdateRatio(CMyObj* obj);
CMyObj* BuildRatio1(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateRatio1(CMyObj* obj);
CMyObj* BuildRatio2(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateRatio2(CMyObj* obj);
CMyObj* BuildRatio3(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateRatio3(CMyObj* obj);
CMyObj* BuildHarmonic(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateHarmonic(CMyObj* obj);
CMyObj* BuildHarmonicCommon(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateHarmonicCommon(CMyObj* obj);
// kCevianPoints, or kHarmonicAssociates with Ctrl.
CMyObj* BuildCevianPoints(int kind, const Ccmplx* click, int keyFlags);
CMyObj* UpdateCevianPoints(CMyObj* obj);
CMyObj* UpdateHarmonicAssociates(CMyObj* obj);

// The interpolation parameter of a ratio point from the setting and the
// held keys (F2 half, F3 golden, F5 2, F7 -1; Shift negates; F4 takes
// 1 - t; F6 reads t as a division ratio).
double RatioParameterFromKeys(int keyFlags);

// Puts them in the routine tables.
void RegisterDivisionRatioRoutines();
