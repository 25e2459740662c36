#pragma once
// A segment's stroke as its rows see it (QtDCRasterSegment.cpp and, four
// pixels at a time, QtDCRasterWide.cpp).
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "platform/QtDCRasterPixels.h"

namespace kvl_raster::segment {

// The line of a segment, for the rows of its stroke: the distance across it
// of the pixel centre (xc, yc) is |(yc - ay) ux - (xc - ax) uy|, the first
// product the row's (acrossOfRow), the second the pixel's.
struct BandRows {
    double ax = 0;
    double ay = 0;
    double ux = 0;
    double uy = 0;
    double reach = 0; // half the pen's width and half a pixel
    double inverseMinusUy = 0; // -1 / uy, 0 for a level line

    // The pixels of row y in area whose centres lie within reach of the line.
    bool Span(int y, const QRect& area, int* first, int* last, double* acrossOfRow) const
    {
        *acrossOfRow = (y + 0.5 - ay) * ux;
        double a = (-reach - *acrossOfRow) * inverseMinusUy;
        double b = (reach - *acrossOfRow) * inverseMinusUy;
        if (a > b)
            std::swap(a, b);
        return pixels::PixelsOfSpan(area, ax + a, ax + b, first, last);
    }

    double Coverage(double xc, double acrossOfRow) const { return reach - std::fabs(acrossOfRow - (xc - ax) * uy); }
};

// A segment from a with direction u and the given length, stroked so that a
// pixel whose centre lies at distance d from it is covered reach - d.
struct Capsule {
    bool Make(QPointF from, QPointF to, double width)
    {
        start = from;
        end = to;
        ax = from.x();
        ay = from.y();
        dx = to.x() - ax;
        dy = to.y() - ay;
        length = std::sqrt(dx * dx + dy * dy);
        if (!(width >= 1) || !std::isfinite(length) || length < 1e-6)
            return false;
        ux = dx / length;
        uy = dy / length;
        reach = width / 2 + 0.5;
        // Every row divides by the direction's components: once here.
        inverseUx = std::fabs(ux) < 1e-12 ? 0.0 : 1 / ux;
        inverseMinusUy = std::fabs(uy) < 1e-12 ? 0.0 : -1 / uy;
        band = BandRows{ax, ay, ux, uy, reach, inverseMinusUy};
        FindMiddleRows();
        return true;
    }

    // The rows whose every centre within reach lies beside the segment, by a
    // margin that the rounding of the along coordinate never crosses: on the
    // row at yc those centres run over along coordinates
    // (yc - ay) / uy +- reach |ux / uy|.
    void FindMiddleRows()
    {
        middleFirst = 1;
        middleLast = 0;
        if (inverseMinusUy == 0)
            return;
        const double slant = reach * std::fabs(ux / uy);
        const double margin = 1e-6 * (1 + length + std::fabs(ax) + std::fabs(ay));
        const double tFrom = slant + margin;
        const double tTo = length - slant - margin;
        if (!(tFrom < tTo))
            return;
        const double y0 = std::min(ay + tFrom * uy, ay + tTo * uy);
        const double y1 = std::max(ay + tFrom * uy, ay + tTo * uy);
        if (!(y0 > -1e9 && y1 < 1e9))
            return;
        // A row fewer at each side for the rounding of these bounds.
        middleFirst = pixels::CeilToInt(y0 - 0.5) + 1;
        middleLast = pixels::FloorToInt(y1 - 0.5) - 1;
    }

    // The centres within reach of the segment on the row at yc: the union of
    // the chords of the two end discs and of the band along the segment;
    // false for none.
    bool Span(double yc, double* spanLo, double* spanHi) const
    {
        double lo = HUGE_VAL;
        double hi = -HUGE_VAL;
        const auto disc = [&](double px, double py) {
            const double h = yc - py;
            if (h * h < reach * reach) {
                const double s = std::sqrt(reach * reach - h * h);
                lo = std::min(lo, px - s);
                hi = std::max(hi, px + s);
            }
        };
        disc(ax, ay);
        disc(ax + dx, ay + dy);
        // Along: 0 <= (x - ax) ux + (yc - ay) uy <= length; across:
        // |-(x - ax) uy + (yc - ay) ux| <= reach; each an interval of x.
        double bandLo = -HUGE_VAL;
        double bandHi = HUGE_VAL;
        const auto within = [&](double coefficient, double inverse, double constant, double low, double high) {
            // low <= coefficient * (x - ax) + constant <= high
            if (std::fabs(coefficient) < 1e-12) {
                if (constant < low || constant > high)
                    bandHi = -HUGE_VAL;
                return;
            }
            double a = (low - constant) * inverse;
            double b = (high - constant) * inverse;
            if (a > b)
                std::swap(a, b);
            bandLo = std::max(bandLo, ax + a);
            bandHi = std::min(bandHi, ax + b);
        };
        within(ux, inverseUx, (yc - ay) * uy, 0, length);
        within(-uy, inverseMinusUy, (yc - ay) * ux, -reach, reach);
        if (bandLo <= bandHi) {
            lo = std::min(lo, bandLo);
            hi = std::max(hi, bandHi);
        }
        *spanLo = lo;
        *spanHi = hi;
        return lo <= hi;
    }

    // Beside the segment the distance across it, past its ends the distance
    // to the nearer end.
    double Coverage(double x, double y) const
    {
        const double px = x - ax;
        const double py = y - ay;
        const double along = px * ux + py * uy;
        if (along >= 0 && along <= length)
            return reach - std::fabs(py * ux - px * uy);
        const double t = along < 0 ? 0.0 : length;
        const double ex = px - t * ux;
        const double ey = py - t * uy;
        return reach - std::sqrt(ex * ex + ey * ey);
    }

    // The first and last pixel of row y in area that the capsule reaches;
    // false for none.
    bool RowPixels(int y, const QRect& area, int* first, int* last) const
    {
        double lo = 0;
        double hi = 0;
        return Span(y + 0.5, &lo, &hi) && pixels::PixelsOfSpan(area, lo, hi, first, last);
    }

    QRectF Reach() const
    {
        return QRectF(start, end).normalized().adjusted(-reach, -reach, reach, reach);
    }

    QPointF start;
    QPointF end;
    double ax = 0;
    double ay = 0;
    double dx = 0;
    double dy = 0;
    double length = 0;
    double ux = 0;
    double uy = 0;
    double reach = 0;
    double inverseUx = 0;
    double inverseMinusUy = 0;
    BandRows band;
    int middleFirst = 1; // the rows FindMiddleRows finds
    int middleLast = 0;
};

// The pixels of a width x height picture the capsule may touch.
QRect PixelsOf(int width, int height, const Capsule& s);
// StrokeSegment of a capsule made already (one laid band by band is made
// once for all its bands) on the picture at bits (stride bytes a row) whose
// pixels the capsule may touch are bounds (PixelsOf), once its upper vector
// halves are cleared (ClearWideRegisters): what a band pays for each of the
// segments it lays.
void StrokeCapsuleOn(uchar* bits, qsizetype stride, const Clip& clip, const QRect& bounds, const Capsule& s,
                     Paint paint);

} // namespace kvl_raster::segment
