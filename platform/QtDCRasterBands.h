#pragma once
// The direct shapes (QtDCRaster.h) kept to be laid later, band by band of the
// picture's rows. Thousands of small shapes scattered over a picture larger
// than the processor's caches each fetch their rows from memory when laid one
// after the other; laid a band at a time, each band stays in the caches while
// every shape that meets it is laid on it. The shapes meet a band in the order
// they were given and each pixel is laid by one band only, so every pixel gets
// the same blends in the same order as when the shapes are laid at once: the
// picture ends the same, bit for bit.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <vector>

#include "platform/QtDCRaster.h"

namespace kvl_raster {

class BandedShapes {
public:
    // As FillEllipse, StrokeEllipse, StrokeSegment and FillPixels would draw
    // them on the picture laid on, in their clip (kept with them).
    void FillEllipse(const QRegion* clip, const QRectF& box, Paint paint);
    void StrokeEllipse(const QRegion* clip, const QRectF& box, double width, Paint paint);
    // False, keeping nothing, for a segment StrokeSegment does not take.
    bool StrokeSegment(const QRegion* clip, QPointF from, QPointF to, double width, Paint paint);
    void FillPixels(const QRegion* clip, const QRect& area, QRgb color);

    bool IsEmpty() const { return m_shapes.empty(); }

    // Lays the shapes kept on image and forgets them: in bands of bandRows
    // rows, or when 0 of as many rows as keep the part of a band the shapes
    // reach within a level of the caches (all at once when that takes every
    // row they reach).
    void LayOn(QImage& image, int bandRows = 0);

private:
    enum class Kind : unsigned char { fillEllipse, strokeEllipse, segment, pixels };

    struct Shape {
        Kind kind;
        Paint paint;
        int clip; // in m_clips; -1 for none
        int top; // the rows the shape may paint, beyond the picture's too
        int bottom;
        int left; // and the columns
        int right;
        // The box's corner and size, the segment's ends, or the first and
        // the last pixel, as given.
        double a, b, c, d;
        double width;
    };

    // reach: the pixels the shape may paint hold none beyond it.
    void Keep(Kind kind, const QRegion* clip, const QRectF& reach, double a, double b, double c, double d,
              double width, Paint paint);
    void Lay(QImage& image, const Shape& shape, int top, int bottom) const;

    std::vector<Shape> m_shapes;
    std::vector<QRegion> m_clips;
    std::vector<int> m_bandStarts; // scratch of LayOn, kept for its capacity
    std::vector<int> m_bandEnds;
    std::vector<int> m_inBands;
};

} // namespace kvl_raster
