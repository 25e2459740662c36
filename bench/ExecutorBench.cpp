// The executor against CPython, Lua 5.4 and LuaJIT with its compiler off
// (luajit -joff) on the same five functions, each compiled once: a loop of
// 10^6 rounds of arithmetic on an int and a double, the recursive fib(25),
// fib(27) through a local variable, tak(24, 16, 8) and 10^6 rounds of
// arithmetic on points (complex numbers in CPython, pairs of numbers in
// Lua). When python3, lua5.4 or luajit is on the path, its figures come
// from a child process, started with an argument list, that times the
// function itself in CPU time (the process start is not counted): the best
// of five calls. Without the peer its rows are skipped with a note. Every row
// reports best_ms, its best call: ours in CPU time, a peer's the best of the
// figures it printed; scripts/bench-table.py compares those.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Vnt.h"
#include "language/Executor.h"
#include "language/Program.h"
#include "ChildProcess.h"
#include "ProgramTablesMain.h"

namespace {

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
int fibl( int n ) {
    int r;
    if ( n < 2 ) { return n; }
    r = fibl( n - 1 ) + fibl( n - 2 );
    return r;
}
int tak( int x, int y, int z ) {
    if ( y < x ) { return tak( tak( x - 1, y, z ), tak( y - 1, z, x ), tak( z - 1, x, y ) ); }
    return z;
}
point points( int n ) {
    point p, q, r;
    int k;
    p = Pnt( 0.0, 0.0 );
    q = Pnt( 0.5, 0.25 );
    k = 0;
    while ( k < n ) {
        r = p * 0.5 + q;
        p = r - q * 0.25;
        k = k + 1;
    }
    return p;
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
def fibl(n):
    if n < 2:
        return n
    r = fibl(n - 1) + fibl(n - 2)
    return r
def tak(x, y, z):
    if y < x:
        return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))
    return z
def points(n):
    p = complex(0.0, 0.0)
    q = complex(0.5, 0.25)
    k = 0
    while k < n:
        r = p * 0.5 + q
        p = r - q * 0.25
        k = k + 1
    return p.real
f = globals()[sys.argv[1]]
reps = int(sys.argv[2])
args = [int(a) for a in sys.argv[3:]]
f(*args)
best = None
for _ in range(reps):
    t = time.process_time()
    f(*args)
    d = time.process_time() - t
    best = d if best is None or d < best else best
print(best)
)";

const char kLuaText[] = R"(
local function loop(n)
  local s = 0.0
  local k = 0
  while k < n do
    s = s + k * 0.5 + k % 7
    k = k + 1
  end
  return s
end
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
local function fibl(n)
  local r
  if n < 2 then return n end
  r = fibl(n - 1) + fibl(n - 2)
  return r
end
local function tak(x, y, z)
  if y < x then return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y)) end
  return z
end
local function points(n)
  local px, py = 0.0, 0.0
  local qx, qy = 0.5, 0.25
  local k = 0
  while k < n do
    local rx, ry = px * 0.5 + qx, py * 0.5 + qy
    px, py = rx - qx * 0.25, ry - qy * 0.25
    k = k + 1
  end
  return px
end
local functions = { loop = loop, fib = fib, fibl = fibl, tak = tak, points = points }
local f = functions[arg[1]]
local reps = tonumber(arg[2])
local args = {}
for i = 3, #arg do args[#args + 1] = tonumber(arg[i]) end
local unpack = table.unpack or unpack
f(unpack(args))
local best
for _ = 1, reps do
  local t = os.clock()
  f(unpack(args))
  local d = os.clock() - t
  if best == nil or d < best then best = d end
end
print(best)
)";

struct BenchFunction {
    const char* name;
    std::vector<int> args;
};

const BenchFunction kLoop{"loop", {1000000}};
const BenchFunction kFib{"fib", {25}};
const BenchFunction kFibLocal{"fibl", {27}};
const BenchFunction kTak{"tak", {24, 16, 8}};
const BenchFunction kPoints{"points", {1000000}};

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

// The CPU time of this process, in seconds.
double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RunKorvaline(benchmark::State& state, const BenchFunction& f)
{
    CProgram& program = BenchProgram();
    int index = -1;
    if (!program.FindFunctionByName(f.name, index)) {
        state.SkipWithError("function missing");
        return;
    }
    const CNode* fn = program.GetFunctionNode(index);
    std::vector<CVnt> args;
    for (int a : f.args)
        args.emplace_back(a);
    CVnt result;
    // The best call in CPU time as well, the figure the peers report: on a
    // shared machine it varies less than the mean.
    double best = -1;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        program.GetExecutor()->EvaluateCall(fn, args.data(), static_cast<int>(args.size()), result);
        benchmark::DoNotOptimize(result);
        const double spent = ProcessSeconds() - start;
        if (best < 0 || spent < best)
            best = spent;
    }
    state.counters["result"] = result.GetReal();
    state.counters["best_ms"] = best * 1e3;
}

// The script of a peer, written once into the temporary folder.
std::string ScriptFile(const char* fileName, const char* text)
{
    const std::filesystem::path p = std::filesystem::temp_directory_path() / fileName;
    std::ofstream(p) << text;
    return p.string();
}

// A peer: the command that starts it (the script follows), and its script.
struct Peer {
    std::vector<std::string> command;
    const char* fileName;
    const char* text;
};

const Peer kPython{{"python3"}, "kvl_executor_bench.py", kPythonText};
const Peer kLua{{"lua5.4"}, "kvl_executor_bench.lua", kLuaText};
// LuaJIT with its compiler off: the interpreter alone.
const Peer kLuaJitInterpreter{{"luajit", "-joff"}, "kvl_executor_bench.lua", kLuaText};

// Times reps calls of the function in the peer; the best as CPU seconds,
// negative on failure.
double PeerSeconds(const Peer& peer, const std::string& script, const BenchFunction& f, int reps)
{
    std::vector<std::string> argv = peer.command;
    argv.push_back(script);
    argv.push_back(f.name);
    argv.push_back(std::to_string(reps));
    for (int a : f.args)
        argv.push_back(std::to_string(a));
    const ChildRun run = RunChild(argv);
    if (!run.started || run.exitCode != 0)
        return -1;
    return std::atof(run.output.c_str());
}

void RunPeer(benchmark::State& state, const Peer& peer, const BenchFunction& f)
{
    const std::string& program = peer.command.front();
    if (!ProgramOnPath(program)) {
        state.SkipWithError((program + " is not on the path: no comparison").c_str());
        return;
    }
    const std::string script = ScriptFile(peer.fileName, peer.text);
    double best = -1;
    for (auto _ : state) {
        const double seconds = PeerSeconds(peer, script, f, 5);
        if (seconds <= 0) {
            state.SkipWithError((program + " did not report a time").c_str());
            return;
        }
        state.SetIterationTime(seconds);
        if (best < 0 || seconds < best)
            best = seconds;
    }
    state.counters["best_ms"] = best * 1e3;
}

void RunPython(benchmark::State& state, const BenchFunction& f) { RunPeer(state, kPython, f); }

void RunLua(benchmark::State& state, const BenchFunction& f) { RunPeer(state, kLua, f); }

void RunLuaJitInterpreter(benchmark::State& state, const BenchFunction& f) { RunPeer(state, kLuaJitInterpreter, f); }

} // namespace

// The executor's rows are CPU time; a peer's are the CPU time its own clock
// measured inside the child.
#define KVL_PEER_BENCH(peer, label, function)                                                              \
    BENCHMARK_CAPTURE(peer, label, function)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)
#define KVL_EXECUTOR_BENCH(label, function)                                                                  \
    BENCHMARK_CAPTURE(RunKorvaline, label, function)->Unit(benchmark::kMillisecond);                        \
    KVL_PEER_BENCH(RunPython, label, function);                                                              \
    KVL_PEER_BENCH(RunLua, label, function);                                                                 \
    KVL_PEER_BENCH(RunLuaJitInterpreter, label, function)

KVL_EXECUTOR_BENCH(Loop, kLoop);
KVL_EXECUTOR_BENCH(Fib25, kFib);
KVL_EXECUTOR_BENCH(Fib27Local, kFibLocal);
KVL_EXECUTOR_BENCH(Tak, kTak);
KVL_EXECUTOR_BENCH(Points, kPoints);

int main(int argc, char** argv) { return RunBenchmarksWithProgramTables(argc, argv); }
