// The drawing view's two hot paths, through the real view:
// - Paint: a sheet of 1200 x 900 pixels holding 5,000 visible objects
//   (segments, circles and points in equal parts), the whole client area
//   repainted into the off-screen picture.
// - Drag: a free point with 10,000 segments built on it (each segment's
//   first end coincides with the point), pressed with the selection tool and
//   moved by one pixel a step: the point is translated, its dependants
//   recomputed and the dirty area repainted.
// - Drag among many: the same with ten segments on the point, among 50,000
//   other visible objects away from the area it repaints.
// - Painter*: QPainter alone painting the shapes of the paint scene and of
//   the drag scene, the yardsticks of the two (bench/PainterYardstick.h).
// Paint and Drag time the wall clock, with all the cores and with one.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/Vnt.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "figures/Circle.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "shell/ActiveObjects.h"
#include "shell/Startup.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "BenchDrawing.h"
#include "PainterYardstick.h"
#include "ProgramTablesMain.h"

namespace {

// A drawing on the benchmark's sheet with a view that shows all of it.
struct Drawing : BenchDrawing {
    CMyObj* AddSegment(const Ccmplx& a, const Ccmplx& b)
    {
        CMyObj* segment = CreateObjectOfKind(kSegment, &a, 0);
        segment->SetPoint(1, b);
        segment->RecalcExtent();
        return Add(segment);
    }

    // Object i of a scattered scene: a segment, a circle or a point in
    // turn, of a size up to spread (the circle at least minRadius).
    void AddScattered(int i, const Ccmplx& at, std::mt19937& random, double spread, double minRadius)
    {
        std::uniform_real_distribution<double> small(-spread, spread);
        switch (i % 3) {
        case 0:
            AddSegment(at, at + Ccmplx(small(random), small(random)));
            break;
        case 1: {
            auto* circle = static_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &at, 0));
            circle->SetRadius(minRadius + std::abs(small(random)));
            Add(circle);
            break;
        }
        default:
            Add(CreateObjectOfKind(kPoint, &at, 0));
            break;
        }
    }
};

// The paint scene: 5,000 objects scattered over the sheet.
void ScatterFiveThousand(Drawing& drawing)
{
    std::mt19937 random(16);
    std::uniform_real_distribution<double> x(-kBenchHalfWidth + 0.5, kBenchHalfWidth - 0.5);
    std::uniform_real_distribution<double> y(-kBenchHalfHeight + 0.5, kBenchHalfHeight - 0.5);
    for (int i = 0; i < 5000; ++i) {
        const Ccmplx at(x(random), y(random));
        drawing.AddScattered(i, at, random, 0.4, 0.1);
    }
}

void BM_PaintFiveThousandObjects(benchmark::State& state, int cores)
{
    const CoresForPainting limit(cores);
    Drawing drawing;
    ScatterFiveThousand(drawing);
    for (auto _ : state) {
        drawing.view.InvalidateRect(nullptr, FALSE);
        benchmark::DoNotOptimize(drawing.view.GetClientImage().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}

// A segment whose end coincides with a vertex of its master.
CMyObj* FollowMaster(CMyObj* obj)
{
    CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
    CMyObj* master = record != nullptr ? record->GetMasterAtParam(0) : nullptr;
    if (master == nullptr)
        return obj;
    obj->SetPoint(record->GetParamInt(2), master->GetPoint(record->GetParamInt(1)));
    obj->RecalcExtent();
    return obj;
}

// Each segment's first end glued to the point.
void JoinSegmentsTo(CMyObj* point, const std::vector<CMyObj*>& segments)
{
    for (CMyObj* segment : segments) {
        CVec<CVnt> params;
        params.Add(CVnt(0));
        params.Add(CVnt(0));
        params.Add(CVnt(0));
        JoinScheme(point, segment, kPointMatch, &params);
    }
}

// Presses at press with the selection tool and moves a pixel to and fro,
// one step for each of the benchmark's rounds, then lets go.
void DragToAndFro(Drawing& drawing, CPoint press, benchmark::State& state)
{
    CMyTool tool;
    tool.AddStage(kStageSelect);
    s_currentTool = &tool;
    drawing.view.OnLButtonDown(0, press);
    int step = 1;
    for (auto _ : state) {
        drawing.view.OnMouseMove(0, CPoint(press.x + step, press.y));
        step = step == 1 ? 0 : 1;
    }
    drawing.view.OnLButtonUp(0, CPoint(press.x + step, press.y));
    s_currentTool = nullptr;
}

// The drag was of the figure meant: the point with its members.
void CheckBuiltOn(CMyObj* point, int members, benchmark::State& state)
{
    if (point->m_scheme == nullptr || point->m_scheme->GetMemberCount() != members)
        state.SkipWithError("the segments are not built on the point");
}

// The drag scene: 10,000 segments from the middle of the sheet, and a point
// there, drawn last so that a press finds it above its segments.
CMyObj* MakeStar(Drawing& drawing, std::vector<CMyObj*>& segments)
{
    std::mt19937 random(16);
    std::uniform_real_distribution<double> angle(0, 6.283185307179586);
    const Ccmplx centre(0, 0);
    for (int i = 0; i < 10000; ++i) {
        const double a = angle(random);
        segments.push_back(drawing.AddSegment(centre, centre + Ccmplx(2.0 * std::cos(a), 2.0 * std::sin(a))));
    }
    return drawing.Add(CreateObjectOfKind(kPoint, &centre, 0));
}

void BM_DragPointWithTenThousandDependants(benchmark::State& state, int cores)
{
    const CoresForPainting limit(cores);
    const UpdateFunction previous = LookupUpdateFunction(kPointMatch);
    RegisterUpdateFunction(kPointMatch, &FollowMaster);
    {
        Drawing drawing;
        std::vector<CMyObj*> segments;
        CMyObj* point = MakeStar(drawing, segments);
        JoinSegmentsTo(point, segments);
        DragToAndFro(drawing, CPoint(kBenchSheetWidth / 2, kBenchSheetHeight / 2), state);
        CheckBuiltOn(point, 10001, state);
    }
    RegisterUpdateFunction(kPointMatch, previous);
}

// A free point with ten segments built on it, dragged among 50,000 other
// visible objects spread over the sheet and kept clear of the area the drag
// repaints: what a step costs beyond its own few objects.
void BM_DragPointAmongFiftyThousandObjects(benchmark::State& state)
{
    const UpdateFunction previous = LookupUpdateFunction(kPointMatch);
    RegisterUpdateFunction(kPointMatch, &FollowMaster);
    {
        Drawing drawing;
        std::mt19937 random(16);
        std::uniform_real_distribution<double> x(-kBenchHalfWidth + 0.5, kBenchHalfWidth - 0.5);
        std::uniform_real_distribution<double> y(-kBenchHalfHeight + 0.5, kBenchHalfHeight - 0.5);
        const Ccmplx centre(3, 2);
        for (int i = 0; i < 50000;) {
            const Ccmplx at(x(random), y(random));
            if (std::abs(at.x - centre.x) < 2 && std::abs(at.y - centre.y) < 2)
                continue; // clear of the drag's segments and their repaint
            drawing.AddScattered(i, at, random, 0.2, 0.05);
            ++i;
        }
        std::vector<CMyObj*> segments;
        for (int i = 0; i < 10; ++i) {
            const double a = 0.6283185307179586 * i;
            segments.push_back(drawing.AddSegment(centre, centre + Ccmplx(std::cos(a), std::sin(a))));
        }
        CMyObj* point = drawing.Add(CreateObjectOfKind(kPoint, &centre, 0));
        JoinSegmentsTo(point, segments);
        const CPoint press(kBenchSheetWidth / 2 + 3 * kBenchPixelsPerUnit,
                           kBenchSheetHeight / 2 - 2 * kBenchPixelsPerUnit);
        DragToAndFro(drawing, press, state);
        CheckBuiltOn(point, 11, state);
    }
    RegisterUpdateFunction(kPointMatch, previous);
}

// QPainter alone on the shapes of the paint scene and of the drag scene.
void PainterPaintFiveThousandObjects(benchmark::State& state, bool antialiased)
{
    Drawing drawing;
    ScatterFiveThousand(drawing);
    PaintShapesRounds(state, ShapesOf(drawing.doc->m_objects), kBenchSheetWidth, kBenchSheetHeight, antialiased);
}

void PainterDragScene(benchmark::State& state, bool antialiased)
{
    Drawing drawing;
    std::vector<CMyObj*> segments;
    MakeStar(drawing, segments);
    PaintShapesRounds(state, ShapesOf(drawing.doc->m_objects), kBenchSheetWidth, kBenchSheetHeight, antialiased);
}

} // namespace

BENCHMARK_CAPTURE(PainterPaintFiveThousandObjects, aliased, false)->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(PainterPaintFiveThousandObjects, antialiased, true)->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(PainterDragScene, aliased, false)->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(PainterDragScene, antialiased, true)->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(BM_PaintFiveThousandObjects, all_cores, 0)->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(BM_PaintFiveThousandObjects, one_core, 1)->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(BM_DragPointWithTenThousandDependants, all_cores, 0)->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(BM_DragPointWithTenThousandDependants, one_core, 1)->Apply(OnTheWallClock);
BENCHMARK(BM_DragPointAmongFiftyThousandObjects)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarksInApplication<QGuiApplication>(argc, argv); }
