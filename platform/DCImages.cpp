// Block transfers of CDC between images and contexts.
#include <QImage>

#include "platform/DC.h"
#include "platform/DCState.h"

namespace {

// These five codes use at most the brush and the destination, so StretchBlt can hand them to
// RenderArea; any other code counts as needing an image.
bool NeedsSource(DWORD rop)
{
    return rop != PATCOPY && rop != PATINVERT && rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS;
}

} // namespace

bool CDC::BitBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, DWORD rop)
{
    return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

bool CDC::StretchBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop)
{
    if (m_tracing)
        Trace("StretchBlt",
              {CPoint(x, y), CPoint(width, height), CPoint(xSrc, ySrc), CPoint(srcWidth, srcHeight)}, rop);
    // Tested before src is looked at, so a null src is accepted for these codes.
    if (!NeedsSource(rop)) {
        CRect r(CPoint(x, y), CSize(width, height));
        // A negative width swaps the edges: x 10 with width -4 becomes 6 to 10 instead of counting
        // as empty.
        r.NormalizeRect();
        if (!r.IsRectEmpty())
            RenderArea(kvl_dc::RectPath(LogicalToDevice(), r), m_impl->state.brush, rop);
        return true;
    }
    const QImage* image = src != nullptr ? src->SourceImage() : nullptr;
    if (image == nullptr)
        return false;
    CRect source(CPoint(xSrc, ySrc), CSize(srcWidth, srcHeight));
    // The source rectangle is in the units of src, so its mapping applies, not this context's.
    // Normalizing follows because the mapping may flip edges.
    src->LPtoDP(&source);
    source.NormalizeRect();
    return RenderImage(CRect(CPoint(x, y), CSize(width, height)), *image, source, rop);
}

bool CDC::DrawImage(const RECT& dest, const QImage& image, const RECT* src, DWORD rop)
{
    if (m_tracing)
        Trace("DrawImage", {CPoint(dest.left, dest.top), CPoint(dest.right, dest.bottom)}, rop);
    // Unlike in StretchBlt, src is used without any mapping.
    const CRect source = src != nullptr ? CRect(*src) : CRect(0, 0, image.width(), image.height());
    if (image.isNull() || source.IsRectEmpty())
        return false;
    return RenderImage(CRect(dest), image, source, rop);
}
