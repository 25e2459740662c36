// Shapes laid band by band of rows must leave, pixel for pixel, the picture
// that drawing them one after the other leaves: a scene of overlapping
// ellipses, segments and fills of different pens, colours and blends, many
// crossing the bands' borders, some clipped or partly off the picture, at
// several picture sizes and band heights, with the 256-bit rows and without.
// Then the same through the drawing context: deferred shapes meet the
// painter's drawing in the order they were drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/QtDC.h"
#include "platform/QtDCRaster.h"
#include "platform/QtDCRasterBands.h"
#include "platform/QtDCRasterWide.h"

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
    void TearDown() override { kvl_raster::wide::SetEnabled(true); }
};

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
        for (int rows : bandRows) {
            QImage drawn = Background(size.width, size.height);
            Keep(banded, shapes);
            banded.LayOn(drawn, rows);
            EXPECT_TRUE(banded.IsEmpty());
            EXPECT_EQ(CountDiffering(expected, drawn), 0)
                << size.width << " x " << size.height << " in bands of " << rows << " rows";
        }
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
    for (int i = 0; i < 400; ++i) {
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

TEST(QtDCRasterBandsTest, DeferredShapesMeetThePaintersDrawingInOrder)
{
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
    EXPECT_EQ(CountDiffering(direct, deferred), 0);
    EXPECT_EQ(readDirect, readDeferred);
}

} // namespace
