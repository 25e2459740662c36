#pragma once
// The stored form of an object value is the object's number in the current
// numbering: the object numbering's own, which start-up binds, unless a test
// installs another. Unbound, every object is written as none.
#include "platform/Types.h"

class CMyObj;

// The number written for a reference to an object that has no number (one
// outside the stored lists, or null): it never names an object, so such a
// reference reads back as none, never as the first object.
constexpr WORD kNoObjectNumber = 0xFFFF;

using VntObjectNumberFn = WORD (*)(CMyObj* obj);

void BindVntObjectNumbering(VntObjectNumberFn numberOf);
// Null restores the bound numbering.
void SetVntObjectNumbers(VntObjectNumberFn numberOf);

WORD VntObjectNumber(CMyObj* obj);
