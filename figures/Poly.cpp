#include "figures/Poly.h"

IMPLEMENT_SERIAL(CPoly, CMyObj, 0)
IMPLEMENT_SERIAL(CPolyClos, CPoly, 0)
