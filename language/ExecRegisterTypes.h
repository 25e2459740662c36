#pragma once
// The types register code knows its values to have (ExecRegisterTranslate.cpp)
// and the instructions it chooses for them.
#include "language/ExecCode.h"

namespace registercode {

// None: not known yet (a call of the function itself before its returns are
// known); Any: a value of any type.
enum class RType { None, Int, Double, Point, Any };

RType Join(RType a, RType b);
// The type of a value of that type code.
RType TypeOfCode(int type);
inline bool IsNumber(RType t) { return t == RType::Int || t == RType::Double; }
inline bool IsTyped(RType t) { return IsNumber(t) || t == RType::Point; }

// The move of a value of the type, and its return.
ExecOp MoveOf(RType t);
ExecOp ReturnOf(RType t);

// What an operation (Add to Remainder, Power) gives for operands of these
// types.
RType ResultOf(ExecOp op, RType x, RType y);

// The operation or test of a node code; Halt for other codes.
ExecOp ArithmeticOf(int code);
ExecOp TestOf(int code);
// The test (Less to NotEqual) with its sides exchanged: x < y is y > x.
ExecOp Mirrored(ExecOp test);

// The typed tests: the JumpUnless instruction of a test in its II form, the
// other forms following it.
enum TestForm { kFormII, kFormIK, kFormDD, kFormDK };
ExecOp JumpOfTest(ExecOp test);
inline ExecOp WithForm(ExecOp first, TestForm form) { return static_cast<ExecOp>(static_cast<int>(first) + form); }
bool IsTypedTest(ExecOp op);

// The typed instruction for an operation on two slots of these types; Halt
// when there is none.
ExecOp SlotsInstruction(ExecOp op, RType x, RType y);

} // namespace registercode
