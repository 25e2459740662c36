#pragma once
// A registered program kept for the length of a benchmark: made from its text
// under a name and retained, let go when the benchmark ends.
#include "core/Vnt.h"
#include "language/Executor.h"
#include "language/Program.h"

struct BenchProgram {
    BenchProgram(const char* name, const char* text) : program(FindOrCreateProgram(name, text, ""))
    {
        RetainProgram(program);
    }
    ~BenchProgram() { ReleaseProgram(program); }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // Compiles it and runs its function of that name once without
    // arguments; false when it does not compile or has no such function.
    bool RunOnce(const char* function)
    {
        int index = -1;
        if (!program->Compile() || !program->FindFunctionByName(function, index))
            return false;
        CVnt result;
        program->GetExecutor()->EvaluateCall(program->GetFunctionNode(index), nullptr, 0, result);
        return true;
    }

    CProgram* program;
};
