#pragma once
// Antialiased strokes and fills of the two shapes a drawing is mostly made
// of, written straight into a 32-bit RGB picture: an axis-aligned ellipse and
// a straight segment with round ends. A pixel's coverage comes from the
// distance of its centre to the shape's edge, so a shape costs only the pixels
// near its edge. The painter's general stroker costs far more per shape and,
// for blended colours, hands its spans to a thread pool, which dominates when
// thousands of small shapes are drawn.
//
// Coordinates are image pixels with pixel corners at integers. The clip, when
// given, is a region of image pixels.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <algorithm>
#include <limits>

namespace kvl_raster {

// Where a shape may paint: the pixels of the region (all of the picture
// without one) on the rows from top to bottom. The rows let a picture be
// painted band by band (QtDCRasterBands.h); a region alone stands for a clip.
struct Clip {
    Clip(const QRegion* clipRegion = nullptr) : region(clipRegion) {} // NOLINT(google-explicit-constructor)
    Clip(const QRegion* clipRegion, int firstRow, int lastRow) : region(clipRegion), top(firstRow), bottom(lastRow) {}

    // The part of bounds on the rows.
    QRect Rows(const QRect& bounds) const
    {
        return QRect(QPoint(bounds.left(), std::max(bounds.top(), top)),
                     QPoint(bounds.right(), std::min(bounds.bottom(), bottom)));
    }

    const QRegion* region;
    int top = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::max();
};

// How the colour meets the picture: laid over it, or multiplied into it.
enum class Blend { over, multiply };

struct Paint {
    QRgb color = 0;
    Blend blend = Blend::over;
};

// True when the picture can be drawn on here: 32-bit RGB, not shared.
bool CanPaint(const QImage& image);

// Each returns false, drawing nothing, for shapes it does not take (an
// ellipse or a segment thinner than one pixel); the caller draws those
// the general way.
bool FillEllipse(QImage& image, const Clip& clip, const QRectF& box, Paint paint);
bool StrokeEllipse(QImage& image, const Clip& clip, const QRectF& box, double width, Paint paint);
// The same two with the coverage of every pixel computed where it is drawn:
// the ellipses above draw small ones from coverage computed once for their
// shape, which must leave the very pixels these leave.
bool FillEllipseByCoverage(QImage& image, const Clip& clip, const QRectF& box, Paint paint);
bool StrokeEllipseByCoverage(QImage& image, const Clip& clip, const QRectF& box, double width, Paint paint);
bool StrokeSegment(QImage& image, const Clip& clip, QPointF from, QPointF to, double width, Paint paint);
// The same segment with the coverage of every pixel computed from the
// distance to it, pixel by pixel: StrokeSegment, which takes the distance
// across the segment along each row, must leave the very pixels this leaves.
bool StrokeSegmentByCoverage(QImage& image, const Clip& clip, QPointF from, QPointF to, double width,
                             Paint paint);
// Every pixel of area in color, fully.
void FillPixels(QImage& image, const Clip& clip, const QRect& area, QRgb color);

// Qt's own fills of a picture leave the upper halves of the processor's
// 256-bit vector registers in use; until they are cleared, on some
// processors every instruction of the 128-bit set (all of the program's
// arithmetic in doubles) runs several times slower. Each shape above clears
// them before it starts; a caller clears them after Qt's work on a picture.
void ClearWideRegisters();

} // namespace kvl_raster
