#include "figures/Angle.h"

#include <new>

IMPLEMENT_SERIAL(CAngle, CPoly, 0)

CMyObj* CAngle::Clone() const { return new (std::nothrow) CAngle(*this); }

void CAngle::SetAllPoints(const Ccmplx& p) { SetAllPointsN(p, 3); }
