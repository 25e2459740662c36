// The direct stroke of a straight segment with round ends (QtDCRaster.h).
#include <algorithm>
#include <cmath>

#include "platform/QtDCRaster.h"
#include "platform/QtDCRasterPixels.h"
#include "platform/QtDCRasterSegment.h"
#include "platform/QtDCRasterWide.h"

namespace kvl_raster {

namespace {

using namespace pixels;
using segment::BandRows;
using segment::Capsule;

// The first x of [from, to + 1] where holds(x), for a predicate that is false
// and then true along a row (to + 1 when it holds nowhere in [from, to]),
// looked for from start on (from or to + 1).
template <class Holds>
int FirstHolding(int from, int to, int start, Holds holds)
{
    int x = start;
    if (x <= to && !holds(x)) {
        do
            ++x;
        while (x <= to && !holds(x));
        return x;
    }
    while (x > from && holds(x - 1))
        --x;
    return x;
}

// Pixels from to to of a row beside the segment, with no test and no branch.
// Pixels up to limit may be laid four at a time past to: they lie beyond the
// band's edge, where its coverage is none and leaves them as they are.
template <Blend kBlend>
int LayBandBaseline(QRgb* row, const BandRows& band, double acrossOfRow, int from, int to, int limit, QRgb color)
{
    int x = from;
#if defined(__SSE2__)
    if constexpr (kBlend == Blend::over) {
        const OverFour over(color);
        const __m128d ax = _mm_set1_pd(band.ax);
        const __m128d uy = _mm_set1_pd(band.uy);
        const __m128d reach = _mm_set1_pd(band.reach);
        const __m128d across = _mm_set1_pd(acrossOfRow);
        const __m128d sign = _mm_set1_pd(-0.0);
        const __m128d two = _mm_set1_pd(2.0);
        const auto coverage = [&](__m128d c) {
            const __m128d d = _mm_sub_pd(across, _mm_mul_pd(_mm_sub_pd(c, ax), uy));
            return _mm_sub_pd(reach, _mm_andnot_pd(sign, d));
        };
        const double xc = x + 0.5;
        __m128d centres = _mm_set_pd(xc + 1, xc);
        for (; x <= to && x + 3 <= limit; x += 4) {
            const __m128d next = _mm_add_pd(centres, two);
            over.Lay(row + x, coverage(centres), coverage(next));
            centres = _mm_add_pd(next, two);
        }
    }
#else
    (void)limit;
#endif
    for (; x <= to; ++x)
        BlendPixel<kBlend>(row[x], color, CoverageLevel(band.Coverage(x + 0.5, acrossOfRow)));
    return x;
}

// A row that may meet an end of the segment: the pixels past the ends take
// Coverage, with its square root, the band between them the distance across.
// Which pixels are past an end is decided by the very comparison Coverage
// makes, so every pixel gets the value Coverage gives it.
template <Blend kBlend>
void StrokeRowNearEnds(QRgb* row, const Capsule& s, double yc, int first, int last, QRgb color)
{
    const double py = yc - s.ay;
    const double alongOfRow = py * s.uy;
    // The along coordinate of a pixel centre never falls as x grows when
    // ux >= 0 and never rises when ux < 0: the band is one run of pixels.
    const auto along = [&](int x) { return ((x + 0.5) - s.ax) * s.ux + alongOfRow; };
    const bool rising = s.ux >= 0;
    const double enterAt = rising ? 0.0 : s.length;
    const double leaveAt = rising ? s.length : 0.0;
    const auto entered = [&](int x) { return rising ? along(x) >= enterAt : along(x) <= enterAt; };
    const auto passed = [&](int x) { return rising ? along(x) > leaveAt : along(x) < leaveAt; };
    const int bandFirst = FirstHolding(first, last, first, entered);
    const int bandLast = FirstHolding(first, last, last + 1, passed) - 1; // >= bandFirst - 1
    const auto cap = [&](int from, int to) {
        for (int x = from; x <= to; ++x)
            BlendPixel<kBlend>(row[x], color, CoverageLevel(s.Coverage(x + 0.5, yc)));
    };
    cap(first, std::min(last, bandFirst - 1));
    LayBandBaseline<kBlend>(row, s.band, py * s.ux, bandFirst, bandLast, bandLast, color);
    cap(std::max(first, bandLast + 1), last);
}

// For each row y from yFrom to yTo in which span(y, &first, &last) finds
// pixels, lay(row, y, first, last) once the rows ahead are asked for.
template <class Span, class LayRow>
void ForEachSegmentRow(uchar* bits, qsizetype stride, const QRect& area, int yFrom, int yTo, Span span, LayRow lay)
{
    for (int y = yFrom; y <= yTo; ++y) {
        int first = 0;
        int last = 0;
        if (!span(y, &first, &last))
            continue;
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        AskTwoRowsAhead(row, stride, y, area, first, last);
        lay(row, y, first, last);
    }
}

template <Blend kBlend>
void StrokeRowsNearEnds(uchar* bits, qsizetype stride, const QRect& area, int yFrom, int yTo, const Capsule& s,
                        QRgb color)
{
    ForEachSegmentRow(
        bits, stride, area, yFrom, yTo,
        [&](int y, int* first, int* last) { return s.RowPixels(y, area, first, last); },
        [&](QRgb* row, int y, int first, int last) {
            StrokeRowNearEnds<kBlend>(row, s, y + 0.5, first, last, color);
        });
}

// The rows whose span is the band's, every pixel of it beside the segment.
template <Blend kBlend>
void StrokeMiddleRows(uchar* bits, qsizetype stride, const QRect& area, int yFrom, int yTo, const BandRows& band,
                      QRgb color)
{
    double acrossOfRow = 0;
    ForEachSegmentRow(
        bits, stride, area, yFrom, yTo,
        [&](int y, int* first, int* last) { return band.Span(y, area, first, last, &acrossOfRow); },
        [&](QRgb* row, int, int first, int last) {
            LayBandBaseline<kBlend>(row, band, acrossOfRow, first, last, area.right(), color);
        });
}

template <Blend kBlend>
void StrokeSegmentWith(uchar* bits, qsizetype stride, const Clip& clip, const QRect& bounds, const Capsule& s,
                       QRgb color)
{
    const bool wide = kBlend == Blend::over && wide::Available();
    const auto nearEnds = [&](const QRect& area, int yFrom, int yTo) {
        if (yFrom > yTo)
            return;
        if (wide)
            wide::StrokeRowsOver(bits, stride, area, yFrom, yTo, s, color);
        else
            StrokeRowsNearEnds<kBlend>(bits, stride, area, yFrom, yTo, s, color);
    };
    ForEachClipArea(clip, bounds, [&](const QRect& area) {
        const int middleFrom = std::max(area.top(), s.middleFirst);
        const int middleTo = std::min(area.bottom(), s.middleLast);
        if (middleFrom > middleTo) {
            nearEnds(area, area.top(), area.bottom());
            return;
        }
        nearEnds(area, area.top(), middleFrom - 1);
        if (wide)
            wide::StrokeMiddleRowsOver(bits, stride, area, middleFrom, middleTo, s.band, color);
        else
            StrokeMiddleRows<kBlend>(bits, stride, area, middleFrom, middleTo, s.band, color);
        nearEnds(area, middleTo + 1, area.bottom());
    });
}

} // namespace

bool StrokeSegment(QImage& image, const Clip& clip, QPointF from, QPointF to, double width, Paint paint)
{
    ClearWideRegisters();
    Capsule s;
    if (!s.Make(from, to, width))
        return false;
    const QRect bounds = segment::PixelsOf(image.width(), image.height(), s);
    segment::StrokeCapsuleOn(image.bits(), image.bytesPerLine(), clip, bounds, s, paint);
    return true;
}

QRect segment::PixelsOf(int width, int height, const Capsule& s)
{
    return PixelBounds(width, height, std::min(s.start.x(), s.end.x()) - s.reach,
                       std::min(s.start.y(), s.end.y()) - s.reach, std::max(s.start.x(), s.end.x()) + s.reach,
                       std::max(s.start.y(), s.end.y()) + s.reach);
}

void segment::StrokeCapsuleOn(uchar* bits, qsizetype stride, const Clip& clip, const QRect& bounds, const Capsule& s,
                              Paint paint)
{
    paint = WithCheaperBlend(paint);
    if (paint.blend == Blend::over)
        StrokeSegmentWith<Blend::over>(bits, stride, clip, bounds, s, paint.color);
    else
        StrokeSegmentWith<Blend::multiply>(bits, stride, clip, bounds, s, paint.color);
}

bool StrokeSegmentByCoverage(QImage& image, const Clip& clip, QPointF from, QPointF to, double width,
                             Paint paint)
{
    ClearWideRegisters();
    Capsule s;
    if (!s.Make(from, to, width))
        return false;
    const auto spans = [&](double yc, auto add) {
        double lo = 0;
        double hi = 0;
        if (s.Span(yc, &lo, &hi))
            add(lo, hi);
    };
    PaintShape(image, clip, s.Reach(), spans, [&](double x, double y) { return s.Coverage(x, y); }, paint);
    return true;
}

} // namespace kvl_raster
