/*
 * Draws a magnified copy of part of the drawing inside a screen rectangle. Draw paints the frame,
 * has UpdateMapping refresh the translation and source rectangle kept in the members, then sends
 * the objects that pass DrawsInZoom to DrawMapped, which picks a path for plain shapes,
 * multi-component curves or function graphs. Those paths turn world points into box points through
 * Map, so UpdateMapping must have succeeded first. The remaining code keeps the clip in its
 * document's list through placing, copying, loading and destruction, and checks its link to the
 * zoom rectangle in the scheme.
 */
#include "figures/ZoomClip.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/KindIds.h"
#include "core/LargeCircle.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPointArrays.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/ProgramCurve.h"
#include "figures/ProgramCurveHost.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/KindTests.h"
#include "objects/MarkupText.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "objects/TextStyle.h"
#include "platform/Archive.h"
#include "platform/Hooks.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"

IMPLEMENT_SERIAL(CZoomClip, CScrRect, 0)

namespace {

// Points drawn on a magnified arc.
constexpr int kArcSteps = 60;
constexpr int kCrossHalfSize = 6;
// Serves twice in SourceDeviceRect: as the size at or under which a side is too small, and as the
// half-side of the square that then replaces the rectangle.
constexpr int kSmallestSourcePixels = 2;

// A NaN fails both comparisons and gives 0, so it never counts as lying on a side.
int ClipSign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the ray from
// o to a, 0 when the three are in line. For (0,0), (2,0), (0,3) it is 6.
double Cross(const Ccmplx& o, const Ccmplx& a, const Ccmplx& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The segments p0p1 and q0q1 cross at a point inside both.
bool ProperlyCross(const Ccmplx& p0, const Ccmplx& p1, const Ccmplx& q0, const Ccmplx& q1)
{
    // Each product is negative only when the two ends lie strictly on opposite sides of the other
    // segment. A touching end or an overlap in line gives 0 and is no crossing.
    return ClipSign(Cross(p0, p1, q0)) * ClipSign(Cross(p0, p1, q1)) < 0 &&
           ClipSign(Cross(q0, q1, p0)) * ClipSign(Cross(q0, q1, p1)) < 0;
}

bool InsideSource(const Ccmplx source[4], const Ccmplx& p)
{
    // Opposite corners are sorted here because the box may have been drawn from any corner, so
    // source[0] need not be the left or the upper one. The border counts as inside.
    const double left = std::min(source[0].x, source[2].x), right = std::max(source[0].x, source[2].x);
    const double low = std::min(source[0].y, source[2].y), high = std::max(source[0].y, source[2].y);
    return p.x >= left && p.x <= right && p.y >= low && p.y <= high;
}

// The crossings of the polyline with the four source edges.
int CountCrossings(const Ccmplx source[4], const Ccmplx* pts, int n, bool closed)
{
    int count = 0;
    // An open polyline has one edge fewer than vertices, so the index modulo n below wraps only
    // for a closed one.
    const int edges = closed ? n : n - 1;
    for (int i = 0; i < edges; ++i) {
        const Ccmplx& a = pts[i];
        const Ccmplx& b = pts[(i + 1) % n];
        for (int k = 0; k < 4; ++k)
            if (ProperlyCross(a, b, source[k], source[(k + 1) % 4]))
                ++count;
    }
    return count;
}

bool IsPolygonKind(int kind) { return kind >= 101 && kind <= 141; }

// The edge ab shows in the source rectangle: an end inside it, or a
// crossing of its border.
bool EdgeShows(const Ccmplx source[4], const Ccmplx& a, const Ccmplx& b)
{
    // Needed for an edge lying wholly inside, which crosses no border; the loop after it finds an
    // edge that passes through with both ends outside.
    if (InsideSource(source, a) || InsideSource(source, b))
        return true;
    for (int k = 0; k < 4; ++k)
        if (ProperlyCross(a, b, source[k], source[(k + 1) % 4]))
            return true;
    return false;
}

// The conic's point for the chord point s of the chord ab: on the line
// through s perpendicular to the chord, the meeting nearer s; none (false)
// when the line misses the conic or meets it only farther than the chord
// is long, on another part of the conic.
bool ConicPointOverChord(const CConic& conic, const Ccmplx& a, const Ccmplx& b, const Ccmplx& s, Ccmplx& out)
{
    const Ccmplx chord = b - a;
    // The second point is s moved by the chord turned a quarter turn: a chord of (4, 0) gives the
    // direction (0, 4).
    const Ccmplx line[2] = {s, s + Ccmplx(-chord.y, chord.x)};
    Ccmplx meet[2];
    const int count = conic.IntersectLine(line, meet);
    if (count < 1)
        return false;
    const Ccmplx& nearer = count >= 2 && meet[1].Distance(s) < meet[0].Distance(s) ? meet[1] : meet[0];
    // For a chord of length 4, a meeting 5 away from s is refused, while one exactly 4 away is
    // still taken.
    if (!std::isfinite(nearer.x) || !std::isfinite(nearer.y) || nearer.Distance(s) > chord.Abs())
        return false;
    out = nearer;
    return true;
}

// The component's vertices with points of the conic put inside every edge
// that shows in the source, kArcSteps of them over all such edges: magnified,
// the visible piece follows the conic and not its chords. The other edges
// stay as they are, so that a closed component is still one closed path.
void RefineShownConicEdges(const CConic& conic, const Ccmplx source[4], const Ccmplx* pts, int n, bool closed,
                           CVec<Ccmplx>& out)
{
    const int edges = closed ? n : n - 1;
    int shown = 0;
    for (int i = 0; i < edges; ++i)
        if (EdgeShows(source, pts[i], pts[(i + 1) % n]))
            ++shown;
    // With 4 edges showing, each is cut into 60 / 4 = 15 steps and gains 14 inner points. From 31
    // edges on the integer division gives 1 and no points are added, as the stored vertices are
    // then dense enough for the same budget.
    const int steps = shown > 0 ? std::max(1, kArcSteps / shown) : 1;
    for (int i = 0; i < n; ++i) {
        out.Add(pts[i]);
        // The last vertex of an open component is added above but starts no edge.
        if (i >= edges || steps < 2)
            continue;
        const Ccmplx& a = pts[i];
        const Ccmplx& b = pts[(i + 1) % n];
        // Coinciding ends give a chord without direction, so there is no perpendicular to meet the
        // conic with.
        if (PointsCoincide(a, b) || !EdgeShows(source, a, b))
            continue;
        // Holds the last good point, starting with the edge's first end. Where the conic gives
        // none it is added again, so the path pauses there and does not leave the curve.
        Ccmplx previous = a;
        for (int k = 1; k < steps; ++k) {
            const Ccmplx s = a + (static_cast<double>(k) / steps) * (b - a);
            Ccmplx p;
            if (ConicPointOverChord(conic, a, b, s, p))
                previous = p;
            out.Add(previous);
        }
    }
}

void RemoveFrom(CObList& list, const CObject* obj)
{
    // The search starts afresh after each removal, since the removed position can no longer be
    // used; it also takes out repeated entries.
    for (POSITION pos = list.Find(obj); pos != nullptr; pos = list.Find(obj))
        list.RemoveAt(pos);
}

} // namespace

CZoomClip::CZoomClip(const CZoomClip& src)
    : CScrRect(src), m_ratio(src.m_ratio), m_centre(src.m_centre), m_displayMode(src.m_displayMode)
{
}

CZoomClip::~CZoomClip()
{
    // The document may be gone before its clips, so its list is touched only after this test.
    if (CDrawingBase::IsLiveDocument(m_doc))
        RemoveFrom(m_doc->m_zoomClips, this);
}

void CZoomClip::JoinZoomClipList()
{
    // The search keeps the clip in the list once, however often it is placed again.
    if (CDrawingBase::IsLiveDocument(m_doc) && m_doc->m_zoomClips.Find(this) == nullptr)
        m_doc->m_zoomClips.AddTail(this);
}

void CZoomClip::SetAllPoints(const Ccmplx& p)
{
    CQuad::SetAllPoints(p);
    // The opaque white hides the drawing under the box, so that the magnified objects are not
    // mixed with those at normal size.
    m_hasFill = 1;
    m_brush.lbStyle = BS_SOLID;
    m_brush.lbColor = RGB(255, 255, 255);
    m_transparent = 0;
    JoinZoomClipList();
}

CMyObj* CZoomClip::Clone() const
{
    auto* copy = new (std::nothrow) CZoomClip(*this);
    // Joining is done here because the copy constructor only copies fields and leaves the list
    // alone.
    if (copy != nullptr)
        copy->JoinZoomClipList();
    return copy;
}

void CZoomClip::Serialize(CArchive& ar)
{
    CScrRect::Serialize(ar);
    if (ar.IsStoring()) {
        // The loading line below must read the same fields in the same order; nothing in the
        // record tells them apart.
        ar << m_ratio << m_centre.x << m_centre.y << m_displayMode;
        return;
    }
    ar >> m_ratio >> m_centre.x >> m_centre.y >> m_displayMode;
    // A stored ratio that cannot map is kept, and only the frame is drawn.
    if (!std::isfinite(m_ratio))
        m_ratio = 0.0;
    RecalcExtent();
    JoinZoomClipList();
}

void CZoomClip::SetZoom(const double& ratio, const Ccmplx& centre)
{
    if (std::isfinite(ratio) && !IsBelowEps(std::fabs(ratio)))
        m_ratio = std::fabs(ratio);
    m_centre = centre;
    Update(false);
}

bool CZoomClip::UpdateMapping(Ccmplx* translation, Ccmplx corners[4])
{
    // Guards the divisions below. The absolute value is tested because a loaded ratio, unlike one
    // from SetZoom, may be negative.
    if (!std::isfinite(m_ratio) || IsBelowEps(std::fabs(m_ratio)))
        return false;
    m_boxCentre = 0.5 * (m_a + m_b);
    // This translation sends the centre exactly onto the box centre, whatever the ratio.
    m_translation = m_boxCentre - m_centre;
    // The inverse of Map applied to two opposite box corners. With the box (2,6) to (6,2), centre
    // (1,1) and ratio 2, the translation is (3,3) and the corners become (0,2) and (2,0): a source
    // 2 wide for a box 4 wide.
    const Ccmplx first = m_centre + (m_a - m_translation - m_centre) / m_ratio;
    const Ccmplx second = m_centre + (m_b - m_translation - m_centre) / m_ratio;
    m_source[0] = first;
    // Neighbouring corners share a coordinate, so that joining each index to the next modulo 4
    // walks the border, as the crossing tests do.
    m_source[1] = Ccmplx(second.x, first.y);
    m_source[2] = second;
    m_source[3] = Ccmplx(first.x, second.y);
    if (translation != nullptr)
        *translation = m_translation;
    if (corners != nullptr)
        std::copy(m_source, m_source + 4, corners);
    return true;
}

CRect CZoomClip::SourceDeviceRect() const
{
    const CPoint a = WorldToDevicePoint(m_source[0]);
    const CPoint b = WorldToDevicePoint(m_source[2]);
    CRect r(a.x, a.y, b.x, b.y);
    // The corners come in any order, and the overlap test in DrawsInZoom needs left below right
    // and top below bottom.
    r.NormalizeRect();
    if (r.Width() <= kSmallestSourcePixels || r.Height() <= kSmallestSourcePixels) {
        // A source of 2 by 50 pixels is replaced as a whole: with the centre at pixel (100, 80)
        // the result runs from (98, 78) to (102, 82).
        const CPoint z = WorldToDevicePoint(m_centre);
        r.SetRect(z.x - kSmallestSourcePixels, z.y - kSmallestSourcePixels, z.x + kSmallestSourcePixels,
                  z.y + kSmallestSourcePixels);
    }
    return r;
}

bool IsZoomCentreOf(const CMyObj* clip, const CMyObj* point)
{
    // The centre is recognised by its place at the head of the master list, so the order in which
    // masters are recorded matters. A clip without scheme, record or masters has no centre point.
    const CDepData* record = clip != nullptr && clip->m_scheme != nullptr ? clip->m_scheme->GetRecord(clip) : nullptr;
    return record != nullptr && !record->m_masters.IsEmpty() && record->m_masters.GetHead() == point;
}

bool CZoomClip::DrawsInZoom(CMyObj* obj, const CRect& source)
{
    // The class test must stay: DrawMapped casts to CShapeObj without checking again. Leaving out
    // zoom clips also keeps one magnified view from being drawn within another.
    if (obj == nullptr || obj == this || obj->IsHidden() || obj->IsSuppressed() ||
        !obj->IsKindOf(RUNTIME_CLASS(CShapeObj)) || obj->m_kind == kScreenRect || obj->m_kind == kZoomClip)
        return false;
    // Only this clip's own centre is left out; the centre of another clip is drawn like any other
    // point.
    if (obj->m_kind == kPoint && IsZoomCentreOf(this, obj))
        return false;
    // The box is compared with the result of SourceDeviceRect, so both must be in device pixels.
    CRect box;
    obj->GetBoundingRect(&box);
    box.NormalizeRect();
    // A point's or a segment's box may be a single pixel wide.
    return box.left <= source.right && source.left <= box.right && box.top <= source.bottom &&
           source.top <= box.bottom;
}

namespace {

KVL_HOOK_SLOT(ZoomRectBuilder, s_zoomRectBuilder, "SetZoomRectBuilder", "figures/ZoomClip.h");

} // namespace

bool CZoomClip::EnsureZoomRect()
{
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    // Stays 0 for a clip without a record too, which then also goes to the builder. The position
    // advances inside the if below, so dependants of other kinds are stepped over.
    int count = 0;
    if (record != nullptr)
        for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;)
            if (const CDepData* dep = m_scheme->GetRecord(record->m_dependents.GetNext(pos));
                dep != nullptr && dep->m_depKind == kZoomRect)
                ++count;
    if (count == 1)
        return true;
    // Only a clip that lost its rectangle gets one again: a second would
    // not make the first go.
    if (count == 0 && s_zoomRectBuilder != nullptr && s_zoomRectBuilder(this, Ccmplx()) != nullptr)
        return true;
    return false;
}

void SetZoomRectBuilder(ZoomRectBuilder builder) { s_zoomRectBuilder = builder; }

void CZoomClip::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    // Comes before the mapping test, so that the frame appears even when the ratio cannot be used.
    CScrRect::Draw(dc);
    if (m_count < 4 || !UpdateMapping(nullptr, nullptr))
        return;
    // Saved so that the clipping set below is undone by RestoreDC and does not cut what is drawn
    // after this clip.
    const int saved = dc->SaveDC();
    const CPoint a = WorldToDevicePoint(m_a);
    const CPoint b = WorldToDevicePoint(m_b);
    CRect clip(a.x, a.y, b.x, b.y);
    clip.NormalizeRect();
    dc->IntersectClipRect(clip);
    DrawDecorations(dc);
    // Reads the source corners that UpdateMapping has just set, and is computed once for all
    // objects.
    const CRect source = SourceDeviceRect();
    if (CDrawingBase::IsLiveDocument(m_doc))
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
            // GetNext moves the position on before the object is used. Objects are drawn in list
            // order, so later ones cover earlier ones as the list has them.
            CMyObj* obj = m_doc->m_objects.GetNext(pos);
            if (DrawsInZoom(obj, source))
                DrawMapped(dc, obj);
        }
    m_drawnObject = nullptr;
    dc->RestoreDC(saved);
}

void CZoomClip::DrawDecorations(CDC* dc)
{
    const CPoint c = WorldToDevicePoint(m_boxCentre);
    // Only the last decimal digit decides: modes 1, 11 and 21 show the label and cross, 2 and 10
    // do not.
    if (m_displayMode % 10 == 1) {
        m_centre.Format(m_label, 4);
        DrawStyledMarkup(dc, *GetCaptionTextStyle(), m_label, CRect(c.x + 2, c.y, c.x + 202, c.y + 20), DT_WORDBREAK);
        DrawCrossMark(dc, c, kCrossHalfSize);
    }
    if (!CDrawingBase::IsLiveDocument(m_doc) || m_doc->m_iShowUseGrid < 1)
        return;
    const CPen pen = CPen::Stock(BLACK_PEN);
    const CPen old = dc->SelectObject(pen);
    // The x axis shows only when the source has y values strictly on both sides of 0: from 2 to -1
    // it is drawn, from 2 to 0 it is not. The ends are source abscissas, so the mapped line spans
    // the box exactly.
    if (ClipSign(m_source[0].y) * ClipSign(m_source[2].y) < 0) {
        const CPoint p = WorldToDevicePoint(Map(Ccmplx(m_source[0].x, 0)));
        const CPoint q = WorldToDevicePoint(Map(Ccmplx(m_source[2].x, 0)));
        dc->MoveTo(p);
        dc->LineTo(q);
    }
    // The same test for the y axis, on the abscissas of the source.
    if (ClipSign(m_source[0].x) * ClipSign(m_source[2].x) < 0) {
        const CPoint p = WorldToDevicePoint(Map(Ccmplx(0, m_source[0].y)));
        const CPoint q = WorldToDevicePoint(Map(Ccmplx(0, m_source[2].y)));
        dc->MoveTo(p);
        dc->LineTo(q);
    }
    dc->SelectObject(old);
}

void CZoomClip::DrawMapped(CDC* dc, CMyObj* obj)
{
    auto* shape = static_cast<CShapeObj*>(obj);
    m_drawnObject = obj;
    CPen pen;
    // Both early returns come before anything is selected into the device context, so there is
    // nothing to put back.
    if (!pen.CreatePenIndirect(&shape->m_pen))
        return;
    // An unfilled shape keeps the null brush, so closed outlines leave what lies behind them
    // visible.
    CBrush brush = CBrush::Stock(NULL_BRUSH);
    if (shape->m_hasFill != 0 && !brush.CreateBrushIndirect(&shape->m_brush))
        return;
    const int mode = shape->SelectDrawMode(dc);
    const CPen oldPen = dc->SelectObject(pen);
    const CBrush oldBrush = dc->SelectObject(brush);
    if (dynamic_cast<CMultiPoly*>(obj) != nullptr)
        DrawMappedCurve(dc, obj);
    else
        DrawMappedShape(dc, obj);
    // The old objects go back before the local pen and brush are destroyed, since a GDI object
    // should not be deleted while it is selected.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SetROP2(mode);
}

void CZoomClip::DrawMappedPolyline(CDC* dc, const Ccmplx* pts, int n, bool closed, bool fill)
{
    // A single point makes no line; DrawMappedGraph relies on this for runs of one sample.
    if (pts == nullptr || n < 2)
        return;
    CVec<Ccmplx> mapped;
    for (int i = 0; i < n; ++i)
        mapped.Add(Map(pts[i]));
    if (closed)
        DrawPolygonPath(mapped.GetData(), dc, n, fill);
    else
        DrawPolylinePath(mapped.GetData(), dc, n);
}

void CZoomClip::DrawMappedShape(CDC* dc, CMyObj* obj)
{
    const int kind = obj->m_kind;
    const int n = obj->GetPointCount(0);
    const Ccmplx* pts = obj->GetPoints(0);
    if (pts == nullptr || n < 1)
        return;
    if (kind == kPoint) {
        double radius = 0;
        // The mark's size comes from pixels and is not multiplied by the ratio: only the point's
        // position is magnified, not its dot.
        PixelsToWorldLength(static_cast<CPointObj*>(obj)->m_markPixels, &radius);
        DrawCircleEllipse(dc, Map(pts[0]), radius);
        return;
    }
    // Relies on the circle and arc kinds being numbered without other kinds between these two.
    if (kind >= kCircle && kind <= kArcYHalfLine) {
        const Ccmplx centre = Map(pts[0]);
        // A length takes the ratio but not the translation: radius 1.5 at ratio 4 becomes 6.
        const double radius = RadiusOfCircleOrArc(obj) * m_ratio;
        const auto* arc = dynamic_cast<const CArcObj*>(obj);
        if (arc != nullptr && n >= 4) {
            // An arc stays an arc: its points from one end through the middle to the other.
            Ccmplx steps[kArcSteps + 1];
            for (int i = 0; i <= kArcSteps; ++i) {
                // Runs from -0.5 to 0.5, turning the arc's middle point half the angle each way. A
                // quarter-turn arc goes from -45 to 45 degrees in steps of 1.5. The points are
                // left unmapped because DrawMappedPolyline maps them.
                const double t = static_cast<double>(i) / kArcSteps - 0.5;
                steps[i] = pts[3].RotateAbout(pts[0], t * arc->m_angle);
            }
            DrawMappedPolyline(dc, steps, kArcSteps + 1, false, false);
            return;
        }
        // The device ellipse, cut by the clip to the box, for any circle it
        // can draw: the clipped-disc path holds only for circles much larger
        // than the box, whose pieces inside it are short arcs.
        if (CircleFitsGdiRange(centre, radius)) {
            DrawCircleEllipse(dc, centre, radius);
            return;
        }
        // The fallback needs a second mapped point to describe the circle, hence the test on n.
        if (!DrawCircleInRect(dc, centre, radius, m_a, m_b) && n >= 2) {
            const Ccmplx circle[2] = {centre, Map(pts[1])};
            DrawLargeCircle(dc, circle);
        }
        return;
    }
    if ((kind == kSegment || kind == kHalfLine || kind == kLine) && n >= 2) {
        Ccmplx ends[2] = {Map(pts[0]), Map(pts[1])};
        // Coinciding ends give no direction to extend along, so they are drawn as they are.
        if (!PointsCoincide(ends[0], ends[1]) && kind != kSegment) {
            // Far enough to cross the whole clip; the clip cuts the rest.
            const double reach = 4 * (m_a.Distance(m_b) + ends[0].Distance(m_boxCentre));
            const Ccmplx far = ends[0].StepToward(ends[0], ends[1], reach);
            // Worked out before either end is replaced, as both new ends need the direction
            // between the original two.
            const Ccmplx back = ends[0].StepToward(ends[1], ends[0], reach);
            ends[1] = far;
            if (kind == kLine)
                ends[0] = back;
        }
        DrawPolylinePath(ends, dc, 2);
        return;
    }
    // Only these are filled; the angle, kPoly and kMultiPolygon kinds named below get a closed
    // outline, and a kind in neither group draws nothing here.
    const bool polygon = IsPolygonKind(kind) || obj->IsKindOf(RUNTIME_CLASS(CPolyClos));
    if (polygon || kind == kAngle || kind == kFixAngle || kind == kPoly || kind == kMultiPolygon)
        DrawMappedPolyline(dc, pts, n, true, polygon);
}

void CZoomClip::DrawMappedCurve(CDC* dc, CMyObj* obj)
{
    auto* curve = static_cast<CMultiPoly*>(obj);
    // A graph is sampled afresh first. When that fails, control falls through and its stored
    // components are drawn like those of any other curve.
    if (auto* graph = obj->m_kind == kFunction ? dynamic_cast<CProgMulPol*>(obj) : nullptr;
        graph != nullptr && DrawMappedGraph(dc, graph))
        return;
    const auto* conic = IsConicKind(obj) ? dynamic_cast<const CConic*>(obj) : nullptr;
    const int components = curve->GetCompoCount();
    for (int k = 0; k < components; ++k) {
        int n = 0;
        int closed = 0;
        const Ccmplx* pts = curve->GetCompoPoints(k, &n, &closed);
        m_compoIndex = k;
        m_compoCount = n;
        if (pts == nullptr || n < 2)
            continue;
        // A component is drawn where it crosses into the source region, or
        // whole when it lies inside it.
        const bool crosses = CountCrossings(m_source, pts, n, closed != 0) >= 2;
        if (!crosses && !InsideSource(m_source, pts[0]))
            continue;
        // An open component is not filled even when the curve has a fill.
        const bool fill = closed != 0 && curve->m_hasFill != 0;
        if (conic != nullptr) {
            CVec<Ccmplx> refined;
            RefineShownConicEdges(*conic, m_source, pts, n, closed != 0, refined);
            DrawMappedPolyline(dc, refined.GetData(), refined.GetCount(), closed != 0, fill);
        } else {
            DrawMappedPolyline(dc, pts, n, closed != 0, fill);
        }
    }
}

bool CZoomClip::DrawMappedGraph(CDC* dc, CProgMulPol* graph)
{
    if (GetProgramCurveHost() == nullptr || graph->m_program == nullptr || graph->m_function == nullptr)
        return false;
    // Corners 0 and 1 share their ordinate and span the full width, so they are enough for the
    // range of abscissas.
    const double left = std::min(m_source[0].x, m_source[1].x);
    const double right = std::max(m_source[0].x, m_source[1].x);
    // All sampled before anything is drawn: when the program fails to run
    // the caller draws the components instead, and nothing twice.
    std::vector<CVec<Ccmplx>> runs;
    try {
        graph->PushGlobals();
        for (int g = 0; g < graph->GetIntervalCount(); ++g) {
            double lo = left, hi = right;
            // Written as a negation so that a NaN bound is skipped along with an empty range.
            if (!graph->ClipToInterval(g, lo, hi) || !(lo < hi))
                continue;
            // All samples fall within the visible part of one interval, so they lie closer
            // together as the ratio grows.
            Ccmplx piece[kArcSteps];
            graph->SampleBetween(lo, hi, piece, kArcSteps);
            // A new run where the graph jumps, as its own sampling cuts it,
            // and after a value that is no number.
            bool open = false;
            for (int i = 0; i < kArcSteps; ++i) {
                if (!std::isfinite(piece[i].x) || !std::isfinite(piece[i].y)) {
                    open = false;
                    continue;
                }
                // The test of open comes first because runs may still be empty, and because it is
                // reset for each interval, so that two intervals are never joined. With a gap of
                // 5, sample distances of 1 continue the run and one of 8 starts another; a NaN
                // distance also starts one.
                if (!open || !(MaxNorm(runs.back()[runs.back().GetCount() - 1], piece[i]) < graph->m_interGap))
                    runs.emplace_back();
                runs.back().Add(piece[i]);
                open = true;
            }
        }
    } catch (...) {
        // Samples taken so far are dropped with runs; nothing has reached the device context yet.
        return false;
    }
    for (const CVec<Ccmplx>& run : runs)
        DrawMappedPolyline(dc, run.GetData(), run.GetCount(), false, false);
    // True even when no run was made: a graph with nothing in the source range is finished, and
    // the caller must not draw its components.
    return true;
}
