// Drawing a shape: the styled polygon, the hover highlight and the
// selection squares.
#include "core/CmplxPointArrays.h"
#include "objects/HoverSettings.h"
#include "objects/SelectionGrip.h"
#include "objects/ShapeObj.h"
#include "platform/DC.h"

namespace {

// The hover pen: solid, the shape's pen widened by the hover width, in the
// hover colour of the object's standing.
bool MakeHighlightPen(const CShapeObj& shape, CPen* pen)
{
    COLORREF color = 0;
    shape.GetHoverColor(&color);
    const LOGPEN log = {PS_SOLID,
                        {SaturatedAdd(shape.m_pen.lopnWidth.x, CHoverSettings::s_hoverWidth),
                         SaturatedAdd(shape.m_pen.lopnWidth.y, CHoverSettings::s_hoverWidth)},
                        color};
    return pen->CreatePenIndirect(&log);
}

} // namespace

// Pen and brush start as the stock null objects, so a shape without a frame or fill draws nothing
// for that part. If creating either one fails, the constructor returns before selecting anything,
// and Draw then skips the polygon.
CShapeStyleScope::CShapeStyleScope(const CShapeObj& shape, CDC* dc, int restoreMode)
    : m_dc(dc), m_restoreMode(restoreMode), m_pen(CPen::Stock(NULL_PEN)), m_brush(CBrush::Stock(NULL_BRUSH))
{
    if ((shape.m_hasFrame != 0 && !m_pen.CreatePenIndirect(&shape.m_pen)) ||
        (shape.m_hasFill != 0 && !m_brush.CreateBrushIndirect(&shape.m_brush)))
        return;
    m_oldPen = dc->SelectObject(m_pen);
    m_oldBrush = dc->SelectObject(m_brush);
    m_selected = true;
}

// The mode goes back even when nothing was selected, because the caller changed it before this
// scope existed. The old pen and brush are reselected here, ahead of the members' own destruction,
// since GDI does not delete an object that is still selected.
CShapeStyleScope::~CShapeStyleScope()
{
    if (m_selected) {
        m_dc->SelectObject(m_oldBrush);
        m_dc->SelectObject(m_oldPen);
    }
    m_dc->SetROP2(m_restoreMode);
}

// Returns the mode to restore later, not the one now in force. An opaque shape leaves the DC's
// mode alone and names R2_COPYPEN, which the style scope then sets when it ends.
int CShapeObj::SelectDrawMode(CDC* dc) const
{
    if (m_transparent != 0)
        return dc->SetROP2(R2_MASKPEN);
    return R2_COPYPEN;
}

// The out parameters are written only on success, and only then may EndHighlight be called with
// them. Printing never shows the hover.
bool CShapeObj::BeginHighlight(CDC* dc, CPen* pen, CPen* oldPen, int* oldRop) const
{
    if (!m_hover || dc->IsPrinting())
        return false;
    CPen made;
    if (!MakeHighlightPen(*this, &made))
        return false;
    *pen = made;
    *oldRop = dc->SetROP2(R2_MASKPEN);
    *oldPen = dc->SelectObject(*pen);
    return true;
}

void CShapeObj::EndHighlight(CDC* dc, CPen* pen, const CPen& oldPen, int oldRop) const
{
    // The old pen must be selected before the hover pen is deleted, as a pen still in use cannot
    // be freed.
    dc->SelectObject(oldPen);
    pen->DeleteObject();
    dc->SetROP2(oldRop);
}

// Tests neither m_hover nor printing and leaves the raster mode as it is, so those choices rest
// with the caller.
void CShapeObj::DrawHighlightSegment(CDC* dc, const Ccmplx seg[2]) const
{
    CPen pen;
    if (!MakeHighlightPen(*this, &pen))
        return;
    const CPen oldPen = dc->SelectObject(pen);
    DrawSegmentScreen(dc, seg);
    dc->SelectObject(oldPen);
}

void CShapeObj::Draw(CDC* dc)
{
    const int restoreMode = SelectDrawMode(dc);

    CPen hoverPen;
    CPen beforeHover;
    int hoverRop = 0;
    // The highlight goes down first and the shape is drawn over it, leaving the wider hover pen to
    // show at the edges. EndHighlight brings back the mode SelectDrawMode chose, so the polygon is
    // still drawn in it.
    if (BeginHighlight(dc, &hoverPen, &beforeHover, &hoverRop)) {
        DrawPolygonOutline(m_pts, dc, m_count);
        EndHighlight(dc, &hoverPen, beforeHover, hoverRop);
    }

    const CShapeStyleScope style(*this, dc, restoreMode);
    if (style.Selected())
        DrawPolygonFilled(m_pts, dc, m_count);
}

void CShapeObj::DrawHighlight(CDC* dc, bool closed)
{
    if (!m_hover || dc->IsPrinting())
        return;
    CPen pen;
    if (!MakeHighlightPen(*this, &pen))
        return;
    const CPen oldPen = dc->SelectObject(pen);
    const int oldRop = dc->SetROP2(R2_MASKPEN);
    if (closed)
        DrawPolygonOutline(m_pts, dc, m_count);
    else
        DrawPolylinePath(m_pts, dc, m_count);
    dc->SetROP2(oldRop);
    dc->SelectObject(oldPen);
}

void CShapeObj::DrawSelection(CDC* dc)
{
    for (int i = 0; i < m_count; ++i) {
        DrawSelectionGrip(dc, m_pts[i]);
    }
}

void DrawSegmentScreen(CDC* dc, const Ccmplx pts[2])
{
    const CPoint a = WorldToDevicePoint(pts[0]);
    const CPoint b = WorldToDevicePoint(pts[1]);
    // Compared after conversion to device points: ends that differ in world units but land on one
    // pixel draw nothing.
    if (a == b)
        return;
    dc->BeginPath();
    dc->MoveTo(a);
    dc->LineTo(b);
    dc->EndPath();
    dc->StrokePath();
}
