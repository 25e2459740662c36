#include "figures/Trans.h"

IMPLEMENT_SERIAL(CTrans, CMyObj, 0)
