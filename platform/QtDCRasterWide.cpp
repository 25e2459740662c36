#include "platform/QtDCRasterWide.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KVL_RASTER_WIDE 1
#endif

namespace kvl_raster::wide {

#if defined(KVL_RASTER_WIDE)

namespace {

std::atomic<bool> s_wideEnabled{true};

bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

bool HasAvx512()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
               __builtin_cpu_supports("avx512vl") != 0;
    }();
    return has;
}

// Four coverages as the levels 0..255 the blend takes: clamped (a value that
// is not a number covers nothing: max(c, 0) is c > 0 ? c : 0, min(c, 1) is
// c < 1 ? c : 1), then c * 255 + 0.5 cut to an integer.
__attribute__((target("avx2"))) inline __m128i WideLevels(__m256d c)
{
    c = _mm256_min_pd(_mm256_max_pd(c, _mm256_setzero_pd()), _mm256_set1_pd(1.0));
    return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(c, _mm256_set1_pd(255.0)), _mm256_set1_pd(0.5)));
}

// color16: the colour's four channels in 16-bit lanes, four times. Each
// channel becomes (t + (t >> 8)) >> 8 with t = d (255 - a) + c a + 128, the
// rounding of the one-pixel blend, which for every 16-bit t is the high half
// of t 257.
__attribute__((target("avx2"))) inline void LayFourOver(QRgb* pixels, __m256i color16, __m128i levels,
                                                         __m128i pixelsBefore)
{
    // Level p (byte 4 p of levels) into the four 16-bit lanes of pixel p.
    const __m256i spread = _mm256_setr_epi8(0, -128, 0, -128, 0, -128, 0, -128, 4, -128, 4, -128, 4, -128, 4, -128,
                                            8, -128, 8, -128, 8, -128, 8, -128, 12, -128, 12, -128, 12, -128, 12, -128);
    const __m256i cover = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(levels), spread);
    const __m256i before = _mm256_cvtepu8_epi16(pixelsBefore);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(before, _mm256_sub_epi16(_mm256_set1_epi16(255), cover)),
                                 _mm256_mullo_epi16(color16, cover));
    t = _mm256_add_epi16(t, _mm256_set1_epi16(128));
    t = _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
    const __m128i after = _mm_packus_epi16(_mm256_castsi256_si128(t), _mm256_extracti128_si256(t, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels),
                     _mm_or_si128(after, _mm_set1_epi32(static_cast<int>(0xFF000000u))));
}

__attribute__((target("avx2"))) inline __m256i WideColor(QRgb color)
{
    return _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(color)));
}

__attribute__((target("avx2"))) inline __m128i LoadFour(const QRgb* pixels)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

// The colour as the opaque pixel it leaves where it covers all.
__attribute__((target("avx2"))) inline __m128i OpaqueFour(QRgb color)
{
    return _mm_set1_epi32(static_cast<int>(color | 0xFF000000u));
}

// Four pixels that are all the opaque colour already stay so under it with
// any coverage: d (255 - a) + d a + 128 rounds back to d in every channel,
// and the pixel is opaque. Where strokes cross and crowd (a star of segments
// on one point, a circle through their ends) most of them are; their
// coverage need not be found.
__attribute__((target("avx2"))) inline bool AllOpaqueColor(__m128i four, __m128i opaque)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi32(four, opaque)) == 0xFFFF;
}

// The centres of pixels x to x + 3: exact, as every x + 0.5 is.
__attribute__((target("avx2"))) inline __m256d WideCentres(int x)
{
    return _mm256_add_pd(_mm256_set1_pd(x + 0.5), _mm256_setr_pd(0, 1, 2, 3));
}

// Eight pixels that are all the opaque colour already (AllOpaqueColor for
// two fours): the long rows of crowded strokes pass over them eight at a
// time.
__attribute__((target("avx2"))) inline bool AllOpaqueColor(const QRgb* pixels, __m256i opaque)
{
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(eight, opaque)) == -1;
}

// The fours of a row from x that Lay takes while x <= to and x + 3 <= limit,
// each laid by run.Four(pixels, row, centres): two at a time where the eight
// pixels of both are not all the opaque colour already, else none; the same
// fours, each laid or left as it would be alone. Returns the x after the
// last.
template <class Run, class Row>
__attribute__((target("avx2"), always_inline)) inline int LayFours(const Run& run, QRgb* pixels, const Row& row,
                                                                   int x, int to, int limit)
{
    const __m256d step = _mm256_set1_pd(4.0);
    __m256d centres = WideCentres(x);
    for (; x + 4 <= to && x + 7 <= limit; x += 8) {
        if (!AllOpaqueColor(pixels + x, run.opaque8)) {
            run.Four(pixels + x, row, centres);
            run.Four(pixels + x + 4, row, _mm256_add_pd(centres, step));
        }
        centres = _mm256_add_pd(centres, _mm256_add_pd(step, step));
    }
    for (; x <= to && x + 3 <= limit; x += 4) {
        run.Four(pixels + x, row, centres);
        centres = _mm256_add_pd(centres, step);
    }
    return x;
}
} // namespace

bool Available() { return s_wideEnabled.load(std::memory_order_relaxed) && HasAvx2(); }

void SetEnabled(bool enabled) { s_wideEnabled.store(enabled, std::memory_order_relaxed); }

namespace {

// The band's run from x, kept in registers across the rows of a stroke.
struct WideBand {
    __attribute__((target("avx2"))) WideBand(const segment::BandRows& band, QRgb color)
        : color16(WideColor(color)), opaque(OpaqueFour(color)), opaque8(_mm256_broadcastsi128_si256(opaque)),
          ax(_mm256_set1_pd(band.ax)),
          uy(_mm256_set1_pd(band.uy)), reach(_mm256_set1_pd(band.reach))
    {
    }

    __attribute__((target("avx2"))) int Lay(QRgb* row, double acrossOfRow, int x, int to, int limit) const
    {
        const __m256d across = _mm256_set1_pd(acrossOfRow);
        return LayFours(*this, row, across, x, to, limit);
    }

    // The one four from x of a row whose span it holds: Lay without its loop,
    // whose end the processor foretells badly when the spans of the rows are
    // sometimes one four long and sometimes two.
    __attribute__((target("avx2"))) void LayOne(QRgb* row, double acrossOfRow, int x) const
    {
        Four(row + x, _mm256_set1_pd(acrossOfRow), WideCentres(x));
    }

    // The four at pixels, whose centres are centres.
    __attribute__((target("avx2"), always_inline)) inline void Four(QRgb* pixels, __m256d across,
                                                                   __m256d centres) const
    {
        const __m128i before = LoadFour(pixels);
        if (AllOpaqueColor(before, opaque))
            return;
        // reach - |across - (xc - ax) uy|
        const __m256d d = _mm256_sub_pd(across, _mm256_mul_pd(_mm256_sub_pd(centres, ax), uy));
        LayFourOver(pixels, color16, WideLevels(_mm256_sub_pd(reach, _mm256_andnot_pd(_mm256_set1_pd(-0.0), d))),
                    before);
    }

    __m256i color16;
    __m128i opaque;
    __m256i opaque8;
    __m256d ax;
    __m256d uy;
    __m256d reach;
};

// Capsule::Coverage four pixels at a time: the distance across where the
// along coordinate lies in [0, length], else the distance to the nearer end.
struct WideCapsule {
    __attribute__((target("avx2"))) WideCapsule(const segment::Capsule& s, QRgb color)
        : s(s), color16(WideColor(color)), opaque(OpaqueFour(color)), opaque8(_mm256_broadcastsi128_si256(opaque)),
          ax(_mm256_set1_pd(s.ax)), ux(_mm256_set1_pd(s.ux)),
          uy(_mm256_set1_pd(s.uy)), length(_mm256_set1_pd(s.length)), reach(_mm256_set1_pd(s.reach))
    {
    }

    // py: the row's centre less ay.
    __attribute__((target("avx2"))) int Lay(QRgb* row, double py, int x, int to, int limit) const
    {
        const Row r = RowOf(py);
        return LayFours(*this, row, r, x, to, limit);
    }

    // The one four from x of a row whose span it holds, as WideBand::LayOne.
    __attribute__((target("avx2"))) void LayOne(QRgb* row, double py, int x) const
    {
        Four(row + x, RowOf(py), WideCentres(x));
    }

    // What the fours of a row share.
    struct Row {
        __m256d pyux;
        __m256d pyuy;
        __m256d vpy;
    };

    __attribute__((target("avx2"), always_inline)) inline Row RowOf(double py) const
    {
        return Row{_mm256_set1_pd(py * s.ux), _mm256_set1_pd(py * s.uy), _mm256_set1_pd(py)};
    }

    // The four at pixels, whose centres are centres.
    __attribute__((target("avx2"), always_inline)) inline void Four(QRgb* pixels, const Row& r,
                                                                   __m256d centres) const
    {
        const __m128i before = LoadFour(pixels);
        if (AllOpaqueColor(before, opaque))
            return;
        const __m256d zero = _mm256_setzero_pd();
        const __m256d px = _mm256_sub_pd(centres, ax);
        const __m256d along = _mm256_add_pd(_mm256_mul_pd(px, ux), r.pyuy);
        const __m256d beside =
            _mm256_and_pd(_mm256_cmp_pd(along, zero, _CMP_GE_OQ), _mm256_cmp_pd(along, length, _CMP_LE_OQ));
        const __m256d across = _mm256_sub_pd(r.pyux, _mm256_mul_pd(px, uy));
        const __m256d bandCoverage = _mm256_sub_pd(reach, _mm256_andnot_pd(_mm256_set1_pd(-0.0), across));
        const __m256d t = _mm256_blendv_pd(length, zero, _mm256_cmp_pd(along, zero, _CMP_LT_OQ));
        const __m256d ex = _mm256_sub_pd(px, _mm256_mul_pd(t, ux));
        const __m256d ey = _mm256_sub_pd(r.vpy, _mm256_mul_pd(t, uy));
        const __m256d endCoverage =
            _mm256_sub_pd(reach, _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ex, ex), _mm256_mul_pd(ey, ey))));
        LayFourOver(pixels, color16, WideLevels(_mm256_blendv_pd(endCoverage, bandCoverage, beside)), before);
    }

    const segment::Capsule& s;
    __m256i color16;
    __m128i opaque;
    __m256i opaque8;
    __m256d ax;
    __m256d ux;
    __m256d uy;
    __m256d length;
    __m256d reach;
};

// GCC 12 takes the undefined pass-through vectors inside its own AVX-512
// intrinsics for values used uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Four pixels at a and four at b with the coverages c (a's first): the
// levels of WideLevels and the blend of LayFourOver, the same operations
// lane by lane, so the same pixels.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"), always_inline)) inline void LayTwoFoursOver(QRgb* a, QRgb* b,
                                                                                                  __m512d c, QRgb color)
{
    c = _mm512_min_pd(_mm512_max_pd(c, _mm512_setzero_pd()), _mm512_set1_pd(1.0));
    const __m256i levels =
        _mm512_cvttpd_epi32(_mm512_add_pd(_mm512_mul_pd(c, _mm512_set1_pd(255.0)), _mm512_set1_pd(0.5)));
    // Level p (16-bit word 2 p of levels) into the four words of pixel p.
    alignas(64) static const short spread[32] = {0, 0, 0, 0, 2,  2,  2,  2,  4,  4,  4,  4,  6,  6,  6,  6,
                                                 8, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12, 12, 14, 14, 14, 14};
    const __m512i cover = _mm512_permutexvar_epi16(_mm512_load_si512(spread), _mm512_zextsi256_si512(levels));
    auto* const pa = reinterpret_cast<__m128i*>(a);
    auto* const pb = reinterpret_cast<__m128i*>(b);
    const __m512i before = _mm512_cvtepu8_epi16(
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(pa)), _mm_loadu_si128(pb), 1));
    const __m512i color16 = _mm512_cvtepu8_epi16(_mm256_set1_epi32(static_cast<int>(color)));
    __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(before, _mm512_sub_epi16(_mm512_set1_epi16(255), cover)),
                                 _mm512_mullo_epi16(color16, cover));
    t = _mm512_add_epi16(t, _mm512_set1_epi16(128));
    t = _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
    // Every word is at most 255 now: cutting to bytes is the saturating pack.
    const __m256i after =
        _mm256_or_si256(_mm512_cvtepi16_epi8(t), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    _mm_storeu_si128(pa, _mm256_castsi256_si128(after));
    _mm_storeu_si128(pb, _mm256_extracti128_si256(after, 1));
}

// The centres of pixels xa to xa + 3, then of xb to xb + 3, as WideCentres.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"), always_inline)) inline __m512d TwoCentres(int xa, int xb)
{
    const double ca = xa + 0.5;
    const double cb = xb + 0.5;
    return _mm512_add_pd(_mm512_setr_pd(ca, ca, ca, ca, cb, cb, cb, cb), _mm512_setr_pd(0, 1, 2, 3, 0, 1, 2, 3));
}

// Two rows' four pixels of a band from a[xa] and b[xb], as WideBand::Lay
// lays one row's.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"), noinline)) void LayTwoBandFoursOver(
    QRgb* a, int xa, double acrossA, QRgb* b, int xb, double acrossB, const segment::BandRows& band, QRgb color)
{
    const __m512d across = _mm512_setr_pd(acrossA, acrossA, acrossA, acrossA, acrossB, acrossB, acrossB, acrossB);
    const __m512d d = _mm512_sub_pd(
        across, _mm512_mul_pd(_mm512_sub_pd(TwoCentres(xa, xb), _mm512_set1_pd(band.ax)), _mm512_set1_pd(band.uy)));
    LayTwoFoursOver(a + xa, b + xb, _mm512_sub_pd(_mm512_set1_pd(band.reach), _mm512_abs_pd(d)), color);
}

// Two rows' four pixels of a capsule from a[xa] and b[xb], as
// WideCapsule::Lay lays one row's; pya and pyb are the rows' centres less ay.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"), noinline)) void LayTwoCapsuleFoursOver(
    QRgb* a, int xa, double pya, QRgb* b, int xb, double pyb, const segment::Capsule& s, QRgb color)
{
    const double ua = pya * s.ux;
    const double ub = pyb * s.ux;
    const double va = pya * s.uy;
    const double vb = pyb * s.uy;
    const __m512d pyux = _mm512_setr_pd(ua, ua, ua, ua, ub, ub, ub, ub);
    const __m512d pyuy = _mm512_setr_pd(va, va, va, va, vb, vb, vb, vb);
    const __m512d vpy = _mm512_setr_pd(pya, pya, pya, pya, pyb, pyb, pyb, pyb);
    const __m512d ux = _mm512_set1_pd(s.ux);
    const __m512d uy = _mm512_set1_pd(s.uy);
    const __m512d length = _mm512_set1_pd(s.length);
    const __m512d reach = _mm512_set1_pd(s.reach);
    const __m512d zero = _mm512_setzero_pd();
    const __m512d px = _mm512_sub_pd(TwoCentres(xa, xb), _mm512_set1_pd(s.ax));
    const __m512d along = _mm512_add_pd(_mm512_mul_pd(px, ux), pyuy);
    const __mmask8 beside = _mm512_cmp_pd_mask(along, zero, _CMP_GE_OQ) & _mm512_cmp_pd_mask(along, length, _CMP_LE_OQ);
    const __m512d across = _mm512_sub_pd(pyux, _mm512_mul_pd(px, uy));
    const __m512d bandCoverage = _mm512_sub_pd(reach, _mm512_abs_pd(across));
    // The nearer end: the start where along < 0, else the far one.
    const __m512d t = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(along, zero, _CMP_LT_OQ), length, zero);
    const __m512d ex = _mm512_sub_pd(px, _mm512_mul_pd(t, ux));
    const __m512d ey = _mm512_sub_pd(vpy, _mm512_mul_pd(t, uy));
    const __m512d endCoverage =
        _mm512_sub_pd(reach, _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(ex, ex), _mm512_mul_pd(ey, ey))));
    LayTwoFoursOver(a + xa, b + xb, _mm512_mask_blend_pd(beside, endCoverage, bandCoverage), color);
}

#pragma GCC diagnostic pop

// A row of at most four pixels, all inside the area, waits for the next such
// row to be laid with it in one run of eight (where the processor has one).
class RowPairs {
public:
    // at: what the row's coverage is found from.
    template <class LayTwo>
    void Take(QRgb* row, int x, double at, LayTwo layTwo)
    {
        if (m_row == nullptr) {
            m_row = row;
            m_x = x;
            m_at = at;
            return;
        }
        layTwo(m_row, m_x, m_at, row, x, at);
        m_row = nullptr;
    }
    // The row left waiting, laid alone by layOne(row, x, at).
    template <class LayOne>
    void Finish(LayOne layOne)
    {
        if (m_row != nullptr)
            layOne(m_row, m_x, m_at);
    }

    const bool available = HasAvx512();

private:
    QRgb* m_row = nullptr;
    int m_x = 0;
    double m_at = 0;
};

// pixels::PixelsOfSpan for four rows at once, each lane by its very
// expressions: the rows whose spans [lo, hi] meet the area (bit k for lane
// k), and their first and last pixels (first > last for none).
struct WideSpanPixels {
    __attribute__((target("avx2"))) explicit WideSpanPixels(const QRect& area)
        : left(area.left()), right(area.right()), leftEdge(_mm256_set1_pd(area.left())),
          rightEdge(_mm256_set1_pd(area.right() + 1.0))
    {
    }

    __attribute__((target("avx2"), always_inline)) inline int Rows(__m256d lo, __m256d hi, __m128i* firsts,
                                                                   __m128i* lasts) const
    {
        // lo <= hi, hi >= left and lo <= right + 1, none of them a NaN.
        const __m256d meets =
            _mm256_and_pd(_mm256_cmp_pd(lo, hi, _CMP_LE_OQ), _mm256_and_pd(_mm256_cmp_pd(hi, leftEdge, _CMP_NLT_UQ),
                                                                          _mm256_cmp_pd(lo, rightEdge, _CMP_NGT_UQ)));
        const int rows = _mm256_movemask_pd(meets);
        if (rows == 0)
            return 0;
        // max(leftEdge, lo) is std::max(lo, leftEdge), min(rightEdge, hi)
        // std::min(hi, rightEdge), to the sign of a zero.
        const __m256d half = _mm256_set1_pd(0.5);
        *firsts = _mm_max_epi32(
            _mm_set1_epi32(left), _mm256_cvttpd_epi32(_mm256_round_pd(_mm256_sub_pd(_mm256_max_pd(leftEdge, lo), half),
                                                                      _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC)));
        *lasts = _mm_min_epi32(
            _mm_set1_epi32(right), _mm256_cvttpd_epi32(_mm256_round_pd(_mm256_sub_pd(_mm256_min_pd(rightEdge, hi), half),
                                                                       _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)));
        return rows;
    }

    int left;
    int right;
    __m256d leftEdge;
    __m256d rightEdge;
};

// Capsule::Span for the four rows whose centres are yc, each lane by the
// very expressions and order of one row; lo > hi (or a NaN) where a row has
// no span.
struct WideCapsuleSpans {
    __attribute__((target("avx2"))) explicit WideCapsuleSpans(const segment::Capsule& s) : s(s) {}

    __attribute__((target("avx2"), always_inline)) inline void Span(__m256d yc, __m256d* spanLo,
                                                                    __m256d* spanHi) const
    {
        __m256d lo = _mm256_set1_pd(HUGE_VAL);
        __m256d hi = _mm256_set1_pd(-HUGE_VAL);
        Disc(yc, s.ax, s.ay, &lo, &hi);
        Disc(yc, s.ax + s.dx, s.ay + s.dy, &lo, &hi);
        __m256d bandLo = _mm256_set1_pd(-HUGE_VAL);
        __m256d bandHi = _mm256_set1_pd(HUGE_VAL);
        const __m256d py = _mm256_sub_pd(yc, _mm256_set1_pd(s.ay));
        Within(s.ux, s.inverseUx, _mm256_mul_pd(py, _mm256_set1_pd(s.uy)), 0, s.length, &bandLo, &bandHi);
        Within(-s.uy, s.inverseMinusUy, _mm256_mul_pd(py, _mm256_set1_pd(s.ux)), -s.reach, s.reach, &bandLo,
               &bandHi);
        const __m256d band = _mm256_cmp_pd(bandLo, bandHi, _CMP_LE_OQ);
        *spanLo = _mm256_blendv_pd(lo, _mm256_min_pd(bandLo, lo), band);
        *spanHi = _mm256_blendv_pd(hi, _mm256_max_pd(bandHi, hi), band);
    }

    // The chord of the end disc about (px, py) joined to [lo, hi]:
    // std::min(lo, px - s) is min_pd(px - s, lo), std::max(hi, px + s)
    // max_pd(px + s, hi).
    __attribute__((target("avx2"), always_inline)) inline void Disc(__m256d yc, double px, double py, __m256d* lo,
                                                                    __m256d* hi) const
    {
        const __m256d rr = _mm256_set1_pd(s.reach * s.reach);
        const __m256d h = _mm256_sub_pd(yc, _mm256_set1_pd(py));
        const __m256d hh = _mm256_mul_pd(h, h);
        const __m256d inside = _mm256_cmp_pd(hh, rr, _CMP_LT_OQ);
        const __m256d chord = _mm256_sqrt_pd(_mm256_sub_pd(rr, hh));
        const __m256d x = _mm256_set1_pd(px);
        *lo = _mm256_blendv_pd(*lo, _mm256_min_pd(_mm256_sub_pd(x, chord), *lo), inside);
        *hi = _mm256_blendv_pd(*hi, _mm256_max_pd(_mm256_add_pd(x, chord), *hi), inside);
    }

    // low <= coefficient (x - ax) + constant <= high narrows [bandLo, bandHi]
    // as Capsule::Span's within does.
    __attribute__((target("avx2"), always_inline)) inline void Within(double coefficient, double inverse,
                                                                      __m256d constant, double low, double high,
                                                                      __m256d* bandLo, __m256d* bandHi) const
    {
        const __m256d lowv = _mm256_set1_pd(low);
        const __m256d highv = _mm256_set1_pd(high);
        if (std::fabs(coefficient) < 1e-12) {
            const __m256d outside =
                _mm256_or_pd(_mm256_cmp_pd(constant, lowv, _CMP_LT_OQ), _mm256_cmp_pd(constant, highv, _CMP_GT_OQ));
            *bandHi = _mm256_blendv_pd(*bandHi, _mm256_set1_pd(-HUGE_VAL), outside);
            return;
        }
        const __m256d inv = _mm256_set1_pd(inverse);
        const __m256d a = _mm256_mul_pd(_mm256_sub_pd(lowv, constant), inv);
        const __m256d b = _mm256_mul_pd(_mm256_sub_pd(highv, constant), inv);
        const __m256d swap = _mm256_cmp_pd(a, b, _CMP_GT_OQ);
        const __m256d ax = _mm256_set1_pd(s.ax);
        // std::max(bandLo, ax + a) is max_pd(ax + a, bandLo), std::min(bandHi,
        // ax + b) min_pd(ax + b, bandHi).
        *bandLo = _mm256_max_pd(_mm256_add_pd(ax, _mm256_blendv_pd(a, b, swap)), *bandLo);
        *bandHi = _mm256_min_pd(_mm256_add_pd(ax, _mm256_blendv_pd(b, a, swap)), *bandHi);
    }

    const segment::Capsule& s;
};

// Four rows of a segment, whose spans are mostly one to four fours inside
// the area: which of those rows are all the opaque colour already, asked at
// once. Laying the colour leaves such fours as they are (AllOpaqueColor), so
// the rows need nothing more; where segments crowd most rows are so, and
// their coverage and laying are never looked at. A row of one four is laid
// as that four (LayOne), one of five to eight pixels as the two fours from
// its first (Lay, LayFours), one of nine to sixteen as three or four: the
// pixels looked at here hold all of them.
class FourRowFours {
public:
    __attribute__((target("avx2"))) FourRowFours(qsizetype stride, int right, QRgb color)
        : m_rowOffsets(_mm256_setr_epi64x(0, stride, 2 * stride, 3 * stride)),
          m_lastFirstOfOne(_mm_set1_epi32(right - 3)), m_lastFirstOfTwo(_mm_set1_epi32(right - 7)),
          m_lastFirstOfFour(_mm_set1_epi32(right - 15)),
          m_opaque(_mm256_set1_epi32(static_cast<int>(color | 0xFF000000u)))
    {
    }

    // rows: the rows from the one at rowBits that have a span, bit k for
    // row k, whose first and last pixels are lane k of firsts and lasts.
    __attribute__((target("avx2"))) int OpaqueRows(const uchar* rowBits, __m128i firsts, __m128i lasts,
                                                   int rows) const
    {
        const __m128i width = _mm_sub_epi32(lasts, firsts); // less one
        const __m128i pastOne = _mm_cmpgt_epi32(width, _mm_set1_epi32(3));
        // first <= last <= first + 3 and first <= right - 3.
        const __m128i one = _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi32(firsts, m_lastFirstOfOne), pastOne),
                                             _mm_cmpgt_epi32(width, _mm_set1_epi32(-1)));
        // first + 4 <= last <= first + 7 and first <= right - 7.
        const __m128i two = _mm_andnot_si128(_mm_cmpgt_epi32(firsts, m_lastFirstOfTwo),
                                             _mm_and_si128(pastOne, _mm_cmpgt_epi32(_mm_set1_epi32(8), width)));
        // first + 8 <= last <= first + 15 and first <= right - 15.
        const __m128i four = _mm_andnot_si128(
            _mm_or_si128(_mm_cmpgt_epi32(firsts, m_lastFirstOfFour), _mm_cmpgt_epi32(_mm_set1_epi32(8), width)),
            _mm_cmpgt_epi32(_mm_set1_epi32(16), width));
        const int ones = rows & _mm_movemask_ps(_mm_castsi128_ps(one));
        const int twos = rows & _mm_movemask_ps(_mm_castsi128_ps(two));
        const int fours = rows & _mm_movemask_ps(_mm_castsi128_ps(four));
        if ((ones | twos | fours) == 0)
            return 0;
        const __m256i at = _mm256_add_epi64(
            _mm256_add_epi64(_mm256_set1_epi64x(reinterpret_cast<qintptr>(rowBits)), m_rowOffsets),
            _mm256_slli_epi64(_mm256_cvtepi32_epi64(firsts), 2));
        int opaque = 0;
        if (ones != 0)
            opaque = ones & OpaqueOnes(Places(at, ones));
        if (twos != 0)
            opaque |= twos & OpaqueEights(Places(at, twos), 1);
        if (fours != 0)
            opaque |= fours & OpaqueEights(Places(at, fours), 2);
        return opaque;
    }

private:
    struct Places {
        // The rows that are not looked at are read from a place of our own.
        __attribute__((target("avx2"))) Places(__m256i at, int rows)
        {
            const __m128i bit = _mm_setr_epi32(1, 2, 4, 8);
            const __m128i wanted = _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(rows), bit), bit);
            _mm256_store_si256(reinterpret_cast<__m256i*>(places),
                               _mm256_blendv_epi8(_mm256_set1_epi64x(reinterpret_cast<qintptr>(kElsewhere)), at,
                                                  _mm256_cvtepi32_epi64(wanted)));
        }

        const void* operator[](int k) const { return reinterpret_cast<const void*>(places[k]); }

        alignas(32) static constexpr QRgb kElsewhere[16] = {};
        alignas(32) qintptr places[4];
    };

    // Bit k set where the four at places[k] is all the opaque colour.
    __attribute__((target("avx2"))) int OpaqueOnes(const Places& places) const
    {
        const auto four = [&](int k) { return _mm_loadu_si128(static_cast<const __m128i*>(places[k])); };
        // Rows 0 and 2, 1 and 3 side by side, so that the packing below
        // leaves rows 0 to 3 in order in its four 64-bit lanes.
        const __m256i evens = _mm256_cmpeq_epi32(_mm256_inserti128_si256(_mm256_castsi128_si256(four(0)), four(2), 1),
                                                 m_opaque);
        const __m256i odds = _mm256_cmpeq_epi32(_mm256_inserti128_si256(_mm256_castsi128_si256(four(1)), four(3), 1),
                                                m_opaque);
        const __m256i all = _mm256_cmpeq_epi64(_mm256_packs_epi32(evens, odds), _mm256_set1_epi64x(-1));
        return _mm256_movemask_pd(_mm256_castsi256_pd(all));
    }

    // Bit k set where the eights times eight pixels at places[k] are all
    // the opaque colour.
    __attribute__((target("avx2"))) int OpaqueEights(const Places& places, int eights) const
    {
        int opaque = 0;
        for (int k = 0; k < 4; ++k) {
            const auto* pixels = static_cast<const QRgb*>(places[k]);
            bool all = true;
            for (int i = 0; i < eights && all; ++i)
                all = AllOpaqueColor(pixels + 8 * i, m_opaque);
            opaque |= static_cast<int>(all) << k;
        }
        return opaque;
    }

    __m256i m_rowOffsets;
    __m128i m_lastFirstOfOne;
    __m128i m_lastFirstOfTwo;
    __m128i m_lastFirstOfFour;
    __m256i m_opaque;
};

} // namespace

__attribute__((target("avx2"))) void StrokeMiddleRowsOver(uchar* bits, qsizetype stride, const QRect& area,
                                                          int yFrom, int yTo, const segment::BandRows& band,
                                                          QRgb color)
{
    // The row's span, band.Span written out with everything that does not
    // change from row to row taken out of the loop: a row is a few pixels.
    const WideBand run(band, color);
    const int right = area.right();
    const int bottom = area.bottom();
    const double ax = band.ax;
    const double ay = band.ay;
    const double ux = band.ux;
    const double inverse = band.inverseMinusUy;
    // The end of the span each side of the line comes from (the smaller of
    // the two products first).
    const double fromSide = inverse > 0 ? -band.reach : band.reach;
    const double toSide = -fromSide;
    // Most rows are three or four pixels: the spans of four rows are found
    // at once, each lane by the very expressions of one row.
    const __m256d ayv = _mm256_set1_pd(ay);
    const __m256d uxv = _mm256_set1_pd(ux);
    const __m256d axv = _mm256_set1_pd(ax);
    const __m256d inversev = _mm256_set1_pd(inverse);
    const __m256d fromv = _mm256_set1_pd(fromSide);
    const __m256d tov = _mm256_set1_pd(toSide);
    const __m256d half = _mm256_set1_pd(0.5);
    const WideSpanPixels spans(area);
    const FourRowFours groups(stride, right, color);
    RowPairs pairs;
    for (int y0 = yFrom; y0 <= yTo; y0 += 4) {
        const __m128i ys = _mm_add_epi32(_mm_set1_epi32(y0), _mm_setr_epi32(0, 1, 2, 3));
        const __m256d centre = _mm256_add_pd(_mm256_cvtepi32_pd(ys), half);
        const __m256d across = _mm256_mul_pd(_mm256_sub_pd(centre, ayv), uxv);
        const __m256d lo = _mm256_add_pd(axv, _mm256_mul_pd(_mm256_sub_pd(fromv, across), inversev));
        const __m256d hi = _mm256_add_pd(axv, _mm256_mul_pd(_mm256_sub_pd(tov, across), inversev));
        __m128i firstOf;
        __m128i lastOf;
        int rows = spans.Rows(lo, hi, &firstOf, &lastOf);
        if (rows == 0)
            continue;
        if (y0 + 3 > yTo)
            rows &= (1 << (yTo - y0 + 1)) - 1;
        rows &= ~groups.OpaqueRows(bits + y0 * stride, firstOf, lastOf, rows);
        if (rows == 0)
            continue;
        alignas(32) double acrossOf[4];
        alignas(16) int firsts[4];
        alignas(16) int lasts[4];
        _mm256_store_pd(acrossOf, across);
        _mm_store_si128(reinterpret_cast<__m128i*>(firsts), firstOf);
        _mm_store_si128(reinterpret_cast<__m128i*>(lasts), lastOf);
        for (; rows != 0; rows &= rows - 1) {
            const int k = __builtin_ctz(static_cast<unsigned>(rows));
            const int y = y0 + k;
            const int first = firsts[k];
            const int last = lasts[k];
            if (first > last)
                continue;
            const double acrossOfRow = acrossOf[k];
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            if (y + 2 <= bottom)
                __builtin_prefetch(reinterpret_cast<const uchar*>(row + first) + 2 * stride, 1);
            if (last - first < 4 && first + 3 <= right) {
                if (pairs.available)
                    pairs.Take(row, first, acrossOfRow, [&](QRgb* a, int xa, double aa, QRgb* b, int xb, double ab) {
                        LayTwoBandFoursOver(a, xa, aa, b, xb, ab, band, color);
                    });
                else
                    run.LayOne(row, acrossOfRow, first);
                continue;
            }
            for (int x = run.Lay(row, acrossOfRow, first, last, right); x <= last; ++x)
                pixels::BlendPixel<Blend::over>(row[x], color,
                                                pixels::CoverageLevel(band.Coverage(x + 0.5, acrossOfRow)));
        }
    }
    pairs.Finish([&](QRgb* row, int x, double across) { run.Lay(row, across, x, x, right); });
}

__attribute__((target("avx2"))) void StrokeRowsOver(uchar* bits, qsizetype stride, const QRect& area, int yFrom,
                                                    int yTo, const segment::Capsule& s, QRgb color)
{
    const WideCapsule run(s, color);
    const int limit = area.right();
    // A segment's end has a few rows: their spans (Capsule::RowPixels, two
    // chords with their square roots and the band) are found four at a time.
    const WideCapsuleSpans capsule(s);
    const WideSpanPixels spans(area);
    const FourRowFours groups(stride, limit, color);
    RowPairs pairs;
    for (int y0 = yFrom; y0 <= yTo; y0 += 4) {
        const __m256d centres = _mm256_add_pd(
            _mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(y0), _mm_setr_epi32(0, 1, 2, 3))), _mm256_set1_pd(0.5));
        __m256d lo;
        __m256d hi;
        capsule.Span(centres, &lo, &hi);
        __m128i firstOf;
        __m128i lastOf;
        int rows = spans.Rows(lo, hi, &firstOf, &lastOf);
        if (rows == 0)
            continue;
        if (y0 + 3 > yTo)
            rows &= (1 << (yTo - y0 + 1)) - 1;
        rows &= ~groups.OpaqueRows(bits + y0 * stride, firstOf, lastOf, rows);
        alignas(16) int firsts[4];
        alignas(16) int lasts[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(firsts), firstOf);
        _mm_store_si128(reinterpret_cast<__m128i*>(lasts), lastOf);
        for (; rows != 0; rows &= rows - 1) {
            const int k = __builtin_ctz(static_cast<unsigned>(rows));
            const int y = y0 + k;
            const int first = firsts[k];
            const int last = lasts[k];
            if (first > last)
                continue;
            const double yc = y + 0.5;
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            pixels::AskTwoRowsAhead(row, stride, y, area, first, last);
            if (last - first < 4 && first + 3 <= limit) {
                if (pairs.available)
                    pairs.Take(row, first, yc - s.ay, [&](QRgb* a, int xa, double pya, QRgb* b, int xb, double pyb) {
                        LayTwoCapsuleFoursOver(a, xa, pya, b, xb, pyb, s, color);
                    });
                else
                    run.LayOne(row, yc - s.ay, first);
                continue;
            }
            for (int x = run.Lay(row, yc - s.ay, first, last, limit); x <= last; ++x)
                pixels::BlendPixel<Blend::over>(row[x], color, pixels::CoverageLevel(s.Coverage(x + 0.5, yc)));
        }
    }
    pairs.Finish([&](QRgb* row, int x, double py) { run.Lay(row, py, x, x, limit); });
}

namespace {

// The ring's run of a row, kept in registers across its rows.
struct WideRing {
    __attribute__((target("avx2"))) WideRing(const Ring& ring, QRgb color)
        : ring(ring), color(color), color16(WideColor(color)), opaque(OpaqueFour(color)), cx(_mm256_set1_pd(ring.cx)),
          rx(_mm256_set1_pd(ring.rx)), edge(_mm256_set1_pd(ring.edge))
    {
    }

    // Pixels first to last of row, the four at a time possibly past last up
    // to limit; dy2 the row's squared distance from the centre.
    __attribute__((target("avx2"))) void Lay(QRgb* row, double yc, double dy2, int first, int last, int limit) const
    {
        const __m256d vdy2 = _mm256_set1_pd(dy2);
        const __m256d sign = _mm256_set1_pd(-0.0);
        const __m256d four = _mm256_set1_pd(4.0);
        __m256d centres = WideCentres(first);
        int x = first;
        for (; x <= last && x + 3 <= limit; x += 4) {
            const __m128i before = LoadFour(row + x);
            if (!AllOpaqueColor(before, opaque)) {
                // edge - |sqrt(dx dx + dy dy) - rx|
                const __m256d dx = _mm256_sub_pd(centres, cx);
                const __m256d d = _mm256_sub_pd(_mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), vdy2)), rx);
                LayFourOver(row + x, color16, WideLevels(_mm256_sub_pd(edge, _mm256_andnot_pd(sign, d))), before);
            }
            centres = _mm256_add_pd(centres, four);
        }
        for (; x <= last; ++x)
            pixels::BlendPixel<Blend::over>(row[x], color, pixels::CoverageLevel(ring.Coverage(x + 0.5, yc)));
    }

    const Ring& ring;
    QRgb color;
    __m256i color16;
    __m128i opaque;
    __m256d cx;
    __m256d rx;
    __m256d edge;
};

} // namespace

__attribute__((target("avx2"))) void StrokeRingOver(uchar* bits, qsizetype stride, const QRect& area,
                                                    const Ring& ring, QRgb color)
{
    const WideRing run(ring, color);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const double yc = y + 0.5;
        const double out = ring.HalfChord(yc, ring.outer);
        if (out < 0)
            continue;
        const double in = ring.HalfChord(yc, ring.inner);
        const double dy = yc - ring.cy;
        const double dy2 = dy * dy;
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        int first = 0;
        int last = 0;
        if (in <= 0) {
            if (pixels::PixelsOfSpan(area, ring.cx - out, ring.cx + out, &first, &last)) {
                pixels::AskTwoRowsAhead(row, stride, y, area, first, last);
                run.Lay(row, yc, dy2, first, last, area.right());
            }
            continue;
        }
        // The left arc's run stops short of the right one's pixels, which
        // are laid with their own coverage.
        int rightFirst = 0;
        int rightLast = 0;
        const bool right = pixels::PixelsOfSpan(area, ring.cx + in, ring.cx + out, &rightFirst, &rightLast);
        if (pixels::PixelsOfSpan(area, ring.cx - out, ring.cx - in, &first, &last)) {
            pixels::AskTwoRowsAhead(row, stride, y, area, first, last);
            run.Lay(row, yc, dy2, first, last, right ? std::min(area.right(), rightFirst - 1) : area.right());
        }
        if (right) {
            pixels::AskTwoRowsAhead(row, stride, y, area, rightFirst, rightLast);
            run.Lay(row, yc, dy2, rightFirst, rightLast, area.right());
        }
    }
}

__attribute__((target("avx2"))) void LayLevelRunsOver(uchar* bits, qsizetype stride, QPoint origin,
                                                      const std::vector<LevelRun>& runs, const quint8* levels,
                                                      const QRect& area, QRgb color)
{
    PrefetchRuns(bits, stride, origin, runs, area);
    const __m256i color16 = WideColor(color);
    for (const LevelRun& run : runs) {
        const int y = origin.y() + run.y;
        if (y < area.top() || y > area.bottom())
            continue;
        const int x0 = origin.x() + run.x;
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        const quint8* a = levels + run.offset;
        if (run.count % 4 == 0 && x0 >= area.left() && x0 + run.count - 1 <= area.right()) {
            for (int i = 0; i < run.count; i += 4) {
                int four = 0;
                std::memcpy(&four, a + i, 4);
                LayFourOver(row + x0 + i, color16, _mm_cvtepu8_epi32(_mm_cvtsi32_si128(four)), LoadFour(row + x0 + i));
            }
            continue;
        }
        const int first = std::max(x0, area.left());
        const int last = std::min(x0 + run.count - 1, area.right());
        for (int x = first; x <= last; ++x)
            pixels::BlendPixel<Blend::over>(row[x], color, a[x - x0]);
    }
}

__attribute__((target("avx2"))) void LayLevelFoursOver(uchar* bits, qsizetype stride, QPoint origin,
                                                       const LevelFour* fours, int count, QRgb color)
{
    const __m256i color16 = WideColor(color);
    const __m128i opaque = OpaqueFour(color);
    uchar* const at = bits + origin.y() * stride + static_cast<qsizetype>(origin.x()) * 4;
    const auto place = [&](const LevelFour& four) {
        return at + four.y * stride + static_cast<qsizetype>(four.x) * 4;
    };
    // The fours' rows lie far apart in a picture larger than the first
    // level of the caches: each four asks for the one kFoursAhead on.
    constexpr int kFoursAhead = 8;
    for (int i = 0; i < std::min(count, kFoursAhead); ++i)
        __builtin_prefetch(place(fours[i]), 1);
    for (int i = 0; i < count; ++i) {
        if (i + kFoursAhead < count)
            __builtin_prefetch(place(fours[i + kFoursAhead]), 1);
        auto* pixels = reinterpret_cast<QRgb*>(place(fours[i]));
        const __m128i before = LoadFour(pixels);
        if (!AllOpaqueColor(before, opaque))
            LayFourOver(pixels, color16, _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(fours[i].levels))),
                        before);
    }
}

#else

bool Available() { return false; }

void SetEnabled(bool) {}

void StrokeMiddleRowsOver(uchar*, qsizetype, const QRect&, int, int, const segment::BandRows&, QRgb) {}

void StrokeRowsOver(uchar*, qsizetype, const QRect&, int, int, const segment::Capsule&, QRgb) {}

void StrokeRingOver(uchar*, qsizetype, const QRect&, const Ring&, QRgb) {}

void LayLevelRunsOver(uchar*, qsizetype, QPoint, const std::vector<LevelRun>&, const quint8*, const QRect&, QRgb) {}

void LayLevelFoursOver(uchar*, qsizetype, QPoint, const LevelFour*, int, QRgb) {}

#endif

} // namespace kvl_raster::wide
