// The program language as the host of program curves, and the plot
// statement that makes them.
#include "core/KindIds.h"
#include "figures/ProgramCurve.h"
#include "figures/ProgramCurveHost.h"
#include "language/BuiltinRoutines.h"
#include "language/ExecuteError.h"
#include "language/Executor.h"
#include "language/Node.h"
#include "language/Program.h"
#include "language/ProgramHooks.h"
#include "language/ScrGenData.h"
#include "language/TokenCodes.h"
#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"
#include "platform/ListBox.h"

namespace {

// The program's executor, made when missing; null when it cannot be.
CExecutor* CurveHostExecutor(CProgram* program)
{
    // The executor is made only when the program has none; an existing one is used as it stands,
    // even in the middle of a run.
    if (program->GetExecutor() == nullptr && !program->CreateParserExecutor())
        return nullptr;
    return program->GetExecutor();
}

// Answers what program curves ask of the language. It keeps no state: the program comes with each
// call, so one instance serves every curve. The nodes it hands out belong to the program's tables
// and are gone once those are cleared.
class LanguageCurveHost : public ProgramCurveHost {
public:
    // Turns a stored pair of indexes back into nodes: the plot statement, and the function it
    // plots. Both outputs are written only after every check has passed, so on false they keep
    // their old values.
    bool Resolve(CProgram* program, int functionIndex, int plotIndex, const CNode** plot,
                 const CNode** function) override
    {
        const CProgramTables& tables = program->m_tables;
        if (functionIndex < 0 || functionIndex >= tables.m_functions.GetCount() || plotIndex < 0)
            return false;
        // The function index is a position in m_functions, which in turn holds positions in
        // m_nodes. With m_functions = {0, 3}, function index 1 leads to the tree at m_nodes[3].
        CNode* root = tables.m_nodes.GetAt(tables.m_functions[functionIndex]);
        int n = plotIndex;
        // The count of plot nodes here must agree with OrdinalOfType in ExecPlot, which is where
        // the plot index of a new curve comes from.
        const CNode* found = root != nullptr ? root->FindNthOfType(tokPlot, n) : nullptr;
        // The plot node's m_index is the node index of the plotted function, not a position in
        // m_functions.
        if (found == nullptr || found->m_index < 0 || found->m_index >= tables.m_nodes.GetCount())
            return false;
        const CNode* plotted = tables.m_nodes.GetAt(found->m_index);
        if (plotted == nullptr)
            return false;
        *plot = found;
        *function = plotted;
        return true;
    }

    // Unlike the two point evaluations below, this one lets errors out as exceptions. A caller
    // that catches one can pass it to ReportCurrentError from its handler.
    Ccmplx Evaluate(CProgram* program, const CNode* function, double t) override
    {
        // There is no executor to name in the error here, hence the null.
        if (program->GetExecutor() == nullptr && !program->CreateParserExecutor())
            throw CExecuteError(nullptr, execerr::kNoMemoryForObject, execerr::kTooLargeRequest);
        CExecutor* executor = program->GetExecutor();
        // The running function's node is the executor's; it is put back.
        const CNode* running = executor->m_function;
        // The destructor puts the node back on a normal return and also when the callback throws.
        // Without it, a run in progress on this executor would go on with the wrong function node.
        struct Restore {
            CExecutor* e;
            const CNode* f;
            ~Restore() { e->m_function = f; }
        } restore{executor, running};
        const CExecutor::Callback callback = executor->SelectCallback(function);
        return callback(executor, t);
    }

    // Gives the node only if it is a definition of a function that takes one point and returns
    // resultType; null in every other case, an uncompiled program included.
    const CNode* PointFunction(CProgram* program, int nodeIndex, int resultType) override
    {
        const CProgramTables& tables = program->m_tables;
        if (!program->m_compiled || nodeIndex < 0 || nodeIndex >= tables.m_nodes.GetCount())
            return nullptr;
        const CNode* node = tables.m_nodes.GetAt(nodeIndex);
        // The result type comes first, then the parameter types: {vntDouble, vntPoint} asks for a
        // function of a point that returns a double.
        CVec<int> signature;
        signature.Add(resultType);
        signature.Add(vntPoint);
        return node != nullptr && node->m_type == tokFunctionDef && node->HasSignature(signature) ? node : nullptr;
    }

    // An execution error becomes a plain false and is not reported; other exceptions pass through.
    // The value in out counts only when the result is true.
    bool EvaluateAtPoint(CProgram* program, const CNode* function, const Ccmplx& z, Ccmplx& out) override
    {
        CExecutor* executor = CurveHostExecutor(program);
        if (executor == nullptr)
            return false;
        try {
            executor->EvaluateAtPoint(function, z, out);
            return true;
        } catch (CExecuteError&) {
            return false;
        }
    }

    bool EvaluatePointFunction(CProgram* program, const CNode* function, const Ccmplx& z, int& out) override
    {
        CExecutor* executor = CurveHostExecutor(program);
        if (executor == nullptr)
            return false;
        try {
            // The assignment happens after the evaluation has returned, so an error leaves out as
            // it was.
            out = executor->EvaluatePointFunction(function, z);
            return true;
        } catch (CExecuteError&) {
            return false;
        }
    }

    bool HasExecutor(CProgram* program) override { return program->GetExecutor() != nullptr; }

    // Makes no executor of its own: without one, out is left untouched. HasExecutor lets a caller
    // tell that case from an empty argument list.
    void EvaluateArguments(CProgram* program, const CNode* plot, CVec<CVnt>& out) override
    {
        if (program->GetExecutor() != nullptr)
            program->GetExecutor()->EvaluateToVector(plot->m_right, out);
    }

    // Goes through the program instead of its executor, so it does not depend on HasExecutor.
    void EvaluateArgumentsUsing(CProgram* program, const CNode* plot, int g, CVec<CVnt>& out) override
    {
        program->EvaluateList(plot->m_right, g, out);
    }

    // The values keep the order of the variable table, so element i is the one that SetGlobal
    // addresses with index i.
    void CopyGlobals(CProgram* program, CVec<CVnt>& out) override
    {
        out.RemoveAll();
        const CNamedVarVec<CVnt>& variables = program->m_tables.m_variables;
        for (int i = 0; i < variables.GetCount(); ++i)
            out.Add(variables[i].m_value);
    }

    // An index outside the table is ignored, so values saved from a longer table can be put back
    // one by one.
    void SetGlobal(CProgram* program, int i, const CVnt& value) override
    {
        CNamedVarVec<CVnt>& variables = program->m_tables.m_variables;
        if (i >= 0 && i < variables.GetCount())
            variables[i].m_value = value;
    }

    int ListGlobals(CProgram* program, CListBox& box) override { return program->ListGlobals(&box); }

    // The result is the number of rows added, not the size of the box: 5 rows before and 8 after
    // give 3.
    int ListPlotData(const CNode* plot, const CVec<CVnt>& values, CListBox& box) override
    {
        const int before = box.GetCount();
        plot->ListPlotData(&box, values);
        return box.GetCount() - before;
    }

    // The program comes back without being retained. While it has no users, the next lookup
    // through FindOrCreateProgram may delete it, so a caller that keeps it must call Retain first.
    CProgram* FindCompiled(const CString& name, const CString& text, const CString& joined) override
    {
        CProgram* program = FindOrCreateProgram(name, text, joined);
        if (program == nullptr)
            return nullptr;
        // A drawing's program runs within the step budget.
        if (!program->m_compiled && !program->Compile(RunLimit::StepBudget)) {
            // The lookup has already registered the program, so a failed compile must take it out
            // again. That sweep deletes the program, so the pointer must not be used after it.
            // With users left, it stays registered.
            if (program->GetUserCount() == 0)
                RemoveUnusedPrograms();
            return nullptr;
        }
        return program;
    }

    // Each Retain needs its own Release; the last Release may delete the program.
    void Retain(CProgram* program) override { RetainProgram(program); }
    void Release(CProgram* program) override { ReleaseProgram(program); }

    void GetTexts(CProgram* program, CString& name, CString& text, CString& joined) override
    {
        name = program->m_name;
        text = program->m_text;
        joined = program->m_joinedText;
    }

    // Must be called from inside a catch handler: the bare throw raises the exception being
    // handled once more, and with none in flight the process would terminate. True means an
    // execution error was reported; for any other exception the caller still has its own to deal
    // with.
    bool ReportCurrentError() override
    {
        try {
            throw;
        } catch (CExecuteError& error) {
            error.Report();
            return true;
        } catch (...) {
            return false;
        }
    }

    // The program's text goes to the generator's side file named after the
    // program.
    bool ProgramFileOf(CScrGenData* writer, CProgram* program, CString& quotedPath) override
    {
        if (writer == nullptr || program == nullptr)
            return false;
        return writer->WriteProgramSideFile(program->m_name, CScrGenData::SideFileTextOf(program), quotedPath);
    }
};

LanguageCurveHost s_curveHost;

// plot( f, N, a0, b0, ... ): a graph of a real function or a curve of a
// point function, bound to the function holding the statement.
void ExecPlot(CExecutor& executor, const CNode& node)
{
    CProgram* program = executor.GetProgram();
    CProgramTables* tables = executor.GetTables();
    // The statement's m_index names the plotted function by node index. An index out of range is
    // treated like a function of the wrong type.
    const CNode* function =
        node.m_index >= 0 && node.m_index < tables->m_nodes.GetCount() ? tables->m_nodes.GetAt(node.m_index) : nullptr;
    if (function == nullptr || (function->m_valueType != vntDouble && function->m_valueType != vntPoint))
        throw CExecuteError(&executor, execerr::kUnplottable, execerr::kBadSignature);
    // Looks for the function whose tree contains this very node. The count starts again at 0 for
    // each function, so the pair found is local to its function and is what Resolve takes later. A
    // statement inside the third function gets function index 2.
    int functionIndex = -1;
    int plotIndex = 0;
    for (int i = 0; i < tables->m_functions.GetCount() && functionIndex < 0; ++i) {
        int count = 0;
        if (node.OrdinalOfType(tables->m_nodes.GetAt(tables->m_functions[i]), count)) {
            functionIndex = i;
            plotIndex = count;
        }
    }
    // A curve is bound to the function holding its plot statement; one
    // outside every function could never be made again.
    if (functionIndex < 0)
        throw CExecuteError(&executor, execerr::kUnplottable, execerr::kBadSignature);
    // A double result gives a graph (kFunction), a point result a curve (kCurve); the check above
    // has excluded other types.
    const int kind = function->m_valueType == vntDouble ? kFunction : kCurve;
    CProgMulPol* curve = CreateProgramCurve(program, function, functionIndex, plotIndex, kind);
    if (curve == nullptr)
        throw CExecuteError(&executor, execerr::kNoMemoryForObject, execerr::kTooLargeRequest);
    // The function and the arguments must be in place before the sampling, and the old components
    // gone, so that only the new samples remain.
    try {
        curve->m_function = function;
        executor.EvaluateToVector(node.m_right, curve->m_arguments);
        curve->RemoveAllCompos();
        curve->SampleIntervals();
    } catch (...) {
        // The curve is not in a drawing yet, so nobody else would delete it. The bare throw passes
        // the same exception on.
        curve->Delete();
        throw;
    }
    // A drawing already set on the curve wins over the active one.
    CDrawingBase* doc = curve->m_doc != nullptr ? curve->m_doc : GetActiveDrawing();
    curve->m_doc = doc;
    if (doc != nullptr)
        doc->AddObject(curve);
    curve->RecalcExtent();
    curve->Update(false);
}

} // namespace

// Must run at start-up, before a plot statement is executed or a curve needs its program. The host
// is a static object, so the address handed over stays valid while the process runs.
void BindProgramCurves()
{
    SetProgramCurveHost(&s_curveHost);
    SetStatementRoutine(tokPlot, &ExecPlot);
    // The caller chooses objects by kind, not by class, so the cast makes sure of the class; other
    // objects are passed over.
    SetProgramCurveRecompute([](CMyObj* obj) {
        if (auto* curve = dynamic_cast<CProgMulPol*>(obj))
            curve->Recompute();
    });
}
