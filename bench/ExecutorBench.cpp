// The executor against CPython on the same two functions, each compiled
// once: a loop of 10^6 rounds of arithmetic on an int and a double, and the
// recursive fib(25). When python3 is on the path, the CPython figures come
// from a child process that times the functions itself (the process start is
// not counted). The ratio is the CPython time over the executor's time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "language/Program.h"
#include "platform/Messages.h"
#include "shell/Startup.h"
#include "ProgramTablesMain.h"

namespace {

constexpr int kLoopRounds = 1000000;
constexpr int kFibArgument = 25;

const char kProgramText[] = R"(
double loop( int n ) {
    double s;
    int k;
    s = 0.0;
    k = 0;
    while ( k < n ) {
        s = s + k * 0.5 + k % 7;
        k = k + 1;
    }
    return s;
}
int fib( int n ) {
    if ( n < 2 ) { return n; }
    return fib( n - 1 ) + fib( n - 2 );
}
)";

const char kPythonText[] = R"(
import sys, time
def loop(n):
    s = 0.0
    k = 0
    while k < n:
        s = s + k * 0.5 + k % 7
        k = k + 1
    return s
def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)
which, arg, reps = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
f = loop if which == "loop" else fib
f(arg)
best = None
for _ in range(reps):
    t = time.perf_counter()
    f(arg)
    d = time.perf_counter() - t
    best = d if best is None or d < best else best
print(best)
)";

CProgram& BenchProgram()
{
    static CProgram* program = [] {
        auto* p = new CProgram(kProgramText, "bench");
        if (!p->Compile())
            std::fprintf(stderr, "the benchmark program does not compile\n");
        return p;
    }();
    return *program;
}

void RunKorvaline(benchmark::State& state, const char* name, int argument)
{
    CProgram& program = BenchProgram();
    int index = -1;
    if (!program.FindFunctionByName(name, index)) {
        state.SkipWithError("function missing");
        return;
    }
    const CNode* fn = program.GetFunctionNode(index);
    const CVnt arg(argument);
    CVnt result;
    for (auto _ : state) {
        program.GetExecutor()->EvaluateCall(fn, &arg, 1, result);
        benchmark::DoNotOptimize(result);
    }
    state.counters["result"] = result.GetReal();
}

void BM_KorvalineLoop(benchmark::State& state) { RunKorvaline(state, "loop", kLoopRounds); }
void BM_KorvalineFib(benchmark::State& state) { RunKorvaline(state, "fib", kFibArgument); }

bool PythonAvailable() { return std::system("command -v python3 > /dev/null 2>&1") == 0; }

std::string PythonScript()
{
    static const std::string path = [] {
        const std::filesystem::path p = std::filesystem::temp_directory_path() / "kvl_executor_bench.py";
        std::ofstream(p) << kPythonText;
        return p.string();
    }();
    return path;
}

// The best of reps timed calls inside one CPython process; negative on failure.
double PythonSeconds(const char* which, int argument, int reps)
{
    const std::string command =
        "python3 " + PythonScript() + " " + which + " " + std::to_string(argument) + " " + std::to_string(reps);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read ? std::atof(line) : -1;
}

void RunPython(benchmark::State& state, const char* which, int argument)
{
    if (!PythonAvailable()) {
        state.SkipWithError("python3 is not on the path");
        return;
    }
    for (auto _ : state) {
        const double seconds = PythonSeconds(which, argument, 5);
        if (seconds <= 0) {
            state.SkipWithError("python3 did not report a time");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_CPythonLoop(benchmark::State& state) { RunPython(state, "loop", kLoopRounds); }
void BM_CPythonFib(benchmark::State& state) { RunPython(state, "fib", kFibArgument); }

} // namespace

BENCHMARK(BM_KorvalineLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CPythonLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_KorvalineFib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CPythonFib)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) { return RunBenchmarksWithProgramTables(argc, argv); }
