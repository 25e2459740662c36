#include "core/WorldRect.h"

#include <climits>
#include <cmath>

#include "core/Tolerance.h"

namespace {

// TruncateToInt, inline: the recomputation and the painting map two corners
// of every object they visit.
inline int WorldRectTruncate(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (x <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(x);
}

} // namespace

CRect WorldRectToDevice(const Ccmplx& a, const Ccmplx& b)
{
    // The same expressions as WorldToDevicePoint, so that both agree to the pixel.
    return CRect(WorldRectTruncate(s_scaleX * a.x + s_originX + 0.5), WorldRectTruncate(s_originY - s_scaleY * a.y + 0.5),
                 WorldRectTruncate(s_scaleX * b.x + s_originX + 0.5), WorldRectTruncate(s_originY - s_scaleY * b.y + 0.5));
}
