/*
 * Decides which picks the build routines work from. A scoped pick, if one is alive, hides the
 * running tool; otherwise the source set through SetCurrentToolSource is asked. The stage getters
 * go through that one choice and give null when there is no tool, so callers must test the result.
 */
#include "kinds/ToolPicks.h"

#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"
#include "platform/Hooks.h"

namespace {
KVL_HOOK_SLOT(CurrentToolSource, s_currentToolSource, "SetCurrentToolSource", "kinds/ToolPicks.h");
CToolPicks* s_scopedPicks = nullptr;
} // namespace

bool CStagePicks::IsInDocument(CMyObj* obj) const
{
    // A pick may have been deleted since it was made: it is looked up in the
    // drawing, never read.
    const CDrawingBase* doc = FindActiveDrawing();
    return obj != nullptr && doc != nullptr && doc->ContainsObject(obj);
}

bool CStagePicks::Accepts(const CMyObj* obj) const
{
    // An empty list of kinds accepts any object but null.
    return obj != nullptr && (m_acceptedKinds.IsEmpty() || m_acceptedKinds.IndexOf(obj->m_kind) >= 0);
}

void SetCurrentToolSource(CurrentToolSource source) { s_currentToolSource = source; }

CToolPicks* GetCurrentToolPicks()
{
    if (s_scopedPicks != nullptr)
        return s_scopedPicks;
    return s_currentToolSource != nullptr ? s_currentToolSource() : nullptr;
}

CScopedObjectPick::CScopedObjectPick(CMyObj* obj, int pointNumber, int secondPick, const Ccmplx& click,
                                     CView* view)
    : m_previous(s_scopedPicks)
{
    m_stage.m_view = view;
    m_stage.m_object = obj;
    m_stage.m_pointNumber = pointNumber;
    m_stage.m_secondPick = secondPick;
    m_stage.m_pickPoint = click;
    m_stage.m_pickList.AddTail(obj);
    // The list holds the index from 0, while m_pointNumber counts from 1.
    m_stage.m_pickPoints.Add(pointNumber - 1);
    m_stage.m_pickSeconds.Add(secondPick);
    m_stage.m_pickFlags.Add(0);
    s_scopedPicks = this;
}

// Scopes nest and must end in reverse order, or a destroyed pick would be restored.
CScopedObjectPick::~CScopedObjectPick() { s_scopedPicks = m_previous; }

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
