#pragma once
// The text of the last compile or run-time error, which the results bar shows.
#include "platform/CString.h"

extern CString LastErrorText;
