// Drawing an arc: the device arc (or pie when filled) on the circle's box
// while the circle fits the device's coordinate range, else a path of
// chords; and its EPS.
#include <cmath>
#include <utility>

#include "core/CmplxPointArrays.h"
#include "core/CmplxInversion.h"
#include "figures/Arc.h"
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
        // The device arc runs counter-clockwise on the screen from the first point to the second.
        const CPoint s = WorldToDevicePoint(m_pts[kArcStart]);
        const CPoint e = WorldToDevicePoint(m_pts[kArcEnd]);
        const CPoint& from = m_angle > 0 ? s : e;
        const CPoint& to = m_angle > 0 ? e : s;
        if (filled)
            dc->Pie(rect, from, to);
        else
            dc->Arc(rect, from, to);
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
    const Ccmplx c = m_pts[kArcCentre];
    const double toDegrees = 180 / kPi;
    double a1 = (m_pts[kArcStart] - c).Arg() * toDegrees;
    double a2 = (m_pts[kArcEnd] - c).Arg() * toDegrees;
    if (m_angle < 0)
        std::swap(a1, a2);
    eps->SetPen(*this);
    if (m_hasFill != 0)
        eps->WriteSector(c, m_radius, a1, a2);
    else
        eps->WriteArc(c, m_radius, a1, a2);
    eps->FillAndStroke(*this);
}
