// One step of a program curve's global in the object data dialog, as holding
// the up-down repeats it: the global changes, the plot's arguments that read
// it are evaluated again, the curve is sampled again at 1,000 points and the
// view is painted. The goal is 16 ms a step, so that holding the spin stays
// smooth.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <QApplication>

#include "BenchDrawing.h"
#include "BenchProgram.h"
#include "ProgramTablesMain.h"
#include "dialogs/DataDlg.h"
#include "dialogs/ListHit.h"
#include "figures/ProgramCurve.h"
#include "language/Program.h"
#include "platform/ListBox.h"

namespace {

const char kDataStepProgram[] = "double a = 1.0; double b = 4.0; "
                                "double f( double x ) { return a * sin( 3.0 * x ) + 0.1 * x * x; } "
                                "void s( ) { plot( f, 1000, -b, b ); return; }";

void BM_ProgramCurveGlobalStep(benchmark::State& state)
{
    BenchDrawing drawing(1200, 900, 60);
    BenchProgram program("datastep", kDataStepProgram);
    if (!program.RunOnce("s")) {
        state.SkipWithError("the program does not compile");
        return;
    }
    CProgMulPol* curve = nullptr;
    for (POSITION pos = drawing.doc->m_objects.GetHeadPosition(); pos != nullptr;)
        if (auto* c = dynamic_cast<CProgMulPol*>(drawing.doc->m_objects.GetNext(pos)))
            curve = c;
    CListBox rows;
    DataRowRanges ranges;
    FillObjectDataRows(curve, &rows, ranges);
    CListHit hit;
    // The row of b, which the plot's interval reads: every step resamples.
    hit.SelectRow(&rows, ranges.globalsFirst + 1);
    if (curve == nullptr || !hit.IsSteppable(curve)) {
        state.SkipWithError("no steppable row of the curve");
        return;
    }
    const double step = 0.01;
    int delta = 1;
    int points = 0;
    for (auto _ : state) {
        delta = -delta; // back and forth, as a user holds and turns
        CMyObj* stepped = hit.Step(curve, &step, delta);
        stepped->Update(true);
        benchmark::DoNotOptimize(drawing.view.GetClientImage().constBits());
        points = curve->GetCompo(0) != nullptr ? curve->GetCompo(0)->m_count : 0;
    }
    state.counters["curve_points"] = points;
}
BENCHMARK(BM_ProgramCurveGlobalStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication<QApplication>(argc, argv); }
