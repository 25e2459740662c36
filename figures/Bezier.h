#pragma once
// Bezier curves drawn through control points: CBezObj, a chain of cubic
// segments (anchors P0, P3, ... with two handles between neighbours), and
// CBezQuad, the smooth quadratic spline through the midpoints of its
// control polygon. The control points are the shape's point array; the
// classes add the curve itself: drawing, the nearest point, hit tests,
// tangents, line intersections, points at a parameter and the rule by
// which dragging a control point keeps the joins smooth.
#include "core/Vec.h"
#include "objects/ShapeObj.h"

class CBezObj : public CShapeObj {
    DECLARE_SERIAL(CBezObj)

public:
    CBezObj() = default;

    // Control point i := p; an anchor carries its handles along, a handle
    // mirrors the one across its anchor. invalid (when given) := the union
    // of the device rectangles before and after.
    virtual void MoveControlPoint(CRect* invalid, int keyFlags, const Ccmplx& p, int i);
    virtual int GetSegmentCount() const;
    // The control points of segment i (4, or 3 for the quadratic spline);
    // false, out untouched, outside [0, count).
    virtual bool GetSegment(int i, Ccmplx out[]) const;
    // Appends, segment by segment, the points where the curve meets the
    // segment, ray or line of kind 61, 71 or 81 through linePoints; out's count.
    virtual int CollectSegmentPoints(int lineKind, const Ccmplx* linePoints, CVec<Ccmplx>& out);
    // Distance from p to segment i, with the parameter and point where it is
    // reached; 1e10 without segment i.
    virtual double NearestOnSegment(int i, const Ccmplx& p, double* t, Ccmplx* nearest);
    // m_poly at t by Horner's rule; the root search calls it.
    virtual double EvalDistancePolynomial(const double& t);
    // m_poly := d/dt of |B(t) - p|^2 / 2 for the power coefficients c.
    virtual void SetDistancePolynomial(const Ccmplx c[], const Ccmplx& p);
    virtual void PointOnSegment(const Ccmplx c[], const double& t, Ccmplx* out) const;
    virtual void TangentOnSegment(const Ccmplx c[], const double& t, Ccmplx* out) const;
    // Point of segment i at t; out untouched without segment i.
    void PointAt(int i, const double& t, Ccmplx* out) const;
    // from's nearest curve point moved by d along the tangent and brought
    // back onto the curve: the motors' step along the curve.
    void StepAlong(const double& d, const Ccmplx& from, Ccmplx* out);
    bool IsClosedCurve() const { return m_closed != 0; }

    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    void SetAllPoints(const Ccmplx& p) override;
    BOOL IsDegenerate() override;
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    int HitTest(const Ccmplx& p, int tolerance) override;
    void GetTangentPoint(Ccmplx pair[2]) override;
    void Draw(CDC* dc) override;
    void DrawSelection(CDC* dc) override;
    int GetInfo(CStringArray& list) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void SetParameters(CVec<CVnt>& values) override;
    void WriteEps(CEps* eps) override;

    int m_closed = 0;
    double m_poly[6] = {};
    int iLast = 0;
    double tLast = 0.0;
    Ccmplx cxLast;

protected:
    // The curve as one path, stroked (and filled when closed), in the pen
    // and brush that Draw selected.
    virtual void DrawCurve(CDC* dc);
    // The control polygon's sides drawn by DrawSelection.
    virtual bool JoinsControlPoints(int i) const;
    // Degree of the distance polynomial (5 cubic, 3 quadratic).
    virtual int DistanceDegree() const { return 5; }
    // Segment i in power form: control points to coefficients; false
    // without segment i.
    virtual bool SegmentCoefficients(int i, Ccmplx c[]) const;
};

class CBezQuad : public CBezObj {
    DECLARE_SERIAL(CBezQuad)

public:
    // Straight pieces per segment of a new spline.
    static int s_pointCount;

    CBezQuad() = default;

    void MoveControlPoint(CRect* invalid, int keyFlags, const Ccmplx& p, int i) override;
    int GetSegmentCount() const override;
    bool GetSegment(int i, Ccmplx out[]) const override;
    int CollectSegmentPoints(int lineKind, const Ccmplx* linePoints, CVec<Ccmplx>& out) override;
    void SetDistancePolynomial(const Ccmplx c[], const Ccmplx& p) override;
    void PointOnSegment(const Ccmplx c[], const double& t, Ccmplx* out) const override;
    void TangentOnSegment(const Ccmplx c[], const double& t, Ccmplx* out) const override;

    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    void SetAllPoints(const Ccmplx& p) override;
    BOOL IsDegenerate() override;
    int GetInfo(CStringArray& list) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void SetParameters(CVec<CVnt>& values) override;
    void WriteEps(CEps* eps) override;

    int pointCount = 20;

protected:
    void DrawCurve(CDC* dc) override;
    bool JoinsControlPoints(int i) const override;
    int DistanceDegree() const override { return 3; }
    bool SegmentCoefficients(int i, Ccmplx c[]) const override;
};
