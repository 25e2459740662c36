#include "platform/EventJournal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// The kept message of an event, 0 for events that are not kept.
UINT KeptMessage(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Alt itself, keys held with it, and F10 are system keys.
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->modifiers() & Qt::AltModifier) != 0 || key->key() == Qt::Key_Alt || key->key() == Qt::Key_F10)
            return 0;
        return event->type() == QEvent::KeyPress ? kJournalKeyDown : kJournalKeyUp;
    }
    case QEvent::MouseMove: return kJournalMouseMove;
    case QEvent::MouseButtonPress:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton ? kJournalLButtonDown : 0;
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton ? kJournalLButtonUp : 0;
    default: return 0;
    }
}

} // namespace

CEventJournal::CEventJournal()
{
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { PlayNext(); });
}

CEventJournal::~CEventJournal() { StopRecording(); }

void CEventJournal::StartRecording()
{
    m_timer.stop();
    if (m_recording || QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_recording = true;
}

void CEventJournal::StopRecording()
{
    if (!m_recording)
        return;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    m_recording = false;
}

bool CEventJournal::StartPlayback()
{
    if (m_playIndex >= static_cast<int>(m_entries.size()))
        return false;
    StopRecording();
    m_timer.start();
    return true;
}

bool CEventJournal::PlayNext()
{
    if (m_playIndex >= static_cast<int>(m_entries.size())) {
        m_timer.stop();
        return false;
    }
    // The index moves on before the event goes: a widget that runs the
    // event loop while handling it (a menu, a dialog) sees the next one.
    const Entry entry = m_entries[static_cast<size_t>(m_playIndex)];
    ++m_playIndex;
    Deliver(entry);
    if (m_playIndex >= static_cast<int>(m_entries.size()))
        m_timer.stop();
    return true;
}

void CEventJournal::Deliver(const Entry& entry)
{
    QWidget* target = entry.target.data();
    if (target == nullptr || !target->isVisible()) {
        ++m_dropped;
        return;
    }
    const auto modifiers = Qt::KeyboardModifiers(entry.modifiers);
    ++m_delivered;
    if (entry.message == kJournalKeyDown || entry.message == kJournalKeyUp) {
        QKeyEvent key(entry.message == kJournalKeyDown ? QEvent::KeyPress : QEvent::KeyRelease, entry.key, modifiers,
                      entry.scanCode, entry.virtualKey, entry.nativeModifiers, entry.text, entry.autoRepeat);
        QCoreApplication::sendEvent(target, &key);
        return;
    }
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons held = entry.leftHeld ? Qt::LeftButton : Qt::NoButton;
    if (entry.message == kJournalLButtonDown) {
        type = QEvent::MouseButtonPress;
        button = Qt::LeftButton;
        held = Qt::LeftButton;
    } else if (entry.message == kJournalLButtonUp) {
        type = QEvent::MouseButtonRelease;
        button = Qt::LeftButton;
        held = Qt::NoButton;
    }
    const QPointF local(entry.pos);
    QMouseEvent mouse(type, local, QPointF(target->mapToGlobal(entry.pos)), button, held, modifiers);
    QCoreApplication::sendEvent(target, &mouse);
}

bool CEventJournal::eventFilter(QObject* watched, QEvent* event)
{
    // Only what the system delivers to a widget of the program; the
    // program's own synthetic events (the replay's among them) are not input,
    // and an event that a widget ignores goes on to its parent as the
    // program's own, so it is kept once.
    if (m_recording && event->spontaneous() && watched->isWidgetType() && KeptMessage(event) != 0)
        Record(static_cast<QWidget*>(watched), event);
    return QObject::eventFilter(watched, event);
}

void CEventJournal::Record(QWidget* target, const QEvent* event)
{
    const auto* input = static_cast<const QInputEvent*>(event);
    Entry entry;
    entry.message = KeptMessage(event);
    entry.target = target;
    entry.modifiers = static_cast<int>(input->modifiers());
    if (entry.message == kJournalKeyDown || entry.message == kJournalKeyUp) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        entry.key = key->key();
        entry.text = key->text();
        entry.autoRepeat = key->isAutoRepeat();
        entry.scanCode = key->nativeScanCode();
        entry.virtualKey = key->nativeVirtualKey();
        entry.nativeModifiers = key->nativeModifiers();
    } else {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        entry.pos = mouse->position().toPoint();
        entry.leftHeld = (mouse->buttons() & Qt::LeftButton) != 0;
    }
    m_entries.push_back(entry);
}
