#pragma once
// The yardstick for the view's paint benchmarks: the same shapes painted
// with QPainter alone into a picture of the same size, aliased or
// antialiased, without anything of ours in between. The shapes are read
// from a benchmark's drawing where our view draws them (segments between
// their ends, circles and points as ellipses in their screen rectangles,
// points filled); each round clears the picture and paints them all.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <vector>

class CObList;

// The view lays its shapes on all the cores (platform/WorkerThreads.h): the
// painting rows, ours and the yardsticks alike, time the wall clock a user
// waits, with the CPU time of all the process's threads beside it.
inline void OnTheWallClock(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

// While it lives, our painting runs on cores threads (0: on the free cores,
// as in the program).
class CoresForPainting {
public:
    explicit CoresForPainting(int cores);
    ~CoresForPainting();
    CoresForPainting(const CoresForPainting&) = delete;
    CoresForPainting& operator=(const CoresForPainting&) = delete;
};

struct PixelShapes {
    std::vector<QLineF> segments;
    std::vector<QRectF> circles;
    std::vector<QRectF> points;
    size_t Count() const { return segments.size() + circles.size() + points.size(); }
};

// The segments, circles and points of objects, in device pixels of the
// active drawing.
PixelShapes ShapesOf(const CObList& objects);

void PaintShapes(QImage& picture, const PixelShapes& shapes, bool antialiased);

// The benchmark's rounds: the shapes painted into a width x height picture
// like our view's client picture.
void PaintShapesRounds(benchmark::State& state, const PixelShapes& shapes, int width, int height, bool antialiased);
