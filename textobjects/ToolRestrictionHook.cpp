#include "textobjects/ToolRestrictionHook.h"

#include "platform/Hooks.h"

namespace {

ToolRestrictionHandler s_toolRestrictionHandler = nullptr;
[[maybe_unused]] const bool kToolRestrictionListed = ListHook(
    "SetToolRestrictionHandler", "textobjects/ToolRestrictionHook.h", [] { return s_toolRestrictionHandler != nullptr; });

} // namespace

void SetToolRestrictionHandler(ToolRestrictionHandler handler) { s_toolRestrictionHandler = handler; }

bool ApplyToolRestrictionFromText(const CStringArray& lines, int first)
{
    if (s_toolRestrictionHandler == nullptr)
        return false;
    s_toolRestrictionHandler(lines, first);
    return true;
}
