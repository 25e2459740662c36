#include "shell/FrameBindings.h"

#include <QCursor>
#include <QToolTip>
#include <map>

#include "document/KorvalineDoc.h"
#include "language/LastError.h"
#include "language/ResultsBarHook.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "shell/ActiveObjects.h"
#include "shell/CommandBarWidget.h"
#include "shell/FrameAccessors.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrame.h"
#include "shell/PendingSettings.h"
#include "shell/PreferencesExchange.h"
#include "textobjects/TextCreation.h"
#include "view/KorvalineView.h"
#include "view/ToolTableShell.h"
#include "view/ViewCursor.h"

namespace {

std::map<int, int>& ToolUsage()
{
    static std::map<int, int> usage;
    return usage;
}

// "Δεν έχει επιλεγεί αντικείμενο ή δεν έχει ορισθεί όνομα!"
constexpr UINT kNothingToNameText = 1079;
constexpr int kVirtualKeyControl = 17;

// The active drawing's first view, without a message when there is none.
CView* FindActiveDrawingView()
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    return doc != nullptr ? doc->GetFirstView() : nullptr;
}

CMyObj* SingleSelected()
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    if (doc == nullptr || doc->m_selection.GetCount() != 1)
        return nullptr;
    return ObjectListToVector(doc->m_selection).front();
}

class FrameCommandBarActions : public CCommandBarActions {
public:
    void NameSelectedObject(const CString& text) override
    {
        CMyObj* obj = SingleSelected();
        switch (NameWithText(FindActiveDrawingView(), obj, text, IsKeyHeld(kVirtualKeyControl))) {
        case CommandBarTextNaming::Done: return;
        case CommandBarTextNaming::Failed: MessageBoxString(kNothingToNameText); return;
        case CommandBarTextNaming::NotText: break;
        }
        obj->m_name = text;
        obj->Update(false);
    }
    // The menu profile's records come with the menu profiles.
    int GetMenuRecordCount() override { return 0; }
    void GetMenuRecord(int /*n*/, int& commandId, CString& text) override
    {
        commandId = 0;
        text.Empty();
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
    void ColourSelectedObject(COLORREF colour) override
    {
        auto* shape = dynamic_cast<CShapeObj*>(SingleSelected());
        if (shape == nullptr)
            return;
        shape->m_pen.lopnColor = colour;
        shape->Update(false);
    }
};

FrameCommandBarActions s_commandBarActions;
CMainFrame* s_boundFrame = nullptr;

} // namespace

void RecordToolUse(int command)
{
    if (pending::CFreqTools::s_bUpdate != 0)
        ++ToolUsage()[command];
}

bool IsToolInRestrictedSet(int command)
{
    if (pending::CFreqTools::s_bRestrict == 0 || ToolUsage().empty())
        return true;
    return ToolUsage().count(command) != 0;
}

int GetToolUseCount(int command)
{
    const auto found = ToolUsage().find(command);
    return found != ToolUsage().end() ? found->second : 0;
}

void ClearToolUsage() { ToolUsage().clear(); }

void ShowStatusMessage(UINT id)
{
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    const CString text = LoadResString(id);
    if (!text.IsEmpty())
        frame->SetStatusText(text);
}

void ShowBalloonMessage(const CString& text, UINT /*icon*/)
{
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr || text.IsEmpty())
        return;
    QToolTip::showText(QCursor::pos(), text.ToQString(), frame);
}

void StoreFramePreferences() { ExchangePreferences(FALSE); }

void BindFrameHooks(CMainFrame* frame)
{
    s_boundFrame = frame;
    ToolTableShell shell = GetToolTableShell();
    shell.isToolAllowed = &IsToolInRestrictedSet;
    shell.recordToolUse = &RecordToolUse;
    shell.showBalloon = &ShowBalloonMessage;
    shell.showStatusMessage = &ShowStatusMessage;
    shell.showToolParameter = [](int command) { GetCommandLineBar().ShowToolParameterInCommandBar(command); };
    SetToolTableShell(shell);
    SetResultsBarShower([] {
        if (s_boundFrame == nullptr)
            return;
        s_boundFrame->ShowResultsBar(kResultsBarId);
        s_boundFrame->SetResultsText(LastErrorText);
    });
    GetCommandLineBar().SetActions(&s_commandBarActions);
    // The first cursor over a drawing recalls the tool the last run ended with.
    SetFirstCursorHook([] { ShowStatusMessage(static_cast<UINT>(CurrentMenuId())); });
}

void UnbindFrameHooks(CMainFrame* frame)
{
    if (s_boundFrame != frame)
        return;
    s_boundFrame = nullptr;
    ToolTableShell shell = GetToolTableShell();
    shell.isToolAllowed = nullptr;
    shell.recordToolUse = nullptr;
    shell.showBalloon = nullptr;
    shell.showStatusMessage = nullptr;
    shell.showToolParameter = nullptr;
    SetToolTableShell(shell);
    SetResultsBarShower(nullptr);
    GetCommandLineBar().SetActions(nullptr);
    SetFirstCursorHook(nullptr);
}
