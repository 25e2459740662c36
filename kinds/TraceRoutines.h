#pragma once
// The routines of the trace of an object: a group of copies of an object A
// for evenly spaced positions of its driving point B between two points X1
// and X2 of B's carrier.
#include "core/Cmplx.h"

class CMyObj;

// Masters A, B, X1, X2 in one scheme; the group gets the bound count of
// members (unbound or null: 20). Null when the masters lie in different
// schemes or the group cannot be made.
CMyObj* BuildTrace(int kind, const Ccmplx* click, int keyFlags);
// The members take A's shape for B at equal arc lengths from X1 to X2; they
// stay as they were when that length cannot be measured on the carrier.
CMyObj* UpdateTrace(CMyObj* obj);

void BindTraceCount(const int* count);
