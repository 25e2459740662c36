/*
 * Gives the registered views the cursor of the current stage and keeps the list that a refresh
 * walks. The first cursor request also fires a hook, once until the flag is reset. A view must
 * unregister before it dies, since the refresh calls through the stored pointers.
 */
#include "view/ViewCursor.h"

#include <algorithm>
#include <vector>

#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/StageCursors.h"
#include "view/ViewWidget.h"
#include "platform/Hooks.h"

namespace {

KVL_HOOK_SLOT(FirstCursorHook, s_firstCursorHook, "SetFirstCursorHook", "view/ViewCursor.h");
bool s_firstSetCursor = true;

std::vector<CKorvalineView*>& LiveViews()
{
    static std::vector<CKorvalineView*> views;
    return views;
}

} // namespace

void SetFirstCursorHook(FirstCursorHook hook) { s_firstCursorHook = hook; }

void ResetFirstCursorRequest() { s_firstSetCursor = true; }

void RegisterDrawingView(CKorvalineView* view) { LiveViews().push_back(view); }

void UnregisterDrawingView(CKorvalineView* view)
{
    auto& views = LiveViews();
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

bool IsLiveDrawingView(const CKorvalineView* view)
{
    const auto& views = LiveViews();
    // Only addresses are compared, so the pointer asked about may belong to a view already
    // destroyed.
    return view != nullptr && std::find(views.begin(), views.end(), view) != views.end();
}

void RefreshStageCursors()
{
    for (CKorvalineView* view : LiveViews())
        view->OnSetCursor();
}

int CKorvalineView::OnSetCursor()
{
    if (s_firstSetCursor) {
        // Cleared before the call, so a cursor request made from inside the hook does not run it
        // again. The request is spent even when no hook is bound.
        s_firstSetCursor = false;
        if (s_firstCursorHook != nullptr)
            s_firstCursorHook();
    }
    const CToolStage* stage = GetCurrentStage();
    const int id = stage != nullptr ? stage->m_cursor : 0;
    if (id == m_shownCursor)
        return id;
    m_shownCursor = id;
    if (m_widget != nullptr) {
        if (id != 0)
            m_widget->viewport()->setCursor(StageCursor(id));
        else
            m_widget->viewport()->unsetCursor();
    }
    return id;
}
