// The executor's interpreter: one loop over the instructions of ExecCode.h.
// Function calls stay inside the loop (a frame record each), so a deep
// recursion of the program is bounded by s_maxCallDepth and never by the
// machine's stack. The stack, argument and local pointers are reloaded after
// everything that may move the value stack: calls into routines and the
// start of a function.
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

} // namespace

void CExecutor::Step()
{
    if (--m_stepsLeft < 0)
        Fail(execerr::kStepBudgetSpent, execerr::kEndlessLoop);
}

void CExecutor::EnterFunction(const CExecCode* code, int argCount, const ExecInstr* resume, const CExecCode* caller)
{
    if (static_cast<int>(m_frames.size()) >= s_maxCallDepth)
        Fail(execerr::kCallsTooDeep, execerr::kCallDepthLimit);
    Step();
    m_frames.push_back(Frame{caller, resume, m_argBase, m_localBase});
    m_argBase = m_height - argCount;
    m_localBase = m_height;
    EnsureRoom(static_cast<int>(code->localTypes.size()) + code->maxDepth + 2);
    for (const int type : code->localTypes)
        MakeEmpty(m_stack[static_cast<size_t>(m_height++)], type);
    m_code = code;
}

void CExecutor::Run(const CExecCode* code)
{
    EnsureRoom(code->maxDepth + 2);
    m_code = code;
    const ExecInstr* pc = code->ops.data();
    CVnt* stack = m_stack.data();
    int sp = m_height;
    CVnt* args = stack + m_argBase;
    CVnt* locals = stack + m_localBase;

    const auto sync = [&] {
        m_height = sp;
        m_code = code;
    };
    const auto reload = [&] {
        stack = m_stack.data();
        sp = m_height;
        args = stack + m_argBase;
        locals = stack + m_localBase;
    };
    const auto fail = [&](int kind, int cause) {
        sync();
        Fail(kind, cause);
    };
    // Cuts the stack back to the arguments, the result (on top) in their
    // place, and returns to the caller's frame; true when that frame is the
    // entry's.
    const auto leave = [&](bool withResult) {
        const int base = m_argBase;
        if (withResult) {
            if (sp - 1 != base) {
                stack[base].CopyFrom(stack[sp - 1]);
                Drop(stack[sp - 1]);
            }
            for (int i = base + 1; i < sp - 1; ++i)
                Drop(stack[i]);
            sp = base + 1;
        } else {
            for (int i = base; i < sp; ++i)
                Drop(stack[i]);
            sp = base;
        }
        const Frame frame = m_frames.back();
        m_frames.pop_back();
        m_argBase = frame.argBase;
        m_localBase = frame.localBase;
        if (frame.code == nullptr) {
            sync();
            return true;
        }
        code = frame.code;
        pc = frame.resume;
        m_code = code;
        args = stack + m_argBase;
        locals = stack + m_localBase;
        return false;
    };
    // Checks that a routine left the stack as its contract says.
    const auto checkHeight = [&](int expected) {
        reload();
        if (sp != expected) {
            CutBack(expected < m_height ? expected : m_height);
            reload();
            fail(execerr::kBadParameterOrder, execerr::kUnknownError);
        }
    };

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
                fail(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            ConvertForStore(slot, in.c);
            break;
        }
        case ExecOp::Add:
        case ExecOp::Subtract:
        case ExecOp::Multiply:
        case ExecOp::Divide:
        case ExecOp::Remainder: {
            CVnt& b = stack[--sp];
            CVnt& a = stack[sp - 1];
            bool sound = true;
            switch (in.op) {
            case ExecOp::Add: sound = Add(a, b); break;
            case ExecOp::Subtract: sound = Subtract(a, b); break;
            case ExecOp::Multiply: sound = Multiply(a, b); break;
            case ExecOp::Divide: sound = Divide(a, b); break;
            default: sound = Remainder(a, b); break;
            }
            Drop(b);
            if (!sound)
                fail(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            break;
        }
        case ExecOp::Power: {
            CVnt& b = stack[--sp];
            CVnt& a = stack[sp - 1];
            std::int64_t steps = 0;
            if (b.GetType() == vntInt && a.GetType() != vntInt) {
                // Charged before the products are made.
                const std::int64_t k = b.GetInt();
                steps = k < 0 ? -k : k;
                if (steps > m_stepsLeft)
                    fail(execerr::kStepBudgetSpent, execerr::kEndlessLoop);
            }
            const bool sound = Power(a, b, steps);
            m_stepsLeft -= steps;
            Drop(b);
            if (!sound)
                fail(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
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
            if (--m_stepsLeft < 0)
                fail(execerr::kStepBudgetSpent, execerr::kEndlessLoop);
            pc = code->ops.data() + in.a;
            break;
        case ExecOp::Call: {
            sync();
            const CExecCode* callee = CodeOfRoot(in.a);
            EnterFunction(callee, in.b, pc, code);
            code = callee;
            pc = code->ops.data();
            reload();
            break;
        }
        case ExecOp::Return:
            if (leave(true))
                return;
            break;
        case ExecOp::ReturnVoid:
            if (leave(false))
                return;
            break;
        case ExecOp::EndOfBody:
            if (code->resultType == kTypeVoid) {
                if (leave(false))
                    return;
                break;
            }
            // No return on this path: the value on top of the frame is the
            // result, or an empty value of the result type when there is none.
            if (sp <= m_argBase)
                MakeEmpty(stack[sp++], code->resultType);
            if (leave(true))
                return;
            break;
        case ExecOp::Builtin: {
            sync();
            const BuiltinRoutine routine = GetBuiltinRoutine(in.a);
            if (routine == nullptr)
                throw CExecuteError(this, execerr::kNotAvailable, BuiltinTable[in.a].m_name);
            const CVec<int>& signature = BuiltinTable[in.a].m_value;
            const int expected = sp - in.c + (signature[signature.GetCount() - 1] == kTypeVoid ? 0 : 1);
            routine(*this, *code->nodes[static_cast<size_t>(in.b)]);
            checkHeight(expected);
            break;
        }
        case ExecOp::Statement: {
            sync();
            const CNode& node = *code->nodes[static_cast<size_t>(in.a)];
            const StatementRoutine routine = GetStatementRoutine(node.m_type);
            if (routine == nullptr)
                throw CExecuteError(this, execerr::kNotAvailable, node.GetTypeName());
            const int expected = sp + in.b;
            routine(*this, node);
            checkHeight(expected);
            break;
        }
        case ExecOp::LastObject: {
            CDrawingBase* doc = GetActiveDrawing();
            if (doc == nullptr || doc->m_objects.IsEmpty())
                fail(execerr::kInvalidObject, execerr::kBadIndexValues);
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
                sync();
                ShowLastErrorInResultsBar();
                reload();
            }
            break;
        }
        case ExecOp::Pop:
            Drop(stack[--sp]);
            break;
        case ExecOp::Halt:
            sync();
            return;
        }
    }
}
