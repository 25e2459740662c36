#pragma once
// Run-time classes of program-defined curves and Bezier curves, and the
// conic services that the intersections ask for. Their own geometry comes
// with the figures; until then a program curve is a multi-component curve
// without a program and a Bezier curve a shape that meets no line.
//
// KVL_STANDIN: the program curve and Bezier figures replace these classes.
#include "core/Vec.h"
#include "figures/MultiPoly.h"
#include "objects/ShapeObj.h"

class CProgMulPol : public CMultiPoly {
    DECLARE_SERIAL(CProgMulPol)

public:
    CProgMulPol() = default;
    CMyObj* Clone() const override;
};

class CBezObj : public CShapeObj {
    DECLARE_SERIAL(CBezObj)

public:
    CBezObj() = default;
    CMyObj* Clone() const override;

    // Appends, curve segment by curve segment, the points where the curve
    // meets the segment, ray or line of kind 61, 71 or 81 through linePoints.
    virtual void CollectSegmentPoints(int lineKind, const Ccmplx* linePoints, CVec<Ccmplx>& out);
    virtual bool IsClosedCurve() const;
};

// The common tangents of a conic and another curve, each as its contact
// point on the conic and a second point of it (pair i = out[2i], out[2i + 1]); the number of pairs, at most 4;
// 0 when the first is no conic.
int ConicCommonTangents(CMyObj* conic, CMyObj* other, Ccmplx out[8]);

// Moves every point of the list onto each of a and b that is a conic
// (kinds 292 to 294) by the conic's Newton projection.
void RefineIntersectionsOnConics(CMyObj* a, CMyObj* b, CVec<Ccmplx>& points);
