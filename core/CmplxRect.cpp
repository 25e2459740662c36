#include "core/CmplxRect.h"

#include "core/Tolerance.h"
#include "core/CmplxElementary.h"
#include "core/CmplxPointArrays.h"
#include "platform/Rect.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const CRect s_emptyRect(0, 0, 0, 0);

namespace {


#if defined(__SSE2__)
// Where the line l0 l1 crosses two sides at once, side k from s0[k] to s1[k]
// in lane k: IntersectLines(side, line) and IsWithinSegment lane by lane,
// the same products, sums and quotient in the same order, so the same
// doubles. The lanes whose crossing lies on its side are set in the mask
// answered.
int CrossTwoSides(const Ccmplx& l0, const Ccmplx& l1, __m128d s0x, __m128d s0y, __m128d s1x, __m128d s1y,
                  Ccmplx out[2])
{
    const __m128d ax = _mm_set1_pd(l1.x - l0.x);
    const __m128d ay = _mm_set1_pd(l1.y - l0.y);
    const __m128d bx = _mm_sub_pd(s0x, s1x);
    const __m128d by = _mm_sub_pd(s0y, s1y);
    const __m128d den = _mm_sub_pd(_mm_mul_pd(ax, by), _mm_mul_pd(ay, bx));
    const __m128d aa = _mm_add_pd(_mm_mul_pd(ax, ax), _mm_mul_pd(ay, ay));
    const __m128d bb = _mm_add_pd(_mm_mul_pd(bx, bx), _mm_mul_pd(by, by));
    const __m128d bound = _mm_set1_pd(s_eps * s_eps);
    const __m128d one = _mm_set1_pd(1.0);
    // min(v, 1) is v < 1 ? v : 1, MinOf's answer (a NaN gives the unit).
    const __m128d weight = _mm_mul_pd(bound, _mm_mul_pd(_mm_min_pd(aa, one), _mm_min_pd(bb, one)));
    const __m128d parallel =
        _mm_or_pd(_mm_or_pd(_mm_cmpeq_pd(den, _mm_setzero_pd()), _mm_cmplt_pd(aa, bound)),
                  _mm_or_pd(_mm_cmplt_pd(bb, bound), _mm_cmplt_pd(_mm_mul_pd(den, den), weight)));
    const __m128d dx = _mm_sub_pd(s0x, _mm_set1_pd(l0.x));
    const __m128d dy = _mm_sub_pd(s0y, _mm_set1_pd(l0.y));
    const __m128d t = _mm_div_pd(_mm_sub_pd(_mm_mul_pd(ax, dy), _mm_mul_pd(ay, dx)), den);
    const __m128d xx = _mm_sub_pd(s0x, _mm_mul_pd(t, bx));
    const __m128d xy = _mm_sub_pd(s0y, _mm_mul_pd(t, by));
    const __m128d along = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(s0x, xx), _mm_sub_pd(s1x, xx)),
                                     _mm_mul_pd(_mm_sub_pd(s0y, xy), _mm_sub_pd(s1y, xy)));
    const __m128d within = _mm_andnot_pd(parallel, _mm_cmple_pd(along, _mm_set1_pd(s_machineTolerance)));
    double x[2];
    double y[2];
    _mm_storeu_pd(x, xx);
    _mm_storeu_pd(y, xy);
    out[0] = Ccmplx(x[0], y[0]);
    out[1] = Ccmplx(x[1], y[1]);
    return _mm_movemask_pd(within);
}
#endif

// The border points of the line in side order, a corner once; returns how
// many (at most two) were written.
int ClipLine(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, Ccmplx out[2])
{
    const Ccmplx line[2] = {a, b};
    Ccmplx corners[5];
    MakeRectCorners(corners, tl, br);
    corners[4] = corners[0];
    // The crossing of each side, and whether it lies on the side.
    Ccmplx crossing[4];
    bool onSide[4];
#if defined(__SSE2__)
    // Every line that is drawn is clipped at each recomputation: the four
    // sides two at a time.
    const auto twoSides = [&](int j) {
        const Ccmplx* c = corners + j;
        return CrossTwoSides(a, b, _mm_setr_pd(c[0].x, c[1].x), _mm_setr_pd(c[0].y, c[1].y),
                             _mm_setr_pd(c[1].x, c[2].x), _mm_setr_pd(c[1].y, c[2].y), crossing + j);
    };
    const int first = twoSides(0);
    const int second = twoSides(2);
    const int sides = first | second << 2;
    for (int j = 0; j < 4; ++j)
        onSide[j] = (sides >> j & 1) != 0;
#else
    for (int j = 0; j < 4; ++j) {
        const Ccmplx side[2] = {corners[j], corners[j + 1]};
        onSide[j] = IntersectLines(side, line, crossing[j]) && IsWithinSegment(crossing[j], side);
    }
#endif
    Ccmplx found[2];
    int count = 0;
    for (int j = 0; j < 4 && count < 2; ++j) {
        if (!onSide[j])
            continue;
        // The second side through a corner reports it again.
        if (count == 1 && PointsCoincide(crossing[j], found[0]))
            continue;
        found[count++] = crossing[j];
    }
    if (count == 2 && Dot(line[1] - line[0], found[1] - found[0]) < 0)
        std::swap(found[0], found[1]);
    for (int k = 0; k < count; ++k)
        out[k] = found[k];
    return count;
}

} // namespace

// --- Clipping -------------------------------------------------------------------

void ClipLineToRect(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, Ccmplx out[2])
{
    ClipLine(a, b, tl, br, out);
}

void ClipRayToRect(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, Ccmplx out[2])
{
    const Ccmplx start = a, through = b;
    Ccmplx border[2] = {out[0], out[1]};
    ClipLine(start, through, tl, br, border);
    out[0] = start;
    out[1] = Dot(through - start, border[0] - start) >= 0 ? border[0] : border[1];
}

void ClipLineToRectParams(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, double t[2])
{
    Ccmplx border[2];
    const int count = ClipLine(a, b, tl, br, border);
    for (int k = 0; k < count; ++k)
        ProjectionParameterOnLine(a, b, border[k], &t[k]);
}

void FartherViewBoundaryPoint(Ccmplx& p, const Ccmplx line[2])
{
    Ccmplx border[2];
    const int count = ClipLine(line[0], line[1], s_worldCorner1, s_worldCorner2, border);
    if (count == 0)
        return;
    if (count == 2 && (border[1] - p).Abs() > (border[0] - p).Abs())
        p = border[1];
    else
        p = border[0];
}

// --- Containment and equality ---------------------------------------------------

bool IsInsideRect(const Ccmplx& p, const Ccmplx& tl, const Ccmplx& br)
{
    return tl.x < p.x && p.x < br.x && br.y < p.y && p.y < tl.y;
}

bool IsInsideStoredBox(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx corner = a + s_unitFactor * (b - a);
    return IsInsideRect(p, a, corner);
}

bool CoincidesWithAnyOfFour(const Ccmplx& p, const Ccmplx pts[4])
{
    for (int i = 0; i < 4; ++i)
        if (IsBelowEps(std::fmax(std::fabs(p.x - pts[i].x), std::fabs(p.y - pts[i].y))))
            return true;
    return false;
}

bool BothOnOneSideLine(const Ccmplx& p, const Ccmplx& q, const Ccmplx pts[5])
{
    for (int i = 0; i < 4; ++i)
        if (IsZero(OrientationValue(pts[i], pts[i + 1], p)) && IsZero(OrientationValue(pts[i], pts[i + 1], q)))
            return true;
    return false;
}

// --- Bounds ------------------------------------------------------------------------

// One pass for both corners, which are written after it, so that they may
// be points of pts themselves; unchanged for no points.
void PolylineBounds(const Ccmplx* pts, int n, Ccmplx& tl, Ccmplx& br)
{
    if (n < 1)
        return;
    Ccmplx topLeft = pts[0], bottomRight = pts[0];
    for (int i = 1; i < n; ++i) {
        ExtendTopLeft(pts[i], topLeft);
        ExtendBottomRight(pts[i], bottomRight);
    }
    tl = topLeft;
    br = bottomRight;
}

void BoundsOfFourPoints(Ccmplx& a, Ccmplx& b, const Ccmplx& c, const Ccmplx& d)
{
    const Ccmplx pts[4] = {a, b, c, d};
    PolylineBounds(pts, 4, a, b);
}

// --- Edge drags ------------------------------------------------------------------

void MoveNearestRectEdges(const Ccmplx& p, Ccmplx& tl, Ccmplx& br)
{
    const Ccmplx q = p;
    if (q.x - tl.x >= br.x - q.x)
        br.x = q.x;
    else
        tl.x = q.x;
    if (q.y - br.y >= tl.y - q.y)
        tl.y = q.y;
    else
        br.y = q.y;
}

void MoveRectEdgesAlongDiagonal(const Ccmplx& p, Ccmplx& tl, Ccmplx& br)
{
    // A box shrunk to a point has no diagonal to keep.
    if (tl == br) {
        MoveNearestRectEdges(p, tl, br);
        return;
    }
    Ccmplx onDiagonal;
    ProjectOnLine(onDiagonal, p, tl, br);
    MoveNearestRectEdges(onDiagonal, tl, br);
}

void ResizeRectToPoint(const Ccmplx& p, Ccmplx& a, Ccmplx& b)
{
    const double g = s_unitFactor;
    Ccmplx corner = a + g * (b - a);
    MoveNearestRectEdges(p, a, corner);
    b = a + Ccmplx((corner.x - a.x) / g, (corner.y - a.y) / g);
}

void ExpandStoredCorner(const Ccmplx& a, Ccmplx& b) { b = a + s_unitFactor * (b - a); }

// --- Device rectangles ---------------------------------------------------------

void DeviceRectAtPoint(CRect& out, const Ccmplx& p, int w, int h)
{
    const CPoint at = WorldToDevicePoint(p);
    out = CRect(at.x, at.y, SaturatedAdd(at.x, w), SaturatedAdd(at.y, h));
}

void DeviceRectOfCircle(CRect& out, const Ccmplx& c, const double& r)
{
    const double radius = r;
    const Ccmplx topLeft = c + radius * Ccmplx(-1, 1);
    const Ccmplx bottomRight = c + radius * Ccmplx(1, -1);
    out = CRect(WorldToDevicePoint(topLeft), WorldToDevicePoint(bottomRight));
}
