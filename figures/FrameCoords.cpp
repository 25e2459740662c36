/*
 * Converts points to and from coordinates tied to a segment, a side or a vertex, and walks a given
 * length along an outline. The conversions come in pairs, so a position measured with one function
 * can be rebuilt by its partner after the figure has changed, as long as both use the same units.
 * In the segment and side frames, MulI supplies the normal to the left. Nothing is kept between
 * calls: results go through pointers or straight into the moved object. MovePointAlongOutline
 * picks the walk by class and kind.
 */
#include "figures/FrameCoords.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxPolylineMeasure.h"
#include "figures/Arc.h"
#include "figures/Point.h"
#include "figures/Curves.h"
#include "figures/Poly.h"
#include "objects/KindTests.h"
#include "objects/MyObj.h"

namespace {


bool FirstTwoPoints(CMyObj* obj, int component, Ccmplx seg[2])
{
    seg[0] = obj->GetPoint(0, component);
    seg[1] = obj->GetPoint(1, component);
    return true;
}

// The radius of a circle or an arc: its own, else the distance from the
// centre (point 0) to point 1.
double RadiusOf(CMyObj* obj)
{
    // A stored radius counts only when positive; otherwise the distance between the points is
    // used. That is 0 when they coincide, so the callers test the result before dividing by it.
    if (const auto* circle = dynamic_cast<const CCircleObj*>(obj); circle != nullptr && circle->m_radius > 0)
        return circle->m_radius;
    if (const auto* arc = dynamic_cast<const CArcObj*>(obj); arc != nullptr && arc->m_radius > 0)
        return arc->m_radius;
    const Ccmplx c = obj->GetPoint(0, 0);
    return c.Distance(obj->GetPoint(1, 0));
}

int FrameSign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

bool WalkPolyline(CMyObj* obj, const Ccmplx& from, const double& length, Ccmplx* out, bool closed)
{
    const Ccmplx* pts = obj->GetPoints(0);
    const int n = pts != nullptr ? obj->GetPointCount(0) : 0;
    if (n < 1)
        return false;
    return MovePointAlongPolyline(pts, n, from, length, *out, closed);
}

bool WalkArc(CMyObj* obj, const Ccmplx& from, const double& length, Ccmplx* out)
{
    const Ccmplx c = obj->GetPoint(0, 0);
    const Ccmplx s = obj->GetPoint(1, 0);
    const Ccmplx q = obj->GetPoint(3, 0);
    const double r = RadiusOf(obj);
    if (!(r > 0))
        return false;
    // Angle spanned by the arc. Zero, NaN and infinity are turned away because tau is divided by
    // it below.
    const double extent = obj->GetPerimeter() / r;
    if (!(extent > 0) || !std::isfinite(extent))
        return false;
    // Signed angle from the arc's start s to from, with both measured against q.
    const double delta = OrientedAngle(c, q, from, true) - OrientedAngle(c, q, s, true);
    const int sigma = FrameSign(delta);
    double tau = (length / r) * sigma + delta;
    // Brings tau back within one extent and gives it the sign of delta, so that a walk past one
    // end re-enters at the other. With extent 2 and delta 1.5, a turn of 1 gives 2.5, then 0.5; a
    // turn of -2 gives -0.5, which becomes 1.5.
    tau -= std::trunc(tau / extent) * extent;
    if (FrameSign(tau) != sigma)
        tau = sigma * extent + tau;
    *out = s.RotateAbout(c, tau);
    return true;
}

} // namespace

// --- Unit frame ------------------------------------------------------------------------

void ToFrameCoordinates(const Ccmplx seg[2], const Ccmplx& p, Ccmplx* out)
{
    // For a segment from (0, 0) to (0, 2) and p = (-3, 1), u is (0, 1) and its normal (-1, 0), so
    // the result is (1, 3).
    const Ccmplx u = seg[0].UnitDirection(seg[1]);
    const Ccmplx d = p - seg[0];
    *out = Ccmplx(Dot(d, u), Dot(d, u.MulI()));
}

void ProjectOnSide(CMyObj* shape, CMyObj* obj, Ccmplx* out, int component)
{
    Ccmplx seg[2];
    FirstTwoPoints(shape, component, seg);
    ToFrameCoordinates(seg, obj->GetPoint(0, 0), out);
}

void PointFromFrame(Ccmplx* out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& xy)
{
    const Ccmplx u = a.UnitDirection(b);
    *out = a + xy.x * u + xy.y * u.MulI();
}

void FromFrameCoordinates(const Ccmplx seg[2], const Ccmplx& xy, Ccmplx* dst)
{
    PointFromFrame(dst, seg[0], seg[1], xy);
}

void SetFirstPointFromFrame(CMyObj* shape, CMyObj* obj, const Ccmplx& xy, int component)
{
    Ccmplx seg[2];
    FirstTwoPoints(shape, component, seg);
    Ccmplx q;
    PointFromFrame(&q, seg[0], seg[1], xy);
    obj->GetPoint(0, 0) = q;
}

// --- Relative frame -------------------------------------------------------------------------

void ProjectionParameter(const Ccmplx seg[2], const Ccmplx& p, double* t, double* d)
{
    const Ccmplx v = seg[1] - seg[0];
    const double l2 = Dot(v, v);
    if (l2 == 0) {
        *t = 0;
        *d = 0;
        return;
    }
    // For a segment from (0, 0) to (4, 0) and p = (1, 2), t is 4/16 = 0.25 and d is 8/16 = 0.5.
    // PointFromParameter turns these back into (1, 0) + (0, 2).
    const Ccmplx w = p - seg[0];
    *t = Dot(w, v) / l2;
    *d = Dot(w, v.MulI()) / l2;
}

void PointFromParameter(const Ccmplx seg[2], const double& t, const double& d, Ccmplx* out)
{
    *out = seg[0].Lerp(seg[1], t) + d * (seg[1] - seg[0]).MulI();
}

// --- Sides of a figure ------------------------------------------------------------------------

void SideCoordinatesOfPoint(CMyObj* obj, const Ccmplx& p, int i, double* t, double* s, int component)
{
    Ccmplx side[2];
    if (!obj->GetSide(i, side, component))
        return;
    const Ccmplx v = side[1] - side[0];
    const double l2 = Dot(v, v);
    if (l2 == 0)
        return;
    const Ccmplx w = p - side[0];
    *t = Dot(w, v) / l2;
    // The normal is as long as the side, so across still holds that length as a factor. For a side
    // from (0, 0) to (4, 0) and p = (1, 2) it is 8, and s becomes 2, or 0.5 for a circle or arc.
    const double across = Dot(w, v.MulI());
    *s = IsCircleOrArcKind(obj) ? across / l2 : across / std::sqrt(l2);
}

void PointFromSideCoordinates(CMyObj* moved, CMyObj* obj, int i, const double* t, const double* s, int component)
{
    Ccmplx side[2];
    if (!obj->GetSide(i, side, component))
        return;
    Ccmplx q = side[0].Lerp(side[1], *t);
    // Must branch exactly as SideCoordinatesOfPoint does, or s would be read in the wrong unit.
    if (IsCircleOrArcKind(obj))
        q += *s * (side[1] - side[0]).MulI();
    else
        q += *s * side[0].UnitDirection(side[1]).MulI();
    moved->Translate(q - moved->m_a);
}

void SideParameterOfPoint(CMyObj* pt, CMyObj* obj, int i, double* t, double* s, int component)
{
    SideCoordinatesOfPoint(obj, pt->m_a, i, t, s, component);
}

// --- Offsets from a vertex ------------------------------------------------------------------------

void VertexOffsets(CMyObj* obj, int i, const Ccmplx& p, double* t, double* s, int component)
{
    const Ccmplx v = obj->GetPoint(i - 1, component);
    *t = p.x - v.x;
    *s = p.y - v.y;
}

void SideCoordinates(CMyObj* moved, CMyObj* obj, int i, const double* t, const double* s, int component)
{
    // The offsets run along the world axes, so they follow the vertex but do not turn with the
    // figure.
    const Ccmplx v = obj->GetPoint(i - 1, component);
    moved->Translate(Ccmplx(v.x + *t, v.y + *s) - moved->m_a);
}

// --- Measures and placement ------------------------------------------------------------------------

double GetPolygonAngle(CMyObj* poly, int i)
{
    const Ccmplx* p = poly->GetPoints(0);
    const int n = p != nullptr ? poly->GetPointCount(0) : 0;
    if (i < 1 || i > n)
        return 0;
    // Indices wrap round the outline: with n = 4 and i = 1 the neighbours are p[3] and p[1].
    // Dropping the sign makes the running direction of the vertices irrelevant.
    return std::fabs(OrientedAngle(p[i - 1], p[(i + n - 2) % n], p[i % n], true));
}

double GetPolygonSideLength(CMyObj* poly, int i)
{
    const Ccmplx* p = poly->GetPoints(0);
    const int n = p != nullptr ? poly->GetPointCount(0) : 0;
    if (i < 1 || i > n)
        return 0;
    return p[i - 1].Distance(p[i % n]);
}

void PlaceOnSegment(CMyObj* obj, const Ccmplx pair[2])
{
    const Ccmplx first = obj->GetPoint(0, 0);
    obj->Translate(pair[0] - first);
    // Read after the translation, since the angle is taken at pair[0]. Turning about pair[0]
    // leaves point 0 in place, and as nothing is scaled, point 1 gets the direction of pair[1] but
    // not necessarily its position.
    const Ccmplx second = obj->GetPoint(1, 0);
    obj->Rotate(pair[0], OrientedAngle(pair[0], second, pair[1], true));
}

bool MovePointAlongOutline(CMyObj* obj, int component, const Ccmplx& from, const double& length, Ccmplx* out)
{
    if (obj == nullptr)
        return false;
    if (auto* curve = dynamic_cast<CMultiPoly*>(obj)) {
        int n = 0;
        int closed = 0;
        const Ccmplx* pts = curve->GetCompoPoints(component, &n, &closed);
        if (pts == nullptr || n < 1)
            return false;
        return MovePointAlongPolyline(pts, n, from, length, *out, closed != 0);
    }
    // Tested before CPoly, so an object that matches both is walked as a closed outline.
    if (obj->IsKindOf(RUNTIME_CLASS(CPolyClos)))
        return WalkPolyline(obj, from, length, out, true);
    if (obj->IsKindOf(RUNTIME_CLASS(CPoly))) {
        const int kind = obj->m_kind;
        if (kind == kSegment || kind == kLine || kind == kHalfLine) {
            const Ccmplx start = obj->GetPoint(0, 0);
            const Ccmplx u = start.UnitDirection(obj->GetPoint(1, 0));
            // On a half-line from (0, 0), walking -5 from (3, 0) gives (-2, 0); that step of 5
            // exceeds the 3 back to the start, so the result is the start.
            Ccmplx q = from + length * u;
            // A half-line ends at its start.
            if (kind == kHalfLine && length < 0 && q.Distance(from) > start.Distance(from))
                q = start;
            *out = q;
            return true;
        }
        return WalkPolyline(obj, from, length, out, false);
    }
    if (obj->m_kind == kCircle) {
        const double r = RadiusOf(obj);
        if (!(r > 0))
            return false;
        *out = from.RotateAbout(obj->GetPoint(0, 0), length / r);
        return true;
    }
    if (obj->m_kind == kArc)
        return WalkArc(obj, from, length, out);
    return false;
}
