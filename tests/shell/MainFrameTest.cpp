// The main frame's bars and commands, driven headless: the first-start
// layout, the bar groups that follow the document kind, the remember rule,
// the saved layout, the tool choice from menus and buttons, the popups and
// the status texts.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "ShellTestSupport.h"
#include "document/KorvalineDoc.h"
#include "language/LastError.h"
#include "objects/HoverSettings.h"
#include "language/ResultsBarHook.h"
#include "platform/Profile.h"
#include "shell/ActiveObjects.h"
#include "shell/FrameAccessors.h"
#include "shell/FrameBindings.h"
#include "shell/HelpPages.h"
#include "shell/MainFrame.h"
#include "shell/MenuTable.h"
#include "view/CommandAliases.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/ViewCursor.h"

namespace {

namespace fs = std::filesystem;

class MainFrameTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
        ClearToolUsage();
        m_frame = std::make_unique<CMainFrame>();
    }
    void TearDown() override
    {
        m_frame.reset();
        SetCurrentTool(nullptr);
        SetProfileFile(CString());
        ShellTest::TearDown();
    }

    // The bars of both groups and the style bar that are shown.
    std::vector<FrameBar> ShownBars() const
    {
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
    EXPECT_EQ(m_frame->GetMode(), kModeNone);
}

TEST_F(MainFrameTest, BarGroupsFollowTheActivatedDocument)
{
    m_frame->OnChildActivated(kKindProgram);
    EXPECT_EQ(ShownBars(), (Bars{kProgramToolbarBar, kSecondStatusBar}));
    EXPECT_EQ(m_frame->GetMode(), kModeProgram);

    m_frame->OnChildActivated(kKindDrawing);
    EXPECT_EQ(ShownBars(), (Bars{kMainToolbarBar, kStatusBarBar, kLineToolbarBar, kCommandLineBarBar}));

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
    const Case cases[] = {
        {4941, kMainToolbarBar, true},    {4942, kStatusBarBar, true},     {4943, kLineToolbarBar, true},
        {4944, kCommandLineBarBar, true}, {4945, kStyleBarBar, true},      {4951, kProgramToolbarBar, true},
        {4952, kSecondStatusBar, true},   {4953, kTemplatesComboBar, true}, {4954, kMathComboBar, true},
        {4955, kBuiltinComboBar, true},   {4957, kResultsBarBar, true},    {4958, kStyleBarBar, false},
    };
    for (const Case& c : cases) {
        const bool before = m_frame->IsBarShown(c.bar);
        const int wanted = m_frame->Wanted(c.bar);
        ASSERT_TRUE(m_frame->RouteCommand(c.command)) << c.command;
        EXPECT_EQ(m_frame->IsBarShown(c.bar), !before) << c.command;
        EXPECT_EQ(m_frame->Wanted(c.bar), c.records ? (before ? 0 : 1) : wanted) << c.command;
        CCmdUI ui(c.command);
        m_frame->UpdateCommandUI(&ui);
        EXPECT_EQ(ui.m_checked, before ? 0 : 1) << c.command;
        m_frame->RouteCommand(c.command);
    }
}

TEST_F(MainFrameTest, SavedLayoutComesBackOnlyWhenEveryBarExists)
{
    m_frame->addToolBar(Qt::TopToolBarArea, m_frame->Toolbar(kLineToolbarBar));
    m_frame->SaveBarState();
    m_frame = std::make_unique<CMainFrame>();
    EXPECT_EQ(m_frame->toolBarArea(m_frame->Toolbar(kLineToolbarBar)), Qt::TopToolBarArea);

    const CString bars = GetProfileString("BarState", "Bars");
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
    LastErrorText = saved;
    EXPECT_TRUE(m_frame->IsBarShown(kResultsBarBar));
    EXPECT_EQ(m_frame->Wanted(kResultsBarBar), 1);
    EXPECT_EQ(CString::FromQString(m_frame->ResultsEdit()->toPlainText()), CString("γραμμή 3: λάθος"));
}

TEST_F(MainFrameTest, StatusTextsAreBoundedAndNeverFormats)
{
    CString longText;
    for (int i = 0; i < 300; ++i)
        longText += 'a';
    m_frame->SetStatusText(longText);
    EXPECT_EQ(m_frame->GetStatusText().GetLength(), kMaxStatusText);

    // Text 10 holds a %s: shown as it is, with no argument read.
    ShowStatusMessage(10);
    EXPECT_EQ(m_frame->GetStatusText(), LoadResString(10));
    const CString before = m_frame->GetStatusText();
    ShowStatusMessage(999999);
    EXPECT_EQ(m_frame->GetStatusText(), before);
}

TEST_F(MainFrameTest, FirstCursorOfTheRunRecallsTheLastTool)
{
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    CKorvalineView* view = m_frame->GetView(0);
    ASSERT_NE(view, nullptr);
    CurrentMenuId() = 3933;
    ResetFirstCursorRequest();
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
    m_frame->Action(3933)->trigger();
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, 3933);
    EXPECT_EQ(CurrentMenuId(), 3933);
    EXPECT_TRUE(m_frame->Action(5403)->isChecked());
    EXPECT_GE(GetToolUseCount(3933), 1);
    // The prompt of the point tool reaches the status bar.
    EXPECT_EQ(m_frame->GetStatusText(), LoadResString(3933));

    QToolButton* reflection = m_frame->ToolbarButton(5415);
    ASSERT_NE(reflection, nullptr);
    reflection->click();
    EXPECT_EQ(s_currentTool->m_command, 3906);

    m_frame->ToolbarButton(5412)->click();
    EXPECT_EQ(s_currentTool->m_command, 3942);
    EXPECT_TRUE(m_frame->Action(5412)->isChecked());
    EXPECT_FALSE(m_frame->Action(5403)->isChecked());
}

TEST_F(MainFrameTest, EveryGroupButtonOpensThePopupOfItsGroup)
{
    for (const DropDownButtonDef& def : DropDownButtonDefs()) {
        QMenu* menu = m_frame->DropDownMenu(def.button);
        ASSERT_NE(menu, nullptr) << def.button;
        ASSERT_FALSE(menu->actions().isEmpty()) << def.button;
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

TEST_F(MainFrameTest, CommandsStillToComeAreDisabled)
{
    for (UINT id : {3898u, 3899u, 4521u, 32773u}) {
        CCmdUI ui(id);
        m_frame->UpdateCommandUI(&ui);
        EXPECT_FALSE(ui.m_enabled) << id;
        EXPECT_FALSE(m_frame->RouteCommand(id)) << id;
    }
}

TEST_F(MainFrameTest, HelpOpensLocalPagesByFileUrl)
{
    std::vector<CString> urls;
    SetHelpUrlOpener([&](const CString& url) {
        urls.push_back(url);
        return true;
    });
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
    EXPECT_EQ(urls.size(), 1u);
    SetHelpUrlOpener(nullptr);
}

} // namespace

namespace {

TEST_F(MainFrameTest, OwnCommandsInsideTheToolRangeAreNoTools)
{
    const int hover = CHoverSettings::s_hoverAllow;
    ASSERT_TRUE(m_frame->RouteCommand(4498));
    EXPECT_EQ(CHoverSettings::s_hoverAllow, (hover + 1) % 2);
    m_frame->RouteCommand(4498);
    EXPECT_EQ(CHoverSettings::s_hoverAllow, hover);
    EXPECT_EQ(s_currentTool->m_command, 3932);
}

} // namespace
