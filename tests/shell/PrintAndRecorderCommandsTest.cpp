// The main frame's print and input-recorder commands on a real drawing
// window: printing into a PDF file, the commands without a drawing, and a
// recording replayed into the drawing's window or dropped when the window
// has been closed.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "ShellTestSupport.h"
#include "platform/CmdTarget.h"
#include "platform/EventJournal.h"
#include "platform/Printer.h"
#include "platform/Profile.h"
#include "shell/ActiveObjects.h"
#include "shell/MainFrame.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/Recorder.h"
#include "view/ViewPrint.h"

namespace {

// Builds one shown main frame for each test and drives it through RouteCommand, as the menus
// would. Results are read back from state the whole process shares: the recorder in s_recorder,
// the application's printer and the logged messages. The tests therefore depend on TearDown
// putting that state back. A recording runs in the order start, mouse events on the drawing's
// viewport, stop, playback, and WaitForReplay must pump the event loop before the delivered and
// dropped counts are read.
class PrintAndRecorderCommandsTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Set before the frame is built, so that settings it reads or writes go to a file in the
        // test's own folder.
        SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
    }
    void TearDown() override
    {
        // The recorder outlives the frame's commands and the test. Deleting null is harmless for
        // tests that recorded nothing, and the null afterwards is what
        // ANewRecordingReplacesTheOldOne expects to start from.
        delete s_recorder;
        s_recorder = nullptr;
        GetAppPrinter().SetOutputFile("");
        // Destroyed while the profile path still points at the test's file, so nothing saved on
        // the way out can land elsewhere.
        m_frame.reset();
        SetCurrentTool(nullptr);
        SetProfileFile(CString());
        ShellTest::TearDown();
    }

    // The client area of the active drawing's window.
    QWidget* DrawingWindow() const
    {
        // A null at either cast passes through to a null result, which callers assert on. The
        // viewport is returned because that is the widget of a scroll area that receives the mouse
        // events over its contents.
        auto* view = dynamic_cast<CKorvalineView*>(GetActiveView(true));
        auto* area = view != nullptr ? dynamic_cast<QAbstractScrollArea*>(view->GetWidget()) : nullptr;
        return area != nullptr ? area->viewport() : nullptr;
    }

    static void WaitForReplay()
    {
        QElapsedTimer clock;
        clock.start();
        // Needs a recorder. After 5 seconds it gives up silently, and the counts checked by the
        // caller then show the failure.
        while (s_recorder->Journal().IsPlaying() && clock.elapsed() < 5000)
            QApplication::processEvents();
    }

    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(PrintAndRecorderCommandsTest, PrintCommandsNeedADrawing)
{
    for (UINT id : {kPrintSetupCommand, kPrintCommand, kPrintDirectCommand, kPrintPreviewCommand}) {
        SCOPED_TRACE(id);
        CCmdUI ui(id);
        m_frame->UpdateCommandUI(&ui);
        // The printer's set-up is the printer's, not a drawing's.
        EXPECT_EQ(ui.m_enabled, id == kPrintSetupCommand);
    }
    kvltest::Messages().Clear();
    // The command counts as handled even without a drawing: it returns true and answers with
    // message 805 instead of printing.
    EXPECT_TRUE(m_frame->RouteCommand(kPrintDirectCommand));
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(805));

    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    CCmdUI ui(kPrintCommand);
    m_frame->UpdateCommandUI(&ui);
    EXPECT_TRUE(ui.m_enabled);
}

TEST_F(PrintAndRecorderCommandsTest, PrintDirectWritesTheActiveDrawing)
{
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("drawing.pdf");
    GetAppPrinter().SetOutputFile(pdf.toUtf8().constData());
    GetAppPrinter().SetPaper(8.27, 11.69, 72);
    kvltest::Messages().Clear();
    EXPECT_TRUE(m_frame->RouteCommand(kPrintDirectCommand));
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    // QFileInfo gives size 0 for a missing file too, so this covers both no file and an empty one.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_FALSE(IsPrintJobRunning());
}

TEST_F(PrintAndRecorderCommandsTest, RecordingReplaysIntoTheDrawingWindowOrIsDroppedWithIt)
{
    struct Case {
        const char* what;
        bool closeFirst;
        int delivered;
        int dropped;
    };
    // Two entries are recorded in each case, so delivered and dropped add up to 2: all delivered
    // with the window open, all dropped with it closed.
    const Case cases[] = {{"window open", false, 2, 0}, {"window closed", true, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(m_frame->NewDrawing(), nullptr);
        QWidget* window = DrawingWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(m_frame->RouteCommand(kStartRecordingCommand));
        ASSERT_NE(s_recorder, nullptr);
        EXPECT_TRUE(s_recorder->Journal().IsRecording());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        // Adds nothing to the journal: a left click alone gives 2 entries, its press and release,
        // and the total below is still 2.
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
        ASSERT_TRUE(m_frame->RouteCommand(kStopRecordingCommand));
        EXPECT_FALSE(s_recorder->Journal().IsRecording());
        // Made after the stop, so it must not be recorded either.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        ASSERT_EQ(s_recorder->Journal().Entries().size(), 2U);

        if (c.closeFirst) {
            // The journal stays with s_recorder, so the entries survive the window they were aimed
            // at.
            ASSERT_TRUE(m_frame->CloseAllDrawings());
        }
        ASSERT_TRUE(m_frame->RouteCommand(kStartPlaybackCommand));
        WaitForReplay();
        EXPECT_EQ(s_recorder->Journal().GetDelivered(), c.delivered);
        EXPECT_EQ(s_recorder->Journal().GetDropped(), c.dropped);
        // Played once: a further replay does nothing.
        ASSERT_TRUE(m_frame->RouteCommand(kStartPlaybackCommand));
        // Checked without pumping events, since a replay that had started would still be playing
        // here.
        EXPECT_FALSE(s_recorder->Journal().IsPlaying());
        m_frame->CloseAllDrawings();
    }
}

TEST_F(PrintAndRecorderCommandsTest, ANewRecordingReplacesTheOldOne)
{
    ASSERT_NE(m_frame->NewDrawing(), nullptr);
    QWidget* window = DrawingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(m_frame->RouteCommand(kStartPlaybackCommand)); // nothing recorded yet: nothing happens
    EXPECT_EQ(s_recorder, nullptr);
    m_frame->RouteCommand(kStartRecordingCommand);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    // Started again without a stop in between: the first recording's 2 entries must go, and it
    // must not go on listening beside the new one.
    m_frame->RouteCommand(kStartRecordingCommand);
    EXPECT_TRUE(s_recorder->Journal().Entries().empty());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    // One recording in force, each event kept once.
    EXPECT_EQ(s_recorder->Journal().Entries().size(), 2U);
    // The replay ends the recording.
    m_frame->RouteCommand(kStartPlaybackCommand);
    EXPECT_FALSE(s_recorder->Journal().IsRecording());
    WaitForReplay();
    EXPECT_EQ(s_recorder->Journal().GetDelivered(), 2);
}

} // namespace
