/*
 * Routes keyed settings through one global source pointer, s_iniSource, which is tested on each
 * read and write. Reads give the caller's fallback when there is no source or it lacks the key;
 * writes without a source report false. Integers travel as decimal text.
 */
#include "core/IniSeam.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include "platform/Hooks.h"

namespace {
KVL_HOOK_SLOT(CIniSource*, s_iniSource, "SetIniSource", "core/IniSeam.h");
} // namespace

void SetIniSource(CIniSource* source) { s_iniSource = source; }

CIniSource* GetIniSource() { return s_iniSource; }

CString ReadIniString(const char* section, const char* key, const char* fallback)
{
    CString text;
    if (s_iniSource != nullptr && s_iniSource->Read(section, key, text))
        return text;
    return CString(fallback);
}

int ReadIniInt(const char* section, const char* key, int fallback)
{
    CString text;
    if (s_iniSource == nullptr || !s_iniSource->Read(section, key, text))
        return fallback;
    const char* begin = text.GetString();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return fallback;
    // Trailing blanks pass: "12 " gives 12, while "12px" stops at the p and gives the fallback.
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    // A value with a zero byte inside is not a number either.
    const bool atEnd = end == begin + text.GetLength();
    return atEnd ? static_cast<int>(value) : fallback;
}

bool WriteIniString(const char* section, const char* key, const CString& text)
{
    return s_iniSource != nullptr && s_iniSource->Write(section, key, text);
}

bool WriteIniInt(const char* section, const char* key, int value)
{
    CString text;
    text.Format("%d", value);
    return WriteIniString(section, key, text);
}
