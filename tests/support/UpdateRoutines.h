#pragma once
// Update routines for tests: installed for one test only, and routines that
// record which objects they recompute.
#include <map>
#include <vector>

#include "objects/KindRoutines.h"

class CMyObj;

namespace kvltest {

// Installs routines for kinds and puts the previous ones back when it goes.
class RoutineScope {
public:
    RoutineScope() = default;
    ~RoutineScope();
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;
    void Set(int kind, UpdateFunction fn);

private:
    std::map<int, UpdateFunction> m_saved;
};

// What the recording update routines saw, in order.
std::vector<CMyObj*>& Recomputed();
// Records obj and returns it.
CMyObj* RecordUpdate(CMyObj* obj);
// Records obj and moves it by (1, 0) so its rectangle changes.
CMyObj* ShiftUpdate(CMyObj* obj);

} // namespace kvltest
