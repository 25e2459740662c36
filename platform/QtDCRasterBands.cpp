#include "platform/QtDCRasterBands.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/QtDCRasterSegment.h"

namespace kvl_raster {

namespace {

// The part of a band the shapes reach: within the second level of the cache
// (a megabyte), with room for the shapes' own data. Smaller bands cost more
// than they save: more shapes cross their borders and are set up again.
constexpr long long kBandBytes = 768 * 1024;
constexpr int kFewestBandRows = 16;

// Rows and columns far beyond any picture stand for all of them: every
// coordinate of a shape ends inside the int range.
constexpr double kFar = 1e9;

int FarBelow(double v)
{
    if (!(v > -kFar))
        return -static_cast<int>(kFar);
    return v < kFar ? static_cast<int>(std::floor(v)) : static_cast<int>(kFar);
}

int FarAbove(double v)
{
    if (!(v < kFar))
        return static_cast<int>(kFar);
    return v > -kFar ? static_cast<int>(std::ceil(v)) : -static_cast<int>(kFar);
}

} // namespace

void BandedShapes::Keep(Kind kind, const QRegion* clip, const QRectF& reach, double a, double b, double c, double d,
                        double width, Paint paint)
{
    int clipIndex = -1;
    if (clip != nullptr) {
        if (m_clips.empty() || !(m_clips.back() == *clip))
            m_clips.push_back(*clip);
        clipIndex = static_cast<int>(m_clips.size()) - 1;
    }
    m_shapes.push_back(Shape{kind, paint, clipIndex, FarBelow(reach.top()), FarAbove(reach.bottom()),
                             FarBelow(reach.left()), FarAbove(reach.right()), a, b, c, d, width});
}

// The margins below hold every pixel a shape may touch: an ellipse's
// coverage reaches half a pixel past the pen's edge and at most four more
// for a flat one (QtDCRaster.cpp), a segment's half a pixel past its pen.
void BandedShapes::FillEllipse(const QRegion* clip, const QRectF& box, Paint paint)
{
    Keep(Kind::fillEllipse, clip, box.adjusted(-6, -6, 6, 6), box.x(), box.y(), box.width(), box.height(), 0, paint);
}

void BandedShapes::StrokeEllipse(const QRegion* clip, const QRectF& box, double width, Paint paint)
{
    const double m = width / 2 + 6;
    Keep(Kind::strokeEllipse, clip, box.adjusted(-m, -m, m, m), box.x(), box.y(), box.width(), box.height(), width,
         paint);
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
    return true;
}

void BandedShapes::FillPixels(const QRegion* clip, const QRect& area, QRgb color)
{
    const QRectF reach(QPointF(area.left(), area.top()), QPointF(area.right(), area.bottom()));
    Keep(Kind::pixels, clip, reach, area.left(), area.top(), area.right(), area.bottom(), 0, Paint{color});
}

void BandedShapes::Lay(QImage& image, const Shape& shape, int top, int bottom) const
{
    const Clip clip(shape.clip >= 0 ? &m_clips[static_cast<size_t>(shape.clip)] : nullptr, top, bottom);
    switch (shape.kind) {
    case Kind::fillEllipse:
        kvl_raster::FillEllipse(image, clip, QRectF(shape.a, shape.b, shape.c, shape.d), shape.paint);
        break;
    case Kind::strokeEllipse:
        kvl_raster::StrokeEllipse(image, clip, QRectF(shape.a, shape.b, shape.c, shape.d), shape.width,
                                  shape.paint);
        break;
    case Kind::segment:
        kvl_raster::StrokeSegment(image, clip, QPointF(shape.a, shape.b), QPointF(shape.c, shape.d), shape.width,
                                  shape.paint);
        break;
    case Kind::pixels:
        kvl_raster::FillPixels(image, clip,
                               QRect(QPoint(static_cast<int>(shape.a), static_cast<int>(shape.b)),
                                     QPoint(static_cast<int>(shape.c), static_cast<int>(shape.d))),
                               shape.paint.color);
        break;
    }
}

void BandedShapes::LayOn(QImage& image, int bandRows)
{
    // The rows and columns of the picture the shapes reach.
    int top = INT_MAX;
    int bottom = INT_MIN;
    int left = INT_MAX;
    int right = INT_MIN;
    for (const Shape& s : m_shapes) {
        if (s.top >= image.height() || s.bottom < 0 || s.left >= image.width() || s.right < 0)
            continue;
        top = std::min(top, std::max(s.top, 0));
        bottom = std::max(bottom, std::min(s.bottom, image.height() - 1));
        left = std::min(left, std::max(s.left, 0));
        right = std::max(right, std::min(s.right, image.width() - 1));
    }
    if (bandRows <= 0 && right >= left) {
        const long long rowBytes = 4LL * (right - left + 1);
        bandRows = static_cast<int>(std::clamp<long long>(kBandBytes / rowBytes, kFewestBandRows, INT_MAX));
    }
    if (top > bottom || bandRows <= 0 || bottom - top < bandRows) {
        for (const Shape& s : m_shapes)
            Lay(image, s, INT_MIN, INT_MAX);
    } else {
        // Each band's shapes in their order, by counting them first.
        const int bands = (bottom - top) / bandRows + 1;
        const auto bandOf = [&](int row) { return (std::clamp(row, top, bottom) - top) / bandRows; };
        m_bandStarts.assign(static_cast<size_t>(bands) + 1, 0);
        for (const Shape& s : m_shapes) {
            if (s.top > bottom || s.bottom < top)
                continue;
            for (int b = bandOf(s.top); b <= bandOf(s.bottom); ++b)
                ++m_bandStarts[static_cast<size_t>(b) + 1];
        }
        for (int b = 0; b < bands; ++b)
            m_bandStarts[static_cast<size_t>(b) + 1] += m_bandStarts[static_cast<size_t>(b)];
        m_inBands.resize(static_cast<size_t>(m_bandStarts.back()));
        m_bandEnds.assign(m_bandStarts.begin(), m_bandStarts.end() - 1);
        for (size_t i = 0; i < m_shapes.size(); ++i) {
            const Shape& s = m_shapes[i];
            if (s.top > bottom || s.bottom < top)
                continue;
            for (int b = bandOf(s.top); b <= bandOf(s.bottom); ++b)
                m_inBands[static_cast<size_t>(m_bandEnds[static_cast<size_t>(b)]++)] = static_cast<int>(i);
        }
        for (int b = 0; b < bands; ++b) {
            const int rowTop = top + b * bandRows;
            const int rowBottom = std::min(bottom, rowTop + bandRows - 1);
            for (int k = m_bandStarts[static_cast<size_t>(b)]; k < m_bandStarts[static_cast<size_t>(b) + 1]; ++k)
                Lay(image, m_shapes[static_cast<size_t>(m_inBands[static_cast<size_t>(k)])], rowTop, rowBottom);
        }
    }
    m_shapes.clear();
    m_clips.clear();
}

} // namespace kvl_raster
