// The main frame's splash window, the balloon texts of the command-line bar,
// the mouse panes of the status bar, and Save As reached through the frame.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <vector>

#include "ShellTestSupport.h"
#include "core/Palette.h"
#include "core/Tolerance.h"
#include "document/DrawingSaveAs.h"
#include "document/KorvalineDoc.h"
#include "objects/HoverSettings.h"
#include "platform/Profile.h"
#include "platform/StringIds.h"
#include "shell/ChildFrame.h"
#include "shell/CommandBarWidget.h"
#include "shell/MainFrame.h"
#include "shell/MousePosition.h"
#include "shell/OpenFileDialog.h"
#include "shell/PendingSettings.h"
#include "shell/SaveAsDialog.h"
#include "shell/SettingsTable.h"
#include "shell/Splash.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"

namespace {

// Drives the main frame, a lone child frame and the free functions beside them, then reads the
// result back from widgets, process-wide settings or the disk. Those settings outlive a test, so
// the fixture records the hover, balloon and mouse values before each test and puts them back
// afterwards. The frame is not built in the set-up: a test that needs one makes it itself, after
// giving the splash interval, balloon switch or command-line mode the value it wants.
class FrameExtrasTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Points the profile at a file under the test's own root, so settings written by a test
        // stay there. The base set-up has to run first.
        SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
        m_hover = CHoverSettings::s_hoverAllow;
        m_balloons = s_showBalloons;
        m_mouse = GetMousePoint();
    }
    void TearDown() override
    {
        // The frame goes first, while the settings and profile it ran with are still in place.
        m_frame.reset();
        SetCurrentTool(nullptr);
        CHoverSettings::s_hoverAllow = m_hover;
        s_showBalloons = m_balloons;
        SetMousePoint(m_mouse);
        SetProfileFile(CString());
        ShellTest::TearDown();
    }
    QStringList StatusTexts() const
    {
        QStringList texts;
        // The search is recursive, so labels nested inside panes count too. Callers ask only
        // whether a text is contained, never where. The frame must exist.
        for (QLabel* label : m_frame->StatusBarWidget()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    std::unique_ptr<CMainFrame> m_frame;
    int m_hover = 1;
    int m_balloons = 1;
    Ccmplx m_mouse;
};

TEST_F(FrameExtrasTest, TheSplashShowsForItsIntervalAndNotAtAllForZero)
{
    for (int interval : {0, -5})
        EXPECT_EQ(ShowSplash(nullptr, interval), nullptr) << interval;
    // The QPointer turns null when the widget is destroyed, so the wait below sees deletion, not
    // mere hiding.
    QPointer<QWidget> splash = ShowSplash(nullptr, 30);
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    // Runs the event loop while waiting, which lets the 30 ms interval elapse; 5000 ms is only the
    // upper limit.
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);

    // The frame shows one by the setting, over itself.
    CMyConst::s_splashInterval = 0;
    m_frame = std::make_unique<CMainFrame>();
    EXPECT_EQ(m_frame->findChild<QWidget*>("Splash"), nullptr);
    m_frame.reset();
    // Long enough for the splash to be still there when it is looked up straight after
    // construction.
    CMyConst::s_splashInterval = 1000;
    m_frame = std::make_unique<CMainFrame>();
    EXPECT_NE(m_frame->findChild<QWidget*>("Splash"), nullptr);
}

TEST_F(FrameExtrasTest, CommandLineControlsCarryTheirBalloonsWhileBalloonsAreOn)
{
    s_showBalloons = 1;
    m_frame = std::make_unique<CMainFrame>();
    CEditToolBar* bar = m_frame->CommandBar();
    // Reads the tips afresh at each call, in the order of the expected list below. Both spin
    // buttons share one text, which is why that list names it twice.
    auto tips = [bar] {
        return QStringList{bar->Field()->toolTip(), bar->ModeLabel()->toolTip(), bar->SpinButton(-1)->toolTip(),
                           bar->SpinButton(1)->toolTip()};
    };
    const QStringList on{LoadResString(kCommandEditBalloon).ToQString(), LoadResString(kModeLabelBalloon).ToQString(),
                         LoadResString(kModeSwitchBalloon).ToQString(), LoadResString(kModeSwitchBalloon).ToQString()};
    // An empty resource would match a missing tip, and the comparisons with the switched-off state
    // would prove nothing.
    for (const QString& text : on)
        EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(tips(), on);
    // The balloon command switches them off and on again.
    ASSERT_TRUE(m_frame->RouteCommand(5554));
    m_frame->UpdateCommandStates();
    EXPECT_EQ(tips(), QStringList(4, QString()));
    ASSERT_TRUE(m_frame->RouteCommand(5554));
    m_frame->UpdateCommandStates();
    EXPECT_EQ(tips(), on);
}

// The colour buttons of the command-line bar show the current colour of the
// colour target pressed, as the target buttons beside them do.
TEST_F(FrameExtrasTest, TheCommandLineBarShowsTheCurrentColourPressed)
{
    m_frame = std::make_unique<CMainFrame>();
    CEditToolBar* bar = m_frame->CommandBar();
    ASSERT_NE(bar, nullptr);
    // Collects the indexes of all pressed buttons, so two pressed at once would show. The palette
    // count, one past the last colour, stands for the no-colour button.
    auto pressed = [bar] {
        std::vector<int> out;
        for (int i = 0; i < GetPaletteColorCount(); ++i)
            if (bar->ColourButton(i)->isChecked())
                out.push_back(i);
        if (bar->NoColourButton()->isChecked())
            out.push_back(GetPaletteColorCount());
        return out;
    };
    m_frame->UpdateCommandStates();
    const std::vector<int> before = pressed();
    ASSERT_EQ(before.size(), 1u);
    // Picks a button that is not pressed yet: 6 if 5 is current, otherwise 5. Clicking the current
    // one would not show the mark moving.
    const int other = before[0] == 5 ? 6 : 5;
    bar->ColourButton(other)->click();
    EXPECT_EQ(pressed(), std::vector<int>{other});
    // A second click on the pressed button leaves it pressed.
    bar->ColourButton(other)->click();
    EXPECT_EQ(pressed(), std::vector<int>{other});
    // Turns the index back into a button, with the palette count again meaning no colour.
    QToolButton* original =
        before[0] < GetPaletteColorCount() ? bar->ColourButton(before[0]) : bar->NoColourButton();
    original->click();
    EXPECT_EQ(pressed(), before);
}

// At the first activation the command-line bar names its mode and shows
// the mode's prompt in the field.
TEST_F(FrameExtrasTest, TheFirstActivationShowsTheCommandLineModeAndItsPrompt)
{
    const int savedMode = CCommandLineBar::s_mode;
    CCommandLineBar::s_mode = 3;
    m_frame = std::make_unique<CMainFrame>();
    CEditToolBar* bar = m_frame->CommandBar();
    ASSERT_NE(bar, nullptr);
    // Emptied first, so the prompt found later must come from the activation.
    bar->Field()->clear();
    m_frame->OnFirstActivation();
    EXPECT_EQ(bar->ModeLabel()->text(), LoadResString(653).ToQString());
    EXPECT_EQ(bar->Field()->text(), LoadResString(781).ToQString());
    EXPECT_FALSE(bar->Field()->text().isEmpty());
    CCommandLineBar::s_mode = savedMode;
}

TEST_F(FrameExtrasTest, TheMousePointFollowsMovesThatDoNotGoToHover)
{
    struct Case {
        int hover;
        bool button;
        bool follows;
    };
    // Only hover allowed with no button held leaves the point alone; either condition changed
    // makes it follow.
    const Case cases[] = {
        {1, false, false}, // a hover move
        {1, true, true},
        {0, false, true},
        {0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hover) + (c.button ? " button" : " no button"));
        CHoverSettings::s_hoverAllow = c.hover;
        // Reset for each row, so a point left by the previous row cannot pass for this one's
        // result.
        SetMousePoint(Ccmplx(7, 7));
        OnViewMouseMove(CPoint(150, 90), c.button);
        const Ccmplx expected = c.follows ? DeviceToWorld(150, 90) : Ccmplx(7, 7);
        EXPECT_EQ(GetMousePoint().x, expected.x);
        EXPECT_EQ(GetMousePoint().y, expected.y);
    }
}

TEST_F(FrameExtrasTest, TheChildFrameLetsTheViewsButtonFlagDecideWhetherAMoveFollows)
{
    auto doc = std::make_unique<CKorvalineDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    // The child takes over the document; the local pointer is empty from here on.
    CChildFrame child(std::move(doc), nullptr);
    child.resize(300, 300);
    auto* area = child.findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    CHoverSettings::s_hoverAllow = 1;
    const struct {
        Qt::MouseButtons held;
        int viewButtonDown;
        bool follows;
    } cases[] = {
        {Qt::RightButton, 0, false}, // only another button: a hover move
        {Qt::MiddleButton, 0, false},
        {Qt::NoButton, 0, false},
        {Qt::LeftButton, 1, true}, // a tool's drag
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.held));
        // Set by hand because no press event is sent. It varies apart from the held buttons, so a
        // held right button with the flag at 0 still counts as hovering.
        child.GetDrawingView()->m_bButtonDown = c.viewButtonDown;
        SetMousePoint(Ccmplx(7, 7));
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), area->viewport()->mapToGlobal(QPointF(40, 30)),
                         Qt::NoButton, c.held, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &move);
        // Checks only whether the point left (7, 7), not where it went.
        EXPECT_EQ(GetMousePoint() != Ccmplx(7, 7), c.follows);
    }
    child.GetDrawingView()->m_bButtonDown = 0;
}

TEST_F(FrameExtrasTest, TheMousePanesShowThePointWithThreeDecimals)
{
    m_frame = std::make_unique<CMainFrame>();
    // 1.25 is padded to 1.250, while -0.0004 rounds to zero but keeps its sign.
    SetMousePoint(Ccmplx(1.25, -0.0004));
    m_frame->UpdateStatusPanes();
    EXPECT_TRUE(StatusTexts().contains("1.250")) << StatusTexts().join('|').toStdString();
    EXPECT_TRUE(StatusTexts().contains("-0.000")) << StatusTexts().join('|').toStdString();
    // -12.3456 rounds to -12.346, and 1234.5 gets no thousands separator.
    SetMousePoint(Ccmplx(-12.3456, 1234.5));
    m_frame->UpdateStatusPanes();
    EXPECT_TRUE(StatusTexts().contains("-12.346"));
    EXPECT_TRUE(StatusTexts().contains("1234.500"));
}

// The save dialog answered by the test: the name to choose.
CString s_chosen;
// Stands in for the file dialog: ignores the proposals, hands back the prepared path and reports a
// choice made.
bool ChooseScripted(const CString&, const CString&, const CString&, const CString&, CString& path)
{
    path = s_chosen;
    return true;
}

TEST_F(FrameExtrasTest, SavingAnUntitledDrawingRenamesItsTab)
{
    m_frame = std::make_unique<CMainFrame>();
    CKorvalineDoc* doc = m_frame->NewDrawing();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(TRUE);
    const SaveAsServices saved = GetSaveAsServices();
    // A copy with just the file chooser replaced; the other services stay as they were.
    SaveAsServices services = saved;
    services.chooseFile = &ChooseScripted;
    SetSaveAsServices(services);
    s_chosen = CString::FromUtf8((m_root / "Σχήμα.kvl").string());
    EXPECT_TRUE(m_frame->RouteCommand(57603));
    m_frame->UpdateCommandStates();
    // Restored before the assertion below that can leave the test early.
    SetSaveAsServices(saved);
    EXPECT_TRUE(std::filesystem::exists(m_root / "Σχήμα.kvl"));
    auto* tabs = m_frame->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // The tab carries the file name without its folder.
    EXPECT_EQ(tabs->tabText(0), CString("Σχήμα.kvl").ToQString());
    // Saving also made the chosen file's folder the documents folder.
    EXPECT_EQ(GetDocumentsFolder(), CString::FromUtf8(m_root.string()));
    SetDocumentsFolder(CString());
}

TEST_F(FrameExtrasTest, TheFirstSaveDialogMakesTheDocumentsFolder)
{
    const SaveAsServices saved = GetSaveAsServices();
    BindSaveAsServices();
    const std::filesystem::path folder = m_root / "docs" / "KVL_MyDocs";
    SetDocumentsFolder(CString::FromUtf8(folder.string()));
    // Makes sure that the folder found afterwards was created by the call in between.
    ASSERT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(GetSaveAsServices().documentsFolder(), CString::FromUtf8(folder.string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    SetDocumentsFolder(CString());
    SetSaveAsServices(saved);
}

} // namespace
