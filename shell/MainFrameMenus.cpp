// The main frame's menus as the menu profile sees them, the first
// activation, the secondary tools of the group buttons and the main
// toolbar's customisation.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

#include "core/MenuProfile.h"
#include "core/UserFolders.h"
#include "dialogs/AngleDialogs.h"
#include "dialogs/DrawSheetDlg.h"
#include "dialogs/FreqTools.h"
#include "dialogs/ToolUsage.h"
#include "objects/DefaultStyles.h"
#include "platform/KeyState.h"
#include "platform/Profile.h"
#include "shell/CommandLineBar.h"
#include "shell/MainFrame.h"
#include "shell/MenuDialog.h"
#include "shell/MenuManagement.h"
#include "shell/MenuTable.h"
#include "shell/ToolbarCustomizeDlg.h"

namespace {

// PreparePopup sets this property on a dynamic popup, and the dynamicMenuId callback of
// GetLiveMenus reads it back, so both must use this one name.
const char kMenuIdProperty[] = "kvlMenuId";
const char kToolbarSection[] = "BarState";
const char kToolbarButtonsEntry[] = "MainToolbarButtons";

bool IsDynamicPopupId(int id)
{
    return id == kTransformationsPopupId || id == kUserToolsPopupId || id == kRecentFilesPopupId ||
           id == kHiddenSetsPopupId;
}

// The dynamic popup whose resource begins with the command.
int DynamicPopupOfFirstCommand(int command)
{
    // Only the first item of each definition is compared, so the match holds only while no two of
    // these popups begin with the same command. A definition that is absent or empty is passed
    // over, and 0 means no match.
    for (int id : {kTransformationsPopupId, kUserToolsPopupId, kRecentFilesPopupId, kHiddenSetsPopupId}) {
        const MenuDef* def = FindMenuDef(id);
        if (def != nullptr && !def->items.empty() && def->items.front().id == command)
            return id;
    }
    return 0;
}

// "3401 0 -5402 ...": the entries in order, a hidden one with a minus; a
// hidden separator is "-0".
CString FormatToolbarLayout(const std::vector<std::pair<int, bool>>& layout)
{
    // For example {3401, shown}, {0, shown}, {5402, hidden} gives "3401 0 -5402 ". The trailing
    // space does no harm, because the parser skips empty parts.
    CString text;
    for (const auto& [id, shown] : layout) {
        CString entry;
        entry.Format(shown ? "%d " : "-%d ", id);
        text += entry;
    }
    return text;
}

// Reads back what FormatToolbarLayout writes. One bad word rejects the whole text, and so does an
// empty text; after a false result the output may hold the entries read so far and must not be
// used.
bool ParseToolbarLayout(const CString& text, std::vector<std::pair<int, bool>>& out)
{
    out.clear();
    const QStringList words = text.ToQString().split(' ', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        bool ok = false;
        // The minus is taken off as text before the conversion, because "-0" as a number would
        // lose its sign and a hidden separator would come back shown. A second minus, as in "--5",
        // leaves -5 and is refused below.
        const bool hidden = word.startsWith('-');
        const int id = (hidden ? word.mid(1) : word).toInt(&ok);
        if (!ok || id < 0)
            return false;
        out.emplace_back(id, !hidden);
    }
    return !out.empty();
}

} // namespace

int CMainFrame::s_menuID = 3932;
int s_showBalloons = 1;

// Gives the menu code its access to the frame through callbacks. Two of them capture the frame, so
// the result must not be used after the frame is gone.
LiveMenus CMainFrame::GetLiveMenus()
{
    LiveMenus menus;
    menus.menuBar = menuBar();
    for (const DropDownButtonDef& def : DropDownButtonDefs())
        menus.buttonMenus.emplace_back(def.popup, DropDownMenu(def.button));
    menus.command = [this](int id, const CString& caption) {
        QAction* action = Action(id);
        // An empty caption means that the action keeps the text it already has.
        if (!caption.IsEmpty())
            action->setText(caption.ToQString());
        return action;
    };
    menus.popupMade = [this](QMenu* popup) { PreparePopup(popup); };
    menus.dynamicMenuId = [](const QMenu* menu) {
        const int id = menu->property(kMenuIdProperty).toInt();
        return IsDynamicPopupId(id) ? id : 0;
    };
    // Returns the command and caption that mark a dynamic popup, or 0 and an empty text when its
    // definition is absent or has no items.
    menus.dynamicFirstItem = [](int menuId) {
        const MenuDef* def = FindMenuDef(menuId);
        if (def == nullptr || def->items.empty())
            return std::pair<int, CString>(0, CString());
        return std::pair<int, CString>(def->items.front().id, MenuItemText(def->items.front()));
    };
    return menus;
}

// Connects a newly made popup to its update on opening. A dynamic popup is recognised by the
// command stored in its first action, so the actions must be in place before this runs.
void CMainFrame::PreparePopup(QMenu* menu)
{
    const QList<QAction*> actions = menu->actions();
    const int first = actions.isEmpty() ? 0 : actions.front()->data().toInt();
    const int dynamic = DynamicPopupOfFirstCommand(first);
    // A button's own menu keeps its connections; it only needs its id.
    for (const DropDownButtonDef& def : DropDownButtonDefs()) {
        if (DropDownMenu(def.button) == menu)
            return;
    }
    if (dynamic != 0) {
        menu->setProperty(kMenuIdProperty, dynamic);
        // The first popup made for an id stays the registered one. Later ones with the same id are
        // still filled when they open.
        if (m_popups[dynamic] == nullptr)
            m_popups[dynamic] = menu;
        connect(menu, &QMenu::aboutToShow, this, [this, menu, dynamic] { FillDynamicPopup(menu, dynamic); });
    } else {
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
    }
}

void CMainFrame::RebuildMenusFromProfile() { RebuildMenus(GetMenuItemList(), GetLiveMenus()); }

// Qt sends a show event each time the window is shown again, so the flag limits the activation to
// the first one.
void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        OnFirstActivation();
    }
}

void CMainFrame::OnFirstActivation()
{
    // Set here as well, so that a direct call before the first show event keeps showEvent from
    // running the activation a second time.
    m_activated = true;
    ParseSecondaryTools();
    // The width and pen colour read from the preferences show pressed.
    const DefaultStyleSettings style = GetDefaultStyleSettings();
    m_commands.PressNewShapeButtons(style.width, style.pen);
    TakeOverToolUsage();
    // The command-line bar names its mode and shows the mode's prompt.
    GetCommandLineBar().ShowModeName();
    GetCommandLineBar().ShowModePrompt();
    // Holding Ctrl at startup leaves the menus as they were built: neither the menu profile nor
    // the stored tool usage is loaded.
    if (CtrlHeld())
        return;
    ClearMenuRecords(GetMenuItemList());
    LoadCheckedMenuProfile(GetMenuItemList(), GetMenusFolder(), s_MenuPreferenceFileName);
    // Must follow the load, because the rebuild reads the same record list that the profile has
    // just filled.
    RebuildMenusFromProfile();
    LoadToolUsage(s_strFreqMenusInfoWithMenuIDs);
    RecordToolUse(&s_menuID);
}

// Turns a button id into its position in DropDownButtonDefs, the number by which the current tool
// of a button is looked up; -1 if the id is not a drop-down button.
int CMainFrame::DropDownButtonIndex(int buttonId)
{
    const std::vector<DropDownButtonDef>& buttons = DropDownButtonDefs();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].button == buttonId)
            return static_cast<int>(i);
    }
    return -1;
}

int CMainFrame::SecondaryToolOfButton(int buttonId) const
{
    QToolBar* bar = m_toolbars[kMainToolbarBar];
    if (bar == nullptr || GetMenuItemList().IsEmpty())
        return 0;
    // The cursor position is global while rect() is in the bar's own coordinates, hence the
    // mapping. With the pointer outside the main toolbar the answer is 0, whichever button was
    // asked for.
    if (!bar->rect().contains(bar->mapFromGlobal(QCursor::pos())))
        return 0;
    return GetButtonCurrentTool(DropDownButtonIndex(buttonId));
}

// Returns true only for the ids handled here, so the caller can pass other commands on.
bool CMainFrame::RouteMenuCommand(UINT id)
{
    switch (id) {
    case 3898:
        RunMenuDialog(this);
        return true;
    case 3899:
        ShowFreqToolsDialog();
        return true;
    case 4522:
        RunDrawingSheetDialog();
        return true;
    case 4523:
        ShowArrowDataDialog();
        return true;
    case 32773:
        RunToolbarCustomization(this);
        return true;
    default:
        return false;
    }
}

void CMainFrame::ApplyMainToolbarLayout(const std::vector<std::pair<int, bool>>& layout)
{
    QToolBar* bar = m_toolbars[kMainToolbarBar];
    if (bar == nullptr)
        return;
    // The layout names each entry of the default once (separators by
    // count); anything else is left alone.
    std::vector<std::pair<int, QAction*>> pending = m_mainToolbarEntries;
    // The new order is collected in full before the bar is touched, so a layout with an unknown,
    // repeated or absent entry changes nothing.
    std::vector<QAction*> order;
    for (const auto& [id, shown] : layout) {
        auto found = std::find_if(pending.begin(), pending.end(), [id = id](const auto& e) { return e.first == id; });
        if (found == pending.end())
            return;
        order.push_back(found->second);
        // Each match is used up. With two separators of id 0, the first 0 in the layout takes the
        // first separator and the second 0 the other; a third would find nothing and end the call.
        pending.erase(found);
    }
    if (!pending.empty())
        return;
    // Removing an action from the bar does not delete it, so the same actions can be added again
    // in the new order.
    for (const auto& entry : m_mainToolbarEntries)
        bar->removeAction(entry.second);
    for (size_t i = 0; i < order.size(); ++i) {
        bar->addAction(order[i]);
        order[i]->setVisible(layout[i].second);
    }
    m_mainToolbarLayout = layout;
}

// An id that the layout does not name counts as not hidden.
bool CMainFrame::IsMainToolbarButtonHidden(int id) const
{
    for (const auto& [entry, shown] : m_mainToolbarLayout) {
        if (entry == id)
            return !shown;
    }
    return false;
}

void CMainFrame::SaveToolbarCustomization()
{
    WriteProfileString(kToolbarSection, kToolbarButtonsEntry, FormatToolbarLayout(m_mainToolbarLayout));
}

bool CMainFrame::RestoreToolbarCustomization()
{
    std::vector<std::pair<int, bool>> layout;
    if (!ParseToolbarLayout(GetProfileString(kToolbarSection, kToolbarButtonsEntry), layout))
        return false;
    const std::vector<std::pair<int, bool>> before = m_mainToolbarLayout;
    ApplyMainToolbarLayout(layout);
    // ApplyMainToolbarLayout reports nothing, so success is read from its effect: either the
    // stored layout changed, or the saved one was already in force and there was nothing to
    // change.
    return m_mainToolbarLayout != before || layout == before;
}
