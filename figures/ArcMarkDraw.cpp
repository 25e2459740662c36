// The arc mark on screen and in EPS. Device arcs run counter-clockwise as
// seen on the screen from their start to their end, so each arc starts on
// the first side when the angle turns counter-clockwise from it and on the
// second otherwise: either way the arc drawn lies inside the opening.
#include <cmath>

#include "core/CmplxPointArrays.h"
#include "core/Tolerance.h"
#include "core/CmplxRect.h"
#include "figures/ArcMark.h"
#include "figures/OutlineParts.h"
#include "objects/Eps.h"
#include "platform/DC.h"

void CArcMark::DrawRightAngle(CDC* dc)
{
    Ccmplx shown[3];
    GetDisplayPoints(shown);
    const Ccmplx& v = shown[0];
    const Ccmplx& q1 = shown[1];
    const Ccmplx& q2 = shown[2];
    dc->BeginPath();
    dc->MoveTo(WorldToDevicePoint(q1));
    dc->LineTo(WorldToDevicePoint(q1 + q2 - v));
    dc->LineTo(WorldToDevicePoint(q2));
    dc->LineTo(WorldToDevicePoint(v));
    EndPathAndPaint(dc, m_hasFill != 0);
}

void CArcMark::Draw(CDC* dc)
{
    if (m_pts == nullptr || m_count < 3)
        return;
    const int restoreMode = SelectDrawMode(dc);
    // The mark is always outlined: its frame flag is not asked.
    CPen pen;
    CBrush brush = CBrush::Stock(NULL_BRUSH);
    if (!pen.CreatePenIndirect(&m_pen) || (m_hasFill != 0 && !brush.CreateBrushIndirect(&m_brush))) {
        dc->SetROP2(restoreMode);
        return;
    }
    const CPen oldPen = dc->SelectObject(pen);
    const CBrush oldBrush = dc->SelectObject(brush);
    if (IsRightAngle()) {
        DrawRightAngle(dc);
    } else {
        const bool clockwise = OpeningAngle() < 0;
        const Ccmplx v = m_pts[0];
        const int pairs = GetPairCount();
        for (int k = 0; k < pairs; ++k) {
            CRect box;
            DeviceRectOfCircle(box, v, s_unitFactor * m_pts[2 * k + 1].Distance(v));
            DrawDeviceArc(dc, box, m_pts[2 * k + 1], m_pts[2 * k + 2], clockwise, m_hasFill != 0);
        }
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SetROP2(restoreMode);
}

void CArcMark::WriteEps(CEps* eps)
{
    if (eps == nullptr || m_pts == nullptr || m_count < 3)
        return;
    if (IsRightAngle()) {
        Ccmplx shown[3];
        GetDisplayPoints(shown);
        const Ccmplx square[4] = {shown[1], shown[1] + shown[2] - shown[0], shown[2], shown[0]};
        eps->SetPen(*this);
        eps->WriteClosedPolygon(square, 4, 1);
        eps->FillAndStroke(*this);
        return;
    }
    const bool clockwise = OpeningAngle() < 0;
    const Ccmplx v = m_pts[0];
    const int pairs = GetPairCount();
    for (int k = 0; k < pairs; ++k) {
        const double r = s_unitFactor * v.Distance(m_pts[2 * k + 1]);
        WriteEpsArc(eps, *this, v, r, m_pts[2 * k + 1], m_pts[2 * k + 2], clockwise, m_hasFill != 0);
    }
}
