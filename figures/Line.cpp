/*
 * Computes, draws, hit-tests and exports straight figures given by two defining points, and
 * derives lines from geometric constructions. An infinite line or a ray has no finite outline, so
 * the virtual GetClippedPart reduces either to a pair of end points cut at the world window.
 * Extent, hit test and EPS output in CLine work from that pair, and the ray gets them by
 * overriding the clip. The constructions reshape an existing line: they need its two vertices in
 * place, leave it as it was when the input gives no usable result, and finish by refreshing the
 * extent.
 */
#include "figures/Line.h"

#include <cmath>
#include <new>

#include "core/Conic.h"
#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "core/Tolerance.h"
#include "core/CmplxCircles.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPolyline.h"
#include "core/CmplxRect.h"
#include "objects/Eps.h"
#include "platform/DC.h"

// The second argument has to name the declared base class, because run-time type checks follow
// this chain upwards.
IMPLEMENT_SERIAL(CLine, CPoly, 0)
IMPLEMENT_SERIAL(CHalfLine, CLine, 0)
IMPLEMENT_SERIAL(CSeg, CPoly, 0)

namespace {



// out = (A, the farthest border point of the rectangle ahead of A on the
// ray A -> B): the part that can be seen whether A lies inside the
// rectangle or outside; (A, A) when the ray misses it or points away.
void ClipRayAhead(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, Ccmplx out[2])
{
    out[0] = out[1] = a;
    if (PointsCoincide(a, b))
        return;
    // Positions on the ray count in multiples of b - a from a. The start values of -1 lie behind
    // a, so a clip that writes nothing ends as a miss. With a = (0, 0), b = (1, 0) and a rectangle
    // from x = 2 to x = 5 across the ray, t becomes 2 and 5 and the end is (5, 0); from inside, t
    // = -5 and 5 again give the border ahead.
    double t[2] = {-1, -1};
    ClipLineToRectParams(a, b, tl, br, t);
    const double ahead = std::fmax(t[0], t[1]);
    const Ccmplx end = a + ahead * (b - a);
    if (ahead >= 0 && IsFinitePoint(end))
        out[1] = end;
}

} // namespace

// --- The line ------------------------------------------------------------------------

CMyObj* CLine::Clone() const { return new (std::nothrow) CLine(*this); }

// The origin pair is written first, so callers get defined values even with fewer than two points.
// The window corners are shared statics, so the result changes with the window.
void CLine::GetClippedPart(Ccmplx out[2])
{
    out[0] = out[1] = Ccmplx();
    if (m_count >= 2)
        ClipLineToRect(m_pts[0], m_pts[1], s_worldCorner1, s_worldCorner2, out);
}

double CLine::DistanceToOutline(const Ccmplx& p, int* part, int* /*component*/)
{
    // With one point the distance is to that point; 1e10 is the answer for a line with no points
    // at all.
    if (m_count < 2) {
        if (part != nullptr)
            *part = 1;
        return m_count < 1 ? 1e10 : p.Distance(m_pts[0]);
    }
    const Ccmplx p0 = m_pts[0];
    const Ccmplx p1 = m_pts[1];
    if (part != nullptr)
        *part = p.Distance(p1) < p.Distance(p0) ? 2 : 1;
    // Without a direction the line is its point.
    return PointsCoincide(p0, p1) ? p.Distance(p0) : DistanceToLine(p, p0, p1);
}

Ccmplx* CLine::NearestPointOnOutline(Ccmplx* out, const Ccmplx& p)
{
    // Without a direction there is nothing to project on, so the first point is the answer, or p
    // itself when the line is empty.
    if (m_count < 2 || PointsCoincide(m_pts[0], m_pts[1])) {
        *out = m_count < 1 ? p : m_pts[0];
        return out;
    }
    ProjectOnLine(*out, p, m_pts[0], m_pts[1]);
    return out;
}

Ccmplx* CLine::GetArrowKeyVector(Ccmplx* out, int virtualKey, int /*flag*/)
{
    *out = Ccmplx();
    if (m_count < 2)
        return out;
    // MulI turns the direction a quarter turn, so P0 = (0, 0) and P1 = (3, 1) give (-1, 3). The
    // codes below are the Windows virtual keys 37 left, 38 up, 39 right and 40 down; other keys
    // keep the zero vector.
    const Ccmplx v = (m_pts[1] - m_pts[0]).MulI();
    if (virtualKey == 38 || virtualKey == 39)
        *out = v;
    else if (virtualKey == 37 || virtualKey == 40)
        *out = v.Negate();
    return out;
}

// The box depends on the world window as well as on the points, so it is out of date once either
// changes until this runs again.
void CLine::RecalcExtent()
{
    if (m_count < 2)
        return;
    Ccmplx clipped[2];
    GetClippedPart(clipped);
    PolylineBounds(clipped, 2, m_a, m_b);
}

void CLine::Draw(CDC* dc)
{
    if (m_count < 2)
        return;
    const int restoreMode = SelectDrawMode(dc);
    const int saved = BeginClip(dc);
    Ccmplx clipped[2];
    GetClippedPart(clipped);
    if (m_hover && !dc->IsPrinting())
        DrawHighlightSegment(dc, clipped);
    CPen pen = CPen::Stock(NULL_PEN);
    // Without a frame the null pen stays selected and leaves no stroke. If the frame's pen can't
    // be created, the line is left out, but the clip and the draw mode are still restored below.
    if (m_hasFrame == 0 || pen.CreatePenIndirect(&m_pen)) {
        const CPen oldPen = dc->SelectObject(pen);
        DrawLineClipped(dc, m_pts);
        // The old pen goes back before the local one is destroyed, since GDI must not lose a pen
        // that is still selected.
        dc->SelectObject(oldPen);
    }
    if (saved != 0)
        dc->RestoreDC(saved);
    // This comes after RestoreDC, which brings back the draw mode saved along with the clip state.
    dc->SetROP2(restoreMode);
}

int CLine::HitTest(const Ccmplx& p, int /*tolerance*/)
{
    if (m_count < 2)
        return -1;
    // The defining points are tried first because they may lie outside the window, where the
    // clipped part doesn't reach; the second test covers the rest of the visible line.
    const int onPoints = LocateOnPolyline(p, m_pts, 2, false);
    if (onPoints != -1)
        return onPoints;
    Ccmplx clipped[2];
    GetClippedPart(clipped);
    // A line that misses the window keeps the origin as both clipped ends:
    // nothing of it is shown there to be hit.
    if (clipped[0] == clipped[1])
        return -1;
    return LocateOnPolyline(p, clipped, 2, false);
}

void CLine::WriteEps(CEps* eps)
{
    if (eps == nullptr || m_count < 2)
        return;
    Ccmplx clipped[2];
    GetClippedPart(clipped);
    eps->SetPen(*this);
    // The returned flag records whether a clip was opened, so that EndEpsClipIf closes it only in
    // that case.
    const bool clip = WriteEpsClip(eps);
    eps->WriteClosedPolygon(clipped, 2, 0);
    eps->FillAndStroke(*this);
    EndEpsClipIf(eps, clip);
}

bool CLine::GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* /*fromParam*/, double* out)
{
    // The length is signed: along the x axis, from (1, 0) to (5, 2) gives 4, and swapping the two
    // gives -4. With fewer than two points *out is untouched.
    if (out != nullptr && m_count >= 2)
        *out = Dot(to - from, m_pts[0].UnitDirection(m_pts[1]));
    return true;
}

// --- Lines of the constructions ---------------------------------------------------

void CLine::SetFromEquation(const double abc[3])
{
    // The new points go to a temporary pair and are checked before either vertex is overwritten,
    // so a failed equation can't leave a half-changed line.
    Ccmplx pts[2];
    if (m_count < 2 || LineFromEquation(abc, pts) == 0 || !IsFinitePoint(pts[0]) || !IsFinitePoint(pts[1]))
        return;
    m_pts[0] = pts[0];
    m_pts[1] = pts[1];
    RecalcExtent();
}

void CLine::SetPerpendicularBisector(CMyObj* obj, int side)
{
    Ccmplx s[2];
    if (obj == nullptr || m_count < 2 || !obj->GetSide(side, s, 0))
        return;
    // For the side (0, 0) to (4, 0) the line passes through (2, 0) and (2, 4).
    const Ccmplx m = 0.5 * (s[0] + s[1]);
    SetPoint(0, m);
    SetPoint(1, m + (s[1] - s[0]).MulI());
    RecalcExtent();
}

void CLine::SetEulerLine(CMyObj* triangle)
{
    const Ccmplx* p = triangle != nullptr ? triangle->GetPoints(0) : nullptr;
    if (p == nullptr || triangle->GetPointCount(0) < 3 || m_count < 2)
        return;
    if (PointsCoincide(p[0], p[1]) || PointsCoincide(p[1], p[2]) || PointsCoincide(p[2], p[0]))
        return;
    // The centroid lies two thirds of the way from a vertex to the middle of the opposite side:
    // (0, 0), (6, 0), (0, 6) give the middle (3, 0) and the centroid (2, 2). The two heights then
    // cross at (0, 0).
    const Ccmplx centroid = p[2].Lerp(0.5 * (p[0] + p[1]), 2.0 / 3);
    Ccmplx f0;
    Ccmplx f1;
    ProjectOnLine(f0, p[0], p[1], p[2]);
    ProjectOnLine(f1, p[1], p[2], p[0]);
    const Ccmplx height0[2] = {p[0], f0};
    const Ccmplx height1[2] = {p[1], f1};
    Ccmplx orthocentre;
    // The centres of an equilateral triangle coincide. The identity bound
    // serves triangles of unit size and more; a smaller one's distinct
    // centres may lie closer than it, so the bound shrinks with the triangle.
    const double size = std::fmax(p[0].Distance(p[1]), std::fmax(p[1].Distance(p[2]), p[2].Distance(p[0])));
    // A triangle of size 50 is tested against s_eps itself, one of size 0.01 against a hundredth
    // of it.
    const double bound = s_eps * std::fmin(1.0, size);
    if (!IntersectLines(height0, height1, orthocentre) || !IsFinitePoint(orthocentre) ||
        MaxOf(std::fabs(orthocentre.x - centroid.x), std::fabs(orthocentre.y - centroid.y)) < bound)
        return;
    m_pts[0] = centroid;
    m_pts[1] = orthocentre;
    // Centres closer than the identity bound would make a line of no
    // direction for everything else: the second point goes out along the
    // line to the triangle's size.
    if (PointsCoincide(centroid, orthocentre))
        m_pts[1] = centroid + (size / centroid.Distance(orthocentre)) * (orthocentre - centroid);
    RecalcExtent();
}

// The two lines together form a degenerate conic, and its matrix times the point (x, y, 1) gives
// the polar's coefficients. For the two axes and the point (2, 3) that is 3x + 2y = 0, up to a
// common factor. At the crossing of the lines all coefficients vanish and SetFromEquation changes
// nothing.
void CLine::SetPolarOfLinePair(const Ccmplx pts[5])
{
    double pair[6];
    LinePairConic(pts, pts + 2, pair);
    TMatrix<double> m(3, 3);
    ConicToMatrix(pair, m);
    const double v[3] = {pts[4].x, pts[4].y, 1.0};
    double abc[3];
    for (int r = 0; r < 3; ++r)
        abc[r] = m(r, 0) * v[0] + m(r, 1) * v[1] + m(r, 2) * v[2];
    SetFromEquation(abc);
}

void CLine::SetRadicalAxis(CMyObj* a, CMyObj* b)
{
    if (a == nullptr || b == nullptr || m_count < 2)
        return;
    // Point 0 is taken as the centre and point 1 as a point on the circle, so the radius is the
    // distance between them.
    const Ccmplx c1 = a->GetPoint(0, 0);
    const Ccmplx c2 = b->GetPoint(0, 0);
    const double r1 = c1.Distance(a->GetPoint(1, 0));
    const double r2 = c2.Distance(b->GetPoint(1, 0));
    Ccmplx p;
    Ccmplx q;
    if (RadicalLine(c1, c2, r1, r2, p, q) == 0 || !IsFinitePoint(p) || !IsFinitePoint(q))
        return;
    SetPoint(0, p);
    SetPoint(1, q);
    RecalcExtent();
}

void CLine::GetUnitNormal(Ccmplx& out) const
{
    out = m_count < 2 ? Ccmplx(0, 1) : m_pts[0].UnitDirection(m_pts[1]).MulI();
}

// --- The ray --------------------------------------------------------------------------

CMyObj* CHalfLine::Clone() const { return new (std::nothrow) CHalfLine(*this); }

void CHalfLine::GetClippedPart(Ccmplx out[2])
{
    out[0] = out[1] = Ccmplx();
    if (m_count >= 2)
        ClipRayAhead(m_pts[0], m_pts[1], s_worldCorner1, s_worldCorner2, out);
}

// The sign of the dot product tells whether p lies ahead of the perpendicular through P0. For the
// ray (0, 0) to (2, 0) and p = (-3, 4) it is -6, so the distance is 5, to P0. Coincident points
// give 0 and take the same path.
double CHalfLine::DistanceToOutline(const Ccmplx& p, int* part, int* component)
{
    if (m_count >= 2 && Dot(p - m_pts[0], m_pts[1] - m_pts[0]) > 0)
        return CLine::DistanceToOutline(p, part, component);
    if (part != nullptr)
        *part = 1;
    return m_count < 1 ? 1e10 : p.Distance(m_pts[0]);
}

void CHalfLine::Draw(CDC* dc)
{
    if (m_count < 2)
        return;
    const int restoreMode = SelectDrawMode(dc);
    const int saved = BeginClip(dc);
    CPen pen = CPen::Stock(NULL_PEN);
    if (m_hasFrame == 0 || pen.CreatePenIndirect(&m_pen)) {
        const CPen oldPen = dc->SelectObject(pen);
        DrawRayClipped(dc, m_pts, s_worldCorner1, s_worldCorner2);
        dc->SelectObject(oldPen);
    }
    if (saved != 0)
        dc->RestoreDC(saved);
    dc->SetROP2(restoreMode);
}

// --- The segment ----------------------------------------------------------------------

CMyObj* CSeg::Clone() const { return new (std::nothrow) CSeg(*this); }

// --- Clipped drawing ---------------------------------------------------------------

void DrawLineClipped(CDC* dc, const Ccmplx pts[2])
{
    Ccmplx clipped[2];
    ClipLineToRect(pts[0], pts[1], s_worldCorner1, s_worldCorner2, clipped);
    // Equal ends mean that the line misses the window, and non-finite ones can't be turned into
    // pixels.
    if (IsFinitePoint(clipped[0]) && IsFinitePoint(clipped[1]) && !(clipped[0] == clipped[1]))
        DrawSegmentScreen(dc, clipped);
}

void DrawRayClipped(CDC* dc, const Ccmplx pts[2], const Ccmplx& corner1, const Ccmplx& corner2)
{
    Ccmplx clipped[2];
    ClipRayAhead(pts[0], pts[1], corner1, corner2, clipped);
    if (!(clipped[0] == clipped[1]))
        DrawSegmentScreen(dc, clipped);
}
