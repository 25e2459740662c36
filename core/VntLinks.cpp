#include "core/VntLinks.h"

#include "objects/ObjectNumbering.h"

namespace {
VntObjectNumberFn s_objectNumberOf = &GetStoredObjectNumber;
} // namespace

void SetVntObjectNumbers(VntObjectNumberFn numberOf)
{
    s_objectNumberOf = numberOf != nullptr ? numberOf : &GetStoredObjectNumber;
}

WORD VntObjectNumber(CMyObj* obj) { return s_objectNumberOf(obj); }
