#include "figures/Poly.h"

#include <new>

IMPLEMENT_SERIAL(CPoly, CShapeObj, 0)
IMPLEMENT_SERIAL(CPolyClos, CPoly, 0)

CMyObj* CPoly::Clone() const { return new (std::nothrow) CPoly(*this); }

CMyObj* CPolyClos::Clone() const { return new (std::nothrow) CPolyClos(*this); }
