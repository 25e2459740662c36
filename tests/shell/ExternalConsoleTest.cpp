// The console of an external program as a user works it: against a small
// echo program of ours, once against the real computer-algebra program when
// it is installed, and from its command in the main frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "DialogProbe.h"
#include "ShellTestSupport.h"
#include "dialogs/UpDownCtrl.h"
#include "document/KorvalineDoc.h"
#include "shell/MainFrame.h"
#include "shell/Redirector.h"
#include "shell/RunApplication.h"
#include "view/AutoRichEditCtrl.h"

namespace {

using kvltest::Messages;

// Runs the console dialog against a real child process and checks what reaches its output pane,
// its command record and its input line. Most tests open the dialog with Open(), start the child
// with OnRun(), type through TypeLine() and then wait in WaitForConsole(), since answers come from
// another process while Qt events are handled. The program path is a static shared between
// consoles, so SetUp() points it at the echo program and TearDown() puts the earlier one back. One
// test leaves the dialog out and drives a CRedirector directly.
class ExternalConsoleTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_savedProgram = CRunApplicationn::s_exeLongPath;
        CRunApplicationn::s_exeLongPath = KVL_CONSOLE_ECHO;
    }
    void TearDown() override
    {
        // Null in the tests that don't call Open(), such as the one on a bare redirector. The
        // window is destroyed before the object that owns it.
        if (m_dialog != nullptr) {
            m_dialog->DestroyWindow();
            m_dialog.reset();
        }
        shelltest::RunDeferredDeletions();
        CRunApplicationn::s_exeLongPath = m_savedProgram;
        ShellTest::TearDown();
    }

    // The console shown, without waiting on it as a modal dialog would.
    CRunApplicationn& Open()
    {
        // The fixture keeps the console, so the reference returned holds until TearDown().
        m_dialog = std::make_unique<CRunApplicationn>();
        EXPECT_TRUE(m_dialog->Create());
        return *m_dialog;
    }
    QString ConsoleText() const { return m_dialog->Console()->toPlainText(); }
    bool WaitForConsole(const QString& text, int ms = 5000)
    {
        // Searches the whole pane, typed lines included, so callers wait for text that only the
        // child can produce: "echo: hello", not "hello". It returns as soon as the text is there,
        // and false once the time is up.
        return QTest::qWaitFor([&] { return ConsoleText().contains(text); }, ms);
    }
    void TypeLine(const QString& text)
    {
        CAutoRichEditCtrl* input = m_dialog->InputLine();
        input->setFocus();
        QTest::keyClicks(input, text);
        QTest::keyClick(input, Qt::Key_Return);
    }

    std::unique_ptr<CRunApplicationn> m_dialog;
    CString m_savedProgram;
};

TEST_F(ExternalConsoleTest, ReturnAtTheEndSendsTheLineOnceEchoesAndRecordsItMidLineOnlyBreaks)
{
    CRunApplicationn& console = Open();
    console.OnRun();
    TypeLine("hello");
    ASSERT_TRUE(WaitForConsole("echo: hello"));
    EXPECT_EQ(ConsoleText().count("hello"), 2) << ConsoleText().toStdString(); // the echo and the answer
    EXPECT_TRUE(ConsoleText().startsWith("hello\n"));
    EXPECT_EQ(console.CommandsRecord()->toPlainText(), "hello\n");
    EXPECT_TRUE(console.InputLine()->toPlainText().isEmpty());

    // Return between "ab" and "cd" breaks the line and sends nothing.
    CAutoRichEditCtrl* input = console.InputLine();
    QTest::keyClicks(input, "abcd");
    QTextCursor caret = input->textCursor();
    // Position 2 of "abcd" lies between b and c, so the caret is no longer at the end, where
    // Return would send.
    caret.setPosition(2);
    input->setTextCursor(caret);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(input->toPlainText(), "ab\ncd");
    EXPECT_EQ(console.CommandsRecord()->toPlainText(), "hello\n");

    // The send button takes the whole input, break included, in order.
    shelltest::Click(*console.GetDialog(), CRunApplicationn::kSendLineButton);
    // "cd" is the second line sent, so its answer marks the end of both.
    ASSERT_TRUE(WaitForConsole("echo: cd"));
    EXPECT_LT(ConsoleText().indexOf("echo: ab"), ConsoleText().indexOf("echo: cd"));
    EXPECT_EQ(console.CommandsRecord()->toPlainText(), "hello\nab\ncd\n");

    // An empty input beeps and sends nothing.
    Messages().Clear();
    console.OnSendLine();
    EXPECT_EQ(Messages().beeps.size(), 1u);
}

TEST_F(ExternalConsoleTest, OutputAndErrorsArriveInOrderAndAnEndedChildIsSaid)
{
    CRunApplicationn& console = Open();
    console.OnRun();
    // 200000 bytes make 2000 rows of 100: 99 digits and a line feed.
    TypeLine("big 200000");
    ASSERT_TRUE(WaitForConsole("done", 10000));
    // Every row, each once and in order: nothing lost or moved between pieces.
    const QStringList rows = ConsoleText().split('\n');
    int checked = 0;
    // The echoed command stands before the output, so the first row is looked up by its opening
    // digits.
    const int first = static_cast<int>(rows.indexOf(QRegularExpression("^0123.*")));
    ASSERT_GE(first, 0);
    for (int i = 0; i < 2000; ++i) {
        // Column k of row i holds (i + k) % 10: row 0 starts 0123, row 3 starts 3456. Neighbouring
        // rows differ, so a dropped or swapped row shows.
        QString expected(99, '0');
        for (int k = 0; k < 99; ++k)
            expected[k] = QChar('0' + (i + k) % 10);
        ASSERT_EQ(rows[first + i], expected) << "row " << i;
        ++checked;
    }
    EXPECT_EQ(checked, 2000);
    EXPECT_EQ(rows[first + 2000], "done");

    TypeLine("error");
    ASSERT_TRUE(WaitForConsole("to stderr"));
    TypeLine("quit");
    ASSERT_TRUE(WaitForConsole("<TEST INFO>: Child process ended"));
    EXPECT_FALSE(console.Redirector().IsRunning());
    // Without a child the line is still echoed and recorded.
    TypeLine("after");
    EXPECT_TRUE(ConsoleText().endsWith("after\n"));
    EXPECT_TRUE(console.CommandsRecord()->toPlainText().endsWith("after\n"));

    // The record sent again, line by line, reaches a new run in order.
    console.OnRun();
    // A new run starts with a cleared pane, so the checks below can't be met by text of the first
    // child.
    EXPECT_TRUE(ConsoleText().isEmpty());
    // No line feed follows "two"; the last line must be sent all the same.
    console.CommandsRecord()->setPlainText("one\ntwo");
    console.OnSendCommands();
    ASSERT_TRUE(WaitForConsole("echo: two"));
    EXPECT_LT(ConsoleText().indexOf("echo: one"), ConsoleText().indexOf("echo: two"));
}

TEST_F(ExternalConsoleTest, OutputComesInPiecesOfAtMost255BytesInOrder)
{
    CRedirector redirector;
    std::vector<QByteArray> pieces;
    // Set before Open() so that the first piece is caught too.
    redirector.m_writeStdOut = [&pieces](const QString& text) { pieces.push_back(text.toUtf8()); };
    ASSERT_TRUE(redirector.Open(CString(KVL_CONSOLE_ECHO)));
    // Both lines go in one write. The child reads "quit" after the rows are out and ends by
    // itself.
    ASSERT_TRUE(redirector.Write(CString("big 3000\nquit\n")));
    const auto joined = [&pieces] {
        QByteArray all;
        for (const QByteArray& piece : pieces)
            all += piece;
        return all;
    };
    // Looks in the joined text because the closing note may itself be cut between two pieces.
    ASSERT_TRUE(QTest::qWaitFor([&] { return joined().contains("Child process ended"); }, 10000));
    size_t largest = 0;
    for (const QByteArray& piece : pieces)
        largest = std::max(largest, static_cast<size_t>(piece.size()));
    EXPECT_LE(largest, 255u);
    // 30 rows of 99 digits and a line feed, then "done".
    const QByteArray all = joined();
    EXPECT_TRUE(all.startsWith("0123456789"));
    EXPECT_EQ(all.indexOf("done\n"), 3000);
}

TEST_F(ExternalConsoleTest, TheProgramIsStartedByItsPathNeverThroughAShell)
{
    const std::filesystem::path marker = m_root / "marker";
    // A shell would split this at the semicolon and run touch. Taken as a path, the whole string
    // names no program.
    CRunApplicationn::s_exeLongPath = CString::FromUtf8("touch " + marker.string() + "; echo");
    CRunApplicationn& console = Open();
    console.OnRun();
    EXPECT_TRUE(ConsoleText().contains("Error message: Redirect console error")) << ConsoleText().toStdString();
    // The error text alone would not show that nothing ran; the absent marker does.
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_FALSE(console.Redirector().IsRunning());

    // Typed text is sent as it is, never read as a format.
    CRunApplicationn::s_exeLongPath = KVL_CONSOLE_ECHO;
    console.OnRun();
    // Read as a format, "%%" would shrink to "%" and "%d" would become a number.
    TypeLine("%s%n%d%%");
    ASSERT_TRUE(WaitForConsole("echo: %s%n%d%%"));
}

TEST_F(ExternalConsoleTest, RunWithAnEmptyPathOpensTheChooser)
{
    CRunApplicationn& console = Open();
    console.SetItemText(CRunApplicationn::kPathEdit, CString());
    bool chooserShown = false;
    // OnRun() blocks inside the chooser, so the answer is queued first and runs in the chooser's
    // own event loop. Rejecting it lets OnRun() return.
    QTimer::singleShot(0, [&] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            chooserShown = true;
            chooser->reject();
        }
    });
    console.OnRun();
    EXPECT_TRUE(chooserShown);
    EXPECT_FALSE(console.Redirector().IsRunning());
}

TEST_F(ExternalConsoleTest, TheFontSpinStopsAtFiveAndTwenty)
{
    CRunApplicationn& console = Open();
    EXPECT_EQ(console.FontSize(), 8);
    auto* spin = shelltest::DialogControl<CUpDownCtrl>(*console.GetDialog(), CRunApplicationn::kFontSpin);
    ASSERT_NE(spin, nullptr);
    // Twenty presses from 8 would reach 28 at a point each; the size stops at 20. The thirty
    // downward presses below would pass zero and stop at 5.
    for (int i = 0; i < 20; ++i)
        spin->Press(1);
    EXPECT_EQ(console.FontSize(), 20);
    EXPECT_EQ(console.GetItemInt(CRunApplicationn::kFontEdit), 20);
    EXPECT_EQ(console.Console()->document()->defaultFont().pointSize(), 20);
    for (int i = 0; i < 30; ++i)
        spin->Press(-1);
    EXPECT_EQ(console.FontSize(), 5);
    EXPECT_EQ(console.CommandsRecord()->document()->defaultFont().pointSize(), 5);
}

TEST_F(ExternalConsoleTest, ClosingWithTheChildStillRunningReturnsWithinFiveSecondsAndEndsIt)
{
    CRunApplicationn& console = Open();
    console.OnRun();
    TypeLine("hang");
    ASSERT_TRUE(console.Redirector().IsRunning());
    // Gives the child time to read "hang", so that Close() meets one that is already stuck.
    QTest::qWait(100);
    QElapsedTimer timer;
    timer.start();
    console.Redirector().Close();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(console.Redirector().IsRunning());
}

TEST_F(ExternalConsoleTest, TheCommandOpensTheConsoleWithTheProgramOnThePath)
{
    CRunApplicationn::s_exeLongPath.Empty();
    CMainFrame frame;
    CKorvalineDoc* doc = frame.NewDrawing();
    ASSERT_NE(doc, nullptr);
    QString title;
    QString path;
    // The trigger does not return until the dialog is closed, so title and path are copied out
    // while it is up.
    const bool shown = shelltest::WhileModal([&] { frame.Action(3434)->trigger(); }, [&](QDialog& d) {
        title = d.windowTitle();
        path = shelltest::TextOf(d, CRunApplicationn::kPathEdit);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, QString::fromUtf8("Διάλογος Εκτέλεσης Προγράμματος"));
    EXPECT_EQ(path, "maxima");
    doc->SetModifiedFlag(FALSE);
}

TEST_F(ExternalConsoleTest, TheComputerAlgebraProgramAnswersOnePlusOne)
{
    if (QStandardPaths::findExecutable("maxima").isEmpty())
        GTEST_SKIP() << "maxima is not installed";
    CRunApplicationn::s_exeLongPath = "maxima";
    CRunApplicationn& console = Open();
    console.OnRun();
    TypeLine("1+1;");
    // Wants the output label followed by a lone 2. The echoed "1+1;" can't match, and \b rejects a
    // longer number such as 25.
    const QRegularExpression answer(R"(\(%o1\)\s*2\b)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.match(ConsoleText()).hasMatch(); }, 60000))
        << ConsoleText().toStdString();
}

} // namespace
