#pragma once
// The run-time class of angles (kAngle): three points, the vertex in the
// middle. Its measure, marks and drawing come with the angle figures; until
// then it is the open polyline of its points.
//
// KVL_STANDIN: the angle figures replace this class.
#include "figures/Poly.h"

class CAngle : public CPoly {
    DECLARE_SERIAL(CAngle)

public:
    CAngle() = default;
    CMyObj* Clone() const override;
    // Three points at p.
    void SetAllPoints(const Ccmplx& p) override;
};
