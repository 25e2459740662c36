// The web-page export of a drawing of 2,000 objects on the default sheet:
// a bold heading at the top, a long text below it, and points, segments'
// end points and short texts spread over the sheet, so that the export
// writes a page with two picture bands of tiles about 200 pixels on a side.
// Goal: at most 2 s an export.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "ProgramTablesMain.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/HtmlExport.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectFactory.h"
#include "shell/ActiveObjects.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

namespace {

// The count includes the title and the long paragraph, which is why the filling loop starts at 2.
constexpr int kHtmlBenchObjects = 2000;

void BM_ExportDrawingOfTwoThousandObjects(benchmark::State& state)
{
    // Declared before the view, so it is destroyed after it; the view therefore has to be taken
    // off the document by hand at the end.
    auto doc = std::make_unique<CKorvalineDoc>();
    doc->OnNewDocument();
    doc->ActivateSheet();
    CKorvalineView view;
    doc->AddView(&view);
    SetActiveDrawingDoc(doc.get());
    const Ccmplx topLeft = s_worldCorner1;
    const Ccmplx bottomRight = s_worldCorner2;
    // A fixed seed puts the objects at the same places in each run, so timings and tile counts
    // stay comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> across(topLeft.x + 0.5, bottomRight.x - 0.5);
    // World y grows upwards, so the sheet's bottom gives the lower bound. The 3 units kept free at
    // the top hold the title, whose box ends 0.9 below the edge.
    std::uniform_real_distribution<double> down(bottomRight.y + 0.5, topLeft.y - 3.0);
    auto add = [&](CMyObj* obj) {
        obj->m_doc = doc.get();
        doc->AddObject(obj);
        return obj;
    };
    const Ccmplx titleAt(topLeft.x + 1.0, topLeft.y - 0.3);
    auto* title = static_cast<CTextObj*>(add(CreateObjectOfKind(kText, &titleAt, 0)));
    title->m_text = "Ένα σχέδιο με πολλά σημεία";
    title->m_style.m_bold = 1;
    // The second corner is set relative to the first: 6 units to the right and 0.6 down, hence the
    // negative y.
    title->m_b = title->m_a + Ccmplx(6.0, -0.6);
    const Ccmplx middle(topLeft.x + 1.0, (topLeft.y + bottomRight.y) / 2);
    auto* paragraph = static_cast<CTextObj*>(add(CreateObjectOfKind(kText, &middle, 0)));
    paragraph->m_text = CString::FromUtf8(std::string(120, 'x').c_str());
    paragraph->m_b = paragraph->m_a + Ccmplx(8.0, -0.8);
    for (int i = 2; i < kHtmlBenchObjects; ++i) {
        const Ccmplx at(across(random), down(random));
        // Of the indices 2 to 1999, the multiples of ten from 10 to 1990 make 199 short texts; the
        // other 1799 become points.
        if (i % 10 == 0) {
            auto* text = static_cast<CTextObj*>(add(CreateObjectOfKind(kText, &at, 0)));
            text->m_text = "σημ.";
            text->m_b = text->m_a + Ccmplx(1.0, -0.4);
        } else {
            add(CreateObjectOfKind(kPoint, &at, 0));
        }
    }
    // The process id keeps the folders of two benchmarks running at once apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kvl-html-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    int run = 0;
    for (auto _ : state) {
        // A new page name for each iteration, so that the exports lie side by side until the tiles
        // are counted.
        const std::filesystem::path page = folder / ("page" + std::to_string(run++) + ".html");
        if (ExportHtml(doc.get(), CString::FromUtf8(page.string())) != HtmlExportResult::Written)
            state.SkipWithError("the export did not write");
    }
    // The pictures of all the pages are counted together, outside the timed loop, then divided by
    // the number of pages: 120 files after 3 runs would give 40.
    int tiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        tiles += entry.path().extension() == ".png" ? 1 : 0;
    state.counters["tiles"] = run > 0 ? tiles / run : 0;
    std::filesystem::remove_all(folder);
    // Both links are undone while document and view still exist.
    SetActiveDrawingDoc(nullptr);
    doc->RemoveView(&view);
}
BENCHMARK(BM_ExportDrawingOfTwoThousandObjects)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication<QGuiApplication>(argc, argv); }
