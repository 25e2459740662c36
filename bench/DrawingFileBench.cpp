// Saving and reading back a drawing of 65,000 points and segments in one
// scheme (each segment built on the point before it), through the
// document's own store and load in memory; the same drawing opened and saved
// by the program in a fresh process, as a user waits for it (ColdOpenSave:
// wall time with the start-up subtracted, the CPU time and the peak memory
// above the start-up's), beside the peer kig where it is installed, on a
// figure of the same size in its own format, written here (KigColdOpenSave);
// and reading one stored list of 100,000 values, as a list object or a
// dependency record keeps them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/KindIds.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "shell/Startup.h"
#include "ChildProcess.h"
#include "KigFigure.h"

namespace {

// Records name one another by 16-bit numbers, shared with the classes: a file
// holds at most 65535 numbered entries, so this is the largest round count.
constexpr int kObjects = 65000;

class SilentSink : public IMessageSink {
public:
    int Show(const CString& /*text*/, UINT /*style*/) override { return IDOK; }
    void Beep(UINT /*type*/) override {}
};

CShapeObj* NewShape(CKorvalineDoc& doc, int kind, int points, double x)
{
    auto* shape = new CShapeObj;
    shape->m_kind = kind;
    shape->NewPointArray(points);
    for (int i = 0; i < points; ++i)
        shape->SetPoint(i, Ccmplx(x + i, 0.5 * i));
    shape->m_doc = &doc;
    doc.AddObject(shape);
    return shape;
}

void FillDrawing(CKorvalineDoc& doc)
{
    doc.OnNewDocument();
    CShapeObj* first = NewShape(doc, kPoint, 1, 0);
    auto* scheme = new CScheme(first);
    CMyObj* previous = first;
    for (int i = 1; i < kObjects; ++i) {
        const bool point = i % 2 == 0;
        CShapeObj* obj = NewShape(doc, point ? kPoint : kSegment, point ? 1 : 2, i % 1000);
        scheme->AddMember(previous, obj, point ? kPoint : kSegment, nullptr);
        previous = obj;
    }
    doc.AddScheme(scheme);
}

void SaveAndLoad(benchmark::State& state)
{
    static SilentSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    CKorvalineDoc source;
    FillDrawing(source);
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<BYTE> file;
        {
            CArchive ar(file, CArchive::store);
            ar.m_pDocument = &source;
            source.Serialize(ar);
            ar.Close();
        }
        CKorvalineDoc loaded;
        {
            CArchive ar(file, CArchive::load);
            ar.m_pDocument = &loaded;
            loaded.Serialize(ar);
        }
        bytes = file.size();
        benchmark::DoNotOptimize(loaded.m_objects.GetCount());
        state.PauseTiming(); // emptying the loaded drawing is not part of it
        loaded.DeleteContents();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void LoadValueList(benchmark::State& state)
{
    constexpr int kValues = 100000;
    CVec<CVnt> values;
    for (int i = 0; i < kValues; ++i)
        values.Add(CVnt(i));
    std::vector<BYTE> record;
    {
        CArchive ar(record, CArchive::store);
        values.Store(ar);
        ar.Close();
    }
    for (auto _ : state) {
        CArchive ar(record, CArchive::load);
        CVec<CVnt> loaded;
        loaded.Load(ar);
        benchmark::DoNotOptimize(loaded.GetCount());
    }
    state.counters["record_bytes"] = static_cast<double>(record.size());
}

// The drawing file, made once by the program's saver.
const std::filesystem::path& DrawingFile()
{
    static const std::filesystem::path path = [] {
        static SilentSink sink;
        SetMessageSink(&sink);
        InitializeProgramTables();
        const std::filesystem::path p = std::filesystem::temp_directory_path() / "kvl_cold_open_save.kvl";
        CKorvalineDoc doc;
        FillDrawing(doc);
        if (!doc.OnSaveDocument(p.string().c_str()))
            return std::filesystem::path();
        return p;
    }();
    return path;
}

// The program that opens and saves, beside this benchmark.
std::string OpenSaveProgram()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "bench_open_save").string();
}

// Each round runs the program once on a tiny figure (its start-up) and once
// on the large one, both through bench_open_save --measure: the round's time
// is the difference of the wall times; the CPU time and the peak memory
// above the start-up's, the middle of the rounds.
void MeasureColdRuns(benchmark::State& state, const std::string& measurer, const std::vector<std::string>& startupArgv,
                     const std::vector<std::string>& runArgv)
{
    std::vector<double> cpu;
    std::vector<double> peak;
    for (auto _ : state) {
        const ChildRun startup = RunChildMeasured(measurer, startupArgv);
        const ChildRun run = RunChildMeasured(measurer, runArgv);
        if (!startup.started || startup.exitCode != 0 || !run.started || run.exitCode != 0) {
            state.SkipWithError((runArgv.front() + " failed").c_str());
            return;
        }
        state.SetIterationTime(std::max(run.wallSeconds - startup.wallSeconds, 1e-6));
        cpu.push_back(run.cpuSeconds - startup.cpuSeconds);
        peak.push_back(static_cast<double>(run.peakKilobytes - startup.peakKilobytes) / 1024.0);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(peak.begin(), peak.end());
    if (!cpu.empty()) {
        state.counters["cpu_ms"] = 1000.0 * cpu[cpu.size() / 2];
        state.counters["peak_MB_above_startup"] = peak[peak.size() / 2];
    }
}

void ColdOpenSave(benchmark::State& state)
{
    const std::filesystem::path& file = DrawingFile();
    const std::string program = OpenSaveProgram();
    if (file.empty() || !std::filesystem::exists(program)) {
        state.SkipWithError("no drawing file or no bench_open_save beside the benchmark");
        return;
    }
    const std::string saved = (std::filesystem::temp_directory_path() / "kvl_cold_open_save_out.kvl").string();
    MeasureColdRuns(state, program, {program}, {program, file.string(), saved});
    std::error_code ec;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
    std::filesystem::remove(saved, ec);
}

// The peer program kig's figures of the same size, written here into a
// folder of their own, and whether kig opens them whole. Points of kig's
// figure: a segment and a midpoint for each two points in turn make three
// objects a point, about the drawing's 65,000 objects in all; the small
// figure's few objects time kig's start-up.
constexpr int kKigPoints = (kObjects + 2) / 3;
constexpr int kKigSmallPoints = 2;

struct KigFigures {
    std::filesystem::path folder;
    std::filesystem::path large;
    std::filesystem::path small;
    std::filesystem::path saved; // where kig writes what it opened
    std::string problem;         // why there is no comparison, empty when there is

    ~KigFigures()
    {
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }
};

// kig opens the figure and saves it in its own format, and what it saved
// holds every object of it. A figure kig cannot read stops it at a message
// box that nobody closes: the check runs under a time limit, so that the
// measured runs afterwards need none.
std::string CheckKigOpens(const KigFigures& figures, const std::filesystem::path& figure, int objects)
{
    std::error_code ec;
    std::filesystem::remove(figures.saved, ec);
    const ChildRun run = RunChild({"timeout", "-k", "10", "900", "kig", "--convert-to-native", "--outfile",
                                   figures.saved.string(), figure.string()},
                                  true);
    if (!run.started || run.exitCode != 0)
        return "kig did not open and save " + figure.filename().string();
    const int saved = CountKigObjects(figures.saved);
    if (saved != objects)
        return "kig saved " + std::to_string(saved) + " of the " + std::to_string(objects) + " objects of " +
               figure.filename().string();
    return {};
}

const KigFigures& PeerFigures()
{
    static const KigFigures figures = [] {
        KigFigures f;
        if (!ProgramOnPath("kig")) {
            f.problem = "kig is not installed: no comparison";
            return f;
        }
        // Headless, unless the caller chose a display for it.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        std::string folder = (std::filesystem::temp_directory_path() / "kvl_kig_XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) {
            f.problem = "no folder for kig's figures";
            return f;
        }
        f.folder = folder;
        f.large = f.folder / "drawing.kig";
        f.small = f.folder / "start-up.kig";
        f.saved = f.folder / "saved.kig";
        if (!WriteKigFigure(f.large, kKigPoints) || !WriteKigFigure(f.small, kKigSmallPoints)) {
            f.problem = "kig's figures could not be written";
            return f;
        }
        f.problem = CheckKigOpens(f, f.small, KigFigureObjects(kKigSmallPoints));
        if (f.problem.empty())
            f.problem = CheckKigOpens(f, f.large, KigFigureObjects(kKigPoints));
        return f;
    }();
    return figures;
}

// The same drawing opened and saved by kig in a fresh process, headless:
// kig --convert-to-native reads a figure and writes it in its own format.
void KigColdOpenSave(benchmark::State& state)
{
    const KigFigures& figures = PeerFigures();
    if (!figures.problem.empty()) {
        state.SkipWithError(figures.problem.c_str());
        return;
    }
    auto convert = [&figures](const std::filesystem::path& from) {
        return std::vector<std::string>{"kig", "--convert-to-native", "--outfile", figures.saved.string(),
                                        from.string()};
    };
    MeasureColdRuns(state, OpenSaveProgram(), convert(figures.small), convert(figures.large));
    state.counters["objects"] = KigFigureObjects(kKigPoints);
}

} // namespace

BENCHMARK(ColdOpenSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
// Some 15 s a round: three rounds give the middle of the peak memory.
BENCHMARK(KigColdOpenSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(LoadValueList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
