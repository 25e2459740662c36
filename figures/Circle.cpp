#include "figures/Circle.h"

IMPLEMENT_SERIAL(CCircleObj, CMyObj, 0)
IMPLEMENT_SERIAL(CPointObj, CCircleObj, 0)
IMPLEMENT_SERIAL(CArcObj, CMyObj, 0)
