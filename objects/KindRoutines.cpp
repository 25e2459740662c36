#include "objects/KindRoutines.h"

#include <unordered_map>

namespace {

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
    if (fn == nullptr)
        table.erase(kind);
    else
        table.insert_or_assign(kind, fn);
}

template <class Fn>
Fn Find(const std::unordered_map<int, Fn>& table, int kind)
{
    const auto found = table.find(kind);
    return found == table.end() ? nullptr : found->second;
}

} // namespace

void RegisterBuildFunction(int kind, BuildFunction fn) { Store(BuildTable(), kind, fn); }
void RegisterUpdateFunction(int kind, UpdateFunction fn) { Store(UpdateTable(), kind, fn); }
void RegisterDragFunction(int kind, DragFunction fn) { Store(DragTable(), kind, fn); }
void RegisterDrag2Function(int kind, DragFunction fn) { Store(Drag2Table(), kind, fn); }

BuildFunction LookupBuildFunction(int kind) { return Find(BuildTable(), kind); }
UpdateFunction LookupUpdateFunction(int kind) { return Find(UpdateTable(), kind); }
DragFunction LookupDragFunction(int kind) { return Find(DragTable(), kind); }
DragFunction LookupDrag2Function(int kind) { return Find(Drag2Table(), kind); }

CMyObj* RunUpdateFunction(int kind, CMyObj* obj)
{
    const UpdateFunction fn = LookupUpdateFunction(kind);
    return fn == nullptr ? obj : fn(obj);
}
