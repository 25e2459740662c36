#pragma once
// Drawing and measuring texts with the small inline markup of the drawing's
// texts: b and strong, i and em, u, sub, sup, br, p and font color=#rrggbb,
// and line breaks in the text. The tokenizer and the drawer read only the
// characters they are given and keep no nesting: an opening tag sets its
// style bit, a closing tag clears it, so any text (also one from a damaged
// file) draws, at worst literally.
#include "platform/CString.h"
#include "platform/GdiObjects.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class CDC;
struct CTextStyle;

// Token codes of GetMarkupToken; a closing tag adds kMarkupClosing.
inline constexpr int kMarkupEnd = -1;
inline constexpr int kMarkupPlain = 0;
inline constexpr int kMarkupBold = 1;
inline constexpr int kMarkupBreak = 2;
inline constexpr int kMarkupColour = 3;
inline constexpr int kMarkupItalic = 4;
inline constexpr int kMarkupParagraph = 5;
inline constexpr int kMarkupSubscript = 6;
inline constexpr int kMarkupSuperscript = 7;
inline constexpr int kMarkupUnderline = 8;
inline constexpr int kMarkupClosing = 0x100;

// Style bits of a run.
inline constexpr int kRunBold = 1;
inline constexpr int kRunItalic = 2;
inline constexpr int kRunUnderline = 4;
inline constexpr int kRunSuperscript = 8;
inline constexpr int kRunSubscript = 0x10;

struct MarkupTagRow {
    const char* name;
    int code;
    bool attributes;
};
// Searched from the last row to the first, so that br is found before b and
// sub before the shorter names.
inline constexpr int kMarkupTagRows = 10;
extern const MarkupTagRow kMarkupTagTable[kMarkupTagRows];

// The token at pos among *remaining characters: its code; its length goes
// to *tokenLength and is taken off *remaining. At least one character is
// taken unless the text has ended (kMarkupEnd).
int GetMarkupToken(const char* pos, int* remaining, int* tokenLength);
// RGB of "rrggbb" after one optional quote and one optional '#' among the
// length characters at s; what is missing or no hexadecimal digit counts 0.
COLORREF ParseMarkupColor(const char* s, int length);
// Pushes the context's text colour (when the stack has room for it) and
// sets c; returns 1.
int PushTextColor(CDC* dc, COLORREF c);
// The base font with the run's weight, italic and underline; three fifths
// as high for a raised or lowered run. False when base has no description.
bool CreateMarkupFont(const CFont& base, int bits, CFont& out);

// Draws count characters (count < 0: up to the terminator) from rect's
// top-left, or from the current position without rect, always left-aligned;
// returns the offset of the last line. With DT_CALCRECT nothing is drawn and
// rect's right and bottom take the extent. 0 for a null context or text.
int DrawMarkupText(CDC* dc, const char* text, int count, LPRECT rect, UINT format);
// The characters a marked-up text shows, on one line: its plain runs, a
// blank for each line or paragraph break.
CString MarkupPlainText(const CString& text);
// The text with its markup in the style's font, clipped to rect.
void DrawStyledMarkup(CDC* dc, const CTextStyle& style, const CString& text, CRect rect, UINT format);

// The one-line extent of a marked-up text, estimated without parsing: the
// plain extent less one width of "<sub></sub>" per closing tag found (each
// search going on 10 characters after the last hit).
struct TagTextExtentCache {
    void Measure(CDC* dc, int fontKey, const CString& text, CSize* out);

    int m_logPixelsX = -1;
    int m_fontKey = -1;
    int m_tagWidth = 0;
};
TagTextExtentCache& GetTagTextExtentCache();

// In the style's font: the estimate of TagTextExtentCache, keyed by the
// font's height.
CSize MeasureMarkupText(CDC* dc, const CString& text, const CTextStyle& style);
// MeasureMarkupText with markup, else MeasureTextLines.
CSize MeasureText(CDC* dc, const CString& text, const CTextStyle& style, bool markup);
