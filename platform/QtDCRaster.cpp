#include "platform/QtDCRaster.h"

#include <algorithm>
#include <cmath>

namespace kvl_raster {

namespace {

// A colour of 0..255 per channel laid over or multiplied into a pixel with
// coverage a (1..255).
inline void BlendPixel(QRgb& pixel, QRgb color, int a, Blend blend)
{
    const int dr = qRed(pixel);
    const int dg = qGreen(pixel);
    const int db = qBlue(pixel);
    if (blend == Blend::over) {
        if (a >= 255) {
            pixel = color | 0xFF000000u;
            return;
        }
        const int keep = 255 - a;
        pixel = qRgb((dr * keep + qRed(color) * a + 127) / 255, (dg * keep + qGreen(color) * a + 127) / 255,
                     (db * keep + qBlue(color) * a + 127) / 255);
        return;
    }
    // d * (1 - a (1 - c)), everything in 0..255.
    constexpr int kFull = 255 * 255;
    const auto channel = [a](int d, int c) { return (d * (kFull - a * (255 - c)) + kFull / 2) / kFull; };
    pixel = qRgb(channel(dr, qRed(color)), channel(dg, qGreen(color)), channel(db, qBlue(color)));
}

// Paints a shape row by row inside reach. spans(yc, add) calls add(lo, hi)
// with each range of pixel-centre abscissas the row at centre ordinate yc may
// cover; coverage(xc, yc) is the part of the pixel with that centre covered,
// 0 or less for none, 1 or more for all.
template <class Spans, class Coverage>
void PaintShape(QImage& image, const QRegion* clip, const QRectF& reach, Spans spans, Coverage coverage, Paint paint)
{
    if (!(reach.left() < reach.right() && reach.top() < reach.bottom()))
        return;
    const QRectF inImage = reach & QRectF(image.rect());
    if (inImage.isEmpty())
        return;
    const QRect bounds =
        QRect(QPoint(static_cast<int>(std::floor(inImage.left())), static_cast<int>(std::floor(inImage.top()))),
              QPoint(static_cast<int>(std::ceil(inImage.right())), static_cast<int>(std::ceil(inImage.bottom())))) &
        image.rect();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto paintIn = [&](const QRect& area) {
        const double left = area.left();
        const double right = area.right();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const double yc = y + 0.5;
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            spans(yc, [&](double lo, double hi) {
                const double first = std::max(left, std::ceil(lo - 0.5));
                const double last = std::min(right, std::floor(hi - 0.5));
                if (!(first <= last))
                    return;
                // The picture is larger than the caches and a shape touches
                // a few pixels on each of many rows: ask for the rows ahead.
                const uchar* ahead = reinterpret_cast<const uchar*>(row) + 2 * stride;
                if (y + 2 <= area.bottom()) {
                    __builtin_prefetch(ahead + static_cast<qsizetype>(first) * 4, 1);
                    __builtin_prefetch(ahead + static_cast<qsizetype>(last) * 4, 1);
                }
                for (int x = static_cast<int>(first), end = static_cast<int>(last); x <= end; ++x) {
                    const double c = coverage(x + 0.5, yc);
                    if (c <= 0)
                        continue;
                    BlendPixel(row[x], paint.color, c >= 1 ? 255 : static_cast<int>(c * 255 + 0.5), paint.blend);
                }
            });
        }
    };
    if (clip == nullptr) {
        paintIn(bounds);
        return;
    }
    for (const QRect& r : *clip) {
        const QRect area = r & bounds;
        if (!area.isEmpty())
            paintIn(area);
    }
}

// An axis-aligned ellipse by its centre and half-axes.
struct Ellipse {
    explicit Ellipse(const QRectF& box)
        : cx(box.center().x()), cy(box.center().y()), rx(box.width() / 2), ry(box.height() / 2),
          circle(std::fabs(rx - ry) < 1e-9)
    {
    }

    bool Drawable() const { return std::isfinite(cx) && std::isfinite(cy) && rx >= 0.5 && ry >= 0.5; }

    // Signed distance from the outline, negative inside: exact for a circle;
    // for an ellipse the first-order estimate from the implicit function,
    // which is close within a few pixels of the outline.
    double Distance(double x, double y) const
    {
        const double dx = x - cx;
        const double dy = y - cy;
        if (circle)
            return std::sqrt(dx * dx + dy * dy) - rx;
        const double u = dx / rx;
        const double v = dy / ry;
        const double g = std::sqrt(u * u + v * v);
        if (g < 1e-12)
            return -std::min(rx, ry);
        const double gx = u / rx;
        const double gy = v / ry;
        return (g - 1) * g / std::sqrt(gx * gx + gy * gy);
    }

    // Half the chord at ordinate y of the ellipse grown by m on both axes; < 0 when it misses.
    double HalfChord(double y, double m) const
    {
        const double a = rx + m;
        const double b = ry + m;
        if (a <= 0 || b <= 0)
            return -1;
        const double t = (y - cy) / b;
        return t * t >= 1 ? -1 : a * std::sqrt(1 - t * t);
    }

    QRectF Reach(double m) const { return QRectF(cx - rx - m, cy - ry - m, 2 * (rx + m), 2 * (ry + m)); }

    double cx;
    double cy;
    double rx;
    double ry;
    bool circle;
};

// Pixels beyond half a pixel past the edge get nothing; the estimate of an
// ellipse's distance is allowed a little slack, a circle's is exact.
double Slack(const Ellipse& e) { return e.circle ? 0.0 : 1.0; }

} // namespace

bool CanPaint(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 && image.isDetached() && !image.isNull();
}

bool FillEllipse(QImage& image, const QRegion* clip, const QRectF& box, Paint paint)
{
    const Ellipse e(box);
    if (!e.Drawable())
        return false;
    const double reach = 0.5 + Slack(e);
    const auto spans = [&](double yc, auto add) {
        const double half = e.HalfChord(yc, reach);
        if (half >= 0)
            add(e.cx - half, e.cx + half);
    };
    const auto coverage = [&](double x, double y) { return 0.5 - e.Distance(x, y); };
    PaintShape(image, clip, e.Reach(reach), spans, coverage, paint);
    return true;
}

bool StrokeEllipse(QImage& image, const QRegion* clip, const QRectF& box, double width, Paint paint)
{
    const Ellipse e(box);
    if (!e.Drawable() || !(width >= 1))
        return false;
    const double half = width / 2;
    const double outer = half + 0.5 + Slack(e);
    // The inside left untouched: the ellipse shrunk by more than the reach,
    // by more still the flatter the ellipse, where the estimate is looser.
    const double flatness = std::max(e.rx, e.ry) / std::min(e.rx, e.ry);
    const double inner = -(half + 0.5 + Slack(e)) * flatness;
    const auto spans = [&](double yc, auto add) {
        const double out = e.HalfChord(yc, outer);
        if (out < 0)
            return;
        const double in = e.HalfChord(yc, inner);
        if (in <= 0) {
            add(e.cx - out, e.cx + out);
            return;
        }
        add(e.cx - out, e.cx - in);
        add(e.cx + in, e.cx + out);
    };
    const auto coverage = [&](double x, double y) { return half + 0.5 - std::fabs(e.Distance(x, y)); };
    PaintShape(image, clip, e.Reach(outer), spans, coverage, paint);
    return true;
}

bool StrokeSegment(QImage& image, const QRegion* clip, QPointF from, QPointF to, double width, Paint paint)
{
    const double ax = from.x();
    const double ay = from.y();
    const double dx = to.x() - ax;
    const double dy = to.y() - ay;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(width >= 1) || !std::isfinite(length) || length < 1e-6)
        return false;
    const double ux = dx / length;
    const double uy = dy / length;
    const double half = width / 2;
    const double reach = half + 0.5;

    // The centres within reach of the segment on a row: the union of the
    // chords of the two end discs and of the band along the segment.
    const auto spans = [&](double yc, auto add) {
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
        const auto within = [&](double coefficient, double constant, double low, double high) {
            // low <= coefficient * (x - ax) + constant <= high
            if (std::fabs(coefficient) < 1e-12) {
                if (constant < low || constant > high)
                    bandHi = -HUGE_VAL;
                return;
            }
            const double inverse = 1 / coefficient;
            double a = (low - constant) * inverse;
            double b = (high - constant) * inverse;
            if (a > b)
                std::swap(a, b);
            bandLo = std::max(bandLo, ax + a);
            bandHi = std::min(bandHi, ax + b);
        };
        within(ux, (yc - ay) * uy, 0, length);
        within(-uy, (yc - ay) * ux, -reach, reach);
        if (bandLo <= bandHi) {
            lo = std::min(lo, bandLo);
            hi = std::max(hi, bandHi);
        }
        if (lo <= hi)
            add(lo, hi);
    };
    const auto coverage = [&](double x, double y) {
        const double px = x - ax;
        const double py = y - ay;
        const double along = px * ux + py * uy;
        if (along >= 0 && along <= length) // beside the segment: the distance across it
            return reach - std::fabs(py * ux - px * uy);
        const double t = along < 0 ? 0.0 : length;
        const double ex = px - t * ux;
        const double ey = py - t * uy;
        return reach - std::sqrt(ex * ex + ey * ey);
    };
    const QRectF box = QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach);
    PaintShape(image, clip, box, spans, coverage, paint);
    return true;
}

} // namespace kvl_raster
