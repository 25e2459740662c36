#pragma once
// What program curves and scripted transformations ask of the program
// language, which lies above the figures: finding the plotted function or a
// function of a point, running it, the plot statement's arguments and the
// program's global values, and the program's texts. The language binds its
// host at start-up; unbound, a curve has no program to run and stays as it
// is, and a scripted map maps nothing.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

class CListBox;
class CNode;
class CProgram;
class CScrGenData;

class ProgramCurveHost {
public:
    virtual ~ProgramCurveHost() = default;

    // plot := the plotIndex-th plot statement inside function functionIndex
    // of the program, function := the function it plots; false when there
    // is no such statement.
    virtual bool Resolve(CProgram* program, int functionIndex, int plotIndex, const CNode** plot,
                         const CNode** function) = 0;
    // The curve point at t through the program's executor, with its step
    // budget: (t, f(t)) for a real function, the point of a point function.
    // A run-time error is thrown.
    virtual Ccmplx Evaluate(CProgram* program, const CNode* function, double t) = 0;
    virtual bool HasExecutor(CProgram* program) = 0;
    // The values of the plot statement's arguments; of those that read
    // global variable g only (the others keep their places).
    virtual void EvaluateArguments(CProgram* program, const CNode* plot, CVec<CVnt>& out) = 0;
    virtual void EvaluateArgumentsUsing(CProgram* program, const CNode* plot, int g, CVec<CVnt>& out) = 0;
    // The program's global values, in order; global i := value.
    virtual void CopyGlobals(CProgram* program, CVec<CVnt>& out) = 0;
    virtual void SetGlobal(CProgram* program, int i, const CVnt& value) = 0;
    // The program's executor runs again the top-level statements that
    // compute, within the step budget, so that values derived from the
    // globals follow them; false when it has no executor or the run failed
    // (the failure is reported).
    virtual bool RunSelected(CProgram* program) = 0;
    // The "GLOBALS" and "PLOTDATA" rows; each the number of rows added.
    virtual int ListGlobals(CProgram* program, CListBox& box) = 0;
    virtual int ListPlotData(const CNode* plot, const CVec<CVnt>& values, CListBox& box) = 0;
    // The registered program of these texts (made when missing), compiled
    // now when it is not; null when it cannot be had or does not compile.
    virtual CProgram* FindCompiled(const CString& name, const CString& text, const CString& joined) = 0;
    virtual void Retain(CProgram* program) = 0;
    virtual void Release(CProgram* program) = 0;
    virtual void GetTexts(CProgram* program, CString& name, CString& text, CString& joined) = 0;
    // The function whose definition is node nodeIndex of the program when
    // it takes one point and returns resultType (a CVnt type code); null
    // otherwise.
    virtual const CNode* PointFunction(CProgram* program, int nodeIndex, int resultType) = 0;
    // The function's value at z, within the step budget: the point result,
    // or the int result. False after a run-time error, which is not
    // reported (a map meets it at every sampled point).
    virtual bool EvaluateAtPoint(CProgram* program, const CNode* function, const Ccmplx& z, Ccmplx& out) = 0;
    virtual bool EvaluatePointFunction(CProgram* program, const CNode* function, const Ccmplx& z, int& out) = 0;
    // Reports the error being handled (inside a catch) as the language
    // reports run-time errors; false when it is none of the language's.
    virtual bool ReportCurrentError() = 0;
    // The quoted program file the code writer stores the program in; false
    // when the writer keeps none.
    virtual bool ProgramFileOf(CScrGenData* writer, CProgram* program, CString& quotedPath) = 0;
};

// Null unbinds.
void SetProgramCurveHost(ProgramCurveHost* host);
ProgramCurveHost* GetProgramCurveHost();
