#include "view/Recorder.h"

#include "platform/EventJournal.h"

CRecorder* s_recorder = nullptr;

void CRecorder::Disposer::operator()(CEventJournal* journal) const
{
    journal->StopRecording();
    journal->StopPlayback();
    // A replayed click may start a new recording, which replaces this
    // recorder while its journal is still handing out that click.
    journal->deleteLater();
}

CRecorder::CRecorder() : m_journal(new CEventJournal) {}

CRecorder::~CRecorder() = default;

void StartRecording()
{
    delete s_recorder;
    s_recorder = new CRecorder;
    s_recorder->Journal().StartRecording();
}

void StopRecording()
{
    if (s_recorder != nullptr)
        s_recorder->Journal().StopRecording();
}

void StartPlayback()
{
    if (s_recorder != nullptr)
        s_recorder->Journal().StartPlayback();
}

bool OnRecorderCommand(UINT id)
{
    switch (id) {
    case kStartRecordingCommand: StartRecording(); return true;
    case kStopRecordingCommand: StopRecording(); return true;
    case kStartPlaybackCommand: StartPlayback(); return true;
    default: return false;
    }
}
