#pragma once
// Pens, brushes and fonts of the drawing context, as small value objects, and
// the constants and records (LOGPEN, LOGBRUSH, LOGFONT, TEXTMETRIC, XFORM)
// that stored styles and drawing code use.
//
// An object is "created" once one of its Create functions succeeded; a
// drawing context ignores the selection of an object that is not.
#include "platform/CString.h"
#include "platform/Rect.h"
#include "platform/Types.h"

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int PS_STYLE_MASK = 0x0F;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr int HS_HORIZONTAL = 0; // -----
constexpr int HS_VERTICAL = 1;   // |||||
constexpr int HS_FDIAGONAL = 2;  // \\\\\ (falling left to right)
constexpr int HS_BDIAGONAL = 3;  // ///// (rising left to right)
constexpr int HS_CROSS = 4;      // +++++
constexpr int HS_DIAGCROSS = 5;  // xxxxx

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Font weights, character sets and the other LOGFONT choices.
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STRING_PRECIS = 1;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr int LF_FACESIZE = 32;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth; // x is the width; y is not used
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    std::uint32_t lbHatch;
};

struct LOGFONT {
    LONG lfHeight; // < 0: character height, > 0: cell height, 0: default
    LONG lfWidth;  // average character width; 0: the face's own
    LONG lfEscapement;  // tenths of a degree, counter-clockwise
    LONG lfOrientation; // tenths of a degree
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE]; // Windows-1253, zero-terminated
};
using LPLOGFONT = LOGFONT*;

struct TEXTMETRIC {
    LONG tmHeight; // ascent + descent
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
};

// x' = x eM11 + y eM21 + eDx, y' = x eM12 + y eM22 + eDy.
struct XFORM {
    float eM11;
    float eM12;
    float eM21;
    float eM22;
    float eDx;
    float eDy;
};
constexpr XFORM kIdentityXform = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// number * numerator / denominator with a 64-bit product, rounded half away
// from zero; -1 when denominator is 0 or the result is beyond the int range.
int MulDiv(int number, int numerator, int denominator);

class CDC;

class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    // style PS_SOLID .. PS_INSIDEFRAME; width 0 or 1 is one pixel.
    bool CreatePen(int style, int width, COLORREF color);
    bool CreatePenIndirect(const LOGPEN* logPen);
    void DeleteObject() { *this = CPen(); }
    static CPen Stock(int index); // WHITE_PEN, BLACK_PEN, NULL_PEN

    bool IsCreated() const { return m_created; }
    bool GetLogPen(LOGPEN* logPen) const;
    int GetStyle() const { return static_cast<int>(m_log.lopnStyle) & PS_STYLE_MASK; }
    int GetWidth() const { return m_log.lopnWidth.x; }
    COLORREF GetColor() const { return m_log.lopnColor; }
    bool IsNullPen() const { return GetStyle() == PS_NULL; }

    friend bool operator==(const CPen& a, const CPen& b);

private:
    bool m_created = false;
    LOGPEN m_log = {PS_SOLID, {1, 0}, 0};
};

class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }

    bool CreateSolidBrush(COLORREF color);
    bool CreateHatchBrush(int hatch, COLORREF color); // HS_HORIZONTAL .. HS_DIAGCROSS
    bool CreateBrushIndirect(const LOGBRUSH* logBrush); // BS_SOLID, BS_NULL, BS_HATCHED
    void DeleteObject() { *this = CBrush(); }
    static CBrush Stock(int index); // WHITE_BRUSH .. NULL_BRUSH

    bool IsCreated() const { return m_created; }
    bool GetLogBrush(LOGBRUSH* logBrush) const;
    UINT GetStyle() const { return m_log.lbStyle; }
    COLORREF GetColor() const { return m_log.lbColor; }
    int GetHatch() const { return static_cast<int>(m_log.lbHatch); }
    bool IsNullBrush() const { return m_log.lbStyle == BS_NULL; }

    friend bool operator==(const CBrush& a, const CBrush& b);

private:
    bool m_created = false;
    LOGBRUSH m_log = {BS_SOLID, RGB(255, 255, 255), 0};
};

class CFont {
public:
    CFont();

    bool CreateFontIndirect(const LOGFONT* logFont);
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    // pointSize in tenths of a point; the height follows the vertical
    // resolution of dc (96 dots per inch without one).
    bool CreatePointFont(int pointSize, LPCTSTR faceName, const CDC* dc = nullptr);
    // logFont's height in tenths of a point.
    bool CreatePointFontIndirect(const LOGFONT* logFont, const CDC* dc = nullptr);
    void DeleteObject() { *this = CFont(); }
    static CFont Stock(int index); // SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT

    bool IsCreated() const { return m_created; }
    bool GetLogFont(LOGFONT* logFont) const;
    const LOGFONT& LogFont() const { return m_log; }
    CString GetFaceName() const;

    friend bool operator==(const CFont& a, const CFont& b);

private:
    bool m_created = false;
    LOGFONT m_log;
};

// Sets the face name of a LOGFONT (text as a CString literal takes it;
// truncated to LF_FACESIZE - 1 bytes).
void SetFaceName(LOGFONT& logFont, const CString& face);
