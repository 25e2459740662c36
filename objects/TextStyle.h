#pragma once
// The text style record (size, DrawText format, emphasis, colours, face)
// that texts, lists, controls, motors, transformation labels and the axes
// embed, its stored form and program text; the label style that motors and
// transformations start from; the font made from a style; and the fitting
// of a label box around a text.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"
#include "platform/GdiObjects.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class CArchive;
class CDC;

// DrawText's word-break flag, set in every style read from a file.
constexpr UINT kTextStyleWordBreak = 0x10;

// A plain record: copies are by value.
struct CTextStyle {
    UINT m_size = 14;
    UINT m_format = kTextStyleWordBreak;
    BYTE m_bold = 0;
    BYTE m_italic = 0;
    BYTE m_underline = 0;
    BYTE m_strikeOut = 0;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_backColor = RGB(255, 255, 255);
    WORD m_backOn = 0;
    CString m_face = "Times New Roman";

    // Size, format, the four emphasis bytes, the two colours, the
    // background flag, then the face; loading sets the word-break flag.
    void Serialize(CArchive& ar);
    // The statements for what differs from ref: text colour, the
    // background (whenever it is on), then size, emphasis and face together.
    void WriteProgramText(const CString& var, const CTextStyle& ref, CString& out) const;
    // The values of the statement ObjectParameters (face, size, bold,
    // italic, underline, strike-out); fewer than six change nothing.
    void SetFromValues(const CVec<CVnt>& values);
};

// The style of motor and transformation labels.
CTextStyle* GetDefaultLabelStyle();

// The style's font at the active vertical resolution.
bool CreateStyleFont(CFont& font, const CTextStyle& style);
// The widest of the text's lines (split at "\r\n") and the sum of their
// heights in the style's font; 0 by 0 for an empty text.
CSize MeasureTextLines(CDC* dc, const CString& text, const CTextStyle& style);
// The text in the style's font by DrawText, without markup or clipping.
void DrawStyledText(CDC* dc, const CTextStyle& style, const CString& text, CRect rect, UINT format);

// The device rectangle from a to a + g (b - a), g the sheet's unit factor:
// how text boxes are shown. Not normalised.
CRect TextBoxToDeviceRect(const Ccmplx& a, const Ccmplx& b);
// Fits the box (a, b) around a text of that size with the padding in
// pixels: an empty box takes the text's size from a; another only grows.
void FitTextBoxToSize(const CSize& text, int padX, int padY, Ccmplx& a, Ccmplx& b);

// The active drawing view measures texts for boxes that are fitted outside
// painting; the view binds it at start-up. Unbound there is no view: the
// measurement answers false.
using ViewTextMeasurer = bool (*)(const CString& text, const CTextStyle& style, bool markup, CSize* out);
void SetViewTextMeasurer(ViewTextMeasurer measurer);
bool MeasureTextInActiveView(const CString& text, const CTextStyle& style, bool markup, CSize* out);
