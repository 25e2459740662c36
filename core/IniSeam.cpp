#include "core/IniSeam.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {
const CIni* s_iniSource = nullptr;
} // namespace

bool CIni::Write(const CString& /*section*/, const CString& /*key*/, const CString& /*text*/) const { return false; }

void SetIniSource(const CIni* source) { s_iniSource = source; }

const CIni* GetIniSource() { return s_iniSource; }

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
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return fallback;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    return *end == '\0' ? static_cast<int>(value) : fallback;
}

bool WriteIniInt(const char* section, const char* key, int value)
{
    if (s_iniSource == nullptr)
        return false;
    CString text;
    text.Format("%d", value);
    return s_iniSource->Write(section, key, text);
}
