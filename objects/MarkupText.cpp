#include "objects/MarkupText.h"

#include <algorithm>
#include <cstring>

#include "objects/TextStyle.h"
#include "platform/DC.h"

const MarkupTagRow kMarkupTagTable[kMarkupTagRows] = {
    {"b", kMarkupBold, false},        {"br", kMarkupBreak, false},      {"em", kMarkupItalic, false},
    {"font", kMarkupColour, true},    {"i", kMarkupItalic, false},      {"p", kMarkupParagraph, false},
    {"strong", kMarkupBold, false},   {"sub", kMarkupSubscript, false}, {"sup", kMarkupSuperscript, false},
    {"u", kMarkupUnderline, false},
};

namespace {

constexpr int kMarkupColourDepth = 8;
constexpr int kMarkupFontCount = 32;
// "<font" and one more character come before "color=".
constexpr int kMarkupColourKeyAt = 6;
constexpr int kMarkupColourValueAt = 12;

// The text colours saved by the font tags of the drawing under way.
struct MarkupColourStack {
    COLORREF entries[kMarkupColourDepth] = {};
    int count = 0;
};

MarkupColourStack& MarkupColours()
{
    static MarkupColourStack stack;
    return stack;
}

bool IsMarkupBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool EndsMarkupName(char c) { return IsMarkupBlank(c) || c == '<' || c == '>'; }

bool EndsMarkupRun(char c) { return c == '<' || c == '\r' || c == '\n'; }

char MarkupLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The row whose name begins the tag name of length characters; -1 for none.
int FindMarkupRow(const char* name, int length)
{
    for (int row = kMarkupTagRows - 1; row >= 0; --row) {
        const char* rowName = kMarkupTagTable[row].name;
        const int rowLength = static_cast<int>(std::strlen(rowName));
        if (rowLength > length)
            continue;
        int k = 0;
        while (k < rowLength && MarkupLower(name[k]) == rowName[k])
            ++k;
        if (k == rowLength)
            return row;
    }
    return -1;
}

// From start, the characters up to the next '<' or line break.
int MarkupRunEnd(const char* pos, int start, int n)
{
    int i = start;
    while (i < n && !EndsMarkupRun(pos[i]))
        ++i;
    return i;
}

// The token of a tag at pos ('<' first): its code and length.
int MarkupTagToken(const char* pos, int n, int* length)
{
    const bool closing = n > 1 && pos[1] == '/';
    const int nameStart = closing ? 2 : 1;
    int nameEnd = nameStart;
    while (nameEnd < n && !EndsMarkupName(pos[nameEnd]))
        ++nameEnd;
    const bool endsWithBracket = nameEnd < n && pos[nameEnd] == '>';
    const int closingCode = closing ? kMarkupClosing : 0;
    const int row = FindMarkupRow(pos + nameStart, nameEnd - nameStart);
    if (row >= 0) {
        const MarkupTagRow& tag = kMarkupTagTable[row];
        if ((!tag.attributes || closing) && endsWithBracket) {
            *length = nameEnd + 1;
            return tag.code + closingCode;
        }
        if (tag.attributes && !closing) {
            int end = nameEnd;
            while (end < n && pos[end] != '>' && pos[end] != '<')
                ++end;
            *length = end < n && pos[end] == '>' ? end + 1 : end;
            return tag.code;
        }
    }
    // Unknown: drawn as it stands, or with a closing tag hidden with the
    // text that follows it.
    *length = endsWithBracket ? MarkupRunEnd(pos, nameEnd + 1, n) : nameEnd;
    return kMarkupPlain + closingCode;
}

int MarkupHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = MarkupLower(c);
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return 0;
}

bool HasMarkupColourKey(const char* token, int length)
{
    static constexpr char kKey[] = "color=";
    if (length < kMarkupColourValueAt)
        return false;
    for (int k = 0; k < kMarkupColourValueAt - kMarkupColourKeyAt; ++k)
        if (MarkupLower(token[kMarkupColourKeyAt + k]) != kKey[k])
            return false;
    return true;
}

void PopMarkupColour(CDC* dc)
{
    MarkupColourStack& stack = MarkupColours();
    if (stack.count > 0)
        --stack.count;
    dc->SetTextColor(stack.entries[stack.count]);
}

// Where the runs of one DrawMarkupText go.
struct MarkupLayout {
    int left = 0;
    int top = 0;
    int widthLimit = 0;
    int lineHeight = 0;
    UINT format = 0;
    int x = 0;
    int y = 0;
    int widest = 0;
    int rightEdge = 0;
    int bits = 0;
    int fontBits = 0;
    int blankWidth = 0;
};

// The line box of the current line: top + y downwards. Logical coordinates
// are always pixels with y pointing down (MM_TEXT is the only mapping), so a
// negative top is a box starting above the sheet's top edge, whose lines go
// down as any other box's; taking it for an upward axis drew its lines
// above it in inverted boxes, and nothing of the text showed.
void MarkupLineBox(const MarkupLayout& layout, int* lineTop, int* lineBottom)
{
    *lineTop = SaturatedAdd(layout.top, layout.y);
    *lineBottom = SaturatedAdd(*lineTop, layout.lineHeight);
}

void DrawMarkupRun(CDC* dc, MarkupLayout& layout, CFont fonts[], const char* run, int length)
{
    if (layout.bits != layout.fontBits || layout.blankWidth == 0) {
        CFont& font = fonts[layout.bits];
        if (!font.IsCreated())
            CreateMarkupFont(fonts[0], layout.bits, font);
        dc->SelectObject(font);
        layout.fontBits = layout.bits;
        layout.blankWidth = dc->GetTextExtent(" ", 1).cx;
    }
    const int width = dc->GetTextExtent(run, length).cx;
    layout.rightEdge = std::max({layout.rightEdge, layout.widthLimit, SaturatedAdd(layout.x, width)});
    if ((layout.format & DT_CALCRECT) == 0) {
        int lineTop = 0;
        int lineBottom = 0;
        MarkupLineBox(layout, &lineTop, &lineBottom);
        // A run is never broken: its box is made wide enough for it.
        const UINT format = (layout.format & ~DT_WORDBREAK) |
                            ((layout.bits & kRunSubscript) != 0 ? DT_BOTTOM | DT_SINGLELINE : 0);
        CRect box(SaturatedAdd(layout.left, layout.x), lineTop, SaturatedAdd(layout.left, layout.rightEdge), lineBottom);
        dc->DrawText(run, length, &box, format);
        // The underline bridges the gap before an underlined run.
        if ((layout.bits & kRunUnderline) != 0 && layout.x >= layout.blankWidth) {
            const int runLeft = SaturatedAdd(layout.left, layout.x);
            CRect gap(SaturatedSub(runLeft, layout.blankWidth), lineTop, runLeft, lineBottom);
            dc->DrawText(" ", 1, &gap, format);
        }
    }
    layout.x = SaturatedAdd(layout.x, width);
    layout.widest = std::max(layout.widest, layout.x);
}

void SetMarkupRunBit(MarkupLayout& layout, int bit, bool closing)
{
    if (closing)
        layout.bits &= ~bit;
    else
        layout.bits |= bit;
}

} // namespace

int GetMarkupToken(const char* pos, int* remaining, int* tokenLength)
{
    const int n = *remaining;
    *tokenLength = 0;
    if (n < 1 || pos == nullptr)
        return kMarkupEnd;
    int length = 0;
    int code = kMarkupPlain;
    if (pos[0] == '<') {
        code = MarkupTagToken(pos, n, &length);
    } else if (pos[0] == '\r' || pos[0] == '\n') {
        length = pos[0] == '\r' && n > 1 && pos[1] == '\n' ? 2 : 1;
        code = kMarkupBreak;
    } else {
        length = MarkupRunEnd(pos, 0, n);
    }
    *tokenLength = length;
    *remaining = n - length;
    return code;
}

COLORREF ParseMarkupColor(const char* s, int length)
{
    int i = 0;
    if (i < length && (s[i] == '\'' || s[i] == '"'))
        ++i;
    if (i < length && s[i] == '#')
        ++i;
    int value[6] = {};
    for (int k = 0; k < 6 && i + k < length; ++k)
        value[k] = MarkupHexDigit(s[i + k]);
    return RGB(value[0] * 16 + value[1], value[2] * 16 + value[3], value[4] * 16 + value[5]);
}

int PushTextColor(CDC* dc, COLORREF c)
{
    MarkupColourStack& stack = MarkupColours();
    if (stack.count < kMarkupColourDepth)
        stack.entries[stack.count++] = dc->GetTextColor();
    dc->SetTextColor(c);
    return 1;
}

bool CreateMarkupFont(const CFont& base, int bits, CFont& out)
{
    LOGFONT lf;
    if (!base.GetLogFont(&lf))
        return false;
    lf.lfWeight = (bits & kRunBold) != 0 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (bits & kRunItalic) != 0 ? 1 : 0;
    lf.lfUnderline = (bits & kRunUnderline) != 0 ? 1 : 0;
    if ((bits & (kRunSuperscript | kRunSubscript)) != 0)
        lf.lfHeight = SaturatedMulDiv(lf.lfHeight, 3, 5);
    return out.CreateFontIndirect(&lf);
}

int DrawMarkupText(CDC* dc, const char* text, int count, LPRECT rect, UINT format)
{
    if (dc == nullptr || text == nullptr)
        return 0;
    const int n = count < 0 ? static_cast<int>(std::strlen(text)) : count;
    MarkupLayout layout;
    layout.format = (format & ~(DT_CENTER | DT_RIGHT | DT_TABSTOP)) | DT_NOPREFIX;
    if (rect != nullptr) {
        layout.left = rect->left;
        layout.top = rect->top;
        layout.widthLimit = SaturatedSub(rect->right, rect->left);
    } else {
        const CPoint at = dc->GetCurrentPosition();
        layout.left = at.x;
        layout.top = at.y;
        layout.widthLimit = SaturatedSub(dc->GetDeviceCaps(HORZRES), at.x);
    }
    layout.widthLimit = std::max(layout.widthLimit, 0);
    const int saved = dc->SaveDC();
    CFont fonts[kMarkupFontCount];
    fonts[0] = dc->GetCurrentFont();
    layout.lineHeight = dc->GetTextExtent("\xC5y", 2).cy;
    MarkupColours().count = 0;

    const bool singleLine = (layout.format & DT_SINGLELINE) != 0;
    int remaining = n;
    const char* pos = text;
    for (;;) {
        int length = 0;
        const int code = GetMarkupToken(pos, &remaining, &length);
        if (code == kMarkupEnd || length <= 0)
            break;
        const bool closing = (code & kMarkupClosing) != 0;
        switch (code & ~kMarkupClosing) {
        case kMarkupBold: SetMarkupRunBit(layout, kRunBold, closing); break;
        case kMarkupItalic: SetMarkupRunBit(layout, kRunItalic, closing); break;
        case kMarkupUnderline: SetMarkupRunBit(layout, kRunUnderline, closing); break;
        case kMarkupSuperscript: SetMarkupRunBit(layout, kRunSuperscript, closing); break;
        case kMarkupSubscript: SetMarkupRunBit(layout, kRunSubscript, closing); break;
        case kMarkupBreak:
            if (!closing && !singleLine) {
                layout.y = SaturatedAdd(layout.y, layout.lineHeight);
                layout.x = 0;
            }
            break;
        case kMarkupParagraph:
            if (!closing && !singleLine) {
                if (pos != text)
                    layout.y = SaturatedAdd(layout.y, SaturatedMulDiv(layout.lineHeight, 3, 2));
                layout.x = 0;
            }
            break;
        case kMarkupColour:
            if (closing)
                PopMarkupColour(dc);
            else if (HasMarkupColourKey(pos, length))
                PushTextColor(dc, ParseMarkupColor(pos + kMarkupColourValueAt, length - kMarkupColourValueAt));
            break;
        case kMarkupPlain:
            // An unknown closing tag hides itself and the text it holds.
            if (!closing)
                DrawMarkupRun(dc, layout, fonts, pos, length);
            break;
        default: break;
        }
        pos += length;
    }
    dc->RestoreDC(saved);

    if ((layout.format & DT_CALCRECT) != 0 && rect != nullptr) {
        rect->right = SaturatedAdd(rect->left, layout.widest);
        rect->bottom = SaturatedSum(rect->top, layout.y, layout.lineHeight);
    }
    return layout.y;
}

CString MarkupPlainText(const CString& text)
{
    CString plain;
    int remaining = text.GetLength();
    const char* pos = text.GetString();
    for (;;) {
        int length = 0;
        const int code = GetMarkupToken(pos, &remaining, &length);
        if (code == kMarkupEnd || length <= 0)
            break;
        if (code == kMarkupPlain)
            plain += CString(pos, length);
        else if (code == kMarkupBreak || code == kMarkupParagraph)
            plain += ' ';
        pos += length;
    }
    return plain;
}

void DrawStyledMarkup(CDC* dc, const CTextStyle& style, const CString& text, CRect rect, UINT format)
{
    CFont font;
    if (dc == nullptr || !CreateStyleFont(font, style))
        return;
    const CFont old = dc->SelectObject(font);
    const int saved = dc->SaveDC();
    if (saved != 0) {
        dc->IntersectClipRect(rect);
        DrawMarkupText(dc, text.GetString(), text.GetLength(), &rect, format);
        dc->RestoreDC(saved);
    }
    dc->SelectObject(old);
}

TagTextExtentCache& GetTagTextExtentCache()
{
    static TagTextExtentCache cache;
    return cache;
}

void TagTextExtentCache::Measure(CDC* dc, int fontKey, const CString& text, CSize* out)
{
    const CSize plain = dc->GetTextExtent(text);
    const int logPixelsX = dc->GetDeviceCaps(LOGPIXELSX);
    if (logPixelsX != m_logPixelsX || fontKey != m_fontKey) {
        m_tagWidth = dc->GetTextExtent(CString("<sub></sub>")).cx;
        m_logPixelsX = logPixelsX;
        m_fontKey = fontKey;
    }
    int closingTags = 0;
    for (int at = text.Find(CString("</")); at >= 0; at = text.Find(CString("</"), at + 10))
        ++closingTags;
    // Short tags make the estimate fall below nothing: a text is never narrower than that.
    out->cx = std::max(0, SaturatedSub(plain.cx, SaturatedMul(closingTags, m_tagWidth)));
    out->cy = plain.cy;
}

CSize MeasureMarkupText(CDC* dc, const CString& text, const CTextStyle& style)
{
    CSize size(0, 0);
    CFont font;
    if (dc == nullptr || !CreateStyleFont(font, style))
        return size;
    const CFont old = dc->SelectObject(font);
    // The font's height keys the tags: the style's size alone would keep
    // the tags of one print job for the next, whose sheet zoom makes the
    // same size another height on the same device.
    GetTagTextExtentCache().Measure(dc, font.LogFont().lfHeight, text, &size);
    dc->SelectObject(old);
    return size;
}

CSize MeasureText(CDC* dc, const CString& text, const CTextStyle& style, bool markup)
{
    return markup ? MeasureMarkupText(dc, text, style) : MeasureTextLines(dc, text, style);
}
