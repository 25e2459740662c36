#include "objects/SweepForecast.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "objects/DepData.h"
#include "objects/ShapeObj.h"

namespace {

// The lines of an object other than a shape a visit reads: every object of
// the model is a few hundred bytes long, and its routine reads fields all
// over it.
constexpr unsigned kForecastObjectBytes = 448;
// What a shape's classes add to it that their routines read (a point's
// mark size).
constexpr unsigned kForecastShapeTailBytes = 48;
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

std::uintptr_t LineOf(const void* at) { return reinterpret_cast<std::uintptr_t>(at) / 64; }

// Bit i for each line of [at, at + bytes) that lies i lines after the line
// of obj (none beyond the sixteenth).
std::uint16_t LinesOf(const void* obj, const void* at, std::size_t bytes)
{
    std::uint16_t mask = 0;
    const std::uintptr_t first = LineOf(obj);
    const auto* begin = static_cast<const char*>(at);
    for (std::uintptr_t line = LineOf(begin); line <= LineOf(begin + bytes - 1); ++line)
        if (line >= first && line - first < 16)
            mask = static_cast<std::uint16_t>(mask | (1u << (line - first)));
    return mask;
}

// The lines of a shape that its routine and its rectangle read: the box,
// the scheme, the pen, the points and what its class adds at the end.
std::uint16_t ShapeLines(const CShapeObj* shape)
{
    const CMyObj* obj = shape;
    return static_cast<std::uint16_t>(LinesOf(obj, obj, 8) | LinesOf(obj, &obj->m_kind, sizeof obj->m_kind) |
                                      LinesOf(obj, &obj->m_a, 2 * sizeof(Ccmplx)) |
                                      LinesOf(obj, &obj->m_scheme, sizeof obj->m_scheme) |
                                      LinesOf(obj, &shape->m_pen, sizeof shape->m_pen) |
                                      LinesOf(obj, &shape->m_count, sizeof shape->m_count) |
                                      LinesOf(obj, &shape->m_pts, sizeof shape->m_pts + kForecastShapeTailBytes));
}

// The lines a visit reads of an object depend only on where in its first
// line the object starts: worked out once for each of the 64 places, for
// shapes and for the other objects.
struct ObjectLineMasks {
    std::array<std::uint16_t, 64> masks{};
    std::array<bool, 64> known{};
};

template <class Obj, std::uint16_t (*Lines)(const Obj*)>
std::uint16_t LinesAt(ObjectLineMasks& store, const Obj* obj)
{
    const auto at = static_cast<size_t>(reinterpret_cast<std::uintptr_t>(obj) & 63u);
    if (!store.known[at]) {
        store.masks[at] = Lines(obj);
        store.known[at] = true;
    }
    return store.masks[at];
}

std::uint16_t OtherObjectLines(const CMyObj* obj) { return LinesOf(obj, obj, kForecastObjectBytes); }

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
    step.params = record->m_params.GetData();
    step.paramBytes = static_cast<std::uint16_t>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(record->m_params.GetCount(), 0)) * sizeof(CVnt), 1024));
    step.masterBlock = OutsideRecord(record, record->m_masters.GetTailPosition());
    step.dependentBlock = OutsideRecord(record, record->m_dependents.GetTailPosition());
    if (IsShapeClass(TheForecastClasses(), obj->GetRuntimeClass())) {
        const auto* shape = static_cast<const CShapeObj*>(obj);
        step.points = shape->m_pts;
        step.pointBytes = static_cast<std::uint16_t>(std::min<unsigned>(
            static_cast<unsigned>(std::max(shape->m_count, 0)) * sizeof(Ccmplx), kForecastMostPointBytes));
        thread_local ObjectLineMasks shapes;
        step.objectLines = LinesAt<CShapeObj, ShapeLines>(shapes, shape);
    } else {
        thread_local ObjectLineMasks others;
        step.objectLines = LinesAt<CMyObj, OtherObjectLines>(others, obj);
    }
    return step;
}

void FetchForecastStep(const CMyObj* obj, const CDepData* record, const SweepForecastStep& step)
{
    const auto* line = reinterpret_cast<const char*>(LineOf(obj) * 64);
    for (unsigned lines = step.objectLines; lines != 0; lines &= lines - 1)
        __builtin_prefetch(line + 64 * __builtin_ctz(lines));
    // The record's lines: a loop of a constant count, unrolled; the last
    // line too, the record not being aligned to lines.
    const auto* at = reinterpret_cast<const char*>(record);
    for (size_t offset = 0; offset < sizeof(CDepData); offset += 64)
        __builtin_prefetch(at + offset);
    __builtin_prefetch(at + sizeof(CDepData) - 1);
    FetchForecastLines(step.params, step.paramBytes);
    FetchForecastLines(step.points, step.pointBytes);
    if (step.masterBlock != nullptr)
        __builtin_prefetch(step.masterBlock);
    if (step.dependentBlock != nullptr)
        __builtin_prefetch(step.dependentBlock);
}
