#include "language/ExecValues.h"

namespace execvalues {

void AddOther(CVnt& a, const CVnt& b) { a = a + b; }
void SubtractOther(CVnt& a, const CVnt& b) { a = a - b; }
void MultiplyOther(CVnt& a, const CVnt& b) { a = a * b; }
void DivideOther(CVnt& a, const CVnt& b) { a = a / b; }
void PowerOther(CVnt& a, const CVnt& b) { a = a.Power(b); }
void NegateOther(CVnt& a) { a = a * CVnt(-1); }

} // namespace execvalues
