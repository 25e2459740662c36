#pragma once
// Bytes as the text of a program, compiled and run into a drawing of its own
// as a program the drawing holds is: under the step budget, with strings and
// lists bounded. Whatever the text, it compiles and runs, or ends with one
// compile or run-time error; the drawing it leaves is stored and reads back.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "LoadDrawingBytes.h"
#include "document/KorvalineDoc.h"
#include "language/ExecutorLimits.h"
#include "language/Program.h"
#include "shell/ActiveObjects.h"

// Small bounds keep each input quick: a loop that never ends stops within
// this many steps.
struct SmallRunBounds {
    SmallRunBounds()
    {
        s_programStepBudget = std::min<std::int64_t>(s_programStepBudget, 200000);
        s_maxStringLength = std::min<std::int64_t>(s_maxStringLength, 1 << 16);
        s_maxListLength = std::min(s_maxListLength, 1 << 14);
    }
    ~SmallRunBounds()
    {
        s_programStepBudget = m_steps;
        s_maxStringLength = m_string;
        s_maxListLength = m_list;
    }
    SmallRunBounds(const SmallRunBounds&) = delete;
    SmallRunBounds& operator=(const SmallRunBounds&) = delete;

private:
    std::int64_t m_steps = s_programStepBudget;
    std::int64_t m_string = s_maxStringLength;
    int m_list = s_maxListLength;
};

// False when the drawing the program left cannot be read back.
inline bool RunProgramBytes(std::span<const BYTE> bytes)
{
    const SmallRunBounds bounds;
    CKorvalineDoc doc;
    doc.OnNewDocument();
    SetActiveDrawingDoc(&doc);
    const std::unique_ptr<CProgram> program(
        NewProgram(CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())),
                   CString("fuzz")));
    program->Compile(RunLimit::StepBudget);
    if (CProgram* global = GetGlobalProgram(); global != nullptr && global->GetExecutor() != nullptr)
        global->GetExecutor()->Reset();
    const std::vector<BYTE> stored = StoreDrawingAgain(doc);
    SetActiveDrawingDoc(nullptr);
    CKorvalineDoc again;
    return LoadDrawingBytes(again, stored) && again.m_objects.GetCount() == doc.m_objects.GetCount();
}
