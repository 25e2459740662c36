// The construction description of a drawing of 10,000 objects in 100
// schemes (each two free points, then circles, midpoints and segments built
// on them level by level), with the shipped tool descriptions. Goal: at
// most 0.5 s.
// A right click on a segment of a drawing of 2,000 objects opening its
// context menu, after the first has read the shipped preferences: the
// object under the cursor found and the menu built. Goal: at most 5 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchDrawing.h"
#include "ProgramTablesMain.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "core/CmplxPointArrays.h"
#include "language/ConstructionDescription.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "shell/ContextMenu.h"
#include "view/ViewMenus.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedPreferences = fs::path(KVL_SOURCE_DIR) / "data" / "KVL_Preferences";

// Reads in binary and strips a trailing carriage return, so files with either line ending give the
// same lines. A file that cannot be opened gives an empty list.
std::vector<CString> ShippedLines(const char* name)
{
    std::vector<CString> lines;
    std::ifstream in(kShippedPreferences / name, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(CString::FromBytes(line));
    }
    return lines;
}

// Returns nullptr when the factory makes no object of that kind; otherwise the drawing receives it
// and the result of Add is passed on.
CMyObj* NewObject(BenchDrawing& drawing, int kind, const Ccmplx& at)
{
    CMyObj* obj = CreateObjectFromKind(kind, &at);
    return obj != nullptr ? drawing.Add(obj) : nullptr;
}

void BM_DescribeTenThousandObjectsInOneHundredSchemes(benchmark::State& state)
{
    constexpr int kSchemes = 100;
    constexpr int kPerScheme = 100;
    BenchDrawing drawing(800, 800, 20);
    for (int s = 0; s < kSchemes; ++s) {
        // The schemes start on a grid of ten by ten: s = 37 puts its first point at (7, 3).
        const Ccmplx at(s % 10, s / 10);
        CMyObj* a = NewObject(drawing, kPoint, at);
        CMyObj* b = NewObject(drawing, kPoint, at + Ccmplx(0.5, 0));
        CScheme* scheme = a != nullptr && b != nullptr ? NewSchemeFrom(a) : nullptr;
        if (scheme == nullptr || scheme->AddBaseMember(b) == nullptr) {
            state.SkipWithError("the schemes cannot be made");
            return;
        }
        // Each new object takes the first point and the object before it as masters, so the
        // dependencies form one chain through the scheme rather than a flat fan around the base
        // points.
        CMyObj* previous = b;
        for (int i = 2; i < kPerScheme; ++i) {
            // The kinds cycle from i = 2 as point, circle, segment. Up to i = 99 that makes 33
            // points, 33 circles and 32 segments, which with the two base points fill the 100 of a
            // scheme.
            const int kind = i % 3 == 0 ? kCircle : i % 3 == 1 ? kSegment : kPoint;
            CMyObj* obj = NewObject(drawing, kind, at);
            if (obj == nullptr) {
                state.SkipWithError("an object cannot be made");
                return;
            }
            CObList masters;
            masters.AddTail(a);
            masters.AddTail(previous);
            CVec<CVnt> params;
            params.Add(CVnt(1));
            params.Add(CVnt(0));
            // The object itself is a plain point, but the scheme records it as a midpoint, the
            // construction that ties it to its two masters.
            scheme->AddMemberWithMasters(masters, obj, kind == kPoint ? kMiddle : kind, &params);
            previous = obj;
        }
    }
    // The descriptions are read from disk once, outside the timed loop; handing them to a fresh
    // analyser is part of each round.
    const std::vector<CString> descriptions = ShippedLines(kToolDescriptionsFile);
    size_t length = 0;
    for (auto _ : state) {
        CDocAnalyser analyser(drawing.doc.get());
        analyser.SetDescriptionLines(descriptions);
        analyser.DescribeAll();
        length = static_cast<size_t>(analyser.OutputText().GetLength());
        benchmark::DoNotOptimize(length);
    }
    state.counters["objects"] = drawing.doc->m_objects.GetCount();
    state.counters["bytes"] = static_cast<double>(length);
}

// Stands in for the popup, which would wait for a user: it touches the finished menu and answers 0
// at once, so a click costs only finding the object and building the menu.
UINT ChooseNothing(CKorvalineView*, const CMenu& menu, CPoint)
{
    benchmark::DoNotOptimize(menu.GetMenuItemCount());
    return 0;
}

void BM_OpenAContextMenuAfterTheFirst(benchmark::State& state)
{
    // The shipped file replaces the one in the preferences folder, and the reset after it makes
    // the first click read that copy instead of preferences loaded earlier.
    fs::create_directories(ToFileSystemPath(GetPreferencesFolder()));
    fs::copy_file(kShippedPreferences / kContextMenuPreferencesFile,
                  ToFileSystemPath(GetPreferencesFolder()) / kContextMenuPreferencesFile,
                  fs::copy_options::overwrite_existing);
    ResetContextMenuPreferences();
    BenchDrawing drawing(800, 800, 20);
    // Forty points a row in fifty rows: x runs from -19 to 20 and y from -19 to -1.85, well under
    // the segment at 10.25.
    for (int i = 0; i < 2000; ++i)
        NewObject(drawing, kPoint, Ccmplx(-19 + (i % 40), -19 + (i / 40) * 0.35)); // all below the segment
    CMyObj* segment = NewObject(drawing, kSegment, Ccmplx(-5, 10.25));
    if (segment == nullptr) {
        state.SkipWithError("the segment cannot be made");
        return;
    }
    // The second end is moved after creation, so the extent has to be computed again to cover the
    // whole segment from x = -5 to 5, where the click at x = 1 falls.
    segment->SetPoint(1, Ccmplx(5, 10.25));
    segment->RecalcExtent();
    SetPopupMenuRunner(&ChooseNothing);
    drawing.doc->ActivateSheet();
    const CPoint click = WorldToDevicePoint(Ccmplx(1, 10.25));
    drawing.view.OnRButtonUp(0, click); // the first reads the preferences
    // Without kinds for a segment the loop would time a menu built without the preferences, so the
    // benchmark stops here instead of reporting a misleading figure.
    if (FindContextMenuKinds(kSegment) == nullptr) {
        state.SkipWithError("the preferences were not read");
        return;
    }
    for (auto _ : state)
        drawing.view.OnRButtonUp(0, click);
    SetPopupMenuRunner(nullptr);
    // The points are created unchecked, so this count shows whether the drawing has its full size:
    // 2,000 points and the segment make 2,001.
    state.counters["objects"] = drawing.doc->m_objects.GetCount();
}

} // namespace

BENCHMARK(BM_DescribeTenThousandObjectsInOneHundredSchemes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAContextMenuAfterTheFirst)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarksInApplication<QApplication>(argc, argv); }
