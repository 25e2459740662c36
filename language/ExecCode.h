#pragma once
// The form in which the executor runs a syntax tree: a flat list of
// instructions over the value stack, made from the tree the first time it
// runs. Names are indexes (of globals, arguments, local slots, functions and
// built-ins), literals are in the code's own constant list, and control flow
// is jumps, so running needs no look-up and no allocation for numbers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Vnt.h"

class CNode;

enum class ExecOp : std::uint8_t {
    PushConst,      // a: constant
    PushGlobal,     // a: program variable
    PushArg,        // a: argument of the running function
    PushLocal,      // a: local slot
    StoreGlobal,    // a: variable, b: declared type (pops, converts, stores)
    StoreLocal,     // a: slot, b: declared type, c: constant holding the name or -1
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Power,
    Negate,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Equal,
    NotEqual,
    Math,           // a: math function
    Jump,           // a: target
    JumpUnlessTrue, // a: target; pops the condition
    Loop,           // a: target; one step of the budget, then the jump
    Call,           // a: node index of the definition, b: argument count
    Return,         // the value on top is the result
    ReturnVoid,
    EndOfBody,      // the body ended without a return
    Builtin,        // a: built-in, b: node, c: argument count
    Statement,      // a: node, b: values the statement leaves (0 or 1)
    LastObject,
    CalcBegin,
    CalcEnd,
    Pop,
    Halt,
    // Fused forms of frequent sequences; their meaning is that of the
    // instructions they stand for. A jump's target is always in a.
    PushLocalConst,      // PushLocal a, PushConst b
    PushArgConst,        // PushArg a, PushConst b
    LocalConstArith,     // PushLocal a, PushConst b, then the arithmetic c
    ArgConstArith,       // PushArg a, PushConst b, then the arithmetic c
    IncrementLocal,      // PushLocal a, PushConst b, Add, StoreLocal a of declared type c (no name)
    JumpUnlessLess,      // Less, JumpUnlessTrue a
    JumpUnlessGreater,   // Greater, JumpUnlessTrue a
    JumpUnlessArgLess,   // PushArg b, PushConst c, Less, JumpUnlessTrue a
    JumpUnlessLocalLessArg,   // PushLocal b, PushArg c, Less, JumpUnlessTrue a
    JumpUnlessLocalLessLocal, // PushLocal b, PushLocal c, Less, JumpUnlessTrue a
    ReturnArg,           // PushArg a, Return
    // Function code names its operands where they are: a reference r >= 0 is
    // the frame slot r (the arguments, then the local slots), r < 0 the
    // constant ~r. The arithmetic (Add to Remainder) or the comparison (Less
    // to GreaterEqual) is in arith; a store's declared type (int, double or
    // point, never a named object) in type.
    ArithPush,           // Push a, Push b, arith
    ArithTop,            // Push a, arith (the left operand is on top)
    RefArithTop,         // Push a below the value on top, arith
    ArithStore,          // Push a, Push b, arith, StoreLocal c
    TopArithStore,       // Push a, arith, StoreLocal c
    RefTopArithStore,    // Push a below the value on top, arith, StoreLocal c
    OpStore,             // arith, StoreLocal c
    JumpUnlessCompare,   // Push b, Push c, arith, JumpUnlessTrue a
    LoopWhileCompare,    // Loop, then Push b, Push c, arith and a jump to a when it holds
    ReturnRef,           // Push a, Return
    // Register code (ExecRegisterTranslate.cpp): the form of a function whose
    // arguments and locals are numbers and points, run when its arguments
    // have their declared types. Every value has a slot of the frame: the
    // arguments, the locals, then temporaries; an instruction names its
    // destination (a) and operands (b, c) as byte offsets of slots from the
    // frame's first one. A reference (r) is a slot's offset when r >= 0 and
    // the constant at offset ~r otherwise; K marks a constant right operand
    // (an int immediate, or a double constant's offset). Jumps are relative
    // to the jump itself. Letters name the operand types: I int, D double,
    // P point; an instruction without them takes any values.
    RMove,          // a := reference b
    RConvert,       // a := reference b converted as a store of declared type `type` converts
    RGlobal,        // a := program variable b
    RStoreGlobal,   // program variable b := reference a, stored as StoreGlobal of type `type`
    RClear,         // the slot a lets go of its string, matrix or list
    RArith,         // a := b arith c (Add to Remainder), references
    RPower,         // a := b ^ c, references
    RNegate,        // a := -b, reference
    RMath,          // a := math function c of reference b
    RPoint,         // a := the point (b, c) of two references read as reals, as Pnt makes it
    RAddII,
    RSubII,
    RMulII,
    RRemII,
    RAddIK,
    RMulIK,
    RRemIK,         // c neither 0 nor -1
    RAddDD,
    RSubDD,
    RMulDD,
    RDivDD,
    RAddDI,
    RSubDI,
    RMulDI,
    RDivDI,
    RAddID,
    RSubID,
    RMulID,
    RDivID,
    RAddDK,         // x - k is x + (-k), folded into the constant
    RMulDK,
    RDivDK,
    RAddIDK,
    RMulIDK,
    RDivIDK,
    RAddPP,
    RSubPP,
    RMulPP,
    RMulPD,
    RMulPI,
    RMulDP,
    RMulIP,
    RMulPK,         // a point times a double constant
    RMoveInt,       // a := reference b, an int
    RMoveIntPair,   // a := reference b, then the slot after a := reference c; ints
    RMoveDouble,    // a := reference b, a double
    RMovePoint,     // a := reference b, a point
    RJumpUnlessTrue,    // a: target, b: reference
    RJumpUnlessCompare, // a: target; b and c references, the test (Less to NotEqual) in arith
    RLoop,              // one step of the budget, then the jump to a
    // a: target; b and c the operands of the test, as the letters say.
    // JumpUnless jumps when the test fails; LoopWhile takes one step of the
    // budget, then jumps when it holds.
#define KVL_REGISTER_TEST_OPS(prefix, test) prefix##test##II, prefix##test##IK, prefix##test##DD, prefix##test##DK,
#define KVL_REGISTER_TESTS(prefix)                                                                                \
    KVL_REGISTER_TEST_OPS(prefix, Lt)                                                                             \
    KVL_REGISTER_TEST_OPS(prefix, Le)                                                                             \
    KVL_REGISTER_TEST_OPS(prefix, Gt)                                                                             \
    KVL_REGISTER_TEST_OPS(prefix, Ge)                                                                             \
    KVL_REGISTER_TEST_OPS(prefix, Eq)                                                                             \
    KVL_REGISTER_TEST_OPS(prefix, Ne)
    KVL_REGISTER_TESTS(RJumpUnless)
    KVL_REGISTER_TESTS(RLoopWhile)
#undef KVL_REGISTER_TESTS
#undef KVL_REGISTER_TEST_OPS
    RCall,          // a: node index of the definition, b: index of the first argument's slot, c: argument
                    // count; type 1: the arguments have the parameters' types
    RCallSelf,      // the function itself on arguments of its parameters' types: b and c as RCall's, a the
                    // jump to the code's first instruction; type 1 when the function has locals
    RTailSelf,      // RCallSelf whose result the return after it gives as it stands, in a frame that holds
                    // numbers and points only: the call takes this frame's place
    RBuiltin,       // a: built-in, b: node, c: index of the first argument's slot
    RReturn,        // reference a is the result; c: the frame's top when the frame lets go of its values, else 0
    RReturnInt,     // the same, an int
    RReturnDouble,  // a double
    RReturnPoint,   // a point
    RReturnVoid,
    REndOfBody,
};

// The typed tests of register code, each in the four operand forms.
inline constexpr int kRegisterTestForms = 24;
// The LoopWhile form of a JumpUnless test.
constexpr ExecOp LoopWhileOf(ExecOp jumpUnless)
{
    return static_cast<ExecOp>(static_cast<int>(jumpUnless) + kRegisterTestForms);
}
static_assert(static_cast<int>(ExecOp::RLoopWhileLtII) - static_cast<int>(ExecOp::RJumpUnlessLtII) == kRegisterTestForms);

struct ExecInstr {
    ExecOp op;
    ExecOp arith = ExecOp::Halt;
    std::int8_t type = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
};

inline ExecInstr MakeInstr(ExecOp op, int a = 0, int b = 0, int c = 0, ExecOp arith = ExecOp::Halt, int type = 0)
{
    ExecInstr in;
    in.op = op;
    in.arith = arith;
    in.type = static_cast<std::int8_t>(type);
    in.a = a;
    in.b = b;
    in.c = c;
    return in;
}

struct CExecCode {
    std::vector<ExecInstr> ops;
    std::vector<CVnt> constants;
    // The nodes that built-ins and keyword statements are given.
    std::vector<const CNode*> nodes;
    // A function: its argument count, result type and local slots (the type
    // of each, in the order of declaration).
    bool isFunction = false;
    int paramCount = 0;
    int resultType = -1;
    std::vector<int> localTypes;
    // The most temporaries the code keeps on the stack at once.
    int maxDepth = 0;
    // A function: the slots a call needs from its first argument on, and the
    // height of the stack above the first argument once its frame is made.
    int frameRoom = 0;
    int entryHeight = 0;

    // Register code: the parameters' types, which the arguments must have;
    // the slots of the frame (two to spare for the general arithmetic on
    // top); whether a slot may hold a string, matrix or list, which a return
    // then lets go of.
    bool registers = false;
    std::vector<int> paramTypes;
    int frameTop = 0;
    bool dropsOnReturn = false;
    // The register form of this function, when it has one.
    std::unique_ptr<CExecCode> registerForm;
};

// Whether the arguments from first on have the types register code asks.
inline bool ArgumentsFit(const CExecCode& form, const CVnt* first)
{
    for (size_t i = 0; i < form.paramTypes.size(); ++i)
        if (first[i].GetType() != form.paramTypes[i])
            return false;
    return true;
}
