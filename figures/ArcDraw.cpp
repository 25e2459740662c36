// Drawing an arc: the device arc (or pie when filled) on the circle's box
// while the circle fits the device's coordinate range, else a path of
// chords; and its EPS.
#include <cmath>

#include "core/CmplxPointArrays.h"
#include "core/CmplxInversion.h"
#include "figures/Arc.h"
#include "figures/OutlineParts.h"
#include "objects/Eps.h"
#include "platform/DC.h"
#include "core/Cmplx.h"
#include "figures/HoverOutline.h"

namespace {


// Below this angle, or within 0.001 of a full turn, an arc is not drawn.
constexpr double kSmallestDrawnAngle = 0.01;
constexpr double kLargestDrawnAngle = 6.282185307179586;

} // namespace

void CArcObj::DrawOutline(CDC* dc, bool filled)
{
    if (CircleFitsGdiRange(m_pts[kArcCentre], m_radius)) {
        CRect rect;
        GetScreenRect(&rect);
        rect.right += 1;
        rect.bottom += 1;
        DrawDeviceArc(dc, rect, m_pts[kArcStart], m_pts[kArcEnd], !(m_angle > 0), filled);
        return;
    }
    const int n = std::fabs(m_angle) > kPi ? 200 : 100;
    const Ccmplx c = m_pts[kArcCentre];
    dc->BeginPath();
    if (filled) {
        dc->MoveTo(WorldToDevicePoint(c));
        dc->LineTo(WorldToDevicePoint(m_pts[kArcStart]));
    } else {
        dc->MoveTo(WorldToDevicePoint(m_pts[kArcStart]));
    }
    Ccmplx vertex = m_pts[kArcStart];
    for (int i = 0; i < n; ++i) {
        vertex = vertex.RotateAbout(c, m_angle / n);
        dc->LineTo(WorldToDevicePoint(vertex));
    }
    if (filled) {
        dc->LineTo(WorldToDevicePoint(c));
        dc->CloseFigure();
    }
    dc->EndPath();
    dc->StrokeAndFillPath();
}

void CArcObj::Draw(CDC* dc)
{
    const double size = std::fabs(m_angle);
    if (m_count < 4 || size > kLargestDrawnAngle || size < kSmallestDrawnAngle)
        return;
    const int restoreMode = SelectDrawMode(dc);
    DrawHoverOutline(*this, dc, [&] { DrawOutline(dc, false); });
    const CShapeStyleScope style(*this, dc, restoreMode);
    if (style.Selected())
        DrawOutline(dc, m_hasFill != 0);
}

void CArcObj::WriteEps(CEps* eps)
{
    if (eps == nullptr || m_count < 4)
        return;
    WriteEpsArc(eps, *this, m_pts[kArcCentre], m_radius, m_pts[kArcStart], m_pts[kArcEnd], m_angle < 0, m_hasFill != 0);
}
