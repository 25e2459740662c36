#pragma once
// The input recorder: one for the whole program, made by the first
// recording. 4931 starts a new recording (the old one and its events go),
// 4932 ends the recording and keeps its events, 4933 plays back what is not
// yet played; a replay that has ended leaves the events, and a further 4933
// does nothing until a new recording is made. What is recorded and how it
// is played back: platform/EventJournal.h.
#include <memory>

#include "platform/NonCopyable.h"
#include "platform/Types.h"

class CEventJournal;

constexpr UINT kStartRecordingCommand = 4931;
constexpr UINT kStopRecordingCommand = 4932;
constexpr UINT kStartPlaybackCommand = 4933;

class CRecorder : private CNonCopyable {
public:
    CRecorder();
    virtual ~CRecorder();

    CEventJournal& Journal() { return *m_journal; }

private:
    struct Disposer {
        void operator()(CEventJournal* journal) const;
    };
    std::unique_ptr<CEventJournal, Disposer> m_journal;
};

// The recorder; null until the first recording.
extern CRecorder* s_recorder;

void StartRecording();
void StopRecording();
void StartPlayback();
// 4931 to 4933; false for any other id.
bool OnRecorderCommand(UINT id);
