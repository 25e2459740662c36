#pragma once
// The text style record (size, DrawText format, emphasis, colours, face)
// that texts, lists, controls, motors, transformation labels and the axes
// embed, its stored form and program text; the five global styles and the
// font preferences they are made from; the fonts made from a style; and the
// fitting of a text box around a text.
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
    // One field of src by selector (CopyField selectors): 0 size, 1 format,
    // 2 to 5 the emphasis bytes, 6 and 7 the colours, 8 the background flag
    // (with its colour when on), 9 the face, 10 everything; the format
    // copied always has the word-break flag. Other selectors copy nothing.
    void CopyField(const CTextStyle& src, UINT what);
};

inline constexpr UINT kStyleFieldSize = 0;
inline constexpr UINT kStyleFieldFormat = 1;
inline constexpr UINT kStyleFieldBold = 2;
inline constexpr UINT kStyleFieldBackground = 8;
inline constexpr UINT kStyleFieldFace = 9;
inline constexpr UINT kStyleFieldAll = 10;

// The font preferences of the ini section "FontData": faces and sizes of
// texts, of the program editor and of motor and transformation labels.
struct TextData {
    static CString s_iniFont;
    static CString s_iniFontScript;
    static CString s_iniFontTags;
    static int s_iniSize;
    static int s_iniSizeScript;
    static int s_iniSizeTags;
};

// The five global styles. The default style is copied into every new text,
// list, label, control and formula; the editor style gives the program
// editor its face and size; objects write as program text only how their
// style differs from the reference style; motors and transformations label
// themselves in the label style; zoom clips write their caption in the
// caption style.
CTextStyle& GetDefaultTextStyle();
CTextStyle* GetEditorTextStyle();
CTextStyle* GetReferenceTextStyle();
CTextStyle* GetDefaultLabelStyle();
CTextStyle* GetCaptionTextStyle();
// Each style from the font preferences (the default one together with the
// caption style), black on white without emphasis.
void InitDefaultTextStyle();
void InitEditorTextStyle();
void InitReferenceTextStyle();
void InitLabelTextStyle();
// The four, in this order: once the preferences have been read.
void InitTextStyles();

// The style's font at the vertical resolution of style fonts (the active
// one, scaled to the sheet's zoom while the output device is in force).
bool CreateStyleFont(CFont& font, const CTextStyle& style);
// A point font of size points in face, sized for the vertical resolution
// of point fonts (the active one, scaled while a metafile is drawn) the
// way a font made without a device context is sized for 96 dots per inch.
bool CreateScaledPointFont(CFont& font, int size, const CString& face);
// The widest of the text's lines (split at "\r\n") and the sum of their
// heights in the style's font; 0 by 0 for an empty text.
CSize MeasureTextLines(CDC* dc, const CString& text, const CTextStyle& style);
// The text in the style's font by DrawText, without markup or clipping.
void DrawStyledText(CDC* dc, const CTextStyle& style, const CString& text, CRect rect, UINT format);

// The device rectangle from a to a + g (b - a), g the sheet's unit factor:
// how text boxes are shown. Not normalised.
CRect TextBoxToDeviceRect(const Ccmplx& a, const Ccmplx& b);
// The reverse: a = the world point of the top-left, b = a + the world size
// of the rectangle divided by g.
void DeviceRectToTextBox(const CRect& rect, Ccmplx& a, Ccmplx& b);
// Fits the box (a, b) around a text of that size with the padding in
// pixels: an empty box takes the text's size from a; another only grows.
void FitTextBoxToSize(const CSize& text, int padX, int padY, Ccmplx& a, Ccmplx& b);

// The active drawing view measures texts for boxes that are fitted outside
// painting; the view binds it at start-up. Unbound there is no view: the
// measurement answers false.
using ViewTextMeasurer = bool (*)(const CString& text, const CTextStyle& style, bool markup, CSize* out);
void SetViewTextMeasurer(ViewTextMeasurer measurer);
bool MeasureTextInActiveView(const CString& text, const CTextStyle& style, bool markup, CSize* out);
