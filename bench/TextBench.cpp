// The texts' two hot paths, through the real view:
// - Paint: a sheet of 1200 x 900 pixels holding 1,000 texts with markup
//   (bold, italic, sub- and superscripts, colours, two lines), the whole
//   client area repainted into the off-screen picture. Goal: at most 20 ms a
//   frame.
// - Typing: one character typed over a text of 2,000 characters (the view's
//   typing with its undo state, the typing shortcuts, the box fitted and the
//   text repainted). Goal: at most 16 ms a character.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <random>
#include <string>

#include "BenchDrawing.h"
#include "ProgramTablesMain.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "objects/ObjectFactory.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"

namespace {

// A drawing on the benchmark's sheet with a view that shows all of it.
struct TextDrawing : BenchDrawing {
    CTextObj* AddText(const CString& text, const Ccmplx& at)
    {
        auto* obj = static_cast<CTextObj*>(CreateObjectOfKind(kText, &at, 0));
        obj->m_text = text;
        obj->m_a = at;
        obj->m_b = at;
        Add(obj);
        obj->FitBox(&view, text, 2, 2, TRUE);
        return obj;
    }
};

void BM_PaintThousandMarkedUpTexts(benchmark::State& state)
{
    TextDrawing drawing;
    std::mt19937 random(47);
    std::uniform_real_distribution<double> x(-kBenchHalfWidth, kBenchHalfWidth - 2);
    std::uniform_real_distribution<double> y(-kBenchHalfHeight + 1, kBenchHalfHeight);
    for (int i = 0; i < 1000; ++i) {
        CString text;
        text.Format("<b>A</b><sub>%d</sub> = <i>x</i><sup>2</sup><br><font color='#C00000'>%d</font> cm", i, 7 * i);
        drawing.AddText(text, Ccmplx(x(random), y(random)));
    }
    for (auto _ : state) {
        drawing.view.InvalidateRect(nullptr, FALSE);
        benchmark::DoNotOptimize(drawing.view.GetClientImage().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_TypeIntoTwoThousandCharacterText(benchmark::State& state)
{
    TextDrawing drawing;
    CMyTool tool;
    tool.AddStage(kStageSelect);
    s_currentTool = &tool;
    std::string words;
    while (words.size() < 2000)
        words += "λέξη <b>x</b><sub>1</sub> ";
    CTextObj* text = drawing.AddText(CString::FromUtf8(words).Left(2000), Ccmplx(-10, 5));
    const CPoint over = WorldToDevicePoint(text->m_a) + CPoint(3, 3);
    drawing.view.OnMouseMove(0, over);
    for (auto _ : state) {
        drawing.view.OnChar('a', 0, 0);
        // The text keeps its length, so every step types into the same text.
        state.PauseTiming();
        text->m_text = text->m_text.Left(2000);
        drawing.doc->m_undo.Clear();
        state.ResumeTiming();
    }
    s_currentTool = nullptr;
    if (drawing.doc->m_objects.GetCount() != 2)
        state.SkipWithError("the characters did not go into the text");
}

} // namespace

BENCHMARK(BM_PaintThousandMarkedUpTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeIntoTwoThousandCharacterText)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarksInApplication<QGuiApplication>(argc, argv); }
