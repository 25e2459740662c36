// The arrowhead on screen and in EPS: the head enlarged about its tip by the
// sheet's unit factor, as a filled triangle or an open chevron. Hit tests
// keep to the stored points (the polyline's), so nothing else measures the
// enlarged head but its rectangles.
#include <algorithm>

#include "core/Tolerance.h"
#include "core/WorldRect.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxPolyline.h"
#include "figures/Arrow.h"
#include "objects/Eps.h"
#include "platform/DC.h"

namespace {

// Room around the head's rectangle for the pen, at least.
constexpr int kLeastPenRoom = 5;
// EPS line join: round.
constexpr int kRoundJoin = 1;

} // namespace

double CArrow::DistanceToOutline(const Ccmplx& /*p*/, int* /*segment*/, int* /*component*/)
{
    return kDistanceNotFound;
}

int CArrow::SnapToVertex(Ccmplx& /*p*/, int /*flag*/) { return -1; }

CRect* CArrow::GetScreenRect(CRect* out)
{
    Ccmplx shown[3];
    GetDisplayPoints(shown);
    m_a = Ccmplx(std::min({shown[0].x, shown[1].x, shown[2].x}), std::max({shown[0].y, shown[1].y, shown[2].y}));
    m_b = Ccmplx(std::max({shown[0].x, shown[1].x, shown[2].x}), std::min({shown[0].y, shown[1].y, shown[2].y}));
    *out = WorldRectToDevice(m_a, m_b);
    return out;
}

CRect* CArrow::GetBoundingRect(CRect* out)
{
    GetScreenRect(out);
    const int halfPen = m_pen.lopnWidth.x / 2;
    out->InflateRect(halfPen < kLeastPenRoom ? kLeastPenRoom : halfPen + 1);
    return out;
}

void CArrow::Draw(CDC* dc)
{
    if (m_pts == nullptr || m_count < 3)
        return;
    Ccmplx shown[3];
    GetDisplayPoints(shown);
    const int restoreMode = SelectDrawMode(dc);
    const CShapeStyleScope style(*this, dc, restoreMode);
    if (!style.Selected())
        return;
    if (m_hasFill != 0)
        DrawPolygonFilled(shown, dc, 3);
    else
        DrawPolylinePath(shown, dc, 3);
}

void CArrow::WriteEps(CEps* eps)
{
    if (eps == nullptr || m_pts == nullptr || m_count < 3)
        return;
    Ccmplx shown[3];
    GetDisplayPoints(shown);
    eps->SetPen(*this);
    eps->SetLineJoin(kRoundJoin);
    eps->WriteClosedPolygon(shown, 3, m_hasFill);
    eps->FillAndStroke(*this);
}
