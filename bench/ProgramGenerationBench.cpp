// Generating the program of a drawing of 10,000 objects in 100 schemes: in
// each scheme two free points and 98 segments built on them. The snapshot
// (a deep copy of the drawing) is timed apart from the writing.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchDrawing.h"
#include "ProgramTablesMain.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "language/ScrGenData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "shell/ActiveObjects.h"

namespace {

constexpr int kSchemes = 100;
constexpr int kMembersPerScheme = 100;

struct GenerationDrawing : BenchDocument {
    GenerationDrawing()
    {
        for (int s = 0; s < kSchemes; ++s) {
            const Ccmplx a(s, 0);
            const Ccmplx b(s + 0.5, 1.0);
            CMyObj* pa = Add(CreateObjectOfKind(kPoint, &a, 0));
            CMyObj* pb = Add(CreateObjectOfKind(kPoint, &b, 0));
            CMyObjList masters;
            masters.AddTail(pa);
            masters.AddTail(pb);
            for (int m = 2; m < kMembersPerScheme; ++m) {
                CMyObj* segment = Add(CreateObjectOfKind(kSegment, &a, 0));
                JoinSchemeMany(masters, segment, kSegment, nullptr);
            }
        }
    }
};

void BM_GenerateProgram(benchmark::State& state)
{
    GenerationDrawing drawing;
    std::unique_ptr<CScrGenData> generator;
    for (auto _ : state) {
        state.PauseTiming();
        generator = std::make_unique<CScrGenData>();
        generator->TakeSnapshot(drawing.doc.get());
        state.ResumeTiming();
        generator->Generate();
        benchmark::DoNotOptimize(generator->m_text.GetLength());
    }
    generator.reset();
    state.counters["schemes"] = static_cast<double>(drawing.doc->m_schemes.GetCount());
    state.counters["objects"] = static_cast<double>(drawing.doc->m_objects.GetCount() - 1);
}
BENCHMARK(BM_GenerateProgram)->Unit(benchmark::kMillisecond);

// The whole command's work before the document opens: snapshot and text.
void BM_SnapshotAndGenerate(benchmark::State& state)
{
    GenerationDrawing drawing;
    for (auto _ : state) {
        CScrGenData generator;
        generator.TakeSnapshot(drawing.doc.get());
        generator.Generate();
        benchmark::DoNotOptimize(generator.m_text.GetLength());
    }
}
BENCHMARK(BM_SnapshotAndGenerate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithProgramTables(argc, argv); }
