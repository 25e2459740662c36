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
#include <memory>
#include <vector>

#include "platform/QtDCRaster.h"
#include "platform/QtDCRasterSegment.h"

namespace kvl_raster {

class BandedShapes {
public:
    BandedShapes();
    ~BandedShapes(); // ends a stream
    BandedShapes(const BandedShapes&) = delete;
    BandedShapes& operator=(const BandedShapes&) = delete;

    // As FillEllipse, StrokeEllipse, StrokeSegment and FillPixels would draw
    // them on the picture laid on, in their clip (kept with them).
    void FillEllipse(const QRegion* clip, const QRectF& box, Paint paint);
    void StrokeEllipse(const QRegion* clip, const QRectF& box, double width, Paint paint);
    // False, keeping nothing, for a segment StrokeSegment does not take.
    bool StrokeSegment(const QRegion* clip, QPointF from, QPointF to, double width, Paint paint);
    void FillPixels(const QRegion* clip, const QRect& area, QRgb color);

    // Nothing is kept that is not laid yet.
    bool IsEmpty() const;
    // How many bands the last LayOn laid (1: all at once).
    int BandsLaidLast() const { return m_bandsLaid; }

    // Lays the shapes kept on image and forgets them: in bands of bandRows
    // rows, or when 0 of as many rows as keep the part of a band the shapes
    // reach within a level of the caches (all at once when that takes every
    // row they reach). The bands are laid on several threads
    // (WorkerThreads.h) where there are: always for bands asked for, and for
    // bands chosen here when the shapes lay enough pixels to pay for it, in
    // bands small enough to share the rows among the threads. In a stream,
    // it waits until every shape kept is laid.
    void LayOn(QImage& image, int bandRows = 0);

    // From now on until EndStream, the shapes kept are laid on image while
    // more are kept, a batch at a time, by helper threads: each band of the
    // rows from top to bottom, and the rows above and below them, by one
    // thread at a time, in the order they were kept, so that the picture
    // ends as LayOn leaves it. Meanwhile only LayOn may touch the picture's
    // pixels (it waits for the helpers first). Nothing changes where there
    // is one free core only.
    void Stream(QImage& image, int top, int bottom);
    // Lays what is left of a stream and lets the helpers go (outside one,
    // LayOn lays what is kept).
    void EndStream();

private:
    enum class Kind : unsigned char { fillEllipse, strokeEllipse, segment, pixels };

    struct Shape {
        Kind kind;
        Paint paint;
        int clip; // in its batch's clips; -1 for none
        int capsule; // a segment's, in its batch's capsules
        int top; // the rows the shape may paint, beyond the picture's too
        int bottom;
        int left; // and the columns
        int right;
        // The box's corner and size, the segment's ends, or the first and
        // the last pixel, as given.
        double a, b, c, d;
        double width;
        double work; // about how many pixels it lays
    };

    // Shapes kept one after the other, with what they refer to, and in a
    // stream the shapes of each band.
    struct Batch {
        std::vector<Shape> shapes;
        std::vector<segment::Capsule> capsules;
        std::vector<QRect> capsuleBounds; // their pixels on the picture laid on
        std::vector<QRegion> clips;
        double work = 0; // about how many pixels the shapes lay
        std::vector<int> bandStarts; // band b's shapes: inBands[bandStarts[b], bandStarts[b + 1])
        std::vector<int> inBands;

        void Clear();
        // capsuleBounds, for a width x height picture.
        void Bound(int width, int height);
        // The shapes of each band (bands, rows to bands).
        void Sort(int bands, const std::vector<int>& bandOfRow);
    };
    // The band of each row of a picture height rows high, for the bands
    // starting at bandTops and ending before its last: the rows above the
    // first band are the first's, those below the last the last's.
    static void BandsOfRows(const std::vector<int>& bandTops, int height, std::vector<int>& bandOfRow);
    struct Streaming; // QtDCRasterStream.cpp

    // reach: the pixels the shape may paint hold none beyond it.
    void Keep(Kind kind, const QRegion* clip, const QRectF& reach, double a, double b, double c, double d,
              double width, Paint paint);
    // bits: the image's own, found once for every shape.
    static void Lay(QImage& image, uchar* bits, const Batch& batch, const Shape& shape, int top, int bottom);
    // The batch's shapes from from to to of band band (rows top to bottom),
    // each fetched ahead of its turn.
    static void LayBand(QImage& image, uchar* bits, const Batch& batch, int from, int to, int top, int bottom);
    // The bands (m_bandTops) of rows top to bottom: of bandRows rows each, or
    // about parts of them that lay as much each, of at most mostRows rows.
    void CutEvenly(int top, int bottom, int bandRows);
    void CutByWork(int top, int bottom, int parts, int mostRows);
    // A stream's: the batch kept goes to the helpers, when full or when all,
    // and they are started at the first; until every batch is laid.
    void Publish(bool all = false);
    void Settle();
    bool Streams() const;

    Batch m_kept;
    // The clip the last shape was kept in, and its rectangle when it is one
    // (else an empty one).
    QRegion m_clipSeen;
    QRect m_clipSeenRect;
    std::unique_ptr<Streaming> m_stream;
    int m_bandsLaid = 0;
    // Scratch of LayOn, kept for its capacity: the first row of each band
    // and past the last, the band of each row, the work that starts and ends
    // on each row.
    std::vector<int> m_bandTops;
    std::vector<int> m_bandOfRow;
    std::vector<double> m_rowWork;
};

} // namespace kvl_raster
