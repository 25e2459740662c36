/*
 * Inverts a small square around a vertex; a world point is converted to device coordinates first.
 */
#include "objects/SelectionGrip.h"

#include "core/CmplxPointArrays.h"
#include "platform/DC.h"

void DrawSelectionGrip(CDC* dc, const POINT& device)
{
    // Three pixels either side of the centre: x = 10 covers 7 to 13.
    dc->PatBlt(SaturatedSub(device.x, 3), SaturatedSub(device.y, 3), 7, 7, DSTINVERT);
}

void DrawSelectionGrip(CDC* dc, const Ccmplx& world) { DrawSelectionGrip(dc, WorldToDevicePoint(world)); }
