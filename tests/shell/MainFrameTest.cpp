// The main frame's bars and commands, driven headless: the first-start
// layout, the bar groups that follow the document kind, the remember rule,
// the saved layout, the tool choice from menus and buttons, the popups and
// the status texts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <map>

#include "ShellTestSupport.h"
#include "core/Palette.h"
#include "dialogs/FndWrd.h"
#include "core/StandIn.h"
#include "dialogs/ToolUsage.h"
#include "document/KorvalineDoc.h"
#include "language/LastError.h"
#include "objects/DefaultStyles.h"
#include "objects/HoverSettings.h"
#include "language/ResultsBarHook.h"
#include "platform/Profile.h"
#include "shell/ActiveObjects.h"
#include "shell/FrameAccessors.h"
#include "shell/FrameBindings.h"
#include "shell/HelpPages.h"
#include "shell/MainFrame.h"
#include "shell/MenuManagement.h"
#include "shell/MenuTable.h"
#include "shell/PendingSettings.h"
#include "shell/ProgramResources.h"
#include "view/CommandAliases.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/Snapping.h"
#include "view/ViewCursor.h"

namespace {

namespace fs = std::filesystem;

// Runs a real main frame without a user: commands are routed, actions triggered, buttons clicked
// and documents activated, and the tests then read the bars, the current tool, the status text and
// the shared settings. The fixture points the profile at a file in the test's own folder before it
// builds the frame, because the frame takes its saved layout from there. Tool, menu records and
// tool usage are global and are cleared after the frame is gone. FrameKeysTest adds a shown frame
// with an active drawing, so that key presses reach the view.
class MainFrameTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
        GetToolUsage().RemoveAll();
        m_frame = std::make_unique<CMainFrame>();
    }
    void TearDown() override
    {
        m_frame.reset();
        SetCurrentTool(nullptr);
        ClearMenuRecords(GetMenuItemList());
        GetToolUsage().RemoveAll();
        SetProfileFile(CString());
        ShellTest::TearDown();
    }

    // The bars of both groups and the style bar that are shown.
    std::vector<FrameBar> ShownBars() const
    {
        // The bars come out in the order of the FrameBar values, so an expected list has to name
        // them in that order too.
        std::vector<FrameBar> shown;
        for (int i = 0; i < kFrameBarCount; ++i) {
            if (m_frame->IsBarShown(static_cast<FrameBar>(i)))
                shown.push_back(static_cast<FrameBar>(i));
        }
        return shown;
    }

    std::unique_ptr<CMainFrame> m_frame;
};

using Bars = std::vector<FrameBar>;

TEST_F(MainFrameTest, FirstStartDocksTheDrawingBarsAndHidesTheRest)
{
    EXPECT_EQ(m_frame->toolBarArea(m_frame->Toolbar(kMainToolbarBar)), Qt::LeftToolBarArea);
    EXPECT_EQ(m_frame->toolBarArea(m_frame->Toolbar(kLineToolbarBar)), Qt::RightToolBarArea);
    EXPECT_EQ(m_frame->toolBarArea(m_frame->Toolbar(kCommandLineBarBar)), Qt::BottomToolBarArea);
    EXPECT_EQ(ShownBars(), (Bars{kMainToolbarBar, kStatusBarBar, kLineToolbarBar, kCommandLineBarBar}));
    // The drawing bars are up although no document has been activated yet, so the mode is still
    // none.
    EXPECT_EQ(m_frame->GetMode(), kModeNone);
}

TEST_F(MainFrameTest, BarGroupsFollowTheActivatedDocument)
{
    m_frame->OnChildActivated(kKindProgram);
    EXPECT_EQ(ShownBars(), (Bars{kProgramToolbarBar, kSecondStatusBar}));
    EXPECT_EQ(m_frame->GetMode(), kModeProgram);

    m_frame->OnChildActivated(kKindDrawing);
    EXPECT_EQ(ShownBars(), (Bars{kMainToolbarBar, kStatusBarBar, kLineToolbarBar, kCommandLineBarBar}));

    // With no document both groups go, and the mode falls back to none instead of staying on the
    // last kind.
    m_frame->OnChildActivated(kKindNone);
    EXPECT_TRUE(ShownBars().empty());
    EXPECT_EQ(m_frame->GetMode(), kModeNone);
}

TEST_F(MainFrameTest, ClosingTheLastDrawingHidesEveryGroup)
{
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    EXPECT_EQ(m_frame->GetMode(), kModeDrawing);
    ASSERT_TRUE(m_frame->CloseDrawing(0));
    EXPECT_TRUE(ShownBars().empty());
}

TEST_F(MainFrameTest, ABarTheUserHidIsNotShownAgainByModeSwitches)
{
    m_frame->OnChildActivated(kKindDrawing);
    // Hidden directly on the widget, past the frame's commands, so the wanted flag does not learn
    // of it at once. The next activation takes the hidden state over into the flag.
    m_frame->Toolbar(kLineToolbarBar)->hide();
    m_frame->OnChildActivated(kKindDrawing); // the same mode: remembered
    EXPECT_EQ(m_frame->Wanted(kLineToolbarBar), 0);
    m_frame->OnChildActivated(kKindProgram);
    m_frame->OnChildActivated(kKindDrawing);
    EXPECT_FALSE(m_frame->IsBarShown(kLineToolbarBar));
    EXPECT_TRUE(m_frame->IsBarShown(kMainToolbarBar));
}

TEST_F(MainFrameTest, BarCommandsToggleAndRecordTheWantedFlag)
{
    struct Case {
        UINT command;
        FrameBar bar;
        bool records;
    };
    // Commands 4945 and 4958 switch the same style bar, but only 4945 records the choice in the
    // wanted flag.
    const Case cases[] = {
        {4941, kMainToolbarBar, true},    {4942, kStatusBarBar, true},     {4943, kLineToolbarBar, true},
        {4944, kCommandLineBarBar, true}, {4945, kStyleBarBar, true},      {4951, kProgramToolbarBar, true},
        {4952, kSecondStatusBar, true},   {4953, kTemplatesComboBar, true}, {4954, kMathComboBar, true},
        {4955, kBuiltinComboBar, true},   {4957, kResultsBarBar, true},    {4958, kStyleBarBar, false},
    };
    for (const Case& c : cases) {
        // State and flag are read before the command, since the expected values depend on them: a
        // recording command on a shown bar must leave the flag at 0, on a hidden one at 1, and
        // 4958 must leave it as it was.
        const bool before = m_frame->IsBarShown(c.bar);
        const int wanted = m_frame->Wanted(c.bar);
        ASSERT_TRUE(m_frame->RouteCommand(c.command)) << c.command;
        EXPECT_EQ(m_frame->IsBarShown(c.bar), !before) << c.command;
        EXPECT_EQ(m_frame->Wanted(c.bar), c.records ? (before ? 0 : 1) : wanted) << c.command;
        CCmdUI ui(c.command);
        m_frame->UpdateCommandUI(&ui);
        EXPECT_EQ(ui.m_checked, before ? 0 : 1) << c.command;
        // Switches the bar back, so that each case starts from the bar's first state, including
        // the second one for the style bar.
        m_frame->RouteCommand(c.command);
    }
}

TEST_F(MainFrameTest, SavedLayoutComesBackOnlyWhenEveryBarExists)
{
    // The top is not the line bar's first-start place, which is the right, so finding it there
    // again can only come from the saved layout.
    m_frame->addToolBar(Qt::TopToolBarArea, m_frame->Toolbar(kLineToolbarBar));
    m_frame->SaveBarState();
    m_frame = std::make_unique<CMainFrame>();
    EXPECT_EQ(m_frame->toolBarArea(m_frame->Toolbar(kLineToolbarBar)), Qt::TopToolBarArea);

    const CString bars = GetProfileString("BarState", "Bars");
    // A name that no bar of the frame has. The layout is then dropped as a whole: the line bar is
    // back on the right, although its own entry is still in the list.
    WriteProfileString("BarState", "Bars", bars + "\nGoneBar");
    m_frame = std::make_unique<CMainFrame>();
    EXPECT_EQ(m_frame->toolBarArea(m_frame->Toolbar(kLineToolbarBar)), Qt::RightToolBarArea);
    EXPECT_FALSE(m_frame->RestoreBarState());
}

TEST_F(MainFrameTest, ResultsBarShowsTheLastError)
{
    EXPECT_EQ(m_frame->ShowResultsBar(1), nullptr);
    EXPECT_FALSE(m_frame->IsBarShown(kResultsBarBar));
    const CString saved = LastErrorText;
    LastErrorText = "γραμμή 3: λάθος";
    ShowLastErrorInResultsBar();
    // Put back at once, because the results bar has already taken its text and LastErrorText is
    // shared with the rest of the program.
    LastErrorText = saved;
    EXPECT_TRUE(m_frame->IsBarShown(kResultsBarBar));
    EXPECT_EQ(m_frame->Wanted(kResultsBarBar), 1);
    EXPECT_EQ(CString::FromQString(m_frame->ResultsEdit()->toPlainText()), CString("γραμμή 3: λάθος"));
    // Its caption is the View menu's name for it; the saved layout knows it
    // by its old name.
    EXPECT_EQ(m_frame->BarWidget(kResultsBarBar)->windowTitle().toStdString(), "Αποτελέσματα μεταγλώττισης");
    EXPECT_EQ(m_frame->BarWidget(kResultsBarBar)->objectName().toStdString(), "Compiler-Results");
}

TEST_F(MainFrameTest, StatusTextsAreBoundedAndNeverFormats)
{
    CString longText;
    for (int i = 0; i < 300; ++i)
        longText += 'a';
    m_frame->SetStatusText(longText);
    // The 300 letters are cut to the limit, and the text is not refused for being too long.
    EXPECT_EQ(m_frame->GetStatusText().GetLength(), kMaxStatusText);

    // Text 10 holds a %s: shown as it is, with no argument read.
    ShowStatusMessage(10);
    EXPECT_EQ(m_frame->GetStatusText(), LoadResString(10));
    const CString before = m_frame->GetStatusText();
    // An id without a text leaves the status bar as it was and does not blank it.
    ShowStatusMessage(999999);
    EXPECT_EQ(m_frame->GetStatusText(), before);
}

TEST_F(MainFrameTest, FirstCursorOfTheRunRecallsTheLastTool)
{
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    CKorvalineView* view = m_frame->GetView(0);
    ASSERT_NE(view, nullptr);
    // CurrentMenuId returns a reference, so this makes 3933 the last tool without starting it.
    CurrentMenuId() = 3933;
    // The request is made once in a run and another test in the same process may have used it up,
    // so it is armed again here.
    ResetFirstCursorRequest();
    // A marker text: it must be replaced by the first cursor request and must survive the second.
    m_frame->SetStatusText(CString("x"));
    view->OnSetCursor();
    EXPECT_EQ(m_frame->GetStatusText(), LoadResString(3933));
    // Once a run: later requests leave the status bar alone.
    m_frame->SetStatusText(CString("x"));
    view->OnSetCursor();
    EXPECT_EQ(m_frame->GetStatusText(), CString("x"));
}

TEST_F(MainFrameTest, ToolsComeFromMenusAndGroupButtons)
{
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    // Uses are counted by the tools' records of the menu profile.
    BuildMenuRecordsFromMenus(GetMenuItemList(), m_frame->GetLiveMenus());
    m_frame->Action(3933)->trigger();
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, 3933);
    EXPECT_EQ(CurrentMenuId(), 3933);
    // The tool's own command is 3933, but the bar button that shows it pressed is 5403, the button
    // of its group.
    EXPECT_TRUE(m_frame->Action(5403)->isChecked());
    int uses = 0;
    for (int i = 0; i < GetToolUsage().GetCount(); ++i) {
        // The first member of a usage entry holds the count; the command has to be taken out of
        // the entry by ToolUsageCommand. No entry at all leaves uses at 0, which fails below.
        if (ToolUsageCommand(GetToolUsage()[i]) == 3933)
            uses = GetToolUsage()[i].first;
    }
    EXPECT_GE(uses, 1);
    // The prompt of the point tool reaches the status bar.
    EXPECT_EQ(m_frame->GetStatusText(), LoadResString(3933));

    QToolButton* reflection = m_frame->ToolbarButton(5415);
    ASSERT_NE(reflection, nullptr);
    // A click on a group button starts a tool of the group without its popup being opened: 5415
    // starts 3906, and 5412 below starts 3942.
    reflection->click();
    EXPECT_EQ(s_currentTool->m_command, 3906);

    m_frame->ToolbarButton(5412)->click();
    EXPECT_EQ(s_currentTool->m_command, 3942);
    EXPECT_TRUE(m_frame->Action(5412)->isChecked());
    // One group is pressed at a time: choosing from 5412 must release 5403.
    EXPECT_FALSE(m_frame->Action(5403)->isChecked());
}

TEST_F(MainFrameTest, EveryGroupButtonOpensThePopupOfItsGroup)
{
    for (const DropDownButtonDef& def : DropDownButtonDefs()) {
        QMenu* menu = m_frame->DropDownMenu(def.button);
        ASSERT_NE(menu, nullptr) << def.button;
        ASSERT_FALSE(menu->actions().isEmpty()) << def.button;
        // The popup has to begin with the command its button stands for. The button's id is an
        // alias that is resolved first; 3401 is the exception and is expected under its own
        // number.
        const int expected = def.button == 3401 ? 3401 : ResolveCommandAlias(def.button);
        EXPECT_EQ(menu->actions().front()->data().toInt(), expected) << def.button;
        EXPECT_EQ(FindMenuDef(def.popup)->items.front().id, expected) << def.popup;
    }
}

TEST_F(MainFrameTest, TransformationsPopupOfADrawingWithoutThem)
{
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    QMenu* popup = m_frame->PopupMenu(kTransformationsPopupId);
    ASSERT_NE(popup, nullptr);
    // The popup is not opened here, so the signal is sent by hand to have its entries filled in.
    Q_EMIT popup->aboutToShow();
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(CString::FromQString(popup->actions().front()->text()), CString("Κανένας Μετασχηματισμός"));
}

TEST_F(MainFrameTest, MainMenuHoldsTheSixPopups)
{
    const QList<QAction*> menus = m_frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), 6);
    EXPECT_EQ(CString::FromQString(menus.front()->text()), CString("&Αρχείο"));
    EXPECT_EQ(CString::FromQString(menus.back()->text()), CString("&Βοήθεια"));
}

TEST_F(MainFrameTest, HelpOpensLocalPagesByFileUrl)
{
    std::vector<CString> urls;
    // The opener is replaced by one that records the address and reports success, so no browser
    // starts. It holds a reference to the local urls, which is why it has to be removed again
    // before the test ends.
    SetHelpUrlOpener([&](const CString& url) {
        urls.push_back(url);
        return true;
    });
    // The folder is taken from the path of a made-up page, so the test does not have to know where
    // the help pages lie.
    const fs::path pages = fs::path(HelpPagePath(CString("x")).ToUtf8()).parent_path();
    fs::create_directories(pages);
    WriteFile(pages / "Vocabulary.htm", "<html></html>");
    m_frame->RouteCommand(5551);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].Left(7), CString("file://"));
    EXPECT_GE(urls[0].Find(CString("Vocabulary.htm")), 0);
    EXPECT_TRUE(kvltest::Messages().messages.empty());

    // A keyword without a page, and a name that reaches outside the folder.
    EXPECT_FALSE(OpenHelpKeyword(CString("Ανύπαρκτο")));
    EXPECT_FALSE(OpenHelpPage(CString("../Korvaline.ini")));
    ASSERT_EQ(kvltest::Messages().messages.size(), 2u);
    EXPECT_EQ(kvltest::Messages().messages[0].text, CString("Δεν βρέθηκε"));
    // Still the one address from before: neither refused page reached the opener.
    EXPECT_EQ(urls.size(), 1u);
    SetHelpUrlOpener(nullptr);
}

} // namespace

namespace {

TEST_F(MainFrameTest, OwnCommandsInsideTheToolRangeAreNoTools)
{
    const int hover = CHoverSettings::s_hoverAllow;
    ASSERT_TRUE(m_frame->RouteCommand(4498));
    // The setting switches between 0 and 1: from 1 it goes to (1 + 1) % 2 = 0, and the second call
    // brings it back.
    EXPECT_EQ(CHoverSettings::s_hoverAllow, (hover + 1) % 2);
    m_frame->RouteCommand(4498);
    EXPECT_EQ(CHoverSettings::s_hoverAllow, hover);
    // The current tool is the one of command 3932, so 4498 was carried out as a command and
    // started no tool of its own.
    EXPECT_EQ(s_currentTool->m_command, 3932);
}

} // namespace

namespace {

using kvltest::Messages;

// Every text a dialog shows as a label, a button or a tip, and its list
// headers.
std::vector<QString> ShownTexts(QWidget* dialog)
{
    std::vector<QString> texts;
    // findChildren also looks through nested widgets. Hidden labels are left out, as their text is
    // not seen.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible())
            texts.push_back(label->text());
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        texts.push_back(button->text());
        texts.push_back(button->toolTip());
    }
    for (QHeaderView* header : dialog->findChildren<QHeaderView*>()) {
        // A header without a model has no columns to read, so the test for null comes first in the
        // condition.
        for (int i = 0; header->model() != nullptr && i < header->model()->columnCount(); ++i)
            texts.push_back(header->model()->headerData(i, Qt::Horizontal).toString());
    }
    return texts;
}

// Greek letters lie above code 127, so they do not count; neither do digits, punctuation or the
// ampersand of a shortcut letter, which are no letters.
bool HasLatinLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128 && c.isLetter(); });
}

TEST_F(MainFrameTest, TheSaveAsDialogOfTheFrameShowsOnlyGreekTexts)
{
    ASSERT_TRUE(InstallQtTranslations());
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    std::vector<QString> texts;
    bool seen = false;
    // The dialog runs its own loop: it is read, then cancelled, from inside it.
    QTimer poll;
    // RouteCommand does not return while the dialog is open, so the timer is started before it.
    // Each tick looks for an active file dialog and returns if there is none yet; once there is
    // one it copies the texts and rejects the dialog, which lets the command finish.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        seen = true;
        texts = ShownTexts(dialog);
        dialog->reject();
    });
    poll.start(20);
    m_frame->RouteCommand(57604);
    poll.stop();
    ASSERT_TRUE(seen);
    // A lower limit, because the loop over the texts would also pass with nothing collected.
    EXPECT_GE(texts.size(), 8u);
    for (const QString& text : texts)
        EXPECT_FALSE(HasLatinLetter(text)) << text.toStdString();
    // The ampersand is removed on both sides, so it does not matter which letter carries the
    // shortcut. The lambda takes the text by value because remove changes the string it works on.
    const auto shown = [&](const char* greek) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](QString text) { return text.remove('&') == QString::fromUtf8(greek).remove('&'); });
    };
    EXPECT_TRUE(shown("Αναζήτηση σε:"));
    EXPECT_TRUE(shown("Όνομα &αρχείου:"));
    EXPECT_TRUE(shown("Αρχεία τύπου:"));
    EXPECT_TRUE(shown("Αποθήκευση"));
    EXPECT_TRUE(shown("Άκυρο"));
}

TEST_F(MainFrameTest, MessageBoxesAndEditMenusSpeakGreek)
{
    ASSERT_TRUE(InstallQtTranslations());
    QMessageBox box(QMessageBox::Question, "Korvaline", "?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    for (QAbstractButton* button : box.buttons())
        EXPECT_FALSE(HasLatinLetter(button->text())) << button->text().toStdString();
    QLineEdit edit;
    // Qt hands the ownership of this menu to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    // What follows the tab is the key, such as Ctrl+Z, which is written in Latin letters and must
    // not count.
    for (QAction* action : menu->actions())
        EXPECT_FALSE(HasLatinLetter(action->text().section('\t', 0, 0))) << action->text().toStdString();
}

// The keys work from the drawing: the focus in the view, the window active.
class FrameKeysTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        ASSERT_NE(m_frame->NewDrawing(), nullptr);
        m_frame->show();
        QApplication::setActiveWindow(m_frame.get());
        m_view = m_frame->GetView(0);
        ASSERT_NE(m_view, nullptr);
        m_view->GetWidget()->setFocus();
        // A fixed size, so that a click such as the one at (120, 100) falls inside the view.
        m_view->SetClientSize(400, 300);
    }
    // Sends the key to the view's widget, not to the action, so the shortcut has to be found from
    // where the user works. The command states are then refreshed by hand, so that they match the
    // new state before the next key.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(m_view->GetWidget(), static_cast<Qt::Key>(key), modifiers);
        m_frame->UpdateCommandStates();
    }
    CKorvalineView* m_view = nullptr;
};

TEST_F(FrameKeysTest, EveryKeyIsOnItsCommandAndShownInItsMenus)
{
    for (const ShortcutDef& def : ShortcutDefs()) {
        SCOPED_TRACE(def.command);
        EXPECT_EQ(m_frame->Action(def.command)->shortcut(), QKeySequence(QString::fromLatin1(def.keys)));
    }
    const std::pair<int, const char*> keysOfTheParts[] = {
        {57600, "Ctrl+N"}, {57601, "Ctrl+O"}, {57603, "Ctrl+S"}, {57643, "Ctrl+Z"}, {57644, "Ctrl+Y"},
        {57635, "Ctrl+X"}, {57634, "Ctrl+C"}, {57637, "Ctrl+V"}, {57642, "Ctrl+A"}, {3433, "Ctrl+F"},
        {5662, "Ctrl+H"},  {3932, "Ctrl+1"},  {3592, "Ctrl+W"},  {57607, "Ctrl+P"},
    };
    for (const auto& [command, keys] : keysOfTheParts) {
        ASSERT_NE(CommandShortcut(command), nullptr) << command;
        EXPECT_STREQ(CommandShortcut(command), keys);
    }
    // Each shown once, after a tab, in every menu item that carries it.
    std::map<std::string, int> commandOfKey;
    for (const ShortcutDef& def : ShortcutDefs()) {
        // The insertion reports false when the key is already in the map, so two commands sharing
        // a key fail here.
        EXPECT_TRUE(commandOfKey.emplace(def.keys, def.command).second) << def.keys;
        int items = 0;
        for (const MenuDef& menu : MenuDefs()) {
            for (const MenuItemDef& item : menu.items) {
                // Items that open a submenu are passed over, since their id is not a command that
                // a key could start.
                if (item.id != def.command || item.popup != 0)
                    continue;
                ++items;
                const CString text = MenuItemText(item);
                // One character more than the key itself, for the tab: Ctrl+N has 6, so the last 7
                // are compared.
                EXPECT_EQ(text.Right(static_cast<int>(strlen(def.keys)) + 1), CString("\t") + def.keys) << def.command;
                // The first and the last tab are the same one, so the key was not added twice.
                EXPECT_EQ(text.Find('\t'), text.ReverseFind('\t')) << def.command;
            }
        }
        EXPECT_GE(items, 1) << def.command << " is in no menu";
    }
}

TEST_F(FrameKeysTest, ToolAndUndoKeysWorkFromTheDrawing)
{
    m_frame->Action(3933)->trigger();
    ASSERT_EQ(s_currentTool->m_command, 3933);
    CKorvalineDoc* doc = m_view->GetDocument();
    const int before = doc->m_objects.GetCount();
    // Pressing and releasing at one spot with the point tool adds a single object, which gives
    // undo and redo one step to work on.
    m_view->OnLButtonDown(0, CPoint(120, 100));
    m_view->OnLButtonUp(0, CPoint(120, 100));
    ASSERT_EQ(doc->m_objects.GetCount(), before + 1);

    Key(Qt::Key_Z);
    EXPECT_EQ(doc->m_objects.GetCount(), before);
    Key(Qt::Key_Y);
    EXPECT_EQ(doc->m_objects.GetCount(), before + 1);

    Key(Qt::Key_1);
    EXPECT_EQ(s_currentTool->m_command, 3932);
    const int magnet = s_magnet;
    Key(Qt::Key_W);
    EXPECT_EQ(s_magnet, (magnet + 1) % 2);
    // s_magnet is shared with the tests that follow, so a second press switches it back.
    Key(Qt::Key_W);
}

TEST_F(FrameKeysTest, CtrlFOpensThePhraseSearch)
{
    Key(Qt::Key_F);
    EXPECT_TRUE(Messages().messages.empty());
    CFndWrd* dialog = GetFindWordDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->OnCancel();
    // The closed dialog is deleted by a posted event. No event loop runs here, so the event is
    // delivered by hand, before the frame is taken down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainFrameTest, NoMenuItemOrButtonIsNamedByItsNumber)
{
    for (const MenuDef& menu : MenuDefs()) {
        for (const MenuItemDef& item : menu.items) {
            // An item with neither a command nor a submenu has no text to check.
            if (item.id == 0 && item.popup == 0)
                continue;
            const CString text = MenuItemText(item);
            EXPECT_FALSE(text.IsEmpty()) << menu.id << ": " << item.id;
            // A text beginning with # is the sign of a command that was given its number in place
            // of a name.
            EXPECT_NE(text.Left(1), CString("#")) << menu.id << ": " << item.id;
        }
    }
    for (const ToolbarDef& bar : ToolbarDefs()) {
        for (int id : bar.buttons) {
            if (id != 0) {
                EXPECT_NE(CommandText(id).Left(1), CString("#")) << bar.id << ": " << id;
            }
        }
    }
    // The tools whose kind has no Greek name of its own.
    EXPECT_EQ(CommandText(3861), CString("Πολικές συντεταγμένες"));
    EXPECT_EQ(CommandText(3863), CString("Σημείο από τριγραμμικές"));
}

// Every command on a bar or in a tool group shows a drawn picture.
TEST_F(MainFrameTest, EveryBarAndGroupCommandHasADrawnPicture)
{
    std::vector<int> commands;
    for (const ToolbarDef& bar : ToolbarDefs())
        commands.insert(commands.end(), bar.buttons.begin(), bar.buttons.end());
    for (const DropDownButtonDef& group : DropDownButtonDefs()) {
        for (const MenuItemDef& item : FindMenuDef(group.popup)->items) {
            // Entries that open a submenu are not commands and need no picture.
            if (item.popup == 0)
                commands.push_back(item.id);
        }
    }
    // The command-line bar's buttons, the style bar and the combo bars.
    for (int id : {5325, 5320, 5321, 5322, 5323, 5324, 5261, 5262, 5263, 5264, 5501, 5502, 5503})
        commands.push_back(id);
    // The commands are collected and compared with an empty list, so that a failure names all that
    // lack a picture and not just the first.
    std::vector<int> withoutPicture;
    for (int id : commands) {
        if (id != 0 && !HasCommandPicture(id))
            withoutPicture.push_back(id);
    }
    EXPECT_EQ(withoutPicture, std::vector<int>{});
    // A group button shows its group's own tool.
    EXPECT_EQ(PictureCommandOf(5412), 3942);
    // A tool that is not a group button stands for itself.
    EXPECT_EQ(PictureCommandOf(3942), 3942);
    // Every picture is one that the renderer reads.
    const QStringList files = QDir(":/icons").entryList({"*.svg"});
    // Keeps the loop below from passing on an empty resource folder.
    EXPECT_GE(files.size(), 150);
    for (const QString& file : files)
        EXPECT_TRUE(QSvgRenderer(":/icons/" + file).isValid()) << file.toStdString();
}

TEST_F(MainFrameTest, TheStatusBarShowsThePromptOfTheToolJustChosen)
{
    CKorvalineDoc* doc = m_frame->NewDrawing();
    ASSERT_NE(doc, nullptr);
    m_frame->Action(3933)->trigger();
    EXPECT_EQ(m_frame->GetStatusText(), LoadResString(3933));
    // The circle tool says how a circle is drawn.
    m_frame->ToolbarButton(5412)->click();
    ASSERT_EQ(s_currentTool->m_command, 3942);
    EXPECT_EQ(m_frame->GetStatusText(), LoadResString(3942));
    // The pointer entering the drawing recalls the tool just chosen.
    ResetFirstCursorRequest();
    m_frame->GetView(0)->OnSetCursor();
    EXPECT_EQ(m_frame->GetStatusText(), LoadResString(3942));
    // So do the angle, length and circumscribed-circle tools: none shows its
    // name alone.
    for (int command : {3937, 3507, 3629}) {
        const CString prompt = LoadResString(static_cast<UINT>(command));
        // These tools are not started; their texts are only measured. More than 20 characters is
        // taken as a prompt and not a bare name.
        EXPECT_GT(prompt.GetLength(), 20) << command;
    }
    // A prompt of two lines shows its first.
    m_frame->Action(3939)->trigger();
    const CString prompt = LoadResString(3939);
    // Makes sure that the text has a second line, since the position of the break is used for
    // cutting on the next line.
    ASSERT_GE(prompt.Find('\n'), 0);
    EXPECT_EQ(m_frame->GetStatusText(), prompt.Left(prompt.Find('\n')));
}

TEST_F(MainFrameTest, ABarHiddenThroughItsMenuStaysHiddenAcrossModes)
{
    m_frame->OnChildActivated(kKindDrawing);
    // What the bars' own context menu does: the bar is hidden, nothing else.
    m_frame->Toolbar(kMainToolbarBar)->hide();
    // No second activation in the same mode comes between hiding and switching, so the switch
    // itself has to notice that the bar was hidden.
    m_frame->OnChildActivated(kKindProgram);
    m_frame->OnChildActivated(kKindDrawing);
    EXPECT_FALSE(m_frame->IsBarShown(kMainToolbarBar));
    EXPECT_TRUE(m_frame->IsBarShown(kLineToolbarBar));
    // The program bars likewise.
    m_frame->OnChildActivated(kKindProgram);
    m_frame->Toolbar(kProgramToolbarBar)->hide();
    m_frame->OnChildActivated(kKindDrawing);
    m_frame->OnChildActivated(kKindProgram);
    EXPECT_FALSE(m_frame->IsBarShown(kProgramToolbarBar));
    EXPECT_TRUE(m_frame->IsBarShown(kSecondStatusBar));
}

TEST_F(MainFrameTest, ADrawingBroughtToFrontPutsAwayTheProgramToolbar)
{
    CKorvalineDoc* first = m_frame->NewDrawing();
    ASSERT_NE(first, nullptr);
    CKorvalineDoc* second = m_frame->NewDrawing();
    ASSERT_NE(second, nullptr);
    // Shown by hand over a drawing, the program toolbar goes as soon as a
    // drawing's window comes forward, whichever drawing it is ...
    ASSERT_TRUE(m_frame->RouteCommand(4951));
    ASSERT_TRUE(m_frame->IsBarShown(kProgramToolbarBar));
    m_frame->BringToFront(first);
    EXPECT_FALSE(m_frame->IsBarShown(kProgramToolbarBar));
    EXPECT_EQ(m_frame->GetMode(), kModeDrawing);
    EXPECT_TRUE(m_frame->IsBarShown(kMainToolbarBar));
    // ... and the drawing's own bars stay as they were.
    ASSERT_TRUE(m_frame->RouteCommand(4951));
    m_frame->BringToFront(second);
    EXPECT_FALSE(m_frame->IsBarShown(kProgramToolbarBar));
    EXPECT_EQ(ShownBars(), (Bars{kMainToolbarBar, kStatusBarBar, kLineToolbarBar, kCommandLineBarBar}));
    // It is still wanted: a program document shows it.
    m_frame->OnChildActivated(kKindProgram);
    // Coming forward only hid the bar and left its wanted flag set; the activation of a program
    // reads that flag.
    EXPECT_TRUE(m_frame->IsBarShown(kProgramToolbarBar));
}

TEST_F(MainFrameTest, TheFirstActivationPressesTheWidthAndPenColourOfNewShapes)
{
    // The buttons shown pressed, of the width and colour buttons.
    const auto pressed = [this](int first, int last) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id) {
            CCmdUI ui(static_cast<UINT>(id));
            m_frame->UpdateCommandUI(&ui);
            if (ui.m_checked != 0)
                ids.push_back(id);
        }
        return ids;
    };
    const DefaultStyleSettings kept = GetDefaultStyleSettings();
    struct Case {
        COLORREF pen;
        int width;
        std::vector<int> widthButtons;
        std::vector<int> colourButtons;
    };
    const int red = FindPaletteColor(RGB(255, 0, 0));
    // The index is added to the first colour button below, so red has to be in the palette for the
    // expected id to mean anything.
    ASSERT_GE(red, 0);
    // The width buttons start at 1, so width 4 belongs to the first button plus 3 and width 1 to
    // the first itself.
    const Case cases[] = {
        {RGB(255, 0, 0), 4, {kFirstLineWidth + 3}, {kFirstColourButton + red}},
        {RGB(0, 0, 0), 1, {kFirstLineWidth}, {kFirstColourButton + FindPaletteColor(RGB(0, 0, 0))}},
        // A colour outside the palette and a width without a button: none pressed.
        {RGB(1, 2, 3), 9, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Starts from the kept settings each time, so that only pen and width differ between the
        // cases.
        DefaultStyleSettings settings = kept;
        settings.pen = c.pen;
        settings.width = c.width;
        SetDefaultStyles(settings);
        m_frame->OnFirstActivation();
        EXPECT_EQ(pressed(kFirstLineWidth, kLastLineWidth), c.widthButtons);
        // The range runs on to kNoColourButton, so the third case also shows that a colour outside
        // the palette does not press that button.
        EXPECT_EQ(pressed(kFirstColourButton, kNoColourButton), c.colourButtons);
        // Nothing of the new shapes' style changes by it.
        EXPECT_EQ(GetDefaultStyleSettings().width, c.width);
        EXPECT_EQ(GetDefaultStyleSettings().pen, c.pen);
    }
    // Coming back to the outline target keeps a colour that no button holds.
    ASSERT_TRUE(m_frame->RouteCommand(kTargetFill));
    ASSERT_TRUE(m_frame->RouteCommand(kTargetOutline));
    EXPECT_EQ(GetDefaultStyleSettings().pen, RGB(1, 2, 3));
    SetDefaultStyles(kept);
}

TEST_F(MainFrameTest, TheStyleBarComesBackAfterTheLastDrawingClosed)
{
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    ASSERT_TRUE(m_frame->RouteCommand(4945));
    EXPECT_TRUE(m_frame->IsBarShown(kStyleBarBar));
    ASSERT_TRUE(m_frame->CloseDrawing(0));
    EXPECT_FALSE(m_frame->IsBarShown(kStyleBarBar));
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    // Closing the drawing hid the bar without forgetting that command 4945 had asked for it, so
    // the new drawing shows it again.
    EXPECT_TRUE(m_frame->IsBarShown(kStyleBarBar));
}

TEST_F(MainFrameTest, TheStyleBarShowsTheCurrentTextHeightWhenIdle)
{
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    QComboBox* sizes = m_frame->SizeCombo();
    QComboBox* faces = m_frame->FaceCombo();
    ASSERT_NE(sizes, nullptr);
    const int saved = TextData::s_iniSize;
    const int index = sizes->findText("124");
    ASSERT_GE(index, 0);
    // The signal stands for a choice by the user and is what sets the height. Setting index 0
    // afterwards moves the combo away without that signal, so the update has to bring 124 back
    // from the stored height.
    Q_EMIT sizes->activated(index);
    sizes->setCurrentIndex(0);
    m_frame->UpdateCommandStates();
    EXPECT_EQ(sizes->currentText(), QString("124"));
    // The style height is kept in twentieths of the size shown: 124 * 20 = 2480, while s_iniSize
    // holds the 124 itself.
    EXPECT_EQ(CMainFrame::s_styleHeight, 2480);
    EXPECT_EQ(TextData::s_iniSize, 124);
    // A height no entry offers leaves the combo without a selection.
    CMainFrame::s_styleHeight = 13 * 20;
    m_frame->UpdateCommandStates();
    EXPECT_EQ(sizes->currentIndex(), -1);
    CMainFrame::s_styleHeight = -1;
    m_frame->UpdateCommandStates();
    EXPECT_EQ(sizes->currentIndex(), -1);
    // The face likewise; one the screen lacks selects nothing.
    if (faces->count() > 1) {
        Q_EMIT faces->activated(1);
        faces->setCurrentIndex(0);
        m_frame->UpdateCommandStates();
        EXPECT_EQ(faces->currentIndex(), 1);
    }
    CMainFrame::s_styleFace = "Κανένα τέτοιο";
    m_frame->UpdateCommandStates();
    EXPECT_EQ(faces->currentIndex(), -1);
    // The size is restored first, because SetStyleFromPreferences sets the static style values
    // again from the preferences and would otherwise work from the 124 chosen here.
    TextData::s_iniSize = saved;
    CMainFrame::SetStyleFromPreferences();
}

} // namespace
