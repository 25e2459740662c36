// Drawing a circle: the device ellipse while the circle fits the device's
// coordinate range, else the part of the disc inside the widened world
// window, or a polygon when the circle does not cross it; and its EPS.
#include <cmath>

#include "core/LargeCircle.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "figures/Circle.h"
#include "figures/HoverOutline.h"
#include "objects/Eps.h"
#include "platform/DC.h"

namespace {

// The largest radius the device ellipse takes, in pixels, and the range of
// its coordinates.
constexpr int kMaxEllipseRadius = 16000;
constexpr int kDeviceRange = 32767;

} // namespace

bool CircleFitsGdiRange(const Ccmplx& centre, const double& radius)
{
    const double scaled = std::fabs(radius) * s_scaleX;
    if (!std::isfinite(scaled) || scaled > 2147483647.0)
        return false;
    const int rpx = static_cast<int>(scaled + 0.5);
    if (rpx > kMaxEllipseRadius)
        return false;
    const CPoint d = WorldToDevicePoint(centre);
    // The rectangle (r - 32767, r - 32767) to (32767 - r, 32767 - r) holds
    // its left and top edges only, as a device rectangle does.
    const int limit = kDeviceRange - rpx;
    return d.x >= -limit && d.x < limit && d.y >= -limit && d.y < limit;
}

bool CCircleObj::DrawEllipseStyled(CDC* dc, const CRect& rect, bool withHover)
{
    const int restoreMode = SelectDrawMode(dc);
    if (withHover)
        DrawHoverOutline(*this, dc, [&] { dc->Ellipse(rect); });
    const CShapeStyleScope style(*this, dc, restoreMode);
    if (!style.Selected())
        return false;
    dc->Ellipse(rect);
    return true;
}

void CCircleObj::DrawCentreCross(CDC* dc) const
{
    if (m_count >= 1)
        DrawBlackCrossMark(dc, WorldToDevicePoint(m_pts[0]));
}

namespace {

// The disc inside the rectangle, or the whole circle as a polygon.
void DrawLargeOutline(CDC* dc, const Ccmplx circle[2], const double& r, const Ccmplx& k0, const Ccmplx& k2)
{
    if (!DrawCircleInRect(dc, circle[0], r, k0, k2))
        DrawLargeCircle(dc, circle);
}

} // namespace

bool CCircleObj::DrawLarge(CDC* dc)
{
    if (m_count < 2)
        return false;
    const Ccmplx k0 = s_worldCorner1 + Ccmplx(-1, 1);
    const Ccmplx k2 = s_worldCorner2 + Ccmplx(1, -1);
    const int restoreMode = SelectDrawMode(dc);
    DrawHoverOutline(*this, dc, [&] { DrawLargeOutline(dc, m_pts, m_radius, k0, k2); });
    const CShapeStyleScope style(*this, dc, restoreMode);
    if (!style.Selected())
        return false;
    if (!DrawCircleInRect(dc, m_pts[0], m_radius, k0, k2)) {
        DrawLargeCircle(dc, m_pts);
        if (m_showCentre)
            DrawCentreCross(dc);
    }
    return true;
}

void CCircleObj::Draw(CDC* dc)
{
    if (m_count < 2)
        return;
    const int saved = BeginClip(dc);
    bool drawn = false;
    if (CircleFitsGdiRange(m_pts[0], m_radius)) {
        CRect rect;
        GetScreenRect(&rect);
        rect.right += 1;
        rect.bottom += 1;
        drawn = DrawEllipseStyled(dc, rect, true);
        if (drawn && m_showCentre)
            DrawCentreCross(dc);
    }
    if (!drawn)
        DrawLarge(dc);
    if (saved != 0)
        dc->RestoreDC(saved);
}

void CCircleObj::WriteEps(CEps* eps)
{
    if (eps == nullptr || m_count < 1)
        return;
    eps->SetPen(*this);
    const bool clipped = WriteEpsClip(eps);
    eps->WriteArc(m_pts[0], m_radius, 0, 360);
    eps->FillAndStroke(*this);
    if (clipped)
        eps->EndGroup(TRUE);
}
