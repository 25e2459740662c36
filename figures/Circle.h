#pragma once
// The circle: a shape of two points, point 0 the centre C and point 1 a
// point P on the circle, with the radius |P - C| kept beside them. The
// direction of P from C is the zero direction of points bound to the circle
// and of arrow-key copies. Also the base of the arcs and of the point, and
// the home of the circle computations of the circle and tangency kinds.
#include "core/Cmplx.h"
#include "core/Matrix.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/ShapeObj.h"
#include "platform/ObList.h"

class CCircleObj : public CShapeObj {
    DECLARE_SERIAL(CCircleObj)

public:
    CCircleObj() = default;
    CCircleObj(const CCircleObj& src) = default;
    CCircleObj& operator=(const CCircleObj& src) = default;

    // Shape part, the radius, then the centre flag as a byte (read only
    // from files of version 4 on; older circles show their centre).
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Both points at p, radius 0, the centre flag from its setting.
    void SetAllPoints(const Ccmplx& p) override;
    double GetArea() override;
    double GetSignedArea() override;
    double GetPerimeter() override;
    // Both points by the homothety and the radius by the ratio; the box is
    // the caller's to recompute.
    void Scale(const Ccmplx& centre, const double& ratio) override;
    // The image in the circle (centre, power): a line through the images of
    // a circle through the centre, else a circle; a new object, null when
    // none can be made.
    CMyObj* CreateInverse(const Ccmplx& centre, const double& power) override;
    // | |p - C| - r |; *segment := 1.
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    // C for p at C, else the circle's point towards p.
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    // Without Ctrl (flag 8) the diameter along C -> P, turned by the arrow:
    // a copy moved by it touches this circle.
    Ccmplx* GetArrowKeyVector(Ccmplx* out, int virtualKey, int flag) override;
    int GetInfo(CStringArray& list) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // The members of group become the tangents from point 0 of pointSource:
    // point 0 the source point, point 1 a contact point; all suppressed when
    // the point lies inside, both shown with the one contact point when it
    // lies on the circle.
    void UpdateTangents(CMyObj* pointSource, CGroupObj* group) override;
    // pair[1] := pair[0] + i (C - pair[0]).
    void GetTangentPoint(Ccmplx pair[2]) override;
    // The polar of point i of source, as line's two points.
    void GetPolar(CMyObj* pointSource, int i, CMyObj* line) override;
    // The pole of side i of source, as point's position.
    void GetPole(CMyObj* sideSource, int i, CMyObj* point) override;
    // r := |P - C|; the box is the square around the circle.
    void RecalcExtent() override;
    void Draw(CDC* dc) override;
    // 1 on the centre, 2 on the circle point, 0 on the circumference, -1
    // elsewhere (the radius between them included).
    int HitTest(const Ccmplx& p, int tolerance) override;
    void WriteEps(CEps* eps) override;
    // The centre flag := value 0 as an integer != 0 (one value is ensured).
    void SetParameters(CVec<CVnt>& values) override;
    // The signed arc length of `to` from `from`, continuing *fromParam
    // unless it is the no-value mark 1e10.
    bool GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out) override;

    // r > 0: point 1 := C + (r, 0) and the box; otherwise nothing changes.
    void SetRadius(const double& r);
    // Binds free points to the circle (kPointOn at their angle from P);
    // throws CMyException 1030 for a constructed point off the circle.
    bool PutPointsOn(CMyObj** points, int n);
    // With the line ab: 0, 1 (the foot of C) or 2 points.
    int IntersectLine(const Ccmplx& a, const Ccmplx& b, Ccmplx out[2]) const;
    // 0 for coincident centres.
    int IntersectCircle(const CCircleObj& other, Ccmplx out[2]) const;
    // The circumcircle; false and unchanged for collinear points.
    bool SetThroughThreePoints(const Ccmplx pts[3]);
    void SetCircumcircleOf(CMyObj& shape);
    void SetNinePointCircle(CMyObj& triangle);
    // Tangent to the lines p(i)p(i+1), p(i+1)p(i+2), p(i+2)p(i+3), mod n.
    void SetTangentToThreeSides(const Ccmplx* pts, int n, int i);
    // The circle of the pencil of the two conics (six coefficients each)
    // through p.
    void SetFromConicPencil(const double a[6], const double b[6], const Ccmplx& p);
    // The second intersection with a line, or with a circle (centre, point
    // on it) through its radical line; out starts as known.
    void GetOtherIntersection(const Ccmplx line[2], const Ccmplx& known, Ccmplx& out, bool lineIsCircle) const;
    // For three points on the circle, the symmedian point of their
    // triangle; out unchanged when a pole or the crossing is missing.
    void GetPivotPoint(const Ccmplx pts[3], Ccmplx& out) const;
    // The projective map that carries the circle onto itself and src onto dst.
    void GetHomography(TMatrix<double>& m, const Ccmplx src[3], const Ccmplx dst[3]) const;
    // Tangent-circle solutions: the one nearest to the click (its number,
    // -1 and unchanged without one), the stored one (params[7]), and the
    // through-point one nearest to the circle as it is.
    int ChooseTangentSolutionNear(const Ccmplx& click, const CObList& masters, const CVec<CVnt>& params);
    void ApplyStoredTangentSolution(const CObList& masters, CVec<CVnt>& params);
    void ApplyNearestThroughPointSolution(const CObList& masters, const CVec<CVnt>& params);

    double m_radius = 0.0;
    bool m_showCentre = true;

protected:
    // The ellipse on the rectangle in the style (mode, pen, brush), after
    // the hover highlight when asked; false when a pen or brush could not be
    // made (nothing drawn).
    bool DrawEllipseStyled(CDC* dc, const CRect& rect, bool withHover);
    // The circle as the clipped disc of the widened world window, or a
    // polygon when it does not cross it.
    bool DrawLarge(CDC* dc);
    // The black centre cross.
    void DrawCentreCross(CDC* dc) const;
};

// The circle (centre, radius) can be drawn with the device ellipse.
bool CircleFitsGdiRange(const Ccmplx& centre, const double& radius);

// The radius of a circle or an arc: the distance from point 0 to point 1,
// or its radius field when it holds fewer than two points; 0 otherwise.
double RadiusOfCircleOrArc(CMyObj* obj);

// Tangent circles of the construction kinds, the case chosen by the
// integer params[0] (k3Circles .. k3Lines for three curves; k2Circles,
// kLineCircle, k2Lines for a point and two curves), lines taken as sides
// named by (master position, side number) parameter pairs. The number of
// circles written, at most 8 (three curves) or 4 (through the last
// master's point 0); 0 for any other case or missing masters.
int SolveCirclesTangentToThree(const CObList& masters, const CVec<CVnt>& params, Ccmplx centres[8],
                               double radii[8]);
int SolveCirclesThroughPointTangent(const CObList& masters, const CVec<CVnt>& params, Ccmplx centres[4],
                                    double radii[4]);
