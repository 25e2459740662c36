#pragma once
// The hover highlight of a figure drawn as an outline: with the hover flag
// set on a screen context, outline() draws under the highlight pen with a
// hollow brush; nothing happens otherwise.
#include "objects/ShapeObj.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"

template <class Outline>
void DrawHoverOutline(const CShapeObj& shape, CDC* dc, const Outline& outline)
{
    CPen hoverPen;
    CPen beforeHover;
    int hoverRop = 0;
    if (!shape.BeginHighlight(dc, &hoverPen, &beforeHover, &hoverRop))
        return;
    const CBrush oldBrush = dc->SelectObject(CBrush::Stock(NULL_BRUSH));
    outline();
    dc->SelectObject(oldBrush);
    shape.EndHighlight(dc, &hoverPen, beforeHover, hoverRop);
}
