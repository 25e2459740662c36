// The box of a text: its size, fitting it around a text, and mending it.
#include <algorithm>

#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPointArrays.h"
#include "objects/ActiveResolution.h"
#include "objects/MarkupText.h"
#include "textobjects/TextObj.h"

namespace {

// The padding that FitBoxAtCorner adds before growing the box, in inches.
constexpr double kCornerBoxPadding = 0.15;
constexpr double kCornerBoxWidthFactor = 1.3;
constexpr double kCornerBoxHeightFactor = 1.15;
// What a crossed corner is put back by, in world units.
constexpr double kRepairedBoxSize = 0.5;
constexpr double kDefaultBoxWidth = 0.5;

void FitCornerBoxToSize(const CSize& size, Ccmplx& a, Ccmplx& b)
{
    const int pad = ScaleToResolution(kCornerBoxPadding);
    const CPoint at = WorldToDevicePoint(a);
    // Padding enters the width alone, before the factor, and both results are truncated: a pad of
    // 14 and a text of 100 by 30 give 148 by 34 pixels.
    const int width = SaturatedTruncate((static_cast<double>(pad) + size.cx) * kCornerBoxWidthFactor);
    const int height = SaturatedTruncate(size.cy * kCornerBoxHeightFactor);
    DeviceRectToTextBox(CRect(at, CSize(width, height)), a, b);
}

} // namespace

// The view is ignored, since measuring uses the active one; if that fails, a and b keep their
// values.
void FitTextBox(CView* /*view*/, const CString& text, const CTextStyle& style, int padX, int padY, Ccmplx& a,
                Ccmplx& b, BOOL markup)
{
    CSize size(0, 0);
    if (MeasureTextInActiveView(text, style, markup != FALSE, &size))
        FitTextBoxToSize(size, padX, padY, a, b);
}

void CTextObj::FitBox(CView* view, const CString& text, int padX, int padY, BOOL markup)
{
    FitTextBox(view, text, m_style, padX, padY, m_a, m_b, markup);
}

void CTextObj::SetBoxSize(const double& width, const double& height)
{
    double w = width;
    double h = height;
    // Too small a width discards the given height as well, in favour of one line of default text:
    // s_scaleX 96 and size 12 give 16 pixels.
    if (w < 0.01) {
        w = kDefaultBoxWidth;
        PixelsToWorldLength(s_scaleX * static_cast<int>(GetDefaultTextStyle().m_size) / 72, &h);
    }
    m_b = m_a + s_unitFactor * Ccmplx(w, -h);
}

void CTextObj::FitBoxAtCorner(CDC* dc, const CString& text, const CTextStyle& style)
{
    FitCornerBoxToSize(MeasureMarkupText(dc, text, style), m_a, m_b);
}

void CTextObj::RefitBox(const CString& sample)
{
    CSize size(0, 0);
    // Unlike FitBoxAtCorner, this measures without a given device context and leaves the box
    // unchanged on failure.
    if (MeasureTextInActiveView(sample, m_style, true, &size))
        FitCornerBoxToSize(size, m_a, m_b);
}

// Only m_b moves: corners (2, 3) and (1, 4) put it at (2.5, 2.5). Equal coordinates are left
// alone.
void CTextObj::RepairBox()
{
    if (m_a.x > m_b.x)
        m_b.x = m_a.x + kRepairedBoxSize;
    if (m_a.y < m_b.y)
        m_b.y = m_a.y - kRepairedBoxSize;
}

CRect* CTextObj::InflateToMinimum(CRect* out, const CRect& in)
{
    const int inch = GetActiveResolutionX();
    *out = in;
    // Adds a whole inch instead of filling up to one: at 96 pixels per inch, a width of 90 becomes
    // 186, while 96 stays.
    if (out->Width() < inch)
        out->right += inch;
    if (out->Height() < inch / 2)
        out->bottom += inch / 2;
    return out;
}
