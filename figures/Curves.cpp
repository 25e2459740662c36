#include "figures/Curves.h"

#include <new>

#include "figures/Conic.h"

IMPLEMENT_SERIAL(CBezObj, CShapeObj, 0)

CMyObj* CBezObj::Clone() const { return new (std::nothrow) CBezObj(*this); }

void CBezObj::CollectSegmentPoints(int /*lineKind*/, const Ccmplx* /*linePoints*/, CVec<Ccmplx>& /*out*/) {}

bool CBezObj::IsClosedCurve() const { return false; }

void RefineIntersectionsOnConics(CMyObj* a, CMyObj* b, CVec<Ccmplx>& points) { ProjectPointsOnConics(a, b, points); }

int ConicCommonTangents(CMyObj* conic, CMyObj* other, Ccmplx out[8])
{
    auto* c = dynamic_cast<CConic*>(conic);
    if (c == nullptr)
        return 0;
    Ccmplx pairs[4][2];
    const int n = c->CommonTangents(other, pairs);
    for (int i = 0; i < n; ++i) {
        out[2 * i] = pairs[i][0];
        out[2 * i + 1] = pairs[i][1];
    }
    return n;
}
