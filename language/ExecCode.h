#pragma once
// The form in which the executor runs a syntax tree: a flat list of
// instructions over the value stack, made from the tree the first time it
// runs. Names are indexes (of globals, arguments, local slots, functions and
// built-ins), literals are in the code's own constant list, and control flow
// is jumps, so running needs no look-up and no allocation for numbers.
#include <cstdint>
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
};

struct ExecInstr {
    ExecOp op;
    ExecOp arith = ExecOp::Halt;
    std::int8_t type = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
};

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
};
