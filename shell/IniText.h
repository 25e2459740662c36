#pragma once
// The text of an ini file in the private-profile format: "[section]" lines,
// each followed by its "key=value" lines; blank lines and lines that begin
// with ';' are comments. Section names and keys are compared with the
// letters A-Z taken without case; the first section of a name and its first
// key of a name count. Lines of any length and any bytes are read.
//
// A value is written as it is, unless it would not read back whole: one with
// blanks at either end, one that begins and ends with '"', or one holding a
// line break or a zero byte is written between double quotes, with '\' as
// "\\", CR as "\r", LF as "\n" and the zero byte as "\0". Reading takes a
// value without the blanks around it and, when it stands between double
// quotes, without them and with those four sequences turned back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"

class CIniText {
public:
    // The lines of a file's bytes; never fails. Lines the format cannot read
    // are kept as they are, and the first of them is remembered.
    void Parse(std::string_view bytes);
    // The file's bytes: every line followed by "\n".
    std::string ToBytes() const;
    bool IsEmpty() const { return m_lines.empty(); }

    // The value under section and key; false when there is none.
    bool Find(const CString& section, const CString& key, CString& value) const;
    // Replaces the value under section and key. A new key goes after the last
    // key of its section, a new section at the end of the file, so new keys
    // and sections follow in the order of their first writing. False, and
    // nothing changes, for a section or key that no line could hold: empty,
    // with blanks at either end, a line break or zero byte, a section with
    // ']', a key with '=' or beginning with ';' or '['.
    bool Set(const CString& section, const CString& key, const CString& value);

    // The 1-based number of the first line that is neither blank, a comment,
    // a section, nor a key with '=' inside a section, or that holds a zero
    // byte; 0 when there is none.
    int FirstDamagedLine() const { return m_firstDamaged; }
    // Section names and the keys of a section, in file order.
    std::vector<CString> SectionNames() const;
    std::vector<CString> KeysOf(const CString& section) const;

    static std::string EncodeValue(const std::string& value);
    static std::string DecodeValue(std::string_view raw);

private:
    enum class LineKind { Comment, Section, Entry, Damaged };
    struct Line {
        LineKind kind;
        std::string raw;  // the line as in the file, without its line break
        std::string name; // the section name or the key, trimmed
    };

    void AddLine(std::string_view raw);
    // The index of the first section line called section; -1 when none.
    int FindSection(const CString& section) const;
    // The first entry line called key in the section starting at line
    // sectionLine, or the index where a new key of the section goes, as
    // a negative number -(index + 1).
    int FindKey(int sectionLine, const CString& key) const;

    std::vector<Line> m_lines;
    bool m_inSection = false;
    int m_firstDamaged = 0;
};
