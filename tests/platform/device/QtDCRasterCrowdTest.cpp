// Where strokes crowd (a star of segments on one point, circles through their
// ends) most pixels they cross hold their colour already, and the runs of
// four leave a four that is wholly of the opaque colour as it is, without
// finding its coverage. The picture must still be, pixel for pixel, the one
// the coverage computed at every pixel gives: on a background with runs of
// the colour of every length and at every place a four may start, a block of
// it, and pixels that only look like it (the colour with a clear top byte, or
// one step off in a channel).
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "platform/QtDCRaster.h"
#include "platform/QtDCRasterWide.h"

namespace {

using kvl_raster::Blend;
using kvl_raster::Paint;

constexpr int kCrowdWidth = 160;
constexpr int kCrowdHeight = 120;

QImage CrowdBackground(QRgb color)
{
    QImage image(kCrowdWidth, kCrowdHeight, QImage::Format_RGB32);
    const QRgb opaque = color | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Runs of y % 9 pixels of the colour, shifted along from row to row.
            const bool run = (x + 2 * y) % 11 < y % 9;
            const bool block = x >= 60 && x < 110 && y >= 30 && y < 80;
            row[x] = run || block ? opaque : qRgb(40 + (x * 7) % 200, 90 + (y * 5) % 160, (x * y) % 256);
        }
    }
    // Look-alikes inside the block and on the runs.
    for (int i = 0; i < 40; ++i) {
        const int x = 60 + (i * 13) % 50;
        const int y = 30 + (i * 7) % 50;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        row[x] = i % 2 == 0 ? (color & 0xFFFFFFu) : (opaque ^ 0x1u);
    }
    return image;
}

// The pixels that differ, and the first of them.
int CrowdDifferences(const QImage& a, const QImage& b, std::string* first)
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

using CrowdDraw = std::function<bool(QImage&, const QRegion*, Paint)>;

void ExpectCrowdSame(const CrowdDraw& fast, const CrowdDraw& plain, const QRegion* clip, Paint paint)
{
    QImage a = CrowdBackground(paint.color);
    QImage b = CrowdBackground(paint.color);
    const bool drawn = fast(a, clip, paint);
    ASSERT_EQ(drawn, plain(b, clip, paint));
    std::string first;
    EXPECT_EQ(CrowdDifferences(a, b, &first), 0) << "first at " << first;
}

const Paint kCrowdPaints[] = {
    {qRgb(0, 0, 0), Blend::over},
    {qRgb(20, 60, 200), Blend::over},
    {qRgb(255, 255, 255), Blend::over},
    {qRgb(255, 128, 0), Blend::multiply},
};

QRegion CrowdClip()
{
    QRegion clip(QRect(10, 8, 120, 90));
    clip -= QRegion(QRect(70, 40, 25, 20));
    clip += QRegion(QRect(135, 70, 20, 45));
    return clip;
}

class QtDCRasterCrowdTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { kvl_raster::wide::SetEnabled(GetParam()); }
    void TearDown() override { kvl_raster::wide::SetEnabled(true); }
};

TEST_P(QtDCRasterCrowdTest, AStarOfSegmentsOverItsOwnColourMatchesTheDistanceAtEveryPixel)
{
    // Segments from one point in every direction, at whole, half and
    // arbitrary ends, each over the block and the runs; and from a point by
    // the picture's last pixel, past which its segments' middles run: their
    // rows end at the right edge and on the last row, where nothing past the
    // picture may be read.
    const QRegion clip = CrowdClip();
    const QPointF centres[] = {{85, 55}, {85.5, 55.5}, {84.3, 56.8}, {kCrowdWidth - 12.3, kCrowdHeight - 9.6}};
    for (const QPointF& centre : centres) {
        for (int k = 0; k < 24; ++k) {
            const double angle = 6.283185307179586 * k / 24 + 0.01 * k;
            const QPointF to = centre + (20 + 3 * k) * QPointF(std::cos(angle), std::sin(angle));
            for (const double width : {1.0, 2.0, 3.0, 4.5}) {
                for (const Paint& paint : kCrowdPaints) {
                    SCOPED_TRACE("direction " + std::to_string(k) + ", width " + std::to_string(width) +
                                 ", colour " + std::to_string(paint.color));
                    const CrowdDraw fast = [&](QImage& image, const QRegion* c, Paint p) {
                        return kvl_raster::StrokeSegment(image, c, centre, to, width, p);
                    };
                    const CrowdDraw plain = [&](QImage& image, const QRegion* c, Paint p) {
                        return kvl_raster::StrokeSegmentByCoverage(image, c, centre, to, width, p);
                    };
                    ExpectCrowdSame(fast, plain, nullptr, paint);
                    ExpectCrowdSame(fast, plain, &clip, paint);
                }
            }
        }
    }
}

TEST_P(QtDCRasterCrowdTest, CirclesAndPointsOverTheirOwnColourMatchTheCoverageAtEveryPixel)
{
    // Rings row by row (larger than the patterns, or off the half pixels)
    // and ellipses laid from patterns, outlines and insides.
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(0, 1);
    const QRegion clip = CrowdClip();
    for (int i = 0; i < 240; ++i) {
        const double diameter = i % 2 == 0 ? std::round(2 + 60 * unit(random)) / 2 : 1 + 200 * unit(random);
        QPointF centre(20 + 120 * unit(random), 15 + 90 * unit(random));
        if (i % 4 < 2)
            centre = QPointF(std::round(2 * centre.x()) / 2, std::round(2 * centre.y()) / 2);
        const QRectF box(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
        const double width = i % 5; // 0: the inside
        const Paint& paint = kCrowdPaints[i % 4];
        SCOPED_TRACE("circle " + std::to_string(i) + ", diameter " + std::to_string(diameter));
        const CrowdDraw fast = [&](QImage& image, const QRegion* c, Paint p) {
            return width == 0 ? kvl_raster::FillEllipse(image, c, box, p)
                              : kvl_raster::StrokeEllipse(image, c, box, width, p);
        };
        const CrowdDraw plain = [&](QImage& image, const QRegion* c, Paint p) {
            return width == 0 ? kvl_raster::FillEllipseByCoverage(image, c, box, p)
                              : kvl_raster::StrokeEllipseByCoverage(image, c, box, width, p);
        };
        ExpectCrowdSame(fast, plain, i % 3 == 0 ? &clip : nullptr, paint);
    }
}

INSTANTIATE_TEST_SUITE_P(RunsOfFour, QtDCRasterCrowdTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Wide" : "Baseline";
                         });

} // namespace
