/*
 * Compiles a text as a named program, runs its function s and picks up the curve from the
 * drawing's object list. The program is retained from before the compile until the curve has been
 * found.
 */
#include "support/ProgramCurvePlot.h"

#include <gtest/gtest.h>

#include "figures/ProgramCurve.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/DrawingBase.h"

CProgMulPol* PlotProgramCurve(CDrawingBase* doc, const char* programName, const std::string& text)
{
    CProgram* program = FindOrCreateProgram(CString(programName), CString(text.c_str()), CString());
    EXPECT_NE(program, nullptr);
    if (program == nullptr)
        return nullptr;
    RetainProgram(program);
    const bool compiled = program->m_compiled || program->Compile();
    EXPECT_TRUE(compiled) << text << " " << LastErrorText.ToUtf8();
    int index = -1;
    CProgMulPol* curve = nullptr;
    if (compiled && program->FindFunctionByName(CString("s"), index)) {
        CVnt result;
        program->GetExecutor()->EvaluateCall(program->GetFunctionNode(index), nullptr, 0, result);
        // The walk goes on to the tail without a break, so a later curve replaces an earlier one
        // and the last in the list is returned.
        for (POSITION pos = doc->m_objects.GetHeadPosition(); pos != nullptr;)
            if (auto* c = dynamic_cast<CProgMulPol*>(doc->m_objects.GetNext(pos)))
                curve = c;
    }
    // The curve holds the program from now on.
    ReleaseProgram(program);
    return curve;
}
