#pragma once
// The direct strokes' runs of pixels, four at a time in 256-bit registers
// where the processor has them (AVX2; the rest of the program keeps to the
// baseline instruction set, so these are chosen while running). Each gives
// every pixel the very value the plain pixel-by-pixel code gives it: the same
// operations on doubles in the same order, the same rounding of the blend.
#include <QImage>
#include <QRect>

#include "platform/QtDCRasterPixels.h"

namespace kvl_raster::wide {

// True when the runs below may be used: the processor has AVX2 and the
// tests have not turned them off.
bool Available();
// For the tests: the baseline path, and this one, each against the plain code.
void SetEnabled(bool enabled);

// Lays color over pixels x, x + 1, ... of row while x <= to and x + 3 <=
// limit, four at a time, with the coverage band.Coverage gives them (a
// segment's band); returns the first x it did not lay. Pixels past to are
// laid with what that coverage gives them.
int LayBandOver(QRgb* row, QRgb color, const pixels::BandRows& band, double acrossOfRow, int x, int to, int limit);

// Lays color over rows yFrom to yTo of area (of the picture at bits) with
// the band's coverage over each row's span (band.Span): the rows of a
// segment's stroke that meet neither end.
void StrokeMiddleRowsOver(uchar* bits, qsizetype stride, const QRect& area, int yFrom, int yTo,
                          const pixels::BandRows& band, QRgb color);

// The same with the coverage edge - |sqrt((x + 0.5 - cx)^2 + dy2) - r| (a
// circle's ring; dy2 is the row's squared distance from the centre).
int LayRingOver(QRgb* row, QRgb color, double cx, double dy2, double r, double edge, int x, int to, int limit);

} // namespace kvl_raster::wide
