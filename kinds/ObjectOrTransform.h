#pragma once
// Objects made by kind where a transformation may be asked for: the
// program language's Create and the user creator's members.
#include "core/Cmplx.h"

class CMyObj;

// A transformation kind (2002 to 2201) is made at the origin whatever the
// point, named after its kind ("display name_automatic name"); any other
// kind by the factory at the point. Null when nothing could be made.
CMyObj* CreateObjectOrTransform(int kind, const Ccmplx* point);
