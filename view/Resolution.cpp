/*
 * Keeps the screen's and the output device's resolution and converts sizes between them. One mode
 * flag decides which pair is in force. CreateResolution connects the drawing code to the shared
 * s_resolution through callbacks, which look the pointer up at each call and do nothing while it
 * is null.
 */
#include "view/Resolution.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <new>

#include "document/MetaObj.h"
#include "objects/ActiveResolution.h"
#include "platform/DC.h"

CResolution* s_resolution = nullptr;

namespace {

int MulDivRounded(int n, int num, int den)
{
    // A zero divisor gives -1 instead of a division error.
    if (den == 0)
        return -1;
    return static_cast<int>(std::lround(static_cast<double>(n) * num / den));
}

} // namespace

// The mode flag starts false, so the output pair is in force until a screen pair is set.
CResolution::CResolution(int outX, int outY, int size)
    : m_outX(outX), m_outY(outY), m_baseSize(size), m_currentSize(size)
{
}

int CResolution::GetDeviceResolution(CDC* dc, int* logX, int* logY, int* horzRes, int* vertRes)
{
    *logX = dc->GetDeviceCaps(LOGPIXELSX);
    *logY = dc->GetDeviceCaps(LOGPIXELSY);
    *horzRes = dc->GetDeviceCaps(HORZRES);
    *vertRes = dc->GetDeviceCaps(VERTRES);
    return *vertRes;
}

void CResolution::SetDeviceResolutionFromDC(CView* /*view*/)
{
    // Every view lies on the application's screen; its logical resolution
    // is what a client context of any of them reports.
    int x = 96;
    int y = 96;
    if (qGuiApp != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            x = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
            y = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
        }
    }
    // A missing screen or a resolution that is not positive falls back to 96, which also keeps the
    // divisor in ScaleToDeviceResolution above zero.
    m_viewX = x > 0 ? x : 96;
    m_viewY = y > 0 ? y : 96;
    m_bViewMode = true;
}

void CResolution::SetResolutionPair(int x, int y, bool viewMode)
{
    m_bViewMode = viewMode;
    if (viewMode) {
        m_viewX = x;
        m_viewY = y;
    } else {
        m_outX = x;
        m_outY = y;
    }
}

void CResolution::GetActiveResolution(int* x, int* y) const
{
    *x = m_bViewMode ? m_viewX : m_outX;
    *y = m_bViewMode ? m_viewY : m_outY;
}

int CResolution::ScaleToDeviceResolution(int n) const
{
    // With 600 out and 96 on the screen, 10 gives 62.5, rounded to 63. Only the horizontal pair
    // counts.
    return m_bViewMode ? n : MulDivRounded(n, m_outX, m_viewX);
}

// The size grows as the current one shrinks: 600 with base 96 and current 48 gives 1200.
int CResolution::GetScaledSymbolSize(int* out) const
{
    *out = MulDivRounded(m_outY, m_baseSize, m_currentSize);
    return *out;
}

void CResolution::BeginMetafileRendering(int dpiX, int dpiY)
{
    // A second begin before the end must not save the metafile's own values, or the end would
    // restore those.
    if (!m_beforeMetafile)
        m_beforeMetafile = OutputState{m_outX, m_outY, m_currentSize};
    m_outX = dpiX > 0 ? dpiX : m_outX;
    m_outY = dpiY > 0 ? dpiY : m_outY;
    m_currentSize = m_baseSize;
    m_bMetafile = true;
}

void CResolution::EndMetafileRendering()
{
    if (m_beforeMetafile) {
        m_outX = m_beforeMetafile->x;
        m_outY = m_beforeMetafile->y;
        m_currentSize = m_beforeMetafile->size;
        m_beforeMetafile.reset();
    }
    m_bMetafile = false;
}

void CreateResolution(int outX, int outY, int size)
{
    // Point marks and label fonts are sized for the resolution in force.
    SetActiveResolutionSource([](int* x, int* y) {
        if (s_resolution != nullptr)
            s_resolution->GetActiveResolution(x, y);
    });
    // Text fonts keep their size relative to the figure on the output device.
    SetTextFontScaleSource([](TextFontScale* out) {
        if (s_resolution == nullptr)
            return;
        out->outputMode = s_resolution->IsOutputMode();
        out->metafile = s_resolution->m_bMetafile;
        s_resolution->GetScaledSymbolSize(&out->scaledSymbolSize);
    });
    // Point fonts drawn into a metafile take the resolution it is recorded at.
    SetMetafileRenderingSink([](bool rendering, int dpiX, int dpiY) {
        if (s_resolution == nullptr)
            return;
        if (rendering)
            s_resolution->BeginMetafileRendering(dpiX, dpiY);
        else
            s_resolution->EndMetafileRendering();
    });
    // A failed allocation leaves the pointer null, which the callbacks allow for. A later call
    // assigns in place, so held pointers stay valid, but the screen pair, mode and metafile state
    // go back to their defaults too.
    if (s_resolution == nullptr) {
        s_resolution = new (std::nothrow) CResolution(outX, outY, size);
        return;
    }
    *s_resolution = CResolution(outX, outY, size);
}
