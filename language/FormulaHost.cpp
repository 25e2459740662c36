// The program language as formula objects use it: the function text of a
// typed expression, read with the colouring lexer of the global program, and
// the functions of compiled programs with their evaluation.
#include "language/FormulaHost.h"

#include <cmath>

#include "core/SmallUtilities.h"
#include "language/ExecuteError.h"
#include "language/Executor.h"
#include "language/Node.h"
#include "language/Program.h"
#include "language/TokenCodes.h"
#include "textobjects/FormulaLanguage.h"

namespace {

// Holds no state of its own: the methods work on the program passed in, except BuildFunctionText,
// which borrows the parser of the global program. A failure comes back as false, null or an empty
// value, so callers need no handler for run-time errors.
class LanguageFormulaHost : public FormulaLanguage {
public:
    // Reads the expression once to collect its unknown names, then wraps it in a function with a
    // random name. If a and x are unknown, "a*x" becomes "double", the name, "( double a,  double
    // x) { return a*x; }". False means that there is no parser or that the source could not be
    // attached.
    bool BuildFunctionText(const CString& expression, CString& out) override
    {
        CProgram* global = GetGlobalProgram();
        CParser* parser = global != nullptr ? global->GetParser() : nullptr;
        if (parser == nullptr)
            return false;
        parser->Reset();
        // Left-over parameters or locals would classify as known names and so be missing from the
        // new parameter list.
        parser->m_params.RemoveAll();
        parser->m_locals.RemoveAll();
        if (!parser->AttachSource(expression))
            return false;
        CVec<CString> names;
        // Names the language knows (functions, words, built-ins, constants,
        // kind names, names met before) are not parameters.
        for (int token = parser->NextToken(); token != tokEnd; token = parser->NextToken()) {
            if (token == tokNewName) {
                // Once added, the name reads as a parameter at its next occurrence, so names gets
                // it only once and "x*x" yields one parameter.
                parser->FindParameter();
                names.Add(parser->GetLastName());
            }
        }
        parser->CloseSource();
        // The names must not stay behind as known parameters for the next user of this shared
        // parser.
        parser->m_params.RemoveAll();
        out = "double ";
        AppendRandomId(4, 4, out);
        out += "(";
        for (int i = 0; i < names.GetCount(); ++i)
            out += " double " + names[i] + ", ";
        // Cuts the ", " after the last parameter; with no names there is nothing to cut and the
        // list stays "()".
        if (!names.IsEmpty())
            out.Delete(out.GetLength() - 2);
        out += ") { return " + expression + "; }";
        return true;
    }

    const CNode* FunctionAt(CProgram* program, int index, bool doublesOnly, int* argCount) override
    {
        // index counts within m_functions, whose entries are themselves indexes into m_nodes; the
        // bounds test must come before both look-ups.
        if (program == nullptr || !program->m_compiled || index < 0 || index >= program->GetFunctionCount())
            return nullptr;
        const CProgramTables& tables = program->m_tables;
        const auto* node = dynamic_cast<const CFunNode*>(tables.m_nodes.GetAt(tables.m_functions[index]));
        if (node == nullptr)
            return nullptr;
        if (doublesOnly && !TakesAndGivesDoubles(*node))
            return nullptr;
        if (argCount != nullptr)
            *argCount = HasNoParameters(*node) ? 0 : node->m_paramCount;
        return node;
    }

    bool Evaluate(CProgram* program, const CNode* function, const double* args, int count, double* out) override
    {
        if (program == nullptr || function == nullptr)
            return false;
        // The executor is made at the first evaluation and then used again by later ones.
        if (program->GetExecutor() == nullptr && !program->CreateParserExecutor())
            return false;
        CVec<CVnt> values;
        for (int i = 0; i < count; ++i)
            values.Add(CVnt(args[i]));
        // EvaluateCall lets run-time errors through, so they are turned into false here. On each
        // failing path *out keeps its old value.
        try {
            CVnt result;
            program->GetExecutor()->EvaluateCall(function, values.GetData(), count, result);
            // Only a number counts as success: a void function leaves the empty value, and a point
            // or list result is refused as well.
            if (result.GetType() != vntDouble && result.GetType() != vntInt)
                return false;
            *out = result.GetReal();
            return true;
        } catch (CExecuteError&) {
            return false;
        }
    }

    unsigned CompileCount(const CProgram* program) override
    {
        return program != nullptr ? program->GetCompileCount() : 0;
    }

    bool FindFunction(const CProgram* program, const CString& name, int& index) override
    {
        return program != nullptr && program->m_compiled && program->FindFunctionByName(name, index);
    }

    CString FunctionName(const CNode* function) override
    {
        const auto* definition = dynamic_cast<const CFunNode*>(function);
        return definition != nullptr ? definition->m_name : CString();
    }

private:
    // A function without parameters gives a double from nothing, which
    // counts as taking doubles only.
    static bool TakesAndGivesDoubles(const CNode& node)
    {
        int n = 0;
        return node.IsDoubleFunction(n) || (node.m_valueType == vntDouble && HasNoParameters(node));
    }

    // The parameter list of such a function holds one unnamed entry.
    static bool HasNoParameters(const CNode& node)
    {
        CVec<int> signature;
        node.GetSignature(signature);
        return signature.GetCount() == 2 && signature[1] == kTypeNoParameters;
    }
};

// Static storage keeps the object alive after BindFormulaLanguage has handed out its address.
LanguageFormulaHost s_formulaHost;

} // namespace

void BindFormulaLanguage() { SetFormulaLanguage(&s_formulaHost); }
