// The stop key of the coincidence search, pressed while a search runs: a
// key event that arrives for the view waits unread until the search asks for
// the key, and the question reads the waiting keys and leaves everything
// else that waits (mouse input, repaints) for after the search.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MouseToolTest.h"
#include "core/KindIds.h"
#include "document/DocExplore.h"
#include "platform/KeyState.h"
#include "view/VirtualKeys.h"

namespace {

namespace fs = std::filesystem;

class ReportLines : public CExploreOutput {
public:
    void AppendText(const CString& text) override { lines.push_back(text.ToUtf8()); }
    void SetStatusText(const CString& /*text*/) override {}
    std::vector<std::string> lines;
};

// Counts the events of a type that reach a widget.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }
    int count = 0;

private:
    QEvent::Type m_type;
};

class ExploreStopKeyTest : public viewtest::MouseToolTest {
protected:
    void TearDown() override
    {
        ForgetHeldKeys();
        WasKeyPressed(kVirtualKeySpace); // the record back to nothing asked
        MouseToolTest::TearDown();
    }

    void PostKey(QEvent::Type type)
    {
        QCoreApplication::postEvent(m_client, new QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, " "));
    }
};

TEST_F(ExploreStopKeyTest, AKeyPressedSinceTheLastQuestionIsSeenOnce)
{
    ASSERT_FALSE(WasKeyPressed(kVirtualKeySpace));
    // Pressed and released before the question: seen once.
    PostKey(QEvent::KeyPress);
    PostKey(QEvent::KeyRelease);
    EXPECT_TRUE(WasKeyPressed(kVirtualKeySpace));
    EXPECT_FALSE(WasKeyPressed(kVirtualKeySpace));
    // Held down: seen at every question until it is released.
    PostKey(QEvent::KeyPress);
    EXPECT_TRUE(WasKeyPressed(kVirtualKeySpace));
    EXPECT_TRUE(WasKeyPressed(kVirtualKeySpace));
    PostKey(QEvent::KeyRelease);
    EXPECT_FALSE(WasKeyPressed(kVirtualKeySpace));
}

TEST_F(ExploreStopKeyTest, TheQuestionLeavesMouseInputAndRepaintsForAfterTheSearch)
{
    EventCounter presses(QEvent::MouseButtonPress);
    EventCounter paints(QEvent::Paint);
    m_client->installEventFilter(&presses);
    m_client->installEventFilter(&paints);
    QApplication::processEvents();
    paints.count = 0;
    const QPointF at(30, 30);
    QCoreApplication::postEvent(m_client, new QMouseEvent(QEvent::MouseButtonPress, at, m_client->mapToGlobal(at),
                                                          Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier));
    m_client->update();
    PostKey(QEvent::KeyPress);
    EXPECT_TRUE(WasKeyPressed(kVirtualKeySpace));
    EXPECT_TRUE(WasKeyPressed(kVirtualKeySpace));
    EXPECT_EQ(presses.count, 0);
    EXPECT_EQ(paints.count, 0);
    // Back in the event loop, what was left waiting is delivered.
    for (int i = 0; i < 5 && presses.count == 0; ++i)
        QApplication::processEvents();
    EXPECT_EQ(presses.count, 1);
    m_client->removeEventFilter(&presses);
    m_client->removeEventFilter(&paints);
}

TEST_F(ExploreStopKeyTest, TheSpaceBarPressedDuringACircleSearchStopsIt)
{
    std::string pattern = (fs::temp_directory_path() / "kvl-stop-key-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    for (const int k : {2, 3})
        std::ofstream(folder / ("KVL_Combinations_" + std::to_string(k) + ".dat")) << " 0  " << k << " \n";
    // Seven points: 35 triples, polled at the first and at the 21st.
    const Ccmplx places[] = {{0, 0}, {1, 0}, {2, 0}, {0.3, 1.7}, {2.9, 0.8}, {-1.1, 2.3}, {1.6, -2.2}};
    CObList selection;
    for (const Ccmplx& p : places)
        selection.AddTail(AddPoint(p));
    ReportLines report;
    CDocExplore explore; // its own stop poll: the space bar
    explore.SetCombinationFolder(CString::FromUtf8(folder.string()));
    ASSERT_EQ(explore.CollectPoints(report, selection), 7);
    ASSERT_TRUE(explore.LoadPairsAndTriples(report));
    explore.FindLines(report);
    explore.CompleteCollinearSets();
    explore.KeyGivenPoints();
    // The key goes down while the search runs: its event waits for the view.
    PostKey(QEvent::KeyPress);
    EXPECT_EQ(explore.FindCircles(report), nullptr);
    EXPECT_EQ(explore.m_circleTree.GetRoot(), nullptr);
    ASSERT_FALSE(report.lines.empty());
    EXPECT_EQ(report.lines.back(), "Διακοπή αναζήτησης. Βρέθηκαν μόνο 0  αντικείμενα");
    // Released, the next search runs to its end.
    PostKey(QEvent::KeyRelease);
    QApplication::processEvents();
    EXPECT_NE(explore.FindCircles(report), nullptr);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
