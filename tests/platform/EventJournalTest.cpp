// The input journal, driven by QTest events under the offscreen platform:
// what it keeps, the replay's order, and widgets that went meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventJournal.h"

namespace {

using Log = std::vector<std::string>;

// Writes the input events it receives into a log shared by all widgets.
class LoggingWidget : public QWidget {
public:
    LoggingWidget(Log* log, std::string name, QWidget* parent = nullptr)
        : QWidget(parent), m_log(log), m_name(std::move(name))
    {
        resize(100, 80);
    }

protected:
    // Logs before passing the event on, so an event that QWidget then ignores still appears here,
    // and appears again in a parent that logs. Positions are in this widget's own coordinates.
    bool event(QEvent* e) override
    {
        const auto* mouse = dynamic_cast<const QMouseEvent*>(e);
        const QPoint at = mouse != nullptr ? mouse->position().toPoint() : QPoint();
        const std::string where = std::to_string(at.x()) + "," + std::to_string(at.y());
        switch (e->type()) {
        case QEvent::MouseButtonPress: m_log->push_back(m_name + " press " + where); break;
        case QEvent::MouseButtonRelease: m_log->push_back(m_name + " release " + where); break;
        case QEvent::MouseMove: m_log->push_back(m_name + " move " + where); break;
        case QEvent::KeyPress:
            m_log->push_back(m_name + " key " + static_cast<QKeyEvent*>(e)->text().toStdString());
            break;
        case QEvent::KeyRelease:
            m_log->push_back(m_name + " keyup " + static_cast<QKeyEvent*>(e)->text().toStdString());
            break;
        default: break;
        }
        return QWidget::event(e);
    }

private:
    Log* m_log;
    std::string m_name;
};

// A wheel turn as the system delivers it.
void TurnWheel(QWidget* widget)
{
    QWheelEvent wheel(QPointF(10, 10), QPointF(widget->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // QApplication::sendEvent would mark the event as the program's own. Setting the flag and
    // calling notify directly keeps it looking like system input, so the journal has to reject it
    // for being a wheel event.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(widget, &wheel);
}

// A drag with the left button: press, a move, release.
void Drag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// Runs the event loop until the replay has ended (or 5 seconds).
void Replay(CEventJournal& journal)
{
    ASSERT_TRUE(journal.StartPlayback());
    QElapsedTimer clock;
    clock.start();
    // The replay advances through the event loop, so the loop has to be run here. The time limit
    // turns a replay that never ends into a failed check instead of a hanging test.
    while (journal.IsPlaying() && clock.elapsed() < 5000)
        QApplication::processEvents();
    EXPECT_FALSE(journal.IsPlaying());
}

std::vector<UINT> Messages(const CEventJournal& journal)
{
    std::vector<UINT> out;
    for (const CEventJournal::Entry& e : journal.Entries())
        out.push_back(e.message);
    return out;
}

class EventJournalTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both widgets write to one log, which makes the order of events across widgets visible.
        // The log is declared before them and so is destroyed after them.
        m_a = std::make_unique<LoggingWidget>(&m_log, "A");
        m_b = std::make_unique<LoggingWidget>(&m_log, "B");
        m_a->show();
        m_b->show();
    }

    Log m_log;
    std::unique_ptr<LoggingWidget> m_a;
    std::unique_ptr<LoggingWidget> m_b;
};

TEST_F(EventJournalTest, KeepsKeysMovesAndTheLeftButtonOnly)
{
    struct Case {
        const char* what;
        void (*input)(QWidget*);
        std::vector<UINT> kept;
    };
    // Plain left-button and key input is kept, and the move inside a drag is too. On Windows, F10
    // and keys pressed with Alt arrive as system key messages instead of ordinary ones; here they
    // must leave no entry.
    const Case cases[] = {
        {"left click", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); },
         {kJournalLButtonDown, kJournalLButtonUp}},
        {"right click", [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, QPoint(5, 5)); }, {}},
        {"middle click", [](QWidget* w) { QTest::mouseClick(w, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5)); },
         {}},
        {"wheel turn", [](QWidget* w) { TurnWheel(w); }, {}},
        {"left drag", [](QWidget* w) { Drag(w, QPoint(5, 5), QPoint(30, 20)); },
         {kJournalLButtonDown, kJournalMouseMove, kJournalLButtonUp}},
        {"typed key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_X); }, {kJournalKeyDown, kJournalKeyUp}},
        {"key with Alt", [](QWidget* w) { QTest::keyClick(w, Qt::Key_X, Qt::AltModifier); }, {}},
        {"F10", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10); }, {}},
        {"the program's own event",
         [](QWidget* w) {
             // The same kind of left press as in the first case, but sent with sendEvent, so Qt
             // does not mark it as coming from the system and the journal must pass it over.
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(w, &press);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEventJournal journal;
        journal.StartRecording();
        c.input(m_a.get());
        journal.StopRecording();
        EXPECT_EQ(Messages(journal), c.kept);
        for (const CEventJournal::Entry& e : journal.Entries())
            EXPECT_EQ(e.target.data(), m_a.get());
    }
}

TEST_F(EventJournalTest, ReplayDeliversEachEventOnceInOrderToItsWidget)
{
    CEventJournal journal;
    journal.StartRecording();
    QTest::mouseClick(m_a.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::keyClick(m_b.get(), Qt::Key_Q);
    Drag(m_b.get(), QPoint(10, 10), QPoint(40, 30));
    QTest::mouseClick(m_b.get(), Qt::RightButton, Qt::NoModifier, QPoint(7, 7));
    journal.StopRecording();
    QTest::mouseClick(m_a.get(), Qt::LeftButton); // after the recording: not kept
    // 2 from the click on A, 2 from the key and 3 from the drag make 7. The right click and the
    // click after StopRecording add nothing.
    ASSERT_EQ(journal.Entries().size(), 7U);

    // The live input was logged too while it was being recorded, so the log is emptied to leave
    // the replay alone in it.
    m_log.clear();
    Replay(journal);
    const Log expected = {"A press 5,6", "A release 5,6", "B key q", "B keyup q",
                          "B press 10,10", "B move 40,30", "B release 40,30"};
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(journal.GetDelivered(), 7);
    EXPECT_EQ(journal.GetDropped(), 0);
    // The replay does not record itself, and an ended replay does not start
    // again.
    EXPECT_EQ(journal.Entries().size(), 7U);
    // All entries are used up by now: neither a new playback nor a single step may deliver them a
    // second time.
    EXPECT_FALSE(journal.StartPlayback());
    EXPECT_FALSE(journal.PlayNext());
}

TEST_F(EventJournalTest, EventsOfAWidgetThatWentOrWasClosedAreDropped)
{
    // Owned by the test and not by the fixture, so that it can be closed while the object itself
    // stays alive.
    auto c = std::make_unique<LoggingWidget>(&m_log, "C");
    c->show();
    CEventJournal journal;
    journal.StartRecording();
    QTest::mouseClick(m_a.get(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseClick(m_b.get(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::keyClick(c.get(), Qt::Key_Z);
    journal.StopRecording();

    // Of the 6 entries, the 2 for A have lost their widget and the 2 for C point to a hidden one.
    // close() does not delete a widget unless it was asked to, so c remains valid. Only B's 2 are
    // delivered and 4 are dropped.
    m_a.reset();   // the window has gone
    c->close();    // the window is closed but still there
    m_log.clear();
    Replay(journal);
    EXPECT_EQ(m_log, (Log{"B press 2,2", "B release 2,2"}));
    EXPECT_EQ(journal.GetDelivered(), 2);
    EXPECT_EQ(journal.GetDropped(), 4);
}

TEST_F(EventJournalTest, AnEventPassedOnToTheParentIsKeptOnce)
{
    // A plain child ignores the button and the keys, which travel on to its
    // parent.
    auto* child = new QWidget(m_a.get());
    // The child belongs to A, which deletes it. Its offset of (10, 10) is why a click at (3, 4) in
    // the child shows up in A's log at (13, 14).
    child->setGeometry(10, 10, 40, 40);
    child->show();
    CEventJournal journal;
    journal.StartRecording();
    QTest::mouseClick(child, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
    QTest::keyClick(child, Qt::Key_K);
    // The same key is struck twice on purpose: the journal must fold one event seen at both child
    // and parent into a single entry, yet keep two separate strokes that look alike.
    QTest::keyClick(child, Qt::Key_K);
    journal.StopRecording();
    ASSERT_EQ(Messages(journal), (std::vector<UINT>{kJournalLButtonDown, kJournalLButtonUp, kJournalKeyDown,
                                                    kJournalKeyUp, kJournalKeyDown, kJournalKeyUp}));
    // The entry names the widget that got the event first, with the position in that widget's
    // coordinates. Replaying to the child lets Qt pass the event up to A again by itself.
    for (const CEventJournal::Entry& e : journal.Entries())
        EXPECT_EQ(e.target.data(), child);
    EXPECT_EQ(journal.Entries()[0].pos, QPoint(3, 4));
    m_log.clear();
    Replay(journal);
    // The parent sees the replayed events as it saw the recorded ones.
    EXPECT_EQ(m_log, (Log{"A press 13,14", "A release 13,14", "A key k", "A keyup k", "A key k", "A keyup k"}));
}

TEST_F(EventJournalTest, NothingToReplayDoesNothing)
{
    CEventJournal journal;
    EXPECT_FALSE(journal.StartPlayback());
    journal.StartRecording();
    journal.StopRecording();
    // Typed after the recording has stopped, so the journal stays empty. A journal that never
    // recorded and one that recorded nothing both refuse to play.
    QTest::keyClick(m_a.get(), Qt::Key_X);
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_FALSE(journal.StartPlayback());
    EXPECT_FALSE(journal.IsPlaying());
}

} // namespace
