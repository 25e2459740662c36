#pragma once
// Pieces of outlines that several figures draw. The circular arc of the
// arcs and the angle marks runs from the start point to the end point about
// the centre, counter-clockwise, or the other way round when clockwise
// (start and end swap, as device arcs and EPS arcs only run
// counter-clockwise); a pie or sector when filled.
#include "core/Cmplx.h"
#include "platform/Rect.h"

class CDC;
class CEps;
struct ShapeStyle;

// The device arc or pie on the circle's box, drawn in the current pen and
// brush.
void DrawDeviceArc(CDC* dc, const CRect& box, const Ccmplx& start, const Ccmplx& end, bool clockwise, bool filled);
// The arc of the given radius in EPS, in the style's pen and fill.
void WriteEpsArc(CEps* eps, const ShapeStyle& style, const Ccmplx& centre, double radius, const Ccmplx& start,
                 const Ccmplx& end, bool clockwise, bool filled);
// Ends the current path and strokes it, filled as well when asked.
void EndPathAndPaint(CDC* dc, bool filled);
