// The stop key of a long computation. The computation runs inside an event
// handler and delivers no input meanwhile, so a key pressed during it waits
// unread. Asking for the key reads the waiting input once: key presses and
// releases go into the held-key record and end there (a key typed during the
// computation acts on nothing), and everything else that arrives then (mouse
// input, repaints, timers, closing a window) is put back, to be delivered
// after the computation in its order, so that nothing changes the drawing or
// paints it while the computation reads it.
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimerEvent>
#include <bitset>
#include <utility>
#include <vector>

#include "view/VirtualKeys.h"

namespace {

// The keys that went down while waiting input was read, until asked for.
std::bitset<256> s_pressedSinceAsked;

bool IsHeldBackEventType(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
    case QEvent::InputMethod:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Expose:
    case QEvent::Timer:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// True while the waiting input is read.
bool s_readingWaitingInput = false;

// The input held back while the computation runs, in the order it came; it
// goes back to the queue once control is back in the event loop (a timer
// that fires outside the reading).
class HeldBackInput : public QObject {
public:
    void Hold(QObject* receiver, const QEvent* event)
    {
        m_events.emplace_back(receiver, event->clone());
        if (m_timer == 0)
            m_timer = startTimer(0);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != m_timer || s_readingWaitingInput)
            return;
        killTimer(m_timer);
        m_timer = 0;
        std::vector<std::pair<QPointer<QObject>, QEvent*>> events;
        events.swap(m_events);
        for (auto& [receiver, held] : events) {
            if (receiver != nullptr)
                QCoreApplication::postEvent(receiver, held);
            else
                delete held;
        }
    }

private:
    std::vector<std::pair<QPointer<QObject>, QEvent*>> m_events;
    int m_timer = 0;
};

// Made once with the application, kept for the whole run.
HeldBackInput& TheHeldBackInput()
{
    static HeldBackInput* held = new HeldBackInput;
    return *held;
}

class WaitingKeyReader : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver == &TheHeldBackInput())
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const unsigned code = VirtualKeyOfQtKey(key->key());
            if (type == QEvent::KeyPress) {
                NoteKeyPressed(code);
                if (code < s_pressedSinceAsked.size())
                    s_pressedSinceAsked.set(code);
            } else if (!key->isAutoRepeat()) {
                NoteKeyReleased(code);
            }
            return true;
        }
        if (type == QEvent::ShortcutOverride || type == QEvent::Shortcut)
            return true; // no menu command runs from a key typed meanwhile
        if (IsHeldBackEventType(type)) {
            TheHeldBackInput().Hold(receiver, event);
            return true;
        }
        return false;
    }
};

void ReadWaitingKeys()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || s_readingWaitingInput)
        return;
    TheHeldBackInput();
    WaitingKeyReader reader;
    app->installEventFilter(&reader);
    s_readingWaitingInput = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    s_readingWaitingInput = false;
    app->removeEventFilter(&reader);
}

} // namespace

bool WasKeyPressedInViews(int virtualKey)
{
    ReadWaitingKeys();
    if (virtualKey < 0 || static_cast<size_t>(virtualKey) >= s_pressedSinceAsked.size())
        return false;
    const bool pressed = s_pressedSinceAsked.test(static_cast<size_t>(virtualKey));
    s_pressedSinceAsked.reset(static_cast<size_t>(virtualKey));
    return pressed || IsKeyHeldInViews(virtualKey);
}
