// A partition of 200 strips with the maximum rule under the graph of a
// program function, rebuilt as its upper bound is dragged: each step moves
// the bound and recomputes the partition through its scheme. The goal is a
// redraw's budget, 16 ms a step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "figures/ProgramCurve.h"
#include "figures/Region.h"
#include "language/Executor.h"
#include "language/Program.h"
#include "objects/KindRoutines.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "shell/ActiveObjects.h"
#include "textobjects/MyList.h"
#include "BenchDrawing.h"
#include "BenchProgram.h"
#include "ProgramTablesMain.h"

namespace {

// s plots f(x) = sin(x) + 0.1 x * x from -10 to 10, a wider range than the partition's, whose
// bounds run from -8 to at most 8.5.
const char kPartitionGraphText[] =
    "double f( double x ) { return sin( x ) + 0.1 * x * x; } void s( ) { plot( f, 400, -10.0, 10.0 ); return; }";

void BM_DraggedPartitionBound(benchmark::State& state)
{
    BenchProgram program("partition", kPartitionGraphText); // let go after the drawing
    BenchDocument drawing;
    s_worldCorner1 = Ccmplx(-12.0, 12.0);
    s_worldCorner2 = Ccmplx(12.0, -12.0);
    if (!program.RunOnce("s")) {
        state.SkipWithError("the graph does not compile");
        return;
    }
    CMyObj* graph = nullptr;
    // The run leaves its graph in the document's list. The last object of kind kFunction is taken,
    // and graph stays null when there is none.
    for (CMyObj* obj : ObjectListToVector(drawing.doc->m_objects))
        if (obj->m_kind == kFunction)
            graph = obj;
    const Ccmplx lo(-8.0, -1.0), hi(8.0, -1.0);
    CMyObj* lower = CreateObjectOfKind(kPoint, &lo);
    lower->AddToDocument();
    CMyObj* upper = CreateObjectOfKind(kPoint, &hi);
    upper->AddToDocument();
    auto* n = new CMyList;
    n->m_kind = kListObject;
    // The number of strips is the benchmark's argument, so another Arg at the registration
    // measures another size.
    n->SetValueFromVnt(CVnt(static_cast<int>(state.range(0))), 0);
    drawing.doc->AddObject(n);
    CMyObj* partition = CreateObjectOfKind(kPartition, &lo);
    partition->AddToDocument();
    CMyObjList masters;
    masters.AddTail(lower);
    masters.AddTail(graph);
    masters.AddTail(upper);
    masters.AddTail(n);
    CVec<CVnt> params;
    params.Add(CVnt::MakeKind(kMaximum));
    // The null test stands first, so no join is tried without a graph; either failure ends the
    // benchmark before the timed loop.
    if (graph == nullptr || JoinSchemeMany(masters, partition, kPartitionRegion, &params) == nullptr) {
        state.SkipWithError("the partition cannot be built");
        return;
    }
    // Computed once before the loop, so that the first timed step already moves the bound of a
    // built partition.
    RunUpdateFunction(kPartitionRegion, partition);
    int step = 0;
    for (auto _ : state) {
        // The bound swings around 8 between 7.5 and 8.5: step 0 gives 8.0, step 1 about 8.05, and
        // a full swing takes about 63 steps. Consecutive steps thus differ, and each has a real
        // change to recompute.
        upper->SetPoint(0, Ccmplx(8.0 + 0.5 * std::sin(0.1 * step++), -1.0));
        upper->RecalcExtent();
        CRect dirty;
        upper->m_scheme->UpdateDependents(&dirty, upper);
        benchmark::DoNotOptimize(partition->GetArea());
    }
    state.counters["vertices"] = partition->GetPointCount();
}
BENCHMARK(BM_DraggedPartitionBound)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithProgramTables(argc, argv); }
