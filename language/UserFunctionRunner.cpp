/*
 * Runs the program function bound to a user tool and returns its value, registered as a hook so
 * that the calling code needs no knowledge of the executor.
 */
#include "language/UserFunctionRunner.h"

#include "kinds/UserToolHooks.h"
#include "language/ExecuteError.h"
#include "language/Executor.h"
#include "language/Node.h"
#include "language/Program.h"
#include "objects/ProgAux.h"

namespace {

bool RunUserToolFunction(CProgAux* binding, const CVec<CVnt>& args, CVnt& result)
{
    CProgram* program = binding != nullptr ? binding->m_program : nullptr;
    const CFunNode* function = program != nullptr ? binding->CurrentFunctionNode() : nullptr;
    if (function == nullptr)
        return false;
    // The executor is created on first need and then found again through the program.
    if (program->GetExecutor() == nullptr && !program->CreateParserExecutor())
        return false;
    CExecutor* executor = program->GetExecutor();
    try {
        // A budgeted call: an endless function ends with a run-time error.
        executor->EvaluateCall(function, args.GetData(), args.GetCount(), result);
        return true;
    } catch (CExecuteError& error) {
        // A run-time error stops here; the caller sees only false.
        error.Report();
        return false;
    }
}

} // namespace

void BindUserFunctionRunner() { SetUserFunctionRunner(&RunUserToolFunction); }
