#include "language/ExecValues.h"

namespace execvalues {

void AddOther(CVnt& a, const CVnt& b) { a = a + b; }
void SubtractOther(CVnt& a, const CVnt& b) { a = a - b; }
void MultiplyOther(CVnt& a, const CVnt& b) { a = a * b; }
void DivideOther(CVnt& a, const CVnt& b) { a = a / b; }
bool PowerOther(CVnt& a, const CVnt& b, std::int64_t maxProducts, std::int64_t& products)
{
    CVnt result;
    if (!a.PowerWithin(b, maxProducts, result, products))
        return false;
    a = result;
    return true;
}
void NegateOther(CVnt& a) { a = a * CVnt(-1); }

} // namespace execvalues
