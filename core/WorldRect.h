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

inline CRect WorldRectToDevice(const Ccmplx& a, const Ccmplx& b)
{
#if defined(__SSE2__)
    // Both corners at once, in pairs of x and of y: the same products and
    // sums in the same order, so the same doubles, and one test of the
    // range for all four instead of one for each.
    const __m128d xs = _mm_add_pd(
        _mm_add_pd(_mm_mul_pd(_mm_set1_pd(s_scaleX), _mm_set_pd(b.x, a.x)), _mm_set1_pd(s_originX)),
        _mm_set1_pd(0.5));
    const __m128d ys = _mm_add_pd(
        _mm_sub_pd(_mm_set1_pd(s_originY), _mm_mul_pd(_mm_set1_pd(s_scaleY), _mm_set_pd(b.y, a.y))),
        _mm_set1_pd(0.5));
    const __m128d low = _mm_set1_pd(static_cast<double>(INT_MIN));
    const __m128d high = _mm_set1_pd(static_cast<double>(INT_MAX));
    // Ordered comparisons, which NaN fails, as TruncateToInt's do.
    const __m128d inside = _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(xs, low), _mm_cmplt_pd(xs, high)),
                                      _mm_and_pd(_mm_cmpgt_pd(ys, low), _mm_cmplt_pd(ys, high)));
    if (_mm_movemask_pd(inside) == 3) {
        const __m128i x = FloorPair(xs);
        const __m128i y = FloorPair(ys);
        return CRect(_mm_cvtsi128_si32(x), _mm_cvtsi128_si32(y), _mm_cvtsi128_si32(_mm_shuffle_epi32(x, 1)),
                     _mm_cvtsi128_si32(_mm_shuffle_epi32(y, 1)));
    }
#endif
    // The expressions of WorldToDevicePoint, written out.
    return CRect(RoundDownToInt(s_scaleX * a.x + s_originX + 0.5), RoundDownToInt(s_originY - s_scaleY * a.y + 0.5),
                 RoundDownToInt(s_scaleX * b.x + s_originX + 0.5), RoundDownToInt(s_originY - s_scaleY * b.y + 0.5));
}
