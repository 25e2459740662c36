#include "shell/PreferencesFile.h"

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/IniSeam.h"
#include "shell/Ini.h"

namespace {

CString s_programFolderOverride;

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

CString GetProgramFolder()
{
    if (!s_programFolderOverride.IsEmpty())
        return s_programFolderOverride;
    if (QCoreApplication::instance() != nullptr)
        return CString::FromQString(QCoreApplication::applicationDirPath());
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? CString() : CString::FromUtf8(exe.parent_path().generic_string());
}

void SetProgramFolder(const CString& folder) { s_programFolderOverride = folder; }

void BindPreferencesFile() { SetIniSource(&s_preferencesSource); }
