#pragma once
// One ini file and a current section, with typed reads, writes and
// exchanges: ints as "%d", doubles as "%g" (six significant digits), texts
// as they are, of any length. The file is read once, when the CIni is made;
// writes collect in memory and reach the file through Flush, or when the
// CIni is destroyed, as a whole new file that replaces the old one only once
// it is completely written.
//
// Paths: an empty path is the preferences file; '\' counts as '/'; a
// relative path is completed with the user's configuration folder (relative
// to the program) or with the current directory. A file relative to the
// program that the user does not have yet is read from the copy shipped in
// the program's folder; writing always goes to the user's file, creating its
// folder when missing. A file that cannot be read, is damaged or cannot be
// written is reported once.

#include "platform/CString.h"
#include "platform/NonCopyable.h"
#include "platform/Types.h"
#include "shell/IniText.h"

class CIni : private CNonCopyable {
public:
    // An empty section is the program's name, "Korvaline".
    CIni(const CString& path, const CString& section, BOOL relativeToProgram = TRUE);
    virtual ~CIni();

    void SetSection(const CString& section) { m_section = section; }
    const CString& GetSection() const { return m_section; }
    // The file that is written; empty when there is no configuration folder.
    const CString& GetPath() const { return m_path; }

    // A given section becomes the current one first. A missing key reads
    // its default; a present one as its text: an int by its leading decimal
    // digits, a double by its leading number, 0 when there is none.
    CString ReadString(const CString& key, const CString& fallback = CString(), const CString& section = CString());
    int ReadInt(const CString& key, int fallback, const CString& section = CString());
    double ReadDouble(const CString& key, double fallback, const CString& section = CString());
    // The text of the last value read.
    const CString& GetValueText() const { return m_value; }
    // The text under key in the current section; false when there is none.
    bool Lookup(const CString& key, CString& out) const;

    // False for a key or section that no ini line can hold.
    bool WriteString(const CString& key, const CString& value, const CString& section = CString());
    bool WriteInt(const CString& key, int value, const CString& section = CString());
    bool WriteDouble(const CString& key, double value, const CString& section = CString());

    // load: *var = the value read; store: writes *var. An empty (or null)
    // section keeps the current one.
    void ExchangeInt(BOOL load, int* var, const CString& key, const CString& section, int fallback);
    void ExchangeDouble(BOOL load, double* var, const CString& key, const CString& section, double fallback);
    void ExchangeString(BOOL load, CString* var, const CString& key, const CString& section, const CString& fallback);

    // Writes the file when something was written since it was read or
    // flushed. False when it could not be written; the old file then stays
    // as it was. A file that exists but could not be read is never written
    // over.
    bool Flush();

    // The file the values were read from: the user's, the shipped copy, or
    // none (empty when neither exists).
    const CString& GetSourcePath() const { return m_sourcePath; }
    const CIniText& GetText() const { return m_text; }
    // Whether the file lies beside the program rather than in the user's folder.
    BOOL IsRelativeToProgram() const { return m_relativeToProgram; }

private:
    void Load();
    void SelectSection(const CString& section);
    // ReadString's text read as a number by parse.
    template <class Number, class Parse>
    Number ReadNumber(const CString& key, const CString& fallbackText, const CString& section, Parse parse);

    BOOL m_relativeToProgram;
    CString m_path;       // the user's file
    CString m_shipped;    // the copy shipped with the program; empty when none applies
    CString m_section;
    CString m_value;      // the text of the last value read
    CString m_sourcePath; // the file the text came from
    CIniText m_text;
    bool m_unreadable = false; // the user's file exists but could not be read
    bool m_dirty = false;
};
