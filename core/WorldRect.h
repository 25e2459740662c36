#pragma once
// World points to device rectangles under the current sheet mapping.
#include "core/Cmplx.h"
#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "platform/Rect.h"

// The device rectangle spanned by two world points: x' = int(sx x + ox + 0.5),
// y' = int(oy - sy y + 0.5); not normalised. Inline: the recomputation and
// the painting map two corners of every object they visit.
inline CRect WorldRectToDevice(const Ccmplx& a, const Ccmplx& b)
{
    // The expressions of WorldToDevicePoint, written out.
    return CRect(TruncateToInt(s_scaleX * a.x + s_originX + 0.5), TruncateToInt(s_originY - s_scaleY * a.y + 0.5),
                 TruncateToInt(s_scaleX * b.x + s_originX + 0.5), TruncateToInt(s_originY - s_scaleY * b.y + 0.5));
}
