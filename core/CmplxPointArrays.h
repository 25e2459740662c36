#pragma once
// In-place transforms of arrays of points, the exact integer key of a point,
// and the drawing of point arrays as device-context paths.
//
// Drawing maps world points to device pixels with the current sheet mapping
// and goes through one shared device-point buffer: these functions are not
// reentrant.
#include "core/Cmplx.h"
#include "core/ListRows.h"
#include "platform/CString.h"
#include "platform/Messages.h"
#include "platform/Rect.h"
#include "platform/StringIds.h"

class CDC;

Ccmplx operator/(const Ccmplx& z, const double& d);

// --- Transforms (in place over the n points) ---------------------------------

void TranslatePoints(Ccmplx* pts, int n, const Ccmplx& v);
// Counter-clockwise by angle radians about C.
void RotatePoints(Ccmplx* pts, int n, const Ccmplx& c, const double& angle);
void HomothetyPoints(Ccmplx* pts, int n, const Ccmplx& c, const double& k);
// Reflection in the line AB.
void ReflectPoints(Ccmplx* pts, int n, const Ccmplx& a, const Ccmplx& b);
// dst[i] = src[i] + v turned about C; src and dst may be the same array.
void TranslateRotatePoints(const Ccmplx* src, Ccmplx* dst, int n, const Ccmplx& v, const Ccmplx& c,
                           const double& angle);
void ReversePoints(Ccmplx* pts, int n);
// The last point becomes the first.
void RotatePointOrderRight(Ccmplx* pts, int n);
void SwapPoints(Ccmplx& a, Ccmplx& b);

// --- Exact keys ----------------------------------------------------------------
// (trunc x, trunc(frac x * 2e8), trunc y, trunc(frac y * 2e8)).

// False when a coordinate does not fit (SplitFixedPoint); out is filled even so.
bool PointToIntKey(const Ccmplx& p, int out[4]);
void IntKeyToPoint(const int key[4], Ccmplx& out);

// --- Drawing -----------------------------------------------------------------------
// Fewer than two points draw nothing.

// The shared buffer of at least n device points, grown (never shrunk) on
// demand; null when it cannot be provided. Valid until the next call.
CPoint* DevicePointBuffer(int n);
// The device pixel of a world point under the current sheet mapping.
CPoint WorldToDevicePoint(const Ccmplx& p);

// One path: a polyline through the points, closed (stroked and filled) or
// open (stroked).
void DrawPolylinePoints(const Ccmplx* pts, CDC* dc, int n, bool closed);
// A path from the last point down to the first; closed, stroked and filled
// when fill, else open and stroked.
void DrawPolygonPath(const Ccmplx* pts, CDC* dc, int n, bool fill);
void DrawPolygonFilled(const Ccmplx* pts, CDC* dc, int n);
// The same path closed and stroked only.
void DrawPolygonOutline(const Ccmplx* pts, CDC* dc, int n);
void DrawPolylinePath(const Ccmplx* pts, CDC* dc, int n);
// Appends to the current path the quadratic Bezier arc from ctrl[0] to
// ctrl[2] with control point ctrl[1], as steps straight pieces (steps + 1
// device points, the last exactly ctrl[2]). steps below 1 appends nothing.
void QuadBezierPolylineTo(CDC* dc, const Ccmplx ctrl[3], int steps);
// The quadratic spline through the midpoints of the control polygon.
void DrawQuadSplinePath(CDC* dc, const Ccmplx* ctrl, int n, int steps, bool closed);
// A cross of half-size a at a device point, in the current pen.
void DrawCrossMark(CDC* dc, const POINT& p, int a);
// The cross of half-size 4 in the stock black pen; the pen is restored.
void DrawBlackCrossMark(CDC* dc, const POINT& p);

// --- Listing -------------------------------------------------------------------

// Two rows (x and y) for each of pts[start .. start + n - 1], labelled with
// text 760 formatted with the index; returns the number of rows, 2 n.
template <class ListBox>
int AddPointListRows(ListBox& list, const Ccmplx* pts, int start, int n)
{
    const CString format = LoadResString(kPointRowLabelText);
    int rows = 0;
    for (int i = start; i < start + n; ++i) {
        CString label;
        label.Format(format, i);
        AddListRowPoint(list, label, '=', pts[i]);
        rows += 2;
    }
    return rows;
}
