// Every command a user can run is in the window: the real main window is
// built, each of its menus opened, its bars and buttons walked, and the
// context menus of every kind read from the shipped preferences; every
// command of the tool table and of the frame's and documents' command maps
// must be carried by one of them, or be listed with its other way.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "objects/ObjectFactory.h"
#include "platform/Messages.h"
#include "shell/ChildFrame.h"
#include "document/KorvalineDoc.h"
#include "shell/ContextMenu.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrame.h"
#include "shell/ProgramResources.h"
#include "shell/MenuTable.h"
#include "view/CommandAliases.h"
#include "view/ScriptDoc.h"
#include "view/ToolTableRows.h"

namespace {

namespace fs = std::filesystem;

// Where a command comes from, for the failure message.
using CommandSources = std::map<int, std::string>;

void AddRanges(CommandSources& out, const std::vector<CommandRange>& ranges, const char* source)
{
    for (const CommandRange& range : ranges) {
        // A dynamic popup stands in the menu by its first item.
        const UINT last = range.dynamic ? range.first : range.last;
        for (UINT id = range.first; id <= last; ++id)
            out.emplace(static_cast<int>(id), source);
    }
}

// The tool table's commands, the group buttons' aliases and every command
// of the frame's and the documents' command maps.
CommandSources AllCommands()
{
    CommandSources commands;
    for (const ToolRow& row : AllToolRows())
        commands.emplace(row.command, "tool table");
    for (const auto& [alias, command] : s_commandAliases)
        commands.emplace(alias, "tool-group alias");
    AddRanges(commands, CMainFrame::OwnCommandRanges(), "frame");
    AddRanges(commands, CKorvalineDoc::CommandRanges(), "drawing document");
    AddRanges(commands, CScriptDoc::CommandRanges(), "program document");
    return commands;
}

void AddCommand(std::map<int, std::string>& carried, int id, const std::string& where)
{
    if (id <= 0)
        return;
    carried.emplace(id, where);
    // A group button's alias reaches its tool.
    if (const int command = ResolveCommandAlias(id); command != id)
        carried.emplace(command, where + " (alias " + std::to_string(id) + ")");
}

// Every command a menu and its sub-menus carry, each opened as a user
// opens it (a dynamic popup fills itself then).
void CollectMenu(QMenu* menu, const std::string& path, std::map<int, std::string>& carried,
                 std::set<const QMenu*>& seen)
{
    if (menu == nullptr || !seen.insert(menu).second)
        return;
    Q_EMIT menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const std::string caption = action->text().toStdString();
        if (action->menu() != nullptr)
            CollectMenu(action->menu(), path + " > " + caption, carried, seen);
        else
            AddCommand(carried, action->data().toInt(), path + " > " + caption);
    }
}

std::map<int, std::string> CarriedByWindow(CMainFrame* frame)
{
    std::map<int, std::string> carried;
    std::set<const QMenu*> seen;
    for (QAction* action : frame->menuBar()->actions())
        CollectMenu(action->menu(), "menu " + action->text().toStdString(), carried, seen);
    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        const std::string name = "bar " + bar->objectName().toStdString();
        for (QAction* action : bar->actions())
            AddCommand(carried, action->data().toInt(), name);
    }
    for (QToolButton* button : frame->findChildren<QToolButton*>()) {
        const std::string name = "button of " + button->parentWidget()->objectName().toStdString();
        if (button->defaultAction() != nullptr)
            AddCommand(carried, button->defaultAction()->data().toInt(), name);
        AddCommand(carried, button->property(kCommandProperty).toInt(), name);
        CollectMenu(button->menu(), name + " popup", carried, seen);
    }
    return carried;
}

// The tools that the context menus of the shipped preferences start, on
// an object of each kind that has a line.
std::map<int, std::string> CarriedByContextMenus()
{
    std::ifstream file(fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Preferences" /
                       kContextMenuPreferencesFile);
    std::vector<CString> lines;
    for (std::string line; std::getline(file, line);)
        lines.emplace_back(CString::FromUtf8(line));
    ResetContextMenuPreferences();
    EXPECT_GT(ReadContextMenuLines(lines), 0);
    std::map<int, std::string> carried;
    for (int i = 0; i < s_kindTableSize; ++i) {
        const int kind = s_kindTable[i].id;
        const std::vector<int>* actions = FindContextMenuKinds(kind);
        if (actions == nullptr)
            continue;
        for (int action : *actions) {
            if (const int tool = ContextMenuActionTool(action, kind))
                carried.emplace(tool, std::string("context menu of ") + s_kindTable[i].name);
        }
    }
    ResetContextMenuPreferences();
    return carried;
}

class ReachabilityTest : public shelltest::MainWindowTest {};

TEST_F(ReachabilityTest, EveryCommandIsCarriedByTheWindowOrReachedAnotherWay)
{
    ASSERT_NE(m_frame, nullptr);
    const std::map<int, std::string> window = CarriedByWindow(m_frame);
    const std::map<int, std::string> context = CarriedByContextMenus();
    std::map<int, std::string> otherwise;
    for (const OtherWayDef& other : CommandsReachedOtherwise())
        otherwise.emplace(other.command, other.way);

    const CommandSources commands = AllCommands();
    std::ostringstream missing;
    int missingCount = 0;
    for (const auto& [id, source] : commands) {
        if (window.count(id) != 0 || context.count(id) != 0 || otherwise.count(id) != 0)
            continue;
        ++missingCount;
        missing << "\n  " << id << " (" << source << ") " << CommandText(id).ToUtf8();
    }
    EXPECT_EQ(missingCount, 0) << "of " << commands.size() << " commands, not reached:" << missing.str();

    // Nothing is listed as reached otherwise that the window carries or
    // that is no command at all.
    for (const auto& [id, way] : otherwise) {
        EXPECT_EQ(commands.count(id), 1u) << id << ": " << way;
        EXPECT_EQ(window.count(id), 0u) << id << " is carried by " << window.at(id);
    }
}

// Every tool of the table tells in the status bar what to pick: its
// command has a prompt of its own (the first line of the text of its id),
// not only the command's name that the bar falls back to. The rows that
// run an action (a dialog, a file) make no tool and show no prompt.
TEST_F(ReachabilityTest, EveryToolHasAPromptOfItsOwn)
{
    std::set<int> seenCommands;
    std::ostringstream missing;
    int missingCount = 0;
    for (const ToolRow& row : AllToolRows()) {
        if (row.action != ToolAction::None || !seenCommands.insert(row.command).second)
            continue;
        CString prompt = LoadResString(static_cast<UINT>(row.command));
        if (const int end = prompt.Find('\n'); end >= 0)
            prompt = prompt.Left(end);
        prompt.Trim();
        if (!prompt.IsEmpty())
            continue;
        ++missingCount;
        missing << "\n  " << row.command << " " << CommandText(row.command).ToUtf8() << " (kind " << row.toolKind
                << ", " << row.stages.size() << " stages)";
    }
    EXPECT_EQ(missingCount, 0) << "of " << seenCommands.size() << " tools, without a prompt:"
                               << missing.str();
}

// A tool that takes other picks while a key is held names the steps of
// each of its ways in its one prompt: up to the last step of the way with
// the most stages ("3ον" for three picks).
TEST_F(ReachabilityTest, ThePromptOfAToolWithKeysNamesTheStepsOfEachWay)
{
    for (int command : {3702, 3703, 3941}) {
        const CString prompt = LoadResString(static_cast<UINT>(command));
        for (const ToolRow& row : AllToolRows()) {
            if (row.command != command || row.action != ToolAction::None || row.stages.empty())
                continue;
            const std::string step = std::to_string(row.stages.size()) + "ον";
            EXPECT_GE(prompt.Find(CString::FromUtf8(step.c_str())), 0)
                << command << " with keys " << row.keys << ": " << prompt.ToUtf8() << " lacks " << step;
        }
    }
}

// A construction tool sits in the popup of a tool-group button (and so in
// the Tools menu's sub-menu of the same group), or has a button of its own
// on a bar, not only in a context menu. The rows that run an action (the
// picture import and export, the overview, the points brought to the
// front) are File and Edit commands.
TEST_F(ReachabilityTest, EveryConstructionToolIsInAToolGroupPopup)
{
    std::map<int, std::string> inGroups;
    std::set<const QMenu*> seen;
    for (const DropDownButtonDef& def : DropDownButtonDefs())
        CollectMenu(m_frame->DropDownMenu(def.button), std::to_string(def.button), inGroups, seen);
    for (QToolBar* bar : m_frame->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions())
            AddCommand(inGroups, action->data().toInt(), "bar");
    }
    std::set<int> missing;
    for (const ToolRow& row : AllToolRows()) {
        if (row.action == ToolAction::None && IsFrameToolCommand(static_cast<UINT>(row.command)) &&
            inGroups.count(row.command) == 0)
            missing.insert(row.command);
    }
    EXPECT_EQ(missing, std::set<int>{});
    // The tools of the Tools menu's group sub-menus are those of the buttons.
    std::map<int, std::string> inToolsMenu;
    seen.clear();
    for (QAction* action : m_frame->menuBar()->actions()) {
        if (action->text() == CString("&Εργαλεία").ToQString())
            CollectMenu(action->menu(), "Tools", inToolsMenu, seen);
    }
    // (The files group has no sub-menu there: its commands are the File menu's.)
    for (const auto& [id, where] : inGroups) {
        const bool ofGroupPopup = where.rfind("bar", 0) != 0 && where.rfind("3401", 0) != 0;
        if (ofGroupPopup && ResolveCommandAlias(id) == id) {
            EXPECT_EQ(inToolsMenu.count(id), 1u) << id << " of " << where;
        }
    }
}

// Every entry of the tool groups, their sub-menus included, shows its
// picture.
TEST_F(ReachabilityTest, EveryToolGroupEntryHasAPicture)
{
    std::map<int, std::string> inGroups;
    std::set<const QMenu*> seen;
    for (const DropDownButtonDef& def : DropDownButtonDefs())
        CollectMenu(m_frame->DropDownMenu(def.button), std::to_string(def.button), inGroups, seen);
    std::set<int> withoutPicture;
    for (const auto& [id, where] : inGroups) {
        if ((id < kFirstTransformationItem || id > kLastTransformationItem) && !HasCommandPicture(id))
            withoutPicture.insert(id);
    }
    EXPECT_EQ(withoutPicture, std::set<int>{});
}

// The Edit menu's popup of hidden sets: "show all" stands first, each
// hidden hide control follows it when the popup is shown, and choosing one
// shows that control again.
TEST_F(ReachabilityTest, TheHiddenSetsPopupListsTheHiddenControlsAndShowsTheOneChosen)
{
    auto* doc = dynamic_cast<CKorvalineDoc*>(m_frame->GetFrame(0)->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    QMenu* popup = m_frame->PopupMenu(kHiddenSetsPopupId);
    ASSERT_NE(popup, nullptr);
    Q_EMIT popup->aboutToShow();
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions().front()->data().toInt(), kFirstHiddenSetItem);
    EXPECT_FALSE(popup->actions().front()->isEnabled()) << "nothing is hidden yet";

    // Hidden points gathered in a hide control that is hidden itself, as a
    // drawing file keeps them.
    CMyObjList hidden;
    for (const Ccmplx at : {Ccmplx(103.0, -40.0), Ccmplx(1e3, 2e3)}) {
        CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
        point->m_doc = doc;
        doc->AddObject(point);
        point->m_attr[0] = 1;
        hidden.AddTail(point);
    }
    doc->RebuildHiddenAndSuppressed(hidden, 2);
    ASSERT_EQ(doc->m_hiddenHideCtrls.GetCount(), 1);
    CMyObj* control = doc->m_hiddenHideCtrls.GetHead();
    ASSERT_TRUE(control->IsHidden());
    Q_EMIT popup->aboutToShow();
    ASSERT_EQ(popup->actions().size(), 2);
    EXPECT_TRUE(popup->actions().front()->isEnabled());
    EXPECT_EQ(popup->actions()[1]->data().toInt(), kFirstHiddenSetItem + 1);
    popup->actions()[1]->trigger();
    EXPECT_FALSE(control->IsHidden());
    EXPECT_EQ(doc->m_hiddenHideCtrls.GetCount(), 0);
    // Nothing hidden any more: the popup is back to its first item.
    Q_EMIT popup->aboutToShow();
    EXPECT_EQ(popup->actions().size(), 1);
    EXPECT_FALSE(popup->actions().front()->isEnabled());
}

// The second ids of a command do what its first does.
TEST_F(ReachabilityTest, SecondIdsDoWhatTheFirstDoes)
{
    for (const auto& [first, second] : {std::pair<UINT, UINT>{5598, 5593}}) {
        const int before = m_frame->GetFrameCount();
        ASSERT_TRUE(m_frame->RouteCommand(first));
        ASSERT_EQ(m_frame->GetFrameCount(), before + 1) << first;
        ASSERT_TRUE(m_frame->RouteCommand(second));
        EXPECT_EQ(m_frame->GetFrameCount(), before + 2) << second;
    }
    // Every second id listed is handled where its first is.
    for (const OtherWayDef& other : CommandsReachedOtherwise())
        EXPECT_TRUE(CMainFrame::HandlesCommand(static_cast<UINT>(other.command))) << other.command;
}

} // namespace
