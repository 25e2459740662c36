#pragma once
// The direct strokes' rows, four pixels at a time in 256-bit registers where
// the processor has them (AVX2; the rest of the program keeps to the
// baseline instruction set, so these are chosen while running). Each gives
// every pixel the very value the plain pixel-by-pixel code gives it: the same
// operations on doubles in the same order, the same rounding of the blend.
// Each lays the colour over the picture at bits (stride bytes a row), on
// rows yFrom to yTo of area, and may lay pixels of a row past its span, up
// to the area's edge: the coverage there is none and leaves them as they are.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/QtDCRasterSegment.h"

namespace kvl_raster::wide {

// True when the rows below may be painted so: the processor has AVX2 and the
// tests have not turned them off.
bool Available();
// For the tests: the baseline path, and this one, each against the plain code.
void SetEnabled(bool enabled);

// The rows of a segment's stroke that meet neither end (segment::Capsule's
// middle rows): the band's coverage over each row's span.
void StrokeMiddleRowsOver(uchar* bits, qsizetype stride, const QRect& area, int yFrom, int yTo,
                          const segment::BandRows& band, QRgb color);

// Any rows of a segment's stroke: Capsule::Coverage over each row's span.
void StrokeRowsOver(uchar* bits, qsizetype stride, const QRect& area, int yFrom, int yTo, const segment::Capsule& s,
                    QRgb color);

// Half the chord at ordinate y of the axis-aligned ellipse about ordinate cy
// with half-axes rx and ry, grown by m on both axes; < 0 when it misses.
inline double EllipseHalfChord(double cy, double rx, double ry, double y, double m)
{
    const double a = rx + m;
    const double b = ry + m;
    if (a <= 0 || b <= 0)
        return -1;
    const double t = (y - cy) / b;
    return t * t >= 1 ? -1 : a * std::sqrt(1 - t * t);
}

// A circle's outline as StrokeEllipseByCoverage strokes it: a pixel whose
// centre lies at distance d from the centre is covered
// edge - |d - rx|, and a row's pixels looked at lie between the circle grown
// by outer and the one grown by inner (negative).
struct Ring {
    double cx;
    double cy;
    double rx; // and ry, within 1e-9 of it
    double ry;
    double edge; // half the pen's width and half a pixel
    double outer;
    double inner;

    // Half the chord at ordinate y of the circle grown by m; < 0 when it misses.
    double HalfChord(double y, double m) const
    {
        return EllipseHalfChord(cy, rx, ry, y, m);
    }

    double Coverage(double x, double y) const
    {
        const double dx = x - cx;
        const double dy = y - cy;
        return edge - std::fabs(std::sqrt(dx * dx + dy * dy) - rx);
    }
};

// The rows of area the ring crosses: each row's span or two, the ring's
// coverage over them.
void StrokeRingOver(uchar* bits, qsizetype stride, const QRect& area, const Ring& ring, QRgb color);

// count pixels from (x, y), taking their coverages (0..255) from offset on.
struct LevelRun {
    int y;
    int x;
    int count;
    int offset;
};

// Asks for the first and last pixel of every run placed at origin that
// meets area: the runs' rows are far apart in a picture larger than the
// caches, and asked for first their waits overlap.
inline void PrefetchRuns(const uchar* bits, qsizetype stride, QPoint origin, const std::vector<LevelRun>& runs,
                         const QRect& area)
{
    for (const LevelRun& run : runs) {
        const int y = origin.y() + run.y;
        const int first = std::max(origin.x() + run.x, area.left());
        const int last = std::min(origin.x() + run.x + run.count - 1, area.right());
        if (y < area.top() || y > area.bottom() || first > last)
            continue;
        const uchar* row = bits + y * stride;
        __builtin_prefetch(row + static_cast<qsizetype>(first) * 4, 1);
        __builtin_prefetch(row + static_cast<qsizetype>(last) * 4, 1);
    }
}

// Lays color over the runs placed at origin, in area only, with their
// coverages: four pixels at a time for a run whose count is a multiple of
// four and that lies in the area. A coverage of 0 leaves its pixel as it is.
void LayLevelRunsOver(uchar* bits, qsizetype stride, QPoint origin, const std::vector<LevelRun>& runs,
                      const quint8* levels, const QRect& area, QRgb color);

// Four pixels from (x, y) with their coverages (0..255), the first in the
// lowest byte.
struct LevelFour {
    int y;
    int x;
    quint32 levels;
};

// Lays color over fours placed at origin, every one of them inside the
// picture: one loop over all of them, with no loop of its own for each run,
// whose varying length the processor cannot foretell.
void LayLevelFoursOver(uchar* bits, qsizetype stride, QPoint origin, const LevelFour* fours, int count, QRgb color);

} // namespace kvl_raster::wide
