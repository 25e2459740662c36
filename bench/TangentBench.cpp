// The tangent-circle solvers on fixed figures, one family each: what a
// recomputation pays per tangent-circle member.
#include <benchmark/benchmark.h>

#include "core/CmplxCircleTangent.h"

namespace {

template <class Solve>
void RunSolver(benchmark::State& state, Solve solve)
{
    Ccmplx centres[8];
    double radii[8];
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve(centres, radii));
        benchmark::ClobberMemory();
    }
}

void ThreeCircles(benchmark::State& state)
{
    const Ccmplx c[3] = {{0, 0}, {5, 0}, {2, 4}};
    const double r[3] = {1, 1.5, 0.8};
    RunSolver(state, [&](Ccmplx* oc, double* orr) { return CirclesTangentToThreeCircles(c, r, oc, orr); });
}

void LineAndTwoCircles(benchmark::State& state)
{
    const Ccmplx p[4] = {{0, 0}, {1, 0}, {0, 0.5}, {5, 3}};
    const double r[2] = {1, 1};
    RunSolver(state, [&](Ccmplx* oc, double* orr) { return CirclesTangentToLineAndTwoCircles(p, r, oc, orr); });
}

void TwoLinesAndCircle(benchmark::State& state)
{
    RunSolver(state, [&](Ccmplx* oc, double* orr) {
        Ccmplx p[6] = {{0, 0}, {1, 0}, {0, 0}, {0, 1}, {2, 2}, {2, 2}};
        return CirclesTangentToTwoLinesAndCircle(p, 2.5, oc, orr);
    });
}

void ThreeLines(benchmark::State& state)
{
    const Ccmplx p[6] = {{0, 0}, {4, 0}, {0.5, 3}, {0, 0}, {4, 0}, {0.5, 3}};
    RunSolver(state, [&](Ccmplx* oc, double* orr) { return CirclesTangentToThreeLines(p, oc, orr); });
}

void PointAndTwoCircles(benchmark::State& state)
{
    RunSolver(state, [&](Ccmplx* oc, double* orr) {
        return CirclesThroughPointTangentToTwoCircles({2.5, 3}, {0, 0}, 1, {5, 0}, 1, oc, orr);
    });
}

void PointCircleAndLine(benchmark::State& state)
{
    RunSolver(state, [&](Ccmplx* oc, double* orr) {
        return CirclesThroughPointTangentToCircleAndLine({2, 1}, {0, 3}, 1, {0, 0}, {1, 0}, oc, orr);
    });
}

void PointAndTwoLines(benchmark::State& state)
{
    const Ccmplx a[2] = {{0, 0}, {1, 0}}, b[2] = {{0, 0}, {1, 2}};
    RunSolver(state,
              [&](Ccmplx* oc, double* orr) { return CirclesThroughPointTangentToTwoLines({1, 3}, a, b, oc, orr); });
}

void TwoPointsAndCircle(benchmark::State& state)
{
    RunSolver(state, [&](Ccmplx* oc, double* orr) {
        return CirclesThroughTwoPointsTangentToCircle({3, 1}, {4, -2}, {0, 0}, 1, oc, orr);
    });
}

} // namespace

BENCHMARK(ThreeCircles);
BENCHMARK(LineAndTwoCircles);
BENCHMARK(TwoLinesAndCircle);
BENCHMARK(ThreeLines);
BENCHMARK(PointAndTwoCircles);
BENCHMARK(PointCircleAndLine);
BENCHMARK(PointAndTwoLines);
BENCHMARK(TwoPointsAndCircle);
