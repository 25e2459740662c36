#include "objects/KindRoutines.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "core/KindIds.h"
#include "objects/KindRoutineTable.def"
#include "objects/ObjectFactory.h"

namespace {

struct RoutineRow {
    RoutineTable table;
    const char* routine;
    int kind;
};

#define KVL_ROUTINE_ROW(table, routine, kind) {RoutineTable::table, #routine, kind},
constexpr RoutineRow kRoutineRows[] = {KVL_KIND_ROUTINES(KVL_ROUTINE_ROW)};
#undef KVL_ROUTINE_ROW

// The routines of one table by kind. The kinds of the program are small
// numbers, looked up for every recomputed member: those index an array, so
// a look-up is one load; any other kind goes to a map.
template <class Fn>
class KindRoutineSlots {
public:
    // Enters or replaces kind's routine.
    void Store(int kind, Fn fn)
    {
        if (IsDirect(kind))
            m_direct[static_cast<size_t>(kind)] = {fn, true};
        else
            m_others.insert_or_assign(kind, fn);
    }
    // Enters kind's routine unless the kind is there already.
    void Enter(int kind, Fn fn)
    {
        if (!IsDirect(kind)) {
            m_others.try_emplace(kind, fn);
            return;
        }
        Slot& slot = m_direct[static_cast<size_t>(kind)];
        if (!slot.present)
            slot = {fn, true};
    }
    Fn Find(int kind) const
    {
        if (IsDirect(kind))
            return m_direct[static_cast<size_t>(kind)].fn;
        const auto found = m_others.find(kind);
        return found == m_others.end() ? Fn{} : found->second;
    }

private:
    static constexpr int kDirectKinds = 1024;
    struct Slot {
        Fn fn{};
        bool present = false;
    };
    static bool IsDirect(int kind) { return kind >= 0 && kind < kDirectKinds; }

    std::array<Slot, kDirectKinds> m_direct{};
    std::unordered_map<int, Fn> m_others;
};

// Function-local so that registration from any start-up code finds them built.
KindRoutineSlots<BuildFunction>& BuildTable()
{
    static KindRoutineSlots<BuildFunction> table;
    return table;
}
KindRoutineSlots<UpdateFunction>& UpdateTable()
{
    static KindRoutineSlots<UpdateFunction> table;
    return table;
}
// The kinds whose update routine forwards to the object's own kind's.
KindRoutineSlots<bool>& ForwardingTable()
{
    static KindRoutineSlots<bool> table;
    return table;
}
unsigned long long s_updateRoutinesVersion = 0;
KindRoutineSlots<DragFunction>& DragTable()
{
    static KindRoutineSlots<DragFunction> table;
    return table;
}
KindRoutineSlots<DragFunction>& Drag2Table()
{
    static KindRoutineSlots<DragFunction> table;
    return table;
}

template <class Fn>
void Store(KindRoutineSlots<Fn>& table, int kind, Fn fn)
{
    table.Store(kind, fn);
}

template <class Fn>
Fn Find(const KindRoutineSlots<Fn>& table, int kind)
{
    return table.Find(kind);
}

// Enters kind with fn unless the kind is there already.
template <class Fn>
void Enter(KindRoutineSlots<Fn>& table, int kind, Fn fn)
{
    table.Enter(kind, fn);
}

bool Named(const RoutineRow& row, const char* name) { return std::strcmp(row.routine, name) == 0; }

} // namespace

void RegisterBuildFunction(int kind, BuildFunction fn) { Store(BuildTable(), kind, fn); }
void RegisterUpdateFunction(int kind, UpdateFunction fn)
{
    ++s_updateRoutinesVersion;
    Store(UpdateTable(), kind, fn);
    Store(ForwardingTable(), kind, false);
}

void RegisterForwardingUpdateFunction(int kind, UpdateFunction fn)
{
    RegisterUpdateFunction(kind, fn);
    Store(ForwardingTable(), kind, fn != nullptr);
}
void RegisterDragFunction(int kind, DragFunction fn) { Store(DragTable(), kind, fn); }
void RegisterDrag2Function(int kind, DragFunction fn) { Store(Drag2Table(), kind, fn); }

void RegisterKindFunctions()
{
    Enter<BuildFunction>(BuildTable(), kNoKind, nullptr);
    ++s_updateRoutinesVersion;
    Enter<UpdateFunction>(UpdateTable(), kNoKind, nullptr);
    Enter<DragFunction>(DragTable(), kNoKind, nullptr);
    Enter<DragFunction>(Drag2Table(), kNoKind, nullptr);
    // The routines of this layer; every other routine is registered by the
    // construction code that holds it.
    for (const RoutineRow& row : kRoutineRows) {
        switch (row.table) {
        case RoutineTable::Build:
            Enter<BuildFunction>(BuildTable(), row.kind,
                                 Named(row, "CreateObjectOfKind") ? &CreateObjectOfKind : nullptr);
            break;
        case RoutineTable::Update:
            Enter<UpdateFunction>(UpdateTable(), row.kind,
                                  Named(row, "KindNoOp") ? static_cast<UpdateFunction>(&KindNoOp) : nullptr);
            break;
        case RoutineTable::Drag:
            Enter<DragFunction>(DragTable(), row.kind, Named(row, "KindNoOp") ? static_cast<DragFunction>(&KindNoOp) : nullptr);
            break;
        case RoutineTable::Drag2:
            Enter<DragFunction>(Drag2Table(), row.kind, nullptr);
            break;
        }
    }
}

BuildFunction LookupBuildFunction(int kind) { return Find(BuildTable(), kind); }
UpdateFunction LookupUpdateFunction(int kind) { return Find(UpdateTable(), kind); }

UpdateFunction ResolveUpdateFunction(int depKind, int objKind)
{
    const UpdateFunction fn = Find(UpdateTable(), depKind);
    if (fn == nullptr || !Find(ForwardingTable(), depKind))
        return fn;
    // A forwarding routine reached again through the object's kind does
    // nothing either: that kind is the object's own.
    const UpdateFunction own = objKind == depKind ? nullptr : Find(UpdateTable(), objKind);
    if (own == nullptr || Find(ForwardingTable(), objKind))
        return static_cast<UpdateFunction>(&KindNoOp);
    return own;
}

unsigned long long UpdateRoutinesVersion() { return s_updateRoutinesVersion; }
DragFunction LookupDragFunction(int kind) { return Find(DragTable(), kind); }
DragFunction LookupDrag2Function(int kind) { return Find(Drag2Table(), kind); }

const char* RoutineName(RoutineTable table, int kind)
{
    for (const RoutineRow& row : kRoutineRows)
        if (row.table == table && row.kind == kind)
            return row.routine;
    return nullptr;
}

int CountTableKinds(RoutineTable table)
{
    int n = 0;
    for (const RoutineRow& row : kRoutineRows)
        if (row.table == table)
            ++n;
    return n;
}

CMyObj* RunUpdateFunction(int kind, CMyObj* obj)
{
    const UpdateFunction fn = LookupUpdateFunction(kind);
    return fn == nullptr ? obj : fn(obj);
}

CMyObj* KindNoOp(CMyObj* obj) { return obj; }

CMyObj* KindNoOp(CMyObj* obj, int /*pointIndex*/, const Ccmplx* /*point*/, int /*keyFlags*/, int /*component*/)
{
    return obj;
}
