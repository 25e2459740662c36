// Saving and reading back a drawing of 65,000 points and segments in one
// scheme (each segment built on the point before it), through the
// document's own store and load; and reading one stored list of 100,000
// values, as a list object or a dependency record keeps them.
#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(LoadValueList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
