#include "figures/Curves.h"

IMPLEMENT_SERIAL(CMultiPoly, CMyObj, 0)
IMPLEMENT_SERIAL(CProgMulPol, CMultiPoly, 0)
IMPLEMENT_SERIAL(CBezObj, CMyObj, 0)
