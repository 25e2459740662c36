/*
 * Parses RTF in one forward pass and appends the body's text to a CRichText. Braces push and pop a
 * group state holding format, code page and destination; control words change the top state, and
 * its destination decides whether a text byte is emitted, collected for the font or colour table,
 * or dropped. Emitted bytes wait in a buffer until the format changes or reading ends, then go out
 * as a run. Fonts and colours are looked up when \f or \cf is met, so their tables must come
 * before the text that uses them.
 */
#include "core/RtfReader.h"

#include "core/ColorNames.h"

#include <map>
#include <string>
#include <vector>

namespace {

// A control word longer than this is cut; a parameter keeps ten digits.
constexpr size_t kRtfMaxWordLength = 32;
constexpr size_t kRtfMaxDigits = 10;
// The largest \fs kept (half-points): 1638 points.
constexpr long kRtfMaxHalfPoints = 3276;

bool IsRtfLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsRtfDigit(char c) { return c >= '0' && c <= '9'; }

// Destinations whose text is not part of the body.
bool IsRtfSkippedDestination(const std::string& word)
{
    static const char* const words[] = {
        "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "fldinst", "themedata", "colorschememapping", "latentstyles", "datastore",
        "xmlnstbl", "listtable", "listoverridetable", "rsidtbl", "generator", "filetbl", "revtbl", "pgdsctbl",
        "nonshppict", "bkmkstart", "bkmkend", "listtext", "pntext", "pntxta", "pntxtb", "stylesheet",
        "falt", "panose", "fontemb", "fontfile", "shppict", "annotation", "atnid", "atnauthor"};
    for (const char* w : words)
        if (word == w)
            return true;
    return false;
}

// The Windows-1253 byte of a named character, 0 for other words.
char RtfNamedCharacter(const std::string& word)
{
    static const struct {
        const char* word;
        unsigned char byte;
    } names[] = {{"tab", '\t'},    {"emdash", 0x97},    {"endash", 0x96},    {"lquote", 0x91},
                 {"rquote", 0x92}, {"ldblquote", 0x93}, {"rdblquote", 0x94}, {"bullet", 0x95},
                 {"emspace", ' '}, {"enspace", ' '},    {"cell", '\t'}};
    for (const auto& n : names)
        if (word == n.word)
            return static_cast<char>(n.byte);
    return 0;
}

// A table row ends like a paragraph; with \cell read as a tab, a table comes out as lines of
// tab-separated text.
bool IsRtfLineBreakWord(const std::string& word)
{
    return word == "par" || word == "line" || word == "sect" || word == "page" || word == "row";
}

// A byte of a code page as a Windows-1253 byte: Greek pages keep it, the
// Western pages give their Latin-1 upper half through Unicode.
char RtfByteToCp1253(unsigned char byte, int codePage)
{
    // A Latin-1 byte equals its Unicode number, so 0xE9 on page 1252 is looked up as U+00E9, while
    // on page 1253 it stays 0xE9, a Greek iota.
    if (byte < 0xA0 || codePage == 1253)
        return static_cast<char>(byte);
    return static_cast<char>(UnicodeToCp1253(byte));
}

int RtfCharsetCodePage(long charset)
{
    switch (charset) {
    case 161: return 1253;
    case 0: return 1252;
    default: return 0; // the document's page
    }
}

enum class RtfDestination { Body, Skip, FontTable, ColourTable };

// Copied from the enclosing group at each opening brace and dropped at the closing one, so a
// format or destination set inside a group ends with it.
struct RtfGroupState {
    CRichCharFormat format;
    // 0 when the font gives no page of its own; \'xx bytes are then read in m_codePage.
    int fontCodePage = 0;
    int unicodeSkip = 1;
    RtfDestination destination = RtfDestination::Body;
};

struct RtfFont {
    CString name;
    int codePage = 0;
};

struct RtfColour {
    // Stays true for an entry with no control word in it, such as the lone ";" that usually opens
    // a colour table.
    bool automatic = true;
    COLORREF colour = 0;
};

class RtfReader {
public:
    RtfReader(std::string_view rtf, CRichText& out) : m_in(rtf), m_out(out) {}

    // Starts on the first brace, so the loop itself opens the outermost group, and returns when
    // that group closes; bytes after it are ignored. Each failure sets m_status, which ends the
    // loop, and the text gathered so far is still flushed.
    RtfStatus Read()
    {
        size_t start = 0;
        while (start < m_in.size() && (m_in[start] == ' ' || m_in[start] == '\t' || m_in[start] == '\r' ||
                                       m_in[start] == '\n'))
            ++start;
        if (m_in.substr(start, 5) != "{\\rtf")
            return RtfStatus::NotRtf;
        m_pos = start;
        while (m_pos < m_in.size() && m_status == RtfStatus::Ok) {
            const char c = m_in[m_pos++];
            switch (c) {
            case '{':
                if (m_groups.size() >= static_cast<size_t>(kMaxRtfGroupDepth)) {
                    m_status = RtfStatus::TooDeep;
                    break;
                }
                m_groups.push_back(m_groups.empty() ? RtfGroupState() : m_groups.back());
                // Marks that the next control word may name a destination. The continue keeps the
                // mark past the reset below the switch; ControlWord clears it itself.
                m_groupStart = true;
                continue;
            case '}':
                CloseGroup();
                if (m_groups.empty()) {
                    Flush();
                    return m_status;
                }
                break;
            case '\\':
                ControlWord();
                continue;
            case '\r':
            case '\n':
                break;
            // \bin data never gets here, since Word steps over it.
            case '\0':
                m_status = RtfStatus::Binary;
                break;
            default:
                Character(c);
                break;
            }
            m_groupStart = false;
        }
        Flush();
        // Open groups count as truncation only when no earlier failure was found, so that status
        // is kept.
        if (m_status == RtfStatus::Ok && !m_groups.empty())
            m_status = RtfStatus::Truncated;
        return m_status;
    }

private:
    // Needs an open group.
    RtfGroupState& Current() { return m_groups.back(); }

    void CloseGroup()
    {
        if (m_groups.empty())
            return;
        const RtfGroupState closing = m_groups.back();
        m_groups.pop_back();
        // A last font name without its ";" is stored here. After a ";" the name is already empty,
        // so the entry is not committed twice.
        if (closing.destination == RtfDestination::FontTable && !m_fontName.empty())
            CommitFont();
    }

    // A text byte of the current destination.
    void Character(char c)
    {
        if (m_groups.empty())
            return;
        switch (Current().destination) {
        case RtfDestination::FontTable:
            if (c == ';')
                CommitFont();
            else if (m_fontName.size() < 256)
                m_fontName += c;
            return;
        case RtfDestination::ColourTable:
            // Each ";" ends one entry, so an entry's place in m_colours is its \cf number.
            if (c == ';') {
                m_colours.push_back(m_colour);
                m_colour = RtfColour();
            }
            return;
        case RtfDestination::Skip:
            return;
        case RtfDestination::Body:
            Emit(c);
            return;
        }
    }

    void Emit(char c)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        // Line breaks come from \par and its kin only; other control
        // characters have no place in the text.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return;
        EmitText(std::string(1, c));
    }

    // Takes bytes past Emit's filter and skip count, which is how "\r\n" gets into the text. It
    // checks the destination itself, because ControlSymbol calls it in any destination.
    void EmitText(const std::string& bytes)
    {
        if (m_groups.empty() || Current().destination != RtfDestination::Body)
            return;
        // Text already waiting belongs to the old format and must go out before m_pendingFormat is
        // replaced.
        if (!(Current().format == m_pendingFormat))
            Flush();
        m_pendingFormat = Current().format;
        m_pending += bytes;
    }

    void Flush()
    {
        if (!m_pending.empty())
            m_out.Append(CString::FromBytes(m_pending), m_pendingFormat);
        m_pending.clear();
    }

    // Stores the collected name, without outer spaces, under its \f number; a name with no number
    // is dropped. The resets keep one entry's number and charset from passing to the next.
    void CommitFont()
    {
        size_t begin = 0;
        while (begin < m_fontName.size() && m_fontName[begin] == ' ')
            ++begin;
        size_t end = m_fontName.size();
        while (end > begin && m_fontName[end - 1] == ' ')
            --end;
        if (m_fontNumber >= 0) {
            RtfFont& font = m_fonts[m_fontNumber];
            font.name = CString::FromBytes(m_fontName.substr(begin, end - begin));
            font.codePage = m_fontCharsetPage;
        }
        m_fontName.clear();
        m_fontNumber = -1;
        m_fontCharsetPage = 0;
    }

    // Entered with m_pos just after the backslash. Leaves it after the word, its number and one
    // delimiting space, or hands a non-letter to ControlSymbol.
    void ControlWord()
    {
        const bool atGroupStart = m_groupStart;
        m_groupStart = false;
        if (m_pos >= m_in.size()) {
            m_status = RtfStatus::Truncated;
            return;
        }
        const char c = m_in[m_pos];
        if (!IsRtfLetter(c)) {
            ++m_pos;
            ControlSymbol(c, atGroupStart);
            return;
        }
        std::string word;
        while (m_pos < m_in.size() && IsRtfLetter(m_in[m_pos])) {
            if (word.size() < kRtfMaxWordLength)
                word += m_in[m_pos];
            ++m_pos;
        }
        bool hasNumber = false;
        long number = 0;
        bool negative = false;
        // A minus belongs to the number only when a digit follows; in "\b-x" it stays as text.
        if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() && IsRtfDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        size_t digits = 0;
        while (m_pos < m_in.size() && IsRtfDigit(m_in[m_pos])) {
            // Further digits are passed over, so they do not turn up as text.
            if (digits < kRtfMaxDigits)
                number = number * 10 + (m_in[m_pos] - '0');
            ++digits;
            ++m_pos;
            hasNumber = true;
        }
        if (negative)
            number = -number;
        // Only one space is the delimiter: "\b  x" gives bold " x".
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        Word(word, hasNumber, number, atGroupStart);
    }

    void ControlSymbol(char c, bool atGroupStart)
    {
        switch (c) {
        case '\'': {
            if (m_pos + 1 >= m_in.size()) {
                m_pos = m_in.size();
                m_status = RtfStatus::Truncated;
                return;
            }
            const int hi = HexDigitValue(m_in[m_pos]);
            const int lo = HexDigitValue(m_in[m_pos + 1]);
            if (hi < 0 || lo < 0)
                return; // not a hex character: the bytes are read as text
            m_pos += 2;
            // The font's page goes before the document's. For \'c1 the byte is 12 * 16 + 1 = 193,
            // kept as it is on page 1253.
            const int page = Current().fontCodePage != 0 ? Current().fontCodePage : m_codePage;
            if (Current().destination == RtfDestination::FontTable)
                Character(RtfByteToCp1253(static_cast<unsigned char>(hi * 16 + lo), page));
            else if (Current().destination == RtfDestination::Body)
                Emit(RtfByteToCp1253(static_cast<unsigned char>(hi * 16 + lo), page));
            return;
        }
        case '*':
            // \* marks a destination a reader may ignore. The whole group is skipped whatever word
            // follows, and groups inside it inherit Skip.
            if (atGroupStart && !m_groups.empty())
                Current().destination = RtfDestination::Skip;
            return;
        case '~':
            Character(static_cast<char>(0xA0));
            return;
        case '_':
            Character('-');
            return;
        case '-':
            return;
        case '\r':
        // A backslash at a line's end means \par. After "\r" the "\n" is left to Read, which
        // ignores it, so one break results.
        case '\n':
            EmitText("\r\n");
            return;
        default:
            Character(c); // \\, \{, \} and any other symbol stand for themselves
            return;
        }
    }

    // The order of the tests matters: \bin comes first because its bytes must be jumped in any
    // destination, then the words that open a destination, then those of the tables, and only then
    // the words of the body.
    void Word(const std::string& word, bool hasNumber, long number, bool atGroupStart)
    {
        if (m_groups.empty())
            return;
        RtfGroupState& group = Current();
        CRichCharFormat& format = group.format;
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasNumber || number != 0;
        if (word == "bin") {
            const size_t n = hasNumber && number > 0 ? static_cast<size_t>(number) : 0;
            // Compared with what is left rather than added to m_pos, so a huge length cannot wrap
            // around.
            if (n > m_in.size() - m_pos) {
                m_pos = m_in.size();
                m_status = RtfStatus::Truncated;
                return;
            }
            m_pos += n;
        } else if (atGroupStart && word == "fonttbl") {
            group.destination = RtfDestination::FontTable;
        } else if (atGroupStart && word == "colortbl") {
            group.destination = RtfDestination::ColourTable;
        } else if (atGroupStart && IsRtfSkippedDestination(word)) {
            group.destination = RtfDestination::Skip;
        } else if (group.destination == RtfDestination::FontTable) {
            if (word == "f" && hasNumber) {
                // A new \f also ends an entry whose ";" is absent.
                if (!m_fontName.empty())
                    CommitFont();
                m_fontNumber = static_cast<int>(number);
            } else if (word == "fcharset" && hasNumber) {
                m_fontCharsetPage = RtfCharsetCodePage(number);
            }
        } else if (group.destination == RtfDestination::ColourTable) {
            const int value = static_cast<int>(number < 0 ? 0 : number > 255 ? 255 : number);
            const COLORREF c = m_colour.colour;
            if (word == "red")
                m_colour.colour = RGB(value, GetGValue(c), GetBValue(c));
            else if (word == "green")
                m_colour.colour = RGB(GetRValue(c), value, GetBValue(c));
            else if (word == "blue")
                m_colour.colour = RGB(GetRValue(c), GetGValue(c), value);
            // Any control word makes the entry a real colour, so \red0\green0\blue0 is black and
            // not automatic.
            m_colour.automatic = false;
        } else if (group.destination == RtfDestination::Skip) {
            return;
        } else if (IsRtfLineBreakWord(word)) {
            EmitText("\r\n");
        } else if (word == "ansicpg" && hasNumber) {
            m_codePage = static_cast<int>(number);
        } else if (word == "deff" && hasNumber) {
            m_defaultFont = static_cast<int>(number);
        } else if (word == "uc" && hasNumber) {
            group.unicodeSkip = number < 0 ? 0 : number > 8 ? 8 : static_cast<int>(number);
        } else if (word == "u" && hasNumber) {
            // The parameter is a signed 16-bit number, so codes above 32767 arrive negative: -3913
            // stands for 61623.
            const unsigned code = static_cast<unsigned>(number < 0 ? number + 65536 : number) & 0xFFFF;
            // Cleared first, or Emit would drop this character as part of the previous one's
            // fallback; set again only after it is out.
            m_pendingSkip = 0;
            Emit(static_cast<char>(UnicodeToCp1253(code)));
            m_pendingSkip = group.unicodeSkip;
        } else if (word == "plain") {
            format = CRichCharFormat();
            // The cleared format has no face, so the \deff font is looked up afresh, with its code
            // page.
            SetFont(group, m_defaultFont);
        } else if (word == "f" && hasNumber) {
            SetFont(group, static_cast<int>(number));
        } else if (word == "fs" && hasNumber) {
            // Half-points to twips: \fs24 gives 240, which is 12 points. The bound is applied
            // before multiplying.
            format.m_twips = static_cast<int>((number < 0 ? 0 : number > kRtfMaxHalfPoints ? kRtfMaxHalfPoints : number) * 10);
        } else if (word == "b") {
            format.m_bold = on;
        } else if (word == "i") {
            format.m_italic = on;
        } else if (word == "strike") {
            format.m_strike = on;
        } else if (word == "ulnone") {
            format.m_underline = false;
        } else if (word.compare(0, 2, "ul") == 0 && word.find('c') == std::string::npos) {
            format.m_underline = on; // \ul and its kinds (\uld, \uldb, ...), not the colour \ulc
        } else if (word == "cf" && hasNumber) {
            // Colour 0 and numbers past the table mean automatic. The colour value is then set to
            // 0, so that automatic formats compare equal and their runs join.
            const bool known = number > 0 && static_cast<size_t>(number) < m_colours.size();
            format.m_autoColour = !known || m_colours[static_cast<size_t>(number)].automatic;
            format.m_colour = format.m_autoColour ? 0 : m_colours[static_cast<size_t>(number)].colour;
        } else if (const char named = RtfNamedCharacter(word); named != 0) {
            Emit(named);
        }
    }

    // An unknown number gives the empty face and page 0, that is, the viewer's default face and
    // the document's page.
    void SetFont(RtfGroupState& group, int number)
    {
        const auto found = m_fonts.find(number);
        group.format.m_face = found != m_fonts.end() ? found->second.name : CString();
        group.fontCodePage = found != m_fonts.end() ? found->second.codePage : 0;
    }

    std::string_view m_in;
    CRichText& m_out;
    size_t m_pos = 0;
    RtfStatus m_status = RtfStatus::Ok;
    std::vector<RtfGroupState> m_groups;
    bool m_groupStart = false;
    int m_pendingSkip = 0;
    int m_codePage = 1253;
    int m_defaultFont = 0;
    std::map<int, RtfFont> m_fonts;
    std::string m_fontName;
    // -1 while the entry being read has no \f yet.
    int m_fontNumber = -1;
    int m_fontCharsetPage = 0;
    std::vector<RtfColour> m_colours;
    RtfColour m_colour;
    // Body bytes not yet appended, all in m_pendingFormat.
    std::string m_pending;
    CRichCharFormat m_pendingFormat;
};

} // namespace

// Clears out first, so input that is not RTF leaves it empty.
RtfStatus ReadRtf(std::string_view rtf, CRichText& out)
{
    out.m_runs.clear();
    return RtfReader(rtf, out).Read();
}
