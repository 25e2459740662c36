#include "figures/Quad.h"

#include <new>

IMPLEMENT_SERIAL(CQuad, CPolyClos, 0)

CMyObj* CQuad::Clone() const { return new (std::nothrow) CQuad(*this); }

void CQuad::SetAllPoints(const Ccmplx& p) { SetAllPointsN(p, 4); }
