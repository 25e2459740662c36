#pragma once
// Run-time classes of multi-part curves (conics, function graphs, program
// curves, loci), program-defined curves and Bezier curves. Their own
// geometry comes with the figures; until then they are shapes with the
// shape base's behaviour, a multi-part curve has no components and a
// Bezier curve meets no line.
//
// KVL_STANDIN: the conic, curve, locus and Bezier figures replace these classes.
#include "core/Vec.h"
#include "objects/ShapeObj.h"

class CMultiPoly : public CShapeObj {
    DECLARE_SERIAL(CMultiPoly)

public:
    CMultiPoly() = default;
    CMyObj* Clone() const override;

    // The number of components.
    virtual int GetCompoCount() const;
    // The points of a component, their count and whether it is closed;
    // null when there is no such component.
    virtual Ccmplx* GetCompoPoints(int component, int* count, int* closed);
};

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

// The common tangents of a conic and another curve as pairs of contact
// points (pair i = out[2i], out[2i + 1]); the number of pairs, at most 4.
// The conic figures are not there yet: every pair of curves answers 0.
int ConicCommonTangents(CMyObj* conic, CMyObj* other, Ccmplx out[8]);

// Moves every point of the list onto each of a and b that is a conic
// (kinds 292 to 294) by the conic's Newton projection.
void RefineIntersectionsOnConics(CMyObj* a, CMyObj* b, CVec<Ccmplx>& points);
