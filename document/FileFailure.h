#pragma once
// The message of a file that could not be read or written.
#include <string>

#include "platform/CString.h"

// The prompt, then on a line of its own what the file system or the format
// reader said.
void ReportFileFailure(const CString& prompt, const std::string& detail);
