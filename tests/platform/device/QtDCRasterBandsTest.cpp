// Shapes laid band by band of rows must leave, pixel for pixel, the picture
// that drawing them one after the other leaves: a scene of overlapping
// ellipses, segments and fills of different pens, colours and blends, many
// crossing the bands' borders, some clipped or partly off the picture, at
// several picture sizes and band heights, with the 256-bit rows and without,
// on one thread and on several.
// Then the same through the drawing context: deferred shapes meet the
// painter's drawing in the order they were drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/QtDC.h"
#include "platform/QtDCRaster.h"
#include "platform/QtDCRasterBands.h"
#include "platform/QtDCRasterWide.h"
#include "platform/WorkerThreads.h"

namespace {

using kvl_raster::BandedShapes;
using kvl_raster::Blend;
using kvl_raster::Paint;

QImage Background(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 + (x * 7) % 200, 90 + (y * 5) % 160, (x * y) % 256));
    }
    return image;
}

int CountDiffering(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

// One shape of the scene, drawn either way.
struct SceneShape {
    enum Kind { fill, stroke, segment, pixels } kind;
    const QRegion* clip;
    QRectF box; // the ellipse's box, or the segment's ends as its corners
    double width;
    Paint paint;
};

// Shapes of every kind scattered over a width x height picture and past its
// edges: small ones (kept as patterns), large and flat ellipses, long
// segments, whole-pixel fills; on whole and half pixels and elsewhere.
std::vector<SceneShape> Scene(int width, int height, const QRegion* clips[3])
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-20, width + 20);
    std::uniform_real_distribution<double> y(-20, height + 20);
    std::uniform_int_distribution<int> pick(0, 1000);
    const Paint paints[] = {
        {qRgb(0, 0, 0), Blend::over},          {qRgb(200, 30, 90), Blend::over},
        {qRgb(0, 128, 255), Blend::multiply},  {qRgb(0, 0, 0), Blend::multiply},
        {qRgb(250, 250, 20), Blend::over},
    };
    const auto onHalves = [&](double v) { return pick(random) % 3 == 0 ? v : std::floor(2 * v) / 2; };
    std::vector<SceneShape> shapes;
    for (int i = 0; i < 300; ++i) {
        const Paint paint = paints[pick(random) % 5];
        const QRegion* clip = clips[pick(random) % 3];
        const double size = pick(random) % 4 == 0 ? 20 + pick(random) % 90 : 1 + pick(random) % 18;
        const double w = 1 + pick(random) % 4;
        switch (i % 5) {
        case 0:
            shapes.push_back({SceneShape::fill, clip, QRectF(onHalves(x(random)), onHalves(y(random)), size,
                                                             i % 10 == 0 ? size / 5 + 1 : size),
                              0, paint});
            break;
        case 1:
            shapes.push_back({SceneShape::stroke, clip, QRectF(onHalves(x(random)), onHalves(y(random)), size,
                                                               i % 15 == 1 ? size / 4 + 1 : size),
                              w, paint});
            break;
        case 2:
        case 3: {
            const QPointF from(x(random), y(random));
            const QPointF to = pick(random) % 3 == 0 ? QPointF(x(random), y(random))
                                                     : from + QPointF(pick(random) % 41 - 20, pick(random) % 41 - 20);
            shapes.push_back({SceneShape::segment, clip, QRectF(from, to), w + 1, paint});
            break;
        }
        default:
            shapes.push_back({SceneShape::pixels, clip,
                              QRectF(std::floor(x(random)), std::floor(y(random)), pick(random) % 30,
                                     pick(random) % 30),
                              0, paint});
            break;
        }
    }
    return shapes;
}

QRect PixelsOf(const QRectF& r)
{
    return QRect(static_cast<int>(r.left()), static_cast<int>(r.top()), static_cast<int>(r.width()) + 1,
                 static_cast<int>(r.height()) + 1);
}

void DrawAtOnce(QImage& image, const std::vector<SceneShape>& shapes)
{
    for (const SceneShape& s : shapes) {
        switch (s.kind) {
        case SceneShape::fill: kvl_raster::FillEllipse(image, s.clip, s.box, s.paint); break;
        case SceneShape::stroke: kvl_raster::StrokeEllipse(image, s.clip, s.box, s.width, s.paint); break;
        case SceneShape::segment:
            kvl_raster::StrokeSegment(image, s.clip, s.box.topLeft(), s.box.bottomRight(), s.width, s.paint);
            break;
        case SceneShape::pixels: kvl_raster::FillPixels(image, s.clip, PixelsOf(s.box), s.paint.color); break;
        }
    }
}

void Keep(BandedShapes& banded, const std::vector<SceneShape>& shapes)
{
    for (const SceneShape& s : shapes) {
        switch (s.kind) {
        case SceneShape::fill: banded.FillEllipse(s.clip, s.box, s.paint); break;
        case SceneShape::stroke: banded.StrokeEllipse(s.clip, s.box, s.width, s.paint); break;
        case SceneShape::segment:
            banded.StrokeSegment(s.clip, s.box.topLeft(), s.box.bottomRight(), s.width, s.paint);
            break;
        case SceneShape::pixels: banded.FillPixels(s.clip, PixelsOf(s.box), s.paint.color); break;
        }
    }
}

class QtDCRasterBandsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { kvl_raster::wide::SetEnabled(GetParam()); }
    void TearDown() override
    {
        kvl_raster::wide::SetEnabled(true);
        kvl_workers::SetThreadCount(0);
    }
};

// One thread, a few, and as many as there are: bands asked for are laid on
// all of them.
const int kThreadLimits[] = {1, 3, kvl_workers::kMostThreads};

TEST_P(QtDCRasterBandsTest, BandsLeaveThePixelsOfDrawingAtOnce)
{
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{37, 23}, {160, 120}, {411, 297}};
    // 0: as many rows as LayOn takes by itself; 1: every row its own band.
    const int bandRows[] = {0, 1, 5, 16, 64, 100000};
    for (const Size& size : sizes) {
        QRegion clip(QRect(size.width / 5, size.height / 7, size.width / 2, size.height / 2));
        clip += QRect(size.width * 2 / 3, size.height * 2 / 3, size.width / 4, size.height / 5);
        const QRegion band(QRect(0, size.height / 3, size.width, 3));
        const QRegion* clips[3] = {nullptr, &clip, &band};
        const std::vector<SceneShape> shapes = Scene(size.width, size.height, clips);
        QImage expected = Background(size.width, size.height);
        DrawAtOnce(expected, shapes);
        EXPECT_GT(CountDiffering(expected, Background(size.width, size.height)), size.width * size.height / 10);
        BandedShapes banded;
        for (int threads : kThreadLimits) {
            kvl_workers::SetThreadCount(threads);
            for (int rows : bandRows) {
                QImage drawn = Background(size.width, size.height);
                Keep(banded, shapes);
                banded.LayOn(drawn, rows);
                EXPECT_TRUE(banded.IsEmpty());
                EXPECT_EQ(CountDiffering(expected, drawn), 0) << size.width << " x " << size.height << " in bands of "
                                                              << rows << " rows on " << threads << " threads";
            }
        }
    }
}

// A scene with enough to lay that LayOn shares its own bands among the
// threads, cut where the work crowds: most shapes in a few rows.
TEST_P(QtDCRasterBandsTest, BandsChosenForTheThreadsLeaveThePixelsOfDrawingAtOnce)
{
    const int width = 900;
    const int height = 700;
    QRegion clip(QRect(100, 80, 600, 500));
    const QRegion band(QRect(0, 330, width, 12));
    const QRegion* clips[3] = {nullptr, &clip, &band};
    std::vector<SceneShape> shapes = Scene(width, height, clips);
    // A star of long segments through one row, as a dragged point's.
    for (int i = 0; i < 600; ++i) {
        const double angle = 0.0105 * i;
        const QPointF centre(450.25, 340.5);
        shapes.push_back({SceneShape::segment, i % 5 == 0 ? &clip : nullptr,
                          QRectF(centre, centre + QPointF(200 * std::cos(angle), 120 * std::sin(angle))), 2.0 + i % 3,
                          Paint{qRgb(i % 256, 20, 200), i % 7 == 0 ? Blend::multiply : Blend::over}});
    }
    QImage expected = Background(width, height);
    DrawAtOnce(expected, shapes);
    BandedShapes banded;
    for (int threads : kThreadLimits) {
        kvl_workers::SetThreadCount(threads);
        QImage drawn = Background(width, height);
        Keep(banded, shapes);
        banded.LayOn(drawn);
        EXPECT_EQ(CountDiffering(expected, drawn), 0) << "on " << threads << " threads";
        if (threads > 1) {
            EXPECT_GE(banded.BandsLaidLast(), threads);
        }
    }
}

// Streamed: laid by helpers a batch at a time while more are kept, on bands
// of the rows asked for and of the rows above and below them (a shape may
// reach those), with a wait for all of them in the middle, as the painter's
// drawing asks, and more kept after it.
TEST_P(QtDCRasterBandsTest, StreamedShapesLeaveThePixelsOfDrawingAtOnce)
{
    const int width = 600;
    const int height = 500;
    QRegion clip(QRect(60, 90, 400, 300));
    const QRegion band(QRect(0, 200, width, 9));
    const QRegion* clips[3] = {nullptr, &clip, &band};
    std::vector<SceneShape> shapes;
    for (int round = 0; round < 8; ++round) {
        const std::vector<SceneShape> more = Scene(width, height, clips);
        shapes.insert(shapes.end(), more.begin(), more.end());
    }
    QImage expected = Background(width, height);
    DrawAtOnce(expected, shapes);
    const std::vector<SceneShape> first(shapes.begin(), shapes.begin() + 1000);
    const std::vector<SceneShape> then(shapes.begin() + 1000, shapes.end());
    struct Rows {
        int top;
        int bottom;
    };
    const Rows streamed[] = {{0, height - 1}, {150, 320}, {-50, 20}, {480, 900}};
    BandedShapes banded;
    for (int threads : kThreadLimits) {
        kvl_workers::SetThreadCount(threads);
        for (const Rows& rows : streamed) {
            QImage drawn = Background(width, height);
            banded.Stream(drawn, rows.top, rows.bottom);
            Keep(banded, first);
            banded.LayOn(drawn);
            EXPECT_TRUE(banded.IsEmpty());
            Keep(banded, then);
            banded.LayOn(drawn);
            banded.EndStream();
            EXPECT_TRUE(banded.IsEmpty());
            EXPECT_EQ(CountDiffering(expected, drawn), 0)
                << "rows " << rows.top << " to " << rows.bottom << " on " << threads << " threads";
        }
    }
}

// The helpers sleep when they have nothing to lay and are woken for more,
// a few batches at a time, and at the end (LayOn, then EndStream, as the
// drawing context ends a stream): no batch is left unlaid, however
// many shapes a stream gets (none, fewer than a batch, a batch and one, many
// batches), when the caller pauses long enough between shapes for every
// helper to fall asleep, and when stream after stream is laid on the same
// picture, each with a few shapes.
TEST_P(QtDCRasterBandsTest, StreamsOfAnyLengthLayEveryShapeKept)
{
    const int width = 320;
    const int height = 240;
    QRegion clip(QRect(30, 40, 200, 150));
    const QRegion* clips[3] = {nullptr, &clip, nullptr};
    std::vector<SceneShape> shapes;
    for (int round = 0; round < 12; ++round) {
        const std::vector<SceneShape> more = Scene(width, height, clips);
        shapes.insert(shapes.end(), more.begin(), more.end());
    }
    BandedShapes banded;
    for (int threads : kThreadLimits) {
        kvl_workers::SetThreadCount(threads);
        for (int count : {0, 1, 7, 255, 256, 257, 511, 1024, 1025, 2049, 3600}) {
            const std::vector<SceneShape> some(shapes.begin(), shapes.begin() + count);
            QImage expected = Background(width, height);
            DrawAtOnce(expected, some);
            QImage drawn = Background(width, height);
            banded.Stream(drawn, 0, height - 1);
            Keep(banded, some);
            banded.LayOn(drawn);
            banded.EndStream();
            EXPECT_TRUE(banded.IsEmpty());
            EXPECT_EQ(CountDiffering(expected, drawn), 0) << count << " shapes on " << threads << " threads";
        }
        // Pauses: the helpers lay what they were given and sleep.
        QImage expected = Background(width, height);
        DrawAtOnce(expected, shapes);
        QImage drawn = Background(width, height);
        banded.Stream(drawn, 0, height - 1);
        for (size_t from = 0; from < shapes.size(); from += 300) {
            const auto begin = shapes.begin() + static_cast<std::ptrdiff_t>(from);
            Keep(banded, std::vector<SceneShape>(begin, begin + std::min<std::ptrdiff_t>(300, shapes.end() - begin)));
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            if (from == 1500)
                banded.LayOn(drawn);
        }
        banded.LayOn(drawn);
        banded.EndStream();
        EXPECT_EQ(CountDiffering(expected, drawn), 0) << "with pauses on " << threads << " threads";
        // Stream after stream on one picture, a few shapes each.
        drawn = Background(width, height);
        for (size_t from = 0; from < shapes.size(); from += 9) {
            const auto begin = shapes.begin() + static_cast<std::ptrdiff_t>(from);
            banded.Stream(drawn, 0, height - 1);
            Keep(banded, std::vector<SceneShape>(begin, begin + std::min<std::ptrdiff_t>(9, shapes.end() - begin)));
            banded.LayOn(drawn);
            banded.EndStream();
        }
        EXPECT_EQ(CountDiffering(expected, drawn), 0) << "stream after stream on " << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(WideRows, QtDCRasterBandsTest, ::testing::Bool());

TEST(QtDCRasterBandsTest, KeepsNoSegmentThatIsNotDrawnDirectly)
{
    BandedShapes banded;
    EXPECT_FALSE(banded.StrokeSegment(nullptr, QPointF(10, 10), QPointF(10, 10), 2, Paint{}));
    EXPECT_FALSE(banded.StrokeSegment(nullptr, QPointF(10, 10), QPointF(40, 12), 0.5, Paint{}));
    EXPECT_TRUE(banded.IsEmpty());
    EXPECT_TRUE(banded.StrokeSegment(nullptr, QPointF(10, 10), QPointF(40, 12), 2, Paint{}));
    EXPECT_FALSE(banded.IsEmpty());
}

// A drawing through the context: shapes it draws straight into the picture
// between shapes only the painter draws (a one-pixel slanted line, a hatched
// fill, text, a dashed ellipse), in several pens, brushes and raster modes,
// clipped part of the time, and a pixel read back in the middle.
void DrawThroughContext(CQtDC& dc, bool defer, COLORREF* read)
{
    if (defer)
        dc.DeferShapes();
    dc.FillSolidRect(CRect(0, 0, 400, 300), RGB(255, 255, 240));
    std::mt19937 random(3);
    std::uniform_int_distribution<int> x(-10, 410);
    std::uniform_int_distribution<int> y(-10, 310);
    std::uniform_int_distribution<int> pick(0, 1000);
    const COLORREF colors[] = {RGB(0, 0, 0), RGB(200, 40, 40), RGB(20, 150, 220), RGB(255, 255, 0)};
    const int rops[] = {R2_COPYPEN, R2_MASKPEN, R2_NOTCOPYPEN, R2_COPYPEN};
    for (int i = 0; i < 1200; ++i) {
        const CPen pen(pick(random) % 9 == 0 ? PS_DASH : PS_SOLID, 1 + pick(random) % 3, colors[pick(random) % 4]);
        const CBrush brush = pick(random) % 7 == 0 ? CBrush(HS_CROSS, colors[pick(random) % 4])
                                                   : CBrush(colors[pick(random) % 4]);
        const CPen oldPen = dc.SelectObject(pen);
        const CBrush oldBrush = dc.SelectObject(brush);
        dc.SetROP2(rops[pick(random) % 4]);
        const int saved = dc.SaveDC();
        if (i % 3 == 0)
            dc.IntersectClipRect(CRect(50, 40, 300, 200));
        const int left = x(random);
        const int top = y(random);
        const int size = 2 + pick(random) % (pick(random) % 5 == 0 ? 120 : 20);
        switch (i % 4) {
        case 0: dc.Ellipse(left, top, left + size, top + size); break;
        case 1:
            dc.MoveTo(left, top);
            dc.LineTo(left + pick(random) % 80 - 40, top + pick(random) % 80 - 40);
            break;
        case 2: dc.Rectangle(left, top, left + size, top + size / 2 + 1); break;
        default:
            if (i % 40 == 3)
                dc.TextOut(left, top, "Korvaline", 9);
            else
                dc.Ellipse(left, top, left + size + 3, top + size / 3 + 2);
            break;
        }
        dc.RestoreDC(saved);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        if (i == 200)
            *read = dc.GetPixel(left + 1, top + 1);
    }
    if (defer)
        dc.LayDeferredShapes();
    dc.SetROP2(R2_COPYPEN);
    dc.Ellipse(100, 100, 130, 120); // after deferring, drawn at once
}

// On several threads the deferred shapes are streamed to helpers meanwhile.
TEST(QtDCRasterBandsTest, DeferredShapesMeetThePaintersDrawingInOrder)
{
    for (int threads : {1, 4}) {
        kvl_workers::SetThreadCount(threads);
        QImage direct(400, 300, QImage::Format_RGB32);
        QImage deferred(400, 300, QImage::Format_RGB32);
        COLORREF readDirect = 0;
        COLORREF readDeferred = 1;
        {
            CQtDC dc(&direct);
            DrawThroughContext(dc, false, &readDirect);
        }
        {
            CQtDC dc(&deferred);
            DrawThroughContext(dc, true, &readDeferred);
        }
        EXPECT_EQ(CountDiffering(direct, deferred), 0) << "on " << threads << " threads";
        EXPECT_EQ(readDirect, readDeferred);
    }
    kvl_workers::SetThreadCount(0);
}

} // namespace
