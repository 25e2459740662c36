// The routing of the main frame's commands: the active document first, then
// the frame's style and tool commands, the bars, help and small dialogs,
// then the application's file commands.
#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QToolBar>

#include "core/StandIn.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/ListDlg.h"
#include "dialogs/PointMarkDlg.h"
#include "dialogs/ProgramBrowser.h"
#include "dialogs/ThickDlg.h"
#include "dialogs/TipDlg.h"
#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/CommandBarWidget.h"
#include "shell/CommandHints.h"
#include "shell/CommandLineBar.h"
#include "shell/ContextMenu.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/FrameAccessors.h"
#include "shell/FrameCommands.h"
#include "shell/MenuTable.h"
#include "shell/OpenFileDialog.h"
#include "shell/ParametersDlg.h"
#include "textobjects/ListDefinition.h"
#include "view/KorvalineView.h"
#include "view/Recorder.h"
#include "view/TextCommands.h"
#include "view/ScriptDoc.h"
#include "view/ScriptView.h"
#include "view/ViewPrint.h"

namespace {

// Drawing bars toggled by 4941-4945 and program bars by 4951-4957 (4956 is
// the program browser).
constexpr FrameBar kToggledDrawingBars[] = {kMainToolbarBar, kStatusBarBar, kLineToolbarBar, kCommandLineBarBar,
                                            kStyleBarBar};
// The place of 4956 holds kFrameBarCount, so ToggledBar reports no bar for it and the command goes
// on to open the program browser. The gap must stay: 4957 - 4951 = 6 has to reach the results bar.
constexpr FrameBar kToggledProgramBars[] = {kProgramToolbarBar, kSecondStatusBar, kTemplatesComboBar,
                                            kMathComboBar,      kBuiltinComboBar, kFrameBarCount,
                                            kResultsBarBar};

// The program browser: 4525 of the drawing menus, 4956 of the program bars.
constexpr UINT kProgramBrowserCommand = 4525;
constexpr UINT kProgramBrowserBarCommand = 4956;
// A new motor in the active drawing view (a beep without one).
constexpr UINT kNewMotorCommand = 3895;
constexpr UINT kListDialogCommand = 3510;
constexpr UINT kLogoAndFrameCommand = 5163;
// The insert buttons of the combo bars: a language template (string 301 +
// index), a math function's signature (string 201 + index), a built-in.
constexpr UINT kFirstInsertCommand = 5501;
constexpr UINT kLastInsertCommand = 5503;
// Bold, italic, underline, strike-out of the style bar.
constexpr UINT kFirstEmphasisCommand = 5261;
constexpr UINT kLastEmphasisCommand = 5264;

// Finds the bar that a command shows or hides; kFrameBarCount means that the id is not a toggle.
// Both 4945 and 4958 reach the style bar, but 4958 clears the record flag, so its change is not
// written to m_wanted.
FrameBar ToggledBar(UINT id, bool* record)
{
    *record = true;
    if (id >= 4941 && id <= 4945)
        return kToggledDrawingBars[id - 4941];
    if (id >= 4951 && id <= 4957)
        return kToggledProgramBars[id - 4951];
    if (id == 4958) {
        *record = false;
        return kStyleBarBar;
    }
    return kFrameBarCount;
}

bool IsPrintCommand(UINT id) { return id >= kPrintSetupCommand && id <= kPrintPreviewCommand; }

// The active tab's drawing view; null over a program or without a tab.
CKorvalineView* ActiveTabDrawingView(const CMainFrame& frame)
{
    CChildFrame* child = frame.GetActiveChild();
    return child != nullptr ? child->GetDrawingView() : nullptr;
}

} // namespace

// Both ends of a range are included. RouteCommand turns away any id that is neither here nor a
// frame tool command, so a new case in RouteFrameCommand or RouteAppCommand stays unreachable
// until its id is listed. The third value is set for the ranges whose menu entries are filled in
// at run time.
const std::vector<CommandRange>& CMainFrame::OwnCommandRanges()
{
    static const std::vector<CommandRange> ranges = {
        // The frame's command map (CFrameCommands).
        {kFirstTransformationItem, kLastTransformationItem, true},
        {kFirstUserToolItem, kLastUserToolItem, true},
        {kFirstColourButton, kNoColourButton},
        {kTargetOutline, kTargetAxes},
        {kFirstLineWidth, kLastLineWidth},
        {kFirstLineStyle, kLastLineStyle},
        {kThicknessDialogCommand, kThicknessDialogCommand},
        {5261, 5267},
        {5443, 5443},
        {5325, 5327},
        {5320, 5320},
        {5164, 5164},
        {3592, 3592},
        {3594, 3595},
        {5541, 5542},
        {5554, 5554},
        {kSplitCommand, kSplitCommand},
        // The frame's own routing.
        {kNewMotorCommand, kNewMotorCommand},
        {kFirstInsertCommand, kLastInsertCommand},
        {3898, 3899},
        {4521, 4525},
        {32773, 32773},
        {4941, 4945},
        {kZoomInCommand, kZoomOutCommand},
        {4951, 4958},
        {5549, 5551},
        {5506, 5506},
        {kLogoAndFrameCommand, kLogoAndFrameCommand},
        {kListDialogCommand, kListDialogCommand},
        {32771, 32771},
        {57664, 57665},
        {kStartRecordingCommand, kStartPlaybackCommand},
        {kPrintSetupCommand, kPrintPreviewCommand},
        // The application's.
        {kFirstRecentFileCommand, kFirstRecentFileCommand + kRecentFileCommandCount - 1, true},
        {57600, 57601},
        {5597, 5598},
        {5593, 5593},
        {5595, 5595},
        {3401, 3401},
        {5342, 5342},
        {5600, 5600},
        {4498, 4498},
    };
    return ranges;
}

// Tells whether the frame or the application takes the command at all, whatever document is active
// and whether or not it is enabled just now.
bool CMainFrame::HandlesCommand(UINT id)
{
    for (const CommandRange& range : OwnCommandRanges()) {
        if (id >= range.first && id <= range.last)
            return true;
    }
    return IsFrameToolCommand(id);
}

// Offers the command to one handler after another and stops at the first that returns true; false
// means that nobody took it. With a program in front no drawing is asked, even if one is open
// behind it. UpdateCommandUI asks the documents and the frame in the same order, so the two should
// be changed together.
bool CMainFrame::RouteCommand(UINT id)
{
    if (id == kNewMotorCommand) {
        CreatePlacedMotor();
        return true;
    }
    CChildFrame* child = GetActiveChild();
    if (CScriptDoc* program = child != nullptr ? child->GetProgram() : nullptr) {
        // The program has the first say. The emphasis and insert handling below sees only what it
        // declines.
        if (program->OnCommand(id))
            return true;
        // The style bar's emphasis buttons invert the editor style's flag
        // and work on the program's selection.
        if (id >= kFirstEmphasisCommand && id <= kLastEmphasisCommand) {
            CTextStyle* style = GetEditorTextStyle();
            BYTE* flags[4] = {&style->m_bold, &style->m_italic, &style->m_underline, &style->m_strikeOut};
            // The flags are listed in the order of the command ids, so 5262 - 5261 = 1 selects
            // italic.
            BYTE& flag = *flags[id - kFirstEmphasisCommand];
            flag = flag != 0 ? 0 : 1;
            // The field number is the same offset plus 2: bold passes 2 and strike-out passes 5.
            // The style field constants must keep this order.
            program->ApplyCharFormat(style, id - kFirstEmphasisCommand + 2);
            return true;
        }
        if (id >= kFirstInsertCommand && id <= kLastInsertCommand) {
            // Command 5501 + n reads the combo that BuildComboBars stored at index n.
            const int bar = static_cast<int>(id - kFirstInsertCommand);
            // For the first two combos the index leads to a string: the fourth template, index 3,
            // loads string 304 and the fourth signature string 204. The text inserted can
            // therefore differ from the entry shown. A built-in is inserted under its displayed
            // name.
            const int index = m_combos[bar]->currentIndex();
            CString text;
            if (bar == 0)
                text = LoadResString(kFirstTemplateText + static_cast<UINT>(index));
            else if (bar == 1)
                text = LoadResString(kFirstSignatureText + static_cast<UINT>(index));
            else
                text = CString::FromQString(m_combos[bar]->currentText());
            child->GetProgramView()->InsertTemplate(text);
            return true;
        }
    } else if (CKorvalineDoc* doc = FindActiveDrawingDoc(); doc != nullptr && doc->OnCommand(id)) {
        return true;
    }
    // Stops ids that belong to nobody before the frame's handlers are tried.
    if (!HandlesCommand(id))
        return false;
    if (id == 5541) {
        // The switch, then the focused program view.
        m_commands.OnCommand(id);
        // The switch is read only after the command has run, so the view receives the new setting.
        // Only the active tab's view is told here.
        if (CScriptView* view = child != nullptr ? child->GetProgramView() : nullptr)
            view->EnableSyntaxColouring(s_syntaxColouring != 0 ? TRUE : FALSE);
        return true;
    }
    if (m_commands.OnCommand(id))
        return true;
    if (RouteMenuCommand(id))
        return true;
    if (RouteFrameCommand(id))
        return true;
    return RouteAppCommand(id);
}

bool CMainFrame::RouteFrameCommand(UINT id)
{
    bool record = true;
    if (const FrameBar bar = ToggledBar(id, &record); bar != kFrameBarCount) {
        // The new state is the opposite of what is on screen, not of m_wanted, so the command does
        // what the user expects even after a bar was closed through Qt's own menu.
        const bool show = !IsBarShown(bar);
        SetBarShown(bar, show);
        // Recording the choice is what makes the bar follow its mode from now on: OnChildActivated
        // skips bars whose mark is 0.
        if (record)
            m_wanted[bar] = show ? 1 : 0;
        return true;
    }
    switch (id) {
    case 5549:
        OnHelpContents();
        return true;
    case 5550:
        OnHelpSearch();
        return true;
    case 5551:
        OnHelpVocabulary();
        return true;
    case 5506:
        GetCommandLineBar().RunCommandBarEntry();
        return true;
    case kLogoAndFrameCommand:
        // Without a drawing in front nothing is created, but the command still counts as handled
        // and does not go on to the application.
        if (CKorvalineDoc* doc = DrawingInFront())
            CreateLogoAndFrame(doc->GetFirstView());
        return true;
    case 4521:
        RunParametersDialog();
        return true;
    case 4524:
        RunPointMarkDialog();
        return true;
    case kProgramBrowserCommand:
    case kProgramBrowserBarCommand:
        ShowProgramBrowser();
        return true;
    case kListDialogCommand:
        RunListDialog(GetListDefinition().listKind);
        return true;
    case 32771:
        ShowTipsDialog();
        return true;
    case 57664:
        ShowAboutDialog();
        return true;
    case 57665:
        // Goes through Qt's normal closing, so the window's close event can still refuse.
        close();
        return true;
    case kStartRecordingCommand:
    case kStopRecordingCommand:
    case kStartPlaybackCommand:
        return OnRecorderCommand(id);
    case kZoomInCommand:
    case kZoomOutCommand:
        if (CKorvalineView* view = ActiveTabDrawingView(*this))
            view->ZoomAboutCursor(id == kZoomInCommand);
        return true;
    default:
        break;
    }
    // Must be tested before the print range below, because the set-up command lies inside that
    // range and would otherwise require an active drawing.
    if (id == kPrintSetupCommand) {
        // The printer's set-up needs no drawing.
        GetAppPrinter().RunSetupDialog(this);
        return true;
    }
    if (IsPrintCommand(id)) {
        // The drawing view prints; without an active drawing there is
        // nothing to print (message 805).
        if (auto* view = dynamic_cast<CKorvalineView*>(GetActiveView(true)))
            view->OnPrintCommand(id);
        return true;
    }
    return false;
}

// The last stop for a command. The cases that need the application object do nothing when it is
// null, yet still report the command as handled.
bool CMainFrame::RouteAppCommand(UINT id)
{
    CKorvalineApp* app = GetApp();
    if (id >= kFirstRecentFileCommand && id < kFirstRecentFileCommand + kRecentFileCommandCount) {
        if (app == nullptr)
            return true;
        // Reverses the numbering of FillRecentFiles: the base id plus 2 is the third file.
        const int index = static_cast<int>(id) - kFirstRecentFileCommand;
        CRecentFileList& files = app->GetRecentFiles();
        // A file that cannot be opened is dropped from the list, so the menu does not offer it
        // again. An index past the end of the list is ignored.
        if (index < files.GetCount() && app->OpenDocumentFile(files[index]) == nullptr)
            files.Remove(index);
        return true;
    }
    switch (id) {
    case 57600:
        if (app != nullptr)
            app->OnFileNew();
        return true;
    case 5597:
        if (app != nullptr)
            app->OnFileNewDrawing();
        return true;
    case 5598:
    case 5593:
        if (app != nullptr)
            app->OnFileNewProgram();
        return true;
    case 5595:
        OnFileOpenProgram();
        return true;
    case 3401:
    case 5342:
        OnFileOpenDrawing();
        return true;
    case 5600:
        OnFileOpenProgram();
        return true;
    case 57601: {
        // By the kind of the document in front, not by whether some drawing
        // exists behind it.
        int kind = kKindNone;
        GetActiveDocAndKind(&kind);
        if (kind == kKindDrawing)
            OnFileOpenDrawing();
        else if (kind == kKindProgram)
            OnFileOpenProgram();
        else
            OpenDrawingFromAppFolder();
        return true;
    }
    case 4498:
        CKorvalineApp::OnToggleHover();
        return true;
    default:
        return false;
    }
}

// Sets the state of the frame's own commands and returns false for ids it does not know, leaving
// their state untouched.
bool CMainFrame::UpdateFrameCommand(CCmdUI* ui)
{
    bool record = true;
    const UINT id = ui->m_nID;
    if (const FrameBar bar = ToggledBar(id, &record); bar != kFrameBarCount) {
        // The check mark follows the bar's real visibility, so it is right even when the bar was
        // hidden by something other than the toggle command.
        ui->SetCheck(IsBarShown(bar) ? 1 : 0);
        return true;
    }
    if (IsPrintCommand(id)) {
        // Printing needs an active drawing; the printer's set-up is available at all times, as in
        // RouteFrameCommand.
        ui->Enable(id == kPrintSetupCommand || FindActiveDrawingDoc() != nullptr ? TRUE : FALSE);
        return true;
    }
    switch (id) {
    case kProgramBrowserBarCommand:
        // The browser is one window: shown already, it is not asked for again.
        ui->Enable(GetFiveListDialog() == nullptr ? TRUE : FALSE);
        return true;
    case 4498:
        ui->SetCheck(CHoverSettings::s_hoverAllow == 1 ? 1 : 0);
        return true;
    case kZoomInCommand:
    case kZoomOutCommand:
        ui->Enable(ActiveTabDrawingView(*this) != nullptr ? TRUE : FALSE);
        return true;
    default:
        return false;
    }
}

// Finds the state of a command by asking the active document first, then the frame's command
// object, then the frame itself. A handler that recognises the id fills in the object and ends the
// search.
void CMainFrame::UpdateCommandUI(CCmdUI* ui)
{
    CChildFrame* child = GetActiveChild();
    if (CScriptDoc* program = child != nullptr ? child->GetProgram() : nullptr) {
        if (program->OnUpdateCommand(ui))
            return;
        // Reached when the program itself does not answer for the insert buttons; they are then
        // enabled, matching the handling in RouteCommand.
        if (ui->m_nID >= kFirstInsertCommand && ui->m_nID <= kLastInsertCommand) {
            ui->Enable(TRUE);
            return;
        }
    } else if (CKorvalineDoc* doc = FindActiveDrawingDoc(); doc != nullptr && doc->OnUpdateCommand(ui)) {
        return;
    }
    if (ui->m_nID >= kFirstInsertCommand && ui->m_nID <= kLastInsertCommand) {
        // Only a program document takes a template.
        ui->Enable(FALSE);
        return;
    }
    if (m_commands.OnUpdateCommand(ui))
        return;
    // The result is not needed: a command that nobody recognises keeps the state its CCmdUI was
    // created with.
    UpdateFrameCommand(ui);
}

void CMainFrame::ApplyStateToAction(QAction* action, const CCmdUI& ui)
{
    // A button whose command depends on another says, while it is grey,
    // what to do first; in its tip and in the status bar as the pointer
    // rests on it.
    if (action->isEnabled() != ui.m_enabled && HasCommandHint(static_cast<int>(ui.m_nID))) {
        const int id = static_cast<int>(ui.m_nID);
        const QString tip = CommandTipText(id, CommandText(id), ui.m_enabled).ToQString();
        action->setToolTip(tip);
        // The status bar shows a single line, so the line break in the tip becomes a dash.
        action->setStatusTip(QString(tip).replace('\n', QStringLiteral(" — ")));
    }
    // Comes after the tip has been handled, because the test above compares the action's old state
    // with the new one. Setting it earlier would hide every change from that test.
    action->setEnabled(ui.m_enabled);
    // An action becomes checkable the first time its command reports a check and stays so, which
    // lets it be unchecked later. Plain commands never turn into toggles. Calling setChecked does
    // not emit triggered, so no command is run from here.
    if (ui.m_checked != 0 && !action->isCheckable())
        action->setCheckable(true);
    if (action->isCheckable())
        action->setChecked(ui.m_checked != 0);
}

// Brings everything that shows command state up to date: actions, colour buttons, tips, style
// combos, tab titles and status panes. It runs after each command triggered through Action and
// before an ordinary menu opens, so the update handlers it calls should stay quick and free of
// side effects.
void CMainFrame::UpdateCommandStates()
{
    for (const auto& [id, action] : m_actions) {
        CCmdUI ui(static_cast<UINT>(id));
        UpdateCommandUI(&ui);
        ApplyStateToAction(action, ui);
    }
    if (m_commandBar != nullptr) {
        // The colour buttons have no actions in m_actions, so the bar asks for each command
        // through this callback and shows as pressed those that report a check.
        m_commandBar->ShowPressedColours([this](int command) {
            CCmdUI ui(static_cast<UINT>(command));
            UpdateCommandUI(&ui);
            return ui.m_checked != 0;
        });
    }
    ApplyBalloonTexts();
    RefreshStyleCombos();
    // A tab shows its drawing's title, which Save As and the modified mark change.
    for (int i = 0; i < GetFrameCount(); ++i) {
        // Tab i is taken to belong to frame i, so tabs and frames must be kept in the same order.
        const QString title = GetFrame(i)->GetActiveDocument()->GetTitle().ToQString();
        // The text is set only when it differs, which spares the tab bar needless work on each
        // refresh.
        if (m_tabs->tabText(i) != title)
            m_tabs->setTabText(i, title);
    }
    UpdateFrameTitle();
    UpdateStatusPanes();
    UpdateProgramPanes();
}

void CMainFrame::OnFileOpenDrawing()
{
    int kind = kKindNone;
    GetActiveDocAndKind(&kind);
    // With a drawing already in front the dialog offers all openable files; otherwise it starts
    // with drawings only.
    const UINT filter = kind == kKindDrawing ? kAllOpenableFilesText : kDrawingFilesText;
    OpenFileWithDialog(this, LoadResString(filter), GetDocumentsFolder());
}

void CMainFrame::OnFileOpenProgram()
{
    OpenFileWithDialog(this, LoadResString(kTextAndRtfFilterText), GetProgramsFolder());
}

// Used for the general open command when no document is in front. It differs from
// OnFileOpenDrawing in starting from the application's folder and in always using the drawing
// filter.
void CMainFrame::OpenDrawingFromAppFolder()
{
    OpenFileWithDialog(this, LoadResString(kDrawingFilesText), GetAppFolderForOpen());
}
