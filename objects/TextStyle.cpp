/*
 * Keeps a text style's stored form, program text and field copies, builds fonts from it, and
 * measures or draws text with them. Measuring and drawing both get their font from
 * CreateStyleFont, so a measured size matches what is later drawn at the same resolution. The box
 * functions convert between world corners and device pixels, with the box's extent, but not its
 * corner a, scaled by s_unitFactor. Measuring without a device context goes through
 * s_viewTextMeasurer, which must be set first.
 */
#include "objects/TextStyle.h"

#include <algorithm>

#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPointArrays.h"
#include "objects/ActiveResolution.h"
#include "objects/ProgramText.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Hooks.h"

// Both branches must keep the same field order and widths, since nothing in the stream marks a
// field. The UINT and colour fields travel as DWORD, hence the temporary when loading.
void CTextStyle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_size) << static_cast<DWORD>(m_format);
        ar << m_bold << m_italic << m_underline << m_strikeOut;
        ar << static_cast<DWORD>(m_textColor) << static_cast<DWORD>(m_backColor);
        ar << m_backOn;
        ar << m_face;
        return;
    }
    DWORD word = 0;
    ar >> word;
    m_size = word;
    ar >> word;
    m_format = word | kTextStyleWordBreak;
    ar >> m_bold >> m_italic >> m_underline >> m_strikeOut;
    ar >> word;
    m_textColor = word;
    ar >> word;
    m_backColor = word;
    ar >> m_backOn;
    ar >> m_face;
}

void CTextStyle::WriteProgramText(const CString& var, const CTextStyle& ref, CString& out) const
{
    if (m_textColor != ref.m_textColor)
        out.AppendFormat("  SetColor( %s , %d , %d, %d );\r\n", var.GetString(), GetRValue(m_textColor),
                         GetGValue(m_textColor), GetBValue(m_textColor));
    // The reference's background is not consulted: a fill equal to the reference's is still
    // written.
    if (m_backOn != 0)
        out.AppendFormat("  SetColorFill( %s , %d , %d, %d );\r\n", var.GetString(), GetRValue(m_backColor),
                         GetGValue(m_backColor), GetBValue(m_backColor));
    // One statement carries all six values, so a difference in one writes them all, in the order
    // SetFromValues reads them.
    if (m_bold != ref.m_bold || m_italic != ref.m_italic || m_underline != ref.m_underline ||
        m_strikeOut != ref.m_strikeOut || m_size != ref.m_size || !(m_face == ref.m_face))
        out.AppendFormat("  ObjectParameters( %s , %d , %d, %d , %d , %d );\r\n", QuoteProgramText(m_face).GetString(),
                         static_cast<int>(m_size), m_bold, m_italic, m_underline, m_strikeOut);
}

void CTextStyle::SetFromValues(const CVec<CVnt>& values)
{
    // Checked before anything is assigned, so a short list never leaves the style half changed,
    // and indexes 0 to 5 are valid below.
    if (values.GetCount() < 6)
        return;
    // A first value that is not a string keeps the present face; the other five are still taken.
    if (const CString* face = values[0].GetString())
        m_face = *face;
    m_size = static_cast<UINT>(values[1].GetInt());
    m_bold = static_cast<BYTE>(values[2].GetInt());
    m_italic = static_cast<BYTE>(values[3].GetInt());
    m_underline = static_cast<BYTE>(values[4].GetInt());
    m_strikeOut = static_cast<BYTE>(values[5].GetInt());
}

void CTextStyle::CopyField(const CTextStyle& src, UINT what)
{
    switch (what) {
    case kStyleFieldSize: m_size = src.m_size; break;
    case kStyleFieldFormat: m_format = src.m_format | kTextStyleWordBreak; break;
    case kStyleFieldBold: m_bold = src.m_bold; break;
    case 3: m_italic = src.m_italic; break;
    case 4: m_underline = src.m_underline; break;
    case 5: m_strikeOut = src.m_strikeOut; break;
    case 6: m_textColor = src.m_textColor; break;
    case 7: m_backColor = src.m_backColor; break;
    case kStyleFieldBackground:
        m_backOn = src.m_backOn;
        // With the background off, the target keeps its own back colour.
        if (m_backOn != 0)
            m_backColor = src.m_backColor;
        break;
    case kStyleFieldFace: m_face = src.m_face; break;
    case kStyleFieldAll:
        *this = src;
        // The whole-record copy brings the source's format as it is, so the flag is set again.
        m_format |= kTextStyleWordBreak;
        break;
    default: break;
    }
}

bool CreateStyleFont(CFont& font, const CTextStyle& style)
{
    // A negative height asks GDI for character height rather than cell height. Size 14 at 96 dots
    // per inch gives MulDiv(14, 96, 72) = 19, so -19.
    const int height = -MulDiv(static_cast<int>(style.m_size), GetStyleFontResolutionY(), 72);
    return font.CreateFont(height, 0, 0, 0, style.m_bold != 0 ? 700 : 400, style.m_italic, style.m_underline,
                           style.m_strikeOut, 1, 2, 1, 0, 0, style.m_face.GetString());
}

bool CreateScaledPointFont(CFont& font, int size, const CString& face)
{
    // CreatePointFont takes tenths of a point: size 12 at a resolution of 192 gives 120 * 192 / 96
    // = 240.
    return font.CreatePointFont(MulDiv(10 * size, GetPointFontResolutionY(), 96), face.GetString());
}

CSize MeasureTextLines(CDC* dc, const CString& text, const CTextStyle& style)
{
    CSize size(0, 0);
    if (text.GetLength() == 0)
        return size;
    CFont font;
    if (!CreateStyleFont(font, style))
        return size;
    const CFont old = dc->SelectObject(font);
    int start = 0;
    // A line break at the very end starts no line of its own.
    while (start < text.GetLength()) {
        const int end = text.Find(CString("\r\n"), start);
        const CString line = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
        const CSize piece = dc->GetTextExtent(line);
        size.cx = std::max(size.cx, piece.cx);
        size.cy += piece.cy;
        if (end < 0)
            break;
        // Steps over both characters of the break. "ab\r\ncd\r\n" gives starts 0, 4 and 8; 8 is
        // the length, so two lines are counted.
        start = end + 2;
    }
    // The previous font goes back before the local one is destroyed.
    dc->SelectObject(old);
    return size;
}

void DrawStyledText(CDC* dc, const CTextStyle& style, const CString& text, CRect rect, UINT format)
{
    CFont font;
    if (!CreateStyleFont(font, style))
        return;
    const CFont old = dc->SelectObject(font);
    dc->DrawText(text, &rect, format);
    dc->SelectObject(old);
}

namespace {

KVL_HOOK_SLOT(ViewTextMeasurer, s_viewTextMeasurer, "SetViewTextMeasurer", "objects/TextStyle.h");

} // namespace

// Only the offset from a is scaled: with a factor of 2, a = (1, 0) and b = (4, -1) show the far
// corner at (7, -2).
CRect TextBoxToDeviceRect(const Ccmplx& a, const Ccmplx& b)
{
    const CPoint tl = WorldToDevicePoint(a);
    const CPoint br = WorldToDevicePoint(a + s_unitFactor * (b - a));
    return CRect(tl.x, tl.y, br.x, br.y);
}

void DeviceRectToTextBox(const CRect& rect, Ccmplx& a, Ccmplx& b)
{
    // A zero factor counts as 1, which keeps the division below defined.
    const double g = s_unitFactor != 0 ? s_unitFactor : 1.0;
    a = DeviceToWorld(rect.left, rect.top);
    // Uses the a just assigned, so the order of these two lines matters.
    b = a + (1.0 / g) * (DeviceToWorld(rect.right, rect.bottom) - a);
}

void FitTextBoxToSize(const CSize& text, int padX, int padY, Ccmplx& a, Ccmplx& b)
{
    const double g = s_unitFactor != 0 ? s_unitFactor : 1.0;
    const CPoint a1 = WorldToDevicePoint(a);
    const CPoint b1 = WorldToDevicePoint(b);
    // The corners are unscaled, so the pixel span is multiplied by the factor to get the size as
    // shown: 50 pixels at factor 2 count as 100.
    const int w = SaturatedTruncate(ExactSpan(a1.x, b1.x) * g);
    const int h = SaturatedTruncate(ExactSpan(a1.y, b1.y) * g);
    const int width = SaturatedAdd(text.cx, padX);
    const int height = SaturatedAdd(text.cy, padY);
    // One empty side is enough to replace both, and a moves to the world point of its own pixel.
    if (w == 0 || h == 0) {
        DeviceRectToTextBox(CRect(a1, CSize(width, height)), a, b);
        return;
    }
    double length = 0;
    // The test leaves the padding out, but a box that grows gets it: text 120 wide with padding 10
    // in a box of 100 becomes 130, divided by the factor to be stored.
    if (text.cx > w)
        b.x = a.x + *PixelsToWorldLength(width, &length) / g;
    // World y runs upwards, so the box grows down from a by subtracting.
    if (text.cy > h)
        b.y = a.y - *PixelsToWorldLength(height, &length) / g;
}

void SetViewTextMeasurer(ViewTextMeasurer measurer) { s_viewTextMeasurer = measurer; }

bool MeasureTextInActiveView(const CString& text, const CTextStyle& style, bool markup, CSize* out)
{
    // Without a measurer, out is left untouched, so callers must check the result before reading
    // it.
    return s_viewTextMeasurer != nullptr && s_viewTextMeasurer(text, style, markup, out);
}
