/*
 * Turns an object reference into its stored number by calling one replaceable function, shared by
 * the whole program; binding and setting only change which function the next lookup calls.
 */
#include "core/VntLinks.h"
#include "core/FallbackHook.h"
#include "platform/Hooks.h"

namespace {
WORD NoObjectNumbering(CMyObj* /*obj*/) { return kNoObjectNumber; }

CFallbackHook<VntObjectNumberFn> s_objectNumberOf(&NoObjectNumbering);
const ListedHook kVntNumberingHookListed(
    "BindVntObjectNumbering", "core/VntLinks.h", s_objectNumberOf, [](const auto& h) { return h.IsBound(); });
} // namespace

void BindVntObjectNumbering(VntObjectNumberFn numberOf) { s_objectNumberOf.Bind(numberOf); }

void SetVntObjectNumbers(VntObjectNumberFn numberOf) { s_objectNumberOf.Set(numberOf); }

WORD VntObjectNumber(CMyObj* obj) { return s_objectNumberOf.Current()(obj); }
