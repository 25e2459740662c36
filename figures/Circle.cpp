#include "figures/Circle.h"

#include <new>

IMPLEMENT_SERIAL(CCircleObj, CShapeObj, 0)
IMPLEMENT_SERIAL(CPointObj, CCircleObj, 0)
IMPLEMENT_SERIAL(CArcObj, CShapeObj, 0)

CMyObj* CCircleObj::Clone() const { return new (std::nothrow) CCircleObj(*this); }

CMyObj* CPointObj::Clone() const { return new (std::nothrow) CPointObj(*this); }

CMyObj* CArcObj::Clone() const { return new (std::nothrow) CArcObj(*this); }

int CArcObj::IntersectArc(CMyObj* /*other*/, Ccmplx* /*out*/) { return 0; }

int CArcObj::IntersectCircle(CMyObj* /*circle*/, Ccmplx* /*out*/) { return 0; }

int CArcObj::IntersectRay(CMyObj* /*ray*/, Ccmplx* /*out*/) { return 0; }

int CArcObj::IntersectLine(CMyObj* /*line*/, Ccmplx* /*out*/) { return 0; }

int CArcObj::IntersectSegment(const Ccmplx& /*a*/, const Ccmplx& /*b*/, Ccmplx* /*out*/) { return 0; }
