#pragma once
// Axis-parallel rectangles in world coordinates (y up): clipping lines and
// rays to them, containment, bounding boxes, the rule by which a dragged
// point moves the nearer edges of a box, and the device rectangles of a point
// or a circle.
//
// A rectangle is given by its top-left corner TL = (min x, max y) and its
// bottom-right corner BR = (max x, min y); its sides are taken in the order
// top, right, bottom, left. Text boxes store their second corner as an offset
// scaled by the unit factor g: the box is (A, A + g (B - A)).
#include "core/Cmplx.h"
#include "core/RealFunctions.h"

class CRect;

// A device rectangle (0, 0, 0, 0) that stands for no rectangle.
extern const CRect s_emptyRect;

// --- Clipping -------------------------------------------------------------------

// The two points where the line AB crosses the border, ordered along A -> B.
// A corner met by two sides counts once. Outputs not found are left as they
// were.
void ClipLineToRect(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, Ccmplx out[2]);
// out[0] = A; out[1] = the border point on B's side of A (the first when
// both are).
void ClipRayToRect(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, Ccmplx out[2]);
// The parameters along AB of the border points.
void ClipLineToRectParams(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, double t[2]);
// P becomes the point where the line L leaves the visible world rectangle
// farther from P.
void FartherViewBoundaryPoint(Ccmplx& p, const Ccmplx line[2]);

// --- Containment and equality ---------------------------------------------------

// Strictly inside: the border is outside.
bool IsInsideRect(const Ccmplx& p, const Ccmplx& tl, const Ccmplx& br);
bool IsInsideStoredBox(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b);
bool CoincidesWithAnyOfFour(const Ccmplx& p, const Ccmplx pts[4]);
// pts: a quadrilateral with its first corner repeated at the end. True when
// P and Q both lie on the line of one of its sides.
bool BothOnOneSideLine(const Ccmplx& p, const Ccmplx& q, const Ccmplx pts[5]);

// --- Bounds (n >= 1) -------------------------------------------------------------

// tl and br may be points of pts.
void PolylineBounds(const Ccmplx* pts, int n, Ccmplx& tl, Ccmplx& br);
// Inline: the box of every figure recomputed grows through them.
inline void ExtendTopLeft(const Ccmplx& p, Ccmplx& tl)
{
    const Ccmplx q = p;
    tl.x = MinOf(tl.x, q.x);
    tl.y = MaxOf(tl.y, q.y);
}
inline void ExtendBottomRight(const Ccmplx& p, Ccmplx& br)
{
    const Ccmplx q = p;
    br.x = MaxOf(br.x, q.x);
    br.y = MinOf(br.y, q.y);
}
// A and B become the corners of the box of the four points.
void BoundsOfFourPoints(Ccmplx& a, Ccmplx& b, const Ccmplx& c, const Ccmplx& d);

// --- Edge drags ------------------------------------------------------------------

// The nearer vertical and the nearer horizontal edge move through P (a tie
// moves the right and the top edge).
void MoveNearestRectEdges(const Ccmplx& p, Ccmplx& tl, Ccmplx& br);
// The same with P first brought onto the diagonal, so the box keeps its shape.
void MoveRectEdgesAlongDiagonal(const Ccmplx& p, Ccmplx& tl, Ccmplx& br);
// The same rule on a box stored as (A, B) with the scaled second corner.
void ResizeRectToPoint(const Ccmplx& p, Ccmplx& a, Ccmplx& b);
// B becomes A + g (B - A).
void ExpandStoredCorner(const Ccmplx& a, Ccmplx& b);

// --- Device rectangles ---------------------------------------------------------

// (x', y', x' + w, y' + h) for the device point (x', y') of P.
void DeviceRectAtPoint(CRect& out, const Ccmplx& p, int w, int h);
void DeviceRectOfCircle(CRect& out, const Ccmplx& c, const double& r);
