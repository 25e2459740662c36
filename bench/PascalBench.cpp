// The Pascal configuration's lines and an angle's division: what one
// recomputation of a Pascal group (60 lines) and of a division pays.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/CmplxAdvance.h"
#include "kinds/PascalConstructions.h"

namespace {

void PascalSixtyLines(benchmark::State& state)
{
    Ccmplx p[6];
    for (int i = 0; i < 6; ++i)
        p[i] = Ccmplx(5 * std::cos(0.9 * i + 0.2), 3 * std::sin(0.9 * i + 0.2));
    Ccmplx line[2];
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 60; ++i)
            found += GetPascalLine6(i, p, line) ? 1 : 0;
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(line);
    }
}

void PascalSixtyLinesOfFivePoints(benchmark::State& state)
{
    Ccmplx p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = Ccmplx(5 * std::cos(1.1 * i + 0.2), 3 * std::sin(1.1 * i + 0.2));
    Ccmplx line[2];
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 60; ++i)
            found += GetPascalLine5(i, p, line) ? 1 : 0;
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(line);
    }
}

void AngleDivisionIntoTenParts(benchmark::State& state)
{
    const Ccmplx points[3] = {{1, 1}, {6, 2}, {2, 7}};
    for (auto _ : state) {
        LinesAngle angle(10, 1, 1);
        angle.Set(points, Ccmplx());
        for (int k = 1; k < 10; ++k)
            angle.RotateFourthPoint();
        benchmark::DoNotOptimize(angle.m_division);
    }
}

} // namespace

BENCHMARK(PascalSixtyLines);
BENCHMARK(PascalSixtyLinesOfFivePoints);
BENCHMARK(AngleDivisionIntoTenParts);
