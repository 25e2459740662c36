#include "document/FileFailure.h"

#include "platform/Messages.h"

void ReportFileFailure(const CString& prompt, const std::string& detail)
{
    ShowMessage(prompt + "\n" + CString::FromUtf8(detail), MB_OK | MB_ICONEXCLAMATION);
}
