/*
 * Maps the operand types known for registers to the instructions that exploit them, using pure
 * functions that keep no changing state. Types enter through TypeOfCode, meet in Join, and pass
 * through arithmetic in ResultOf; operator tokens become ExecOp values in TestOf and ArithmeticOf.
 * The remaining functions turn an operation and its types into a specialised instruction. Where
 * nothing specialised fits, the answer is a general form, RType::Any or ExecOp::Halt, so callers
 * must check for Halt before emitting it.
 */
#include "language/ExecRegisterTypes.h"

#include "core/Vnt.h"
#include "language/TokenCodes.h"

namespace registercode {

// None is the neutral element and Any absorbs everything else. Types are not widened: Int joined
// with Double gives Any, not Double, because a typed instruction needs one exact type.
RType Join(RType a, RType b)
{
    if (a == RType::None)
        return b;
    if (b == RType::None)
        return a;
    return a == b ? a : RType::Any;
}

RType TypeOfCode(int type)
{
    switch (type) {
    case vntInt: return RType::Int;
    case vntDouble: return RType::Double;
    case vntPoint: return RType::Point;
    default: return RType::Any;
    }
}

// None and Any both fall to the untyped move, so an undetermined type still gets a usable
// instruction.
ExecOp MoveOf(RType t)
{
    switch (t) {
    case RType::Int: return ExecOp::RMoveInt;
    case RType::Double: return ExecOp::RMoveDouble;
    case RType::Point: return ExecOp::RMovePoint;
    default: return ExecOp::RMove;
    }
}

ExecOp ReturnOf(RType t)
{
    switch (t) {
    case RType::Int: return ExecOp::RReturnInt;
    case RType::Double: return ExecOp::RReturnDouble;
    case RType::Point: return ExecOp::RReturnPoint;
    default: return ExecOp::RReturn;
    }
}

RType ResultOf(ExecOp op, RType x, RType y)
{
    // An operand with no type yet leaves the result open. This must precede the Remainder case,
    // which would otherwise answer Int too early.
    if (x == RType::None || y == RType::None)
        return RType::None;
    if (op == ExecOp::Remainder)
        return RType::Int; // both sides are taken as ints, whatever they are
    // Power gives Any even for two Ints.
    if (!IsTyped(x) || !IsTyped(y) || op == ExecOp::Power)
        return RType::Any;
    if (IsNumber(x) && IsNumber(y)) {
        if (x == RType::Int && y == RType::Int)
            return op == ExecOp::Divide ? RType::Any : RType::Int; // int / int is a rational
        return RType::Double;
    }
    if (x == RType::Point && y == RType::Point)
        return op == ExecOp::Divide ? RType::Any : RType::Point;
    // What is left pairs a point with a number: Point * Int is a Point in either order, while
    // Point + Int and Point / Double give Any.
    return op == ExecOp::Multiply ? RType::Point : RType::Any;
}

// Gives the test to use when the operands are swapped, not its negation: a < b becomes b > a.
// Equal and NotEqual are symmetric and come back unchanged.
ExecOp Mirrored(ExecOp test)
{
    switch (test) {
    case ExecOp::Less: return ExecOp::Greater;
    case ExecOp::Greater: return ExecOp::Less;
    case ExecOp::LessEqual: return ExecOp::GreaterEqual;
    case ExecOp::GreaterEqual: return ExecOp::LessEqual;
    default: return test;
    }
}

ExecOp TestOf(int code)
{
    switch (code) {
    case tokLess: return ExecOp::Less;
    case tokGreater: return ExecOp::Greater;
    case tokLessEqual: return ExecOp::LessEqual;
    case tokGreaterEqual: return ExecOp::GreaterEqual;
    case tokEqual: return ExecOp::Equal;
    case tokNotEqual: return ExecOp::NotEqual;
    default: return ExecOp::Halt;
    }
}

ExecOp ArithmeticOf(int code)
{
    switch (code) {
    case tokPlus: return ExecOp::Add;
    case tokMinus: return ExecOp::Subtract;
    case tokTimes: return ExecOp::Multiply;
    case tokDivide: return ExecOp::Divide;
    case tokModulo: return ExecOp::Remainder;
    case tokPower: return ExecOp::Power;
    default: return ExecOp::Halt;
    }
}

// The jump is taken when the test fails. NotEqual shares the default with every other value, so
// pass only one of the six tests; Halt would also yield RJumpUnlessNeII.
ExecOp JumpOfTest(ExecOp test)
{
    switch (test) {
    case ExecOp::Less: return ExecOp::RJumpUnlessLtII;
    case ExecOp::LessEqual: return ExecOp::RJumpUnlessLeII;
    case ExecOp::Greater: return ExecOp::RJumpUnlessGtII;
    case ExecOp::GreaterEqual: return ExecOp::RJumpUnlessGeII;
    case ExecOp::Equal: return ExecOp::RJumpUnlessEqII;
    default: return ExecOp::RJumpUnlessNeII;
    }
}

bool IsTypedTest(ExecOp op)
{
    // Relies on enum order: the typed jumps must stay contiguous, starting at RJumpUnlessLtII,
    // with the loop form of that first jump directly after them as the exclusive end.
    return op >= ExecOp::RJumpUnlessLtII && op < LoopWhileOf(ExecOp::RJumpUnlessLtII);
}

// Both types must match a row exactly, with no conversion or swapping. Int / Int has no row, in
// line with ResultOf giving Any for it, so it returns Halt.
ExecOp SlotsInstruction(ExecOp op, RType x, RType y)
{
    using T = RType;
    struct Entry {
        ExecOp op;
        T x, y;
        ExecOp instruction;
    };
    static const Entry table[] = {
        {ExecOp::Add, T::Int, T::Int, ExecOp::RAddII},          {ExecOp::Subtract, T::Int, T::Int, ExecOp::RSubII},
        {ExecOp::Multiply, T::Int, T::Int, ExecOp::RMulII},     {ExecOp::Remainder, T::Int, T::Int, ExecOp::RRemII},
        {ExecOp::Add, T::Double, T::Double, ExecOp::RAddDD},    {ExecOp::Subtract, T::Double, T::Double, ExecOp::RSubDD},
        {ExecOp::Multiply, T::Double, T::Double, ExecOp::RMulDD}, {ExecOp::Divide, T::Double, T::Double, ExecOp::RDivDD},
        {ExecOp::Add, T::Double, T::Int, ExecOp::RAddDI},       {ExecOp::Subtract, T::Double, T::Int, ExecOp::RSubDI},
        {ExecOp::Multiply, T::Double, T::Int, ExecOp::RMulDI},  {ExecOp::Divide, T::Double, T::Int, ExecOp::RDivDI},
        {ExecOp::Add, T::Int, T::Double, ExecOp::RAddID},       {ExecOp::Subtract, T::Int, T::Double, ExecOp::RSubID},
        {ExecOp::Multiply, T::Int, T::Double, ExecOp::RMulID},  {ExecOp::Divide, T::Int, T::Double, ExecOp::RDivID},
        {ExecOp::Add, T::Point, T::Point, ExecOp::RAddPP},      {ExecOp::Subtract, T::Point, T::Point, ExecOp::RSubPP},
        {ExecOp::Multiply, T::Point, T::Point, ExecOp::RMulPP}, {ExecOp::Multiply, T::Point, T::Double, ExecOp::RMulPD},
        {ExecOp::Multiply, T::Point, T::Int, ExecOp::RMulPI},   {ExecOp::Multiply, T::Double, T::Point, ExecOp::RMulDP},
        {ExecOp::Multiply, T::Int, T::Point, ExecOp::RMulIP},
    };
    // Each combination of operation and types occurs once, so row order does not affect the
    // result.
    for (const Entry& e : table)
        if (e.op == op && e.x == x && e.y == y)
            return e.instruction;
    return ExecOp::Halt;
}

} // namespace registercode
