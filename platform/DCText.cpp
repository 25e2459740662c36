// Text output of CDC: TextOut with the current position, and DrawText's
// layout (lines, word breaks, alignment in a rectangle) on top of the
// device's single-line text.
#include <cstring>

#include "platform/DC.h"
#include "platform/DCState.h"

namespace {

// Null gives an empty string before strlen could read it. A negative count means the text ends at
// its zero byte; any other count is taken as given, so the buffer must hold that many bytes.
CString FromBytes(const char* text, int count)
{
    if (text == nullptr)
        return CString();
    const size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    return CString::FromBytes(std::string_view(text, n));
}

// '&' marks a mnemonic; "&&" stands for '&'.
CString DropPrefixes(const CString& text)
{
    std::string out;
    const std::string& s = text.Bytes();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            // "a&&b" becomes "a&b" and "&File" becomes "File"; a single '&' at the end is dropped.
            if (i + 1 < s.size() && s[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += s[i];
    }
    return CString::FromBytes(out);
}

CString ExpandTabs(const CString& text)
{
    std::string out;
    for (char c : text.Bytes()) {
        // Fills up to the next multiple of 8, counted in bytes: after "ab" a tab adds 6 blanks,
        // and at a multiple of 8 it adds a full 8.
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return CString::FromBytes(out);
}

std::vector<CString> SplitParagraphs(const CString& text)
{
    std::vector<CString> lines;
    std::string current;
    const std::string& s = text.Bytes();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            lines.push_back(CString::FromBytes(current));
            current.clear();
            // CR followed by LF is one break, not two.
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            continue;
        }
        current += s[i];
    }
    // The rest is added even when empty, so the result has at least one line, and text ending in a
    // break gets an empty last line.
    lines.push_back(CString::FromBytes(current));
    return lines;
}

} // namespace

bool CDC::TextOut(int x, int y, const CString& text)
{
    if (m_tracing)
        Trace("TextOut", {CPoint(x, y)}, m_impl->state.textAlign, text);
    State& s = m_impl->state;
    // With TA_UPDATECP set, x and y are ignored and the text starts at the current position, which
    // then moves.
    if ((s.textAlign & TA_UPDATECP) == 0) {
        RenderText(x, y, text);
        return true;
    }
    const CPoint at = s.position;
    RenderText(at.x, at.y, text);
    const int width = MeasureText(text).cx;
    // The position moves by the text's width, to the left for right-aligned text, and stays put
    // for centred text. Its y does not change.
    switch (s.textAlign & TA_HORIZONTAL_MASK) {
    case TA_RIGHT: s.position.x = SaturatedSub(s.position.x, width); break;
    case TA_CENTER: break;
    default: s.position.x = SaturatedAdd(s.position.x, width); break;
    }
    return true;
}

bool CDC::TextOut(int x, int y, const char* text, int count)
{
    return TextOut(x, y, FromBytes(text, count));
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return MeasureText(text);
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
    return MeasureText(FromBytes(text, count));
}

bool CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (metrics == nullptr)
        return false;
    *metrics = TEXTMETRIC{};
    MeasureFont(*metrics);
    return true;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    if (m_tracing && rect != nullptr)
        Trace("DrawText", {CPoint(rect->left, rect->top), CPoint(rect->right, rect->bottom)}, format, text);
    else if (m_tracing)
        Trace("DrawText", {}, format, text);
    if (rect == nullptr)
        return 0;
    return LayoutAndDrawText(text, rect, format);
}

int CDC::DrawText(const char* text, int count, LPRECT rect, UINT format)
{
    return DrawText(FromBytes(text, count), rect, format);
}

int CDC::LayoutAndDrawText(const CString& rawText, LPRECT rect, UINT format)
{
    // Prefixes go before tabs are expanded, so a dropped '&' takes up no column: "&a", a tab and
    // "b" leave 7 blanks between the letters.
    CString text = (format & DT_NOPREFIX) ? rawText : DropPrefixes(rawText);
    if (format & DT_EXPANDTABS)
        text = ExpandTabs(text);

    const int boxWidth = SaturatedSub(rect->right, rect->left);
    std::vector<CString> lines;
    // A single line is not split at line breaks, and DT_WORDBREAK has no effect on it.
    if (format & DT_SINGLELINE) {
        lines.push_back(text);
    } else {
        for (const CString& paragraph : SplitParagraphs(text)) {
            if ((format & DT_WORDBREAK) == 0) {
                lines.push_back(paragraph);
                continue;
            }
            // Greedy breaking at blanks; a word wider than the box stays whole.
            const std::string& s = paragraph.Bytes();
            std::string line;
            // Lets the first word in unmeasured, so a word that is too wide leaves no empty line
            // before it. Testing line for emptiness would not do, as a leading blank yields an
            // empty first word.
            bool started = false;
            for (size_t i = 0; i < s.size();) {
                size_t end = s.find(' ', i);
                if (end == std::string::npos)
                    end = s.size();
                const std::string word = s.substr(i, end - i);
                // If five characters of equal width fit, "aa bb cc" grows to "aa bb"; adding "cc"
                // is too wide, so "aa bb" is stored and "cc" starts the next line.
                const std::string candidate = started ? line + ' ' + word : word;
                if (started && MeasureText(CString::FromBytes(candidate)).cx > boxWidth) {
                    lines.push_back(CString::FromBytes(line));
                    line = word;
                } else {
                    line = candidate;
                }
                started = true;
                // Steps over the blank. After the last word this passes the end of the string and
                // ends the loop.
                i = end + 1;
            }
            // An empty paragraph skips the loop and still adds a line, which keeps its height in
            // the layout.
            lines.push_back(CString::FromBytes(line));
        }
    }

    TEXTMETRIC tm{};
    MeasureFont(tm);
    const int lineHeight = SaturatedAdd(tm.tmHeight, (format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int total = SaturatedMul(lineHeight, SaturatedInt(static_cast<long long>(lines.size())));
    // Left-aligned lines are drawn without their widths.
    const bool placedByWidth = (format & (DT_CENTER | DT_RIGHT | DT_CALCRECT)) != 0;
    std::vector<int> widths(lines.size(), 0);
    int widest = 0;
    for (size_t i = 0; placedByWidth && i < lines.size(); ++i) {
        widths[i] = MeasureText(lines[i]).cx;
        widest = std::max(widest, widths[i]);
    }

    // Only right and bottom are changed. Returning here means nothing is drawn and the state below
    // is not touched.
    if (format & DT_CALCRECT) {
        rect->right = SaturatedAdd(rect->left, widest);
        rect->bottom = SaturatedAdd(rect->top, total);
        return total;
    }

    int y = rect->top;
    const bool single = (format & DT_SINGLELINE) != 0;
    // With top 10, bottom 40 and a line height of 16, y is 10 + 14 / 2 = 17. A line taller than
    // the box starts above its top.
    if (single && (format & DT_VCENTER))
        y = SaturatedAdd(rect->top, SaturatedSub(SaturatedSub(rect->bottom, rect->top), lineHeight) / 2);
    else if (single && (format & DT_BOTTOM))
        y = SaturatedSub(rect->bottom, lineHeight);
    const int firstTop = y;

    State& s = m_impl->state;
    // A copy of the whole state, because alignment and clip both change for the drawing; assigning
    // it back at the end undoes both.
    const State kept = s;
    // x is worked out below as each line's left edge, so the caller's alignment and TA_UPDATECP
    // must not apply.
    s.textAlign = TA_LEFT | TA_TOP;
    if ((format & DT_NOCLIP) == 0)
        ApplyClip(kvl_dc::DeviceRegionOf(LogicalToDevice(), rect->left, rect->top, rect->right, rect->bottom,
                                         DeviceSize()),
                  kvl_dc::clipAnd);
    for (size_t i = 0; i < lines.size(); ++i, y = SaturatedAdd(y, lineHeight)) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = SaturatedAdd(rect->left, SaturatedSub(boxWidth, widths[i]) / 2);
        else if (format & DT_RIGHT)
            x = SaturatedSub(rect->right, widths[i]);
        // Empty lines are not rendered, but y still moves on past them.
        if (!lines[i].IsEmpty())
            RenderText(x, y, lines[i]);
    }
    s = kept;
    // For centred or bottom-aligned single lines the result is the distance from the rectangle's
    // top to the text's bottom: 17 - 10 + 16 = 23 in the example above.
    return single && (format & (DT_VCENTER | DT_BOTTOM)) ? SaturatedAdd(SaturatedSub(firstTop, rect->top), lineHeight)
                                                         : total;
}
