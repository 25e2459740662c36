#pragma once
// What the relation explorer writes and asks while it works, each behind a
// small interface that its owner binds: the coincidence-study dialog gives
// the report and the status line, the view's key-state tracker the stop key,
// the drawing the point labels. Tests script all three.
#include "platform/CString.h"
#include "platform/Types.h"

class CMyObj;

// The dialog's report (a text that grows line by line) and status line.
class CExploreOutput {
public:
    virtual ~CExploreOutput() = default;

    // Appends text and a line break to the report.
    virtual void AppendText(const CString& text) = 0;
    // The status line shows text.
    virtual void SetStatusText(const CString& text) = 0;

    // The same with the string-table text id, formatted with the ints.
    void AppendString(UINT id);
    void AppendFormat(UINT id, int a);
    void AppendFormat2(UINT id, int a, int b);
    void SetStatusString(UINT id);
    void SetStatusFormat(UINT id, int a);
    void SetStatusFormat2(UINT id, int a, int b);
};

// Asked at the progress moments of a long search: true stops it.
class CExploreStopPoll {
public:
    virtual ~CExploreStopPoll() = default;
    virtual bool StopRequested() = 0;
};

// The space bar, down or pressed since the previous question
// (WasKeyPressed, platform/KeyState.h). The view's answer reads the keys
// waiting for the program first, so that a press during a long search,
// which delivers no input meanwhile, is seen; nothing else that waits is
// handled then.
class CSpaceBarStopPoll : public CExploreStopPoll {
public:
    bool StopRequested() override;
};

// Labels a collected point in the drawing: text at defining point i of obj.
// Bound only while the drawing has a view.
class CExplorePointLabeler {
public:
    virtual ~CExplorePointLabeler() = default;
    virtual void LabelPoint(CMyObj* obj, int i, const CString& text) = 0;
};

// Seconds from a fixed start, for the time estimates of long walks.
class CExploreClock {
public:
    virtual ~CExploreClock() = default;
    virtual double Seconds() = 0;
};

// The steady clock of the machine.
class CSteadyExploreClock : public CExploreClock {
public:
    double Seconds() override;
};
