#include "platform/QtDCRasterBands.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/QtDCRasterPixels.h"
#include "platform/QtDCRasterSegment.h"
#include "platform/WorkerThreads.h"

namespace kvl_raster {

namespace {

// The part of a band the shapes reach: within the second level of the cache
// (a megabyte), with room for the shapes' own data. Smaller bands cost more
// than they save: more shapes cross their borders and are set up again.
constexpr long long kBandBytes = 768 * 1024;
constexpr int kFewestBandRows = 16;
// Laid on several threads: from about this many pixels laid, in bands of at
// least this many rows, a few bands a thread.
constexpr long long kParallelWork = 1 << 16;
constexpr int kFewestParallelRows = 8;
constexpr int kBandsPerThread = 2;
// How many shapes ahead of the one laid a band asks for.
constexpr int kShapesAhead = 4;

// Rows and columns far beyond any picture stand for all of them: every
// coordinate of a shape ends inside the int range.
constexpr double kFar = 1e9;

int FarBelow(double v)
{
    if (!(v > -kFar))
        return -static_cast<int>(kFar);
    return v < kFar ? pixels::FloorToInt(v) : static_cast<int>(kFar);
}

int FarAbove(double v)
{
    if (!(v < kFar))
        return static_cast<int>(kFar);
    return v > -kFar ? pixels::CeilToInt(v) : -static_cast<int>(kFar);
}

} // namespace

void BandedShapes::Batch::Clear()
{
    shapes.clear();
    capsules.clear();
    capsuleBounds.clear();
    clips.clear();
    work = 0;
}

void BandedShapes::Batch::Bound(int width, int height)
{
    capsuleBounds.resize(capsules.size());
    for (size_t i = 0; i < capsules.size(); ++i)
        capsuleBounds[i] = segment::PixelsOf(width, height, capsules[i]);
}

void BandedShapes::Batch::Sort(int bands, const std::vector<int>& bandOfRow)
{
    // Counted first, then placed: each band's shapes in their order.
    const int lastRow = static_cast<int>(bandOfRow.size()) - 1;
    const auto bandOf = [&](int row) { return bandOfRow[static_cast<size_t>(std::clamp(row, 0, lastRow))]; };
    const auto meets = [&](const Shape& s) { return s.top <= lastRow && s.bottom >= 0; };
    bandStarts.assign(static_cast<size_t>(bands) + 1, 0);
    for (const Shape& s : shapes) {
        if (!meets(s))
            continue;
        for (int b = bandOf(s.top); b <= bandOf(s.bottom); ++b)
            ++bandStarts[static_cast<size_t>(b) + 1];
    }
    for (int b = 0; b < bands; ++b)
        bandStarts[static_cast<size_t>(b) + 1] += bandStarts[static_cast<size_t>(b)];
    inBands.resize(static_cast<size_t>(bandStarts.back()));
    // Each band's next place, kept in the entry before its start meanwhile.
    std::vector<int>& next = bandStarts;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        if (!meets(s))
            continue;
        for (int b = bandOf(s.top); b <= bandOf(s.bottom); ++b)
            inBands[static_cast<size_t>(next[static_cast<size_t>(b)]++)] = static_cast<int>(i);
    }
    // Each entry now holds the end of its band, the start of the next.
    for (int b = bands; b > 0; --b)
        bandStarts[static_cast<size_t>(b)] = bandStarts[static_cast<size_t>(b) - 1];
    bandStarts[0] = 0;
}

void BandedShapes::BandsOfRows(const std::vector<int>& bandTops, int height, std::vector<int>& bandOfRow)
{
    const int bands = static_cast<int>(bandTops.size()) - 1;
    const auto row = [&](int at) { return bandOfRow.begin() + std::clamp(at, 0, height); };
    bandOfRow.resize(static_cast<size_t>(height));
    std::fill(row(0), row(bandTops.front()), 0);
    for (int b = 0; b < bands; ++b)
        std::fill(row(bandTops[static_cast<size_t>(b)]), row(bandTops[static_cast<size_t>(b) + 1]), b);
    std::fill(row(bandTops.back()), row(height), bands - 1);
}

void BandedShapes::Keep(Kind kind, const QRegion* clip, const QRectF& reach, double a, double b, double c, double d,
                        double width, Paint paint)
{
    const int top = FarBelow(reach.top());
    const int bottom = FarAbove(reach.bottom());
    const int left = FarBelow(reach.left());
    const int right = FarAbove(reach.right());
    // A clip that is one rectangle holding every pixel the shape may paint
    // takes none of them: the shape is kept without it, and laid without
    // going through a region. A repaint clips to its rectangle, which holds
    // all but its edges' shapes.
    if (clip != nullptr) {
        if (!(m_clipSeen == *clip)) {
            m_clipSeen = *clip;
            m_clipSeenRect = m_clipSeen.rectCount() == 1 ? m_clipSeen.boundingRect() : QRect();
        }
        const QRect& r = m_clipSeenRect;
        if (!r.isEmpty() && left >= r.left() && right <= r.right() && top >= r.top() && bottom <= r.bottom())
            clip = nullptr;
    }
    int clipIndex = -1;
    if (clip != nullptr) {
        if (m_kept.clips.empty() || !(m_kept.clips.back() == *clip))
            m_kept.clips.push_back(*clip);
        clipIndex = static_cast<int>(m_kept.clips.size()) - 1;
    }
    // About how many pixels the shape lays: a fill its reach, a stroke a pen
    // along its reach's sides.
    const double w = std::min(reach.width(), kFar);
    const double h = std::min(reach.height(), kFar);
    const bool fill = kind == Kind::fillEllipse || kind == Kind::pixels;
    const double work =
        fill ? w * h : std::min(w * h, (kind == Kind::segment ? std::max(w, h) : 2 * (w + h)) * (width + 2));
    m_kept.work += work;
    m_kept.shapes.push_back(Shape{kind, paint, clipIndex, -1, top, bottom, left, right, a, b, c, d, width, work});
}

// The margins below hold every pixel a shape may touch: an ellipse's
// coverage reaches half a pixel past the pen's edge and at most four more
// for a flat one (QtDCRaster.cpp), a segment's half a pixel past its pen.
void BandedShapes::FillEllipse(const QRegion* clip, const QRectF& box, Paint paint)
{
    Keep(Kind::fillEllipse, clip, box.adjusted(-6, -6, 6, 6), box.x(), box.y(), box.width(), box.height(), 0, paint);
    Publish();
}

void BandedShapes::StrokeEllipse(const QRegion* clip, const QRectF& box, double width, Paint paint)
{
    const double m = width / 2 + 6;
    Keep(Kind::strokeEllipse, clip, box.adjusted(-m, -m, m, m), box.x(), box.y(), box.width(), box.height(), width,
         paint);
    Publish();
}

bool BandedShapes::StrokeSegment(const QRegion* clip, QPointF from, QPointF to, double width, Paint paint)
{
    segment::Capsule s;
    if (!s.Make(from, to, width))
        return false;
    const double m = width / 2 + 2;
    const QRectF reach(QPointF(std::min(from.x(), to.x()) - m, std::min(from.y(), to.y()) - m),
                       QPointF(std::max(from.x(), to.x()) + m, std::max(from.y(), to.y()) + m));
    Keep(Kind::segment, clip, reach, from.x(), from.y(), to.x(), to.y(), width, paint);
    // Made once for every band the segment meets.
    m_kept.shapes.back().capsule = static_cast<int>(m_kept.capsules.size());
    m_kept.capsules.push_back(s);
    Publish();
    return true;
}

void BandedShapes::FillPixels(const QRegion* clip, const QRect& area, QRgb color)
{
    const QRectF reach(QPointF(area.left(), area.top()), QPointF(area.right(), area.bottom()));
    Keep(Kind::pixels, clip, reach, area.left(), area.top(), area.right(), area.bottom(), 0, Paint{color});
    Publish();
}

void BandedShapes::Lay(QImage& image, uchar* bits, const Batch& batch, const Shape& shape, int top, int bottom)
{
    const Clip clip(shape.clip >= 0 ? &batch.clips[static_cast<size_t>(shape.clip)] : nullptr, top, bottom);
    switch (shape.kind) {
    case Kind::fillEllipse:
        kvl_raster::FillEllipse(image, clip, QRectF(shape.a, shape.b, shape.c, shape.d), shape.paint);
        break;
    case Kind::strokeEllipse:
        kvl_raster::StrokeEllipse(image, clip, QRectF(shape.a, shape.b, shape.c, shape.d), shape.width,
                                  shape.paint);
        break;
    case Kind::segment: {
        const auto at = static_cast<size_t>(shape.capsule);
        ClearWideRegisters();
        segment::StrokeCapsuleOn(bits, image.bytesPerLine(), clip, batch.capsuleBounds[at], batch.capsules[at],
                                 shape.paint);
        break;
    }
    case Kind::pixels:
        kvl_raster::FillPixels(image, clip,
                               QRect(QPoint(static_cast<int>(shape.a), static_cast<int>(shape.b)),
                                     QPoint(static_cast<int>(shape.c), static_cast<int>(shape.d))),
                               shape.paint.color);
        break;
    }
}

void BandedShapes::LayBand(QImage& image, uchar* bits, const Batch& batch, int from, int to, int top, int bottom)
{
    // A band's shapes lie apart in memory, each read a band at a time: the
    // ones ahead are asked for while this one is laid.
    const auto askFor = [&](const Shape& shape) {
        __builtin_prefetch(&shape);
        __builtin_prefetch(reinterpret_cast<const char*>(&shape) + 64);
        if (shape.capsule >= 0) {
            const auto at = static_cast<size_t>(shape.capsule);
            const auto* capsule = reinterpret_cast<const char*>(&batch.capsules[at]);
            for (size_t offset = 0; offset < sizeof(segment::Capsule); offset += 64)
                __builtin_prefetch(capsule + offset);
            __builtin_prefetch(&batch.capsuleBounds[at]);
        }
    };
    for (int k = from; k < to; ++k) {
        if (k + kShapesAhead < to)
            askFor(batch.shapes[static_cast<size_t>(batch.inBands[static_cast<size_t>(k + kShapesAhead)])]);
        Lay(image, bits, batch, batch.shapes[static_cast<size_t>(batch.inBands[static_cast<size_t>(k)])], top, bottom);
    }
}

void BandedShapes::CutEvenly(int top, int bottom, int bandRows)
{
    m_bandTops.clear();
    for (int row = top; row <= bottom; row += bandRows)
        m_bandTops.push_back(row);
    m_bandTops.push_back(bottom + 1);
}

void BandedShapes::CutByWork(int top, int bottom, int parts, int mostRows)
{
    // Each shape's work spread evenly over its rows, summed row by row.
    const int rows = bottom - top + 1;
    m_rowWork.assign(static_cast<size_t>(rows) + 1, 0);
    double total = 0;
    for (const Shape& s : m_kept.shapes) {
        if (s.top > bottom || s.bottom < top)
            continue;
        const int from = std::max(s.top, top) - top;
        const int to = std::min(s.bottom, bottom) - top;
        const double perRow = s.work / (to - from + 1);
        m_rowWork[static_cast<size_t>(from)] += perRow;
        m_rowWork[static_cast<size_t>(to) + 1] -= perRow;
        total += s.work;
    }
    m_bandTops.assign(1, top);
    const double share = total / parts;
    double running = 0;
    double done = 0;
    for (int r = 0; r < rows; ++r) {
        running += m_rowWork[static_cast<size_t>(r)];
        done += running;
        const int bandRows = top + r + 1 - m_bandTops.back();
        if (r + 1 < rows && (bandRows >= mostRows ||
                             (bandRows >= kFewestParallelRows && done >= share * static_cast<double>(m_bandTops.size()))))
            m_bandTops.push_back(top + r + 1);
    }
    m_bandTops.push_back(bottom + 1);
}

void BandedShapes::LayOn(QImage& image, int bandRows)
{
    if (Streams()) {
        Publish(true);
        Settle();
        return;
    }
    // The rows and columns of the picture the shapes reach.
    int top = INT_MAX;
    int bottom = INT_MIN;
    int left = INT_MAX;
    int right = INT_MIN;
    for (const Shape& s : m_kept.shapes) {
        if (s.top >= image.height() || s.bottom < 0 || s.left >= image.width() || s.right < 0)
            continue;
        top = std::min(top, std::max(s.top, 0));
        bottom = std::max(bottom, std::min(s.bottom, image.height() - 1));
        left = std::min(left, std::max(s.left, 0));
        right = std::max(right, std::min(s.right, image.width() - 1));
    }
    const int threads = kvl_workers::Threads();
    // Bands asked for are laid on every thread there is (the tests ask so);
    // bands chosen here only when there is enough to lay to pay for waking
    // the threads.
    const bool parallel = threads > 1 && (bandRows > 0 || m_kept.work >= kParallelWork);
    if (top > bottom) {
        // Nothing meets the picture.
    } else if (bandRows > 0) {
        CutEvenly(top, bottom, bandRows);
    } else {
        // Rows whose part the shapes reach stays within a level of the caches.
        const long long rowBytes = 4LL * (right - left + 1);
        const int cachedRows = static_cast<int>(std::clamp<long long>(kBandBytes / rowBytes, kFewestBandRows, INT_MAX));
        if (parallel)
            CutByWork(top, bottom, kBandsPerThread * threads, cachedRows); // a few bands a thread, of equal work
        else
            CutEvenly(top, bottom, cachedRows);
    }
    const int bands = top > bottom ? 0 : static_cast<int>(m_bandTops.size()) - 1;
    m_bandsLaid = std::max(bands, 1);
    uchar* bits = image.bits();
    m_kept.Bound(image.width(), image.height());
    if (bands <= 1) {
        for (const Shape& s : m_kept.shapes)
            Lay(image, bits, m_kept, s, INT_MIN, INT_MAX);
    } else {
        // The band of each of the picture's rows, and each band's shapes.
        BandsOfRows(m_bandTops, image.height(), m_bandOfRow);
        m_kept.Sort(bands, m_bandOfRow);
        const auto layBand = [&](QImage& on, int b) {
            LayBand(on, bits, m_kept, m_kept.bandStarts[static_cast<size_t>(b)],
                    m_kept.bandStarts[static_cast<size_t>(b) + 1], m_bandTops[static_cast<size_t>(b)],
                    m_bandTops[static_cast<size_t>(b) + 1] - 1);
        };
        if (parallel) {
            // Each thread lays through a picture of its own over the same
            // pixels: a picture's own bookkeeping is not to be shared.
            const int width = image.width();
            const int height = image.height();
            const qsizetype stride = image.bytesPerLine();
            const QImage::Format format = image.format();
            kvl_workers::RunParts(bands, [&](int b) {
                QImage on(bits, width, height, stride, format);
                layBand(on, b);
            });
        } else {
            for (int b = 0; b < bands; ++b)
                layBand(image, b);
        }
    }
    m_kept.Clear();
}

} // namespace kvl_raster
