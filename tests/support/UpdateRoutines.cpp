/*
 * Swaps update routines for the length of a scope, and logs the objects the recording routines are
 * called on.
 */
#include "support/UpdateRoutines.h"

#include "objects/MyObj.h"

namespace kvltest {

RoutineScope::~RoutineScope()
{
    for (const auto& [kind, fn] : m_saved)
        RegisterUpdateFunction(kind, fn);
}

void RoutineScope::Set(int kind, UpdateFunction fn)
{
    // try_emplace keeps the first entry, so a kind set twice still gets back the routine it had
    // before the scope.
    m_saved.try_emplace(kind, LookupUpdateFunction(kind));
    RegisterUpdateFunction(kind, fn);
}

std::vector<CMyObj*>& Recomputed()
{
    // One list for the whole process; nothing here empties it between tests.
    static std::vector<CMyObj*> seen;
    return seen;
}

CMyObj* RecordUpdate(CMyObj* obj)
{
    Recomputed().push_back(obj);
    return obj;
}

CMyObj* ShiftUpdate(CMyObj* obj)
{
    Recomputed().push_back(obj);
    obj->Translate(Ccmplx(1, 0));
    return obj;
}

} // namespace kvltest
