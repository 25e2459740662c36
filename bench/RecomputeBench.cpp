// The recomputation after a master moves, with update routines that do
// nothing: what the sweep itself costs per recomputed member, for a chain
// (each member built on the one before) and a fan (every member built on
// one master). The members are objects whose rectangle is stored, so the
// figures are the sweep's own; the *Box variants use the object base, whose
// rectangle is computed from its world box through the sheet mapping.
//
// The Midpoints and Parallels scenes use the real figures and update
// routines: a chain of N midpoints, each the point halfway along a segment
// glued to the two points before it, and a fan of N parallels to one side
// through one dragged point. Their time_per_dependant is the figure to read.
// They time the moves of a drag under way: the first move, whose sweep makes
// the plan the moves after it replay, is made before the timing starts. The
// *FirstMove rows time that sweep alone (each move as the first after a
// change of the figure).
//
// The Plain* and Flat* rows are the yardsticks measured beside them on the
// same machine and run (bench/PlainRecompute.h): the same figures through a
// plain object engine and as a flat sweep over arrays; their set-up checks
// that they compute what our scenes compute.
//
// VectorField and OdeSolution are one construction each with a large
// result: a field of 40 x 40 segments on a dragged quadrilateral, and the
// solution of the field's equation through a dragged point with 10,000
// points (goal: 8 ms each per move).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "figures/Line.h"
#include "figures/Poly.h"
#include "figures/Trans.h"
#include "kinds/FieldConstructions.h"
#include "objects/GroupObj.h"
#include "textobjects/MyList.h"
#include "figures/Point.h"
#include "kinds/LineConstructions.h"
#include "kinds/PointRoutines.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "platform/Rect.h"
#include "PlainRecompute.h"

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

#define KVL_RECOMPUTE_RANGE(bench, name)                                                                  \
    BENCHMARK(bench)->Name(name)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)

KVL_RECOMPUTE_RANGE((Recompute<StoredRectObj, MakeChain<StoredRectObj>>), "Chain");
KVL_RECOMPUTE_RANGE((Recompute<StoredRectObj, MakeFan<StoredRectObj>>), "Fan");
KVL_RECOMPUTE_RANGE((Recompute<CMyObj, MakeChain<CMyObj>>), "ChainBox");
KVL_RECOMPUTE_RANGE((Recompute<CMyObj, MakeFan<CMyObj>>), "FanBox");

namespace {

CVec<CVnt> IntParams(std::initializer_list<int> values)
{
    CVec<CVnt> params;
    for (int v : values)
        params.Add(CVnt(v));
    return params;
}

// Figures of the real classes and update routines, the scheme going first.
struct RealScene {
    std::vector<std::unique_ptr<CMyObj>> objects;
    std::unique_ptr<CScheme> scheme;
    CMyObj* dragged = nullptr;
    int dependants = 0;

    ~RealScene() { scheme.reset(); }

    template <class T>
    CMyObj* Add(int kind, const Ccmplx& at)
    {
        auto obj = std::make_unique<T>();
        obj->m_kind = kind;
        obj->SetAllPoints(at);
        objects.push_back(std::move(obj));
        return objects.back().get();
    }
};

// M(i) is the midpoint of M(i - 1) and M(i - 2): a point at t = 0.5 on a
// segment whose ends are glued to the two points before it. The first
// point is dragged. Dependants: N segments and N midpoints.
void MakeMidpointChain(RealScene& s, int n)
{
    CMyObj* older = s.Add<CPointObj>(kPoint, Ccmplx(-1, 0));
    CMyObj* newer = s.Add<CPointObj>(kPoint, Ccmplx(1, 0));
    s.dragged = newer;
    s.scheme = std::make_unique<CScheme>(older);
    s.scheme->AddBaseMember(newer);
    const CVec<CVnt> glue = IntParams({0, 0, 0, 1, 0, 1});
    CVec<CVnt> half;
    half.Add(CVnt(0.5));
    half.Add(CVnt(0));
    half.Add(CVnt(0));
    for (int i = 0; i < n; ++i) {
        CMyObj* segment = s.Add<CSeg>(kSegment, Ccmplx());
        CObList ends;
        ends.AddTail(newer);
        ends.AddTail(older);
        s.scheme->AddMemberWithMasters(ends, segment, kPointMatch, &glue);
        CMyObj* middle = s.Add<CPointObj>(kPoint, Ccmplx());
        s.scheme->AddMember(segment, middle, kPointOn, &half);
        older = newer;
        newer = middle;
    }
    s.dependants = 2 * n;
}

// N parallels to one side through the dragged point, each a line with the
// kParallel record (side 0 of the segment, point 0 of the point).
void MakeParallelFan(RealScene& s, int n)
{
    CMyObj* side = s.Add<CSeg>(kSegment, Ccmplx());
    side->SetPoint(1, Ccmplx(2, 1));
    s.dragged = s.Add<CPointObj>(kPoint, Ccmplx(0, 3));
    s.scheme = std::make_unique<CScheme>(side);
    s.scheme->AddBaseMember(s.dragged);
    const CVec<CVnt> params = IntParams({0, 0, 0});
    CDepData* sideRecord = s.scheme->GetRecord(side);
    CDepData* pointRecord = s.scheme->GetRecord(s.dragged);
    CObList masters;
    masters.AddTail(side);
    masters.AddTail(s.dragged);
    // Records entered directly: joining one at a time would search the
    // masters' growing dependants lists for each new line.
    for (int i = 0; i < n; ++i) {
        CMyObj* line = s.Add<CLine>(kLine, Ccmplx());
        CDepData* record = NewDepDataWithMasters(masters, kParallel, &params);
        record->m_level = 1;
        s.scheme->m_records.SetAt(line, record);
        line->m_scheme = s.scheme.get();
        sideRecord->m_dependents.AddTail(line);
        pointRecord->m_dependents.AddTail(line);
    }
    s.dependants = n;
}

// Where the dragged point is at a step: it moves a little each time, as
// under the mouse.
Ccmplx DragPosition(int step) { return Ccmplx(1 + 0.001 * (step % 100), 0.5); }

void MoveDragged(RealScene& s, int& step)
{
    CPointObj::MoveTo(s.dragged, DragPosition(step++));
    CRect dirty;
    benchmark::DoNotOptimize(s.scheme->UpdateDependents(&dirty, s.dragged));
}

template <void (*Make)(RealScene&, int), bool kFirstMoves>
void RecomputeReal(benchmark::State& state)
{
    RegisterPointRoutines();
    RegisterLineConstructionRoutines();
    const int n = static_cast<int>(state.range(0));
    RealScene s;
    Make(s, n);
    int step = 0;
    MoveDragged(s, step); // the drag's first move
    for (auto _ : state) {
        if (kFirstMoves)
            NoteSchemeStructureChange(); // as after any change of the figure
        MoveDragged(s, step);
    }
    state.SetItemsProcessed(state.iterations() * s.dependants);
    state.counters["time_per_dependant"] =
        benchmark::Counter(static_cast<double>(s.dependants),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

KVL_RECOMPUTE_RANGE((RecomputeReal<MakeMidpointChain, false>), "Midpoints");
KVL_RECOMPUTE_RANGE((RecomputeReal<MakeParallelFan, false>), "Parallels");
KVL_RECOMPUTE_RANGE((RecomputeReal<MakeMidpointChain, true>), "MidpointsFirstMove");
KVL_RECOMPUTE_RANGE((RecomputeReal<MakeParallelFan, true>), "ParallelsFirstMove");

namespace {

plain::Vec2 PlainPosition(int step)
{
    const Ccmplx at = DragPosition(step);
    return {at.x, at.y};
}

// Dependant i of our scene, in the order it was made (the visit order of
// both scenes): its two points, a point's place twice (its second point
// only spans its mark).
void OurPoints(RealScene& s, int i, plain::Vec2& first, plain::Vec2& second)
{
    CMyObj* obj = s.objects[static_cast<size_t>(i) + 2].get();
    const Ccmplx a = obj->GetPoint(0);
    const Ccmplx b = obj->m_kind == kPoint ? a : obj->GetPoint(1);
    first = {a.x, a.y};
    second = {b.x, b.y};
}

void SweepPoints(const plain::MidpointSweep& sweep, int i, plain::Vec2& first, plain::Vec2& second)
{
    const auto k = static_cast<size_t>(i / 2);
    first = i % 2 == 0 ? sweep.segmentA[k] : sweep.points[k + 2];
    second = i % 2 == 0 ? sweep.segmentB[k] : sweep.points[k + 2];
}

void SweepPoints(const plain::ParallelSweep& sweep, int i, plain::Vec2& first, plain::Vec2& second)
{
    first = sweep.lineA[static_cast<size_t>(i)];
    second = sweep.lineB[static_cast<size_t>(i)];
}

bool Near(const plain::Vec2& p, const plain::Vec2& q)
{
    const double scale = 1 + std::abs(p.x) + std::abs(p.y);
    return std::abs(p.x - q.x) <= 1e-12 * scale && std::abs(p.y - q.y) <= 1e-12 * scale;
}

// Ours, the object engine and the sweep moved once to the same place agree
// on a few dependants, first, middle and last.
template <class Sweep>
bool SameValues(void (*makeOurs)(RealScene&, int), plain::Engine& engine, Sweep& sweep, int n)
{
    RegisterPointRoutines();
    RegisterLineConstructionRoutines();
    RealScene ours;
    makeOurs(ours, n);
    int step = 0;
    MoveDragged(ours, step);
    engine.Move(PlainPosition(0));
    sweep.Move(PlainPosition(0));
    for (int i : {0, 1, 2, 3, engine.dependants / 2, engine.dependants - 2, engine.dependants - 1}) {
        plain::Vec2 a[3];
        plain::Vec2 b[3];
        OurPoints(ours, i, a[0], b[0]);
        plain::DependantPoints(engine, i, a[1], b[1]);
        SweepPoints(sweep, i, a[2], b[2]);
        if (!Near(a[0], a[1]) || !Near(b[0], b[1]) || !Near(a[0], a[2]) || !Near(b[0], b[2]))
            return false;
    }
    return true;
}

enum class Yardstick { Objects, ObjectsFirstMove, Flat };

template <void (*MakeOurs)(RealScene&, int), void (*MakePlain)(plain::Engine&, int), class Sweep, Yardstick kWhich>
void RecomputePlain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    plain::Engine engine;
    MakePlain(engine, n);
    Sweep sweep(n);
    if (!SameValues(MakeOurs, engine, sweep, n)) {
        state.SkipWithError("the yardstick does not compute what our scene computes");
        return;
    }
    int step = 1;
    for (auto _ : state) {
        const plain::Vec2 to = PlainPosition(step++);
        plain::Rect dirty;
        if constexpr (kWhich == Yardstick::Objects)
            dirty = engine.Move(to);
        else if constexpr (kWhich == Yardstick::ObjectsFirstMove)
            dirty = engine.FirstMove(to);
        else
            dirty = sweep.Move(to);
        benchmark::DoNotOptimize(dirty);
    }
    state.SetItemsProcessed(state.iterations() * engine.dependants);
    state.counters["time_per_dependant"] =
        benchmark::Counter(static_cast<double>(engine.dependants),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

#define KVL_RECOMPUTE_PLAIN(scene, ours, plainScene, sweep)                                                       \
    KVL_RECOMPUTE_RANGE((RecomputePlain<ours, plainScene, sweep, Yardstick::Objects>), "PlainObjects/" scene);    \
    KVL_RECOMPUTE_RANGE((RecomputePlain<ours, plainScene, sweep, Yardstick::ObjectsFirstMove>),                  \
                        "PlainObjectsFirstMove/" scene);                                                          \
    KVL_RECOMPUTE_RANGE((RecomputePlain<ours, plainScene, sweep, Yardstick::Flat>), "FlatSweep/" scene)

KVL_RECOMPUTE_PLAIN("Midpoints", MakeMidpointChain, plain::MakeMidpointChain, plain::MidpointSweep);
KVL_RECOMPUTE_PLAIN("Parallels", MakeParallelFan, plain::MakeParallelFan, plain::ParallelSweep);

namespace {

// A constant number holding value.
CMyObj* AddNumber(RealScene& s, const CVnt& value)
{
    auto list = std::make_unique<CMyList>();
    list->m_kind = kListObject;
    list->m_listKind = kConstant;
    list->m_valueKind = value.GetType() == vntInt ? kInteger : kReal;
    list->m_values.Add(value);
    s.objects.push_back(std::move(list));
    return s.objects.back().get();
}

// The quarter turn about (1, 1), read as a field.
CMyObj* AddField(RealScene& s)
{
    auto field = std::make_unique<CTransRot>();
    field->m_kind = kRotation;
    CVec<CVnt> values;
    values.Add(CVnt(Ccmplx(1, 1)));
    values.Add(CVnt(1.5707963267948966));
    field->SetParameters(values);
    field->UpdateFromParameters();
    s.objects.push_back(std::move(field));
    return s.objects.back().get();
}

void JoinWithMasters(RealScene& s, std::initializer_list<CMyObj*> masters, CMyObj* obj, int depKind)
{
    CObList list;
    for (CMyObj* m : masters) {
        if (s.scheme->GetRecord(m) == nullptr)
            s.scheme->AddBaseMember(m);
        list.AddTail(m);
    }
    s.scheme->AddMemberWithMasters(list, obj, depKind, nullptr);
}

void RecomputeOneConstruction(benchmark::State& state, RealScene& s)
{
    RegisterFieldConstructions();
    // A solution stops at the border of the visible world: a large one.
    s_worldCorner1 = Ccmplx(-100, 100);
    s_worldCorner2 = Ccmplx(100, -100);
    int step = 0;
    for (auto _ : state) {
        CPointObj::MoveTo(s.dragged, Ccmplx(-3 + 0.001 * (step++ % 100), -2));
        CRect dirty;
        benchmark::DoNotOptimize(s.scheme->UpdateDependents(&dirty, s.dragged));
    }
}

void VectorField(benchmark::State& state)
{
    RealScene s;
    CMyObj* field = AddField(s);
    CMyObj* quad = s.Add<CPoly>(kQuadrangle, Ccmplx());
    static_cast<CPoly*>(quad)->SetPointCount(4);
    const Ccmplx corners[4] = {{-3, -2}, {3, -2}, {3, 2}, {-3, 2}};
    quad->SetPoints(corners, 4);
    s.dragged = quad;
    auto group = std::make_unique<CGroupObj>();
    group->m_kind = kGroup;
    for (int i = 0; i < 40 * 40; ++i)
        group->m_members.AddTail(s.Add<CSeg>(kSegment, Ccmplx()));
    CMyObj* fieldGroup = group.get();
    s.objects.push_back(std::move(group));
    s.scheme = std::make_unique<CScheme>(field);
    JoinWithMasters(s, {field, quad, AddNumber(s, CVnt(40)), AddNumber(s, CVnt(40)), AddNumber(s, CVnt(0.1))},
                    fieldGroup, kVectorfield);
    RecomputeOneConstruction(state, s);
    state.counters["segments"] = static_cast<double>(40 * 40);
}

void OdeSolution(benchmark::State& state)
{
    RealScene s;
    CMyObj* field = AddField(s);
    s.dragged = s.Add<CPointObj>(kPoint, Ccmplx(-3, -2));
    CMyObj* solution = s.Add<CPoly>(kPoly, Ccmplx());
    s.scheme = std::make_unique<CScheme>(field);
    JoinWithMasters(s, {field, s.dragged, AddNumber(s, CVnt(0.0005)), AddNumber(s, CVnt(5000))}, solution,
                    kODESolution);
    RecomputeOneConstruction(state, s);
    state.counters["points"] = static_cast<double>(solution->GetPointCount(0));
}

} // namespace

BENCHMARK(VectorField)->Unit(benchmark::kMillisecond);
BENCHMARK(OdeSolution)->Unit(benchmark::kMillisecond);
