#include "objects/SweepForecast.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "objects/DepData.h"
#include "objects/ShapeObj.h"

namespace {

// The lines of an object a visit reads: every object of the model is a few
// hundred bytes long, and its routine reads fields all over it.
constexpr unsigned kForecastObjectBytes = 448;
// A long point array is read in order, which the hardware fetches itself.
constexpr unsigned kForecastMostPointBytes = 1024;

// The classes met last and whether each is a shape: a figure's members
// mostly share a few classes, and often alternate between two.
struct ForecastClasses {
    struct KnownClass {
        const CRuntimeClass* cls = nullptr;
        bool isShape = false;
    };
    std::array<KnownClass, 4> known;
    size_t nextKnown = 0;
};

bool IsShapeClass(ForecastClasses& store, const CRuntimeClass* cls)
{
    for (const ForecastClasses::KnownClass& k : store.known)
        if (k.cls == cls)
            return k.isShape;
    ForecastClasses::KnownClass& k = store.known[store.nextKnown];
    store.nextKnown = (store.nextKnown + 1) % store.known.size();
    k.cls = cls;
    k.isShape = cls->IsDerivedFrom(RUNTIME_CLASS(CShapeObj));
    return k.isShape;
}

ForecastClasses& TheForecastClasses()
{
    static ForecastClasses classes;
    return classes;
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

SweepForecastStep ForecastStepOf(CMyObj* obj, const CDepData* record)
{
    SweepForecastStep step;
    step.obj = obj;
    step.record = record;
    step.params = record->m_params.GetData();
    step.paramBytes = static_cast<unsigned>(record->m_params.GetCount()) * sizeof(CVnt);
    step.masterBlock = OutsideRecord(record, record->m_masters.GetTailPosition());
    step.dependentBlock = OutsideRecord(record, record->m_dependents.GetTailPosition());
    if (IsShapeClass(TheForecastClasses(), obj->GetRuntimeClass())) {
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
