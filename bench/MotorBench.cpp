// A motor's tick through the real view: a point moving on a circle with
// 10,000 segments built on it (each segment's first end glued to the moving
// point). Tick: the motor advances the point and recomputes its dependants;
// TickAndRepaint also repaints the dirty area of the view's client picture.
// PainterMotorScene paints the scene's shapes with QPainter alone: a tick
// with repaint should take no longer (scripts/bench-table.py). The repaint
// rows time the wall clock, with all the cores and with one.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/KindIds.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "textobjects/Motor.h"
#include "BenchDrawing.h"
#include "PainterYardstick.h"
#include "ProgramTablesMain.h"

namespace {

constexpr int kMotorDependants = 10000;

// The segment's first end follows its master's point.
CMyObj* MotorBenchFollow(CMyObj* obj)
{
    const CDepData* record = obj->m_scheme->GetRecord(obj);
    if (record != nullptr && !record->m_masters.IsEmpty()) {
        obj->SetPoint(0, record->m_masters.GetHead()->GetPoint(0));
        obj->RecalcExtent();
    }
    return obj;
}

struct MotorScene : BenchDrawing {
    MotorScene()
    {
        const Ccmplx centre(0, 0);
        auto* circle = static_cast<CCircleObj*>(CreateObjectOfKind(kCircle, &centre, 0));
        circle->SetRadius(3);
        Add(circle);
        const Ccmplx start(3, 0);
        CMyObj* anchor = Add(CreateObjectOfKind(kPoint, &start, 0));
        JoinScheme(circle, anchor, kPointOn, nullptr);
        motor = CreateMotor();
        moving = Add(CreateObjectOfKind(kPoint, &start, 0));
        CMyObjList masters;
        masters.AddTail(anchor);
        masters.AddTail(motor);
        CVec<CVnt> params;
        params.Add(CVnt(0.0005));
        params.Add(CVnt(-1));
        params.Add(CVnt(0));
        params.Add(CVnt(Ccmplx()));
        JoinSchemeMany(masters, moving, kMoving, &params);
        std::mt19937 random(16);
        std::uniform_real_distribution<double> angle(0, 6.283185307179586);
        CVec<CVnt> glue;
        for (int i = 0; i < 3; ++i)
            glue.Add(CVnt(0));
        for (int i = 0; i < kMotorDependants; ++i) {
            const double a = angle(random);
            CMyObj* segment = CreateObjectOfKind(kSegment, &start, 0);
            segment->SetPoint(1, start + Ccmplx(2.0 * std::cos(a), 2.0 * std::sin(a)));
            segment->RecalcExtent();
            Add(segment);
            JoinScheme(moving, segment, kPointMatch, &glue);
        }
        motor->m_duration = 0xFFFFFFFFu;
        motor->StartTimer();
    }
    ~MotorScene() { motor->StopTimer(); }

    CMotionObj* motor = nullptr;
    CMyObj* moving = nullptr;
};

void MotorTick(benchmark::State& state, bool repaint, int cores)
{
    const CoresForPainting limit(cores);
    const UpdateFunction previous = LookupUpdateFunction(kPointMatch);
    RegisterUpdateFunction(kPointMatch, &MotorBenchFollow);
    {
        MotorScene scene;
        if (!scene.motor->IsRunning() || scene.moving->m_scheme->GetMemberCount() != kMotorDependants + 4)
            state.SkipWithError("the scene is not built");
        const UINT id = scene.motor->m_timerId;
        for (auto _ : state) {
            if (repaint)
                scene.view.OnTimer(id);
            else
                scene.motor->OnTimer(id);
        }
        if (!repaint)
            scene.view.PaintPending();
    }
    RegisterUpdateFunction(kPointMatch, previous);
}

// QPainter alone on the scene's shapes, the yardstick of a tick with repaint.
void PainterMotorScene(benchmark::State& state, bool antialiased)
{
    MotorScene scene;
    PaintShapesRounds(state, ShapesOf(scene.doc->m_objects), kBenchSheetWidth, kBenchSheetHeight, antialiased);
}

} // namespace

BENCHMARK_CAPTURE(PainterMotorScene, aliased, false)->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(PainterMotorScene, antialiased, true)->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(MotorTick, alone, false, 0)->Name("MotorTick")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MotorTick, repaint_all_cores, true, 0)
    ->Name("MotorTickAndRepaint/all_cores")
    ->Apply(OnTheWallClock);
BENCHMARK_CAPTURE(MotorTick, repaint_one_core, true, 1)
    ->Name("MotorTickAndRepaint/one_core")
    ->Apply(OnTheWallClock);

int main(int argc, char** argv) { return RunBenchmarksInApplication<QGuiApplication>(argc, argv); }
