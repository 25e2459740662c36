#pragma once
// The pixel work the direct strokes and fills share (QtDCRaster.h): laying a
// colour with a coverage, and painting a shape row by row from its spans and
// the coverage of each pixel.
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "platform/QtDCRaster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvl_raster::pixels {

// A colour of 0..255 per channel laid over or multiplied into a pixel with
// coverage a (0..255; 0 leaves it as it is). Laying over rounds
// d (255 - a) + c a to the nearest multiple of 255 for two channels at once:
// (t + 128 + ((t + 128) >> 8)) >> 8 is that rounding, exactly, for every t up
// to 255 * 255. There is no branch on a: at the edges of a shape the coverage
// jumps from pixel to pixel, and a mispredicted branch costs more than the
// arithmetic.
template <Blend kBlend>
inline void BlendPixel(QRgb& pixel, QRgb color, int a)
{
    if constexpr (kBlend == Blend::over) {
        const quint32 keep = 255 - static_cast<quint32>(a);
        const quint32 cover = static_cast<quint32>(a);
        quint32 rb = (pixel & 0xFF00FFu) * keep + (color & 0xFF00FFu) * cover + 0x800080u;
        rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        quint32 g = (pixel & 0xFF00u) * keep + (color & 0xFF00u) * cover + 0x8000u;
        g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
        pixel = 0xFF000000u | rb | g;
    } else {
        // d * (1 - a (1 - c)), everything in 0..255.
        const int dr = qRed(pixel);
        const int dg = qGreen(pixel);
        const int db = qBlue(pixel);
        constexpr int kFull = 255 * 255;
        const auto channel = [a](int d, int c) { return (d * (kFull - a * (255 - c)) + kFull / 2) / kFull; };
        pixel = qRgb(channel(dr, qRed(color)), channel(dg, qGreen(color)), channel(db, qBlue(color)));
    }
}

// A coverage (1 or more: all of the pixel) as the 0..255 that BlendPixel
// takes. Not a number covers nothing: c > 0 ? c : 0, then c < 1 ? c : 1,
// which are the processor's maximum and minimum, operand for operand, and
// need no branch (the compiler does not always see that).
inline int CoverageLevel(double c)
{
#if defined(__SSE2__)
    __m128d v = _mm_min_sd(_mm_max_sd(_mm_set_sd(c), _mm_setzero_pd()), _mm_set_sd(1.0));
    v = _mm_add_sd(_mm_mul_sd(v, _mm_set_sd(255.0)), _mm_set_sd(0.5));
    return _mm_cvttsd_si32(v);
#else
    c = c > 0 ? c : 0.0;
    c = c < 1 ? c : 1.0;
    return static_cast<int>(c * 255 + 0.5);
#endif
}

#if defined(__SSE2__)
// Four pixels in a row, starting at pixels, laid over with the coverages of
// the four lanes of low and high (two each, in order), as BlendPixel and
// CoverageLevel lay them one by one: the same rounding, channel by channel,
// in 16-bit lanes.
struct OverFour {
    explicit OverFour(QRgb color)
        : color16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128()))
    {
    }

    void Lay(QRgb* pixels, __m128d low, __m128d high) const
    {
        const __m128d zero = _mm_setzero_pd();
        const __m128d one = _mm_set1_pd(1.0);
        const __m128d scale = _mm_set1_pd(255.0);
        const __m128d half = _mm_set1_pd(0.5);
        // max(c, 0) is c > 0 ? c : 0 and min(c, 1) is c < 1 ? c : 1, operand for operand.
        low = _mm_add_pd(_mm_mul_pd(_mm_min_pd(_mm_max_pd(low, zero), one), scale), half);
        high = _mm_add_pd(_mm_mul_pd(_mm_min_pd(_mm_max_pd(high, zero), one), scale), half);
        const __m128i levels = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
        const __m128i level16 = _mm_packs_epi32(levels, levels); // a0 a1 a2 a3 a0 a1 a2 a3
        const __m128i pairs = _mm_unpacklo_epi16(level16, level16); // a0 a0 a1 a1 a2 a2 a3 a3
        const __m128i cover01 = _mm_unpacklo_epi32(pairs, pairs);
        const __m128i cover23 = _mm_unpackhi_epi32(pairs, pairs);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i round = _mm_set1_epi16(128);
        const __m128i zero8 = _mm_setzero_si128();
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const auto blend = [&](__m128i d, __m128i cover) {
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, cover)), _mm_mullo_epi16(color16, cover));
            t = _mm_add_epi16(t, round);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        const __m128i p01 = blend(_mm_unpacklo_epi8(before, zero8), cover01);
        const __m128i p23 = blend(_mm_unpackhi_epi8(before, zero8), cover23);
        const __m128i after = _mm_or_si128(_mm_packus_epi16(p01, p23), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), after);
    }

    __m128i color16; // the colour's channels in 16-bit lanes, twice
};
#endif

// Rounding of values well inside the int range, without the library calls
// that std::floor and std::ceil are on the baseline instruction set.
inline int FloorToInt(double v)
{
    const int i = static_cast<int>(v);
    return i - (v < i ? 1 : 0);
}

inline int CeilToInt(double v)
{
    const int i = static_cast<int>(v);
    return i + (v > i ? 1 : 0);
}

// Black multiplied into a pixel is black laid over it, to the last bit:
// round(d (255 - a) 255 / 255^2) and round(d (255 - a) / 255) agree for every
// d and a. Laying over takes two channels at once and no division.
inline Paint WithCheaperBlend(Paint paint)
{
    if (paint.blend == Blend::multiply && (paint.color & 0xFFFFFFu) == 0)
        paint.blend = Blend::over;
    return paint;
}

// The pixels of the picture that reach (a shape's extent) may touch.
inline QRect PixelBounds(const QImage& image, const QRectF& reach)
{
    if (!(reach.left() < reach.right() && reach.top() < reach.bottom()))
        return QRect();
    const QRectF inImage = reach & QRectF(image.rect());
    if (inImage.isEmpty())
        return QRect();
    return QRect(QPoint(static_cast<int>(std::floor(inImage.left())), static_cast<int>(std::floor(inImage.top()))),
                 QPoint(static_cast<int>(std::ceil(inImage.right())), static_cast<int>(std::ceil(inImage.bottom())))) &
           image.rect();
}

// The same for the reach from (left, top) to (right, bottom) on a width x
// height picture, in plain arithmetic: a stroke is one of thousands.
inline QRect PixelBounds(int width, int height, double left, double top, double right, double bottom)
{
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, static_cast<double>(width));
    bottom = std::min(bottom, static_cast<double>(height));
    if (!(left < right && top < bottom))
        return QRect();
    const QPoint last(std::min(CeilToInt(right), width - 1), std::min(CeilToInt(bottom), height - 1));
    return QRect(QPoint(FloorToInt(left), FloorToInt(top)), last);
}

inline QRect PixelBounds(const QImage& image, double left, double top, double right, double bottom)
{
    return PixelBounds(image.width(), image.height(), left, top, right, bottom);
}

// Calls paint(area) for each part of bounds inside the clip (all of bounds
// on the clip's rows without a region).
template <class PaintArea>
void ForEachClipArea(const Clip& clip, const QRect& bounds, PaintArea paint)
{
    const QRect rows = clip.Rows(bounds);
    if (rows.isEmpty())
        return;
    if (clip.region == nullptr) {
        paint(rows);
        return;
    }
    for (const QRect& r : *clip.region) {
        const QRect area = r & rows;
        if (!area.isEmpty())
            paint(area);
    }
}

// The first and last pixel of a row in area whose centre lies in [lo, hi],
// kept inside the area before any conversion to int; false for none.
inline bool PixelsOfSpan(const QRect& area, double lo, double hi, int* first, int* last)
{
    const double left = area.left();
    const double right = area.right();
    if (!(lo <= hi) || hi < left || lo > right + 1)
        return false;
    *first = std::max(area.left(), CeilToInt(std::max(lo, left) - 0.5));
    *last = std::min(area.right(), FloorToInt(std::min(hi, right + 1) - 0.5));
    return *first <= *last;
}

// The picture is larger than the caches and a shape touches a few pixels on
// each of many rows: ask for the row two ahead, at both ends of a span.
inline void AskTwoRowsAhead(const QRgb* row, qsizetype stride, int y, const QRect& area, int first, int last)
{
    if (y + 2 <= area.bottom()) {
        const uchar* ahead = reinterpret_cast<const uchar*>(row) + 2 * stride;
        __builtin_prefetch(ahead + static_cast<qsizetype>(first) * 4, 1);
        __builtin_prefetch(ahead + static_cast<qsizetype>(last) * 4, 1);
    }
}

// Paints a shape row by row inside reach. spans(yc, add) calls add(lo, hi)
// with each range of pixel-centre abscissas the row at centre ordinate yc may
// cover; coverage(xc, yc) is the part of the pixel with that centre covered,
// 0 or less for none, 1 or more for all.
template <Blend kBlend, class Spans, class Coverage>
void PaintShapeWith(QImage& image, const Clip& clip, const QRectF& reach, Spans spans, Coverage coverage,
                    const QRgb color)
{
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    ForEachClipArea(clip, PixelBounds(image, reach), [&](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const double yc = y + 0.5;
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            spans(yc, [&](double lo, double hi) {
                int first = 0;
                int last = 0;
                if (!PixelsOfSpan(area, lo, hi, &first, &last))
                    return;
                AskTwoRowsAhead(row, stride, y, area, first, last);
                for (int x = first; x <= last; ++x)
                    BlendPixel<kBlend>(row[x], color, CoverageLevel(coverage(x + 0.5, yc)));
            });
        }
    });
}

template <class Spans, class Coverage>
void PaintShape(QImage& image, const Clip& clip, const QRectF& reach, Spans spans, Coverage coverage, Paint paint)
{
    paint = WithCheaperBlend(paint);
    if (paint.blend == Blend::over)
        PaintShapeWith<Blend::over>(image, clip, reach, spans, coverage, paint.color);
    else
        PaintShapeWith<Blend::multiply>(image, clip, reach, spans, coverage, paint.color);
}

} // namespace kvl_raster::pixels
