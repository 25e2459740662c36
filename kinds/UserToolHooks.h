#pragma once
// What the user-tool routines ask of the layers above them: the current
// user tool's program binding and the values its current stage was given
// (the tools live in the view, their records in the language), and a run of
// the tool's function (the language's executor). Start-up binds both;
// unbound, no tool is a user tool and no function runs.
#include "core/Vec.h"
#include "core/Vnt.h"

class CMyObj;
class CProgAux;

struct UserToolSource {
    // The program binding of the current tool when it is a user tool; null
    // otherwise. The binding stays the tool's.
    CProgAux* (*currentBinding)() = nullptr;
    // The values of the current stage of that tool (position 0 is the
    // stage's own kind); null when there are none.
    const CVec<CVnt>* (*currentStageValues)() = nullptr;
};
void SetUserToolSource(const UserToolSource& source);
const UserToolSource& GetUserToolSource();

// Runs the binding's function with args within the executor's step budget:
// true and result := its value; false after a run-time error, which has
// been reported.
using UserFunctionRunner = bool (*)(CProgAux* binding, const CVec<CVnt>& args, CVnt& result);
void SetUserFunctionRunner(UserFunctionRunner runner);
UserFunctionRunner GetUserFunctionRunner();
