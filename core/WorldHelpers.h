#pragma once
// World measures of device pixels and rectangles under the current sheet
// mapping, for the dialogs and the construction builder.
#include "core/Cmplx.h"
#include "platform/Rect.h"

// s_worldCorner1.x < xy[0] < s_worldCorner2.x and
// s_worldCorner2.y < xy[1] < s_worldCorner1.y, all strict.
bool IsInsideWorldRectXY(const double xy[2]);
// *out := the world length of pixels on the horizontal scale; returns out.
double* PixelsToWorldLength(int pixels, double* out);
// *out := (dx * s_unitFactor / sx, dy * s_unitFactor / sy).
void PixelsToWorldVector(int dx, int dy, Ccmplx* out);
// The world points of the rectangle's top-left and bottom-right corners.
void RectToWorldCorners(const CRect& r, Ccmplx& topLeft, Ccmplx& bottomRight);
// The corners of a box (a text's, a list's) shown over the rectangle:
// corner := the world point of the top-left; opposite := corner + the
// rectangle's diagonal in world units over s_unitFactor, as a box keeps its
// far corner in the reduced scale it is drawn from (A to A + g (B - A)).
void RectToWorldRect(const CRect& r, Ccmplx& corner, Ccmplx& opposite);
