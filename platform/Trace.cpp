#include "platform/Trace.h"

#include <cstdio>

void TraceText([[maybe_unused]] const CString& text)
{
#ifndef NDEBUG
    std::fputs(text.ToUtf8().c_str(), stderr);
#endif
}
