/*
 * Turns a run-time error into its two texts, shows them and stops the executor, if there is one;
 * ReportOutOfMemory sends a failed allocation down the same path.
 */
#include "language/ExecuteError.h"

#include "core/StandIn.h"
#include "language/Executor.h"
#include "language/LastError.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

CString CExecuteError::KindText() const
{
    if (m_kind == execerr::kNotAvailable)
        return CString(kNotAvailableText);
    return m_kind > 0 ? LoadResString(static_cast<UINT>(m_kind)) : CString();
}

CString CExecuteError::CauseText() const
{
    // A subject given by name wins over the cause id; without one, an id of 0 or below gives an
    // empty text.
    if (!m_subject.IsEmpty())
        return m_subject;
    return m_cause > 0 ? LoadResString(static_cast<UINT>(m_cause)) : CString();
}

void CExecuteError::Report()
{
    m_text = KindText();
    const CString cause = CauseText();
    LastErrorText = FormatWithStrings(LoadResString(kReportFormat), {m_text.GetString(), cause.GetString()});
    ShowMessage(LastErrorText, MB_OK | MB_ICONSTOP);
    if (m_executor != nullptr)
        m_executor->Stop(m_kind);
}

void ReportOutOfMemory(CExecutor* executor)
{
    CExecuteError(executor, execerr::kOutOfMemory, execerr::kTooLargeRequest).Report();
}
