/*
 * Turns string-table ids, with up to two ints, into text and hands it to the output's virtual
 * AppendText and SetStatusText. It also holds the space-bar stop poll and the steady clock.
 */
#include "document/ExploreOutput.h"

#include <chrono>

#include "platform/KeyState.h"
#include "platform/Messages.h"

namespace {

CString FormatText(UINT id, int a)
{
    CString text;
    // The table string is itself the format, so its placeholders must match the ints passed.
    text.Format(LoadResString(id), a);
    return text;
}

CString FormatText2(UINT id, int a, int b)
{
    CString text;
    text.Format(LoadResString(id), a, b);
    return text;
}

} // namespace

void CExploreOutput::AppendString(UINT id) { AppendText(LoadResString(id)); }

void CExploreOutput::AppendFormat(UINT id, int a) { AppendText(FormatText(id, a)); }

void CExploreOutput::AppendFormat2(UINT id, int a, int b) { AppendText(FormatText2(id, a, b)); }

void CExploreOutput::SetStatusString(UINT id) { SetStatusText(LoadResString(id)); }

void CExploreOutput::SetStatusFormat(UINT id, int a) { SetStatusText(FormatText(id, a)); }

void CExploreOutput::SetStatusFormat2(UINT id, int a, int b) { SetStatusText(FormatText2(id, a, b)); }

bool CSpaceBarStopPoll::StopRequested() { return WasKeyPressed(kVirtualKeySpace); }

double CSteadyExploreClock::Seconds()
{
    // The clock's starting point is arbitrary, so only the difference between two calls has a
    // meaning.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
