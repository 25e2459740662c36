// Lines, shapes, paths and area fills of CDC: the device-context geometry turned into device
// paths for the device to render.
#include <cmath>
#include <numbers>

#include "platform/DC.h"
#include "platform/DCState.h"

namespace {

QPointF Pt(const POINT& p) { return QPointF(p.x, p.y); }

// Copies points for Trace. Callers trace before they check their arguments, so null points or a
// negative count must be accepted here; both give an empty vector.
std::vector<CPoint> ToVector(const POINT* points, int count)
{
    std::vector<CPoint> v;
    for (int i = 0; points != nullptr && i < count; ++i)
        v.emplace_back(points[i]);
    return v;
}

std::vector<CPoint> Corners(const RECT& r)
{
    return {CPoint(r.left, r.top), CPoint(r.right, r.bottom)};
}

// The figure of a bounding box: corners at pixel positions, right and bottom
// edges excluded.
QRectF ShapeBox(int left, int top, int right, int bottom)
{
    // Corners given in reverse order describe the same figure.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // Left 10 and right 20 give a width of 9, so the outline runs from 10 to 19. The maximum with
    // zero keeps a box with equal edges from getting a width of -1.
    return QRectF(left, top, std::max(0.0, ExactSpan(left, right) - 1), std::max(0.0, ExactSpan(top, bottom) - 1));
}

// One figure through the points: a move to the first, a line to each of the rest.
void AddPolyline(QPainterPath& p, const POINT* points, int count)
{
    // The first point is read without a check, so count must be at least 1; DrawPolyline and
    // AddFigures both insist on 2.
    p.moveTo(Pt(points[0]));
    for (int i = 1; i < count; ++i)
        p.lineTo(Pt(points[i]));
}

// Bezier pieces of three points each, on from the path's current point.
void AddBeziers(QPainterPath& p, const POINT* points, int count)
{
    // The bound leaves out an incomplete last piece: with a count of 7, pieces start at 0 and 3
    // and point 6 is ignored.
    for (int i = 0; i + 2 < count; i += 3)
        p.cubicTo(Pt(points[i]), Pt(points[i + 1]), Pt(points[i + 2]));
}

// Consecutive figures of counts[k] points each; false when one has fewer than two.
template <typename Count>
bool AddFigures(QPainterPath& p, const POINT* points, const Count* counts, int figures, bool closed)
{
    const POINT* at = points;
    for (int k = 0; k < figures; ++k) {
        // The cast also catches oversized DWORD counts: 0xFFFFFFFF becomes -1 and fails the next
        // test.
        const auto n = static_cast<int>(counts[k]);
        // Figures added before the bad one stay in p; DrawFigures then drops the whole path, so
        // nothing is drawn.
        if (n < 2)
            return false;
        AddPolyline(p, at, n);
        if (closed)
            p.closeSubpath();
        // With counts 3 and 4 the second figure starts at points[3]. The array must hold as many
        // points as the counts add up to.
        at += n;
    }
    return true;
}

enum ArcKind { arcOpen, arcPie, arcChord };

// Only the directions of start and end from the centre matter; neither point has to lie on the
// ellipse.
QPainterPath ArcPath(int kind, bool counterClockwise, const RECT& r, const POINT& start,
                     const POINT& end)
{
    const QRectF box = ShapeBox(r.left, r.top, r.right, r.bottom);
    const QPointF c = box.center();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    // QPainterPath takes the ellipse's parametric angle (degrees, counter-
    // clockwise on the screen); the ray towards a point meets the ellipse at
    // the parameter below.
    const auto angleOf = [&](const POINT& p) {
        const double dx = p.x - c.x();
        const double dy = p.y - c.y();
        // A point on the centre has no direction and is taken as angle 0, the right-hand end of
        // the ellipse.
        if (dx == 0 && dy == 0)
            return 0.0;
        // dy is negated because y grows downwards. Scaling by the opposite radius turns the ray
        // into the parameter: with rx 20, ry 10 and an offset of (20, -10), both arguments are 200
        // and the result is 45 degrees, though the ray itself rises only about 27.
        return std::atan2(-dy * rx, dx * ry) * 180.0 / std::numbers::pi;
    };
    const double a0 = angleOf(start);
    const double a1 = angleOf(end);
    double sweep;
    if (counterClockwise) {
        // The angles lie within -180 to 180, so adding 720 keeps the dividend positive and the
        // remainder between 0 and 360. From 90 to 0 this gives 630 mod 360, a sweep of 270.
        sweep = std::fmod(a1 - a0 + 720.0, 360.0);
        // Equal directions mean the whole ellipse, not an empty arc.
        if (sweep < 1e-9)
            sweep = 360.0;
    } else {
        // arcTo turns clockwise for a negative sweep. From 90 to 0 this gives 810 mod 360, so -90,
        // the other part of the ellipse.
        sweep = -std::fmod(a0 - a1 + 720.0, 360.0);
        if (sweep > -1e-9)
            sweep = -360.0;
    }
    QPainterPath p;
    if (kind == arcPie) {
        // Starting at the centre makes arcTo draw the first radius to the start of the arc;
        // closing the figure draws the second.
        p.moveTo(c);
        p.arcTo(box, a0, sweep);
        p.closeSubpath();
    } else {
        // Without this move, arcTo would add a line from the path's origin to the start of the
        // arc.
        p.arcMoveTo(box, a0);
        p.arcTo(box, a0, sweep);
        if (kind == arcChord)
            p.closeSubpath();
    }
    return p;
}

} // namespace

// --- Helpers ---------------------------------------------------------------

bool CDC::DrawShape(const QPainterPath& logicalPath, bool stroke, bool fill)
{
    // Geometry is mapped with the transform in force now, also while a path is being recorded. In
    // that case stroke and fill are ignored: the later StrokePath, FillPath or StrokeAndFillPath
    // decides them.
    QPainterPath device = LogicalToDevice().map(logicalPath);
    if (m_impl->inPath) {
        AddToPath(device, false);
        return true;
    }
    device.setFillRule(m_impl->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    RenderPath(device, stroke, fill);
    return true;
}

// Adds device geometry to the recorded path. Joining continues the current figure through
// connectPath; otherwise the geometry goes in as figures of its own. Both go through MakePath, so
// that points still waiting in pending come first and the order is kept.
void CDC::AddToPath(const QPainterPath& devicePath, bool joinCurrent)
{
    Impl& m = *m_impl;
    if (joinCurrent)
        m.MakePath().connectPath(devicePath);
    else
        m.MakePath().addPath(devicePath);
    // After a separate shape no figure is open, so the next LineTo starts from the current
    // position and not from where the shape ended.
    m.figureOpen = joinCurrent;
}

bool CDC::DrawFromPosition(const QPainterPath& logicalPath, const POINT& end)
{
    Impl& m = *m_impl;
    // Callers build logicalPath from the old position first, so it can be replaced here.
    m.state.position = end;
    if (m.inPath) {
        const QPainterPath device = LogicalToDevice().map(logicalPath);
        // Element 0 is the old position in device units. connectPath needs a figure standing there
        // to continue from.
        if (!m.figureOpen)
            m.PathMoveTo(device.elementAt(0));
        AddToPath(device, true);
        return true;
    }
    return DrawShape(logicalPath, true, false);
}

bool CDC::DrawArc(const char* op, int kind, const RECT& box, const POINT& start, const POINT& end)
{
    if (m_tracing)
        Trace(op, {CPoint(box.left, box.top), CPoint(box.right, box.bottom), start, end});
    const bool counterClockwise = m_impl->state.arcDirection == AD_COUNTERCLOCKWISE;
    // An open arc is only stroked; pies and chords are closed figures and are filled too.
    return DrawShape(ArcPath(kind, counterClockwise, box, start, end), true, kind != arcOpen);
}

// --- Lines -----------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    if (m_tracing)
        Trace("MoveTo", {CPoint(x, y)});
    Impl& m = *m_impl;
    const CPoint old = m.state.position;
    m.state.position = CPoint(x, y);
    // The position is kept in logical units, the recorded path in device units. While recording,
    // the move also opens a figure, so a following LineTo adds only its end point.
    if (m.inPath) {
        m.PathMoveTo(LogicalPointToDevice(x, y));
        m.figureOpen = true;
    }
    return old;
}

CPoint CDC::GetCurrentPosition() const { return m_impl->state.position; }

bool CDC::LineTo(int x, int y)
{
    if (m_tracing)
        Trace("LineTo", {CPoint(x, y)});
    Impl& m = *m_impl;
    // The start must be taken from the position before it is overwritten at the end.
    const QPointF from = LogicalPointToDevice(m.state.position.x, m.state.position.y);
    const QPointF to = LogicalPointToDevice(x, y);
    if (m.inPath) {
        // No figure is open right after BeginPath, CloseFigure or a whole shape. The move then
        // starts one at the current position; otherwise the line would run on from the path's last
        // point.
        if (!m.figureOpen)
            m.PathMoveTo(from);
        m.PathLineTo(to);
        // RenderLine gets the first try at the mapped segment; when it returns false, the same
        // segment is drawn as a general path.
        m.figureOpen = true;
    } else if (!RenderLine(from, to)) {
        QPainterPath p;
        p.moveTo(Pt(m.state.position));
        p.lineTo(x, y);
        RenderPath(LogicalToDevice().map(p), true, false);
    }
    m.state.position = CPoint(x, y);
    return true;
}

bool CDC::DrawPolyline(const char* op, const POINT* points, int count, bool closed)
{
    if (m_tracing)
        Trace(op, ToVector(points, count));
    // closed decides two things below: whether the last point is joined to the first, and whether
    // the figure is filled.
    if (points == nullptr || count < 2)
        return false;
    QPainterPath p;
    AddPolyline(p, points, count);
    if (closed)
        p.closeSubpath();
    return DrawShape(p, true, closed);
}

template <typename Count>
bool CDC::DrawFigures(const char* op, const POINT* points, const Count* counts, int figures, bool closed)
{
    // Only the number of figures is traced, as points and counts are not yet checked.
    if (m_tracing)
        Trace(op, {}, figures);
    if (points == nullptr || counts == nullptr || figures < 1)
        return false;
    QPainterPath p;
    if (!AddFigures(p, points, counts, figures, closed))
        return false;
    // All figures share one path, so the fill mode works across them: under ALTERNATE, a polygon
    // inside another leaves a hole.
    return DrawShape(p, true, closed);
}

bool CDC::Polyline(const POINT* points, int count) { return DrawPolyline("Polyline", points, count, false); }

bool CDC::PolylineTo(const POINT* points, int count)
{
    if (m_tracing)
        Trace("PolylineTo", ToVector(points, count));
    if (points == nullptr || count < 1)
        return false;
    // The current position is the first vertex, so a single point is enough here, while Polyline
    // needs two.
    QPainterPath p(Pt(m_impl->state.position));
    for (int i = 0; i < count; ++i)
        p.lineTo(Pt(points[i]));
    return DrawFromPosition(p, points[count - 1]);
}

bool CDC::PolyPolyline(const POINT* points, const DWORD* counts, int polylines)
{
    return DrawFigures("PolyPolyline", points, counts, polylines, false);
}

bool CDC::PolyBezier(const POINT* points, int count)
{
    if (m_tracing)
        Trace("PolyBezier", ToVector(points, count));
    // One start point plus three points for each piece: 4, 7 and 10 are valid counts, 5 and 6 are
    // not.
    if (points == nullptr || count < 4 || (count - 1) % 3 != 0)
        return false;
    QPainterPath p(Pt(points[0]));
    AddBeziers(p, points + 1, count - 1);
    return DrawShape(p, true, false);
}

bool CDC::PolyBezierTo(const POINT* points, int count)
{
    if (m_tracing)
        Trace("PolyBezierTo", ToVector(points, count));
    // The current position serves as the start point, so the count must be a plain multiple of
    // three.
    if (points == nullptr || count < 3 || count % 3 != 0)
        return false;
    QPainterPath p(Pt(m_impl->state.position));
    AddBeziers(p, points, count);
    return DrawFromPosition(p, points[count - 1]);
}

// --- Shapes ----------------------------------------------------------------

bool CDC::Polygon(const POINT* points, int count) { return DrawPolyline("Polygon", points, count, true); }

bool CDC::PolyPolygon(const POINT* points, const int* counts, int polygons)
{
    return DrawFigures("PolyPolygon", points, counts, polygons, true);
}

bool CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (m_tracing)
        Trace("Rectangle", {CPoint(left, top), CPoint(right, bottom)});
    const QRectF box = ShapeBox(left, top, right, bottom);
    QPainterPath p(box.topLeft());
    p.lineTo(box.topRight());
    p.lineTo(box.bottomRight());
    p.lineTo(box.bottomLeft());
    p.closeSubpath();
    return DrawShape(p, true, true);
}

bool CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (m_tracing)
        Trace("Ellipse", {CPoint(left, top), CPoint(right, bottom)});
    const QRectF box = ShapeBox(left, top, right, bottom);
    // While a path is recorded the ellipse must go into it, so the direct route is skipped.
    if (!m_impl->inPath) {
        const QTransform toDevice = LogicalToDevice();
        // Up to TxScale the transform only moves and scales, so the mapped box still bounds an
        // upright ellipse. Under rotation or shear, or when RenderEllipse returns false, the path
        // below is used.
        if (toDevice.type() <= QTransform::TxScale && RenderEllipse(toDevice.mapRect(box)))
            return true;
    }
    QPainterPath p;
    p.addEllipse(box);
    return DrawShape(p, true, true);
}

bool CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return DrawArc("Arc", arcOpen, CRect(left, top, right, bottom), CPoint(xStart, yStart),
                   CPoint(xEnd, yEnd));
}
bool CDC::Arc(const RECT& r, const POINT& s, const POINT& e)
{
    return Arc(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
}

bool CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return DrawArc("Pie", arcPie, CRect(left, top, right, bottom), CPoint(xStart, yStart),
                   CPoint(xEnd, yEnd));
}
bool CDC::Pie(const RECT& r, const POINT& s, const POINT& e)
{
    return Pie(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
}

bool CDC::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return DrawArc("Chord", arcChord, CRect(left, top, right, bottom), CPoint(xStart, yStart),
                   CPoint(xEnd, yEnd));
}
bool CDC::Chord(const RECT& r, const POINT& s, const POINT& e)
{
    return Chord(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
}

// --- Areas -----------------------------------------------------------------

void CDC::FillSolidRect(const RECT& r, COLORREF color)
{
    if (m_tracing)
        Trace("FillSolidRect", Corners(r), color);
    // A rectangle with reversed edges counts as empty and is dropped; PatBlt normalizes it
    // instead.
    if (CRect(r).IsRectEmpty())
        return;
    // The colour goes in through a temporary brush, so the selected brush stays as it is.
    RenderArea(kvl_dc::RectPath(LogicalToDevice(), r), CBrush(color), PATCOPY);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    FillSolidRect(CRect(CPoint(x, y), CSize(cx, cy)), color);
}

void CDC::FillRect(const RECT& r, const CBrush& brush)
{
    if (m_tracing)
        Trace("FillRect", Corners(r), brush.GetColor());
    // A brush that has not been created paints nothing, and the caller is not told.
    if (CRect(r).IsRectEmpty() || !brush.IsCreated())
        return;
    RenderArea(kvl_dc::RectPath(LogicalToDevice(), r), brush, PATCOPY);
}

namespace {

// The one-unit frame just inside r.
QPainterPath FramePath(const QTransform& t, const RECT& r)
{
    QPainterPath p;
    const double width = ExactSpan(r.left, r.right);
    const double height = ExactSpan(r.top, r.bottom);
    p.addRect(QRectF(r.left, r.top, width, height));
    // Under the odd-even rule the inner rectangle cuts a hole: a 10 by 6 frame has an 8 by 4 hole
    // starting one unit in. At a width or height of 2 or less there is no inside, and the whole
    // rectangle is painted.
    if (width > 2 && height > 2)
        p.addRect(QRectF(r.left + 1.0, r.top + 1.0, width - 2, height - 2));
    p.setFillRule(Qt::OddEvenFill);
    return t.map(p);
}

} // namespace

void CDC::FrameRect(const RECT& r, const CBrush& brush)
{
    if (m_tracing)
        Trace("FrameRect", Corners(r), brush.GetColor());
    if (CRect(r).IsRectEmpty() || !brush.IsCreated())
        return;
    RenderArea(FramePath(LogicalToDevice(), r), brush, PATCOPY);
}

void CDC::InvertRect(const RECT& r)
{
    if (m_tracing)
        Trace("InvertRect", Corners(r));
    if (CRect(r).IsRectEmpty())
        return;
    // DSTINVERT uses no pattern, so the default brush only fills the parameter. Inverting the same
    // rectangle again brings the old pixels back.
    RenderArea(kvl_dc::RectPath(LogicalToDevice(), r), CBrush(), DSTINVERT);
}

void CDC::DrawFocusRect(const RECT& r)
{
    if (m_tracing)
        Trace("DrawFocusRect", Corners(r));
    if (CRect(r).IsRectEmpty())
        return;
    // As the frame is drawn by inversion, a second call with the same rectangle removes it.
    RenderArea(FramePath(LogicalToDevice(), r), CBrush(), DSTINVERT);
}

bool CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    if (m_tracing)
        Trace("PatBlt", {CPoint(x, y), CPoint(width, height)}, rop);
    CRect r(CPoint(x, y), CSize(width, height));
    r.NormalizeRect();
    // An empty area counts as success, even with a code that the switch below would reject.
    if (r.IsRectEmpty())
        return true;
    switch (rop) {
    case PATCOPY:
    case PATINVERT:
        // Only these two codes use the pattern, so a null brush leaves nothing to paint. The three
        // below work without one and skip this test.
        if (m_impl->state.brush.IsNullBrush())
            return true;
        [[fallthrough]];
    case DSTINVERT:
    case BLACKNESS:
    case WHITENESS:
        RenderArea(kvl_dc::RectPath(LogicalToDevice(), r), m_impl->state.brush, rop);
        return true;
    // Codes that need a source image end here, with nothing drawn.
    default: return false;
    }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (m_tracing)
        Trace("SetPixel", {CPoint(x, y)}, color);
    // PtVisible takes logical coordinates, so it is asked before the point is mapped to the
    // device.
    if (!PtVisible(x, y))
        return CLR_INVALID;
    POINT p = {x, y};
    LPtoDP(&p);
    // The mask clears the top byte: 0x02112233 is drawn and returned as 0x00112233. The result is
    // the requested colour, not one read back from the device.
    RenderPixel(p.x, p.y, color & 0x00FFFFFF);
    return color & 0x00FFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!PtVisible(x, y))
        return CLR_INVALID;
    POINT p = {x, y};
    LPtoDP(&p);
    return ReadPixel(p.x, p.y);
}

// --- Paths -----------------------------------------------------------------

bool CDC::BeginPath()
{
    if (m_tracing)
        Trace("BeginPath");
    Impl& m = *m_impl;
    // Drops any earlier path, including one that was ended but not yet painted.
    m.ClearPath();
    m.inPath = true;
    m.pathReady = false;
    m.figureOpen = false;
    return true;
}

bool CDC::EndPath()
{
    if (m_tracing)
        Trace("EndPath");
    Impl& m = *m_impl;
    // Without a matching BeginPath nothing changes, so a path that is already waiting to be
    // painted stays ready.
    if (!m.inPath)
        return false;
    m.inPath = false;
    m.pathReady = true;
    return true;
}

bool CDC::AbortPath()
{
    if (m_tracing)
        Trace("AbortPath");
    Impl& m = *m_impl;
    m.ClearPath();
    // Succeeds with or without a path, and leaves the current position where it was.
    m.inPath = m.pathReady = m.figureOpen = false;
    return true;
}

bool CDC::CloseFigure()
{
    if (m_tracing)
        Trace("CloseFigure");
    Impl& m = *m_impl;
    if (!m.inPath)
        return false;
    // MakePath brings waiting points into the painter path first; closing the member directly
    // would miss them.
    m.MakePath().closeSubpath();
    // The next LineTo starts a new figure at the current position, which closing does not move
    // back to the figure's start.
    m.figureOpen = false;
    return true;
}

bool CDC::IsInPath() const { return m_impl->inPath; }

bool CDC::RenderStoredPath(bool stroke, bool fill)
{
    Impl& m = *m_impl;
    // Painting works only after EndPath, and once: the flag is cleared next, so a second
    // StrokePath returns false until another path is recorded.
    if (!m.pathReady)
        return false;
    m.pathReady = false;
    // A path of a single segment is offered to RenderPathLine without making a painter path. If
    // that returns false, the points are still waiting and MakePath below turns them into an
    // ordinary path.
    if (m.pendingPoints == 2 && m.path.elementCount() == 0 &&
        RenderPathLine(m.pending[0], m.pending[1], stroke, fill)) {
        m.pendingPoints = 0;
        return true;
    }
    QPainterPath path = std::move(m.MakePath());
    // The fill mode in force at painting time counts, not the one set while the path was recorded.
    path.setFillRule(m.state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    m.ClearPath();
    RenderPath(path, stroke, fill);
    return true;
}

bool CDC::StrokePath()
{
    if (m_tracing)
        Trace("StrokePath");
    return RenderStoredPath(true, false);
}

bool CDC::FillPath()
{
    if (m_tracing)
        Trace("FillPath");
    return RenderStoredPath(false, true);
}

bool CDC::StrokeAndFillPath()
{
    if (m_tracing)
        Trace("StrokeAndFillPath");
    return RenderStoredPath(true, true);
}
