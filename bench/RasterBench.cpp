// The direct strokes of the drawing view's pictures (platform/QtDCRaster.h),
// without the view around them:
// - Segments: the drag's picture, 10,000 segments of 100 pixels with pens of
//   two pixels, from the middle of a picture of 204 x 204 in every direction.
// - Large circles: 200 circles of 40 to 300 pixels across with pens of one
//   to three pixels on a picture of 1200 x 900, centred on pixel corners and
//   centres (the ones small enough are laid from patterns, these are not),
//   and the same circles a fraction of a pixel away from them.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cmath>
#include <random>
#include <vector>

#include "platform/QtDCRaster.h"
#include "platform/QtDCRasterBands.h"
#include "platform/WorkerThreads.h"

namespace {

// The far ends of the drag's segments, all from (100, 100).
std::vector<QPointF> SegmentEnds()
{
    std::mt19937 random(16);
    std::uniform_real_distribution<double> angle(0, 6.283185307179586);
    std::vector<QPointF> ends;
    for (int i = 0; i < 10000; ++i) {
        const double a = angle(random);
        ends.emplace_back(std::lround(100 + 100 * std::cos(a)), std::lround(100 + 100 * std::sin(a)));
    }
    return ends;
}

void BM_StrokeTenThousandSegments(benchmark::State& state)
{
    const std::vector<QPointF> ends = SegmentEnds();
    QImage image(204, 204, QImage::Format_RGB32);
    const kvl_raster::Paint black{qRgb(0, 0, 0), kvl_raster::Blend::over};
    for (auto _ : state) {
        image.fill(0xFFFFFFFFu);
        for (const QPointF& end : ends)
            kvl_raster::StrokeSegment(image, nullptr, QPointF(100, 100), end, 2, black);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// The same segments kept and laid band by band of rows (QtDCRasterBands.h):
// on threads threads (0: as many as the free cores), in bands of bandRows rows
// (0: as LayOn chooses them).
void LayTenThousandSegmentsInBands(benchmark::State& state, int threads, int bandRows)
{
    const std::vector<QPointF> ends = SegmentEnds();
    QImage image(204, 204, QImage::Format_RGB32);
    const kvl_raster::Paint black{qRgb(0, 0, 0), kvl_raster::Blend::over};
    kvl_raster::BandedShapes banded;
    kvl_workers::SetThreadCount(threads);
    for (auto _ : state) {
        image.fill(0xFFFFFFFFu);
        for (const QPointF& end : ends)
            banded.StrokeSegment(nullptr, QPointF(100, 100), end, 2, black);
        banded.LayOn(image, bandRows);
        benchmark::DoNotOptimize(image.constBits());
    }
    kvl_workers::SetThreadCount(0);
    state.SetItemsProcessed(state.iterations() * 10000);
}

void StrokeLargeCircles(benchmark::State& state, double offset)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> x(100, 1100);
    std::uniform_int_distribution<int> y(100, 800);
    std::uniform_int_distribution<int> diameter(40, 300);
    struct Circle {
        QRectF box;
        double width;
    };
    std::vector<Circle> circles;
    for (int i = 0; i < 200; ++i) {
        const double d = diameter(random) + (i % 2 == 0 ? 0.0 : 1.0); // centres on corners and on centres
        const QPointF centre(x(random) + offset, y(random) + offset);
        circles.push_back({QRectF(centre.x() - d / 2, centre.y() - d / 2, d, d), 1.0 + i % 3});
    }
    QImage image(1200, 900, QImage::Format_RGB32);
    const kvl_raster::Paint blue{qRgb(20, 60, 200), kvl_raster::Blend::over};
    for (auto _ : state) {
        image.fill(0xFFFFFFFFu);
        for (const Circle& c : circles)
            kvl_raster::StrokeEllipse(image, nullptr, c.box, c.width, blue);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}

void BM_StrokeLargeCircles(benchmark::State& state) { StrokeLargeCircles(state, 0.0); }
void BM_StrokeLargeCirclesOffHalfPixels(benchmark::State& state) { StrokeLargeCircles(state, 0.3); }

} // namespace

BENCHMARK(BM_StrokeTenThousandSegments)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayTenThousandSegmentsInBands, one_thread, 1, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayTenThousandSegmentsInBands, one_thread_bands_of_8_rows, 1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayTenThousandSegmentsInBands, one_thread_bands_of_25_rows, 1, 25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayTenThousandSegmentsInBands, all_threads, 0, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StrokeLargeCircles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeLargeCirclesOffHalfPixels)->Unit(benchmark::kMillisecond);
