/*
 * Does arithmetic on CVnt values in place, storing the result in the left operand. Sums,
 * differences and products first try a direct route for points and otherwise fall back to the CVnt
 * operators; division and negation use the operators at once.
 */
#include "language/ExecValues.h"

namespace execvalues {

namespace {

// Points with points, ints and doubles, in place: the same products and
// sums, in the same order, as the operators of CVnt take them (a - b is
// a + (-b) there too). False for any other pair.
bool AddPointInPlace(CVnt& a, const CVnt& b)
{
    if (a.GetType() != vntPoint || b.GetType() != vntPoint)
        return false;
    // Both points are copied before a is written, so a and b may be the same object.
    const Ccmplx p = a.GetPoint(), q = b.GetPoint();
    a.SetPointValue(p.x + q.x, p.y + q.y);
    return true;
}

bool SubtractPointInPlace(CVnt& a, const CVnt& b)
{
    if (a.GetType() != vntPoint || b.GetType() != vntPoint)
        return false;
    const Ccmplx p = a.GetPoint(), q = b.GetPoint();
    a.SetPointValue(p.x + q.x * -1, p.y + q.y * -1);
    return true;
}

bool MultiplyPointInPlace(CVnt& a, const CVnt& b)
{
    const int ta = a.GetType(), tb = b.GetType();
    if (ta == vntPoint) {
        const Ccmplx p = a.GetPoint();
        if (tb == vntPoint) {
            const Ccmplx q = b.GetPoint();
            // The complex product: (1, 2) times (3, 4) gives (-5, 10).
            a.SetPointValue(p.x * q.x - p.y * q.y, p.y * q.x + p.x * q.y);
            return true;
        }
        if (tb != vntDouble && tb != vntInt)
            return false;
        const double s = tb == vntDouble ? b.GetDouble() : static_cast<double>(b.GetInt());
        a.SetPointValue(p.x * s, p.y * s);
        return true;
    }
    if (tb != vntPoint || (ta != vntDouble && ta != vntInt))
        return false;
    // The scalar is read first, because SetPointValue replaces it with a point.
    const double s = ta == vntDouble ? a.GetDouble() : static_cast<double>(a.GetInt());
    const Ccmplx q = b.GetPoint();
    a.SetPointValue(s * q.x, s * q.y);
    return true;
}

} // namespace

void AddOther(CVnt& a, const CVnt& b)
{
    if (!AddPointInPlace(a, b))
        a = a + b;
}
void SubtractOther(CVnt& a, const CVnt& b)
{
    if (!SubtractPointInPlace(a, b))
        a = a - b;
}
void MultiplyOther(CVnt& a, const CVnt& b)
{
    if (!MultiplyPointInPlace(a, b))
        a = a * b;
}
void DivideOther(CVnt& a, const CVnt& b) { a = a / b; }
bool PowerOther(CVnt& a, const CVnt& b, std::int64_t maxProducts, std::int64_t& products)
{
    // The power goes into a separate value, so a keeps its old value when PowerWithin returns
    // false.
    CVnt result;
    if (!a.PowerWithin(b, maxProducts, result, products))
        return false;
    a = result;
    return true;
}
void NegateOther(CVnt& a) { a = a * CVnt(-1); }

} // namespace execvalues
