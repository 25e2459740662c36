#pragma once
// The message of a file that could not be read or written.
#include <string>

#include "platform/CString.h"

// The prompt, then on a line of its own what the file system or the format
// reader said.
void ReportFileFailure(const CString& prompt, const std::string& detail);

// A file that could not be written, of which nothing was left behind: the
// message of a failed save naming the file (string-table text 61699), then
// why, as far as its folder tells: it does not exist, it is read-only, or a
// folder has the file's name.
void ReportFileNotWritten(const CString& path);
// That reason alone; empty when the folder does not tell.
CString WhyFileNotWritten(const CString& path);
