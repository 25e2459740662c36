/*
 * Transforms arrays of points, turns a point into four integers and back, and draws point arrays
 * as device-context paths. Drawing sends each world point through WorldToDevicePoint, then either
 * gathers the pixels in one static buffer or passes them straight to MoveTo and LineTo. Path
 * routines keep one order: begin the path, trace it, close the figure if wanted, end the path,
 * then stroke or fill it. Closing has to come before EndPath, and stroking after it.
 */
#include "core/CmplxPointArrays.h"

#include <cmath>
#include <memory>
#include <new>

#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "platform/Saturating.h"
#include "platform/DC.h"

Ccmplx operator/(const Ccmplx& z, const double& d) { return {z.x / d, z.y / d}; }

void TranslatePoints(Ccmplx* pts, int n, const Ccmplx& v)
{
    for (int i = 0; i < n; ++i)
        pts[i] += v;
}

void RotatePoints(Ccmplx* pts, int n, const Ccmplx& c, const double& angle)
{
    for (int i = 0; i < n; ++i)
        pts[i] = pts[i].RotateAbout(c, angle);
}

void HomothetyPoints(Ccmplx* pts, int n, const Ccmplx& c, const double& k)
{
    for (int i = 0; i < n; ++i)
        Homothety(pts[i], pts[i], c, k);
}

void ReflectPoints(Ccmplx* pts, int n, const Ccmplx& a, const Ccmplx& b)
{
    for (int i = 0; i < n; ++i)
        ReflectInLine(pts[i], pts[i], a, b);
}

void TranslateRotatePoints(const Ccmplx* src, Ccmplx* dst, int n, const Ccmplx& v, const Ccmplx& c,
                           const double& angle)
{
    // The shift comes first, so c is the centre for the shifted points and is not moved by v
    // itself. Each result depends on src[i] alone, which is why working in place gives the same
    // answer.
    for (int i = 0; i < n; ++i)
        dst[i] = (src[i] + v).RotateAbout(c, angle);
}

void ReversePoints(Ccmplx* pts, int n)
{
    // Stopping at n / 2 keeps pairs from being swapped back. With n = 5 the pairs are 0-4 and 1-3,
    // and the middle point stays.
    for (int i = 0; i < n / 2; ++i)
        SwapPoints(pts[i], pts[n - 1 - i]);
}

void RotatePointOrderRight(Ccmplx* pts, int n)
{
    if (n < 2)
        return;
    const Ccmplx last = pts[n - 1];
    // Runs from the top down so that each point is read before it is overwritten: A B C becomes A
    // A B, and the saved C then goes in front.
    for (int i = n - 1; i > 0; --i)
        pts[i] = pts[i - 1];
    pts[0] = last;
}

void SwapPoints(Ccmplx& a, Ccmplx& b)
{
    const Ccmplx t = a;
    a = b;
    b = t;
}

bool PointToIntKey(const Ccmplx& p, int out[4])
{
    // Both halves are computed before they are combined; calling them inside the && would leave
    // out[2] and out[3] unset when x does not fit.
    const bool xFits = SplitFixedPoint(p.x, out[0], out[1]);
    const bool yFits = SplitFixedPoint(p.y, out[2], out[3]);
    return xFits && yFits;
}

void IntKeyToPoint(const int key[4], Ccmplx& out)
{
    JoinFixedPoint(key[0], key[1], out.x);
    JoinFixedPoint(key[2], key[3], out.y);
}

// --- Drawing -------------------------------------------------------------------

namespace {

std::unique_ptr<CPoint[]> s_devicePoints;
int s_devicePointCapacity = 0;

Ccmplx Midpoint(const Ccmplx& a, const Ccmplx& b) { return 0.5 * (a + b); }

// The path from the last point down to the first.
void TracePolygonBackwards(const Ccmplx* pts, CDC* dc, int n)
{
    // Leaves the path open and unfinished, so the caller decides whether to close the figure and
    // must call EndPath. n must be at least 1.
    dc->BeginPath();
    dc->MoveTo(WorldToDevicePoint(pts[n - 1]));
    for (int k = n - 2; k >= 0; --k)
        dc->LineTo(WorldToDevicePoint(pts[k]));
}

} // namespace

CPoint* DevicePointBuffer(int n)
{
    if (n <= s_devicePointCapacity)
        return s_devicePoints.get();
    // The old buffer and its capacity are replaced only once the new one exists, so a failed
    // request leaves them usable. Earlier pixels are not carried over.
    std::unique_ptr<CPoint[]> grown(new (std::nothrow) CPoint[static_cast<size_t>(n)]);
    if (!grown)
        return nullptr;
    s_devicePoints = std::move(grown);
    s_devicePointCapacity = n;
    return s_devicePoints.get();
}

CPoint WorldToDevicePoint(const Ccmplx& p)
{
    // The added 0.5 turns rounding down into rounding to the nearest pixel: 7.6 becomes 8.1 and
    // gives 8. y is subtracted from the origin because world y runs opposite to device y.
    return CPoint(RoundDownToInt(s_scaleX * p.x + s_originX + 0.5),
                  RoundDownToInt(s_originY - s_scaleY * p.y + 0.5));
}

void DrawPolylinePoints(const Ccmplx* pts, CDC* dc, int n, bool closed)
{
    if (n < 2)
        return;
    // A closed figure needs one more slot for the repeated first point: a triangle takes four.
    const int count = closed ? n + 1 : n;
    CPoint* device = DevicePointBuffer(count);
    if (!device)
        return;
    for (int i = 0; i < n; ++i)
        device[i] = WorldToDevicePoint(pts[i]);
    if (closed)
        device[n] = device[0];
    dc->BeginPath();
    dc->Polyline(device, count);
    // Repeating the first point only brings the line back; CloseFigure makes the pen join the two
    // ends there instead of capping them.
    if (closed)
        dc->CloseFigure();
    dc->EndPath();
    if (closed)
        dc->StrokeAndFillPath();
    else
        dc->StrokePath();
}

void DrawPolygonPath(const Ccmplx* pts, CDC* dc, int n, bool fill)
{
    if (n < 2)
        return;
    TracePolygonBackwards(pts, dc, n);
    if (fill) {
        dc->CloseFigure();
        dc->EndPath();
        dc->StrokeAndFillPath();
    } else {
        dc->EndPath();
        dc->StrokePath();
    }
}

void DrawPolygonFilled(const Ccmplx* pts, CDC* dc, int n) { DrawPolygonPath(pts, dc, n, true); }

// Unlike DrawPolygonPath without fill, this draws the edge between the first and last points too.
void DrawPolygonOutline(const Ccmplx* pts, CDC* dc, int n)
{
    if (n < 2)
        return;
    TracePolygonBackwards(pts, dc, n);
    dc->CloseFigure();
    dc->EndPath();
    dc->StrokePath();
}

void DrawPolylinePath(const Ccmplx* pts, CDC* dc, int n) { DrawPolygonPath(pts, dc, n, false); }

void QuadBezierPolylineTo(CDC* dc, const Ccmplx ctrl[3], int steps)
{
    if (steps < 1)
        return;
    const Ccmplx& p0 = ctrl[0];
    const Ccmplx& p1 = ctrl[1];
    const Ccmplx& p2 = ctrl[2];
    // Forward differences of B(t) = (1 - t)^2 P0 + 2 t (1 - t) P1 + t^2 P2.
    const double h = 1.0 / steps;
    // first is B(h) - B(0) and second the constant change between successive steps, so each point
    // costs two additions. With values 0, 1, 4 and two steps, first is 1.5 and second 1: the
    // positions run 0, 1.5, 4.
    Ccmplx first = (h * h - 2 * h) * p0 + (2 * (h - h * h)) * p1 + (h * h) * p2;
    const Ccmplx second = (2 * h * h) * (p0 - 2.0 * p1 + p2);
    CPoint* device = DevicePointBuffer(steps + 1);
    if (!device)
        return;
    device[0] = WorldToDevicePoint(p0);
    Ccmplx position = p0;
    for (int k = 1; k < steps; ++k) {
        position += first;
        first += second;
        device[k] = WorldToDevicePoint(position);
    }
    device[steps] = WorldToDevicePoint(p2); // the end is exact, not accumulated
    // PolylineTo starts from the current position and moves it to the last point, which lets
    // successive arcs join up in one path.
    dc->PolylineTo(device, steps + 1);
}

void DrawQuadSplinePath(CDC* dc, const Ccmplx* ctrl, int n, int steps, bool closed)
{
    if (n < 2)
        return;
    dc->BeginPath();
    dc->MoveTo(WorldToDevicePoint(Midpoint(ctrl[0], ctrl[1])));
    // Neighbouring arcs meet at the midpoint of a control edge and both run along that edge there,
    // so the curve has no corner. An open spline therefore starts and ends at midpoints, not at
    // the outer control points.
    for (int i = 1; i <= n - 2; ++i) {
        const Ccmplx piece[3] = {Midpoint(ctrl[i - 1], ctrl[i]), ctrl[i], Midpoint(ctrl[i], ctrl[i + 1])};
        QuadBezierPolylineTo(dc, piece, steps);
    }
    // The loop leaves out the arcs around the last and first control points. These two bring the
    // curve back to its starting midpoint: a closed square has 2 + 2 arcs.
    if (closed) {
        const Ccmplx& last = ctrl[n - 1];
        const Ccmplx toFirst[3] = {Midpoint(ctrl[n - 2], last), last, Midpoint(last, ctrl[0])};
        QuadBezierPolylineTo(dc, toFirst, steps);
        const Ccmplx aroundFirst[3] = {Midpoint(last, ctrl[0]), ctrl[0], Midpoint(ctrl[0], ctrl[1])};
        QuadBezierPolylineTo(dc, aroundFirst, steps);
    }
    dc->EndPath();
    if (closed)
        dc->StrokeAndFillPath();
    else
        dc->StrokePath();
}

void DrawCrossMark(CDC* dc, const POINT& p, int a)
{
    // LineTo does not draw its end pixel, so the extra 1 makes the arms equal: x = 10 and a = 4
    // cover 6 to 14.
    dc->MoveTo(SaturatedSub(p.x, a), p.y);
    dc->LineTo(SaturatedAdd(SaturatedAdd(p.x, a), 1), p.y);
    dc->MoveTo(p.x, SaturatedSub(p.y, a));
    dc->LineTo(p.x, SaturatedAdd(SaturatedAdd(p.y, a), 1));
}

void DrawBlackCrossMark(CDC* dc, const POINT& p)
{
    // The caller's pen is kept and selected again after the cross is drawn.
    const CPen previous = dc->SelectObject(CPen::Stock(BLACK_PEN));
    DrawCrossMark(dc, p, 4);
    dc->SelectObject(previous);
}
