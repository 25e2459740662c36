#include "core/VntLinks.h"
#include "platform/Hooks.h"

namespace {
WORD NoObjectNumbering(CMyObj* /*obj*/) { return kNoObjectNumber; }

VntObjectNumberFn s_boundNumberOf = &NoObjectNumbering;
VntObjectNumberFn s_objectNumberOf = &NoObjectNumbering;
[[maybe_unused]] const bool kVntNumberingHookListed =
    ListHook("BindVntObjectNumbering", "core/VntLinks.h", [] { return s_boundNumberOf != &NoObjectNumbering; });
} // namespace

void BindVntObjectNumbering(VntObjectNumberFn numberOf)
{
    s_boundNumberOf = numberOf != nullptr ? numberOf : &NoObjectNumbering;
    s_objectNumberOf = s_boundNumberOf;
}

void SetVntObjectNumbers(VntObjectNumberFn numberOf)
{
    s_objectNumberOf = numberOf != nullptr ? numberOf : s_boundNumberOf;
}

WORD VntObjectNumber(CMyObj* obj) { return s_objectNumberOf(obj); }
