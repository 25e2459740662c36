/*
 * Keeps one handler for tool restrictions and hands a text's lines to it; while none is set, or
 * after null was set, the request is answered with false.
 */
#include "textobjects/ToolRestrictionHook.h"

#include "platform/Hooks.h"

namespace {

KVL_HOOK_SLOT(ToolRestrictionHandler, s_toolRestrictionHandler, "SetToolRestrictionHandler",
              "textobjects/ToolRestrictionHook.h");

} // namespace

void SetToolRestrictionHandler(ToolRestrictionHandler handler) { s_toolRestrictionHandler = handler; }

bool ApplyToolRestrictionFromText(const CStringArray& lines, int first)
{
    if (s_toolRestrictionHandler == nullptr)
        return false;
    s_toolRestrictionHandler(lines, first);
    return true;
}
