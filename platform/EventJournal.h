#pragma once
// A journal of the user's input to the program's own windows, for showing a
// sequence of constructions again. While recording it is an application
// event filter: it keeps the key presses and releases, the mouse moves and
// the left-button presses and releases that the system delivers to the
// program's widgets, and nothing else (no right button, no wheel, no key
// with Alt, no event the program makes itself). Played back, each kept event
// goes once, in recording order, as a synthetic event to the widget it was
// delivered to; a widget that has gone or is no longer shown loses its
// events. Nothing outside the program is seen or touched.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <vector>

#include "platform/Types.h"

class QWidget;

// The kept kinds, by the window messages they stand for.
constexpr UINT kJournalKeyDown = 256;
constexpr UINT kJournalKeyUp = 257;
constexpr UINT kJournalMouseMove = 512;
constexpr UINT kJournalLButtonDown = 513;
constexpr UINT kJournalLButtonUp = 514;

class CEventJournal : public QObject {
public:
    struct Entry {
        UINT message = 0;
        QPointer<QWidget> target;
        // Mouse: the point in the target's coordinates, the left button's
        // state; keys: the key, its text and its native codes.
        QPoint pos;
        bool leftHeld = false;
        int modifiers = 0;
        int key = 0;
        QString text;
        bool autoRepeat = false;
        quint32 scanCode = 0;
        quint32 virtualKey = 0;
        quint32 nativeModifiers = 0;
    };

    CEventJournal();
    ~CEventJournal() override;

    // Starts recording into the journal (a replay running stops).
    void StartRecording();
    // Stops recording; what was recorded stays.
    void StopRecording();
    // Starts replaying from the next event not yet replayed, one event at
    // each turn of the event loop; false (and nothing happens) when no
    // recorded event is left. Recording stops.
    bool StartPlayback();
    // Stops a replay; the next one goes on from where this one stopped.
    void StopPlayback() { m_timer.stop(); }
    // The replay's step: the event at the replay index goes to its widget
    // (or is dropped) and the index advances; false when none is left, and
    // the replay has then ended.
    bool PlayNext();

    bool IsRecording() const { return m_recording; }
    bool IsPlaying() const { return m_timer.isActive(); }
    const std::vector<Entry>& Entries() const { return m_entries; }
    int GetPlayIndex() const { return m_playIndex; }
    // Events replayed to their widgets and events dropped, since the start.
    int GetDelivered() const { return m_delivered; }
    int GetDropped() const { return m_dropped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Record(QWidget* target, const QEvent* event);
    void Deliver(const Entry& entry);

    std::vector<Entry> m_entries;
    int m_playIndex = 0;
    int m_delivered = 0;
    int m_dropped = 0;
    bool m_recording = false;
    QTimer m_timer;
};
