#pragma once
// Bytes as the program's ini file: its text read line by line, written back
// and read again to the same lines and values, and every preference of the
// program loaded from it, stored into a fresh file and loaded again to the
// same file. Whatever the bytes, reading never fails and nothing is lost on
// the way back.
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "shell/Ini.h"
#include "shell/IniText.h"
#include "shell/PreferencesExchange.h"

inline bool SameIniValues(const CIniText& a, const CIniText& b)
{
    if (a.SectionNames() != b.SectionNames())
        return false;
    for (const CString& section : a.SectionNames()) {
        if (a.KeysOf(section) != b.KeysOf(section))
            return false;
        for (const CString& key : a.KeysOf(section)) {
            CString va;
            CString vb;
            if (!a.Find(section, key, va) || !b.Find(section, key, vb) || va != vb)
                return false;
        }
    }
    return true;
}

inline std::string IniFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// folder: a folder of the caller's where the files are written. The
// program's preferences are those of the last file loaded afterwards.
// False when something read did not come back.
inline bool LoadIniBytes(std::span<const BYTE> bytes, const std::filesystem::path& folder)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CIniText first;
    first.Parse(text);
    // Written back, the values read again as they were; a line's own line
    // ends may be given back as one, but a file once written reads back as
    // it was written.
    CIniText second;
    second.Parse(first.ToBytes());
    CIniText third;
    third.Parse(second.ToBytes());
    if (!SameIniValues(first, second) || third.ToBytes() != second.ToBytes())
        return false;
    // Every value written again under its own key reads back as it was. A
    // line that holds a zero byte or a carriage return inside, or a section
    // without a name, is read, but no key or section with one can be written.
    CIniText rewritten = second;
    for (const CString& section : second.SectionNames())
        for (const CString& key : second.KeysOf(section)) {
            CString value;
            second.Find(section, key, value);
            const bool writable = !section.IsEmpty() && section.Find('\0') < 0 && key.Find('\0') < 0 &&
                                  section.Find('\r') < 0 && key.Find('\r') < 0;
            if (rewritten.Set(section, key, value) != writable)
                return false;
        }
    CIniText reread;
    reread.Parse(rewritten.ToBytes());
    if (!SameIniValues(second, reread))
        return false;

    const std::filesystem::path given = folder / "given.ini";
    const std::filesystem::path stored = folder / "stored.ini";
    WriteFuzzFile(given, text);
    std::filesystem::remove(stored);
    {
        CIni ini(CString::FromUtf8(given.string()), CString(), FALSE);
        ExchangePreferences(ini, TRUE);
    }
    {
        CIni ini(CString::FromUtf8(stored.string()), CString(), FALSE);
        ExchangePreferences(ini, FALSE);
    }
    const std::string once = IniFileBytes(stored);
    {
        CIni ini(CString::FromUtf8(stored.string()), CString(), FALSE);
        ExchangePreferences(ini, TRUE);
    }
    std::filesystem::remove(stored);
    {
        CIni ini(CString::FromUtf8(stored.string()), CString(), FALSE);
        ExchangePreferences(ini, FALSE);
    }
    return IniFileBytes(stored) == once;
}
