// One step of a parameter of a graph made by the function definition: the
// parameter list's value changes, the graph's arguments are evaluated again,
// its 1,000 points sampled again and the view drawn. The goal is a redraw's
// budget, 16 ms a step, so that holding an arrow on the parameter stays
// smooth.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchDrawing.h"
#include "ProgramTablesMain.h"
#include "core/UserFolders.h"
#include "dialogs/FunDefinition.h"
#include "figures/MultiPoly.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"

namespace {

// The template the function definition writes its program from.
void InstallAutogenerationTemplate()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(GetPreferencesFolder().ToUtf8(), ec);
    fs::copy_file(fs::path(KVL_DATA_DIR) / "KVL_Preferences" / "KVL_Autogeneration1.txt",
                  fs::path(GetPreferencesFolder().ToUtf8()) / "KVL_Autogeneration1.txt",
                  fs::copy_options::overwrite_existing, ec);
}

void BM_GraphParameterStep(benchmark::State& state)
{
    InstallAutogenerationTemplate();
    BenchDrawing drawing(1000, 800, 40);
    FunDefinitionFields fields = DefaultFunDefinitionFields();
    fields.nparameters = "nPts = 1000";
    FunDefinition work(drawing.doc.get());
    CMyObj* graph = work.Define(fields, false) == 0 ? work.GetCreated() : nullptr;
    const CDepData* record = graph != nullptr && graph->m_scheme != nullptr ? graph->m_scheme->GetRecord(graph) : nullptr;
    auto* a = record != nullptr ? dynamic_cast<CMyList*>(record->m_masters.GetHead()) : nullptr;
    if (a == nullptr || a->m_values.IsEmpty()) {
        state.SkipWithError("no graph with a parameter list");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        a->m_values[0] = CVnt(5.0 + 0.01 * (step++ % 100));
        CRect dirty;
        a->m_scheme->UpdateDependents(&dirty, a);
        drawing.view.InvalidateRect(nullptr, FALSE);
        benchmark::DoNotOptimize(drawing.view.GetClientImage().constBits());
    }
    auto* curve = dynamic_cast<CMultiPoly*>(graph);
    int points = 0;
    for (int i = 0; curve != nullptr && i < curve->GetCompoCount(); ++i) {
        int count = 0;
        int closed = 0;
        curve->GetCompoPoints(i, &count, &closed);
        points += count;
    }
    state.counters["points"] = points;
}
BENCHMARK(BM_GraphParameterStep)->Unit(benchmark::kMillisecond);

// A graph defined with a large number of points typed in its field: the
// definition samples them all into its components, which grow as they are
// filled. Ten times the points should cost about ten times the time.
void BM_GraphDefinitionOfManyPoints(benchmark::State& state)
{
    InstallAutogenerationTemplate();
    const int points = static_cast<int>(state.range(0));
    FunDefinitionFields fields = DefaultFunDefinitionFields();
    fields.nparameters = CString("nPts = ") + CString(std::to_string(points).c_str());
    int sampled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto drawing = std::make_unique<BenchDrawing>(1000, 800, 40);
        FunDefinition work(drawing->doc.get());
        state.ResumeTiming();
        const int failed = work.Define(fields, false);
        state.PauseTiming();
        auto* curve = failed == 0 ? dynamic_cast<CMultiPoly*>(work.GetCreated()) : nullptr;
        if (curve == nullptr) {
            state.SkipWithError("no graph defined");
            break;
        }
        sampled = 0;
        for (int i = 0; i < curve->GetCompoCount(); ++i) {
            int count = 0;
            int closed = 0;
            curve->GetCompoPoints(i, &count, &closed);
            sampled += count;
        }
        drawing.reset();
        state.ResumeTiming();
    }
    state.counters["points"] = sampled;
}
BENCHMARK(BM_GraphDefinitionOfManyPoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication<QGuiApplication>(argc, argv); }
