// The command-line bar's window: typing and Enter assign a setting, the
// arrow keys step through the table, the spin changes the mode with its
// remembered text, and the buttons reach the bar and the frame.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "ShellTestSupport.h"
#include "core/Palette.h"
#include "core/Settings.h"
#include "platform/Messages.h"
#include "shell/CommandBarWidget.h"
#include "shell/SettingsTable.h"

using namespace shelltest;

namespace {

// Types text key by key as the user would (Greek letters included).
void Type(QWidget* field, const char* utf8)
{
    for (const QChar ch : QString::fromUtf8(utf8)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &release);
    }
}

class CommandBarWidgetTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_savedMode = CCommandLineBar::s_mode;
    }
    void TearDown() override
    {
        CCommandLineBar::s_mode = m_savedMode;
        ShellTest::TearDown();
    }

    int m_savedMode = 1;
};

TEST_F(CommandBarWidgetTest, EnterAssignsTheTypedSettingAndTheArrowsStep)
{
    CCommandLineBar::s_mode = kParametersMode;
    CCommandLineBar bar;
    CEditToolBar widget(bar);
    widget.show();
    EXPECT_EQ(widget.ModeLabel()->text(), LoadResString(650).ToQString());
    EXPECT_EQ(widget.windowTitle(), QString::fromUtf8("Χρώμα-πέννας"));

    s_graphGap.m_value = 5.0;
    Type(widget.Field(), "Γράφημα_Χάσμα = 2*6.25");
    QTest::keyClick(widget.Field(), Qt::Key_Return);
    EXPECT_EQ(s_graphGap.m_value, 12.5);
    EXPECT_TRUE(kvltest::Messages().messages.empty());

    widget.Field()->clear();
    Type(widget.Field(), "Γράφημα_Χάσμα = 5");
    widget.AcceptButton()->click();
    EXPECT_EQ(s_graphGap.m_value, 12.5); // an int for a real setting is refused
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(1076));

    QTest::keyClick(widget.Field(), Qt::Key_Down); // from the first entry to the last
    const int last = CMyConst::s_nConstants - 1;
    EXPECT_EQ(bar.GetSettingsIndex(), last);
    EXPECT_TRUE(widget.Field()->text().startsWith(" " + GetSetting(last).m_key.ToQString() + " = "));
    QTest::keyClick(widget.Field(), Qt::Key_Up);
    EXPECT_EQ(bar.GetSettingsIndex(), 0);
    QTest::keyClick(widget.Field(), Qt::Key_Escape);
    EXPECT_EQ(bar.GetSettingsIndex(), 0);
}

TEST_F(CommandBarWidgetTest, TheSpinShowsEachModeWithItsRememberedText)
{
    CCommandLineBar::s_mode = kNamesMode;
    CCommandLineBar bar;
    CEditToolBar widget(bar);
    widget.show();
    QTest::keyClicks(widget.Field(), "typed, not entered");
    widget.SpinButton(1)->click();
    EXPECT_EQ(CCommandLineBar::s_mode, kMenuMode);
    EXPECT_EQ(widget.ModeLabel()->text(), LoadResString(652).ToQString());
    EXPECT_EQ(widget.Field()->text(), LoadResString(780).ToQString());
    widget.SpinButton(-1)->click();
    widget.SpinButton(-1)->click();
    EXPECT_EQ(CCommandLineBar::s_mode, kParametersMode);
    EXPECT_EQ(widget.Field()->text(), LoadResString(778).ToQString());
    widget.SpinButton(-1)->click(); // wraps to the last mode
    EXPECT_EQ(CCommandLineBar::s_mode, kColoursMode);
    EXPECT_EQ(widget.ModeLabel()->text(), LoadResString(654).ToQString());
}

TEST_F(CommandBarWidgetTest, ColourButtonsGiveTheirCommandsToTheFrame)
{
    CCommandLineBar bar;
    CEditToolBar widget(bar);
    widget.show();
    std::vector<int> commands;
    widget.ColourButton(0)->click(); // nothing bound yet
    widget.SetColourCommandHandler([&commands](int command) { commands.push_back(command); });
    ASSERT_EQ(widget.ColourButton(GetPaletteColorCount()), nullptr);
    widget.ColourButton(0)->click();
    widget.ColourButton(GetPaletteColorCount() - 1)->click();
    // After the palette, the button of no colour.
    ASSERT_NE(widget.NoColourButton(), nullptr);
    widget.NoColourButton()->click();
    EXPECT_EQ(commands, (std::vector<int>{kFirstPaletteCommand, kFirstPaletteCommand + GetPaletteColorCount() - 1,
                                          CEditToolBar::kNoColourCommand}));
}

} // namespace
