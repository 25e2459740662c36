// The executor's interpreter: one loop over the instructions of ExecCode.h.
// Function calls stay inside the loop (a frame record each), so a deep
// recursion of the program is bounded by s_maxCallDepth and never by the
// machine's stack. The stack, argument and local pointers are reloaded after
// everything that may move the value stack: calls into routines and the
// start of a function.
#include <new>

#include "core/StandIn.h"
#include "language/BuiltinRoutines.h"
#include "language/BuiltinTable.h"
#include "language/ExecValues.h"
#include "language/ExecuteError.h"
#include "language/Executor.h"
#include "language/ExecutorLimits.h"
#include "language/LanguageTables.h"
#include "language/LastError.h"
#include "language/Node.h"
#include "language/ProgramTables.h"
#include "language/ResultsBarHook.h"
#include "language/TokenCodes.h"
#include "language/TypeRules.h"
#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"
#include "objects/MyObj.h"

using namespace execvalues;

namespace {

// A popped slot lets go of its string, matrix or list.
inline void Drop(CVnt& slot)
{
    if (slot.HasHeap())
        slot = CVnt();
}

// An empty value of the declared type, in a slot that may hold anything.
inline void MakeEmpty(CVnt& slot, int type)
{
    switch (type) {
    case vntInt:
        slot.SetIntValue(0);
        break;
    case vntDouble:
        slot.SetDoubleValue(0.0);
        break;
    case vntPoint:
        slot.SetPointValue(0.0, 0.0);
        break;
    default:
        slot = CVnt();
        slot.SetType(type);
        break;
    }
}

// A shape assigned to a variable takes the variable's name, when it is an
// object of the active drawing.
void NameObject(const CVnt& value, const CString& name)
{
    CMyObj* obj = value.GetObject();
    if (obj != nullptr && !name.IsEmpty() && ActiveDrawingContains(obj))
        obj->m_name = name;
}

// a := a op b for the arithmetic instructions; false for an integer
// division by zero.
inline bool Arithmetic(ExecOp op, CVnt& a, const CVnt& b)
{
    if (a.GetType() == vntInt && b.GetType() == vntInt) {
        if (op == ExecOp::Add) {
            a.SetIntValue(WrapAdd(a.GetInt(), b.GetInt()));
            return true;
        }
        if (op == ExecOp::Subtract) {
            a.SetIntValue(WrapAdd(a.GetInt(), WrapNeg(b.GetInt())));
            return true;
        }
    }
    switch (op) {
    case ExecOp::Add: return Add(a, b);
    case ExecOp::Subtract: return Subtract(a, b);
    case ExecOp::Multiply: return Multiply(a, b);
    case ExecOp::Divide: return Divide(a, b);
    default: return Remainder(a, b);
    }
}

} // namespace

void CExecutor::Step()
{
    if (--m_stepsLeft < 0)
        OutOfSteps();
}

void CExecutor::OutOfSteps()
{
    if (m_budgeted)
        Fail(execerr::kStepBudgetSpent, execerr::kEndlessLoop);
    m_stepsLeft = kRunPulseSteps;
    if (!RunPulseGoesOn())
        Fail(execerr::kStoppedByUser, execerr::kEscapePressed);
}

void CExecutor::EnterFunction(const CExecCode* code, int argCount, const ExecInstr* resume, const CExecCode* caller)
{
    if (static_cast<int>(m_frames.size()) >= s_maxCallDepth)
        Fail(execerr::kCallsTooDeep, execerr::kCallDepthLimit);
    if (--m_stepsLeft < 0)
        OutOfSteps();
    m_frames.push_back(Frame{caller, resume, m_argBase, m_localBase});
    m_argBase = m_height - argCount;
    m_localBase = m_height;
    const size_t room = static_cast<size_t>(m_height) + code->localTypes.size() + static_cast<size_t>(code->maxDepth) + 2;
    if (room > m_stack.size())
        EnsureRoom(static_cast<int>(room) - m_height);
    for (const int type : code->localTypes)
        MakeEmpty(m_stack[static_cast<size_t>(m_height++)], type);
    m_code = code;
}

// The loop keeps the stack pointer, the frame pointers and the program
// counter in locals; KVL_SYNC stores them where the rest of the executor
// reads them, KVL_RELOAD reads them back after anything that may have moved
// the value stack.
#define KVL_SYNC() (m_height = sp, m_code = code)
#define KVL_RELOAD()                                                                                              \
    (stack = m_stack.data(), sp = m_height, args = stack + m_argBase, locals = stack + m_localBase)
#define KVL_FAIL(kind, cause)                                                                                     \
    do {                                                                                                          \
        KVL_SYNC();                                                                                               \
        Fail(kind, cause);                                                                                        \
    } while (false)

void CExecutor::Run(const CExecCode* code)
{
    try {
        Interpret(code);
    } catch (const std::bad_alloc&) {
        // The loop's own stack pointer is lost: what lies above the height
        // last stored goes now rather than when its slot is used again.
        for (size_t i = static_cast<size_t>(m_height); i < m_stack.size(); ++i)
            if (m_stack[i].HasHeap())
                m_stack[i] = CVnt();
        FailOutOfMemory();
    }
}

void CExecutor::Interpret(const CExecCode* code)
{
    EnsureRoom(code->maxDepth + 2);
    m_code = code;
    const ExecInstr* pc = code->ops.data();
    CVnt* stack = m_stack.data();
    int sp = m_height;
    CVnt* args = stack + m_argBase;
    CVnt* locals = stack + m_localBase;
    bool withResult = false;
    int expected = 0;

    for (;;) {
        const ExecInstr& in = *pc++;
        switch (in.op) {
        case ExecOp::PushConst:
            stack[sp++].CopyFrom(code->constants[static_cast<size_t>(in.a)]);
            break;
        case ExecOp::PushGlobal:
            stack[sp++].CopyFrom(m_tables->m_variables[in.a].m_value);
            break;
        case ExecOp::PushArg:
            stack[sp++].CopyFrom(args[in.a]);
            break;
        case ExecOp::PushLocal:
            stack[sp++].CopyFrom(locals[in.a]);
            break;
        case ExecOp::PushLocalConst:
            stack[sp++].CopyFrom(locals[in.a]);
            stack[sp++].CopyFrom(code->constants[static_cast<size_t>(in.b)]);
            break;
        case ExecOp::PushArgConst:
            stack[sp++].CopyFrom(args[in.a]);
            stack[sp++].CopyFrom(code->constants[static_cast<size_t>(in.b)]);
            break;
        case ExecOp::LocalConstArith:
        case ExecOp::ArgConstArith: {
            CVnt& a = stack[sp++];
            a.CopyFrom(in.op == ExecOp::LocalConstArith ? locals[in.a] : args[in.a]);
            const CVnt& b = code->constants[static_cast<size_t>(in.b)];
            if (a.HasHeap() || b.HasHeap()) {
                KVL_SYNC();
                ChargeOperation(static_cast<ExecOp>(in.c), a, b);
            }
            if (!Arithmetic(static_cast<ExecOp>(in.c), a, b))
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            break;
        }
        case ExecOp::StoreGlobal: {
            CVnt& value = stack[--sp];
            ConvertForStore(value, in.b);
            CVar<CVnt>& variable = m_tables->m_variables[in.a];
            variable.m_value.CopyFrom(value);
            Drop(value);
            if (in.b == vntObject)
                NameObject(variable.m_value, variable.m_name);
            break;
        }
        case ExecOp::StoreLocal: {
            CVnt& value = stack[--sp];
            ConvertForStore(value, in.b);
            CVnt& slot = locals[in.a];
            slot.CopyFrom(value);
            Drop(value);
            if (in.b == vntObject && in.c >= 0)
                NameObject(slot, *code->constants[static_cast<size_t>(in.c)].GetString());
            break;
        }
        case ExecOp::IncrementLocal: {
            CVnt& slot = locals[in.a];
            if (!Add(slot, code->constants[static_cast<size_t>(in.b)]))
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            ConvertForStore(slot, in.c);
            break;
        }
        case ExecOp::Add: {
            CVnt& b = stack[--sp];
            CVnt& a = stack[sp - 1];
            if (a.GetType() == vntInt && b.GetType() == vntInt) {
                a.SetIntValue(WrapAdd(a.GetInt(), b.GetInt()));
                break;
            }
            if (a.HasHeap() || b.HasHeap()) {
                m_height = sp + 1; // b too
                ChargeOperation(ExecOp::Add, a, b);
            }
            const bool sound = execvalues::Add(a, b);
            Drop(b);
            if (!sound)
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            break;
        }
        case ExecOp::Subtract:
        case ExecOp::Multiply:
        case ExecOp::Divide:
        case ExecOp::Remainder: {
            CVnt& b = stack[--sp];
            CVnt& a = stack[sp - 1];
            if (a.HasHeap() || b.HasHeap()) {
                m_height = sp + 1; // b too
                ChargeOperation(in.op, a, b);
            }
            bool sound = true;
            switch (in.op) {
            case ExecOp::Subtract: sound = Subtract(a, b); break;
            case ExecOp::Multiply: sound = Multiply(a, b); break;
            case ExecOp::Divide: sound = Divide(a, b); break;
            default: sound = Remainder(a, b); break;
            }
            Drop(b);
            if (!sound)
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            break;
        }
        case ExecOp::Power: {
            CVnt& b = stack[--sp];
            CVnt& a = stack[sp - 1];
            // The products taken one after another: what the budget still
            // allows, and never more than one power may take (a run without a
            // budget is bounded by that alone).
            const std::int64_t allowed = !m_budgeted || m_stepsLeft >= kMaxPowerProducts / kWorkPerStep
                                             ? kMaxPowerProducts
                                             : m_stepsLeft * kWorkPerStep;
            std::int64_t products = 0;
            const PowerOutcome outcome = Power(a, b, allowed, products);
            m_stepsLeft -= products / kWorkPerStep;
            Drop(b);
            if (outcome == PowerOutcome::TooLong)
                KVL_FAIL(execerr::kStepBudgetSpent, execerr::kEndlessLoop);
            if (outcome == PowerOutcome::ZeroDivisor)
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            break;
        }
        case ExecOp::Negate:
            Negate(stack[sp - 1]);
            break;
        case ExecOp::Less:
        case ExecOp::Greater:
        case ExecOp::LessEqual:
        case ExecOp::GreaterEqual:
        case ExecOp::Equal:
        case ExecOp::NotEqual: {
            CVnt& b = stack[--sp];
            CVnt& a = stack[sp - 1];
            bool holds = false;
            switch (in.op) {
            case ExecOp::Less: holds = Less(a, b); break;
            case ExecOp::Greater: holds = Greater(a, b); break;
            case ExecOp::LessEqual: holds = LessEqual(a, b); break;
            case ExecOp::GreaterEqual: holds = GreaterEqual(a, b); break;
            case ExecOp::Equal: holds = CValueEquals(a, b); break;
            default: holds = !CValueEquals(a, b); break;
            }
            Drop(b);
            a.SetIntValue(holds ? 1 : 0);
            break;
        }
        case ExecOp::Math: {
            CVnt& a = stack[sp - 1];
            a.SetDoubleValue(MathFunctionTable[in.a].m_value(a.GetReal()));
            break;
        }
        case ExecOp::Jump:
            pc = code->ops.data() + in.a;
            break;
        case ExecOp::JumpUnlessTrue: {
            CVnt& c = stack[--sp];
            const bool go = IsTrue(c);
            Drop(c);
            if (!go)
                pc = code->ops.data() + in.a;
            break;
        }
        case ExecOp::JumpUnlessArgLess:
            if (!Less(args[in.b], code->constants[static_cast<size_t>(in.c)]))
                pc = code->ops.data() + in.a;
            break;
        case ExecOp::JumpUnlessLocalLessArg:
            if (!Less(locals[in.b], args[in.c]))
                pc = code->ops.data() + in.a;
            break;
        case ExecOp::JumpUnlessLocalLessLocal:
            if (!Less(locals[in.b], locals[in.c]))
                pc = code->ops.data() + in.a;
            break;
        case ExecOp::JumpUnlessLess:
        case ExecOp::JumpUnlessGreater: {
            CVnt& b = stack[--sp];
            CVnt& a = stack[--sp];
            const bool holds = in.op == ExecOp::JumpUnlessLess ? Less(a, b) : Greater(a, b);
            Drop(a);
            Drop(b);
            if (!holds)
                pc = code->ops.data() + in.a;
            break;
        }
        case ExecOp::Loop:
            if (--m_stepsLeft < 0) {
                // The pulse may paint, and a paint may evaluate through this
                // executor: the stack is read again afterwards.
                KVL_SYNC();
                OutOfSteps();
                KVL_RELOAD();
            }
            pc = code->ops.data() + in.a;
            break;
        case ExecOp::Call: {
            KVL_SYNC();
            const CExecCode* callee =
                static_cast<size_t>(in.a) < m_rootCode.size() ? m_rootCode[static_cast<size_t>(in.a)].get() : nullptr;
            if (callee == nullptr)
                callee = CodeOfRoot(in.a);
            const size_t room = static_cast<size_t>(sp) + callee->localTypes.size() +
                                static_cast<size_t>(callee->maxDepth) + 2;
            if (callee->localTypes.empty() && room <= m_stack.size() &&
                static_cast<int>(m_frames.size()) < s_maxCallDepth && m_stepsLeft > 0) {
                // The common call: no locals, room enough.
                --m_stepsLeft;
                m_frames.push_back(Frame{code, pc, m_argBase, m_localBase});
                m_argBase = sp - in.b;
                m_localBase = sp;
                args = stack + m_argBase;
                locals = stack + sp;
                code = callee;
                m_code = code;
                pc = code->ops.data();
                break;
            }
            EnterFunction(callee, in.b, pc, code);
            code = callee;
            pc = code->ops.data();
            KVL_RELOAD();
            break;
        }
        case ExecOp::ReturnArg:
            stack[sp++].CopyFrom(args[in.a]);
            withResult = true;
            goto leaveFrame;
        case ExecOp::Return:
            withResult = true;
            goto leaveFrame;
        case ExecOp::ReturnVoid:
            withResult = false;
            goto leaveFrame;
        case ExecOp::EndOfBody:
            withResult = code->resultType != kTypeVoid;
            // No return on this path: the value on top of the frame is the
            // result, or an empty value of the result type when there is none.
            if (withResult && sp <= m_argBase)
                MakeEmpty(stack[sp++], code->resultType);
            goto leaveFrame;
        case ExecOp::Builtin: {
            KVL_SYNC();
            const BuiltinRoutine routine = GetBuiltinRoutine(in.a);
            if (routine == nullptr)
                throw CExecuteError(this, execerr::kNotAvailable, BuiltinTable[in.a].m_name);
            const CVec<int>& signature = BuiltinTable[in.a].m_value;
            expected = sp - in.c + (signature[signature.GetCount() - 1] == kTypeVoid ? 0 : 1);
            routine(*this, *code->nodes[static_cast<size_t>(in.b)]);
            goto checkHeight;
        }
        case ExecOp::Statement: {
            KVL_SYNC();
            const CNode& node = *code->nodes[static_cast<size_t>(in.a)];
            const StatementRoutine routine = GetStatementRoutine(node.m_type);
            if (routine == nullptr)
                throw CExecuteError(this, execerr::kNotAvailable, node.GetTypeName());
            expected = sp + in.b;
            routine(*this, node);
            goto checkHeight;
        }
        case ExecOp::LastObject: {
            CDrawingBase* doc = GetActiveDrawing();
            if (doc == nullptr || doc->m_objects.IsEmpty())
                KVL_FAIL(execerr::kInvalidObject, execerr::kBadIndexValues);
            stack[sp++].CopyFrom(CVnt::MakeObject(doc->m_objects.GetTail()));
            break;
        }
        case ExecOp::CalcBegin:
            m_calcMarks.push_back(sp);
            break;
        case ExecOp::CalcEnd: {
            const int mark = m_calcMarks.empty() ? sp : m_calcMarks.back();
            if (!m_calcMarks.empty())
                m_calcMarks.pop_back();
            if (sp > mark) {
                LastErrorText += stack[sp - 1].ToText() + "\n";
                while (sp > mark)
                    Drop(stack[--sp]);
                KVL_SYNC();
                // The results bar shows the whole text again.
                ChargeText(LastErrorText.GetLength());
                ShowLastErrorInResultsBar();
                KVL_RELOAD();
            }
            break;
        }
        case ExecOp::Pop:
            Drop(stack[--sp]);
            break;
        case ExecOp::Halt:
            KVL_SYNC();
            return;
        }
        continue;

    checkHeight:
        // A routine leaves the stack as its contract says, or the run ends.
        KVL_RELOAD();
        if (sp != expected) {
            CutBack(expected < m_height ? expected : m_height);
            KVL_RELOAD();
            KVL_FAIL(execerr::kBadParameterOrder, execerr::kUnknownError);
        }
        continue;

    leaveFrame: {
        // The stack goes back to the arguments, the result (on top) in their
        // place, and the caller's frame comes back; the entry's frame ends
        // the loop.
        const int base = m_argBase;
        if (withResult) {
            if (sp - 1 != base) {
                stack[base].CopyFrom(stack[sp - 1]);
                Drop(stack[sp - 1]);
                for (int i = base + 1; i < sp - 1; ++i)
                    Drop(stack[i]);
            }
            sp = base + 1;
        } else {
            for (int i = base; i < sp; ++i)
                Drop(stack[i]);
            sp = base;
        }
        const Frame& frame = m_frames.back();
        m_argBase = frame.argBase;
        m_localBase = frame.localBase;
        code = frame.code;
        pc = frame.resume;
        m_frames.pop_back();
        if (code == nullptr) {
            m_height = sp;
            return;
        }
        m_code = code;
        args = stack + m_argBase;
        locals = stack + m_localBase;
    }
    }
}

#undef KVL_FAIL
#undef KVL_RELOAD
#undef KVL_SYNC
