#include "shell/PreferencesFile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/IniSeam.h"
#include "shell/Ini.h"

namespace {

// The preferences file as the lower layers see it: each read and each write
// opens the file afresh, so they always see what the program wrote last.
class CPreferencesSource : public CIniSource {
public:
    bool Read(const CString& section, const CString& key, CString& out) const override
    {
        CIni ini(kPreferencesFile, section, TRUE);
        return ini.Lookup(key, out);
    }
    bool Write(const CString& section, const CString& key, const CString& text) override
    {
        CIni ini(kPreferencesFile, section, TRUE);
        return ini.WriteString(key, text) && ini.Flush();
    }
};

CPreferencesSource s_preferencesSource;

} // namespace

CString GetUserConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return CString::FromUtf8(std::filesystem::path(config).lexically_normal().generic_string()).TrimRight('/');
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return CString::FromUtf8((std::filesystem::path(home) / ".config").lexically_normal().generic_string());
    return CString();
}

void BindPreferencesFile() { SetIniSource(&s_preferencesSource); }
