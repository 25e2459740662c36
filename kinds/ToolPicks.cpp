#include "kinds/ToolPicks.h"

#include "objects/DrawingBase.h"

namespace {
CurrentToolSource s_currentToolSource = nullptr;
} // namespace

bool CStagePicks::IsInDocument(CMyObj* obj) const
{
    return obj != nullptr && obj->m_doc != nullptr && obj->m_doc->ContainsObject(obj);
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
