#pragma once
// Curves made of polyline components: CMultiPoly owns a list of Compo, each
// an open or closed polyline, and is drawn, hit-tested, measured,
// transformed, listed, exported and stored through them. The base of
// conics, program curves, loci and implicit curves, which only compute
// their components; a plain one (kMultiPolygon) gets them from programs and
// mappings. Its own point array stays empty.
#include "core/Cmplx.h"
#include "core/Matrix.h"
#include "objects/ShapeObj.h"
#include "platform/ObList.h"
#include "platform/Object.h"

class Compo : public CObject {
    DECLARE_SERIAL(Compo)

public:
    // Points appended to a full component grow it by this many.
    static int s_growStep;
    // Sets the step; returns the previous one.
    static int SetGrowStep(int step);

    Compo() = default;
    // n points copied from pts (none allocated for n < 1).
    Compo(const Ccmplx* pts, int n, int closed);
    // The count, capacity, closed flag and every allocated point.
    Compo(const Compo& src);
    Compo& operator=(const Compo& src);
    ~Compo() override;

    // The closed flag (WORD), count and capacity (int32), then the points in
    // use. A record whose count exceeds its capacity, whose points are not
    // all in the file, or whose capacity is beyond any component is refused.
    void Serialize(CArchive& ar) override;

    void Add(const Ccmplx& p);
    // The count n: more points by an exact reallocation, fewer by the count.
    void Reserve(int n);
    // n fresh zero points (nothing for n < 1; unchanged when memory runs out).
    void SetSize(int n);
    // target takes this count and closed flag.
    void CopyShapeTo(Compo& target) const;
    Compo* Clone() const;
    // Points i and i + 1 (mod count); false for i outside the points.
    bool GetSide(int i, Ccmplx out[2]) const;
    // Point k := frame[0] + x_k frame[1] + y_k frame[2], (x_k, y_k) point k of
    // source (as far as both have points).
    void MapAffine(const Compo& source, const Ccmplx frame[3]);
    void NearestPoint(Ccmplx& out, const Ccmplx& p) const;
    bool IsClosed() const { return m_closed != 0; }

    // The scratch component where a run of points is collected before it
    // becomes a component of its own.
    static void ResetScratch();
    static void AppendToScratch(const Ccmplx& p);
    // A copy of the scratch with the closed flag; null when it holds no point.
    static Compo* TakeScratch(int closed);
    static Compo& Scratch();

    Ccmplx* m_points = nullptr; // owned
    int m_closed = 0;
    int m_count = 0;
    // The capacity the record stores and the lists show: the points a full
    // component grows by come in steps of s_growStep. The array itself may
    // hold more (m_allocated), grown by doubling, so that a component filled
    // point by point costs time in proportion to its points.
    int m_capacity = 0;

private:
    // A new array of capacity points holding the first keep; false (nothing
    // changed) when it cannot be had. The capacity is exact.
    bool Regrow(int capacity, int keep);
    // An array of at least needed points, doubled beyond the last when it
    // must grow; false (nothing changed) when none can be had.
    bool Allot(int needed);

    int m_allocated = 0;
};

class CTranSingular;

class CMultiPoly : public CShapeObj {
    DECLARE_SERIAL(CMultiPoly)

public:
    // Where a graph or curve breaks: the number of the graph-gap setting.
    static double& s_graphGap;
    static double s_geoGap;
    static int s_nrCompoPts;
    static int s_minLocusPoints;

    CMultiPoly();
    // A clone of every component, the gaps, the bookkeeping; no shape points.
    CMultiPoly(const CMultiPoly& src);
    CMultiPoly& operator=(const CMultiPoly& src) = delete;
    ~CMultiPoly() override;

    // The shape part, the component list, the gaps (from version 10 on), the
    // rotation and ratio, then both matrices.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    void SetAllPoints(const Ccmplx& p) override;
    // Point i of component c; a zero point of this object's own (reset at
    // each such answer) when there is none.
    Ccmplx& GetPoint(int i, int component = 0) override;
    Ccmplx* GetPoints(int component = 0) override;
    int GetPointCount(int component = 0) const override;
    int GetVertex(int i, Ccmplx out[3], int component = 0) override;
    bool GetSide(int i, Ccmplx out[2], int component = 0) override;
    void SetPoint(int i, const Ccmplx& p, int flag = 0, int component = 0) override;
    double GetArea() override;
    double GetSignedArea() override;
    double GetPerimeter() override;
    void Scale(const Ccmplx& centre, const double& ratio) override;
    void Rotate(const Ccmplx& centre, const double& angle) override;
    void Reflect(const Ccmplx& a, const Ccmplx& b) override;
    void Translate(const Ccmplx& v) override;
    CMyObj* CreateInverse(const Ccmplx& centre, const double& power) override;
    // The nearest component; *segment its 1-based nearest segment, 1e10 and
    // -1 without components.
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    int GetInfo(CStringArray& list) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void UpdateTangents(CMyObj* pointSource, CGroupObj* group) override;
    void GetTangentPoint(Ccmplx pair[2]) override;
    void GetPolar(CMyObj* pointSource, int i, CMyObj* line) override;
    void GetPole(CMyObj* sideSource, int i, CMyObj* point) override;
    CRect* GetScreenRect(CRect* out) override;
    CRect* GetBoundingRect(CRect* out) override;
    void RecalcExtent() override;
    BOOL IsDegenerate() override;
    void Draw(CDC* dc) override;
    void DrawHighlight(CDC* dc, bool closed) override;
    // A grip at every twentieth point, and at the last of an open component.
    void DrawSelection(CDC* dc) override;
    // 0 on a component, -1 off.
    int HitTest(const Ccmplx& p, int tolerance) override;
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    void UpdateParameters(int dx, int dy) override;
    void ApplyConstraint(const double* values, int count) override;
    // kPoint: the component in[2] gets the points in[3] ...; kRect, kName.
    void SetValues(CVec<CVnt>& in) override;
    void CopyFrom(CMyObj* other, int selector) override;
    void WriteEps(CEps* eps) override;
    double DistanceToNearestVertex(const Ccmplx& p, int* index, int* component) override;
    void SetParameters(CVec<CVnt>& values) override;
    // Along one component only; false when the points lie on different ones.
    bool GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out) override;

    double GetSideLength(int i) override;
    double GetAngleAt(int i) override;

    // --- The components.
    CObList& GetCompoList() { return m_compoList; }
    int GetCompoCount() const { return m_compoList.GetCount(); }
    Compo* GetCompo(int i) const;
    // Null, the outputs untouched, without component i.
    Ccmplx* GetCompoPoints(int i, int* count, int* closed);
    // The box of component i's points; false, the box untouched, when it
    // has none.
    bool GetCompoBounds(int i, Ccmplx& topLeft, Ccmplx& bottomRight) const;
    void AddCompo(Compo* c);
    // Appended with 2 points or more; else destroyed.
    void AdoptCompo(Compo* c);
    // 0 on success, 1 when the component cannot be made.
    int AddCompoFromPoints(const Ccmplx* points, int n, int closed);
    void AddEmptyCompos(int n);
    void RemoveLastCompos(int n);
    void RemoveCompo(Compo* c);
    void RemoveAllCompos();
    // Every count 0, the arrays kept; the first component.
    Compo* ClearCompoPoints();
    void CopyComposFrom(const CMultiPoly& other);
    // As many components as the source, each with its count and closed flag.
    void MatchComposFrom(const CMultiPoly& source);
    // The source's points, read as (x, y) in the frame of frame's first three
    // points: p1 + x (p0 - p1) + y (p2 - p1).
    void AffineImageOf(const CMultiPoly& source, CMyObj* frame);
    // The component HitTest gives for p; 0 when p lies on none.
    int HitCompo(const Ccmplx& p);
    // HitTest's answer, with the component in *component when p lies on one.
    int LocateCompo(const Ccmplx& p, int* component);
    // As GetArcLength, both points first brought onto the component.
    bool MeasureAlongCompo(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out);

    // --- Sampling into components (MultiPolySampling.cpp). A run of points
    // is collected in the scratch component and becomes an open component
    // with 2 points or more.
    // The point of a parameter, as the curve's owner computes it; it may
    // throw (a failing program), and whatever was completed stays.
    using ParameterEvaluator = Ccmplx (*)(CMyObj* owner, double t);
    // max-norm(next - prev) < m_interGap and prev / 2 strictly inside the
    // visible world rectangle.
    bool ContinuesImage(const Ccmplx& next, const Ccmplx& prev) const;
    // Appends the components of source's image under t: the figure's
    // positions (components, segments, rays and lines clipped to the view,
    // circles and arcs turned step by step, else its defining points) are
    // mapped one by one and cut where t is singular or the images break.
    void MapThrough(CTranSingular* t, CMyObj* source);
    // Appends the components of t -> evaluate(owner, t) over [t0, t1] with
    // the step (t1 - t0) / n, cut where the curve jumps.
    void SampleParametric(CMyObj* owner, ParameterEvaluator evaluate, const double* t0, const double* t1, int n);
    // Adds a traced locus point to *current; a jump starts the next
    // component (or, on a component of one point, replaces that point).
    void AppendLocusPoint(const Ccmplx& p, Compo** current);
    // The component after c, appended empty when c is the last one; null
    // (with a message) when c is not in the list or none can be made.
    Compo* NextCompo(Compo* c);
    // Drops the components shorter than s_minLocusPoints (never the last
    // one left); a single one left is closed when its ends meet. The count.
    int PruneLocus();
    // Each puts the simple object that the first component is in the
    // curve's place (the curve is deleted then) and returns it with
    // *replaced = true; otherwise the curve itself with *replaced = false.
    CMyObj* RecogniseCircle(bool* replaced);
    CMyObj* RecogniseConic(bool* replaced);
    CMyObj* RecogniseLine(bool* replaced);
    CMyObj* ConvertToPolygon(bool* replaced);

    // Continuity gaps of images and program curves, and of loci.
    double m_interGap;
    double m_geoGap;
    // The rotations and homotheties applied: their sum and product, and the
    // matrix of all transforms; the second matrix is only kept.
    double m_angle = 0.0;
    double m_ratio = 1.0;
    TMatrix<double> m_matrix;
    TMatrix<double> m_matrix2;

protected:
    CObList m_compoList;

private:
    Ccmplx m_zeroPoint;
};

// A polyline's points (closed for a polygon kind) or component c of a curve;
// false for any other object.
bool GetObjectPolyline(CMyObj* obj, int c, Ccmplx** points, int* count, bool* closed);
// The arc length of p's nearest point along the polyline or component it
// lies on; false when there is none.
bool ArcLengthAlongObject(CMyObj* obj, const Ccmplx& p, double* out);
// s itself when it is a plain curve, else a new one (at the origin, with s's
// style); in both cases without components. Null when none can be made.
CShapeObj* MakeEmptyMultiPolygon(CShapeObj* s);
// The empty curve in *p's place (everywhere) when it is a new one.
void ReplaceByEmptyMultiPolygon(CMyObj** p);
