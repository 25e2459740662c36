#pragma once
// The stored form of an object value is the object's number in the current
// numbering. Tests may install a numbering of their own.
#include "platform/Types.h"

class CMyObj;

using VntObjectNumberFn = WORD (*)(CMyObj* obj);

// Null restores the object numbering's own.
void SetVntObjectNumbers(VntObjectNumberFn numberOf);

WORD VntObjectNumber(CMyObj* obj);
