/*
 * Reads tips one line at a time from a text file and remembers between runs where it stopped. The
 * constructor takes the position from the profile, checks it against the file's time stamp and
 * loads a tip through NextTip; the destructor stores the new position. Without a file the tip is a
 * fixed message.
 */
#include "dialogs/TipOfTheDay.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

#include "core/UserFolders.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/StringIds.h"

namespace {

const char kSection[] = "KVL_Tip";

// Blank lines, indented lines and lines starting with a semicolon are not tips.
bool IsSkipped(const char* line) { return line[0] == ' ' || line[0] == '\t' || line[0] == '\n' || line[0] == ';'; }

} // namespace

CString CTipFile::DefaultPath() { return GetPreferencesFolder() + "/KVL_Tips.dat"; }

CString CTipFile::FileTimeStamp(const CString& path)
{
    struct stat info {};
    if (stat(path.ToUtf8().c_str(), &info) != 0)
        return CString();
    std::tm parts {};
    const std::time_t when = info.st_mtime;
    if (localtime_r(&when, &parts) == nullptr)
        return CString();
    // The standard date text (as asctime gives it, without its line feed):
    // English names whatever the locale, the day padded with a blank, so
    // that the stamp stays the one earlier runs stored.
    static const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (parts.tm_wday < 0 || parts.tm_wday > 6 || parts.tm_mon < 0 || parts.tm_mon > 11)
        return CString();
    char text[96] = {};
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d", kDays[parts.tm_wday], kMonths[parts.tm_mon],
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, parts.tm_year + 1900);
    return CString::FromBytes(text);
}

CTipFile::CTipFile(const CString& path)
{
    m_startup = GetProfileInt(kSection, "StartUp", 0);
    long position = GetProfileInt(kSection, "FilePos", 0);
    m_file = std::fopen(path.ToUtf8().c_str(), "r");
    if (m_file == nullptr) {
        m_tip = LoadResString(kNoTipsFileText);
        return;
    }
    const CString stamp = FileTimeStamp(path);
    // A changed file makes the stored offset meaningless, as it could fall inside a line, so
    // reading starts again at the top.
    if (stamp != GetProfileString(kSection, "TimeStamp")) {
        position = 0;
        WriteProfileString(kSection, "TimeStamp", stamp);
    }
    if (position < 0 || std::fseek(m_file, position, SEEK_SET) != 0) {
        ShowMessage(LoadResString(kTipsReadErrorText));
        std::rewind(m_file);
    }
    NextTip();
}

CTipFile::~CTipFile()
{
    if (m_file == nullptr)
        return;
    // This is the position after the last tip read, so the next run goes on with the one that
    // follows.
    WriteProfileInt(kSection, "FilePos", static_cast<int>(std::ftell(m_file)));
    std::fclose(m_file);
}

void CTipFile::SetShowAtStartup(bool show)
{
    // The stored value is inverted: 0 means show, which is also the default when the profile has
    // no entry.
    m_startup = show ? 0 : 1;
    WriteProfileInt(kSection, "StartUp", m_startup);
}

void CTipFile::NextTip()
{
    if (m_file == nullptr)
        return;
    // The two extra bytes hold the line feed and the terminating zero.
    char line[kMaxTipLine + 2] = {};
    // One pass from the start back to where the search began is enough:
    // a file without any tip line ends the search.
    bool wrapped = false;
    for (;;) {
        // The first end of file sends the search back to the top; a second one means that no line
        // qualified.
        if (std::fgets(line, sizeof line, m_file) == nullptr) {
            if (wrapped) {
                m_tip = LoadResString(kNoTipsFileText);
                return;
            }
            wrapped = true;
            if (std::fseek(m_file, 0, SEEK_SET) != 0) {
                ShowMessage(LoadResString(kTipsReadErrorText));
                m_tip = LoadResString(kNoTipsFileText);
                return;
            }
            continue;
        }
        if (!IsSkipped(line)) {
            m_tip = CString::FromBytes(line);
            return;
        }
    }
}
