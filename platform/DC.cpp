/*
 * Keeps the state of a drawing context and turns logical coordinates into device geometry. Setters
 * record the call when tracing is on, then swap the new value into the state and, in most cases,
 * hand back the old one. Mapping goes through the world transform and then the
 * viewport-minus-window shift. Clip rectangles take the same route and become device regions,
 * which the clip calls combine and the visibility tests read. SaveDC and RestoreDC copy that whole
 * state to and from a stack, so a value kept in it is saved and restored with no further code.
 */
#include "platform/DC.h"

#include <algorithm>
#include <cmath>

#include "platform/DCState.h"

namespace kvl_dc {

// XFORM and QTransform both multiply a row vector by the matrix, so the six fields pass across in
// order without transposing.
QTransform ToQTransform(const XFORM& x)
{
    return QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
}

XFORM ToXform(const QTransform& t)
{
    // The world matrix is stored in floats while Qt computes in doubles, so each product written
    // back through here is rounded again.
    return {static_cast<float>(t.m11()), static_cast<float>(t.m12()), static_cast<float>(t.m21()),
            static_cast<float>(t.m22()), static_cast<float>(t.dx()), static_cast<float>(t.dy())};
}

// The comparison is exact. A rotation undone by its opposite may leave tiny remainders and then
// does not count as identity; MWT_IDENTITY assigns the constant instead.
bool IsIdentity(const XFORM& x)
{
    return x.eM11 == 1.0f && x.eM12 == 0.0f && x.eM21 == 0.0f && x.eM22 == 1.0f && x.eDx == 0.0f &&
           x.eDy == 0.0f;
}

QPainterPath RectPath(const QTransform& toDevice, const RECT& r)
{
    QPainterPath p;
    p.addRect(QRectF(r.left, r.top, ExactSpan(r.left, r.right), ExactSpan(r.top, r.bottom)));
    // The outline is mapped as a path, not as a rectangle, so under rotation it stays the turned
    // four-sided figure instead of growing to its bounding box.
    return toDevice.map(p);
}

namespace {

// Every device pixel lies well inside this square (no picture, page or
// screen is larger), and a region reaching beyond it is cut to it: a
// region's edges are ints that must not overflow.
constexpr double kRegionReachFrom = -16384;
// The two limits lie 65536 apart, so a region built from clamped edges is at most that wide and
// high.
constexpr double kRegionReachTo = 49152;
// Qt makes no region of a polygon much taller than this (and loses the
// memory it took trying).
constexpr double kPolygonRegionLargest = 65536;

// The clamp comes before the rounding, so the int edges and the differences between them stay
// small enough not to overflow.
int WithinRegionReach(double v) { return SaturatedRound(std::clamp(v, kRegionReachFrom, kRegionReachTo)); }

} // namespace

QRegion DeviceRegionOf(const QTransform& t, int left, int top, int right, int bottom, const CSize& device)
{
    // Corners may come in either order; sorting them first keeps the spans below from being
    // negative.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const QRectF logical(left, top, ExactSpan(left, right), ExactSpan(top, bottom));
    // Up to TxScale the sides stay parallel to the axes, so a plain rectangle is exact. Rotation
    // and shear need the polygon below.
    if (t.type() <= QTransform::TxScale) {
        const QRectF r = t.mapRect(logical);
        // Edges are rounded and the size is taken from the rounded edges, so neighbouring
        // rectangles share an edge without gap or overlap. At scale 1.25, logical 1 to 3 maps to
        // 1.25 to 3.75 and covers pixels 1 up to 4; a neighbour starting at 3 starts at 4. A
        // rectangle wholly past the reach has both edges clamped to the same limit and gives an
        // empty region.
        const int l = WithinRegionReach(r.left());
        const int tp = WithinRegionReach(r.top());
        return QRegion(l, tp, WithinRegionReach(r.right()) - l, WithinRegionReach(r.bottom()) - tp);
    }
    QPolygonF polygon = t.map(QPolygonF(logical));
    const QRectF bounds = polygon.boundingRect();
    // Written as a negated "fits" test so that a NaN size, for which every comparison is false,
    // also goes to the cutting branch.
    if (!(bounds.width() <= kPolygonRegionLargest && bounds.height() <= kPolygonRegionLargest)) {
        // What lies beyond the device is never drawn on: the polygon is cut
        // to the device with a pixel to spare.
        const QRectF reach = device.cx > 0 && device.cy > 0
                                 ? QRectF(-1, -1, device.cx + 2.0, device.cy + 2.0)
                                 : QRectF(kRegionReachFrom, kRegionReachFrom, kPolygonRegionLargest / 2,
                                          kPolygonRegionLargest / 2);
        polygon = polygon.intersected(QPolygonF(reach));
    }
    // Each vertex is rounded to whole pixels here, so slanted edges are only as exact as their
    // rounded ends.
    return QRegion(polygon.toPolygon());
}

} // namespace kvl_dc

CDC::CDC() : m_impl(std::make_unique<Impl>()) {}

// Defaulted here and not in the header because unique_ptr needs the complete Impl to delete it.
CDC::~CDC() = default;

void CDC::Trace(const char* op, std::vector<CPoint> points, long long value, const CString& text)
{
    // Callers in this code test m_tracing as well, before building the point list and text, so an
    // untraced call pays nothing for them. Call lists text before value, the reverse of the
    // parameters.
    if (m_tracing)
        OnCall(Call{op, std::move(points), text, value});
}

// --- Objects ---------------------------------------------------------------

namespace {

// The object in the slot before; an object never created is not taken.
template <class GdiObject>
GdiObject Select(GdiObject& slot, const GdiObject& object)
{
    GdiObject old = slot;
    if (object.IsCreated())
        slot = object;
    return old;
}

} // namespace

CPen CDC::SelectObject(const CPen& pen)
{
    if (m_tracing)
        Trace("SelectPen", {}, pen.GetStyle());
    CPen& slot = m_impl->state.pen;
    // The copy must be taken before CreatePen rebuilds the slot in place; selecting the returned
    // pen again is how a caller restores it.
    const CPen old = slot;
    // A pen is mostly made just before it is selected, a field at a time; a
    // copy of it as a whole would wait until those stores reach the cache.
    if (pen.IsCreated())
        slot.CreatePen(pen.GetStyle(), pen.GetWidth(), pen.GetColor());
    return old;
}

CBrush CDC::SelectObject(const CBrush& brush)
{
    if (m_tracing)
        Trace("SelectBrush", {}, static_cast<long long>(brush.GetStyle()));
    return Select(m_impl->state.brush, brush);
}

CFont CDC::SelectObject(const CFont& font)
{
    if (m_tracing)
        Trace("SelectFont", {}, font.LogFont().lfHeight, font.GetFaceName());
    return Select(m_impl->state.font, font);
}

// These return references to the live slots. A later SelectObject or RestoreDC changes what they
// show, so a caller that wants the old object back needs a copy.
const CPen& CDC::GetCurrentPen() const { return m_impl->state.pen; }
const CBrush& CDC::GetCurrentBrush() const { return m_impl->state.brush; }
const CFont& CDC::GetCurrentFont() const { return m_impl->state.font; }

// --- Colours and modes -----------------------------------------------------

namespace {

template <typename T>
T Exchange(T& slot, T value)
{
    T old = slot;
    slot = value;
    return old;
}

} // namespace

COLORREF CDC::SetTextColor(COLORREF color)
{
    if (m_tracing)
        Trace("SetTextColor", {}, color);
    // Only the low 24 bits are kept: 0x02123456 is stored as 0x00123456, while the trace receives
    // the colour as passed.
    return Exchange(m_impl->state.textColor, color & 0x00FFFFFF);
}
COLORREF CDC::GetTextColor() const { return m_impl->state.textColor; }

COLORREF CDC::SetBkColor(COLORREF color)
{
    if (m_tracing)
        Trace("SetBkColor", {}, color);
    return Exchange(m_impl->state.bkColor, color & 0x00FFFFFF);
}
COLORREF CDC::GetBkColor() const { return m_impl->state.bkColor; }

int CDC::ChangeMode(const char* op, int& slot, int mode, int lowest, int highest)
{
    if (m_tracing)
        Trace(op, {}, mode);
    // Each range passed in starts at 1, so a result of 0 cannot be mistaken for a valid earlier
    // mode. A refused mode has still been traced: SetBkMode(3) is recorded, returns 0 and leaves
    // the slot alone.
    if (mode < lowest || mode > highest)
        return 0;
    return Exchange(slot, mode);
}

int CDC::SetBkMode(int mode) { return ChangeMode("SetBkMode", m_impl->state.bkMode, mode, TRANSPARENT, OPAQUE); }
int CDC::GetBkMode() const { return m_impl->state.bkMode; }

UINT CDC::SetTextAlign(UINT align)
{
    if (m_tracing)
        Trace("SetTextAlign", {}, align);
    return Exchange(m_impl->state.textAlign, align);
}
UINT CDC::GetTextAlign() const { return m_impl->state.textAlign; }

int CDC::SetROP2(int mode) { return ChangeMode("SetROP2", m_impl->state.rop2, mode, R2_BLACK, R2_WHITE); }
int CDC::GetROP2() const { return m_impl->state.rop2; }

int CDC::SetPolyFillMode(int mode)
{
    return ChangeMode("SetPolyFillMode", m_impl->state.polyFillMode, mode, ALTERNATE, WINDING);
}
int CDC::GetPolyFillMode() const { return m_impl->state.polyFillMode; }

int CDC::SetArcDirection(int direction)
{
    return ChangeMode("SetArcDirection", m_impl->state.arcDirection, direction, AD_COUNTERCLOCKWISE, AD_CLOCKWISE);
}
int CDC::GetArcDirection() const { return m_impl->state.arcDirection; }

int CDC::SetMapMode(int mode)
{
    if (m_tracing)
        Trace("SetMapMode", {}, mode);
    // Nothing is stored: MM_TEXT is the one mode, so it is also the previous mode that a
    // successful call returns.
    return mode == MM_TEXT ? MM_TEXT : 0;
}
int CDC::GetMapMode() const { return MM_TEXT; }

// --- Coordinates -----------------------------------------------------------

namespace {

// The sums stop at the int limits, since signed overflow would be undefined.
CPoint MovedOrigin(const CPoint& origin, int dx, int dy)
{
    return CPoint(SaturatedAdd(origin.x, dx), SaturatedAdd(origin.y, dy));
}

} // namespace

CPoint CDC::ChangeOrigin(const char* op, CPoint& origin, int x, int y)
{
    if (m_tracing)
        Trace(op, {CPoint(x, y)});
    return Exchange(origin, CPoint(x, y));
}

CPoint CDC::SetWindowOrg(int x, int y) { return ChangeOrigin("SetWindowOrg", m_impl->state.windowOrg, x, y); }
CPoint CDC::GetWindowOrg() const { return m_impl->state.windowOrg; }
// Traced as SetWindowOrg with the resulting point: from (10, 20), an offset of (5, -5) is recorded
// as (15, 15).
CPoint CDC::OffsetWindowOrg(int dx, int dy) { return SetWindowOrg(MovedOrigin(m_impl->state.windowOrg, dx, dy)); }

CPoint CDC::SetViewportOrg(int x, int y) { return ChangeOrigin("SetViewportOrg", m_impl->state.viewportOrg, x, y); }
CPoint CDC::GetViewportOrg() const { return m_impl->state.viewportOrg; }
CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    return SetViewportOrg(MovedOrigin(m_impl->state.viewportOrg, dx, dy));
}

int CDC::SetGraphicsMode(int mode)
{
    if (m_tracing)
        Trace("SetGraphicsMode", {}, mode);
    State& s = m_impl->state;
    // With the mode checks in SetWorldTransform and ModifyWorldTransform, this stops these calls
    // from leaving a non-identity world in GM_COMPATIBLE. LogicalToDevice relies on that and
    // applies the world without looking at the mode.
    if (mode == GM_ADVANCED || (mode == GM_COMPATIBLE && kvl_dc::IsIdentity(s.world)))
        return Exchange(s.graphicsMode, mode);
    return 0;
}
int CDC::GetGraphicsMode() const { return m_impl->state.graphicsMode; }

bool CDC::SetWorldTransform(const XFORM& xform)
{
    if (m_tracing)
        Trace("SetWorldTransform", {}, 0);
    if (m_impl->state.graphicsMode != GM_ADVANCED)
        return false;
    m_impl->state.world = xform;
    return true;
}

bool CDC::GetWorldTransform(XFORM* xform) const
{
    if (xform == nullptr)
        return false;
    *xform = m_impl->state.world;
    return true;
}

bool CDC::ModifyWorldTransform(const XFORM* xform, DWORD mode)
{
    if (m_tracing)
        Trace("ModifyWorldTransform", {}, mode);
    State& s = m_impl->state;
    if (s.graphicsMode != GM_ADVANCED)
        return false;
    switch (mode) {
    case MWT_IDENTITY: s.world = kIdentityXform; return true;
    // In a QTransform product the left factor acts first. With a world that scales by 2 and an
    // xform that moves by 10, left multiplication sends x = 0 to (0 + 10) * 2 = 20, right
    // multiplication to 0 * 2 + 10 = 10.
    case MWT_LEFTMULTIPLY:
        if (xform == nullptr)
            return false;
        s.world = kvl_dc::ToXform(kvl_dc::ToQTransform(*xform) * kvl_dc::ToQTransform(s.world));
        return true;
    case MWT_RIGHTMULTIPLY:
        if (xform == nullptr)
            return false;
        s.world = kvl_dc::ToXform(kvl_dc::ToQTransform(s.world) * kvl_dc::ToQTransform(*xform));
        return true;
    default: return false;
    }
}

QTransform CDC::LogicalToDevice() const
{
    const State& s = m_impl->state;
    // The world acts first, then the shift. With window origin (20, 10) and viewport origin (100,
    // 50), the world's output (20, 10) lands on device (100, 50). Subtracting in double avoids int
    // overflow for far-apart origins.
    return kvl_dc::ToQTransform(s.world) * QTransform::fromTranslate(double(s.viewportOrg.x) - s.windowOrg.x,
                                                             double(s.viewportOrg.y) - s.windowOrg.y);
}

QPointF CDC::LogicalPointToDevice(double x, double y) const
{
    const State& s = m_impl->state;
    // The shortcut must agree with LogicalToDevice: a change to how the origins are applied there
    // has to be made here too.
    if (!kvl_dc::IsIdentity(s.world))
        return LogicalToDevice().map(QPointF(x, y));
    // The translation's own arithmetic.
    return QPointF(x + (double(s.viewportOrg.x) - s.windowOrg.x), y + (double(s.viewportOrg.y) - s.windowOrg.y));
}

namespace {

void MapPoints(const QTransform& t, LPPOINT points, int count)
{
    // Points are overwritten in place; a null array or a count of zero or less does nothing.
    for (int i = 0; points != nullptr && i < count; ++i) {
        const QPointF q = t.map(QPointF(points[i].x, points[i].y));
        points[i].x = SaturatedRound(q.x());
        points[i].y = SaturatedRound(q.y());
    }
}

// The rectangle of the two mapped corners.
void MapRect(const QTransform& t, LPRECT rect)
{
    if (rect == nullptr)
        return;
    // Just two corners are mapped and they are not sorted again, so the result is no bounding box.
    // A quarter turn sending (x, y) to (-y, x) makes (0, 0, 10, 20) into left 0, top 0, right -20,
    // bottom 10.
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    MapPoints(t, corners, 2);
    *rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace

void CDC::LPtoDP(LPPOINT points, int count) const { MapPoints(LogicalToDevice(), points, count); }

void CDC::LPtoDP(LPRECT rect) const { MapRect(LogicalToDevice(), rect); }

void CDC::DPtoLP(LPPOINT points, int count) const
{
    // Qt returns the identity as the inverse of a singular matrix, so the points then stay as they
    // are. Rounding also makes the round trip inexact: at scale 0.1, logical 14 becomes device 1
    // and comes back as 10.
    MapPoints(LogicalToDevice().inverted(), points, count);
}

void CDC::DPtoLP(LPRECT rect) const { MapRect(LogicalToDevice().inverted(), rect); }

// --- Clipping --------------------------------------------------------------

const QRegion* CDC::DeviceClip() const
{
    return m_impl->state.hasClip ? &m_impl->state.clip : nullptr;
}

int CDC::ClipKind() const
{
    const State& s = m_impl->state;
    if (!s.hasClip)
        return SIMPLEREGION;
    // An empty clip is still a clip and lets nothing through; having no clip at all is told apart
    // by hasClip alone.
    if (s.clip.isEmpty())
        return NULLREGION;
    return s.clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void CDC::ApplyClip(const QRegion& deviceRegion, int mode)
{
    State& s = m_impl->state;
    if (mode == kvl_dc::clipAnd) {
        // Without an earlier clip the region is taken as it is, not cut to the device; PtVisible
        // and RectVisible test the device bounds themselves.
        s.clip = s.hasClip ? s.clip.intersected(deviceRegion) : deviceRegion;
    } else {
        // Subtraction needs an area to start from, so a missing clip stands for the whole device.
        // On a 100 by 100 device, excluding the left half leaves one rectangle (SIMPLEREGION),
        // excluding a block in the middle leaves several (COMPLEXREGION).
        const CSize size = DeviceSize();
        const QRegion base = s.hasClip ? s.clip : QRegion(0, 0, size.cx, size.cy);
        s.clip = base.subtracted(deviceRegion);
    }
    // Set last, because both branches above still read whether a clip existed before.
    s.hasClip = true;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    if (m_tracing)
        Trace("IntersectClipRect", {CPoint(left, top), CPoint(right, bottom)});
    ApplyClip(kvl_dc::DeviceRegionOf(LogicalToDevice(), left, top, right, bottom, DeviceSize()), kvl_dc::clipAnd);
    return ClipKind();
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    if (m_tracing)
        Trace("ExcludeClipRect", {CPoint(left, top), CPoint(right, bottom)});
    ApplyClip(kvl_dc::DeviceRegionOf(LogicalToDevice(), left, top, right, bottom, DeviceSize()), kvl_dc::clipDiff);
    return ClipKind();
}

int CDC::SelectClipRect(const RECT* deviceRect)
{
    State& s = m_impl->state;
    if (deviceRect == nullptr) {
        if (m_tracing)
            Trace("SelectClipRect");
        s.hasClip = false;
        s.clip = QRegion();
        return SIMPLEREGION;
    }
    if (m_tracing)
        Trace("SelectClipRect", {CPoint(deviceRect->left, deviceRect->top),
                                 CPoint(deviceRect->right, deviceRect->bottom)});
    s.hasClip = true;
    // This replaces the old clip instead of narrowing it, and the identity transform is passed
    // because the rectangle is already in device pixels.
    s.clip = kvl_dc::DeviceRegionOf(QTransform(), deviceRect->left, deviceRect->top, deviceRect->right,
                                    deviceRect->bottom, DeviceSize());
    return ClipKind();
}

int CDC::GetClipBox(LPRECT rect) const
{
    if (rect == nullptr)
        return RGN_ERROR;
    const State& s = m_impl->state;
    const CSize size = DeviceSize();
    const QRect bounds = s.hasClip ? s.clip.boundingRect() : QRect(0, 0, size.cx, size.cy);
    // Also reached without a clip when the device has no area, a case for which ClipKind alone
    // would answer SIMPLEREGION.
    if (bounds.isEmpty()) {
        *rect = {0, 0, 0, 0};
        return NULLREGION;
    }
    // Edges are rounded outwards so that partly covered logical units count: at scale 2, device 0
    // to 5 is logical 0 to 2.5 and gives 0 to 3. The 1e-9 keeps floating-point noise, such as
    // 3.0000000001, from adding a whole unit.
    const QRectF r = LogicalToDevice().inverted().mapRect(QRectF(bounds));
    *rect = {SaturatedTruncate(std::floor(r.left() + 1e-9)), SaturatedTruncate(std::floor(r.top() + 1e-9)),
             SaturatedTruncate(std::ceil(r.right() - 1e-9)), SaturatedTruncate(std::ceil(r.bottom() - 1e-9))};
    return ClipKind();
}

bool CDC::PtVisible(int x, int y) const
{
    POINT p = {x, y};
    LPtoDP(&p);
    const CSize size = DeviceSize();
    // Right and bottom edges are exclusive: on a device 100 wide, x = 99 can be visible and x =
    // 100 cannot. The test uses the rounded device point.
    if (p.x < 0 || p.y < 0 || p.x >= size.cx || p.y >= size.cy)
        return false;
    return !m_impl->state.hasClip || m_impl->state.clip.contains(QPoint(p.x, p.y));
}

bool CDC::RectVisible(const RECT& r) const
{
    const CSize size = DeviceSize();
    // Starting from the device area makes a rectangle off the device invisible even without a
    // clip. A rectangle that maps to an empty region is not visible either.
    QRegion visible(0, 0, size.cx, size.cy);
    if (m_impl->state.hasClip)
        visible = visible.intersected(m_impl->state.clip);
    return visible.intersects(
        kvl_dc::DeviceRegionOf(LogicalToDevice(), r.left, r.top, r.right, r.bottom, DeviceSize()));
}

// --- Saved states ----------------------------------------------------------

int CDC::SaveDC()
{
    if (m_tracing)
        Trace("SaveDC");
    m_impl->saved.push_back(m_impl->state);
    return static_cast<int>(m_impl->saved.size());
}

bool CDC::RestoreDC(int saved)
{
    if (m_tracing)
        Trace("RestoreDC", {}, saved);
    auto& stack = m_impl->saved;
    const int count = static_cast<int>(stack.size());
    // Negative numbers count back from the latest. With three states saved, -1 gives 3 and -3
    // gives 1, while -4 gives 0 and is refused, as is 0 itself.
    const int target = saved < 0 ? count + 1 + saved : saved;
    if (target < 1 || target > count)
        return false;
    m_impl->state = stack[static_cast<size_t>(target - 1)];
    // The restored entry and those saved after it are dropped: restoring 2 of 3 leaves one. This
    // must follow the copy above, which reads the entry being removed.
    stack.resize(static_cast<size_t>(target - 1));
    return true;
}

// --- Device ----------------------------------------------------------------

int CDC::GetDeviceCaps(int index) const
{
    // The public call is not virtual; it passes on to DeviceCaps, which a device overrides to
    // report its own values.
    return DeviceCaps(index);
}

int CDC::DeviceCaps(int index) const
{
    const CSize size = DeviceSize();
    switch (index) {
    case TECHNOLOGY: return m_printing ? DT_RASPRINTER : DT_RASDISPLAY;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES:
    case PHYSICALWIDTH: return size.cx;
    case VERTRES:
    case PHYSICALHEIGHT: return size.cy;
    // Millimetres are pixels * 25.4 / dpi, with both factors multiplied by ten to stay in
    // integers: 960 pixels at 96 dpi give 960 * 254 / 960 = 254. The resolution is asked through
    // the virtual call, so an overriding device's own value is used.
    case HORZSIZE: return MulDiv(size.cx, 254, 10 * DeviceCaps(LOGPIXELSX));
    case VERTSIZE: return MulDiv(size.cy, 254, 10 * DeviceCaps(LOGPIXELSY));
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    // PHYSICALOFFSETX and PHYSICALOFFSETY end here too, so by default the drawable area starts at
    // the page's corner.
    default: return 0;
    }
}
