#include "platform/QtDCRaster.h"
#include "platform/QtDCRasterPixels.h"
#include "platform/QtDCRasterWide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kvl_raster {

namespace {

using namespace pixels;

// An axis-aligned ellipse by its centre and half-axes.
struct Ellipse {
    explicit Ellipse(const QRectF& box)
        : cx(box.center().x()), cy(box.center().y()), rx(box.width() / 2), ry(box.height() / 2),
          inverseX(1 / rx), inverseY(1 / ry), circle(std::fabs(rx - ry) < 1e-9)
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
        const double u = dx * inverseX;
        const double v = dy * inverseY;
        const double g = std::sqrt(u * u + v * v);
        if (g < 1e-12)
            return -std::min(rx, ry);
        const double gx = u * inverseX;
        const double gy = v * inverseY;
        return (g - 1) * g / std::sqrt(gx * gx + gy * gy);
    }

    // Half the chord at ordinate y of the ellipse grown by m on both axes; < 0 when it misses.
    double HalfChord(double y, double m) const
    {
        return wide::EllipseHalfChord(cy, rx, ry, y, m);
    }

    QRectF Reach(double m) const { return QRectF(cx - rx - m, cy - ry - m, 2 * (rx + m), 2 * (ry + m)); }

    double cx;
    double cy;
    double rx;
    double ry;
    double inverseX; // 1 / rx and 1 / ry: the distance takes them at every pixel
    double inverseY;
    bool circle;
};

// How far past edge (the reach of the coverage from the outline) a pixel of
// an ellipse may still get some: the estimate of the distance grows looser
// the flatter the ellipse. Measured over ellipses up to eight times as long
// as wide and pens up to three pixels, half a pixel per unit of flatness past
// one and per unit of reach covers it with room to spare; a circle's distance
// is exact.
double Slack(const Ellipse& e, double edge)
{
    if (e.circle)
        return 0.0;
    const double flatness = std::max(e.rx, e.ry) / std::min(e.rx, e.ry);
    return std::min(0.5 * (flatness - 1) * edge, 4.0);
}

// The rows (or columns) from first to last of an ellipse's quarter whose own
// pixels or mirror images about mirror lie between lo and hi: at most two
// runs, in order, none when count is 0. The rows between the two, whose
// pixels and images all fall outside, are never looked at: of a huge ellipse
// only the rows and columns that can be seen are walked.
struct QuarterRuns {
    int from[2];
    int to[2];
    int count = 0;
};
QuarterRuns QuarterRunsSeen(int first, int last, int lo, int hi, int mirror)
{
    QuarterRuns runs;
    int from[2] = {std::max(first, lo), std::max(first, mirror - hi)};
    int to[2] = {std::min(last, hi), std::min(last, mirror - lo)};
    if (from[1] < from[0]) {
        std::swap(from[0], from[1]);
        std::swap(to[0], to[1]);
    }
    for (int k = 0; k < 2; ++k) {
        if (from[k] > to[k])
            continue;
        if (runs.count > 0 && from[k] <= runs.to[runs.count - 1] + 1) {
            runs.to[runs.count - 1] = std::max(runs.to[runs.count - 1], to[k]);
            continue;
        }
        runs.from[runs.count] = from[k];
        runs.to[runs.count] = to[k];
        ++runs.count;
    }
    return runs;
}
// All of first to last as one run when whole (a circle painted by eighths
// takes all its rows and columns), else the runs of it that can be seen.
QuarterRuns QuarterRunsOf(bool whole, int first, int last, int lo, int hi, int mirror)
{
    if (!whole)
        return QuarterRunsSeen(first, last, lo, hi, mirror);
    QuarterRuns runs;
    runs.from[0] = first;
    runs.to[0] = last;
    runs.count = 1;
    return runs;
}

// An ellipse centred on a pixel centre or corner (in x and in y) covers its
// pixels alike in its four quarters: the coverage of a pixel of the upper left quarter is
// computed once and laid on the pixel and its mirror images about the
// centre's row and column (once on pixels that are their own mirror image),
// the same values the row-by-row painting gives, at a quarter of the cost.
// The pixels looked at are those between the ellipse grown by outer and the
// one grown by inner (-HUGE_VAL: no hole). False, painting nothing, for a
// centre elsewhere or an ellipse beyond the int range.
template <class Coverage>
bool PaintEllipseByQuarters(QImage& image, const Clip& clip, const Ellipse& e, double outer, double inner,
                            Coverage coverage, Paint paint)
{
    const double cx2 = 2 * e.cx;
    const double cy2 = 2 * e.cy;
    const double limit = 1e8;
    if (cx2 != std::floor(cx2) || cy2 != std::floor(cy2) || std::fabs(e.cx) + e.rx + outer > limit ||
        std::fabs(e.cy) + e.ry + outer > limit)
        return false;
    const QRectF reach = e.Reach(outer) & QRectF(image.rect());
    if (reach.isEmpty())
        return true;
    const QRect bounds(QPoint(FloorToInt(reach.left()), FloorToInt(reach.top())),
                       QPoint(CeilToInt(reach.right()), CeilToInt(reach.bottom())));
    // The mirror image of pixel x (centre x + 0.5) about the centre.
    const int mirrorX = static_cast<int>(cx2) - 1;
    const int mirrorY = static_cast<int>(cy2) - 1;
    // The quarter: the pixels whose centres are left of or on the centre's
    // column and above or on its row.
    const int lastX = FloorToInt(e.cx - 0.5);
    const int lastY = FloorToInt(e.cy - 0.5);
    const int firstX = FloorToInt(e.cx - e.rx - outer) - 1;
    const int firstY = FloorToInt(e.cy - e.ry - outer) - 1;
    // A circle whose centre lies alike in x and y (a pixel centre, or a pixel
    // corner, in both) is also its own mirror image about the diagonals: the
    // pixels of the quarter's upper half (nearer the centre's column than its
    // row) stand for those of the lower half, their images about the
    // diagonal. The diagonal image of pixel (x, y) is (y + shift, x - shift).
    // Kept to circles of moderate size: their rows are not narrowed to the area.
    const bool eighths =
        e.circle && e.rx < 512 && (static_cast<long long>(cx2) - static_cast<long long>(cy2)) % 2 == 0;
    const int shift = eighths ? static_cast<int>(e.cx - e.cy) : 0;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // The quarter is painted with its images on rows far apart, which the
    // hardware does not fetch ahead: every row the outline crosses is asked
    // for first, at both ends of each of its spans, so the waits overlap.
    {
        const int top = std::max({bounds.top(), 0, clip.top});
        const int bottom = std::min({bounds.bottom(), image.height() - 1, clip.bottom});
        const int widthLimit = image.width() - 1;
        const auto ask = [&](const uchar* row, double x) {
            const int at = std::clamp(FloorToInt(x), 0, widthLimit);
            __builtin_prefetch(row + static_cast<qsizetype>(at) * 4, 1);
        };
        for (int y = top; y <= bottom; ++y) {
            const double out = e.HalfChord(y + 0.5, outer);
            if (out < 0)
                continue;
            const uchar* row = bits + y * stride;
            ask(row, e.cx - out);
            ask(row, e.cx + out);
            const double in = e.HalfChord(y + 0.5, inner);
            if (in > 0) {
                ask(row, e.cx - in);
                ask(row, e.cx + in);
            }
        }
    }
    const auto paintIn = [&]<Blend kBlend, bool kChecked>(const QRect& area) {
        // Rows of the quarter whose own pixels or mirror images lie in the area.
        const QuarterRuns rows = QuarterRunsOf(eighths, firstY, lastY, area.top(), area.bottom(), mirrorY);
        const int left = area.left();
        const int right = area.right();
        const int top = area.top();
        const int bottom = area.bottom();
        const auto lay = [&](int x, int y, int a) {
            if (!kChecked || (x >= left && x <= right && y >= top && y <= bottom))
                BlendPixel<kBlend>(reinterpret_cast<QRgb*>(bits + y * stride)[x], paint.color, a);
        };
        // The pixel of the quarter and its images about the centre's column and row.
        const auto layQuarters = [&](int x, int y, int a) {
            const int x2 = mirrorX - x;
            const int y2 = mirrorY - y;
            lay(x, y, a);
            if (x2 != x)
                lay(x2, y, a);
            if (y2 != y) {
                lay(x, y2, a);
                if (x2 != x)
                    lay(x2, y2, a);
            }
        };
        const auto paintRow = [&](int y) {
            const double yc = y + 0.5;
            const double out = e.HalfChord(yc, outer);
            if (out < 0)
                return;
            const double in = e.HalfChord(yc, inner);
            const int from = std::max(eighths ? y + shift : firstX, CeilToInt(e.cx - out - 0.5));
            const int to = std::min(lastX, in > 0 ? FloorToInt(e.cx - in - 0.5) : lastX);
            const QuarterRuns columns = QuarterRunsOf(eighths, from, to, left, right, mirrorX);
            for (int k = 0; k < columns.count; ++k) {
                for (int x = columns.from[k]; x <= columns.to[k]; ++x) {
                    double c = coverage(x + 0.5, yc);
                    c = c > 0 ? (c < 1 ? c : 1.0) : 0.0;
                    const int a = static_cast<int>(c * 255 + 0.5);
                    if (a == 0)
                        continue;
                    layQuarters(x, y, a);
                    if (eighths && x != y + shift)
                        layQuarters(y + shift, x - shift, a);
                }
            }
        };
        for (int k = 0; k < rows.count; ++k) {
            for (int y = rows.from[k]; y <= rows.to[k]; ++y) {
                if (eighths && y + shift > lastX)
                    break; // the rows below hold only diagonal images
                paintRow(y);
            }
        }
    };
    // Every pixel the quarter and its images can reach: without the area's
    // checks when the area holds them all, as it does for most shapes.
    const int xMin = CeilToInt(e.cx - e.rx - outer - 0.5);
    const int yMin = CeilToInt(e.cy - e.ry - outer - 0.5);
    const QRect whole(QPoint(xMin, yMin), QPoint(mirrorX - xMin, mirrorY - yMin));
    paint = WithCheaperBlend(paint);
    const auto paintArea = [&](const QRect& area) {
        const bool checked = !area.contains(whole);
        if (paint.blend == Blend::over) {
            if (checked)
                paintIn.template operator()<Blend::over, true>(area);
            else
                paintIn.template operator()<Blend::over, false>(area);
        } else {
            if (checked)
                paintIn.template operator()<Blend::multiply, true>(area);
            else
                paintIn.template operator()<Blend::multiply, false>(area);
        }
    };
    ForEachClipArea(clip, bounds & image.rect(), paintArea);
    return true;
}

} // namespace

bool FillEllipseByCoverage(QImage& image, const Clip& clip, const QRectF& box, Paint paint)
{
    ClearWideRegisters();
    const Ellipse e(box);
    if (!e.Drawable())
        return false;
    const double reach = 0.5 + Slack(e, 0.5);
    const auto spans = [&](double yc, auto add) {
        const double half = e.HalfChord(yc, reach);
        if (half >= 0)
            add(e.cx - half, e.cx + half);
    };
    const auto coverage = [&](double x, double y) { return 0.5 - e.Distance(x, y); };
    if (!PaintEllipseByQuarters(image, clip, e, reach, -HUGE_VAL, coverage, paint))
        PaintShape(image, clip, e.Reach(reach), spans, coverage, paint);
    return true;
}

bool StrokeEllipseByCoverage(QImage& image, const Clip& clip, const QRectF& box, double width, Paint paint)
{
    ClearWideRegisters();
    const Ellipse e(box);
    if (!e.Drawable() || !(width >= 1))
        return false;
    const double half = width / 2;
    const double outer = half + 0.5 + Slack(e, half + 0.5);
    // The inside left untouched: the ellipse shrunk by more than the reach,
    // by more still the flatter the ellipse, where the estimate is looser.
    const double flatness = std::max(e.rx, e.ry) / std::min(e.rx, e.ry);
    const double inner = -outer * flatness;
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
    if (e.circle) {
        const double edge = half + 0.5;
        const double cx = e.cx;
        const double cy = e.cy;
        const double r = e.rx;
        const auto ring = [=](double x, double y) {
            const double dx = x - cx;
            const double dy = y - cy;
            return edge - std::fabs(std::sqrt(dx * dx + dy * dy) - r);
        };
        if (!PaintEllipseByQuarters(image, clip, e, outer, inner, ring, paint))
            PaintShape(image, clip, e.Reach(outer), spans, ring, paint);
        return true;
    }
    const auto coverage = [&](double x, double y) { return half + 0.5 - std::fabs(e.Distance(x, y)); };
    if (!PaintEllipseByQuarters(image, clip, e, outer, inner, coverage, paint))
        PaintShape(image, clip, e.Reach(outer), spans, coverage, paint);
    return true;
}

namespace {

// A small ellipse whose box lies on half pixels covers the pixels around its
// box alike wherever it stands: every value the coverage is computed from is
// a difference of such positions, exact in a double, so the box moved by
// whole pixels gives the same coverage at the moved pixels. The coverage of
// each shape met is computed once, the usual way, into a picture of its own,
// and kept as runs of covered pixels; then each drawing of it only lays
// those runs. Points and small circles are drawn by the thousand at a few
// sizes, and the square roots of their coverage cost far more than laying it.
// A run of the pattern's own picture: its pixels are each covered at least
// in part, its coverages are the pattern's from offset on.
using PatternRun = wide::LevelRun;

struct Pattern {
    QRectF box; // the box in the pattern's own picture
    double width = 0; // of the pen; 0 for the inside
    std::vector<PatternRun> runs;
    std::vector<quint8> coverages;
    // The same coverages in runs of whole fours, for laying four pixels at
    // a time: the runs of a row less than four pixels apart joined, each
    // filled out to a multiple of four, by coverages of 0.
    std::vector<wide::LevelRun> fourRuns;
    std::vector<quint8> fourCoverages;
    // The fours of those runs one by one, row after row; the first of each
    // row of the pattern's picture (and past the last), and the columns
    // from the first four's first pixel to the last four's last.
    std::vector<wide::LevelFour> fours;
    std::vector<int> rowFours;
    int foursLeft = 0;
    int foursRight = -1;
};

void MakeFourRuns(Pattern& pattern)
{
    for (size_t i = 0; i < pattern.runs.size();) {
        const PatternRun& start = pattern.runs[i];
        wide::LevelRun four{start.y, start.x, 0, static_cast<int>(pattern.fourCoverages.size())};
        int end = start.x; // past the last pixel taken
        for (; i < pattern.runs.size() && pattern.runs[i].y == start.y && pattern.runs[i].x < end + 4; ++i) {
            const PatternRun& run = pattern.runs[i];
            pattern.fourCoverages.insert(pattern.fourCoverages.end(), static_cast<size_t>(run.x - end), 0);
            const auto from = pattern.coverages.begin() + run.offset;
            pattern.fourCoverages.insert(pattern.fourCoverages.end(), from, from + run.count);
            end = run.x + run.count;
        }
        four.count = (end - start.x + 3) / 4 * 4;
        pattern.fourCoverages.resize(static_cast<size_t>(four.offset + four.count), 0);
        pattern.fourRuns.push_back(four);
    }
}

void MakeFours(Pattern& pattern, int rows)
{
    pattern.rowFours.assign(static_cast<size_t>(rows) + 1, 0);
    if (pattern.fourRuns.empty())
        return;
    pattern.foursLeft = rows;
    pattern.foursRight = 0;
    for (const wide::LevelRun& run : pattern.fourRuns) {
        for (int i = 0; i < run.count; i += 4) {
            quint32 levels = 0;
            for (int k = 3; k >= 0; --k)
                levels = levels << 8 | pattern.fourCoverages[static_cast<size_t>(run.offset + i + k)];
            pattern.fours.push_back(wide::LevelFour{run.y, run.x + i, levels});
        }
        pattern.foursLeft = std::min(pattern.foursLeft, run.x);
        pattern.foursRight = std::max(pattern.foursRight, run.x + run.count - 1);
        pattern.rowFours[static_cast<size_t>(run.y) + 1] += run.count / 4;
    }
    for (int y = 0; y < rows; ++y)
        pattern.rowFours[static_cast<size_t>(y) + 1] += pattern.rowFours[static_cast<size_t>(y)];
}

// The room around a box in its pattern's picture: more than the reach of a
// pen of kPatternWidest pixels and the slack of a flat ellipse.
constexpr int kPatternMargin = 10;
constexpr double kPatternLargest = 64; // the widest and highest box kept
constexpr double kPatternWidest = 4;
constexpr std::size_t kPatternsKept = 256;

// Whole and half pixels without std::floor, a library call on the baseline
// instruction set: below 1e6 twice the value is an int, and cut to one it
// stays the same only when it is whole.
bool OnHalfPixels(double v) { return std::fabs(v) < 1e6 && 2 * v == static_cast<double>(static_cast<int>(2 * v)); }

// The coverage of the ellipse in box (its inside for width 0, its outline
// otherwise) in a picture of its own, with the box's corner at
// (kPatternMargin, kPatternMargin) give or take half a pixel.
Pattern MakePattern(const QRectF& box, double width)
{
    Pattern pattern;
    pattern.box = box;
    pattern.width = width;
    const int side = static_cast<int>(kPatternLargest) + 2 * kPatternMargin + 2;
    QImage scratch(side, side, QImage::Format_RGB32);
    scratch.fill(0xFF000000u);
    // White laid over black with coverage a leaves a in each channel.
    const Paint white{0xFFFFFFu, Blend::over};
    if (width == 0)
        FillEllipseByCoverage(scratch, nullptr, box, white);
    else
        StrokeEllipseByCoverage(scratch, nullptr, box, width, white);
    for (int y = 0; y < side; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < side;) {
            if ((row[x] & 0xFFu) == 0) {
                ++x;
                continue;
            }
            PatternRun run{y, x, 0, static_cast<int>(pattern.coverages.size())};
            for (; x < side && (row[x] & 0xFFu) != 0; ++x, ++run.count)
                pattern.coverages.push_back(static_cast<quint8>(row[x] & 0xFFu));
            pattern.runs.push_back(run);
        }
    }
    MakeFourRuns(pattern);
    MakeFours(pattern, side);
    return pattern;
}

// A pattern's box and pen as one number: the box lies on half pixels near
// (kPatternMargin, kPatternMargin) and is no larger than kPatternLargest,
// and the pen is a whole number of pixels up to kPatternWidest, so twice
// each of them fits in a byte.
quint64 PatternKey(const QRectF& box, double width)
{
    static_assert(2 * (kPatternMargin + 1) <= 255 && 2 * kPatternLargest <= 255 && 2 * kPatternWidest <= 255);
    const auto twice = [](double v) { return static_cast<quint64>(static_cast<int>(2 * v) & 0xFF); };
    return twice(box.left()) | twice(box.top()) << 8 | twice(box.width()) << 16 | twice(box.height()) << 24 |
           twice(width) << 32;
}

const Pattern& PatternOf(const QRectF& box, double width)
{
    // Thousands of points and circles a picture, at a few sizes: each finds
    // its pattern by its key in a table of twice as many places as patterns
    // kept, from the place the key's hash gives on, in a probe or two.
    struct Place {
        quint64 key = 0;
        const Pattern* pattern = nullptr;
    };
    constexpr int kPlaceBits = 9;
    constexpr std::size_t kPlaces = std::size_t{1} << kPlaceBits;
    static_assert(kPlaces >= 2 * kPatternsKept);
    thread_local std::deque<Pattern> kept; // a deque keeps its elements in place
    thread_local std::array<Place, kPlaces> places{};
    const quint64 key = PatternKey(box, width);
    const auto home = [key] { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits)); };
    std::size_t at = home();
    for (; places[at].pattern != nullptr; at = (at + 1) % kPlaces) {
        if (places[at].key == key)
            return *places[at].pattern;
    }
    if (kept.size() >= kPatternsKept) {
        kept.clear();
        places.fill(Place{});
        at = home();
    }
    kept.push_back(MakePattern(box, width));
    places[at] = Place{key, &kept.back()};
    return kept.back();
}

template <Blend kBlend>
void LayPattern(QImage& image, const Clip& clip, const Pattern& pattern, QPoint origin, QRgb color)
{
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto layIn = [&](const QRect& area) {
        wide::PrefetchRuns(bits, stride, origin, pattern.runs, area);
        for (const PatternRun& run : pattern.runs) {
            const int y = origin.y() + run.y;
            if (y < area.top() || y > area.bottom())
                continue;
            const int x0 = origin.x() + run.x;
            const int first = std::max(x0, area.left());
            const int last = std::min(x0 + run.count - 1, area.right());
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            const quint8* a = pattern.coverages.data() + run.offset;
            for (int x = first; x <= last; ++x)
                BlendPixel<kBlend>(row[x], color, a[x - x0]);
        }
    };
    ForEachClipArea(clip, image.rect(), layIn);
}

// False, drawing nothing, for an ellipse not kept as a pattern.
bool PaintEllipseByPattern(QImage& image, const Clip& clip, const QRectF& box, double width, Paint paint)
{
    if (!(OnHalfPixels(box.left()) && OnHalfPixels(box.top()) && box.width() <= kPatternLargest &&
          box.height() <= kPatternLargest && OnHalfPixels(box.width()) && OnHalfPixels(box.height()) &&
          width >= 0 && width <= kPatternWidest && width == static_cast<double>(static_cast<int>(width))))
        return false;
    const QPoint origin(FloorToInt(box.left()) - kPatternMargin, FloorToInt(box.top()) - kPatternMargin);
    const QRectF own = box.translated(-origin.x(), -origin.y());
    const Pattern& pattern = PatternOf(own, width);
    paint = WithCheaperBlend(paint);
    if (paint.blend == Blend::over && wide::Available()) {
        uchar* bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        const int rows = static_cast<int>(pattern.rowFours.size()) - 1;
        ForEachClipArea(clip, image.rect(), [&](const QRect& area) {
            // The fours of the rows in the area, when their columns are too.
            if (origin.x() + pattern.foursLeft >= area.left() && origin.x() + pattern.foursRight <= area.right()) {
                const int top = std::clamp(area.top() - origin.y(), 0, rows);
                const int bottom = std::clamp(area.bottom() + 1 - origin.y(), 0, rows);
                const int first = pattern.rowFours[static_cast<size_t>(top)];
                const int last = pattern.rowFours[static_cast<size_t>(bottom)];
                if (first < last)
                    wide::LayLevelFoursOver(bits, stride, origin, pattern.fours.data() + first, last - first,
                                            paint.color);
                return;
            }
            wide::LayLevelRunsOver(bits, stride, origin, pattern.fourRuns, pattern.fourCoverages.data(), area,
                                   paint.color);
        });
    } else if (paint.blend == Blend::over) {
        LayPattern<Blend::over>(image, clip, pattern, origin, paint.color);
    } else {
        LayPattern<Blend::multiply>(image, clip, pattern, origin, paint.color);
    }
    return true;
}

} // namespace

#if defined(__x86_64__) || defined(__i386__)
namespace {
__attribute__((target("avx"))) void ZeroUpperHalves() { _mm256_zeroupper(); }
} // namespace

void ClearWideRegisters()
{
    static const bool avx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    if (avx)
        ZeroUpperHalves();
}
#else
void ClearWideRegisters() {}
#endif

bool CanPaint(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 && image.isDetached() && !image.isNull();
}

bool FillEllipse(QImage& image, const Clip& clip, const QRectF& box, Paint paint)
{
    ClearWideRegisters();
    if (!Ellipse(box).Drawable())
        return false;
    return PaintEllipseByPattern(image, clip, box, 0, paint) || FillEllipseByCoverage(image, clip, box, paint);
}

namespace {

// A circle the patterns do not take, row by row with the ring's coverage
// four pixels at a time: the very pixels StrokeEllipseByCoverage leaves,
// whose coverage is the same at every pixel whether it paints by rows or by
// quarters. False, painting nothing, where the 256-bit rows are not to be
// had.
bool StrokeCircleByWideRows(QImage& image, const Clip& clip, const Ellipse& e, double width, Paint paint)
{
    paint = WithCheaperBlend(paint);
    if (!e.circle || paint.blend != Blend::over || !wide::Available())
        return false;
    const double half = width / 2;
    const double outer = half + 0.5 + Slack(e, half + 0.5);
    const double flatness = std::max(e.rx, e.ry) / std::min(e.rx, e.ry);
    const wide::Ring ring{e.cx, e.cy, e.rx, e.ry, half + 0.5, outer, -outer * flatness};
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    ForEachClipArea(clip, PixelBounds(image, e.Reach(outer)),
                    [&](const QRect& area) { wide::StrokeRingOver(bits, stride, area, ring, paint.color); });
    return true;
}

} // namespace

bool StrokeEllipse(QImage& image, const Clip& clip, const QRectF& box, double width, Paint paint)
{
    ClearWideRegisters();
    const Ellipse e(box);
    if (!e.Drawable() || !(width >= 1))
        return false;
    return PaintEllipseByPattern(image, clip, box, width, paint) ||
           StrokeCircleByWideRows(image, clip, e, width, paint) ||
           StrokeEllipseByCoverage(image, clip, box, width, paint);
}

void FillPixels(QImage& image, const Clip& clip, const QRect& area, QRgb color)
{
    ClearWideRegisters();
    const QRect inImage = area & image.rect();
    if (inImage.isEmpty())
        return;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const QRgb pixel = color | 0xFF000000u;
    ForEachClipArea(clip, inImage, [&](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row + r.left(), row + r.right() + 1, pixel);
        }
    });
}

} // namespace kvl_raster
