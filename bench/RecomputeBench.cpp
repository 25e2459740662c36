// The recomputation after a master moves, with update routines that do
// nothing: what the sweep itself costs per recomputed member, for a chain
// (each member built on the one before) and a fan (every member built on
// one master). The members are objects whose rectangle is stored, so the
// figures are the sweep's own; the *Box variants use the object base, whose
// rectangle is computed from its world box through the sheet mapping.
#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "core/KindIds.h"
#include "objects/KindRoutines.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "platform/Rect.h"

namespace {

constexpr int kBenchKind = kSegment;

CMyObj* KeepAsIs(CMyObj* obj) { return obj; }

// A member whose bounding rectangle is stored.
class StoredRectObj : public CMyObj {
public:
    CRect* GetBoundingRect(CRect* out) override
    {
        *out = m_rect;
        return out;
    }
    CRect m_rect;
};

// The members of one figure; the scheme goes first, as in a document.
template <class Obj>
struct Figure {
    std::vector<std::unique_ptr<CMyObj>> objects;
    std::unique_ptr<CScheme> scheme;
    CMyObj* master = nullptr;

    ~Figure() { scheme.reset(); }

    CMyObj* NewObject(double x)
    {
        auto obj = std::make_unique<Obj>();
        obj->m_a = Ccmplx(x, 1);
        obj->m_b = Ccmplx(x + 1, 0);
        if constexpr (std::is_same_v<Obj, StoredRectObj>)
            obj->m_rect = CRect(static_cast<int>(x), 0, static_cast<int>(x) + 10, 10);
        objects.push_back(std::move(obj));
        return objects.back().get();
    }
};

template <class Obj>
void MakeChain(Figure<Obj>& f, int n)
{
    f.master = f.NewObject(0);
    f.scheme = std::make_unique<CScheme>(f.master);
    CMyObj* previous = f.master;
    for (int i = 0; i < n; ++i) {
        CMyObj* obj = f.NewObject(i % 100);
        f.scheme->AddMember(previous, obj, kBenchKind, nullptr);
        previous = obj;
    }
}

// Built from records directly: joining one at a time would search the
// master's growing dependants list for each new member.
template <class Obj>
void MakeFan(Figure<Obj>& f, int n)
{
    f.master = f.NewObject(0);
    f.scheme = std::make_unique<CScheme>(f.master);
    CDepData* masterRecord = f.scheme->GetRecord(f.master);
    for (int i = 0; i < n; ++i) {
        CMyObj* obj = f.NewObject(i % 100);
        CDepData* record = NewDepDataWithMaster(f.master, kBenchKind, nullptr);
        record->m_level = 1;
        f.scheme->m_records.SetAt(obj, record);
        obj->m_scheme = f.scheme.get();
        masterRecord->m_dependents.AddTail(obj);
    }
}

template <class Obj, void (*Make)(Figure<Obj>&, int)>
void Recompute(benchmark::State& state)
{
    RegisterUpdateFunction(kBenchKind, KeepAsIs);
    const int n = static_cast<int>(state.range(0));
    Figure<Obj> f;
    Make(f, n);
    for (auto _ : state) {
        CRect dirty;
        benchmark::DoNotOptimize(f.scheme->UpdateDependents(&dirty, f.master));
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["time_per_member"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
    RegisterUpdateFunction(kBenchKind, nullptr);
}

} // namespace

#define KVL_RECOMPUTE_BENCH(name, obj, make)                                                              \
    BENCHMARK(Recompute<obj, make<obj>>)->Name(name)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)

KVL_RECOMPUTE_BENCH("Chain", StoredRectObj, MakeChain);
KVL_RECOMPUTE_BENCH("Fan", StoredRectObj, MakeFan);
KVL_RECOMPUTE_BENCH("ChainBox", CMyObj, MakeChain);
KVL_RECOMPUTE_BENCH("FanBox", CMyObj, MakeFan);
