/*
 * Decides which type an arithmetic operation yields and when two values or two type lists count as
 * equal. All three functions only read their arguments and report failure through the return
 * value.
 */
#include "language/TypeRules.h"

#include <algorithm>
#include <cstdint>

int ResultTypeOf(int a, int b, bool division)
{
    // Below vntObject the codes rise from int to double to point, so the larger code is the wider
    // type: int 0 with double 1 gives double.
    if (a < vntObject && b < vntObject)
        return std::max(a, b);
    if (a == b)
        return division ? -1 : a;
    if (a == vntRational || b == vntRational) {
        if (a == vntPoint || b == vntPoint)
            return vntPoint;
        if (a == vntDouble || b == vntDouble)
            return vntDouble;
        if (a == vntInt || b == vntInt)
            return vntRational;
    }
    return -1;
}

bool CValueEquals(const CVnt& a, const CVnt& b)
{
    // Checked first because the getters below read both values as a's type.
    if (a.GetType() != b.GetType())
        return false;
    switch (a.GetType()) {
    case vntInt:
    case vntSymbolic:
        return a.GetInt() == b.GetInt();
    case vntObject:
        // The numbers are compared only when both are pending; a pending object never equals a
        // resolved one.
        if (a.IsObjectNumberPending() || b.IsObjectNumberPending())
            return a.IsObjectNumberPending() == b.IsObjectNumberPending() &&
                   a.GetPendingObjectNumber() == b.GetPendingObjectNumber();
        return a.GetObject() == b.GetObject();
    case vntString:
        return a.GetString() == b.GetString();
    case vntMatrix:
        return a.GetMatrix() == b.GetMatrix();
    case vntList:
        return a.GetList() == b.GetList();
    case vntDouble:
        return a.GetDouble() == b.GetDouble();
    case vntPoint: {
        const Ccmplx p = a.GetPoint();
        const Ccmplx q = b.GetPoint();
        return p.x == q.x && p.y == q.y;
    }
    // Terms need not be reduced: 1/2 equals 2/4 because 1 * 4 == 2 * 2.
    case vntRational:
        // In 64 bits, so that large terms cannot overflow.
        return static_cast<std::int64_t>(a.GetNumerator()) * b.GetDenominator() ==
               static_cast<std::int64_t>(b.GetNumerator()) * a.GetDenominator();
    default:
        return true;
    }
}

bool SameTypeLists(const CVec<int>& a, const CVec<int>& b)
{
    // Equal counts keep b[i] within its list in the loop.
    if (a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
