// The Pascal configuration's lines and an angle's division: what one
// recomputation of a Pascal group (60 lines) and of a division pays.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/CmplxAdvance.h"
#include "kinds/PascalConstructions.h"

namespace {

// The 60 lines of n points on an ellipse, turn radians apart.
template <int n, bool (*line)(int, const Ccmplx*, Ccmplx*)>
void PascalSixtyLinesOf(benchmark::State& state, double turn)
{
    Ccmplx p[n];
    for (int i = 0; i < n; ++i)
        p[i] = Ccmplx(5 * std::cos(turn * i + 0.2), 3 * std::sin(turn * i + 0.2));
    Ccmplx out[2];
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 60; ++i)
            found += line(i, p, out) ? 1 : 0;
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(out);
    }
}

void PascalSixtyLines(benchmark::State& state) { PascalSixtyLinesOf<6, GetPascalLine6>(state, 0.9); }

void PascalSixtyLinesOfFivePoints(benchmark::State& state) { PascalSixtyLinesOf<5, GetPascalLine5>(state, 1.1); }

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
