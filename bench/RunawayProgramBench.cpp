// How long a program that runs away takes to end with its run-time error,
// with the limits the program ships with: a string doubled without end, a
// list appended to without end, and single operations whose cost once grew
// with their operands (powers with huge exponents, a list of a million
// elements). Each should take well below a second.
#include <benchmark/benchmark.h>

#include "core/NamedVar.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "ProgramTablesMain.h"

namespace {

void RunUntilTheError(benchmark::State& state, const char* text)
{
    bool ended = false;
    for (auto _ : state) {
        CNamedVarVec<CVnt> vars;
        ended = !RunTextWithGlobalProgram(CString(text), vars);
    }
    if (!ended)
        state.SkipWithError("the program did not end with a run-time error");
    else
        state.SetLabel(LastErrorText.ToUtf8()); // which limit ended it
}

void Evaluate(benchmark::State& state, const char* text)
{
    for (auto _ : state) {
        CVec<CVnt> values;
        if (!EvaluateExpression(CString(text), values)) {
            state.SkipWithError("the expression did not evaluate");
            return;
        }
        benchmark::DoNotOptimize(values.GetCount());
    }
}

void BM_StringDoubledWithoutEnd(benchmark::State& state)
{
    RunUntilTheError(state, "int F( ) { string s; s = \"ab\"; while ( 1 == 1 ) { s = s + s; } return 1; } int x = F( );");
}

void BM_ListAppendedWithoutEnd(benchmark::State& state)
{
    RunUntilTheError(state, "int F( ) { list l; l = CreateList( 0 ); while ( 1 == 1 ) { AddListElements( l, 1, 2 ); } "
                            "return 1; } int x = F( );");
}

void BM_StringGrownByAPieceWithoutEnd(benchmark::State& state)
{
    RunUntilTheError(state,
                     "int F( ) { string s; s = \"ab\"; while ( 1 == 1 ) { s = s + \"abcdefgh\"; } return 1; } int x = F( );");
}

void BM_HugePowers(benchmark::State& state)
{
    Evaluate(state, "3 ^ -2000000000, 1.0000001 ^ 2000000000, 100.0 ^ ( 1 / 2000000000 ), ( 1 / 3 ) ^ 2000000000");
}

void BM_MillionElementList(benchmark::State& state) { Evaluate(state, "GetListElmsCount( CreateList( 1000000 ) )"); }

} // namespace

BENCHMARK(BM_StringDoubledWithoutEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAppendedWithoutEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringGrownByAPieceWithoutEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugePowers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MillionElementList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarksWithProgramTables(argc, argv); }
