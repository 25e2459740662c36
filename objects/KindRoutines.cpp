#include "objects/KindRoutines.h"

#include <cstring>
#include <unordered_map>

#include "core/KindIds.h"
#include "objects/ObjectFactory.h"

namespace {

struct RoutineRow {
    RoutineTable table;
    const char* routine;
    int kind;
};

constexpr RoutineRow kRoutineRows[] = {
#define KVL_ROUTINE(table, routine, kind) {RoutineTable::table, #routine, kind},
#include "objects/KindRoutineTable.def"
#undef KVL_ROUTINE
};

// Function-local so that registration from any start-up code finds them built.
std::unordered_map<int, BuildFunction>& BuildTable()
{
    static std::unordered_map<int, BuildFunction> table;
    return table;
}
std::unordered_map<int, UpdateFunction>& UpdateTable()
{
    static std::unordered_map<int, UpdateFunction> table;
    return table;
}
std::unordered_map<int, DragFunction>& DragTable()
{
    static std::unordered_map<int, DragFunction> table;
    return table;
}
std::unordered_map<int, DragFunction>& Drag2Table()
{
    static std::unordered_map<int, DragFunction> table;
    return table;
}

template <class Fn>
void Store(std::unordered_map<int, Fn>& table, int kind, Fn fn)
{
    table.insert_or_assign(kind, fn);
}

template <class Fn>
Fn Find(const std::unordered_map<int, Fn>& table, int kind)
{
    const auto found = table.find(kind);
    return found == table.end() ? nullptr : found->second;
}

// Enters kind with fn unless the kind is there already.
template <class Fn>
void Enter(std::unordered_map<int, Fn>& table, int kind, Fn fn)
{
    table.try_emplace(kind, fn);
}

bool Named(const RoutineRow& row, const char* name) { return std::strcmp(row.routine, name) == 0; }

} // namespace

void RegisterBuildFunction(int kind, BuildFunction fn) { Store(BuildTable(), kind, fn); }
void RegisterUpdateFunction(int kind, UpdateFunction fn) { Store(UpdateTable(), kind, fn); }
void RegisterDragFunction(int kind, DragFunction fn) { Store(DragTable(), kind, fn); }
void RegisterDrag2Function(int kind, DragFunction fn) { Store(Drag2Table(), kind, fn); }

void RegisterKindFunctions()
{
    Enter<BuildFunction>(BuildTable(), kNoKind, nullptr);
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
