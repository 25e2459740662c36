/*
 * Hands requests about conics on to the conic class, so that callers need only CMyObj pointers and
 * a flat array of points.
 */
#include "figures/Curves.h"

#include <new>

#include "figures/Conic.h"

void RefineIntersectionsOnConics(CMyObj* a, CMyObj* b, CVec<Ccmplx>& points) { ProjectPointsOnConics(a, b, points); }

int ConicCommonTangents(CMyObj* conic, CMyObj* other, Ccmplx out[8])
{
    auto* c = dynamic_cast<CConic*>(conic);
    if (c == nullptr)
        return 0;
    Ccmplx pairs[4][2];
    const int n = c->CommonTangents(other, pairs);
    for (int i = 0; i < n; ++i) {
        // Pair 3 fills out[6] and out[7], the end of the array.
        out[2 * i] = pairs[i][0];
        out[2 * i + 1] = pairs[i][1];
    }
    return n;
}
