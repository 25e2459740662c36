/*
 * Converts device pixels and rectangles to world measures with the shared sheet mapping as it
 * stands at the call, so results go stale when that mapping changes.
 */
#include "core/WorldHelpers.h"

#include "core/Tolerance.h"

bool IsInsideWorldRectXY(const double xy[2])
{
    return s_worldCorner1.x < xy[0] && xy[0] < s_worldCorner2.x && s_worldCorner2.y < xy[1] &&
           xy[1] < s_worldCorner1.y;
}

double* PixelsToWorldLength(int pixels, double* out)
{
    *out = pixels * s_unitsPerPixelX;
    return out;
}

void PixelsToWorldVector(int dx, int dy, Ccmplx* out)
{
    *out = Ccmplx(dx * s_unitFactor / s_scaleX, dy * s_unitFactor / s_scaleY);
}

void RectToWorldCorners(const CRect& r, Ccmplx& topLeft, Ccmplx& bottomRight)
{
    topLeft = DeviceToWorld(r.left, r.top);
    bottomRight = DeviceToWorld(r.right, r.bottom);
}

void RectToWorldRect(const CRect& r, Ccmplx& corner, Ccmplx& opposite)
{
    // A zero factor counts as 1, avoiding the division by zero; with factor 2, opposite lies
    // halfway along the diagonal.
    const double g = s_unitFactor != 0 ? s_unitFactor : 1.0;
    corner = DeviceToWorld(r.left, r.top);
    opposite = corner + (1.0 / g) * (DeviceToWorld(r.right, r.bottom) - corner);
}
