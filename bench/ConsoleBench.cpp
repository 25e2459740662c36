// The external program console: a megabyte of a child's output reaches the
// console (goal: within a second), and the window keeps answering meanwhile
// (the longest pause of the event loop is reported).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "ProgramTablesMain.h"
#include "shell/RunApplication.h"
#include "view/AutoRichEditCtrl.h"

namespace {

// Runs the event loop until done answers true or ms pass.
template <typename Done>
bool ConsoleBenchWaitFor(Done done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_MegabyteOfOutputReachesTheConsole(benchmark::State& state)
{
    CRunApplicationn::s_exeLongPath = KVL_BENCH_CONSOLE_CHILD;
    double longestPauseMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CRunApplicationn console;
        console.Create();
        console.OnRun();
        ConsoleBenchWaitFor([] { return false; }, 50);
        state.ResumeTiming();

        // A timer that should tick every millisecond: its longest gap is the
        // longest time the window could not answer.
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestPauseMs = std::max(longestPauseMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        ticker.start();
        console.InputLine()->setPlainText("big 1048576");
        console.OnSendLine();
        const bool arrived = ConsoleBenchWaitFor([&] { return console.Console()->toPlainText().endsWith("done\n"); }, 20000);
        ticker.stop();
        if (!arrived)
            state.SkipWithError("the output did not arrive");

        state.PauseTiming();
        console.DestroyWindow();
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = longestPauseMs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1048576);
    state.SetLabel("goal 1000 ms");
}
BENCHMARK(BM_MegabyteOfOutputReachesTheConsole)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication<QApplication>(argc, argv); }
