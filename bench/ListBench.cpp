// The lists' two hot paths, through the real view:
// - Drag: a free point that 1,000 length gauges measure along one segment,
//   pressed with the selection tool and moved by one pixel a step: every
//   gauge recomputed with its value text, and the dirty area (all the
//   gauges) repainted. Goal: at most 16 ms a step.
// - Paint: a sheet of 1200 x 900 pixels holding 1,000 lists (constants with
//   their arrow column, measurements and sums in equal parts; with the
//   argument 1 every fourth a table instead), the whole client area
//   repainted into the off-screen picture. Goal: at most 8 ms a frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <random>
#include <vector>

#include "BenchDrawing.h"
#include "ProgramTablesMain.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "textobjects/ListDefinition.h"
#include "textobjects/MyList.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"

namespace {

struct ListDrawing : BenchDrawing {
    CMyList* AddList(int listKind, int valueKind, const CVnt& value, const Ccmplx& at, const CString& caption)
    {
        auto* list = static_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        list->m_listKind = listKind;
        list->m_valueKind = valueKind;
        list->m_text = caption;
        list->SetValueFromVnt(value, 0);
        Add(list);
        list->FitBoxToText();
        return list;
    }
    CMyObj* AddSegment(const Ccmplx& a, const Ccmplx& b)
    {
        CMyObj* segment = CreateObjectOfKind(kSegment, &a, 0);
        segment->SetPoint(1, b);
        segment->RecalcExtent();
        return Add(segment);
    }
};

std::vector<Ccmplx> ListPlaces(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(-kBenchHalfWidth, kBenchHalfWidth - 3);
    std::uniform_real_distribution<double> y(-kBenchHalfHeight + 1, kBenchHalfHeight);
    std::vector<Ccmplx> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(x(random), y(random));
    return out;
}

void BM_DragPointThatThousandGaugesMeasure(benchmark::State& state)
{
    ListDrawing drawing;
    CMyObj* segment = drawing.AddSegment(Ccmplx(-8, -6), Ccmplx(8, -6));
    const Ccmplx centre(0, 0);
    std::vector<CMyList*> gauges;
    for (const Ccmplx& at : ListPlaces(1000, 7))
        gauges.push_back(drawing.AddList(kVariable, kLengthGauge, CVnt(0.0), at, "x = "));
    // Drawn last, so the press finds the point above the lists.
    CMyObj* point = drawing.Add(CreateObjectOfKind(kPoint, &centre, 0));
    for (CMyList* gauge : gauges) {
        CObList masters;
        masters.AddTail(segment);
        masters.AddTail(point);
        JoinSchemeMany(masters, gauge, kLengthGauge, nullptr);
    }
    CMyTool tool;
    tool.AddStage(kStageSelect);
    s_currentTool = &tool;
    const CPoint press(kBenchSheetWidth / 2, kBenchSheetHeight / 2);
    drawing.view.OnLButtonDown(0, press);
    int step = 1;
    for (auto _ : state) {
        drawing.view.OnMouseMove(0, CPoint(press.x + step, press.y));
        drawing.view.PaintPending();
        step = step == 1 ? 0 : 1;
    }
    drawing.view.OnLButtonUp(0, CPoint(press.x + step, press.y));
    s_currentTool = nullptr;
    if (point->m_scheme == nullptr || point->m_scheme->GetMemberCount() != 1002)
        state.SkipWithError("the gauges are not built on the point");
    else if (gauges.front()->m_values[0].GetReal() == 0.0 && point->GetPoint(0).x != 0.0)
        state.SkipWithError("the gauges did not follow the point");
}

// state.range(0): 1 when every fourth list is a table of a triangle's data
// (24 lines of text each), 0 for value lists alone.
void BM_PaintThousandLists(benchmark::State& state)
{
    const bool tables = state.range(0) != 0;
    ListDrawing drawing;
    const Ccmplx corners[3] = {Ccmplx(-1, -1), Ccmplx(1, -1), Ccmplx(-1, 1)};
    CMyObj* triangle = CreateObjectOfKindEx(kTriangle, 3, corners, false);
    triangle->m_doc = drawing.doc.get();
    ListDefinitionSettings& definition = GetListDefinition();
    const ListDefinitionSettings saved = definition;
    definition.listKind = 0;
    int i = 0;
    for (const Ccmplx& at : ListPlaces(1000, 11)) {
        switch (i++ % (tables ? 4 : 3)) {
        case 0:
            drawing.AddList(kConstant, kInteger, CVnt(i), at, "n = ");
            break;
        case 1:
            drawing.AddList(kVariable, kLength, CVnt(1.25 * i), at, "|AB| = ");
            break;
        case 2:
            drawing.AddList(kAddition, kReal, CVnt(0.5 * i), at, "Άθροισμα = ");
            break;
        default: {
            CMyList* table = drawing.AddList(0, kReal, CVnt(0.0), at, "");
            JoinScheme(triangle, table, kListDependence, nullptr);
            table->InitListDependence(at);
            break;
        }
        }
    }
    definition = saved;
    for (auto _ : state) {
        drawing.view.InvalidateRect(nullptr, FALSE);
        benchmark::DoNotOptimize(drawing.view.GetClientImage().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

} // namespace

BENCHMARK(BM_DragPointThatThousandGaugesMeasure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintThousandLists)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarksInApplication<QGuiApplication>(argc, argv); }
