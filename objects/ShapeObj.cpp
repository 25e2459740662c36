#include "objects/ShapeObj.h"

IMPLEMENT_SERIAL(CShapeObj, CMyObj, 0)
