#pragma once
// What formula objects ask of the program language, which lies above the
// text objects: the function text of a typed expression, the functions of a
// compiled program and their evaluation. Finding, keeping and naming the
// programs goes through the program-curve host (figures/ProgramCurveHost.h).
// The language binds it at start-up; unbound, no formula can be made and a
// formula evaluates to nothing.
#include "platform/CString.h"

class CNode;
class CProgram;

class FormulaLanguage {
public:
    virtual ~FormulaLanguage() = default;
    // "double <id>( double x,  double y ) { return <expression>; }" with the
    // expression's new names as parameters in order of first appearance;
    // false when the expression cannot be read.
    virtual bool BuildFunctionText(const CString& expression, CString& out) = 0;
    // The definition of function index of a compiled program, *argCount its
    // parameter count; with doublesOnly, only when the result and every
    // parameter are doubles. Null otherwise.
    virtual const CNode* FunctionAt(CProgram* program, int index, bool doublesOnly, int* argCount) = 0;
    // The function's value at the arguments within the step budget; false
    // after a run-time error, which is not reported.
    virtual bool Evaluate(CProgram* program, const CNode* function, const double* args, int count,
                          double* out) = 0;
    // Grows with every compile of the program: a definition node taken
    // before belongs to retired trees.
    virtual unsigned CompileCount(const CProgram* program) = 0;
    // The first function of that name of the compiled program: index := its
    // index. False when there is none or the program does not compile.
    virtual bool FindFunction(const CProgram* program, const CString& name, int& index) = 0;
    // The name of a definition node; empty for any other node.
    virtual CString FunctionName(const CNode* function) = 0;
};

// Null unbinds.
void SetFormulaLanguage(FormulaLanguage* language);
FormulaLanguage* GetFormulaLanguage();
