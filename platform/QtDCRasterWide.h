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

// Lays color over pixels x, x + 1, ... of row while x <= to and x + 3 <=
// limit, four at a time, with the coverage edge - |sqrt((x + 0.5 - cx)^2 +
// dy2) - r| (a circle's ring; dy2 is the row's squared distance from the
// centre); returns the first x it did not lay.
int LayRingOver(QRgb* row, QRgb color, double cx, double dy2, double r, double edge, int x, int to, int limit);

} // namespace kvl_raster::wide
