#pragma once
// The executor of the construction language: runs the top-level statements
// of a program, evaluates expressions and runs functions at points for
// curves, graphs and transformations. Every compiled program owns one.
//
// Trees run in the flat form of ExecCode.h, made once per tree and kept until
// the program's tables or a built-in's routine change. Values live on one
// value stack: the arguments of the running function from m_argBase, its
// local slots from m_localBase, temporaries above them. A function whose
// parameters and locals are numbers and points also has a register form,
// which runs it when its arguments have their declared types.
//
// Runs are bounded: a chain of calls deeper than s_maxCallDepth and, for a
// budgeted run, more than s_programStepBudget steps end with a run-time
// error; so do strings and lists beyond their limits (ExecutorLimits.h). An
// allocation that fails becomes a run-time error too. The run entries
// (RunAll, RunSelected, ExecuteReporting, RerunStatementsUsing) catch and
// report run-time errors; the evaluation entries let them pass to their
// caller. An entry used while the executor is
// already running (a built-in evaluating a curve of the same program) works
// above the running frame and leaves it as it found it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "language/ExecCode.h"
#include "language/ExecutorLimits.h"

class CMyObj;
class CNode;
class CProgram;
class CProgramTables;

// Whether a run of top-level statements counts its steps against the budget.
enum class RunLimit {
    StepBudget, // opening a drawing, a binding, a changed parameter
    CallDepthOnly, // a program the user runs from its document
};

class CExecutor {
public:
    using Callback = Ccmplx (*)(CExecutor* executor, double t);

    CExecutor(CProgramTables* tables, CProgram* program);
    CExecutor(const CExecutor&) = delete;
    CExecutor& operator=(const CExecutor&) = delete;
    virtual ~CExecutor();

    // Run entries: a run-time error is reported and ends the run.
    bool RunAll(RunLimit limit = RunLimit::StepBudget);
    // Only the top-level statements that compute (arithmetic, built-in
    // calls, math functions, list building, matrix initialisation).
    bool RunSelected();
    // One node; a function definition runs its body as a script does, with
    // no arguments.
    void ExecuteReporting(const CNode* node);
    // Every top-level statement whose value uses program variable g.
    void RerunStatementsUsing(int g);

    // Evaluation entries: a run-time error reaches the caller.
    // The value node leaves (the empty value when it leaves none).
    void Evaluate(CVnt& result, const CNode* node);
    // The values the node leaves, in push order.
    void EvaluateValues(const CNode* node, CVec<CVnt>& out);
    void EvaluateToVector(const CNode* node, CVec<CVnt>& out);
    // The values of node's left child, appended to out.
    void EvaluateArgsAppend(const CNode* node, CVec<CVnt>& out);
    // When node's tree reads program variable g: out := its value.
    void EvaluateIfUses(const CNode* node, int g, CVnt& out);
    // The point function fn at z: out := its result as a point (a number r
    // gives (r, 0)).
    void EvaluateAtPoint(const CNode* fn, const Ccmplx& z, Ccmplx& out);
    // The int function fn at z, its result converted to an int as an int
    // assignment converts.
    int EvaluatePointFunction(const CNode* fn, const Ccmplx& z);
    // The function fn with the arguments given: result := what it returns
    // (the empty value for a void function).
    void EvaluateCall(const CNode* fn, const CVnt* args, int count, CVnt& result);

    // The callback that curves and graphs call with each parameter t:
    // EvalGraphCallback for a double function, EvalPointCallback otherwise.
    Callback SelectCallback(const CNode* fn);
    // Runs m_function with t as its one argument; the result stays on the
    // stack.
    void EvaluateForDouble(double t);
    static Ccmplx EvalGraphCallback(CExecutor* executor, double t);
    static Ccmplx EvalPointCallback(CExecutor* executor, double t);

    void ResetRunState();
    void ClearRunState();
    void Reset();
    // A reported error stops the executor and keeps its kind.
    void Stop(int errorKind);
    // Work that grows with its operands (elements, multiply-adds): one step
    // per kWorkPerStep units, or the run ends.
    void Charge(std::int64_t work);
    // Text of that many characters made or copied.
    void ChargeText(std::int64_t characters) { Charge(characters * kWorkPerCharacter); }
    // Ends the run for an allocation that failed.
    [[noreturn]] void FailOutOfMemory();
    // A scheme made by Create that never joined its drawing is deleted.
    void DropUnstartedScheme();

    // For the routines of built-ins and keyword statements: the value stack,
    // and the running of a subtree in the frame of the running function.
    void Push(const CVnt& value);
    // The top value, taken off; the empty value on an empty stack.
    CVnt Pop();
    int GetHeight() const { return m_height; }
    CVnt& ValueAt(int i) { return m_stack[static_cast<size_t>(i)]; }
    void ExecuteNode(const CNode* node);
    CProgram* GetProgram() const { return m_program; }
    // Whether the function fn has a register form (ExecCode.h), which runs
    // it when its arguments have their declared types.
    bool HasRegisterForm(const CNode* fn);
    CProgramTables* GetTables() const { return m_tables; }
    bool IsRunning() const { return m_entryDepth > 0; }

    CProgramTables* m_tables;
    CProgram* m_program;
    bool m_running = false;
    int m_argBase = 0;
    int m_localBase = 0;
    int m_errorKind = 0;
    const CNode* m_function = nullptr;
    CMyObj* m_curObject = nullptr;
    CMyObj* m_curScheme = nullptr;
    bool m_schemeStarted = false;
    int m_depKind = 0;
    CMyObj* m_schemeObject = nullptr;
    CMyObj* m_curGroup = nullptr;

private:
    struct Frame {
        const CExecCode* code; // null: return to the entry
        const ExecInstr* resume;
        int argBase;
        int localBase;
        int height; // the caller's stack height after the return
        // The frames of tail calls this record stands for besides its own
        // (ExecRegisterOps.inc): a return lets go of them too.
        int tails = 0;
        // Where the interpreter's loop continues: the code of the instruction
        // at resume, when the loop made the frame (a return then goes there
        // without looking the instruction up); null otherwise.
        const void* resumeHandler = nullptr;
    };
    class Entry;
    friend class Entry;

    // Code.
    void CheckGeneration();
    const CExecCode* CodeOfRoot(int index);
    // The code of node: cached for the program's own trees, made anew (and
    // kept in scratch) for others.
    const CExecCode* CodeOf(const CNode* node, bool asFunction);
    const CExecCode* FunctionCode(const CNode* fn);

    // Running. Run turns an allocation that fails into a run-time error.
    void Run(const CExecCode* code);
    void Interpret(const CExecCode* code);
    // The cost of an arithmetic operation on strings or matrices, taken
    // before it is made; a string beyond s_maxStringLength ends the run.
    void ChargeOperation(ExecOp op, const CVnt& a, const CVnt& b);
    // The arithmetic (Add to Remainder) of the two values below height,
    // charged as the plain instructions charge it: the result in the lower
    // one, the upper one let go; false for an integer division by zero.
    bool StackArithmetic(ExecOp op, int height);
    // A run entry's body: a run-time error or an allocation that fails is
    // reported and gives false.
    template <class Body>
    bool Reporting(Body body);
    // Makes the frame of a call of code with the argCount values on top of
    // the stack as its arguments; the caller resumes at resume with the stack
    // at resumeHeight.
    void EnterFunction(const CExecCode* code, int argCount, const ExecInstr* resume, const CExecCode* caller,
                       int resumeHeight);
    void PushFrame(const Frame& frame);
    void EnsureRoom(int more);
    void CutBack(int height);
    // Runs the code of node and appends the values it leaves to out.
    void RunAppending(const CNode* node, CVec<CVnt>& out);
    // Runs fn with the count values on top of the stack as its arguments;
    // its result is left on top (nothing for a void function).
    void RunFunction(const CExecCode* fn, int count);
    // Runs the routine of a built-in called from register code whose frame,
    // up to frameTop, may hold strings, matrices or lists above the routine's
    // arguments: when the routine fails, they go too.
    void RunRoutineInFrame(void (*routine)(CExecutor&, const CNode&), const CNode& node, int frameTop);
    void RunStatement(int nodeIndex);
    bool RunStatements(bool selectedOnly);
    void Step();
    // The steps ran out: a budgeted run ends; another asks the run pulse.
    void OutOfSteps();
    [[noreturn]] void Fail(int kind, int cause);

    std::vector<CVnt> m_stack;
    int m_height = 0;
    // The pending calls, m_frameCount of them; the vector only grows.
    std::vector<Frame> m_frames;
    int m_frameCount = 0;
    // The frames a call may take without the slow path: those made, and no
    // more than s_maxCallDepth.
    int m_frameLimit = 0;
    void UpdateFrameLimit();
    std::vector<int> m_calcMarks;
    const CExecCode* m_code = nullptr; // the code running now

    std::uint64_t m_codeGeneration = 0;
    std::uint64_t m_routineChanges = 0;
    std::vector<std::unique_ptr<CExecCode>> m_rootCode;
    std::unordered_map<const CNode*, int> m_rootIndex;
    // Subtrees of the program's trees that routines run by themselves.
    std::unordered_set<const CNode*> m_stableNodes;
    std::unordered_map<const CNode*, std::unique_ptr<CExecCode>> m_subtreeCode;
    // Code of trees from outside, kept while an entry runs it.
    std::vector<std::unique_ptr<CExecCode>> m_scratchCode;

    int m_entryDepth = 0;
    std::int64_t m_stepsLeft = 0;
    bool m_budgeted = true;
};

// The program whose function the program browser or a dialog is running.
extern CProgram* s_currentProgram;
