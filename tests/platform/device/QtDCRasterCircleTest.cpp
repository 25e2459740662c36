// Circles that are not laid from patterns (larger than the patterns kept,
// with wider pens, or off the half pixels) are stroked row by row with the
// ring's coverage four pixels at a time where the processor allows, and the
// patterns are laid four pixels at a time too. The picture must be, pixel
// for pixel, the one the coverage computed at every pixel gives
// (StrokeEllipseByCoverage, by quarters or by rows): at every size, centred
// anywhere, partly or wholly off the picture, clipped, laid over or
// multiplied, on a background that shows any pixel laid twice.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <cmath>
#include <random>
#include <string>

#include "platform/QtDCRaster.h"
#include "platform/QtDCRasterWide.h"

namespace {

using kvl_raster::Blend;
using kvl_raster::Paint;

QImage CircleBackground()
{
    QImage image(240, 180, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(30 + (x * 5) % 220, 70 + (y * 3) % 180, (x * y) % 256));
    }
    return image;
}

int CircleDifferences(const QImage& a, const QImage& b, std::string* first)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                *first = std::to_string(x) + ", " + std::to_string(y);
        }
    }
    return count;
}

struct LargeCircleCase {
    const char* name;
    QRectF box;
};

const LargeCircleCase kLargeCircles[] = {
    {"centred on a pixel corner", QRectF(40, 20, 140, 140)},
    {"centred on a pixel centre", QRectF(40.5, 20.5, 141, 141)},
    {"centre half a pixel off in x", QRectF(40.5, 20, 141, 140)},
    {"just larger than the patterns", QRectF(60, 50, 65, 65)},
    {"off the half pixels", QRectF(41.3, 19.7, 120, 120)},
    {"a hair off a pixel corner", QRectF(40 + 1e-7, 20 + 1e-7, 140, 140)},
    {"small, off the half pixels", QRectF(100.2, 80.9, 9, 9)},
    {"tiny, off the half pixels", QRectF(30.45, 40.15, 1.2, 1.2)},
    {"past the left and top", QRectF(-50, -40, 150, 150)},
    {"past the right and bottom", QRectF(170.5, 110.5, 101, 101)},
    {"larger than the picture", QRectF(-200, -220, 640, 620)},
    {"enclosing the picture", QRectF(-400.25, -500.75, 1040, 1180)},
    {"wholly off the picture", QRectF(300, 40, 80, 80)},
    {"far away", QRectF(-100000.5, 400000, 300, 300)},
};

const Paint kCirclePaints[] = {
    {qRgb(0, 0, 0), Blend::over},
    {qRgb(20, 60, 200), Blend::over},
    {qRgb(255, 128, 0), Blend::multiply},
    {qRgb(0, 0, 0), Blend::multiply},
};

QRegion CircleTestClip()
{
    QRegion clip(QRect(10, 15, 150, 110));
    clip -= QRegion(QRect(60, 40, 40, 30));
    clip += QRegion(QRect(170, 100, 60, 70));
    return clip;
}

void ExpectCircleSameAsByCoverage(const QRegion* clip, const QRectF& box, double width, Paint paint)
{
    QImage fast = CircleBackground();
    QImage plain = CircleBackground();
    const bool drawn = kvl_raster::StrokeEllipse(fast, clip, box, width, paint);
    ASSERT_EQ(drawn, kvl_raster::StrokeEllipseByCoverage(plain, clip, box, width, paint));
    std::string first;
    EXPECT_EQ(CircleDifferences(fast, plain, &first), 0) << "first at " << first;
}

class QtDCRasterCircleTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { kvl_raster::wide::SetEnabled(GetParam()); }
    void TearDown() override { kvl_raster::wide::SetEnabled(true); }
};

TEST_P(QtDCRasterCircleTest, LargeCirclesMatchTheCoverageAtEveryPixel)
{
    const QRegion clip = CircleTestClip();
    for (const LargeCircleCase& c : kLargeCircles) {
        for (const double width : {1.0, 2.0, 3.0, 5.0, 6.0, 2.5}) {
            for (const Paint& paint : kCirclePaints) {
                SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width) + ", colour " +
                             std::to_string(paint.color) + (paint.blend == Blend::over ? " over" : " multiplied"));
                ExpectCircleSameAsByCoverage(nullptr, c.box, width, paint);
                ExpectCircleSameAsByCoverage(&clip, c.box, width, paint);
            }
        }
    }
}

TEST_P(QtDCRasterCircleTest, RandomCirclesAtEverySizeMatchTheCoverageAtEveryPixel)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    const QRegion clip = CircleTestClip();
    for (int i = 0; i < 300; ++i) {
        // Diameters from a pixel to two thousand, centres on corners, on
        // centres or anywhere.
        const double diameter = std::pow(10.0, 3.3 * unit(random));
        QPointF centre(-40 + 320 * unit(random), -40 + 260 * unit(random));
        if (i % 3 == 0)
            centre = QPointF(std::round(centre.x()), std::round(centre.y()));
        else if (i % 3 == 1)
            centre = QPointF(std::round(centre.x()) + 0.5, std::round(centre.y()) + 0.5);
        const QRectF box(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
        const double width = 1 + (i % 6);
        SCOPED_TRACE("circle " + std::to_string(i));
        ExpectCircleSameAsByCoverage(i % 2 == 0 ? nullptr : &clip, box, width, kCirclePaints[i % 4]);
    }
}

TEST_P(QtDCRasterCircleTest, EllipsesLaidFromPatternsMatchTheCoverageAtEveryPixel)
{
    // Boxes on half pixels up to the largest pattern kept, outlines and
    // insides, in every position a pattern's runs of four meet the clip and
    // the picture's edges.
    std::mt19937 random(4);
    std::uniform_int_distribution<int> half(-30, 500);
    std::uniform_int_distribution<int> size(2, 128);
    const QRegion clip = CircleTestClip();
    for (int i = 0; i < 400; ++i) {
        const QRectF box(half(random) / 2.0, half(random) / 2.0 - 20, size(random) / 2.0, size(random) / 2.0);
        const double width = i % 5; // 0: the inside
        const Paint& paint = kCirclePaints[i % 4];
        SCOPED_TRACE("ellipse " + std::to_string(i));
        for (const QRegion* c : {static_cast<const QRegion*>(nullptr), &clip}) {
            QImage fast = CircleBackground();
            QImage plain = CircleBackground();
            if (width == 0) {
                kvl_raster::FillEllipse(fast, c, box, paint);
                kvl_raster::FillEllipseByCoverage(plain, c, box, paint);
            } else {
                kvl_raster::StrokeEllipse(fast, c, box, width, paint);
                kvl_raster::StrokeEllipseByCoverage(plain, c, box, width, paint);
            }
            std::string first;
            EXPECT_EQ(CircleDifferences(fast, plain, &first), 0) << "first at " << first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RunsOfFour, QtDCRasterCircleTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Wide" : "Baseline";
                         });

} // namespace
