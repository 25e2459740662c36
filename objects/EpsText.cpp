// The text operators of the EPS writer and the glyph codes of the embedded
// fonts.
#include <cstdio>
#include <vector>

#include "core/TaggedTextLayout.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "objects/Eps.h"
#include "objects/TextStyle.h"

// The name has the form SelectTextFont builds, here for font index 0 of FontIndexOf.
CString CEps::s_currentFont = "/f-0-0";
int CEps::s_currentSize = 14;
// Two hex digits and a terminator per byte value. An entry left as an empty string means that the
// byte has no code, and EncodeText drops it.
std::array<char[3], 256> CEps::s_codes = {};
bool CEps::s_codesBuilt = false;

namespace {

constexpr int kRunDecimals = 6;
constexpr int kTextDecimals = 10;

// Consecutive Windows-1253 bytes from first to last take consecutive codes
// from code on.
struct CodeRange {
    // The code of first; a later byte b gets code + (b - first). It must stay at or below 0xff up
    // to last, because an entry of s_codes holds two digits.
    int code;
    unsigned char first;
    unsigned char last;
};

// The rows are applied in order, so if two of them shared a byte the later one would win.
constexpr CodeRange kCodeRanges[] = {
    {0x01, 0xE1, 0xF1}, // alpha to rho
    {0x12, 0xF3, 0xF9}, // sigma to omega
    {0x19, 0xC1, 0xD1}, // Alpha to Rho
    {0x2a, 0xD3, 0xD9}, // Sigma to Omega
    {0x31, 0x61, 0x7A}, // a to z
    {0x4b, 0x41, 0x5A}, // A to Z
    {0x65, 0x27, 0x27}, {0x66, 0x2E, 0x2E}, {0x67, 0x2A, 0x2A}, {0x68, 0x5F, 0x5F},
    {0x69, 0x31, 0x39}, // 1 to 9
    {0x72, 0x30, 0x30}, {0x73, 0x20, 0x21}, {0x75, 0x2D, 0x2D}, {0x76, 0x2B, 0x2B},
    {0x77, 0x2F, 0x2F}, {0x78, 0x3D, 0x3D}, {0x79, 0x28, 0x29}, {0x7b, 0x7E, 0x7E},
    {0x7c, 0x5B, 0x5B}, {0x7d, 0x5D, 0x5D}, {0x7e, 0x7B, 0x7B}, {0x7f, 0x7D, 0x7D},
    {0x80, 0xB0, 0xB0}, // degree sign
    {0x81, 0xDC, 0xDF}, // accented alpha, epsilon, eta, iota
    {0x85, 0xFC, 0xFE}, // accented omicron, upsilon, omega
    {0x88, 0xFA, 0xFA}, {0x89, 0xC0, 0xC0}, {0x8a, 0xFB, 0xFB}, {0x8b, 0xE0, 0xE0},
    {0x8c, 0x3C, 0x3C}, {0x8d, 0x3E, 0x3E}, {0x8e, 0xF2, 0xF2}, {0x8f, 0x7C, 0x7C},
    {0x90, 0x5C, 0x5C}, {0x91, 0x3A, 0x3B}, {0x93, 0x3F, 0x3F}, {0x94, 0x22, 0x22},
    {0x95, 0x2C, 0x2C},
};

// The height of a run above the baseline by its script level.
double LevelHeight(int level, double step) { return level > 0 ? step : (level < 0 ? -step : 0.0); }

// text as the body of a PostScript string: the delimiters and the escape
// character escaped.
CString EscapePostScript(const CString& text)
{
    // An unescaped parenthesis could end the string early or leave it open, and a bare backslash
    // would swallow the next character: f(x) becomes f\(x\).
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == '(' || ch == ')' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out;
}

// The lines of a text: a line break is "\r\n", "\n" or the markup's
// <br> (any case, also written <br/>); empty lines keep their place.
std::vector<CString> SplitTextLines(const CString& text)
{
    // Starting with one line makes an empty text give one empty line, and lets back() be used at
    // once.
    std::vector<CString> lines(1);
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        // Only the carriage return of a pair is dropped; the line feed after it ends the line on
        // the next pass. A lone one stays in the text.
        if (ch == '\r' && i + 1 < text.GetLength() && text[i + 1] == '\n')
            continue;
        if (ch == '\n') {
            lines.emplace_back();
            continue;
        }
        if (ch == '<') {
            // Without a closing bracket the tag stays empty, so the "<" is kept as an ordinary
            // character. Other tags are also copied through, which leaves the script tags for
            // SplitScriptRuns.
            const int close = text.Find('>', i);
            CString tag = close > i ? text.Mid(i + 1, close - i - 1) : CString();
            tag.Remove(' ');
            tag.Remove('/');
            if (tag.CompareNoCase(CString("br")) == 0) {
                lines.emplace_back();
                // Resumes at the closing bracket, which the loop's own increment then steps over.
                i = close;
                continue;
            }
        }
        lines.back() += ch;
    }
    return lines;
}

} // namespace

// The order is fixed by FontIndexOf: regular, italic, bold for each family, with the second family
// starting at 3.
const char* const kEpsFontFiles[kEpsFontCount] = {
    "KVL_postscript_TimesNewRoman.txt", "KVL_postscript_TimesNewRomanItalic.txt",
    "KVL_postscript_TimesNewRomanBold.txt", "KVL_postscript_Arial.txt",
    "KVL_postscript_ArialItalic.txt", "KVL_postscript_ArialBold.txt",
};

// --- Character codes -------------------------------------------------------------

void CEps::BuildCharacterCodes()
{
    if (s_codesBuilt)
        return;
    // The counter is an int so that a range ending at 0xFF would still terminate. For example,
    // byte 0x63 in the row that starts at 0x61 with code 0x31 gets 0x31 + 2, stored as "33".
    for (const CodeRange& r : kCodeRanges)
        for (int b = r.first; b <= r.last; ++b)
            std::snprintf(s_codes[static_cast<size_t>(b)], 3, "%02x", r.code + (b - r.first));
    s_codesBuilt = true;
}

CString CEps::EncodeText(const CString& text)
{
    BuildCharacterCodes();
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        // The cast keeps bytes from 0x80 up, such as the Greek letters, from becoming negative
        // indices where char is signed.
        const char* code = s_codes[static_cast<unsigned char>(text[i])];
        if (code[0] != '\0')
            out += CString::FromBytes(std::string_view(code, 2));
    }
    return out;
}

// --- Fonts ---------------------------------------------------------------------------

int CEps::FontIndexOf(const CTextStyle& style)
{
    // The comparison is exact, so "Arial Narrow" falls in the first family, whereas
    // StandardFontName looks for the name anywhere in the face.
    const int family = style.m_face == CString("Arial") ? 3 : 0;
    // There is no bold italic file, so bold italic Arial gives 3 + 1 = 4, the italic one.
    if (style.m_italic != 0)
        return family + 1;
    if (style.m_bold != 0)
        return family + 2;
    return family;
}

CString CEps::StandardFontName(const CTextStyle& style)
{
    CString name = "Times-Roman";
    if (style.m_face.Find("Arial") >= 0 || style.m_face.Find("Helvetica") >= 0)
        name = "Helvetica";
    else if (style.m_face.Find("Courier") >= 0)
        name = "Courier";
    if (style.m_bold != 0) {
        // The "-Roman" suffix has to go before the emphasis is added, giving "Times-Bold".
        if (name.Find("Times") >= 0)
            name = "Times";
        name += "-Bold";
    }
    if (style.m_italic != 0) {
        if (name.Find("Times") >= 0)
            name = "Times";
        if (name.Find("Bold") < 0)
            name += "-";
        name += "Oblique";
    }
    // Tested last so that it replaces whatever face and emphasis were chosen above.
    if (style.m_face.Find("Symbol") >= 0)
        name = "Symbol";
    return name;
}

void CEps::SelectTextFont(const CTextStyle& style)
{
    const int index = FontIndexOf(style);
    // The font goes into its own section, which WriteAll places ahead of the texts, so it can be
    // included while texts are already being written.
    IncludeFont(index);
    // Font and size are only remembered here; the run operators write them out with each run, so
    // this call has to come before the runs it is meant for.
    s_currentFont.Format("/f-%d-0", index);
    s_currentSize = static_cast<int>(style.m_size);
    SetColorIfChanged(style.m_textColor, false);
}

void CEps::SetFontByName(const CTextStyle& style)
{
    // This font is not recorded in s_currentFont or s_currentSize, so later runs still name the
    // one SelectTextFont chose.
    m_texts.AppendFormat("/%s findfont \n %d scalefont \n setfont \n", StandardFontName(style).GetString(),
                         static_cast<int>(style.m_size));
    SetColor(style.m_textColor, false);
}

// --- Runs ------------------------------------------------------------------------------

void CEps::AppendTextRun(const CString& matrix, const CString& text)
{
    CString run = "BT\r\n";
    run += matrix;
    run += "\r\n";
    run += s_currentFont;
    // The font is set at size 1 because the text matrix already carries the size. The text follows
    // as a hex string, which needs no escaping.
    run += " 1 Tf\r\n<";
    run += EncodeText(text);
    run += ">Tj \r\n BT \r\n";
    m_texts += run;
}

void CEps::WriteTextRun(const double& x, const double& y, const CString& text, const double& rise, bool cont)
{
    CString matrix;
    // In the continued form x and y are not used: currentpoint pushes both coordinates, and "add"
    // raises only the upper one, the y, by rise.
    if (IsZero(rise) && !cont)
        matrix.Format("%d 0 0 %d %.*f %.*f Tm", s_currentSize, s_currentSize, kRunDecimals, X(x), kRunDecimals, Y(y));
    else
        matrix.Format("%d 0 0 %d currentpoint %.*f add Tm", s_currentSize, s_currentSize, kRunDecimals, rise);
    AppendTextRun(matrix, text);
}

void CEps::WriteTextAt(const CString& text, const double& x, const double& y)
{
    CString matrix;
    matrix.Format("%d 0 0 %d %.*f %.*f Tm", s_currentSize, s_currentSize, kRunDecimals, L(x), kRunDecimals, L(y));
    AppendTextRun(matrix, text);
}

void CEps::WriteTextLine(const CStringArray& runs, const CVec<int>& levels, CTextStyle& style, const Ccmplx& topLeft)
{
    // The style is changed for each run and restored at the end. Otherwise the next line WriteText
    // writes with the same style would derive its sizes from an already reduced one.
    const UINT savedSize = style.m_size;
    const int s = static_cast<int>(style.m_size);
    // The multiplications come before the integer divisions to lose less. Size 14 gives base 56 /
    // 5 = 11, sub 22 / 3 = 7 and a step of about 3.67 points.
    const int base = 4 * s / 5;
    const int sub = 2 * base / 3;
    const double step = base / 3.0;
    double baseLength = 0;
    PixelsToWorldLength(base, &baseLength);
    const double x = topLeft.x;
    // World y grows upwards, so the baseline is found by subtracting from the top edge.
    const double y = topLeft.y - 1.5 * baseLength;
    double previous = 0;
    const int count = runs.GetSize() < levels.GetSize() ? runs.GetSize() : levels.GetSize();
    for (int i = 0; i < count; ++i) {
        const int level = levels[i];
        const double height = LevelHeight(level, step);
        style.m_size = static_cast<UINT>(level != 0 ? sub : base);
        SelectTextFont(style);
        // The rise is relative to the previous run, since a continued run starts where that one
        // ended. Levels 0, 1, 0 with a step of 3.67 give rises of 0, 3.67 and -3.67, back on the
        // baseline.
        WriteTextRun(x, y, runs[i], height - previous, i > 0);
        previous = height;
    }
    style.m_size = savedSize;
}

void CEps::WriteText(const CString& text, const CTextStyle& style, const Ccmplx& a, const Ccmplx& b)
{
    // A copy, because WriteTextLine changes the size while it works and the caller's style is
    // const.
    CTextStyle runStyle = style;
    const Ccmplx topLeft(a.x < b.x ? a.x : b.x, a.y > b.y ? a.y : b.y);
    // Each line of the text lies a line pitch below the one before: 1.2
    // times the letters' size in points, the usual leading.
    const double pitch = 1.2 * (4 * static_cast<int>(style.m_size) / 5) * (s_unitFactor != 0 ? s_unitFactor : 1.0) / 72;
    const std::vector<CString> lines = SplitTextLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        CStringArray runs;
        CVec<int> levels;
        SplitScriptRuns(lines[i], runs, levels);
        // Unpaired runs and levels end the whole text here; lines already written stay in the
        // section.
        if (runs.GetSize() != levels.GetSize())
            return;
        // The offset counts from the top by line index, so errors do not add up and empty lines
        // keep their space. At size 14 the pitch is 1.2 * 11 = 13.2 points, so the third line lies
        // 26.4 points below the first.
        WriteTextLine(runs, levels, runStyle, topLeft - Ccmplx(0, pitch * static_cast<double>(i)));
    }
}

void CEps::WriteShowLine(const CString& text, int x, int y, int drop)
{
    const Ccmplx p = DeviceToWorld(x, y);
    // The bytes are written as they are, without EncodeText's glyph codes. The drop is subtracted
    // after the conversion because it is already in points and y grows upwards.
    m_texts.AppendFormat("(%s) %.*f %.*f showline \n", EscapePostScript(text).GetString(), kTextDecimals, X(p.x),
                         kTextDecimals, Y(p.y) - drop);
}

void CEps::BeginRotation(const double& x, const double& y, const double& degrees)
{
    m_texts += " gsave\n";
    // Records the colour in force along with the gsave, so that the caller's matching EndGroup can
    // give it back.
    BeginColourGroup(false);
    // Translating before rotating makes the point the centre of rotation. Coordinates that follow
    // are relative to it, which suits WriteTextAt, as that does not subtract the origin.
    m_texts.AppendFormat("%.*f %.*f translate\n", kTextDecimals, X(x), kTextDecimals, Y(y));
    m_texts.AppendFormat("%.*f rotate\n", kTextDecimals, degrees);
}
