#pragma once
// World points to device rectangles under the current sheet mapping.
#include "core/Cmplx.h"
#include "core/RealFunctions.h"
#include "core/Tolerance.h"
#include "platform/Rect.h"

#include <climits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The device rectangle spanned by two world points: x' = sx x + ox + 0.5 and
// y' = oy - sy y + 0.5 rounded down (RoundDownToInt); not normalised. Inline: the recomputation and
// the painting map two corners of every object they visit.
#if defined(__SSE2__)
// Two doubles inside the int range rounded down, in the two low lanes:
// truncated, less one where the truncation came out above the value.
inline __m128i FloorPair(__m128d v)
{
    const __m128i t = _mm_cvttpd_epi32(v);
    const __m128i above = _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(t), v));
    // The low half of each 64-bit mask lane into the two low 32-bit lanes.
    return _mm_add_epi32(t, _mm_shuffle_epi32(above, _MM_SHUFFLE(3, 3, 2, 0)));
}
#endif

#if defined(__SSE2__)
// Both corners mapped, each one pair (ordinate, abscissa) + 0.5 ready to
// round down.
struct DeviceCornerPairs {
    __m128d a;
    __m128d b;
};

inline DeviceCornerPairs MapCornerPairs(const Ccmplx& a, const Ccmplx& b)
{
    // Each corner as one pair, ordinate first:
    // ((-sy) y + oy, sx x + ox) + 0.5. The ordinate's oy - sy y comes out
    // the same double that way (a - b is a + (-b), and a product's rounding
    // keeps its sign), and so does every value after it; one test of the
    // range covers all four, and one shuffle puts the ints in the
    // rectangle's order.
    // The mapping's doubles, kept in these lanes by SetSheetMapping: one
    // load each instead of four conversions and a negation every rectangle.
    const __m128d scale = _mm_load_pd(s_sheetMapping.scaleLanes);
    const __m128d origin = _mm_load_pd(s_sheetMapping.originLanes);
    // Constants of both lanes given lane by lane, which the compiler loads
    // whole instead of spreading one lane.
    const __m128d half = _mm_set_pd(0.5, 0.5);
    // The coordinates are read one by one: the box was mostly written so
    // just before, and one load of a whole corner would wait until those
    // writes reached the cache instead of taking them on the way.
    return {_mm_add_pd(_mm_add_pd(_mm_mul_pd(scale, _mm_set_pd(a.x, a.y)), origin), half),
            _mm_add_pd(_mm_add_pd(_mm_mul_pd(scale, _mm_set_pd(b.x, b.y)), origin), half)};
}

// Whether all four values lie strictly between low and high. Ordered
// comparisons, which NaN fails, as TruncateToInt's do.
inline bool CornerPairsInside(const DeviceCornerPairs& c, double low, double high)
{
    const __m128d lo = _mm_set_pd(low, low);
    const __m128d hi = _mm_set_pd(high, high);
    const __m128d inside = _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(c.a, lo), _mm_cmplt_pd(c.a, hi)),
                                      _mm_and_pd(_mm_cmpgt_pd(c.b, lo), _mm_cmplt_pd(c.b, hi)));
    return _mm_movemask_pd(inside) == 3;
}

// The four values rounded down, in the rectangle's order (left, top, right,
// bottom); all inside the int range.
inline __m128i CornerPairsToRect(const DeviceCornerPairs& c)
{
    // (top, left) of a and of b, then (left, top, right, bottom).
    const __m128i corners = _mm_unpacklo_epi64(FloorPair(c.a), FloorPair(c.b));
    return _mm_shuffle_epi32(corners, _MM_SHUFFLE(2, 3, 0, 1));
}

inline CRect StoreRect(__m128i sides)
{
    static_assert(sizeof(CRect) == 4 * sizeof(int));
    CRect r;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&r), sides);
    return r;
}
#endif

inline CRect WorldRectToDevice(const Ccmplx& a, const Ccmplx& b)
{
#if defined(__SSE2__)
    const DeviceCornerPairs c = MapCornerPairs(a, b);
    if (CornerPairsInside(c, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)))
        return StoreRect(CornerPairsToRect(c));
#endif
    // The expressions of WorldToDevicePoint, written out.
    return CRect(RoundDownToInt(s_scaleX * a.x + s_originX + 0.5), RoundDownToInt(s_originY - s_scaleY * a.y + 0.5),
                 RoundDownToInt(s_scaleX * b.x + s_originX + 0.5), RoundDownToInt(s_originY - s_scaleY * b.y + 0.5));
}

// WorldRectToDevice(a, b) inflated by d on every side as CRect::InflateRect
// does it (saturating at the int ends). Every shape's bounding rectangle is
// one: where the sides and d are far from the int ends nothing can
// saturate, and the four sides move in the same vector that rounded them.
inline CRect InflatedWorldRectToDevice(const Ccmplx& a, const Ccmplx& b, int d)
{
#if defined(__SSE2__)
    // The sides kept inside (INT_MIN + kFar, INT_MAX - kFar), d in [0, kFar]:
    // no side can pass an int end.
    constexpr int kFar = 1 << 20;
    if (static_cast<unsigned>(d) <= static_cast<unsigned>(kFar)) {
        const DeviceCornerPairs c = MapCornerPairs(a, b);
        if (CornerPairsInside(c, static_cast<double>(INT_MIN) + kFar, static_cast<double>(INT_MAX) - kFar))
            return StoreRect(_mm_add_epi32(CornerPairsToRect(c), _mm_set_epi32(d, d, -d, -d)));
    }
#endif
    CRect r = WorldRectToDevice(a, b);
    r.InflateRect(d);
    return r;
}
