// The direct stroke of a segment takes the distance across the segment along
// each row and the distance to an end only past the ends. Its picture must be,
// pixel for pixel, the one the distance computed at every pixel gives
// (StrokeSegmentByCoverage), with the 256-bit runs and without them: in every
// direction, at every pen width, with ends between pixels and off the
// picture, short and long, clipped, laid over or multiplied, on a background
// that shows any pixel laid twice or missed.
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

QImage SegmentBackground()
{
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 + (x * 7) % 200, 90 + (y * 5) % 160, (x * y) % 256));
    }
    return image;
}

// The pixels where a and b differ, and the first of them.
int SegmentDifferences(const QImage& a, const QImage& b, std::string* first)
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

struct SegmentCase {
    const char* name;
    QPointF from;
    QPointF to;
};

const SegmentCase kSegments[] = {
    {"level", {10, 40}, {100, 40}},
    {"level between pixels", {10.3, 40.5}, {100.7, 40.5}},
    {"upright", {60, 5}, {60, 85}},
    {"upright between pixels", {60.25, 5.6}, {60.25, 84.1}},
    {"diagonal", {10, 10}, {80, 80}},
    {"diagonal the other way", {100, 10}, {30, 80}},
    {"shallow", {5, 30}, {115, 47}},
    {"steep", {50, 2}, {63, 88}},
    {"steep upwards, leftwards", {70.2, 87.9}, {58.6, 1.3}},
    {"nearly level", {3, 50}, {117, 50.4}},
    {"nearly upright", {33, 3}, {33.3, 86}},
    {"short", {40.2, 40.7}, {42.9, 41.3}},
    {"shorter than a pixel", {70.4, 20.6}, {70.9, 20.8}},
    {"from off the picture", {-30, -20}, {50, 60}},
    {"across the whole picture", {-200, 130}, {300, -60}},
    {"past the right and bottom", {100, 70}, {140, 110}},
    {"wholly off the picture", {-50, 10}, {-20, 80}},
    {"on the picture's edge", {0, 0}, {119, 0}},
    {"far from the origin", {100000.25, 100000.5}, {100040, 100060}},
    {"long, through the picture", {-9000.5, -3000.25}, {9100, 3100.75}},
};

const Paint kSegmentPaints[] = {
    {qRgb(0, 0, 0), Blend::over},
    {qRgb(30, 140, 230), Blend::over},
    {qRgb(255, 128, 0), Blend::multiply},
    {qRgb(0, 0, 0), Blend::multiply},
};

QRegion SegmentTestClip()
{
    QRegion clip(QRect(8, 6, 70, 60));
    clip -= QRegion(QRect(30, 20, 20, 15));
    clip += QRegion(QRect(90, 50, 25, 35));
    return clip;
}

void ExpectSameAsByCoverage(const QRegion* clip, QPointF from, QPointF to, double width, Paint paint)
{
    QImage fast = SegmentBackground();
    QImage plain = SegmentBackground();
    const bool drawn = kvl_raster::StrokeSegment(fast, clip, from, to, width, paint);
    ASSERT_EQ(drawn, kvl_raster::StrokeSegmentByCoverage(plain, clip, from, to, width, paint));
    std::string first;
    EXPECT_EQ(SegmentDifferences(fast, plain, &first), 0) << "first at " << first;
}

class QtDCRasterSegmentTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { kvl_raster::wide::SetEnabled(GetParam()); }
    void TearDown() override { kvl_raster::wide::SetEnabled(true); }
};

TEST_P(QtDCRasterSegmentTest, EverySegmentMatchesTheDistanceAtEveryPixel)
{
    const QRegion clip = SegmentTestClip();
    for (const SegmentCase& c : kSegments) {
        for (double width = 1; width <= 5; ++width) {
            for (const Paint& paint : kSegmentPaints) {
                SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width) + ", colour " +
                             std::to_string(paint.color) + (paint.blend == Blend::over ? " over" : " multiplied"));
                ExpectSameAsByCoverage(nullptr, c.from, c.to, width, paint);
                ExpectSameAsByCoverage(&clip, c.from, c.to, width, paint);
                // Drawn backwards it covers the same pixels.
                ExpectSameAsByCoverage(nullptr, c.to, c.from, width, paint);
            }
        }
    }
}

TEST_P(QtDCRasterSegmentTest, RandomSegmentsAtEverySizeMatchTheDistanceAtEveryPixel)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    const QRegion clip = SegmentTestClip();
    for (int i = 0; i < 600; ++i) {
        // Lengths from a hundredth of a pixel to ten thousand pixels, ends on
        // whole, half or arbitrary positions.
        const double length = std::pow(10.0, -2 + 6 * unit(random));
        const double angle = 6.283185307179586 * unit(random);
        QPointF from(-20 + 160 * unit(random), -20 + 130 * unit(random));
        if (i % 3 == 0)
            from = QPointF(std::round(from.x()), std::round(from.y()));
        else if (i % 3 == 1)
            from = QPointF(std::round(2 * from.x()) / 2, std::round(2 * from.y()) / 2);
        QPointF to = from + length * QPointF(std::cos(angle), std::sin(angle));
        if (i % 3 == 0)
            to = QPointF(std::round(to.x()), std::round(to.y()));
        const double width = 1 + (i % 5) + (i % 7 == 0 ? 0.5 : 0.0);
        const Paint& paint = kSegmentPaints[i % 4];
        SCOPED_TRACE("segment " + std::to_string(i));
        ExpectSameAsByCoverage(i % 2 == 0 ? nullptr : &clip, from, to, width, paint);
    }
}

TEST_P(QtDCRasterSegmentTest, ThinPensAndPointsAreLeftToTheCaller)
{
    QImage image = SegmentBackground();
    const Paint black{qRgb(0, 0, 0), Blend::over};
    EXPECT_FALSE(kvl_raster::StrokeSegment(image, nullptr, {10, 10}, {50, 30}, 0.5, black));
    EXPECT_FALSE(kvl_raster::StrokeSegment(image, nullptr, {10, 10}, {10, 10}, 2, black));
    EXPECT_FALSE(kvl_raster::StrokeSegment(image, nullptr, {10, 10}, {HUGE_VAL, 30}, 2, black));
    EXPECT_EQ(image, SegmentBackground());
}

INSTANTIATE_TEST_SUITE_P(RunsOfFour, QtDCRasterSegmentTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Wide" : "Baseline";
                         });

} // namespace
