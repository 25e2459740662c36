#include "platform/GdiObjects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/DC.h"

namespace {

LOGFONT DefaultLogFont()
{
    LOGFONT lf{};
    lf.lfHeight = -13; // 10 points at 96 dots per inch
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(lf, CString("Arial"));
    return lf;
}

// Copies an object's record out; false when it was never created.
template <class Log>
bool CopyLog(bool created, const Log& log, Log* out)
{
    if (!created || out == nullptr)
        return false;
    *out = log;
    return true;
}

} // namespace

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(number) * numerator;
    long long q = product / denominator;
    const long long r = product % denominator;
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(denominator)))
        q += ((product < 0) != (denominator < 0)) ? -1 : 1;
    if (q > INT_MAX || q < INT_MIN)
        return -1;
    return static_cast<int>(q);
}

bool CPen::CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return false;
    m_created = true;
    m_log = {static_cast<UINT>(style), {std::abs(width), 0}, color & 0x00FFFFFF};
    return true;
}

bool CPen::CreatePenIndirect(const LOGPEN* logPen)
{
    return logPen != nullptr &&
           CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

CPen CPen::Stock(int index)
{
    switch (index) {
    case WHITE_PEN: return CPen(PS_SOLID, 1, RGB(255, 255, 255));
    case NULL_PEN: return CPen(PS_NULL, 1, 0);
    default: return CPen(PS_SOLID, 1, RGB(0, 0, 0));
    }
}

bool CPen::GetLogPen(LOGPEN* logPen) const { return CopyLog(m_created, m_log, logPen); }

bool operator==(const CPen& a, const CPen& b)
{
    return a.m_created == b.m_created && a.m_log.lopnStyle == b.m_log.lopnStyle &&
           a.m_log.lopnWidth.x == b.m_log.lopnWidth.x && a.m_log.lopnColor == b.m_log.lopnColor;
}

bool CBrush::CreateSolidBrush(COLORREF color)
{
    m_created = true;
    m_log = {BS_SOLID, color & 0x00FFFFFF, 0};
    return true;
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return false;
    m_created = true;
    m_log = {BS_HATCHED, color & 0x00FFFFFF, static_cast<std::uint32_t>(hatch)};
    return true;
}

bool CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (logBrush == nullptr)
        return false;
    switch (logBrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(logBrush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(logBrush->lbHatch), logBrush->lbColor);
    case BS_NULL:
        m_created = true;
        m_log = {BS_NULL, logBrush->lbColor & 0x00FFFFFF, 0};
        return true;
    default: return false;
    }
}

CBrush CBrush::Stock(int index)
{
    switch (index) {
    case LTGRAY_BRUSH: return CBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return CBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return CBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return CBrush(RGB(0, 0, 0));
    case NULL_BRUSH: {
        CBrush b;
        const LOGBRUSH lb = {BS_NULL, 0, 0};
        b.CreateBrushIndirect(&lb);
        return b;
    }
    default: return CBrush(RGB(255, 255, 255));
    }
}

bool CBrush::GetLogBrush(LOGBRUSH* logBrush) const { return CopyLog(m_created, m_log, logBrush); }

bool operator==(const CBrush& a, const CBrush& b)
{
    return a.m_created == b.m_created && a.m_log.lbStyle == b.m_log.lbStyle &&
           a.m_log.lbColor == b.m_log.lbColor && a.m_log.lbHatch == b.m_log.lbHatch;
}

void SetFaceName(LOGFONT& logFont, const CString& face)
{
    std::memset(logFont.lfFaceName, 0, sizeof logFont.lfFaceName);
    const size_t n = std::min<size_t>(face.Bytes().size(), LF_FACESIZE - 1);
    std::memcpy(logFont.lfFaceName, face.GetString(), n);
}

CFont::CFont() : m_log(DefaultLogFont()) {}

bool CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (logFont == nullptr)
        return false;
    m_log = *logFont;
    m_log.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_created = true;
    return true;
}

bool CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    SetFaceName(lf, CString(faceName != nullptr ? faceName : ""));
    return CreateFontIndirect(&lf);
}

bool CFont::CreatePointFont(int pointSize, LPCTSTR faceName, const CDC* dc)
{
    LOGFONT lf = DefaultLogFont();
    lf.lfHeight = pointSize;
    SetFaceName(lf, CString(faceName != nullptr ? faceName : ""));
    return CreatePointFontIndirect(&lf, dc);
}

bool CFont::CreatePointFontIndirect(const LOGFONT* logFont, const CDC* dc)
{
    if (logFont == nullptr)
        return false;
    LOGFONT lf = *logFont;
    const int dpi = dc != nullptr ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    lf.lfHeight = -std::abs(MulDiv(logFont->lfHeight, dpi, 720));
    return CreateFontIndirect(&lf);
}

CFont CFont::Stock(int /*index*/)
{
    CFont f;
    const LOGFONT lf = DefaultLogFont();
    f.CreateFontIndirect(&lf);
    return f;
}

bool CFont::GetLogFont(LOGFONT* logFont) const { return CopyLog(m_created, m_log, logFont); }

CString CFont::GetFaceName() const
{
    return CString::FromBytes(std::string_view(m_log.lfFaceName, strnlen(m_log.lfFaceName, LF_FACESIZE)));
}

bool operator==(const CFont& a, const CFont& b)
{
    const LOGFONT& x = a.m_log;
    const LOGFONT& y = b.m_log;
    return a.m_created == b.m_created && x.lfHeight == y.lfHeight && x.lfWidth == y.lfWidth &&
           x.lfEscapement == y.lfEscapement && x.lfOrientation == y.lfOrientation &&
           x.lfWeight == y.lfWeight && x.lfItalic == y.lfItalic && x.lfUnderline == y.lfUnderline &&
           x.lfStrikeOut == y.lfStrikeOut && x.lfCharSet == y.lfCharSet &&
           std::strncmp(x.lfFaceName, y.lfFaceName, LF_FACESIZE) == 0;
}
