// Editing single style items of a shape and writing its style as program
// statements that differ from a reference style.
#include <algorithm>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/Palette.h"
#include "objects/DrawingBase.h"
#include "objects/ShapeObj.h"

// Copies the one part of s that item names, and an unknown item changes nothing. Items 0 and 5
// together keep a pen wider than 1 solid, because GDI draws the dashed styles only at width 1 or
// less. The item applied last wins: width 3 on a dashed pen makes it solid, while a dashed style
// on a solid pen of width 3 brings the width to 1.
void CShapeObj::ApplyStyleItem(const ShapeStyle& s, int item)
{
    switch (item) {
    case 0:
        m_pen.lopnWidth.x = HeldPenWidth(s.m_pen.lopnWidth.x);
        if (m_pen.lopnWidth.x > 1)
            m_pen.lopnStyle = PS_SOLID;
        break;
    case 1:
        m_hasFill = s.m_hasFill;
        // Switching the fill off leaves the brush colour as it was. Item 2 treats the frame colour
        // the same way.
        if (m_hasFill != 0)
            m_brush.lbColor = s.m_brush.lbColor;
        break;
    case 2:
        m_hasFrame = s.m_hasFrame;
        if (m_hasFrame != 0)
            m_pen.lopnColor = s.m_pen.lopnColor;
        break;
    case 3:
        // Unlike item 2, this leaves m_hasFrame alone, so a frameless shape stays frameless and
        // merely keeps the new colour.
        m_pen.lopnColor = s.m_pen.lopnColor;
        break;
    case 4:
        m_brush.lbColor = s.m_brush.lbColor;
        break;
    case 5:
        m_pen.lopnStyle = s.m_pen.lopnStyle;
        if (m_pen.lopnStyle != PS_SOLID)
            m_pen.lopnWidth.x = 1;
        break;
    case 6:
        m_transparent = s.m_transparent;
        break;
    case 7:
        SetStyle(s);
        break;
    default:
        break;
    }
}

// Loading and editing share these bounds: -4 becomes 0, and anything above kWidestShapePen becomes
// that limit.
LONG HeldPenWidth(LONG width) { return std::clamp<LONG>(width, 0, kWidestShapePen); }

void CShapeObj::SetThickness(int w)
{
    m_pen.lopnWidth.x = HeldPenWidth(w);
    m_pen.lopnWidth.y = HeldPenWidth(w);
}

// The box is taken before and after the change, and the union is redrawn: when a line gets
// thinner, the old box covers what must be cleared. If the document is not live, the width still
// changes but no view is touched.
void CShapeObj::SetThicknessAndRedraw(int w)
{
    CRect before;
    GetBoundingRect(&before);
    m_pen.lopnWidth.x = HeldPenWidth(w);
    CRect after;
    GetBoundingRect(&after);
    if (!CDrawingBase::IsLiveDocument(m_doc))
        return;
    CRect dirty;
    dirty.UnionRect(before, after);
    m_doc->InvalidateInViews(dirty, FALSE);
}

void CShapeObj::SetFrameColorIndex(int i)
{
    // The palette has GetPaletteColorCount() entries; other indexes are ignored.
    if (i < 0 || i >= GetPaletteColorCount())
        return;
    m_pen.lopnColor = GetPaletteColor(i);
}

// A shape without a frame gets a single SetColor with -1 for each part and nothing more, so its
// thickness, line style and transparency go unwritten. Otherwise only items that differ from ref
// produce a statement.
void CShapeObj::WriteStyleCode(const CString& name, const ShapeStyle& ref, CString& text) const
{
    if (m_hasFrame == 0) {
        text.AppendFormat("  SetColor( %s , %d , %d, %d );\r\n", name.GetString(), -1, -1, -1);
        return;
    }
    const COLORREF c = m_pen.lopnColor;
    if (c != ref.m_pen.lopnColor)
        text.AppendFormat("  SetColor( %s , %d , %d, %d );\r\n", name.GetString(), GetRValue(c), GetGValue(c),
                          GetBValue(c));
    if (m_pen.lopnWidth.x != ref.m_pen.lopnWidth.x)
        text.AppendFormat("  SetThickness( %s, %d );\r\n", name.GetString(), static_cast<int>(m_pen.lopnWidth.x));
    // The pattern styles run from PS_SOLID, 0, to PS_DASHDOTDOT, 4, so PS_DOT, 2, gives kSolid +
    // 2, while a style of 9 gives -1.
    if (m_pen.lopnStyle != ref.m_pen.lopnStyle) {
        // Only the five line patterns have a kind; any other style (a damaged
        // record may hold any word) is named as an unknown kind, never as the
        // kind that happens to follow the patterns.
        const int kind = m_pen.lopnStyle <= PS_DASHDOTDOT ? kSolid + static_cast<int>(m_pen.lopnStyle) : -1;
        const CString style = GetKindNameOrNotFound(kind);
        text.AppendFormat("  SetStyle( %s, %s );\r\n", name.GetString(), style.GetString());
    }
    if (m_transparent != ref.m_transparent)
        text.AppendFormat("  SetTransparent( %s, %d );\r\n", name.GetString(), m_transparent);
}

// Writes nothing for an unfilled shape or for a colour equal to that of ref. A colour of
// 0x000080FF is written as 255, 128, 0.
void CShapeObj::WriteFillColorCode(const CString& name, const ShapeStyle& ref, CString& text) const
{
    const COLORREF c = m_brush.lbColor;
    if (m_hasFill != 0 && c != ref.m_brush.lbColor)
        text.AppendFormat("  SetColorFill( %s , %d , %d, %d );\r\n", name.GetString(), GetRValue(c), GetGValue(c),
                          GetBValue(c));
}
