// Small ellipses are drawn from coverage computed once for their shape and
// laid wherever the shape stands. The picture must be, pixel for pixel, the one
// the coverage computed at every pixel gives: at every size up to and past
// the largest kept, on half pixels, partly or wholly off the picture, clipped,
// laid over or multiplied, on a background that shows any pixel laid twice.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include "platform/QtDCRaster.h"

namespace {

using kvl_raster::Blend;
using kvl_raster::Paint;

// Red stays within 40 to 239 and green within 90 to 245, so a shape that lightens or darkens a
// pixel too much still shows in them. The colour changes with both x and y: (10, 20) holds 110,
// 190, 200 and its right neighbour 117, 190, 220, so a shape laid one pixel off leaves other
// blends behind.
QImage Background()
{
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 + (x * 7) % 200, 90 + (y * 5) % 160, (x * y) % 256));
    }
    return image;
}

// The width chooses the pair of functions the test compares: above 0 the two strokes, otherwise
// the two fills. The box is in picture coordinates and may lie partly or wholly outside the
// picture.
struct PatternCase {
    const char* name;
    QRectF box;
    double width; // 0: filled
};

// Neighbouring entries differ in one respect, so a failure points at its cause. The 41 pixel
// circle stands with its centre at x 40.5 and again at 41, and the boxes of 64 and 65 pixels lie
// on either side of the size the names give as the limit.
const PatternCase kCases[] = {
    {"tiny dot", QRectF(30, 40, 1, 1), 0},
    {"tiny ring", QRectF(30, 40, 2, 2), 1},
    {"point mark, one pixel taller", QRectF(50, 60, 7, 8), 1},
    {"point mark filled, one pixel taller", QRectF(50, 60, 7, 8), 0},
    {"point mark on pixel centres", QRectF(50.5, 60.5, 7, 7), 1},
    {"circle, two pixels", QRectF(20, 10, 41, 41), 2},
    // The same shape half a pixel away covers its pixels otherwise.
    {"circle, two pixels, on pixel centres", QRectF(20.5, 10.5, 41, 41), 2},
    {"circle, two pixels, half a pixel right", QRectF(20.5, 10, 41, 41), 2},
    {"circle, three pixels, on pixel centres", QRectF(20.5, 10.5, 40, 40), 3},
    {"circle, four pixels", QRectF(60, 30, 50, 50), 4},
    {"flat ellipse", QRectF(40, 50, 48, 8), 1},
    {"flat ellipse filled", QRectF(40, 50, 48, 8), 0},
    {"mixed centre", QRectF(70, 12.5, 31, 20), 2},
    {"largest kept", QRectF(40, 30, 64, 64), 1},
    {"larger than kept", QRectF(40, 30, 65, 65), 1},
    {"wider pen than kept", QRectF(40, 30, 30, 30), 5},
    {"past the left and top", QRectF(-12, -9, 30, 30), 2},
    {"past the right and bottom", QRectF(145, 104.5, 30, 30), 1},
    {"wholly off the picture", QRectF(-60, 20, 30, 30), 1},
    {"larger than the picture", QRectF(-40, -30, 240, 200), 2},
    {"far away", QRectF(-100000, 500000, 20, 20), 1},
};

// Multiplying is listed beside painting over because a pixel multiplied twice gets darker still,
// whereas an opaque colour laid twice at full coverage would look right.
const Paint kPaints[] = {
    {qRgb(0, 0, 0), Blend::over},
    {qRgb(200, 30, 90), Blend::over},
    {qRgb(0, 128, 255), Blend::multiply},
};

// Differences are counted and reported once, so a wrong shape gives one message with its extent
// instead of up to 19200. The loops follow the size of the expected picture, so the drawn one must
// be at least as large.
void ExpectSamePixels(const QImage& expected, const QImage& drawn, const std::string& what)
{
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            differing += expected.pixel(x, y) != drawn.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << what;
}

TEST(QtDCRasterPatternTest, SmallEllipsesLeaveThePixelsOfCoverageComputedEverywhere)
{
    // Two rectangles with a gap between them, so the region is more than its bounding box. The
    // first ends at column 94 and row 69 and cuts the four pixel circle, whose box runs to 110 and
    // 80.
    QRegion clip(QRect(25, 20, 70, 50));
    clip += QRect(100, 80, 30, 25);
    const QRegion* clips[] = {nullptr, &clip};
    for (const PatternCase& c : kCases) {
        for (const Paint& paint : kPaints) {
            for (const QRegion* region : clips) {
                // Drawn twice: the second time from the coverage kept the first time.
                for (int time = 0; time < 2; ++time) {
                    // Both pictures start afresh on each pass; a second multiplication over the
                    // first result would compare something other than one drawing.
                    QImage expected = Background();
                    QImage drawn = Background();
                    bool computed = false;
                    bool laid = false;
                    if (c.width > 0) {
                        computed = kvl_raster::StrokeEllipseByCoverage(expected, region, c.box, c.width, paint);
                        laid = kvl_raster::StrokeEllipse(drawn, region, c.box, c.width, paint);
                    } else {
                        computed = kvl_raster::FillEllipseByCoverage(expected, region, c.box, paint);
                        laid = kvl_raster::FillEllipse(drawn, region, c.box, paint);
                    }
                    // The label names the case that failed, for instance "tiny ring, clipped,
                    // multiplied, again" for the second pass with the third paint under the
                    // region.
                    const std::string what = std::string(c.name) + (region != nullptr ? ", clipped" : "") +
                                             (paint.blend == Blend::multiply ? ", multiplied" : "") +
                                             (time == 1 ? ", again" : "");
                    // The results are compared with each other and not required to be true: a
                    // shape may be refused, provided that both ways refuse it.
                    EXPECT_EQ(laid, computed) << what;
                    ExpectSamePixels(expected, drawn, what);
                }
            }
        }
    }
}

TEST(QtDCRasterPatternTest, AShapeMovedByWholePixelsIsLaidAtItsNewPlace)
{
    const Paint paint{qRgb(10, 20, 30), Blend::over};
    const QRectF first(20, 20, 9, 10);
    // Whole-pixel shifts keep the position within a pixel, so the shape itself stays the same and
    // its place alone changes. The shift by (-25, 63) puts the box at x -5, partly off the left
    // edge, and (113, 77) puts it at (133, 97), near the far corner.
    for (const QPointF shift : {QPointF(0, 0), QPointF(37, 0), QPointF(0, 41), QPointF(-25, 63), QPointF(113, 77)}) {
        QImage expected = Background();
        QImage drawn = Background();
        kvl_raster::StrokeEllipseByCoverage(expected, nullptr, first.translated(shift), 2, paint);
        kvl_raster::StrokeEllipse(drawn, nullptr, first.translated(shift), 2, paint);
        ExpectSamePixels(expected, drawn, "moved by " + std::to_string(shift.x()) + ", " + std::to_string(shift.y()));
    }
}

TEST(QtDCRasterPatternTest, EllipsesTooThinToDrawAreLeftToTheCaller)
{
    QImage image = Background();
    // The copy shares its pixels with the image until one of them is written, and then keeps the
    // old ones, so the comparison at the end notices a change made before a refusal.
    const QImage before = image;
    EXPECT_FALSE(kvl_raster::FillEllipse(image, nullptr, QRectF(10, 10, 0.5, 4), {}));
    EXPECT_FALSE(kvl_raster::StrokeEllipse(image, nullptr, QRectF(10, 10, 6, 6), 0.5, {}));
    EXPECT_EQ(image, before);
}

} // namespace
