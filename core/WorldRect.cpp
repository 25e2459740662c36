#include "core/WorldRect.h"

#include "core/RealFunctions.h"
#include "core/Tolerance.h"

CRect WorldRectToDevice(const Ccmplx& a, const Ccmplx& b)
{
    // The expressions of WorldToDevicePoint, written out: the recomputation
    // and the painting map two corners of every object they visit.
    return CRect(TruncateToInt(s_scaleX * a.x + s_originX + 0.5), TruncateToInt(s_originY - s_scaleY * a.y + 0.5),
                 TruncateToInt(s_scaleX * b.x + s_originX + 0.5), TruncateToInt(s_originY - s_scaleY * b.y + 0.5));
}
