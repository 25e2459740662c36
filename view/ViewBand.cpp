// The band a drag stretches over the view, and the scrolling of a drag
// beyond the client area.
#include "platform/DC.h"
#include "view/KorvalineView.h"

namespace {


} // namespace

void CKorvalineView::InvertBand(CDC* dc) const { dc->DrawFocusRect(m_band); }

void CKorvalineView::ShowBand(const CRect& band)
{
    CDC* dc = GetPreparedClientDC();
    if (dc == nullptr)
        return;
    // Drawn twice, the inverted frame is gone.
    if (m_bandShown)
        InvertBand(dc);
    m_band = band;
    m_band.NormalizeRect();
    m_bandShown = true;
    InvertBand(dc);
    ReleaseClientDC(dc);
}

void CKorvalineView::HideBand()
{
    if (!m_bandShown)
        return;
    CDC* dc = GetPreparedClientDC();
    if (dc == nullptr)
        return;
    InvertBand(dc);
    m_bandShown = false;
    m_band.SetRectEmpty();
    ReleaseClientDC(dc);
}

int CKorvalineView::AutoScroll(CPoint device)
{
    CPoint step(0, 0);
    if (device.x >= m_clientWidth)
        step.x = kScrollLineSize;
    else if (device.x < 0)
        step.x = -kScrollLineSize;
    if (device.y >= m_clientHeight)
        step.y = kScrollLineSize;
    else if (device.y < 0)
        step.y = -kScrollLineSize;
    if (step == CPoint(0, 0))
        return 0;
    ScrollToPosition(CPoint(m_scroll.x + step.x, m_scroll.y + step.y));
    return 1;
}
