#include "kinds/ToolPicks.h"

#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"
#include "platform/Hooks.h"

namespace {
CurrentToolSource s_currentToolSource = nullptr;
[[maybe_unused]] const bool kToolSourceHookListed =
    ListHook("SetCurrentToolSource", "kinds/ToolPicks.h", [] { return s_currentToolSource != nullptr; });
} // namespace

bool CStagePicks::IsInDocument(CMyObj* obj) const
{
    // A pick may have been deleted since it was made: it is looked up in the
    // drawing, never read.
    const CDrawingBase* doc = FindActiveDrawing();
    return obj != nullptr && doc != nullptr && doc->ContainsObject(obj);
}

void SetCurrentToolSource(CurrentToolSource source) { s_currentToolSource = source; }

CToolPicks* GetCurrentToolPicks() { return s_currentToolSource != nullptr ? s_currentToolSource() : nullptr; }

CStagePicks* GetCurrentToolStagePicks(int i)
{
    const CToolPicks* tool = GetCurrentToolPicks();
    return tool != nullptr ? tool->GetStagePicks(i) : nullptr;
}

CStagePicks* GetCurrentStagePicks()
{
    const CToolPicks* tool = GetCurrentToolPicks();
    return tool != nullptr ? tool->GetCurrentStagePicks() : nullptr;
}
