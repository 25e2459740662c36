// The menus of the main window rebuilt from the profile that its own menus
// make (the shipped profile is that one): one iteration clears the menu bar
// and the eighteen drop-down menus and makes them again. Goal: at most 50 ms.
// The coincidence study's list filled with 40,000 rows of the form its
// second-generation search lists ("   k (n) ->  a  , ... b  , c"), shown in
// the dialog's list widget. Goal: at most 0.5 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include "ProgramTablesMain.h"
#include "core/MenuProfile.h"
#include "dialogs/AlgebraicDlg.h"
#include "platform/ListBox.h"
#include "shell/MainFrame.h"
#include "shell/MenuManagement.h"

namespace {

void BM_RebuildMenusFromTheProfile(benchmark::State& state)
{
    CMainFrame frame;
    ResetSecondaryTools();
    BuildMenuRecordsFromMenus(GetMenuItemList(), frame.GetLiveMenus());
    const int records = GetMenuItemList().GetCount();
    for (auto _ : state) {
        frame.RebuildMenusFromProfile();
        // The popups the rebuild let go of are deleted as the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["records"] = records;
    ClearMenuRecords(GetMenuItemList());
}

void BM_FillTheStudyListWith40000Rows(benchmark::State& state)
{
    constexpr int kRows = 40000;
    CAlgebraicDlg* study = ShowCoincidenceStudy(nullptr, 0);
    if (study == nullptr || study->GetList() == nullptr) {
        state.SkipWithError("the study dialog cannot be made");
        return;
    }
    CListBox& list = *study->GetList();
    for (auto _ : state) {
        list.ResetContent();
        for (int k = 0; k < kRows; ++k) {
            CString row;
            row.Format("   %d (%d) -> ", k, 5);
            for (int i = 0; i < 3; ++i)
                row.AppendFormat(" %d  ,", k + i);
            row.AppendFormat(" %d  , %d", k + 3, k + 4);
            list.AddString(row);
        }
        benchmark::DoNotOptimize(list.GetCount());
    }
    state.counters["rows"] = list.GetCount();
    study->DestroyWindow();
}

} // namespace

BENCHMARK(BM_RebuildMenusFromTheProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillTheStudyListWith40000Rows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarksInApplication<QApplication>(argc, argv); }
