/*
 * Ties the main frame to the parts below it through callbacks: the tool table's shell, the
 * command-line bar's actions, the first-cursor hook and the view menus. BindFrameHooks fills those
 * hooks and UnbindFrameHooks empties the same ones. Most callbacks look up the main window anew on
 * each call and do nothing without one, so none of them captures a frame. The message functions
 * serve both as hooks and as direct calls.
 */
#include "shell/FrameBindings.h"

#include <QCursor>

#include "core/MenuProfile.h"
#include "dialogs/FreqTools.h"
#include "document/KorvalineDoc.h"
#include "objects/MyObj.h"
#include "platform/Messages.h"
#include "shell/ActionCommands.h"
#include "shell/ActiveObjects.h"
#include "shell/Balloon.h"
#include "shell/CommandBarObjects.h"
#include "shell/CommandBarWidget.h"
#include "shell/FrameAccessors.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrame.h"
#include "shell/MenuTable.h"
#include "shell/PendingSettings.h"
#include "shell/PreferencesExchange.h"
#include "view/KorvalineView.h"
#include "view/ToolTableShell.h"
#include "view/ViewCursor.h"
#include "view/ViewMenus.h"

namespace {

// "&Αλλαγή σταθερής ...": the fixed-angle dialog.

class FrameCommandBarActions : public CCommandBarActions {
public:
    void NameSelectedObject(const CString& text) override { NameSelectedObjectFromCommandBar(text); }
    int GetMenuRecordCount() override { return GetMenuItemList().GetCount(); }
    // Only a command record names a tool to run.
    void GetMenuRecord(int n, int& commandId, CString& text) override
    {
        // A null record still sets both outputs, to command 0 and an empty text, so the caller
        // never reads old values.
        const CMnItm* record = GetMenuItemList().GetAt(n);
        commandId = record != nullptr && record->m_type == kMenuRecordCommand ? record->m_id : 0;
        text = record != nullptr ? record->m_text : CString();
    }
    void RunToolCommand(int commandId) override
    {
        if (CMainFrame* frame = GetMainFrame())
            frame->Commands().OnToolCommand(commandId);
    }
    void ShowHelpContents() override
    {
        if (CMainFrame* frame = GetMainFrame())
            frame->OnHelpContents();
    }
    void ColourSelectedObject(COLORREF colour) override { ColourSelectedObjectFromCommandBar(colour); }
};

// The bar is given the address of this object, so it is static and outlives each frame that binds
// it.
FrameCommandBarActions s_commandBarActions;
// The frame of the latest BindFrameHooks, kept apart from GetMainFrame so that unbinding can tell
// whose hooks are in place.
CMainFrame* s_boundFrame = nullptr;

} // namespace

void ShowStatusMessage(UINT id)
{
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    const CString text = LoadResString(id);
    // An id without a text leaves the bar showing what it had.
    if (!text.IsEmpty())
        frame->SetStatusText(text);
}

void ShowToolPrompt(UINT command)
{
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    // The prompt's first line; a command without a prompt of its own is named,
    // so that the bar never keeps the prompt of the tool before.
    CString text = LoadResString(command);
    // "Line\nPick two points" is cut to "Line"; a text without a line break is kept whole.
    if (const int end = text.Find('\n'); end >= 0)
        text = text.Left(end);
    // Also reached when the text starts with a line break. The ampersand marks a menu's access
    // key, so "&Line" is shown as "Line".
    if (text.IsEmpty()) {
        text = CommandText(static_cast<int>(command));
        text.Remove('&');
    }
    frame->SetStatusText(text);
}

void ShowBalloonMessage(const CString& text, UINT icon, const CPoint* at)
{
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr || text.IsEmpty())
        return;
    // The given point is in client coordinates and has to be mapped; the cursor position is
    // already a screen position.
    const QPoint where = at != nullptr ? frame->mapToGlobal(QPoint(at->x, at->y)) : QCursor::pos();
    ShowBalloon(frame, where, text, icon);
}

void StoreFramePreferences() { ExchangePreferences(FALSE); }

void BindFrameHooks(CMainFrame* frame)
{
    s_boundFrame = frame;
    // The present shell is copied, changed and set back, so fields not named here keep what others
    // put in them.
    ToolTableShell shell = GetToolTableShell();
    shell.isToolAllowed = &IsToolInRestrictedSet;
    // The address is that of the lambda's own parameter and is good only during the call.
    shell.recordToolUse = [](int command) { RecordToolUse(&command); };
    shell.runAction = &RunActionCommand;
    // Passes no point, so balloons asked for by the tool table appear at the mouse cursor.
    shell.showBalloon = [](const CString& text, UINT icon) { ShowBalloonMessage(text, icon); };
    shell.showStatusMessage = &ShowToolPrompt;
    shell.showStatusText = [](const CString& text) {
        if (CMainFrame* frame = GetMainFrame())
            frame->SetStatusText(text);
    };
    shell.showToolParameter = [](int command) { GetCommandLineBar().ShowToolParameterInCommandBar(command); };
    SetToolTableShell(shell);
    GetCommandLineBar().SetActions(&s_commandBarActions);
    // The first cursor over a drawing recalls the tool the last run ended with.
    SetFirstCursorHook([] { ShowToolPrompt(static_cast<UINT>(CurrentMenuId())); });
    ViewMenuHooks menus = GetViewMenuHooks();
    // Reads the bound frame when it runs, not when it is set, so it follows a later binding.
    menus.activateFrame = [](CKorvalineView* view) {
        if (s_boundFrame != nullptr && view != nullptr)
            s_boundFrame->BringToFront(view->GetDocument());
    };
    SetViewMenuHooks(menus);
}

void UnbindFrameHooks(CMainFrame* frame)
{
    // If frame B was bound after frame A, A's late unbinding stops here and B keeps its hooks.
    if (s_boundFrame != frame)
        return;
    s_boundFrame = nullptr;
    // Clears just the fields that BindFrameHooks sets; a hook added there needs its line here too,
    // or it stays installed after the frame is gone.
    ToolTableShell shell = GetToolTableShell();
    shell.isToolAllowed = nullptr;
    shell.recordToolUse = nullptr;
    shell.runAction = nullptr;
    shell.showBalloon = nullptr;
    shell.showStatusMessage = nullptr;
    shell.showStatusText = nullptr;
    shell.showToolParameter = nullptr;
    SetToolTableShell(shell);
    GetCommandLineBar().SetActions(nullptr);
    SetFirstCursorHook(nullptr);
    ViewMenuHooks menus = GetViewMenuHooks();
    menus.activateFrame = nullptr;
    SetViewMenuHooks(menus);
}
