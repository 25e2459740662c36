// The coincidence study of 30 fixed points, a 4 x 6 lattice and six points
// on one circle, so that there are collinear sets, parallels and concyclic
// groups: collecting the points, the preparation (pairs and triples from
// the combination files, lines, collinear sets, parallels, segment
// lengths, given-point keys), then the circles and the concyclic groups.
// One iteration is one study from a fresh explorer. Goal: at most 1 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/KindIds.h"
#include "document/DocExplore.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "platform/ObList.h"

namespace {

namespace fs = std::filesystem;

// A point that answers only for its place.
class FixedPoint : public CPointObj {
public:
    explicit FixedPoint(const Ccmplx& p) : m_place(p) { m_kind = kPoint; }
    Ccmplx& GetPoint(int /*i*/, int /*component*/) override { return m_place; }

private:
    Ccmplx m_place;
};

class SilentOutput : public CExploreOutput {
public:
    void AppendText(const CString& /*text*/) override {}
    void SetStatusText(const CString& /*text*/) override {}
};

class NeverStop : public CExploreStopPoll {
public:
    bool StopRequested() override { return false; }
};

struct Study {
    Study()
    {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                points.push_back(std::make_unique<FixedPoint>(Ccmplx(x, y)));
        const double pi = std::acos(-1.0);
        for (int i = 0; i < 6; ++i) {
            const double a = 0.3 + i * pi / 3.5;
            points.push_back(std::make_unique<FixedPoint>(Ccmplx(2.5 + 7.0 * std::cos(a), 1.5 + 7.0 * std::sin(a))));
        }
        for (const auto& p : points)
            selection.AddTail(p.get());
        std::string pattern = (fs::temp_directory_path() / "kvl-explore-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            folder = pattern;
        for (const int k : {2, 3})
            std::ofstream(folder / ("KVL_Combinations_" + std::to_string(k) + ".dat")) << " 0  " << k << " \n";
    }
    ~Study()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    std::vector<std::unique_ptr<FixedPoint>> points;
    CObList selection;
    fs::path folder;
};

void BM_CoincidenceStudyOf30Points(benchmark::State& state)
{
    Study study;
    SilentOutput output;
    NeverStop never;
    int lines = 0, sets = 0, parallels = 0, circles = 0, groups = 0;
    for (auto _ : state) {
        CDocExplore explore;
        explore.SetCombinationFolder(CString::FromUtf8(study.folder.string()));
        explore.SetStopPoll(&never);
        explore.CollectPoints(output, study.selection);
        if (!explore.LoadPairsAndTriples(output)) {
            state.SkipWithError("the combination files cannot be read");
            return;
        }
        lines = explore.FindLines(output);
        explore.CompleteCollinearSets();
        explore.KeyGivenPoints();
        if (explore.FindCircles(output) != nullptr)
            circles = explore.CollectCircles();
        explore.FindConcyclic();
        explore.CountConcyclic(&groups);
        sets = explore.GetCollinearSetCount();
        parallels = explore.GetParallelCount();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["lines"] = lines;
    state.counters["collinearSets"] = sets;
    state.counters["parallels"] = parallels;
    state.counters["circles"] = circles;
    state.counters["concyclicGroups"] = groups;
}
BENCHMARK(BM_CoincidenceStudyOf30Points)->Unit(benchmark::kMillisecond);

} // namespace
