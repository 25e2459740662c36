#pragma once
// The run-time class of quadrilaterals (kQuadrangle): four vertices. The
// special quadrilaterals and their shape rules come with the quadrilateral
// figures; until then it is the closed polygon of its vertices.
//
// KVL_STANDIN: the quadrilateral figures replace this class.
#include "figures/Poly.h"

class CQuad : public CPolyClos {
    DECLARE_SERIAL(CQuad)

public:
    CQuad() = default;
    CMyObj* Clone() const override;
    // Four vertices at p.
    void SetAllPoints(const Ccmplx& p) override;
};
