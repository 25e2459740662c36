#include "core/WorldRect.h"

#include "core/cmplxPointArrays.h"

CRect WorldRectToDevice(const Ccmplx& a, const Ccmplx& b)
{
    const CPoint p = WorldToDevicePoint(a);
    const CPoint q = WorldToDevicePoint(b);
    return CRect(p.x, p.y, q.x, q.y);
}
