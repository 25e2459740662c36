/*
 * Keeps an ini file as a list of its lines, each with its raw text, its kind and its trimmed name,
 * so that comments and unreadable lines survive a save. Parse cuts the bytes into lines and
 * AddLine sorts them, with m_inSection and m_firstDamaged carried from line to line. Find and Set
 * look for the section first and then for the key within it, by a scan of the list. Set changes
 * just the lines it needs, and ToBytes joins the raw texts again.
 */
#include "shell/IniText.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// The result points into the caller's bytes and must not outlive them.
std::string_view TrimmedView(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Bytes outside a-z pass unchanged, so Greek or accented letters must match exactly.
char FoldAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

// A backslash alone asks for no quotes, because the sequences are decoded only between quotes:
// C:\new is written and read as it stands. A single '"' needs none either, since DecodeValue takes
// quotes off only as a pair.
bool NeedsQuotes(const std::string& value)
{
    if (value.empty())
        return false;
    if (IsBlank(value.front()) || IsBlank(value.back()))
        return true;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return true;
    // The length 3 is given because the view would otherwise end at the zero byte and leave it out
    // of the search.
    return value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

// Names have no quoted form as values do, so one that would not read back the same is refused.
bool IsStorableName(const std::string& name, std::string_view forbidden)
{
    if (name.empty() || TrimmedView(name).size() != name.size())
        return false;
    return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos &&
           name.find_first_of(forbidden) == std::string::npos;
}

} // namespace

std::string CIniText::EncodeValue(const std::string& value)
{
    if (!NeedsQuotes(value))
        return value;
    // Quotes inside the value stay as they are, since reading takes off just the outer pair: "a"
    // with its quotes becomes ""a"".
    std::string out = "\"";
    for (const char ch : value) {
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\0': out += "\\0"; break;
        default: out += ch; break;
        }
    }
    out += '"';
    return out;
}

std::string CIniText::DecodeValue(std::string_view raw)
{
    raw = TrimmedView(raw);
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return std::string(raw);
    raw = raw.substr(1, raw.size() - 2);
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // At the end next is the zero byte, not the digit '0', so a last lone backslash is copied
        // as it is.
        const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
        // Stepping over both characters keeps an escaped backslash from starting another sequence:
        // \\n gives a backslash and an n, not a line feed. An unknown pair such as \t keeps its
        // backslash.
        if (raw[i] == '\\' && (next == '\\' || next == 'r' || next == 'n' || next == '0')) {
            out += next == 'r' ? '\r' : next == 'n' ? '\n' : next == '0' ? '\0' : '\\';
            ++i;
        } else {
            out += raw[i];
        }
    }
    return out;
}

void CIniText::AddLine(std::string_view raw)
{
    Line line{LineKind::Comment, std::string(raw), {}};
    const std::string_view text = TrimmedView(raw);
    if (text.empty() || text.front() == ';') {
        line.kind = LineKind::Comment;
    } else if (text.front() == '[') {
        // Text after the first ']' is no part of the name but stays in the raw line.
        const size_t close = text.find(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = std::string(TrimmedView(text.substr(1, close - 1)));
            m_inSection = true;
        } else {
            line.kind = LineKind::Damaged;
        }
    } else {
        // The first '=' divides the line, so "a=b=c" is the key a with the value "b=c". An entry
        // before the first section counts as damaged.
        const size_t equals = text.find('=');
        const std::string_view key = equals == std::string_view::npos ? std::string_view() : TrimmedView(text.substr(0, equals));
        if (m_inSection && !key.empty()) {
            line.kind = LineKind::Entry;
            line.name = std::string(key);
        } else {
            line.kind = LineKind::Damaged;
        }
    }
    // A zero byte marks the line for the report without changing its kind, so an entry that holds
    // one can still be found.
    const bool damaged = line.kind == LineKind::Damaged || raw.find('\0') != std::string_view::npos;
    m_lines.push_back(std::move(line));
    if (damaged && m_firstDamaged == 0)
        m_firstDamaged = static_cast<int>(m_lines.size());
}

void CIniText::Parse(std::string_view bytes)
{
    m_lines.clear();
    m_inSection = false;
    m_firstDamaged = 0;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without a line feed is taken whole, and a line feed at the very end adds no
        // empty line after it.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Every carriage return before the line feed belongs to the line's
        // end: one kept would be taken off again by the next reading of the
        // file written back, changing the value each time it is saved.
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        AddLine(line);
    }
}

// Line ends come out as "\n" even where the file had "\r\n", and a last line that had none gets
// one.
std::string CIniText::ToBytes() const
{
    size_t size = 0;
    for (const Line& line : m_lines)
        size += line.raw.size() + 1;
    std::string out;
    out.reserve(size);
    for (const Line& line : m_lines) {
        out += line.raw;
        out += '\n';
    }
    return out;
}

int CIniText::FindSection(const CString& section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == LineKind::Section && SameName(m_lines[i].name, section.Bytes()))
            return static_cast<int>(i);
    return -1;
}

int CIniText::FindKey(int sectionLine, const CString& key) const
{
    // The slot for a new key moves on past entries only, so blank lines and comments after the
    // last key stay behind it. With the section at 4, keys at 5 and 6 and a blank line at 7, the
    // slot is 7 and the result -8, which Set turns back into 7.
    int insertAt = sectionLine + 1;
    for (size_t i = static_cast<size_t>(sectionLine) + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Section)
            break;
        if (line.kind != LineKind::Entry)
            continue;
        if (SameName(line.name, key.Bytes()))
            return static_cast<int>(i);
        insertAt = static_cast<int>(i) + 1;
    }
    return -(insertAt + 1);
}

bool CIniText::Find(const CString& section, const CString& key, CString& value) const
{
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return false;
    const int at = FindKey(sectionLine, key);
    if (at < 0)
        return false;
    // An entry line has an '=' by AddLine's rule, and the first one is where its key was cut off.
    const std::string& raw = m_lines[static_cast<size_t>(at)].raw;
    value = CString::FromBytes(DecodeValue(std::string_view(raw).substr(raw.find('=') + 1)));
    return true;
}

bool CIniText::Set(const CString& section, const CString& key, const CString& value)
{
    // Everything is checked before the list is touched, so a refused key leaves no new section
    // behind. The name test comes before key[0] because it rules out an empty key.
    if (!IsStorableName(section.Bytes(), "]") || !IsStorableName(key.Bytes(), "=") || key[0] == ';' || key[0] == '[')
        return false;
    const std::string encoded = EncodeValue(value.Bytes());
    int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        m_lines.push_back({LineKind::Section, "[" + section.Bytes() + "]", section.Bytes()});
        sectionLine = static_cast<int>(m_lines.size()) - 1;
    }
    const int at = FindKey(sectionLine, key);
    if (at >= 0) {
        Line& line = m_lines[static_cast<size_t>(at)];
        // The name keeps the file's spelling while blanks around it go: setting "color" to 4 turns
        // "Color = 3" into "Color=4".
        line.raw = line.name + "=" + encoded;
        return true;
    }
    const auto insertAt = m_lines.begin() + (-at - 1);
    m_lines.insert(insertAt, {LineKind::Entry, key.Bytes() + "=" + encoded, key.Bytes()});
    return true;
}

// A section that occurs twice is listed twice, though Find and KeysOf look only into the first.
std::vector<CString> CIniText::SectionNames() const
{
    std::vector<CString> names;
    for (const Line& line : m_lines)
        if (line.kind == LineKind::Section)
            names.push_back(CString::FromBytes(line.name));
    return names;
}

std::vector<CString> CIniText::KeysOf(const CString& section) const
{
    std::vector<CString> keys;
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return keys;
    for (size_t i = static_cast<size_t>(sectionLine) + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::Section)
            break;
        if (m_lines[i].kind == LineKind::Entry)
            keys.push_back(CString::FromBytes(m_lines[i].name));
    }
    return keys;
}
