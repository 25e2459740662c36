/*
 * Cuts a closed polyline at two points and hands both parts to the caller as owned arrays.
 */
#include "kinds/PolylinePieces.h"

#include "core/PolylineCut.h"

bool CutPolylineInTwo(const Ccmplx* points, int count, const Ccmplx& a, const Ccmplx& b, PolylinePieces& pieces)
{
    PolylineCut cut;
    cut.Init(points, count, a, b);
    if (!cut.Locate())
        return false;
    cut.SetOutputs(nullptr, 0, nullptr, 0);
    bool newFirst = false;
    bool newSecond = false;
    const bool sized = cut.Allocate(newFirst, newSecond);
    // Both arrays are handed over before success is checked; after a failure the counts are left
    // untouched.
    pieces.first.reset(cut.piece1);
    pieces.second.reset(cut.piece2);
    if (!sized || !cut.Split())
        return false;
    pieces.firstCount = cut.count1;
    pieces.secondCount = cut.count2;
    return true;
}
