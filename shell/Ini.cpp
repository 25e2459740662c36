/*
 * Holds one ini file in memory from the making of a CIni to its destruction. The constructor
 * settles the paths and Load parses the first candidate that exists; reads and writes then work on
 * that text and on the current section, which stays changed for later calls once a call names
 * another. Flush puts the whole text on disk through a temporary file and a rename. The sets of
 * reported paths are shared by all CIni objects of the run.
 */
#include "shell/Ini.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>

#include "core/SmallUtilities.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "shell/PreferencesFile.h"

namespace fs = std::filesystem;

namespace {

// Larger files are not read: no preferences file comes near it.
constexpr std::uintmax_t kLargestFile = 64u << 20;

// Each file's read and damage problems are shown once a run; a write
// failure once until a write to that file succeeds again.
std::set<std::string> s_readReported;
std::set<std::string> s_writeReported;

fs::path ToPath(const CString& s) { return fs::path(s.ToUtf8()); }

CString JoinPath(const CString& folder, const CString& relative)
{
    // An empty folder gives an empty path rather than "/name" at the root; Load skips such a path
    // and Flush counts it as a failure.
    return folder.IsEmpty() ? CString() : folder + '/' + relative;
}

bool IsAbsolute(const CString& path) { return !path.IsEmpty() && path[0] == '/'; }

// A number as the file holds it.
CString IniNumberText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}
CString IniNumberText(double value)
{
    CString text;
    text.Format("%g", value);
    return text;
}

CString CurrentFolder()
{
    // With an error code the call reports failure instead of throwing, for example when the
    // current directory has been deleted.
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? CString() : CString::FromUtf8(here.generic_string());
}

void ReportRead(const CString& path, UINT id, const std::vector<const char*>& args)
{
    // The set holds paths, not messages, so one file gives one report in all, whether it was
    // unreadable or damaged.
    if (!s_readReported.insert(path.Bytes()).second)
        return;
    ShowMessage(FormatWithStrings(LoadResString(id), args), MB_OK | MB_ICONEXCLAMATION);
}

void ReportWriteFailure(const CString& path)
{
    if (!s_writeReported.insert(path.Bytes()).second)
        return;
    ShowMessage(FormatWithStrings(LoadResString(kNotStoredText), {path.GetString()}), MB_OK | MB_ICONEXCLAMATION);
}

// Missing lets Load go on to the next candidate; Failed ends its search.
enum class FileRead { Missing, Read, Failed };

FileRead ReadWholeFile(const CString& path, std::string& out)
{
    std::error_code ec;
    const fs::file_status status = fs::status(ToPath(path), ec);
    if (ec || !fs::exists(status))
        return FileRead::Missing;
    if (!fs::is_regular_file(status))
        return FileRead::Failed;
    const std::uintmax_t size = fs::file_size(ToPath(path), ec);
    if (ec || size > kLargestFile)
        return FileRead::Failed;
    std::ifstream in(ToPath(path), std::ios::binary);
    if (!in)
        return FileRead::Failed;
    // The buffer gets its full size first and is filled in one read. A short count, as when the
    // file shrinks meanwhile, fails instead of passing on part of the text; an empty file reads as
    // 0 of 0 bytes and succeeds.
    out.assign(static_cast<size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        return FileRead::Failed;
    return FileRead::Read;
}

bool WriteWholeFile(const CString& path, const std::string& bytes)
{
    std::error_code ec;
    const fs::path target = ToPath(path);
    // The result is false also when the folder is already there, so the error code decides.
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return false;
    // The temporary file lies beside the target because a rename cannot cross file systems. The
    // process id, as in "a.ini.tmp4711", keeps two running programs from writing into the same
    // one.
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(static_cast<long>(getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test brings out errors that show only when the buffer is flushed,
        // such as a full disk. A file that never opened fails the same test.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace

CIni::CIni(const CString& path, const CString& section, BOOL relativeToProgram)
    : m_relativeToProgram(relativeToProgram), m_section(section.IsEmpty() ? CString("Korvaline") : section)
{
    CString given = path.IsEmpty() ? CString(kPreferencesFile) : path;
    // This comes before the test for an absolute path, so that "\data\a.ini" is taken as absolute.
    given.Replace('\\', '/');
    if (IsAbsolute(given)) {
        m_path = given;
    } else if (relativeToProgram) {
        m_path = JoinPath(GetUserConfigFolder(), given);
        m_shipped = JoinPath(GetProgramFolder(), given);
    } else {
        m_path = JoinPath(CurrentFolder(), given);
    }
    Load();
}

// The result of Flush has no taker here; its message is the sole sign that the last writes were
// lost.
CIni::~CIni() { Flush(); }

void CIni::Load()
{
    std::string bytes;
    // The user's file goes first, so the shipped copy counts only while the user has none; the two
    // are never merged.
    const CString* candidates[] = {&m_path, &m_shipped};
    for (const CString* candidate : candidates) {
        if (candidate->IsEmpty())
            continue;
        const FileRead read = ReadWholeFile(*candidate, bytes);
        if (read == FileRead::Missing)
            continue;
        // An unreadable shipped copy ends the search too, but leaves m_unreadable false, so the
        // user's file can still be written.
        if (read == FileRead::Failed) {
            // Never written over, so that nothing the user had is lost.
            m_unreadable = candidate == &m_path;
            ReportRead(*candidate, kCannotOpenNamedFileText, {candidate->GetString()});
            return;
        }
        m_sourcePath = *candidate;
        m_text.Parse(bytes);
        // A damaged file is used all the same: its readable lines give their values and the others
        // go back unchanged when it is saved.
        if (m_text.FirstDamagedLine() > 0) {
            const std::string line = std::to_string(m_text.FirstDamagedLine());
            ReportRead(*candidate, kDamagedText, {candidate->GetString(), line.c_str()});
        }
        return;
    }
}

void CIni::SelectSection(const CString& section)
{
    if (!section.IsEmpty())
        m_section = section;
}

bool CIni::Lookup(const CString& key, CString& out) const { return m_text.Find(m_section, key, out); }

CString CIni::ReadString(const CString& key, const CString& fallback, const CString& section)
{
    SelectSection(section);
    if (!Lookup(key, m_value))
        m_value = fallback;
    return m_value;
}

// The default travels as text, so that it passes through m_value and parse just as a stored value
// does.
template <class Number, class Parse>
Number CIni::ReadNumber(const CString& key, const CString& fallbackText, const CString& section, Parse parse)
{
    Number value{};
    parse(ReadString(key, fallbackText, section).GetString(), value);
    return value;
}

int CIni::ReadInt(const CString& key, int fallback, const CString& section)
{
    return ReadNumber<int>(key, IniNumberText(fallback), section, ParseInt);
}

// The default is rounded as a stored number would be: 0.12345678 becomes "0.123457" before it is
// parsed.
double CIni::ReadDouble(const CString& key, double fallback, const CString& section)
{
    return ReadNumber<double>(key, IniNumberText(fallback), section, ParseDouble);
}

bool CIni::WriteString(const CString& key, const CString& value, const CString& section)
{
    SelectSection(section);
    CString old;
    // An unchanged value leaves m_dirty alone, so storing the same preferences again does not
    // rewrite the file. Find must succeed as well, because a missing key is to be stored even when
    // its value is empty.
    if (m_text.Find(m_section, key, old) && old == value)
        return true;
    if (!m_text.Set(m_section, key, value))
        return false;
    m_dirty = true;
    return true;
}

bool CIni::WriteInt(const CString& key, int value, const CString& section)
{
    return WriteString(key, IniNumberText(value), section);
}

bool CIni::WriteDouble(const CString& key, double value, const CString& section)
{
    return WriteString(key, IniNumberText(value), section);
}

void CIni::ExchangeInt(BOOL load, int* var, const CString& key, const CString& section, int fallback)
{
    if (load)
        *var = ReadInt(key, fallback, section);
    else
        WriteInt(key, *var, section);
}

void CIni::ExchangeDouble(BOOL load, double* var, const CString& key, const CString& section, double fallback)
{
    if (load)
        *var = ReadDouble(key, fallback, section);
    else
        WriteDouble(key, *var, section);
}

void CIni::ExchangeString(BOOL load, CString* var, const CString& key, const CString& section, const CString& fallback)
{
    if (load)
        *var = ReadString(key, fallback, section);
    else
        WriteString(key, *var, section);
}

bool CIni::Flush()
{
    if (!m_dirty)
        return true;
    // The order of the tests keeps WriteWholeFile from being reached for an unreadable or unnamed
    // file. On failure m_dirty stays set, so a later Flush or the destructor tries again. Values
    // that came from the shipped copy are written whole to the user's file, which is then the one
    // read next time.
    if (m_unreadable || m_path.IsEmpty() || !WriteWholeFile(m_path, m_text.ToBytes())) {
        ReportWriteFailure(m_path.IsEmpty() ? CString(kPreferencesFile) : m_path);
        return false;
    }
    m_dirty = false;
    s_writeReported.erase(m_path.Bytes());
    return true;
}
