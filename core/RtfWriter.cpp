/*
 * Turns runs into one RTF string in two passes. The first gathers the distinct faces and colours,
 * because the header's tables come before the text; the second writes each run's format as indexes
 * into those tables, then its escaped text. Both use the same lookup, so the order of first use
 * fixes the numbers.
 */
#include "core/RtfWriter.h"

#include <vector>

namespace {

template <typename T>
int RtfIndexOf(std::vector<T>& table, const T& value)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == value)
            return static_cast<int>(i);
    table.push_back(value);
    return static_cast<int>(table.size() - 1);
}

// The bytes of one run's text with the RTF escapes.
void AppendRtfText(std::string& out, const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            // A "\r\n" pair gives one \par, as does a lone "\r" or "\n".
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out += "\\par\r\n";
        } else if (b == '\n') {
            out += "\\par\r\n";
        } else if (b == '\t') {
            out += "\\tab ";
        } else if (b == '\\' || b == '{' || b == '}') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b < 0x20) {
            // Other control characters have no place in rich text.
        } else if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            static const char digits[] = "0123456789abcdef";
            const char32_t code = Cp1253ToUnicode(b);
            if (code != 0xFFFD) {
                const long signedCode = code > 0x7FFF ? static_cast<long>(code) - 65536 : static_cast<long>(code);
                out += "\\u" + std::to_string(signedCode);
            }
            out += "\\'";
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }
}

} // namespace

std::string WriteRtf(const CRichText& text)
{
    // Entry 0 serves \deff0 and the runs without a face.
    std::vector<CString> faces{CString(kRtfDefaultFace)};
    std::vector<COLORREF> colours;
    for (const CRichRun& run : text.m_runs) {
        if (!run.m_format.m_face.IsEmpty())
            RtfIndexOf(faces, run.m_format.m_face);
        if (!run.m_format.m_autoColour)
            RtfIndexOf(colours, run.m_format.m_colour);
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1253\\deff0\\deflang1032{\\fonttbl";
    for (size_t i = 0; i < faces.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset161 ";
        AppendRtfText(out, faces[i].Bytes());
        out += ";}";
    }
    // The empty first entry is colour 0, the automatic one, hence the + 1 at \cf.
    out += "}\r\n{\\colortbl ;";
    for (COLORREF c : colours)
        out += "\\red" + std::to_string(GetRValue(c)) + "\\green" + std::to_string(GetGValue(c)) + "\\blue" +
               std::to_string(GetBValue(c)) + ";";
    out += "}\r\n\\uc1\\pard";
    for (const CRichRun& run : text.m_runs) {
        const CRichCharFormat& f = run.m_format;
        // \plain clears the previous run's format, so only what is set needs writing.
        out += "\\plain\\f" + std::to_string(f.m_face.IsEmpty() ? 0 : RtfIndexOf(faces, f.m_face));
        // Twips to half-points, rounded: 245 gives 25, 244 gives 24.
        if (f.m_twips > 0)
            out += "\\fs" + std::to_string((f.m_twips + 5) / 10);
        if (f.m_bold)
            out += "\\b";
        if (f.m_italic)
            out += "\\i";
        if (f.m_underline)
            out += "\\ul";
        if (f.m_strike)
            out += "\\strike";
        if (!f.m_autoColour)
            out += "\\cf" + std::to_string(RtfIndexOf(colours, f.m_colour) + 1);
        // Ends the last control word; otherwise a text starting with a digit would extend its
        // number.
        out += ' ';
        AppendRtfText(out, run.m_text.Bytes());
    }
    out += "}\r\n";
    return out;
}
