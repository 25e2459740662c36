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
