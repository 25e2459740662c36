// The plane computations a recomputation runs for conics and maps, each on
// a fixed figure: the conic through five points with its classification and
// samples, the meetings of a line with a conic, the tangents from a point,
// the projection of a point onto a conic, the degenerate conic of a line
// pair, the homography of four point pairs, the Moebius map of three pairs
// applied to a point, and the general conjugation of a triangle.
#include <benchmark/benchmark.h>

#include "core/Conic.h"
#include "core/KindIds.h"
#include "core/Matrix.h"
#include "core/MatrixProjective.h"
#include "core/Moebius.h"
#include "figures/Conic.h"

namespace {

const Ccmplx kEllipsePoints[5] = {{3, 0}, {0, 2}, {-3, 0}, {1.8, -1.6}, {-2.4, 1.2}};

void ConicThroughFivePointsClassified(benchmark::State& state)
{
    CConicElli conic;
    conic.m_kind = kEllipse;
    conic.SetPointCount(60);
    for (auto _ : state) {
        benchmark::DoNotOptimize(conic.SetThroughFivePoints(kEllipsePoints));
        benchmark::ClobberMemory();
    }
}

void LinePairClassified(benchmark::State& state)
{
    CConicElli conic;
    conic.m_kind = kEllipse;
    const Ccmplx s[2] = {{0, 0}, {2, 1}}, t[2] = {{1, -1}, {0, 3}};
    double k[6];
    LinePairConic(s, t, k);
    for (auto _ : state) {
        conic.SetCoefficients(k);
        benchmark::DoNotOptimize(conic.Classify());
    }
}

void ConicLineMeetings(benchmark::State& state)
{
    CConicElli conic;
    conic.m_kind = kEllipse;
    conic.SetPointCount(60);
    conic.SetThroughFivePoints(kEllipsePoints);
    const Ccmplx line[2] = {{-5, 0.5}, {5, -0.2}};
    Ccmplx out[2];
    for (auto _ : state)
        benchmark::DoNotOptimize(ConicLineIntersections(*conic.GetMatrix(), line, out));
}

void ConicProjection(benchmark::State& state)
{
    CConicElli conic;
    conic.m_kind = kEllipse;
    conic.SetPointCount(60);
    conic.SetThroughFivePoints(kEllipsePoints);
    Ccmplx out;
    for (auto _ : state)
        benchmark::DoNotOptimize(conic.ProjectPoint({4, 3}, out));
}

void HomographyOfFourPairs(benchmark::State& state)
{
    const Ccmplx p[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Ccmplx q[4] = {{0.2, 0.1}, {2, 0.3}, {1.6, 1.9}, {-0.3, 1.2}};
    TMatrix<double> m(3, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(HomographyFromFourPoints(m, p, q, 0));
        benchmark::ClobberMemory();
    }
}

void MoebiusOfThreePairsApplied(benchmark::State& state)
{
    const Ccmplx z[3] = {{0, 0}, {1, 0}, {0, 1}};
    const Ccmplx w[3] = {{1, 1}, {2, -1}, {-1, 0.5}};
    const Ccmplx identity[4] = {{1, 0}, {}, {}, {1, 0}};
    for (auto _ : state) {
        Moeb<Ccmplx> map(identity);
        map.SetFromThreePairs(z, w);
        const Ccmplx p(0.3, 0.7);
        benchmark::DoNotOptimize((map.m_a * p + map.m_b) / (map.m_c * p + map.m_d));
    }
}

void ConjugationOfAPoint(benchmark::State& state)
{
    const Ccmplx t[4] = {{0, 0}, {4, 0}, {1, 3}, {1.5, 1}};
    TMatrix<double> m(3, 3);
    ProjectiveFrameMatrix(m, t);
    for (auto _ : state)
        benchmark::DoNotOptimize(ConjugatePoint(m, {2, 0.8}));
}

} // namespace

BENCHMARK(ConicThroughFivePointsClassified);
BENCHMARK(LinePairClassified);
BENCHMARK(ConicLineMeetings);
BENCHMARK(ConicProjection);
BENCHMARK(HomographyOfFourPairs);
BENCHMARK(MoebiusOfThreePairsApplied);
BENCHMARK(ConjugationOfAPoint);
