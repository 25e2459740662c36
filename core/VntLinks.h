#pragma once
// What a tagged value needs of the object numbering: the stored form of an
// object value is the object's number. The numbering installs its function at
// start-up; until then every object is written as 0.
#include "platform/Types.h"

class CMyObj;

using VntObjectNumberFn = WORD (*)(CMyObj* obj);

// Null restores the default.
void SetVntObjectNumbers(VntObjectNumberFn numberOf);

WORD VntObjectNumber(CMyObj* obj);
