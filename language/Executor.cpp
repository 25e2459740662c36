// The executor's entries, its state and the code it keeps.
#include "language/Executor.h"

#include <exception>
#include <new>

#include "language/BuiltinRoutines.h"
#include "language/ExecTranslate.h"
#include "language/ExecValues.h"
#include "language/ExecuteError.h"
#include "language/ExecutorLimits.h"
#include "language/LastError.h"
#include "language/Node.h"
#include "language/ProgramTables.h"
#include "language/TokenCodes.h"
#include "objects/MyObj.h"

CProgram* s_currentProgram = nullptr;

namespace {

// Entries started from inside a run (a built-in evaluating a curve that
// evaluates ...) nest at most this deep.
constexpr int kMaxNestedEntries = 200;

// The node codes whose statements RunSelected runs.
bool Computes(const CNode* node)
{
    // One of these codes anywhere in the tree is enough; RunSelected skips a statement that has
    // none of them.
    static const int codes[] = {tokPlus, tokMinus, tokTimes, tokDivide, tokModulo,
                                tokBuiltin, tokMath, tokBuildList, tokSetMatrixInit};
    for (const int code : codes)
        if (node->ContainsType(code))
            return true;
    return false;
}

bool ReadsVariable(const CNode* node, int g) { return const_cast<CNode*>(node)->FindNode(tokGlobal, g) != nullptr; }

} // namespace

// Brackets every entry: the step budget starts with the outermost one, and an
// entry leaves the frames it found as they were (on an error the stack too).
class CExecutor::Entry {
public:
    Entry(CExecutor& executor, bool budgeted) : m_ex(executor)
    {
        // All that can throw comes before the depth is raised: a constructor that throws gets no
        // destructor call, so the count would stay one too high.
        if (executor.m_entryDepth >= kMaxNestedEntries)
            throw CExecuteError(&executor, execerr::kCallsTooDeep, execerr::kCallDepthLimit);
        m_nested = executor.m_entryDepth > 0;
        if (!m_nested) {
            executor.m_stepsLeft = budgeted ? s_programStepBudget : kRunPulseSteps;
            executor.m_budgeted = budgeted;
            // Only the outermost entry may do this, since it can free code that an outer run is
            // still executing.
            executor.CheckGeneration();
        }
        ++executor.m_entryDepth;
        executor.UpdateFrameLimit();
        m_height = executor.m_height;
        m_frames = executor.m_frameCount;
        m_marks = executor.m_calcMarks.size();
        m_argBase = executor.m_argBase;
        m_localBase = executor.m_localBase;
        m_code = executor.m_code;
        m_running = executor.m_running;
        // The count, not a plain yes or no, lets the destructor tell an error of this entry from
        // an unwinding already under way when the entry began.
        m_exceptions = std::uncaught_exceptions();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry()
    {
        --m_ex.m_entryDepth;
        // On a normal end the stack is left alone, because ExecuteNode and EvaluateForDouble leave
        // their values there for the caller.
        if (std::uncaught_exceptions() > m_exceptions)
            m_ex.CutBack(m_height);
        m_ex.m_frameCount = m_frames;
        m_ex.m_calcMarks.resize(m_marks);
        m_ex.m_argBase = m_argBase;
        m_ex.m_localBase = m_localBase;
        m_ex.m_code = m_code;
        // A nested entry gives the outer run its flag back; the outermost leaves the flag as the
        // run ended, so a stop stays visible afterwards.
        if (m_nested)
            m_ex.m_running = m_running;
        // Scratch code is freed only when no entry is left, as m_code of an outer entry may point
        // into it.
        if (m_ex.m_entryDepth == 0)
            m_ex.m_scratchCode.clear();
    }

    bool Nested() const { return m_nested; }
    int Height() const { return m_height; }

private:
    CExecutor& m_ex;
    bool m_nested = false;
    int m_height = 0;
    int m_frames = 0;
    size_t m_marks = 0;
    int m_argBase = 0;
    int m_localBase = 0;
    const CExecCode* m_code = nullptr;
    bool m_running = false;
    int m_exceptions = 0;
};

CExecutor::CExecutor(CProgramTables* tables, CProgram* program) : m_tables(tables), m_program(program)
{
    m_stack.resize(64);
    Reset();
}

CExecutor::~CExecutor() { DropUnstartedScheme(); }

void CExecutor::DropUnstartedScheme()
{
    // A scheme not yet started belongs to the executor and is deleted here; a started one is left
    // alone, along with the pointers to it. m_curObject is cleared first if it names the same
    // object, so that it does not dangle.
    if (m_curScheme != nullptr && !m_schemeStarted) {
        if (m_curObject == m_curScheme)
            m_curObject = nullptr;
        delete m_curScheme;
    }
    if (!m_schemeStarted) {
        if (m_schemeObject == m_curScheme)
            m_schemeObject = nullptr;
        m_curScheme = nullptr;
    }
}

void CExecutor::Reset()
{
    ResetRunState();
    // Has to follow ResetRunState, which sets the flag to true. Until an entry sets it again,
    // Evaluate gives an empty value and ExecuteNode does nothing.
    m_running = false;
    m_localBase = 0;
    m_function = nullptr;
    LastErrorText.Empty();
}

void CExecutor::ResetRunState()
{
    // A new run starts outside every scheme: what an earlier run left may
    // have been deleted since.
    DropUnstartedScheme();
    // These fields may be cleared only after DropUnstartedScheme, which decides by m_curScheme and
    // m_schemeStarted whether there is something to delete.
    m_curScheme = nullptr;
    m_schemeObject = nullptr;
    m_schemeStarted = false;
    m_depKind = 0;
    m_curGroup = nullptr;
    m_running = true;
    m_errorKind = 0;
    m_curObject = nullptr;
    CutBack(0);
    m_frameCount = 0;
    m_calcMarks.clear();
    m_argBase = 0;
}

void CExecutor::ClearRunState()
{
    // Beyond ResetRunState this also forgets the last error text, so entries that call only
    // ResetRunState keep the message of an earlier failure.
    ResetRunState();
    m_localBase = 0;
    LastErrorText.Empty();
}

void CExecutor::UpdateFrameLimit()
{
    // The smaller of the frames already made and the greatest call depth: 16 frames made under a
    // depth of 200 give a limit of 16.
    const int made = static_cast<int>(m_frames.size());
    m_frameLimit = made < s_maxCallDepth ? made : s_maxCallDepth;
}

void CExecutor::Stop(int errorKind)
{
    m_running = false;
    m_errorKind = errorKind;
}

// Does not return, so functions that give a value, such as CodeOf, can end in it without a return.
void CExecutor::Fail(int kind, int cause) { throw CExecuteError(this, kind, cause); }

void CExecutor::FailOutOfMemory() { Fail(execerr::kOutOfMemory, execerr::kTooLargeRequest); }

// Answers what body answers, or false when it threw. An Entry made inside body is destroyed before
// the report, so it cannot undo the Stop that the report makes.
template <class Body>
bool CExecutor::Reporting(Body body)
{
    try {
        return body();
    } catch (CExecuteError& error) {
        CExecuteError copy(error);
        copy.Report();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(this);
    }
    return false;
}

void CExecutor::EnsureRoom(int more)
{
    const size_t needed = static_cast<size_t>(m_height) + static_cast<size_t>(more);
    if (needed <= m_stack.size())
        return;
    try {
        // At least doubles, so that repeated pushes seldom reallocate: from 64 slots, a need of 70
        // gives 128 and a need of 200 gives 264. Growing moves the values, so references into the
        // stack do not outlast this call.
        m_stack.resize(needed > 2 * m_stack.size() ? needed + 64 : 2 * m_stack.size());
    } catch (const std::bad_alloc&) {
        FailOutOfMemory();
    }
}

void CExecutor::CutBack(int height)
{
    if (height < 0)
        height = 0;
    // Slots stay in the vector for reuse; only values that own heap memory are overwritten, to
    // release it now. A height above the present one changes nothing.
    for (int i = height; i < m_height; ++i)
        if (m_stack[static_cast<size_t>(i)].HasHeap())
            m_stack[static_cast<size_t>(i)] = CVnt();
    if (height < m_height)
        m_height = height;
}

void CExecutor::Push(const CVnt& value)
{
    // This may move the stack before value is read, so value must not refer to one of its slots.
    EnsureRoom(1);
    m_stack[static_cast<size_t>(m_height++)] = value;
}

CVnt CExecutor::Pop()
{
    // An empty stack yields an empty value rather than an error.
    if (m_height <= 0)
        return CVnt();
    CVnt& top = m_stack[static_cast<size_t>(--m_height)];
    CVnt value = top;
    if (top.HasHeap())
        top = CVnt();
    return value;
}

// ---- Code ----

void CExecutor::CheckGeneration()
{
    // The third test catches trees added within one generation: the code already made is then
    // kept, and only the slots and the index are brought up to date.
    if (m_codeGeneration == m_tables->GetGeneration() && m_routineChanges == BuiltinRoutineChanges() &&
        m_rootCode.size() == static_cast<size_t>(m_tables->m_nodes.GetCount()))
        return;
    if (m_codeGeneration != m_tables->GetGeneration() || m_routineChanges != BuiltinRoutineChanges()) {
        // Code made while a built-in had another routine may depend on it.
        m_routineChanges = BuiltinRoutineChanges();
        m_rootCode.clear();
        m_subtreeCode.clear();
        m_stableNodes.clear();
    }
    try {
        m_rootCode.resize(static_cast<size_t>(m_tables->m_nodes.GetCount()));
        m_rootIndex.clear();
        for (int i = 0; i < m_tables->m_nodes.GetCount(); ++i)
            m_rootIndex.emplace(m_tables->m_nodes[i], i);
    } catch (const std::bad_alloc&) {
        // Made again in full at the next entry.
        m_rootCode.clear();
        m_rootIndex.clear();
        FailOutOfMemory();
    }
    // Set last, so that after a failed allocation the old number still differs from a new
    // generation and the work is repeated.
    m_codeGeneration = m_tables->GetGeneration();
}

const CExecCode* CExecutor::CodeOfRoot(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_rootCode.size())
        Fail(execerr::kBadParameterOrder, execerr::kUnknownError);
    std::unique_ptr<CExecCode>& slot = m_rootCode[static_cast<size_t>(index)];
    // Each root is translated on first use and kept until CheckGeneration drops it. If the
    // translation throws, the slot stays empty and the next call tries again.
    if (!slot) {
        const CNode* node = m_tables->m_nodes[index];
        ExecTranslation what;
        what.node = node;
        what.asFunction = node != nullptr && node->m_type == tokFunctionDef;
        try {
            // Whole trees are translated with m_stableNodes at hand, the set in which CodeOf later
            // looks up subtrees whose code may be kept.
            slot = TranslateTree(this, *m_tables, what, &m_stableNodes);
        } catch (const std::bad_alloc&) {
            FailOutOfMemory();
        }
    }
    return slot.get();
}

// Looks in three places: the code of a root, the kept code of a stable subtree, and last a fresh
// translation that lives until the outermost entry ends. The try block around the whole body also
// covers the insertions into the containers.
const CExecCode* CExecutor::CodeOf(const CNode* node, bool asFunction)
try {
    const auto root = m_rootIndex.find(node);
    if (root != m_rootIndex.end()) {
        const CExecCode* code = CodeOfRoot(root->second);
        // Root code of the other form does not serve; the node is then translated again in the
        // form asked for.
        if (code->isFunction == asFunction)
            return code;
    }
    ExecTranslation what;
    what.node = node;
    what.asFunction = asFunction;
    // A subtree is translated with the running code as its frame; a function definition gets none,
    // as it stands by itself.
    what.frame = asFunction ? nullptr : m_code;
    if (!asFunction && m_stableNodes.count(node) != 0) {
        std::unique_ptr<CExecCode>& slot = m_subtreeCode[node];
        if (!slot)
            slot = TranslateTree(this, *m_tables, what, nullptr);
        return slot.get();
    }
    m_scratchCode.push_back(TranslateTree(this, *m_tables, what, nullptr));
    return m_scratchCode.back().get();
} catch (const std::bad_alloc&) {
    FailOutOfMemory();
}

const CExecCode* CExecutor::FunctionCode(const CNode* fn)
{
    // A function runs only as a definition of the program's current trees. A
    // definition kept by a formula or a binding from an earlier compile of
    // the program names freed memory: it is looked up by its address, never
    // read.
    const auto root = fn != nullptr ? m_rootIndex.find(fn) : m_rootIndex.end();
    // The order of the tests matters: fn is read only once the index has shown that it is a
    // current root.
    if (root == m_rootIndex.end() || fn->m_type != tokFunctionDef)
        Fail(execerr::kUnplottable, execerr::kBadSignature);
    try {
        const CExecCode* code = CodeOfRoot(root->second);
        if (code->isFunction)
            return code;
    } catch (const std::bad_alloc&) {
        FailOutOfMemory();
    }
    return CodeOf(fn, true);
}

bool CExecutor::HasRegisterForm(const CNode* fn)
{
    if (fn == nullptr || fn->m_type != tokFunctionDef)
        return false;
    if (m_entryDepth == 0)
        CheckGeneration(); // never while code that runs may be let go
    // Translates the function if that has not been done, and throws when fn is not a current root;
    // nothing here reports the error, so the caller has to catch it.
    return FunctionCode(fn)->registerForm != nullptr;
}

// ---- Run entries ----

bool CExecutor::RunStatements(bool selectedOnly)
{
    const int height = m_height;
    // One report covers the whole loop, so the first statement that fails ends it and those after
    // it do not run.
    const bool ran = Reporting([&] {
        for (int i = 0; i < m_tables->m_statements.GetCount(); ++i) {
            const int index = m_tables->m_statements[i];
            const CNode* node = m_tables->m_nodes.GetAt(index);
            if (node == nullptr || (selectedOnly && !Computes(node)))
                continue;
            RunStatement(index);
        }
        return true;
    });
    // The error was caught inside the caller's Entry, whose destructor therefore sees no exception
    // and would leave the stack as it was; it is cut back here instead.
    if (!ran)
        CutBack(height);
    return ran;
}

void CExecutor::RunStatement(int nodeIndex)
{
    const CExecCode* code = CodeOfRoot(nodeIndex);
    const int height = m_height;
    Run(code);
    // A statement leaves no values behind, so the next one starts at the same height.
    CutBack(height);
}

bool CExecutor::RunAll(RunLimit limit)
{
    return Reporting([&] {
        Entry entry(*this, limit == RunLimit::StepBudget);
        // Only the outermost entry clears: a nested one would empty the stack and frames that the
        // outer run is still using.
        if (!entry.Nested())
            ClearRunState();
        m_running = true;
        return RunStatements(false);
    });
}

bool CExecutor::RunSelected()
{
    return Reporting([&] {
        Entry entry(*this, true);
        if (!entry.Nested())
            ClearRunState();
        m_running = true;
        return RunStatements(true);
    });
}

void CExecutor::ExecuteReporting(const CNode* node)
{
    Reporting([&] {
        Entry entry(*this, true);
        if (!entry.Nested())
            ClearRunState();
        m_running = true;
        if (node == nullptr)
            return true;
        const int height = m_height;
        // A definition that takes parameters fails here with kBadSignature, since RunFunction
        // compares the counts.
        if (node->m_type == tokFunctionDef)
            RunFunction(FunctionCode(node), 0); // a script: the function without arguments
        else
            Run(CodeOf(node, false));
        CutBack(height);
        return true;
    });
}

void CExecutor::RerunStatementsUsing(int g)
{
    Reporting([&] {
        Entry entry(*this, true);
        for (int i = 0; i < m_tables->m_statements.GetCount(); ++i) {
            const int index = m_tables->m_statements[i];
            const CNode* node = m_tables->m_nodes.GetAt(index);
            // Only the right subtree counts; a statement that mentions g elsewhere is not run
            // again.
            if (node == nullptr || node->m_right == nullptr || !ReadsVariable(node->m_right, g))
                continue;
            // Done before each statement rather than once, so that none sees the current object,
            // group or scheme of the one before.
            if (!entry.Nested())
                ResetRunState();
            m_running = true;
            m_localBase = m_height;
            RunStatement(index);
        }
        return true;
    });
}

// ---- Evaluation entries ----

void CExecutor::Evaluate(CVnt& result, const CNode* node)
{
    Entry entry(*this, true);
    result = CVnt();
    // Unlike most evaluation entries this one does not set m_running, so after a stop it yields an
    // empty value.
    if (!m_running || node == nullptr)
        return;
    if (!entry.Nested())
        m_localBase = m_height;
    const int height = m_height;
    Run(CodeOf(node, false));
    // Only the topmost value is the result; others left by the code are dropped by CutBack.
    if (m_height > height)
        result = Pop();
    CutBack(height);
}

void CExecutor::RunAppending(const CNode* node, CVec<CVnt>& out)
{
    const int height = m_height;
    Run(CodeOf(node, false));
    // Takes every value the code left, lowest first, so a list of three expressions adds three
    // values in their written order.
    for (int i = height; i < m_height; ++i)
        out.Add(m_stack[static_cast<size_t>(i)]);
    CutBack(height);
}

void CExecutor::EvaluateValues(const CNode* node, CVec<CVnt>& out)
{
    Entry entry(*this, true);
    if (!entry.Nested()) {
        ResetRunState();
        m_localBase = m_height;
    }
    m_running = true;
    out.RemoveAll();
    if (node == nullptr)
        return;
    RunAppending(node, out);
}

void CExecutor::EvaluateToVector(const CNode* node, CVec<CVnt>& out)
{
    out.RemoveAll();
    if (node == nullptr)
        return;
    // Unlike EvaluateValues, this resets nothing and leaves m_running and m_localBase alone, so it
    // works within the state it finds.
    Entry entry(*this, true);
    RunAppending(node, out);
}

void CExecutor::EvaluateArgsAppend(const CNode* node, CVec<CVnt>& out)
{
    // Keeps what out already holds and evaluates only the left subtree, the argument list of the
    // node.
    if (node == nullptr || node->m_left == nullptr)
        return;
    Entry entry(*this, true);
    RunAppending(node->m_left, out);
}

void CExecutor::ExecuteNode(const CNode* node)
{
    if (node == nullptr || !m_running)
        return;
    Entry entry(*this, true);
    // There is no CutBack after this, so values the code leaves stay on the stack for the caller.
    Run(CodeOf(node, false));
}

void CExecutor::EvaluateIfUses(const CNode* node, int g, CVnt& out)
{
    // When the node does not read g, out keeps its old value; otherwise it gets the last value, or
    // an empty one if there is none.
    if (node == nullptr || !ReadsVariable(node, g))
        return;
    CVec<CVnt> values;
    EvaluateValues(node, values);
    out = values.IsEmpty() ? CVnt() : values[values.GetCount() - 1];
}

void CExecutor::RunFunction(const CExecCode* fn, int count)
{
    // The caller must have pushed exactly count arguments, the last on top; they are found by
    // counting down from m_height.
    if (fn->paramCount != count)
        Fail(execerr::kUnplottable, execerr::kBadSignature);
    // The register form when the arguments have its types.
    const CExecCode* form = fn->registerForm.get();
    const CExecCode* run = form != nullptr && ArgumentsFit(*form, m_stack.data() + (m_height - count)) ? form : fn;
    try {
        // The last argument is the height once the arguments are gone and a result, if any, is in
        // place: at height 10 with 2 arguments, 9, or 8 for kTypeVoid.
        EnterFunction(run, count, nullptr, nullptr, m_height - count + (run->resultType != kTypeVoid ? 1 : 0));
    } catch (const std::bad_alloc&) {
        FailOutOfMemory();
    }
    Run(run);
}

void CExecutor::EvaluateCall(const CNode* fn, const CVnt* args, int count, CVnt& result)
{
    Entry entry(*this, true);
    if (!entry.Nested())
        ResetRunState();
    m_running = true;
    // Cleared before the arguments are copied, so result must not be one of args. Nor may args
    // point into the stack, which EnsureRoom can move.
    result = CVnt();
    const CExecCode* code = FunctionCode(fn);
    const int height = m_height;
    EnsureRoom(count);
    for (int i = 0; i < count; ++i)
        m_stack[static_cast<size_t>(m_height++)] = args[i];
    RunFunction(code, count);
    if (m_height > height)
        result = Pop();
    CutBack(height);
}

namespace {

// A point result as it stands; a number r as (r, 0); anything else (0, 0).
Ccmplx PointOf(const CVnt& v)
{
    switch (v.GetType()) {
    case vntPoint:
        return v.GetPoint();
    case vntInt:
    case vntDouble:
    case vntRational:
        return {v.GetReal(), 0.0};
    default:
        return {0.0, 0.0};
    }
}

} // namespace

void CExecutor::EvaluateAtPoint(const CNode* fn, const Ccmplx& z, Ccmplx& out)
{
    const CVnt arg(z);
    CVnt result;
    EvaluateCall(fn, &arg, 1, result);
    out = PointOf(result);
}

int CExecutor::EvaluatePointFunction(const CNode* fn, const Ccmplx& z)
{
    const CVnt arg(z);
    CVnt result;
    EvaluateCall(fn, &arg, 1, result);
    // The result is cut to an int as in an assignment: 2.9 gives 2, and NaN gives 0.
    return execvalues::IntOf(result);
}

CExecutor::Callback CExecutor::SelectCallback(const CNode* fn)
{
    // The callbacks take the function from this field, not from the caller, so a returned callback
    // belongs to the latest selection; Reset clears it.
    m_function = fn;
    return fn != nullptr && fn->m_valueType == vntDouble ? &EvalGraphCallback : &EvalPointCallback;
}

// A lighter start than ResetRunState, for calls at many values of t: stack, scheme and group stay
// as they are. The result is left on the stack for the callback to pop.
void CExecutor::EvaluateForDouble(double t)
{
    Entry entry(*this, true);
    m_errorKind = 0;
    m_running = true;
    m_curObject = nullptr;
    const CExecCode* code = FunctionCode(m_function);
    EnsureRoom(1);
    m_stack[static_cast<size_t>(m_height++)].SetDoubleValue(t);
    RunFunction(code, 1);
}

Ccmplx CExecutor::EvalGraphCallback(CExecutor* executor, double t)
{
    // Taken before the call, so that a function that left nothing is noticed and a value of an
    // outer run is not popped by mistake.
    const int height = executor->m_height;
    executor->EvaluateForDouble(t);
    const CVnt result = executor->m_height > height ? executor->Pop() : CVnt();
    executor->CutBack(height);
    // The point of a graph: a function giving 9.0 at t = 3 yields (3, 9).
    return {t, PointOf(result).x};
}

Ccmplx CExecutor::EvalPointCallback(CExecutor* executor, double t)
{
    const int height = executor->m_height;
    executor->EvaluateForDouble(t);
    const CVnt result = executor->m_height > height ? executor->Pop() : CVnt();
    executor->CutBack(height);
    // Here the result itself is the point and t does not appear in it; a plain number 5 lands at
    // (5, 0).
    return PointOf(result);
}
