// The arc mark on screen and in EPS. Device arcs run counter-clockwise as
// seen on the screen from their start to their end, so each arc starts on
// the first side when the angle turns counter-clockwise from it and on the
// second otherwise: either way the arc drawn lies inside the opening.
#include <cmath>
#include <utility>

#include "core/CmplxPointArrays.h"
#include "core/Tolerance.h"
#include "core/CmplxRect.h"
#include "figures/ArcMark.h"
#include "objects/Eps.h"
#include "platform/DC.h"

namespace {

constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;

} // namespace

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
    dc->EndPath();
    if (m_hasFill != 0)
        dc->StrokeAndFillPath();
    else
        dc->StrokePath();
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
            CPoint from = WorldToDevicePoint(m_pts[2 * k + 1]);
            CPoint to = WorldToDevicePoint(m_pts[2 * k + 2]);
            if (clockwise)
                std::swap(from, to);
            if (m_hasFill != 0)
                dc->Pie(box, from, to);
            else
                dc->Arc(box, from, to);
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
        double a1 = (m_pts[2 * k + 1] - v).Arg() * kDegreesPerRadian;
        double a2 = (m_pts[2 * k + 2] - v).Arg() * kDegreesPerRadian;
        if (clockwise)
            std::swap(a1, a2);
        const double r = s_unitFactor * v.Distance(m_pts[2 * k + 1]);
        eps->SetPen(*this);
        if (m_hasFill != 0)
            eps->WriteSector(v, r, a1, a2);
        else
            eps->WriteArc(v, r, a1, a2);
        eps->FillAndStroke(*this);
    }
}
