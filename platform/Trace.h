#pragma once
// Debugging output: text written to the standard error stream in debug
// builds, nothing in release builds.
#include "platform/CString.h"

void TraceText(const CString& text);
