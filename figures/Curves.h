#pragma once
// Program curves (ProgramCurve.h), the run-time class of Bezier curves, and
// the conic services that the intersections ask for. The Bezier curve's own
// geometry comes with its figure; until then it is a shape that meets no
// line.
//
// KVL_STANDIN: the Bezier figures replace CBezObj.
#include "core/Vec.h"
#include "figures/MultiPoly.h"
#include "figures/ProgramCurve.h"
#include "objects/ShapeObj.h"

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
