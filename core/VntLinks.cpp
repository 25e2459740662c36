#include "core/VntLinks.h"
#include "core/FallbackHook.h"
#include "platform/Hooks.h"

namespace {
WORD NoObjectNumbering(CMyObj* /*obj*/) { return kNoObjectNumber; }

CFallbackHook<VntObjectNumberFn> s_objectNumberOf(&NoObjectNumbering);
[[maybe_unused]] const bool kVntNumberingHookListed =
    ListHook("BindVntObjectNumbering", "core/VntLinks.h", [] { return s_objectNumberOf.IsBound(); });
} // namespace

void BindVntObjectNumbering(VntObjectNumberFn numberOf) { s_objectNumberOf.Bind(numberOf); }

void SetVntObjectNumbers(VntObjectNumberFn numberOf) { s_objectNumberOf.Set(numberOf); }

WORD VntObjectNumber(CMyObj* obj) { return s_objectNumberOf.Current()(obj); }
