#pragma once
// A figure of a fixed number of points set to one place: the array is made
// anew only when it holds another number of points.
#include "core/Cmplx.h"
#include "objects/ShapeObj.h"

inline void SetAllPointsSized(CShapeObj& shape, int n, const Ccmplx& p)
{
    if (shape.m_count != n)
        shape.NewPointArray(n);
    shape.CShapeObj::SetAllPoints(p);
}
