#include "core/RtfText.h"

#include <cstdlib>
#include <string>
#include <vector>
#include "core/AsciiChars.h"

namespace {


int HexValue(char c)
{
    if (IsAsciiDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Destinations whose text is not part of the body.
bool IsSkippedDestination(const std::string& word)
{
    static const char* const words[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "themedata",
        "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable",
        "rsidtbl", "generator", "filetbl", "revtbl", "pgdsctbl", "nonshppict", "bkmkstart", "bkmkend",
        "listtext", "pntext", "pntxta", "pntxtb"};
    for (const char* w : words)
        if (word == w)
            return true;
    return false;
}

// The Windows-1253 byte of a named character, 0 for other words.
char NamedCharacter(const std::string& word)
{
    static const struct {
        const char* word;
        unsigned char byte;
    } names[] = {{"tab", '\t'},     {"emdash", 0x97}, {"endash", 0x96},    {"lquote", 0x91},
                 {"rquote", 0x92},  {"ldblquote", 0x93}, {"rdblquote", 0x94}, {"bullet", 0x95},
                 {"emspace", ' '},  {"enspace", ' '}};
    for (const auto& n : names)
        if (word == n.word)
            return static_cast<char>(n.byte);
    return 0;
}

void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

struct Group {
    bool skip = false;
    int unicodeSkip = 1;
};

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : m_in(rtf) { m_groups.push_back(Group()); }

    CString Read()
    {
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            switch (c) {
            case '{':
                m_groups.push_back(m_groups.back());
                m_groupStart = true;
                continue;
            case '}':
                if (m_groups.size() > 1)
                    m_groups.pop_back();
                break;
            case '\\':
                ControlWord();
                continue;
            case '\r':
            case '\n':
                break;
            default:
                Emit(c);
                break;
            }
            m_groupStart = false;
        }
        return CString::FromBytes(m_out);
    }

private:
    Group& Current() { return m_groups.back(); }

    void Emit(char c)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        if (!Current().skip)
            m_out += c;
    }

    void EmitText(const std::string& bytes)
    {
        if (!Current().skip)
            m_out += bytes;
    }

    void ControlWord()
    {
        const bool atGroupStart = m_groupStart;
        m_groupStart = false;
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (!IsAsciiLetter(c)) {
            ++m_pos;
            ControlSymbol(c, atGroupStart);
            return;
        }
        std::string word;
        while (m_pos < m_in.size() && IsAsciiLetter(m_in[m_pos]))
            word += m_in[m_pos++];
        bool hasNumber = false;
        long number = 0;
        const size_t numberStart = m_pos;
        if (m_pos < m_in.size() && m_in[m_pos] == '-')
            ++m_pos;
        while (m_pos < m_in.size() && IsAsciiDigit(m_in[m_pos]) && m_pos - numberStart < 10)
            ++m_pos;
        if (m_pos > numberStart && IsAsciiDigit(m_in[m_pos - 1])) {
            hasNumber = true;
            number = std::strtol(std::string(m_in.substr(numberStart, m_pos - numberStart)).c_str(), nullptr, 10);
        } else {
            m_pos = numberStart;
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        Word(word, hasNumber, number, atGroupStart);
    }

    void ControlSymbol(char c, bool atGroupStart)
    {
        switch (c) {
        case '\'': {
            const int hi = m_pos < m_in.size() ? HexValue(m_in[m_pos]) : -1;
            const int lo = m_pos + 1 < m_in.size() ? HexValue(m_in[m_pos + 1]) : -1;
            if (hi >= 0 && lo >= 0) {
                m_pos += 2;
                Emit(static_cast<char>(hi * 16 + lo));
            }
            break;
        }
        case '*':
            if (atGroupStart)
                Current().skip = true;
            break;
        case '~':
            Emit(static_cast<char>(0xA0));
            break;
        case '_':
            Emit('-');
            break;
        case '-':
            break;
        case '\r':
        case '\n':
            EmitText("\r\n");
            break;
        default:
            Emit(c); // \\, \{, \} and any other symbol stand for themselves
            break;
        }
    }

    void Word(const std::string& word, bool hasNumber, long number, bool atGroupStart)
    {
        if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") {
            EmitText("\r\n");
        } else if (word == "cell") {
            EmitText("\t");
        } else if (word == "uc" && hasNumber) {
            Current().unicodeSkip = number < 0 ? 0 : number > 8 ? 8 : static_cast<int>(number);
        } else if (word == "u" && hasNumber) {
            const unsigned code = static_cast<unsigned>(number < 0 ? number + 65536 : number) & 0xFFFF;
            std::string utf8;
            AppendUtf8(utf8, code);
            if (!Current().skip)
                m_out += CString::FromUtf8(utf8).Bytes();
            m_pendingSkip = Current().unicodeSkip;
        } else if (word == "bin" && hasNumber) {
            const size_t n = number < 0 ? 0 : static_cast<size_t>(number);
            m_pos = n > m_in.size() - m_pos ? m_in.size() : m_pos + n;
        } else if (atGroupStart && IsSkippedDestination(word)) {
            Current().skip = true;
        } else if (const char named = NamedCharacter(word); named != 0) {
            Emit(named);
        }
    }

    std::string_view m_in;
    size_t m_pos = 0;
    std::vector<Group> m_groups;
    bool m_groupStart = false;
    int m_pendingSkip = 0;
    std::string m_out;
};

} // namespace

bool LooksLikeRtf(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.substr(i, 5) == "{\\rtf";
}

CString RtfToPlainText(std::string_view rtf) { return RtfReader(rtf).Read(); }
