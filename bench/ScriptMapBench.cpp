// The sampled image of a circle under a scripted map, made again as the
// circle is dragged: the map is a function of a registered program (a
// quarter turn, a shift and a mild bend), with and without a test function.
// The goal is a redraw's budget, 16 ms for each image.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "figures/MultiPoly.h"
#include "figures/Trans.h"
#include "language/Program.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "shell/ActiveObjects.h"
#include "BenchDrawing.h"
#include "BenchProgram.h"
#include "ProgramTablesMain.h"

namespace {

const char kScriptMapText[] = R"(
point Bend( point z ) { return z * Pnt( 0.0, 1.0 ) + Pnt( 3.0, 4.0 ) + 0.01 * z * z; }
int Hole( point z ) { if ( Distance( z, Pnt( 100.0, 100.0 ) ) < 1.0 ) { return 1; } return 0; }
)";

void BM_DraggedCircleImage(benchmark::State& state)
{
    const bool withTest = state.range(0) != 0;
    BenchProgram bend("bend", kScriptMapText); // let go after the drawing
    BenchDocument drawing;
    s_worldCorner1 = Ccmplx(-40.0, 40.0);
    s_worldCorner2 = Ccmplx(40.0, -40.0);
    CProgram* program = bend.program;
    if (!program->Compile()) {
        state.SkipWithError("the map does not compile");
        return;
    }
    int map = -1, test = -1;
    program->FindFunctionByName("Bend", map);
    program->FindFunctionByName("Hole", test);
    CTranScript* t = CreateScriptTransform(program, nullptr, program->m_tables.m_functions[map], nullptr, -1);
    t->Bind(program, program->m_tables.m_functions[map], withTest ? program->m_tables.m_functions[test] : -1);
    t->AddToDocument();
    Ccmplx centre(2.0, 1.0);
    CMyObj* circle = CreateObjectOfKind(kCircle, &centre);
    circle->GetPoint(1) = centre + Ccmplx(3.0, 0.0);
    circle->AddToDocument();
    CMyObj* image = CreateObjectOfKind(kCircle, &centre);
    image->AddToDocument();
    int step = 0;
    int points = 0;
    for (auto _ : state) {
        // One drag step: the circle moves, its image is made again.
        const Ccmplx offset(0.01 * std::cos(0.1 * step), 0.01 * std::sin(0.1 * step));
        circle->GetPoint(0) = circle->GetPoint(0) + offset;
        circle->GetPoint(1) = circle->GetPoint(1) + offset;
        ++step;
        t->Map(circle, &image, 1);
        auto* curve = dynamic_cast<CMultiPoly*>(image);
        points = 0;
        for (int c = 0; curve != nullptr && c < curve->GetCompoCount(); ++c)
            points += curve->GetCompo(c)->m_count;
        benchmark::DoNotOptimize(points);
    }
    state.counters["image_points"] = points;
}
BENCHMARK(BM_DraggedCircleImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithProgramTables(argc, argv); }
