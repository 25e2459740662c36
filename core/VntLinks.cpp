#include "core/VntLinks.h"

namespace {
VntObjectNumberFn s_objectNumberOf = nullptr;
} // namespace

void SetVntObjectNumbers(VntObjectNumberFn numberOf) { s_objectNumberOf = numberOf; }

WORD VntObjectNumber(CMyObj* obj) { return s_objectNumberOf != nullptr ? s_objectNumberOf(obj) : 0; }
