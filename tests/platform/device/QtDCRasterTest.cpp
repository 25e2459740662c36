// The direct drawing of ellipses: one centred on a pixel centre or corner is
// painted by quarters, mirrored about its centre. Its picture must be the one
// the row-by-row painting gives (a centre a hair away takes that way), and a
// clip must keep every pixel outside it as it was. An ellipse far larger than
// the picture is painted alike.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cstdlib>

#include "platform/QtDCRaster.h"

namespace {

using kvl_raster::Blend;
using kvl_raster::Paint;

QImage Blank()
{
    QImage image(90, 80, QImage::Format_RGB32);
    image.fill(qRgb(250, 240, 200));
    return image;
}

int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

struct CircleCase {
    const char* name;
    QRectF box;
    double width; // 0: filled
    Paint paint;
};

bool Draw(QImage& image, const QRegion* clip, const CircleCase& c, QPointF shift = {})
{
    const QRectF box = c.box.translated(shift);
    return c.width > 0 ? kvl_raster::StrokeEllipse(image, clip, box, c.width, c.paint)
                       : kvl_raster::FillEllipse(image, clip, box, c.paint);
}

const CircleCase kCircles[] = {
    {"centre on a pixel corner", QRectF(20, 15, 40, 40), 1, {qRgb(0, 0, 0), Blend::over}},
    {"centre on a pixel centre", QRectF(20.5, 15.5, 41, 41), 2, {qRgb(0, 0, 200), Blend::over}},
    {"mixed centre, wide pen", QRectF(10, 12.5, 31, 31), 3, {qRgb(200, 40, 0), Blend::over}},
    {"multiplied", QRectF(30, 20, 26, 26), 2, {qRgb(0, 128, 255), Blend::multiply}},
    {"partly off the picture", QRectF(-20, 50, 60, 60), 1, {qRgb(0, 90, 0), Blend::over}},
    {"small", QRectF(44, 38, 3, 3), 1, {qRgb(0, 0, 0), Blend::over}},
    {"reaching the picture's corner", QRectF(1, 1, 20, 20), 1, {qRgb(0, 0, 0), Blend::over}},
    {"reaching the far corner", QRectF(69, 59, 20, 20), 1, {qRgb(0, 0, 0), Blend::over}},
    {"box a pixel taller than wide", QRectF(20, 15, 40, 41), 1, {qRgb(0, 0, 0), Blend::over}},
    {"flat ellipse, wide pen", QRectF(8, 30, 70, 14), 3, {qRgb(90, 0, 90), Blend::over}},
    {"filled disc", QRectF(30.5, 20.5, 21, 21), 0, {qRgb(0, 0, 255), Blend::over}},
    {"filled ellipse, multiplied", QRectF(15, 25, 50, 30), 0, {qRgb(255, 128, 0), Blend::multiply}},
    // Of a huge ellipse the picture shows an arc, and its mirror images lie
    // far outside: only the rows and columns the picture shows are walked.
    {"huge ellipse centred far below", QRectF(-1000000, 30, 2000090, 2000000), 1, {qRgb(0, 0, 0), Blend::over}},
    {"huge disc centred far to the right", QRectF(50, -999960, 2000000, 2000000), 0,
     {qRgb(0, 60, 200), Blend::over}},
    {"huge flat ellipse around the picture", QRectF(-3000000, 20.5, 6000090, 41), 2,
     {qRgb(120, 0, 0), Blend::over}},
};

TEST(QtDCRasterTest, EllipsesByQuartersMatchTheRowByRowPainting)
{
    for (const CircleCase& c : kCircles) {
        SCOPED_TRACE(c.name);
        QImage quarters = Blank();
        QImage rows = Blank();
        ASSERT_TRUE(Draw(quarters, nullptr, c));
        // A centre a hair off the half pixels is painted row by row.
        ASSERT_TRUE(Draw(rows, nullptr, c, QPointF(1e-7, 1e-7)));
        EXPECT_NE(quarters, Blank());
        EXPECT_LE(LargestDifference(quarters, rows), 1);
    }
}

TEST(QtDCRasterTest, AnEllipseUnderAClipChangesOnlyThePixelsInsideIt)
{
    QRegion clip(QRect(10, 10, 50, 45));
    clip -= QRegion(QRect(25, 20, 15, 12));
    clip += QRegion(QRect(70, 60, 10, 10));
    for (const CircleCase& c : kCircles) {
        SCOPED_TRACE(c.name);
        QImage whole = Blank();
        QImage clipped = Blank();
        Draw(whole, nullptr, c);
        Draw(clipped, &clip, c);
        const QImage blank = Blank();
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb expected = clip.contains(QPoint(x, y)) ? whole.pixel(x, y) : blank.pixel(x, y);
                ASSERT_EQ(clipped.pixel(x, y), expected) << x << ", " << y;
            }
        }
    }
}

} // namespace

namespace {

// A shape drawn in white over black gives each pixel's coverage as its value.
// d (1 - a (1 - c)) with c = 0, rounded as the multiplication rounds.
int MultipliedByBlack(int d, int a)
{
    constexpr int kFull = 255 * 255;
    return (d * (kFull - a * 255) + kFull / 2) / kFull;
}

} // namespace

TEST(QtDCRasterTest, BlackMultipliedIntoAPictureDarkensEachPixelByItsCoverage)
{
    const struct {
        const char* name;
        bool (*draw)(QImage&, Paint);
    } shapes[] = {
        {"segment", [](QImage& im, Paint p) { return kvl_raster::StrokeSegment(im, nullptr, {7.3, 9.1}, {80.2, 61.7}, 2, p); }},
        {"ring", [](QImage& im, Paint p) { return kvl_raster::StrokeEllipse(im, nullptr, QRectF(20, 15, 40, 40), 2, p); }},
        {"ellipse", [](QImage& im, Paint p) { return kvl_raster::StrokeEllipse(im, nullptr, QRectF(20, 15, 40, 41), 1, p); }},
        {"disc", [](QImage& im, Paint p) { return kvl_raster::FillEllipse(im, nullptr, QRectF(30.5, 20.5, 21, 21), p); }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        QImage coverage(90, 80, QImage::Format_RGB32);
        coverage.fill(qRgb(0, 0, 0));
        ASSERT_TRUE(shape.draw(coverage, {qRgb(255, 255, 255), Blend::over}));
        QImage painted(90, 80, QImage::Format_RGB32);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 90; ++x)
                painted.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x * y) % 256));
        const QImage before = painted.copy();
        ASSERT_TRUE(shape.draw(painted, {qRgb(0, 0, 0), Blend::multiply}));
        int wrong = 0;
        int covered = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 90; ++x) {
                const int a = qRed(coverage.pixel(x, y));
                const QRgb d = before.pixel(x, y);
                const QRgb expected =
                    qRgb(MultipliedByBlack(qRed(d), a), MultipliedByBlack(qGreen(d), a), MultipliedByBlack(qBlue(d), a));
                covered += a > 0 ? 1 : 0;
                wrong += painted.pixel(x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_GT(covered, 40);
        EXPECT_EQ(wrong, 0);
    }
}
