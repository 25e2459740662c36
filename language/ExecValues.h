#pragma once
// The arithmetic of the executor on tagged values: ints and doubles are
// computed in place, every other pair by the operators of CVnt, with the
// same results. An operation that divides an int by zero answers false.
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/Vnt.h"
#include "core/VntIntOps.h"
#include "language/ExecCode.h"

namespace execvalues {

// The operators of CVnt for the pairs that are not ints and doubles (points
// with points and numbers computed in place, with the same results). Out of
// line, so that the number paths stay small enough to inline.
void AddOther(CVnt& a, const CVnt& b);
void SubtractOther(CVnt& a, const CVnt& b);
void MultiplyOther(CVnt& a, const CVnt& b);
void DivideOther(CVnt& a, const CVnt& b);
// a := a ^ b within maxProducts products (CVnt::PowerWithin); false when it
// would take more.
bool PowerOther(CVnt& a, const CVnt& b, std::int64_t maxProducts, std::int64_t& products);
void NegateOther(CVnt& a);

// A double as an int truncated toward zero; beyond the int range the
// nearest end of it, NaN as 0.
inline int TruncateToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= 2147483647.0)
        return INT_MAX;
    if (d <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(d);
}

// The int that an int assignment stores: an int itself, a rational its
// quotient, anything else its real value truncated.
inline int IntOf(const CVnt& v)
{
    switch (v.GetType()) {
    case vntInt:
        return v.GetInt();
    case vntRational:
        return v.GetDenominator() == 0 ? 0 : WrapDiv(v.GetNumerator(), v.GetDenominator());
    default:
        return TruncateToInt(v.GetReal());
    }
}

// The conversion of an assignment to a variable of the declared type.
inline void ConvertForStore(CVnt& v, int type)
{
    if (type == vntInt) {
        if (v.GetType() != vntInt)
            v.SetIntValue(IntOf(v));
    } else if (type == vntDouble) {
        if (v.GetType() != vntDouble)
            v.SetDoubleValue(v.GetReal());
    }
}

// A result that is a rational with a zero denominator comes from an integer
// division by zero.
inline bool IsSound(const CVnt& v) { return v.GetType() != vntRational || v.GetDenominator() != 0; }

inline bool BothNumbers(const CVnt& a, const CVnt& b, double& x, double& y)
{
    const int ta = a.GetType(), tb = b.GetType();
    if (ta == vntDouble && tb == vntDouble) {
        x = a.GetDouble();
        y = b.GetDouble();
        return true;
    }
    if (ta == vntDouble && tb == vntInt) {
        x = a.GetDouble();
        y = b.GetInt();
        return true;
    }
    if (ta == vntInt && tb == vntDouble) {
        x = a.GetInt();
        y = b.GetDouble();
        return true;
    }
    return false;
}

inline bool Add(CVnt& a, const CVnt& b)
{
    double x, y;
    if (a.GetType() == vntInt && b.GetType() == vntInt)
        a.SetIntValue(WrapAdd(a.GetInt(), b.GetInt()));
    else if (BothNumbers(a, b, x, y))
        a.SetDoubleValue(x + y);
    else
        AddOther(a, b);
    return IsSound(a);
}

inline bool Subtract(CVnt& a, const CVnt& b)
{
    // a - b is a + (-b), the negation of an int wrapping.
    const int ta = a.GetType(), tb = b.GetType();
    if (ta == vntInt && tb == vntInt)
        a.SetIntValue(WrapAdd(a.GetInt(), WrapNeg(b.GetInt())));
    else if (ta == vntDouble && tb == vntDouble)
        a.SetDoubleValue(a.GetDouble() + b.GetDouble() * -1);
    else if (ta == vntDouble && tb == vntInt)
        a.SetDoubleValue(a.GetDouble() + WrapNeg(b.GetInt()));
    else if (ta == vntInt && tb == vntDouble)
        a.SetDoubleValue(a.GetInt() + b.GetDouble() * -1);
    else
        SubtractOther(a, b);
    return IsSound(a);
}

inline bool Multiply(CVnt& a, const CVnt& b)
{
    double x, y;
    if (a.GetType() == vntInt && b.GetType() == vntInt)
        a.SetIntValue(WrapMul(a.GetInt(), b.GetInt()));
    else if (BothNumbers(a, b, x, y))
        a.SetDoubleValue(x * y);
    else
        MultiplyOther(a, b);
    return IsSound(a);
}

inline bool Divide(CVnt& a, const CVnt& b)
{
    double x, y;
    if (a.GetType() == vntInt && b.GetType() == vntInt) {
        // int / int is a rational, kept as it stands.
        if (b.GetInt() == 0)
            return false;
        a = CVnt::MakeRational(a.GetInt(), b.GetInt());
        return true;
    }
    if (BothNumbers(a, b, x, y))
        a.SetDoubleValue(x / y);
    else
        DivideOther(a, b);
    return IsSound(a);
}

// The remainder of the integer division truncated toward zero, its sign
// that of a; both operands taken as ints as an int assignment takes them.
inline bool Remainder(CVnt& a, const CVnt& b)
{
    const int x = IntOf(a), y = IntOf(b);
    if (y == 0)
        return false;
    a.SetIntValue(y == -1 ? 0 : x % y);
    return true;
}

// How a power ended.
enum class PowerOutcome {
    Sound,
    ZeroDivisor, // an int 0 to a negative power, or a product over 0
    TooLong,     // more products one after another than were allowed
};

// a := a ^ b, taking at most maxProducts products one after another
// (products := those taken); a stays as it was when it would take more.
inline PowerOutcome Power(CVnt& a, const CVnt& b, std::int64_t maxProducts, std::int64_t& products)
{
    products = 0;
    if (b.GetType() == vntInt && a.GetType() == vntInt) {
        if (b.GetInt() >= 0) {
            a.SetIntValue(WrapPow(a.GetInt(), b.GetInt()));
            return PowerOutcome::Sound;
        }
        if (a.GetInt() == 0)
            return PowerOutcome::ZeroDivisor; // 0 to a negative power is 1 / 0
    }
    if (!PowerOther(a, b, maxProducts, products))
        return PowerOutcome::TooLong;
    return IsSound(a) ? PowerOutcome::Sound : PowerOutcome::ZeroDivisor;
}

inline void Negate(CVnt& a)
{
    if (a.GetType() == vntInt)
        a.SetIntValue(WrapNeg(a.GetInt()));
    else if (a.GetType() == vntDouble)
        a.SetDoubleValue(a.GetDouble() * -1);
    else
        NegateOther(a);
}

// Both sides as reals, as the relational operators compare them.
inline bool Less(const CVnt& a, const CVnt& b)
{
    if (a.GetType() == vntInt && b.GetType() == vntInt)
        return a.GetInt() < b.GetInt();
    return a.GetReal() < b.GetReal();
}

inline bool Greater(const CVnt& a, const CVnt& b) { return Less(b, a); }

inline bool LessEqual(const CVnt& a, const CVnt& b)
{
    if (a.GetType() == vntInt && b.GetType() == vntInt)
        return a.GetInt() <= b.GetInt();
    return a.GetReal() <= b.GetReal();
}

inline bool GreaterEqual(const CVnt& a, const CVnt& b) { return LessEqual(b, a); }

// The condition of if and while: the int 1.
inline bool IsTrue(const CVnt& v) { return v.GetType() == vntInt && v.GetInt() == 1; }

// Points with points and numbers into out, as the point arithmetic of the
// executor: false, out untouched, for other pairs and operations.
[[gnu::always_inline]] inline bool PointArithmetic(ExecOp op, const CVnt& x, const CVnt& y, CVnt& out)
{
    const int tx = x.GetType(), ty = y.GetType();
    const bool xNumber = tx == vntInt || tx == vntDouble, yNumber = ty == vntInt || ty == vntDouble;
    if (tx == vntPoint && ty == vntPoint) {
        const Ccmplx p = x.GetPoint(), q = y.GetPoint();
        if (op == ExecOp::Add)
            out.SetPointValue(p.x + q.x, p.y + q.y);
        else if (op == ExecOp::Subtract)
            out.SetPointValue(p.x + q.x * -1, p.y + q.y * -1);
        else if (op == ExecOp::Multiply)
            out.SetPointValue(p.x * q.x - p.y * q.y, p.y * q.x + p.x * q.y);
        else
            return false;
        return true;
    }
    if (op != ExecOp::Multiply)
        return false;
    if (tx == vntPoint && yNumber) {
        const Ccmplx p = x.GetPoint();
        const double k = ty == vntDouble ? y.GetDouble() : static_cast<double>(y.GetInt());
        out.SetPointValue(p.x * k, p.y * k);
        return true;
    }
    if (xNumber && ty == vntPoint) {
        const double k = tx == vntDouble ? x.GetDouble() : static_cast<double>(x.GetInt());
        const Ccmplx q = y.GetPoint();
        out.SetPointValue(k * q.x, k * q.y);
        return true;
    }
    return false;
}

// x op y into out for ints, doubles and points, with the results of
// execvalues; false, out untouched, for other pairs and for what may fail or
// make a rational (an int division, a remainder by zero). The operands are
// read before out is written, so out may be one of them. Inlined into each
// instruction, the operation chosen by plain tests rather than a jump
// table, so that each place predicts its own operations.
[[gnu::always_inline]] inline bool NumberArithmetic(ExecOp op, const CVnt& x, const CVnt& y, CVnt& out)
{
    const int tx = x.GetType(), ty = y.GetType();
    if (tx == vntInt && ty == vntInt) {
        const int a = x.GetInt(), b = y.GetInt();
        if (op == ExecOp::Add)
            out.SetIntValue(WrapAdd(a, b));
        else if (op == ExecOp::Subtract)
            out.SetIntValue(WrapAdd(a, WrapNeg(b)));
        else if (op == ExecOp::Multiply)
            out.SetIntValue(WrapMul(a, b));
        else if (op == ExecOp::Remainder && b != 0)
            out.SetIntValue(b == -1 ? 0 : a % b);
        else
            return false;
        return true;
    }
    const bool xNumber = tx == vntInt || tx == vntDouble, yNumber = ty == vntInt || ty == vntDouble;
    if (xNumber && yNumber) {
        const double a = tx == vntDouble ? x.GetDouble() : static_cast<double>(x.GetInt());
        const double b = ty == vntDouble ? y.GetDouble() : static_cast<double>(y.GetInt());
        if (op == ExecOp::Add) {
            out.SetDoubleValue(a + b);
        } else if (op == ExecOp::Subtract) {
            // As Subtract: a + (-b), the negation of an int wrapping.
            out.SetDoubleValue(ty == vntDouble ? a + b * -1 : a + WrapNeg(y.GetInt()));
        } else if (op == ExecOp::Multiply) {
            out.SetDoubleValue(a * b);
        } else if (op == ExecOp::Divide) {
            out.SetDoubleValue(a / b);
        } else {
            const int i = IntOf(x), j = IntOf(y);
            if (j == 0)
                return false;
            out.SetIntValue(j == -1 ? 0 : i % j);
        }
        return true;
    }
    return PointArithmetic(op, x, y, out);
}

// The comparisons of the fused jumps.
inline bool Compare(ExecOp op, const CVnt& a, const CVnt& b)
{
    switch (op) {
    case ExecOp::Less: return Less(a, b);
    case ExecOp::Greater: return Greater(a, b);
    case ExecOp::LessEqual: return LessEqual(a, b);
    default: return GreaterEqual(a, b);
    }
}

} // namespace execvalues
