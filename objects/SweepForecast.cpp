#include "objects/SweepForecast.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "objects/DepData.h"
#include "objects/ShapeObj.h"

namespace {

// A few starts are swept in turn during one drag (the dragged object and
// what its motion moves in other schemes).
constexpr size_t kForecastSlots = 4;
// The lines of an object a visit reads: every object of the model is a few
// hundred bytes long, and its routine reads fields all over it.
constexpr unsigned kForecastObjectBytes = 448;
// A long point array is read in order, which the hardware fetches itself.
constexpr unsigned kForecastMostPointBytes = 1024;

struct ForecastStore {
    std::array<SweepForecast, kForecastSlots> slots;
    unsigned long long uses = 0;
    // The classes met last and whether each is a shape: a figure's members
    // mostly share a few classes, and often alternate between two.
    struct KnownClass {
        const CRuntimeClass* cls = nullptr;
        bool isShape = false;
    };
    std::array<KnownClass, 4> known;
    size_t nextKnown = 0;
};

bool IsShapeClass(ForecastStore& store, const CRuntimeClass* cls)
{
    for (const ForecastStore::KnownClass& k : store.known)
        if (k.cls == cls)
            return k.isShape;
    ForecastStore::KnownClass& k = store.known[store.nextKnown];
    store.nextKnown = (store.nextKnown + 1) % store.known.size();
    k.cls = cls;
    k.isShape = cls->IsDerivedFrom(RUNTIME_CLASS(CShapeObj));
    return k.isShape;
}

// Never destroyed: a scheme destroyed late at exit still finds it.
ForecastStore& TheForecastStore()
{
    static ForecastStore* const store = new ForecastStore();
    return *store;
}

void FetchForecastLines(const void* at, unsigned bytes)
{
    if (at == nullptr)
        return;
    const auto* first = static_cast<const char*>(at);
    const unsigned end = bytes + static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(at) & 63u);
    for (unsigned offset = 0; offset < end; offset += 64)
        __builtin_prefetch(first + offset);
}

// pos, unless it lies inside the record (a list keeps its first entry itself).
const void* OutsideRecord(const CDepData* record, POSITION pos)
{
    const auto* at = reinterpret_cast<const char*>(pos);
    const auto* begin = reinterpret_cast<const char*>(record);
    return at >= begin && at < begin + sizeof(CDepData) ? nullptr : at;
}

} // namespace

SweepForecast& SweepForecastFor(const CScheme* scheme, const void* start, long long level)
{
    ForecastStore& store = TheForecastStore();
    ++store.uses;
    SweepForecast* oldest = &store.slots[0];
    for (SweepForecast& slot : store.slots) {
        if (slot.scheme == scheme && slot.start == start && slot.level == level) {
            slot.lastUse = store.uses;
            ++slot.sweeps;
            return slot;
        }
        if (slot.lastUse < oldest->lastUse)
            oldest = &slot;
    }
    oldest->scheme = scheme;
    oldest->start = start;
    oldest->level = level;
    oldest->lastUse = store.uses;
    oldest->sweeps = 1;
    oldest->steps.clear();
    return *oldest;
}

void ForgetSweepForecasts(const CScheme* scheme)
{
    for (SweepForecast& slot : TheForecastStore().slots) {
        if (slot.scheme == scheme) {
            slot = SweepForecast();
        }
    }
}

SweepForecastStep ForecastStepOf(CMyObj* obj, const CDepData* record)
{
    SweepForecastStep step;
    step.obj = obj;
    step.record = record;
    step.params = record->m_params.GetData();
    step.paramBytes = static_cast<unsigned>(record->m_params.GetCount()) * sizeof(CVnt);
    step.masterBlock = OutsideRecord(record, record->m_masters.GetTailPosition());
    step.dependentBlock = OutsideRecord(record, record->m_dependents.GetTailPosition());
    if (IsShapeClass(TheForecastStore(), obj->GetRuntimeClass())) {
        const auto* shape = static_cast<const CShapeObj*>(obj);
        step.points = shape->m_pts;
        step.pointBytes = std::min<unsigned>(static_cast<unsigned>(std::max(shape->m_count, 0)) * sizeof(Ccmplx),
                                             kForecastMostPointBytes);
    }
    return step;
}

void FetchForecastStep(const SweepForecastStep& step)
{
    FetchForecastLines(step.obj, kForecastObjectBytes);
    FetchForecastLines(step.record, sizeof(CDepData));
    FetchForecastLines(step.params, step.paramBytes);
    FetchForecastLines(step.points, step.pointBytes);
    if (step.masterBlock != nullptr)
        __builtin_prefetch(step.masterBlock);
    if (step.dependentBlock != nullptr)
        __builtin_prefetch(step.dependentBlock);
}
