// The executor's interpreter: one loop over the instructions of ExecCode.h
// (those of register code in ExecRegisterOps.inc). Function calls stay inside
// the loop (a frame record each), so a deep recursion of the program is
// bounded by s_maxCallDepth and never by the machine's stack. The stack,
// argument and local pointers are reloaded after everything that may move
// the value stack: calls into routines and the start of a function.
#include <memory>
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
    // Slots that hold no string, matrix or list keep their old number above the stack pointer.
    // Whoever takes such a slot next must write it in full before reading it, as MakeEmpty and the
    // pushes do.
    if (slot.HasHeap())
        slot = CVnt();
}

// An empty value of the declared type, in a slot that may hold anything.
inline void MakeEmpty(CVnt& slot, int type)
{
    // The order in the default case matters: the slot is first replaced by a fresh value, which
    // lets go of whatever it held, and only then given its type. The other way round the
    // assignment would wipe the type again.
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
    // The drawing is searched last, after the cheap tests, and only for an object that exists and
    // a name that is not empty. An object outside the active drawing keeps the name it has.
    CMyObj* obj = value.GetObject();
    if (obj != nullptr && !name.IsEmpty() && ActiveDrawingContains(obj))
        obj->m_name = name;
}

// a := a op b for the arithmetic instructions; false for an integer
// division by zero.
inline bool Arithmetic(ExecOp op, CVnt& a, const CVnt& b)
{
    // The result replaces a, so a caller that needs its left operand afterwards passes a copy.
    // Nothing is charged here for strings, matrices or lists; that is up to the caller, before the
    // call.
    if (a.GetType() == vntInt && b.GetType() == vntInt) {
        if (op == ExecOp::Add) {
            a.SetIntValue(WrapAdd(a.GetInt(), b.GetInt()));
            return true;
        }
        if (op == ExecOp::Subtract) {
            // The difference is taken as a sum with the negated operand: 5 - 3 becomes WrapAdd(5,
            // -3).
            a.SetIntValue(WrapAdd(a.GetInt(), WrapNeg(b.GetInt())));
            return true;
        }
    }
    // The default takes every operation that is not one of the four named, so callers must pass
    // nothing but Add to Remainder; Power would silently be computed as a remainder.
    switch (op) {
    case ExecOp::Add: return Add(a, b);
    case ExecOp::Subtract: return Subtract(a, b);
    case ExecOp::Multiply: return Multiply(a, b);
    case ExecOp::Divide: return Divide(a, b);
    default: return Remainder(a, b);
    }
}

} // namespace

// The operands are the two slots below height and the result takes the place of the lower one:
// with height 7, slot 5 becomes slot 5 op slot 6, and slot 6 is let go. The height itself is not
// lowered; generalArithmetic does that after reloading its pointers. False means an integer
// division by zero.
bool CExecutor::StackArithmetic(ExecOp op, int height)
{
    // Plain numbers skip the charge. For the others the height is stored first, so that both
    // operands count as part of the stack while ChargeOperation runs.
    if (m_stack[static_cast<size_t>(height - 1)].HasHeap() || m_stack[static_cast<size_t>(height - 2)].HasHeap()) {
        m_height = height;
        ChargeOperation(op, m_stack[static_cast<size_t>(height - 2)], m_stack[static_cast<size_t>(height - 1)]);
    }
    // Taken after the charge, which may have moved the stack.
    CVnt& b = m_stack[static_cast<size_t>(height - 1)];
    CVnt& a = m_stack[static_cast<size_t>(height - 2)];
    bool sound = true;
    switch (op) {
    case ExecOp::Add: sound = execvalues::Add(a, b); break;
    case ExecOp::Subtract: sound = Subtract(a, b); break;
    case ExecOp::Multiply: sound = Multiply(a, b); break;
    case ExecOp::Divide: sound = Divide(a, b); break;
    default: sound = Remainder(a, b); break;
    }
    // Let go before the outcome is returned, so that a failed operation leaves no heap value in
    // the slot the caller is about to give up.
    Drop(b);
    return sound;
}

// With one step left this call still passes and leaves zero; the next one brings the counter to -1
// and goes to OutOfSteps. The loop and call instructions count in the same way on their own.
void CExecutor::Step()
{
    if (--m_stepsLeft < 0)
        OutOfSteps();
}

// The counter has two meanings. In a budgeted run it is what the program may still spend, and
// reaching the end is an error. Otherwise it is the distance to the next pulse, after which the
// run goes on unless the pulse says to stop.
void CExecutor::OutOfSteps()
{
    if (m_budgeted)
        Fail(execerr::kStepBudgetSpent, execerr::kEndlessLoop);
    // Refilled before the pulse, since an evaluation started from within the pulse counts on the
    // same member and would otherwise begin below zero.
    m_stepsLeft = kRunPulseSteps;
    if (!RunPulseGoesOn())
        Fail(execerr::kStoppedByUser, execerr::kEscapePressed);
}

// Runs a routine for a frame whose slots reach up to frameTop, which is exclusive. On an exception
// the height may stand below that top, and slots up there may still own strings, matrices or lists
// that a cut starting from the height would miss. They are emptied here and the exception goes on
// unchanged.
void CExecutor::RunRoutineInFrame(void (*routine)(CExecutor&, const CNode&), const CNode& node, int frameTop)
{
    try {
        routine(*this, node);
    } catch (...) {
        // With a height of 12 and a frame top of 15, slots 12, 13 and 14 are emptied. A height at
        // or above the top leaves nothing to do.
        if (m_height < frameTop) {
            for (int i = m_height; i < frameTop; ++i)
                Drop(m_stack[static_cast<size_t>(i)]);
        }
        throw;
    }
}

// The size of m_frames is its capacity, 64 records at first and doubled when full, while
// m_frameCount says how many are in use. Records beyond the count are leftovers and get
// overwritten as a whole.
void CExecutor::PushFrame(const Frame& frame)
{
    if (m_frameCount == static_cast<int>(m_frames.size())) {
        try {
            m_frames.resize(m_frames.empty() ? 64 : 2 * m_frames.size());
        } catch (const std::bad_alloc&) {
            FailOutOfMemory();
        }
        // The quick call path in Interpret writes into m_frames without a size check once
        // m_frameCount is below m_frameLimit, so the limit has to follow each change of the size.
        UpdateFrameLimit();
    }
    m_frames[static_cast<size_t>(m_frameCount++)] = frame;
}

// The thorough way into a function, used when the quick path in Interpret does not apply. The
// caller must have set m_height to just past the last argument, since the new frame is counted
// back from there. Depth and steps are checked before the frame is pushed. A frame pushed with a
// null caller is the one that makes Interpret return.
void CExecutor::EnterFunction(const CExecCode* code, int argCount, const ExecInstr* resume, const CExecCode* caller,
                              int resumeHeight)
{
    if (m_frameCount >= s_maxCallDepth)
        Fail(execerr::kCallsTooDeep, execerr::kCallDepthLimit);
    if (--m_stepsLeft < 0)
        OutOfSteps();
    // The record has to be filled before the next two lines replace the bases, because it holds
    // the caller's.
    PushFrame(Frame{caller, resume, m_argBase, m_localBase, resumeHeight});
    // With a height of 10 and two arguments, the arguments start at 8 and the locals at 10. The
    // arguments stay where the caller put them and become the first slots of the new frame.
    m_argBase = m_height - argCount;
    m_localBase = m_height;
    // frameRoom is counted from the first argument, whereas EnsureRoom is given the room beyond
    // the current height. With arguments at 8, a frameRoom of 12 and a height of 10, the stack
    // must have 20 slots, so 10 are asked for. This comes before the locals, which are written
    // without a check.
    const size_t room = static_cast<size_t>(m_argBase) + static_cast<size_t>(code->frameRoom);
    if (room > m_stack.size())
        EnsureRoom(static_cast<int>(room) - m_height);
    for (const int type : code->localTypes)
        MakeEmpty(m_stack[static_cast<size_t>(m_height++)], type);
    // entryHeight is relative to the first argument and decides where the body starts pushing; the
    // height reached by the loop above is not used further.
    m_height = m_argBase + code->entryHeight;
    m_code = code;
}

// The loop keeps the stack pointer, the frame pointers and the program
// counter in locals; KVL_SYNC stores them where the rest of the executor
// reads them, KVL_RELOAD reads them back after anything that may have moved
// the value stack.
#define KVL_SYNC() (m_height = sp, m_code = code, m_argBase = argBase, m_localBase = localBase)
// The order inside matters: args is computed from stack and argBase, so both are read first. code,
// konst and pc are not read back, so a path that changes the running code has to set those itself.
#define KVL_RELOAD()                                                                                              \
    (stack = m_stack.data(), sp = m_height, argBase = m_argBase, localBase = m_localBase, args = stack + argBase)
// An operand of the fused instructions of function code: a frame slot or a
// constant.
#define KVL_REF(r) ((r) >= 0 ? args + (r) : konst + ~(r))
// The locals are stored first so that Fail finds the real height and frame. Values already popped
// lie above that height, so handlers let go of them before they fail.
#define KVL_FAIL(kind, cause)                                                                                     \
    do {                                                                                                          \
        KVL_SYNC();                                                                                               \
        Fail(kind, cause);                                                                                        \
    } while (false)

void CExecutor::Run(const CExecCode* code)
{
    // Only a failed allocation is turned into an error of the program here; exceptions of other
    // types pass through to the caller of Run.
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

#if defined(__GNUC__) && !defined(__clang__)
// Identical dispatch tails stay apart, each with its own prediction; each
// instruction's code starts aligned, so its speed depends less on where a
// change elsewhere in the loop moves it.
__attribute__((optimize("no-crossjumping", "align-labels=16")))
#endif
void CExecutor::Interpret(const CExecCode* code)
{
    // Pushes in the loop write at sp without a check, so the room is taken up front, and before
    // the stack pointer is read because growing may move the stack. The instructions that fall
    // back to general arithmetic can put two operands above sp at once.
    EnsureRoom(code->maxDepth + 2);
    m_code = code;
    const ExecInstr* pc = code->ops.data();
    CVnt* stack = m_stack.data();
    int sp = m_height;
    int argBase = m_argBase;
    int localBase = m_localBase;
    CVnt* args = stack + argBase;
    // The local slots of stack code, taken from their index when used: no
    // pointer of their own to keep through register code's calls.
#define KVL_LOCALS (stack + localBase)
    const CVnt* konst = code->constants.data();
    // These variables stand ahead of the loop because the shared tails are reached by goto, and
    // C++ does not let a jump enter a scope past an initialisation.
    bool withResult = false;
    int expected = 0;
    // A fused instruction whose operands need the general arithmetic puts
    // them on the stack and continues at generalArithmetic: arith is the
    // operation, storeSlot the frame slot of the store after it or -1.
    ExecOp arith = ExecOp::Add;
    int storeSlot = -1;
    // Read only when storeSlot is not negative; instructions without a store leave an old type
    // here.
    int storeType = 0;
    // A call goes to enterFunction with the code to run, the stack index of
    // its first argument, their count and the caller's height after it.
    const CExecCode* callee = nullptr;
    int callBase = 0;
    int callCount = 0;
    int callHeight = 0;

#if defined(__GNUC__)
    // Each instruction jumps straight to the next one's code: a jump of its
    // own predicts better than the one jump of a switch. The table is in the
    // order of ExecOp, which the compiler checks (designators in order).
#define KVL_CASE(name) case ExecOp::name: op##name
// pc is already past an instruction when its code runs. That is why the operands are read through
// KVL_IP, and why a jump simply sets pc to its target.
#define KVL_NEXT()                                                                                                \
    do {                                                                                                          \
        goto *kHandlers[static_cast<int>((pc++)->op)];                                                            \
    } while (false)
#define KVL_HANDLER(name) [static_cast<int>(ExecOp::name)] = &&op##name
// The code of the instruction at p, kept in a frame for the return.
#define KVL_HANDLER_OF(p) kHandlers[static_cast<int>((p)->op)]
// The return to a frame: straight to the code its loop kept.
#define KVL_RESUME(frame)                                                                                         \
    do {                                                                                                          \
        if ((frame).resumeHandler == nullptr)                                                                     \
            KVL_NEXT();                                                                                           \
        ++pc;                                                                                                     \
        goto *(frame).resumeHandler;                                                                              \
    } while (false)
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wc99-designator"
#endif
    static const void* const kHandlers[] = {
        KVL_HANDLER(PushConst),
        KVL_HANDLER(PushGlobal),
        KVL_HANDLER(PushArg),
        KVL_HANDLER(PushLocal),
        KVL_HANDLER(StoreGlobal),
        KVL_HANDLER(StoreLocal),
        KVL_HANDLER(Add),
        KVL_HANDLER(Subtract),
        KVL_HANDLER(Multiply),
        KVL_HANDLER(Divide),
        KVL_HANDLER(Remainder),
        KVL_HANDLER(Power),
        KVL_HANDLER(Negate),
        KVL_HANDLER(Less),
        KVL_HANDLER(Greater),
        KVL_HANDLER(LessEqual),
        KVL_HANDLER(GreaterEqual),
        KVL_HANDLER(Equal),
        KVL_HANDLER(NotEqual),
        KVL_HANDLER(Math),
        KVL_HANDLER(Jump),
        KVL_HANDLER(JumpUnlessTrue),
        KVL_HANDLER(Loop),
        KVL_HANDLER(Call),
        KVL_HANDLER(Return),
        KVL_HANDLER(ReturnVoid),
        KVL_HANDLER(EndOfBody),
        KVL_HANDLER(Builtin),
        KVL_HANDLER(Statement),
        KVL_HANDLER(LastObject),
        KVL_HANDLER(CalcBegin),
        KVL_HANDLER(CalcEnd),
        KVL_HANDLER(Pop),
        KVL_HANDLER(Halt),
        KVL_HANDLER(PushLocalConst),
        KVL_HANDLER(PushArgConst),
        KVL_HANDLER(LocalConstArith),
        KVL_HANDLER(ArgConstArith),
        KVL_HANDLER(IncrementLocal),
        KVL_HANDLER(JumpUnlessLess),
        KVL_HANDLER(JumpUnlessGreater),
        KVL_HANDLER(JumpUnlessArgLess),
        KVL_HANDLER(JumpUnlessLocalLessArg),
        KVL_HANDLER(JumpUnlessLocalLessLocal),
        KVL_HANDLER(ReturnArg),
        KVL_HANDLER(ArithPush),
        KVL_HANDLER(ArithTop),
        KVL_HANDLER(RefArithTop),
        KVL_HANDLER(ArithStore),
        KVL_HANDLER(TopArithStore),
        KVL_HANDLER(RefTopArithStore),
        KVL_HANDLER(OpStore),
        KVL_HANDLER(JumpUnlessCompare),
        KVL_HANDLER(LoopWhileCompare),
        KVL_HANDLER(ReturnRef),
        KVL_HANDLER(RMove),
        KVL_HANDLER(RConvert),
        KVL_HANDLER(RGlobal),
        KVL_HANDLER(RStoreGlobal),
        KVL_HANDLER(RClear),
        KVL_HANDLER(RArith),
        KVL_HANDLER(RPower),
        KVL_HANDLER(RNegate),
        KVL_HANDLER(RMath),
        KVL_HANDLER(RPoint),
        KVL_HANDLER(RAddII),
        KVL_HANDLER(RSubII),
        KVL_HANDLER(RMulII),
        KVL_HANDLER(RRemII),
        KVL_HANDLER(RAddIK),
        KVL_HANDLER(RMulIK),
        KVL_HANDLER(RRemIK),
        KVL_HANDLER(RAddDD),
        KVL_HANDLER(RSubDD),
        KVL_HANDLER(RMulDD),
        KVL_HANDLER(RDivDD),
        KVL_HANDLER(RAddDI),
        KVL_HANDLER(RSubDI),
        KVL_HANDLER(RMulDI),
        KVL_HANDLER(RDivDI),
        KVL_HANDLER(RAddID),
        KVL_HANDLER(RSubID),
        KVL_HANDLER(RMulID),
        KVL_HANDLER(RDivID),
        KVL_HANDLER(RAddDK),
        KVL_HANDLER(RMulDK),
        KVL_HANDLER(RDivDK),
        KVL_HANDLER(RAddIDK),
        KVL_HANDLER(RMulIDK),
        KVL_HANDLER(RDivIDK),
        KVL_HANDLER(RAddPP),
        KVL_HANDLER(RSubPP),
        KVL_HANDLER(RMulPP),
        KVL_HANDLER(RMulPD),
        KVL_HANDLER(RMulPI),
        KVL_HANDLER(RMulDP),
        KVL_HANDLER(RMulIP),
        KVL_HANDLER(RMulPK),
        KVL_HANDLER(RMoveInt),
        KVL_HANDLER(RMoveIntPair),
        KVL_HANDLER(RMoveDouble),
        KVL_HANDLER(RMovePoint),
        KVL_HANDLER(RJumpUnlessTrue),
        KVL_HANDLER(RJumpUnlessCompare),
        KVL_HANDLER(RLoop),
#define KVL_TEST_HANDLERS(prefix, test)                                                                           \
    KVL_HANDLER(prefix##test##II), KVL_HANDLER(prefix##test##IK), KVL_HANDLER(prefix##test##DD),                  \
        KVL_HANDLER(prefix##test##DK),
#define KVL_TESTS_HANDLERS(prefix)                                                                                \
    KVL_TEST_HANDLERS(prefix, Lt)                                                                                 \
    KVL_TEST_HANDLERS(prefix, Le)                                                                                 \
    KVL_TEST_HANDLERS(prefix, Gt)                                                                                 \
    KVL_TEST_HANDLERS(prefix, Ge)                                                                                 \
    KVL_TEST_HANDLERS(prefix, Eq)                                                                                 \
    KVL_TEST_HANDLERS(prefix, Ne)
        KVL_TESTS_HANDLERS(RJumpUnless)
        KVL_TESTS_HANDLERS(RLoopWhile)
#undef KVL_TESTS_HANDLERS
#undef KVL_TEST_HANDLERS
        KVL_HANDLER(RCall),
        KVL_HANDLER(RCallSelf),
        KVL_HANDLER(RTailSelf),
        KVL_HANDLER(RBuiltin),
        KVL_HANDLER(RReturn),
        KVL_HANDLER(RReturnInt),
        KVL_HANDLER(RReturnDouble),
        KVL_HANDLER(RReturnPoint),
        KVL_HANDLER(RReturnVoid),
        KVL_HANDLER(REndOfBody)};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#undef KVL_HANDLER
    // REndOfBody has to stay the last code of ExecOp. The table is measured against it, and a code
    // placed after it without a handler would index past the end.
    static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) == static_cast<size_t>(ExecOp::REndOfBody) + 1);
#else
#define KVL_CASE(name) case ExecOp::name
// A bare continue, not wrapped in do and while like the other form: inside such a wrapper it would
// end the wrapper instead of going round the loop.
#define KVL_NEXT() continue
// The frames carry no handler in this build, and KVL_RESUME below does not look for one; the loop
// reads the instruction at pc again.
#define KVL_HANDLER_OF(p) nullptr
#define KVL_RESUME(frame) continue
#endif
    // The instruction running: the one before the next, so that the loop
    // keeps one pointer into the code.
#define KVL_IP (pc - 1)
    for (;;) {
#if defined(__GNUC__)
        // This jump starts the run, and later instructions are reached from KVL_NEXT. The switch
        // below is then not used to dispatch, but its cases carry the labels, so both builds share
        // one set of bodies.
        goto *kHandlers[static_cast<int>((pc++)->op)];
#endif
        switch ((pc++)->op) {
        KVL_CASE(PushConst):
            stack[sp++].CopyFrom(konst[KVL_IP->a]);
            KVL_NEXT();
        KVL_CASE(PushGlobal):
            stack[sp++].CopyFrom(m_tables->m_variables[KVL_IP->a].m_value);
            KVL_NEXT();
        KVL_CASE(PushArg):
            stack[sp++].CopyFrom(args[KVL_IP->a]);
            KVL_NEXT();
        KVL_CASE(PushLocal):
            stack[sp++].CopyFrom(KVL_LOCALS[KVL_IP->a]);
            KVL_NEXT();
        KVL_CASE(PushLocalConst):
            stack[sp++].CopyFrom(KVL_LOCALS[KVL_IP->a]);
            stack[sp++].CopyFrom(konst[KVL_IP->b]);
            KVL_NEXT();
        KVL_CASE(PushArgConst):
            stack[sp++].CopyFrom(args[KVL_IP->a]);
            stack[sp++].CopyFrom(konst[KVL_IP->b]);
            KVL_NEXT();
        KVL_CASE(LocalConstArith):
        KVL_CASE(ArgConstArith): {
            // The local or argument is copied first because the arithmetic writes its result over
            // its left operand, and the variable must keep its value. The constant is read in
            // place and so needs no letting go.
            CVnt& a = stack[sp++];
            a.CopyFrom(KVL_IP->op == ExecOp::LocalConstArith ? KVL_LOCALS[KVL_IP->a] : args[KVL_IP->a]);
            const CVnt& b = konst[KVL_IP->b];
            if (a.HasHeap() || b.HasHeap()) {
                KVL_SYNC();
                ChargeOperation(static_cast<ExecOp>(KVL_IP->c), a, b);
            }
            if (!Arithmetic(static_cast<ExecOp>(KVL_IP->c), a, b))
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            KVL_NEXT();
        }
        KVL_CASE(StoreGlobal): {
            // The conversion is done in the popped slot, so the variable changes only once the
            // converted value is ready. The slot then lies above sp and is let go by hand.
            CVnt& value = stack[--sp];
            ConvertForStore(value, KVL_IP->b);
            CVar<CVnt>& variable = m_tables->m_variables[KVL_IP->a];
            variable.m_value.CopyFrom(value);
            Drop(value);
            if (KVL_IP->b == vntObject)
                NameObject(variable.m_value, variable.m_name);
            KVL_NEXT();
        }
        KVL_CASE(StoreLocal): {
            CVnt& value = stack[--sp];
            ConvertForStore(value, KVL_IP->b);
            CVnt& slot = KVL_LOCALS[KVL_IP->a];
            slot.CopyFrom(value);
            Drop(value);
            // For a local, c is the index of the constant string with its name, and a negative c
            // means there is no name to give.
            if (KVL_IP->b == vntObject && KVL_IP->c >= 0)
                NameObject(slot, *konst[KVL_IP->c].GetString());
            KVL_NEXT();
        }
        KVL_CASE(IncrementLocal): {
            // The local is itself the left operand, so the stack is not touched. The sum need not
            // have the local's declared type, so it is converted to type c afterwards.
            CVnt& slot = KVL_LOCALS[KVL_IP->a];
            if (!Add(slot, konst[KVL_IP->b]))
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            ConvertForStore(slot, KVL_IP->c);
            KVL_NEXT();
        }
        KVL_CASE(Add): {
            CVnt& b = stack[--sp];
            CVnt& a = stack[sp - 1];
            // Two integers are the short way out: they own nothing, so there is neither a charge
            // nor anything to let go of.
            if (a.GetType() == vntInt && b.GetType() == vntInt) {
                a.SetIntValue(WrapAdd(a.GetInt(), b.GetInt()));
                KVL_NEXT();
            }
            if (a.HasHeap() || b.HasHeap()) {
                m_height = sp + 1; // b too
                ChargeOperation(ExecOp::Add, a, b);
            }
            const bool sound = execvalues::Add(a, b);
            Drop(b);
            if (!sound)
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            KVL_NEXT();
        }
        KVL_CASE(Subtract):
        KVL_CASE(Multiply):
        KVL_CASE(Divide):
        KVL_CASE(Remainder): {
            CVnt& b = stack[--sp];
            CVnt& a = stack[sp - 1];
            if (a.HasHeap() || b.HasHeap()) {
                m_height = sp + 1; // b too
                ChargeOperation(KVL_IP->op, a, b);
            }
            bool sound = true;
            switch (KVL_IP->op) {
            case ExecOp::Subtract: sound = Subtract(a, b); break;
            case ExecOp::Multiply: sound = Multiply(a, b); break;
            case ExecOp::Divide: sound = Divide(a, b); break;
            default: sound = Remainder(a, b); break;
            }
            // sp no longer counts b, so it is let go before the failure below can end the handler.
            Drop(b);
            if (!sound)
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            KVL_NEXT();
        }
        KVL_CASE(Power): {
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
            // Paid before the outcome is looked at, so a power that fails costs its steps too. The
            // division rounds down: fewer than kWorkPerStep products are free. With a budget the
            // counter stays at zero or above as long as Power keeps to what is allowed. Without
            // one it may drop below, and the next counted step then runs the pulse.
            m_stepsLeft -= products / kWorkPerStep;
            Drop(b);
            // A power over the limit for one power ends here as well, so this error can appear in
            // a run that has no budget.
            if (outcome == PowerOutcome::TooLong)
                KVL_FAIL(execerr::kStepBudgetSpent, execerr::kEndlessLoop);
            if (outcome == PowerOutcome::ZeroDivisor)
                KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
            KVL_NEXT();
        }
        KVL_CASE(Negate):
            Negate(stack[sp - 1]);
            KVL_NEXT();
        KVL_CASE(Less):
        KVL_CASE(Greater):
        KVL_CASE(LessEqual):
        KVL_CASE(GreaterEqual):
        KVL_CASE(Equal):
        KVL_CASE(NotEqual): {
            CVnt& b = stack[--sp];
            CVnt& a = stack[sp - 1];
            bool holds = false;
            // NotEqual is the default case and the plain negation of CValueEquals, so for the same
            // two values exactly one of Equal and NotEqual holds.
            switch (KVL_IP->op) {
            case ExecOp::Less: holds = Less(a, b); break;
            case ExecOp::Greater: holds = Greater(a, b); break;
            case ExecOp::LessEqual: holds = LessEqual(a, b); break;
            case ExecOp::GreaterEqual: holds = GreaterEqual(a, b); break;
            case ExecOp::Equal: holds = CValueEquals(a, b); break;
            default: holds = !CValueEquals(a, b); break;
            }
            Drop(b);
            a.SetIntValue(holds ? 1 : 0);
            KVL_NEXT();
        }
        KVL_CASE(Math): {
            CVnt& a = stack[sp - 1];
            // The result is a double even for an integer operand, and it takes the operand's
            // place, so the height does not change.
            a.SetDoubleValue(MathFunctionTable[KVL_IP->a].m_value(a.GetReal()));
            KVL_NEXT();
        }
        // Targets are indices from the start of the running code, not distances: with a = 12 the
        // next instruction is ops[12]. No step is counted here, so a jump back that closes a loop
        // of the program has to be one of the counting instructions.
        KVL_CASE(Jump):
            pc = code->ops.data() + KVL_IP->a;
            KVL_NEXT();
        KVL_CASE(JumpUnlessTrue): {
            CVnt& c = stack[--sp];
            const bool go = IsTrue(c);
            Drop(c);
            if (!go)
                pc = code->ops.data() + KVL_IP->a;
            KVL_NEXT();
        }
        // In the fused jumps a is the target and b and c are the two sides, read where they lie.
        // The jump is taken when the test fails: an argument of 5 against a constant of 10 goes on
        // to the next instruction, and 10 against 10 jumps.
        KVL_CASE(JumpUnlessArgLess):
            if (!Less(args[KVL_IP->b], konst[KVL_IP->c]))
                pc = code->ops.data() + KVL_IP->a;
            KVL_NEXT();
        KVL_CASE(JumpUnlessLocalLessArg):
            if (!Less(KVL_LOCALS[KVL_IP->b], args[KVL_IP->c]))
                pc = code->ops.data() + KVL_IP->a;
            KVL_NEXT();
        KVL_CASE(JumpUnlessLocalLessLocal):
            if (!Less(KVL_LOCALS[KVL_IP->b], KVL_LOCALS[KVL_IP->c]))
                pc = code->ops.data() + KVL_IP->a;
            KVL_NEXT();
        KVL_CASE(JumpUnlessLess):
        KVL_CASE(JumpUnlessGreater): {
            CVnt& b = stack[--sp];
            CVnt& a = stack[--sp];
            const bool holds = KVL_IP->op == ExecOp::JumpUnlessLess ? Less(a, b) : Greater(a, b);
            Drop(a);
            Drop(b);
            if (!holds)
                pc = code->ops.data() + KVL_IP->a;
            KVL_NEXT();
        }
        KVL_CASE(Loop):
            if (--m_stepsLeft < 0) {
                // The pulse may paint, and a paint may evaluate through this
                // executor: the stack is read again afterwards.
                KVL_SYNC();
                OutOfSteps();
                KVL_RELOAD();
            }
            pc = code->ops.data() + KVL_IP->a;
            KVL_NEXT();
        KVL_CASE(Call): {
            KVL_SYNC();
            callee =
                static_cast<size_t>(KVL_IP->a) < m_rootCode.size() ? m_rootCode[static_cast<size_t>(KVL_IP->a)].get() : nullptr;
            // An empty entry, or an index outside the table, goes to CodeOfRoot. A negative index
            // ends here too, since the cast makes it larger than any size.
            if (callee == nullptr)
                callee = CodeOfRoot(KVL_IP->a);
            callCount = KVL_IP->b;
            callBase = sp - callCount;
            // The register form when the arguments have its types.
            const CExecCode* form = callee->registerForm.get();
            // Decided anew at each call, so one function can run in its register form for some
            // arguments and as stack code for others.
            if (form != nullptr && ArgumentsFit(*form, stack + callBase))
                callee = form;
            // The height the caller goes on with: the arguments are gone and a result, if any,
            // stands in place of the first. With sp at 10 and three arguments, callBase is 7 and
            // the height afterwards 8, or 7 for a function without result.
            callHeight = callBase + (callee->resultType != kTypeVoid ? 1 : 0);
            goto enterFunction;
        }
        KVL_CASE(ArithPush): {
            // A reference of zero or more is a slot counted from the first argument, locals
            // included: with two arguments, 2 is the first local. A negative one is a constant
            // through its complement, so -1 is konst[0] and -3 is konst[2].
            const CVnt* x = KVL_REF(KVL_IP->a);
            const CVnt* y = KVL_REF(KVL_IP->b);
            if (NumberArithmetic(KVL_IP->arith, *x, *y, stack[sp])) {
                ++sp;
                KVL_NEXT();
            }
            stack[sp].CopyFrom(*x);
            stack[sp + 1].CopyFrom(*y);
            sp += 2;
            arith = KVL_IP->arith;
            storeSlot = -1;
            goto generalArithmetic;
        }
        KVL_CASE(ArithTop): {
            const CVnt* y = KVL_REF(KVL_IP->a);
            CVnt& top = stack[sp - 1];
            // top is operand and result in one. The lines after this rely on NumberArithmetic
            // leaving it untouched when it returns false, because generalArithmetic then takes it
            // as the left operand.
            if (NumberArithmetic(KVL_IP->arith, top, *y, top))
                KVL_NEXT();
            stack[sp++].CopyFrom(*y);
            arith = KVL_IP->arith;
            storeSlot = -1;
            goto generalArithmetic;
        }
        KVL_CASE(RefArithTop): {
            const CVnt* x = KVL_REF(KVL_IP->a);
            CVnt& top = stack[sp - 1];
            if (NumberArithmetic(KVL_IP->arith, *x, top, top))
                KVL_NEXT();
            // The top value is the right operand here, so it moves up one slot before x is written
            // into its place. With x = 10, a top of 3 and Subtract, the stack ends in 10, 3 and
            // gives 7.
            stack[sp].CopyFrom(top);
            top.CopyFrom(*x);
            ++sp;
            arith = KVL_IP->arith;
            storeSlot = -1;
            goto generalArithmetic;
        }
        KVL_CASE(ArithStore): {
            const CVnt* x = KVL_REF(KVL_IP->a);
            const CVnt* y = KVL_REF(KVL_IP->b);
            // The target may be the same slot as x or y, as in i := i + 1, so both operands have
            // to be read before the result is written.
            CVnt& slot = args[KVL_IP->c];
            if (NumberArithmetic(KVL_IP->arith, *x, *y, slot)) {
                ConvertForStore(slot, KVL_IP->type);
                KVL_NEXT();
            }
            stack[sp].CopyFrom(*x);
            stack[sp + 1].CopyFrom(*y);
            sp += 2;
            arith = KVL_IP->arith;
            // The target is handed on as an index and not as a reference, since the stack may move
            // before generalArithmetic stores the result.
            storeSlot = KVL_IP->c;
            storeType = KVL_IP->type;
            goto generalArithmetic;
        }
        KVL_CASE(TopArithStore): {
            const CVnt* y = KVL_REF(KVL_IP->a);
            CVnt& top = stack[sp - 1];
            CVnt& slot = args[KVL_IP->c];
            // Success here only lowers sp and lets nothing go, so an operand on the stack that
            // owns something has to take the general way. The next two instructions test for the
            // same reason.
            if (!top.HasHeap() && NumberArithmetic(KVL_IP->arith, top, *y, slot)) {
                --sp;
                ConvertForStore(slot, KVL_IP->type);
                KVL_NEXT();
            }
            stack[sp++].CopyFrom(*y);
            arith = KVL_IP->arith;
            storeSlot = KVL_IP->c;
            storeType = KVL_IP->type;
            goto generalArithmetic;
        }
        KVL_CASE(RefTopArithStore): {
            const CVnt* x = KVL_REF(KVL_IP->a);
            CVnt& top = stack[sp - 1];
            CVnt& slot = args[KVL_IP->c];
            if (!top.HasHeap() && NumberArithmetic(KVL_IP->arith, *x, top, slot)) {
                --sp;
                ConvertForStore(slot, KVL_IP->type);
                KVL_NEXT();
            }
            stack[sp].CopyFrom(top);
            top.CopyFrom(*x);
            ++sp;
            arith = KVL_IP->arith;
            storeSlot = KVL_IP->c;
            storeType = KVL_IP->type;
            goto generalArithmetic;
        }
        KVL_CASE(OpStore): {
            CVnt& a = stack[sp - 2];
            CVnt& b = stack[sp - 1];
            CVnt& slot = args[KVL_IP->c];
            if (!a.HasHeap() && !b.HasHeap() && NumberArithmetic(KVL_IP->arith, a, b, slot)) {
                sp -= 2;
                ConvertForStore(slot, KVL_IP->type);
                KVL_NEXT();
            }
            // Both operands already lie on top in the order generalArithmetic expects, so nothing
            // is copied.
            arith = KVL_IP->arith;
            storeSlot = KVL_IP->c;
            storeType = KVL_IP->type;
            goto generalArithmetic;
        }
        KVL_CASE(JumpUnlessCompare):
            if (!Compare(KVL_IP->arith, *KVL_REF(KVL_IP->b), *KVL_REF(KVL_IP->c)))
                pc = code->ops.data() + KVL_IP->a;
            KVL_NEXT();
        // Counts its step before the test, so the last test, the one that leaves the loop, costs a
        // step as well. The operands are looked up after the reload because args may have moved.
        KVL_CASE(LoopWhileCompare):
            if (--m_stepsLeft < 0) {
                KVL_SYNC();
                OutOfSteps();
                KVL_RELOAD();
            }
            if (Compare(KVL_IP->arith, *KVL_REF(KVL_IP->b), *KVL_REF(KVL_IP->c)))
                pc = code->ops.data() + KVL_IP->a;
            KVL_NEXT();
        KVL_CASE(ReturnRef): {
            // Straight into the place of the first argument, the rest let go.
            const int base = argBase;
            // The value is copied before the other slots are let go, since it may come from one of
            // them. The result is then already in place, which is why this goes past leaveFrame to
            // restoreFrame.
            stack[base].CopyFrom(*KVL_REF(KVL_IP->a));
            for (int i = base + 1; i < sp; ++i)
                Drop(stack[i]);
            sp = base + 1;
            goto restoreFrame;
        }
        KVL_CASE(ReturnArg):
            stack[sp++].CopyFrom(args[KVL_IP->a]);
            withResult = true;
            goto leaveFrame;
        KVL_CASE(Return):
            withResult = true;
            goto leaveFrame;
        KVL_CASE(ReturnVoid):
            withResult = false;
            goto leaveFrame;
        KVL_CASE(EndOfBody):
            withResult = code->resultType != kTypeVoid;
            // No return on this path: the value on top of the frame is the
            // result, or an empty value of the result type when there is none.
            if (withResult && sp <= argBase)
                MakeEmpty(stack[sp++], code->resultType);
            goto leaveFrame;
        KVL_CASE(Builtin): {
            KVL_SYNC();
            const BuiltinRoutine routine = GetBuiltinRoutine(KVL_IP->a);
            if (routine == nullptr)
                throw CExecuteError(this, execerr::kNotAvailable, BuiltinTable[KVL_IP->a].m_name);
            const CVec<int>& signature = BuiltinTable[KVL_IP->a].m_value;
            // The last entry of the signature is the result type. With sp at 9 and two arguments
            // the routine must leave a height of 8, or 7 when it returns nothing.
            expected = sp - KVL_IP->c + (signature[signature.GetCount() - 1] == kTypeVoid ? 0 : 1);
            routine(*this, *code->nodes[static_cast<size_t>(KVL_IP->b)]);
            goto checkHeight;
        }
        KVL_CASE(Statement): {
            KVL_SYNC();
            const CNode& node = *code->nodes[static_cast<size_t>(KVL_IP->a)];
            const StatementRoutine routine = GetStatementRoutine(node.m_type);
            if (routine == nullptr)
                throw CExecuteError(this, execerr::kNotAvailable, node.GetTypeName());
            // Here b is the change of height the statement must cause, and it may be negative:
            // from 9 with b = -2 the routine has to end at 7.
            expected = sp + KVL_IP->b;
            routine(*this, node);
            goto checkHeight;
        }
        KVL_CASE(LastObject): {
            CDrawingBase* doc = GetActiveDrawing();
            if (doc == nullptr || doc->m_objects.IsEmpty())
                KVL_FAIL(execerr::kInvalidObject, execerr::kBadIndexValues);
            stack[sp++].CopyFrom(CVnt::MakeObject(doc->m_objects.GetTail()));
            KVL_NEXT();
        }
        // The marks form a stack of their own, so one calculation can run inside another and each
        // end finds its own beginning.
        KVL_CASE(CalcBegin):
            m_calcMarks.push_back(sp);
            KVL_NEXT();
        KVL_CASE(CalcEnd): {
            // Without a mark the height itself serves as one, so nothing is shown and nothing
            // removed.
            const int mark = m_calcMarks.empty() ? sp : m_calcMarks.back();
            if (!m_calcMarks.empty())
                m_calcMarks.pop_back();
            // Only the topmost value becomes text, but everything above the mark goes: with a mark
            // of 4 and sp at 6, slot 5 is shown and slots 5 and 4 are let go.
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
            KVL_NEXT();
        }
        KVL_CASE(Pop):
            Drop(stack[--sp]);
            KVL_NEXT();
        KVL_CASE(Halt):
            KVL_SYNC();
            return;
#include "language/ExecRegisterOps.inc"
        }
        KVL_NEXT();

    enterFunction: {
        CVnt* const first = stack + callBase;
        // Tests the same three things as EnterFunction, without changing anything yet. With no
        // step left the slow path is taken, where the counter falls below zero and OutOfSteps
        // decides.
        if (first + callee->frameRoom <= std::to_address(m_stack.end()) && m_frameCount < m_frameLimit &&
            m_stepsLeft > 0) {
            // The common call: room enough, the depth and the budget not
            // reached.
            --m_stepsLeft;
            // Saved while code, pc and the bases are still the caller's. pc already points past
            // the call, so it is the place to return to.
            m_frames[static_cast<size_t>(m_frameCount++)] = Frame{code, pc, argBase, localBase, callHeight, 0, KVL_HANDLER_OF(pc)};
            argBase = callBase;
            localBase = callBase + callCount;
            args = first;
            CVnt* slot = first + callCount;
            for (const int type : callee->localTypes)
                MakeEmpty(*slot++, type);
            sp = callBase + callee->entryHeight;
            code = callee;
            konst = code->constants.data();
            pc = code->ops.data();
            KVL_NEXT();
        }
        KVL_SYNC();
        // Set after the sync, which would overwrite it: EnterFunction finds the first argument by
        // counting back from this height.
        m_height = callBase + callCount;
        EnterFunction(callee, callCount, pc, code, callHeight);
        // EnterFunction pushes its record without a handler, so the one for the return is added to
        // the record just pushed.
        m_frames[static_cast<size_t>(m_frameCount - 1)].resumeHandler = KVL_HANDLER_OF(pc);
        code = callee;
        konst = code->constants.data();
        pc = code->ops.data();
        KVL_RELOAD();
        KVL_NEXT();
    }

    generalArithmetic: {
        // The two operands on top, as the plain instructions leave them.
        KVL_SYNC();
        const bool sound = StackArithmetic(arith, sp);
        KVL_RELOAD();
        // StackArithmetic leaves the height where it was with the result one slot below the top,
        // so the drop from two values to one happens here.
        --sp;
        if (!sound)
            KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
        if (storeSlot >= 0) {
            CVnt& value = stack[--sp];
            ConvertForStore(value, storeType);
            args[storeSlot].CopyFrom(value);
            Drop(value);
        }
        KVL_NEXT();
    }

    checkHeight:
        // A routine leaves the stack as its contract says, or the run ends.
        KVL_RELOAD();
        if (sp != expected) {
            // The lower of the two heights is taken, so values left over are removed and missing
            // ones are not invented: expecting 8 and finding 10 cuts to 8, finding 6 stays at 6.
            // Either way the run then fails.
            CutBack(expected < m_height ? expected : m_height);
            KVL_RELOAD();
            KVL_FAIL(execerr::kBadParameterOrder, execerr::kUnknownError);
        }
        KVL_NEXT();

    leaveFrame: {
        // The stack goes back to the arguments, the result (on top) in their
        // place, and the caller's frame comes back; the entry's frame ends
        // the loop.
        const int base = argBase;
        if (withResult) {
            // When the result is the frame's only value it already lies at the base. Otherwise,
            // with a base of 7 and sp at 11, slot 10 is copied to 7, then 10, 8 and 9 are let go,
            // and sp becomes 8.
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
    }
    restoreFrame: {
        const int depth = m_frameCount - 1;
        const Frame& frame = m_frames[static_cast<size_t>(depth)];
        // One record can stand for several levels of depth, and tails says how many besides its
        // own it gives back: with a count of 10 and tails of 3, the count becomes 6. The record
        // stays readable below, as lowering the count frees nothing.
        m_frameCount = depth - frame.tails;
        argBase = frame.argBase;
        localBase = frame.localBase;
        pc = frame.resume;
        // The height comes from the record, not from the lines above. After a Call both agree,
        // callBase plus one for a result.
        sp = frame.height;
        args = stack + argBase;
        // Back in the same code (a recursion), its constants stand.
        if (frame.code != code) {
            code = frame.code;
            if (code == nullptr) {
                // Stored one by one, because KVL_SYNC would also put the null code of this frame
                // into m_code.
                m_argBase = argBase;
                m_localBase = localBase;
                m_height = sp;
                return;
            }
            konst = code->constants.data();
        }
        // A record without a handler has its instruction looked up at pc. With one, pc is moved on
        // by hand first, since the code jumped to finds its own instruction just before pc.
        KVL_RESUME(frame);
    }
    }
}

#undef KVL_FAIL
#undef KVL_RELOAD
#undef KVL_IP
#undef KVL_LOCALS
#undef KVL_SYNC
#undef KVL_REF
#undef KVL_CASE
#undef KVL_NEXT
#undef KVL_HANDLER_OF
#undef KVL_RESUME
