#pragma once
// The polygon base: an open polyline (CPoly) or a closed polygon (CPolyClos)
// of the shape's points, with spare room in blocks of 20 so that vertices
// are added cheaply, and the polygons inscribed in a circle (CCyclicPoly)
// or a conic (CConicPoly) by the image of a regular polygon. Lines, rays,
// segments, angles, triangles and quadrilaterals derive from these.
//
// Also the polyline operations of the tools and kinds: joining drawn
// segments, splitting and opening polylines, the piece of a polygon, the
// polyline through a group and the numerical trajectories.
#include "core/Cmplx.h"
#include "core/Matrix.h"
#include "objects/ShapeObj.h"
#include "platform/ObList.h"

class CAngle;
class CDepData;
class CGroupObj;
class CTrans;
struct SegmentSnaps;

class CPoly : public CShapeObj {
    DECLARE_SERIAL(CPoly)

public:
    // The block by which the room grows.
    static int s_growStep;

    CPoly() = default;
    // An exact copy of the vertices, then at least the source's free room.
    CPoly(const CPoly& src);
    CPoly& operator=(const CPoly& src);

    // The shape part, then the capacity; a loaded polyline has at least the
    // stored room, rounded up to the block.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Two vertices at p.
    void SetAllPoints(const Ccmplx& p) override;
    double GetPerimeter() override;
    // *segment: the 1-based nearest side.
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    int GetInfo(CStringArray& list) override;
    void Draw(CDC* dc) override;
    // Every vertex of a polyline of at most 9; of a longer one every tenth.
    void DrawSelection(CDC* dc) override;
    // The 1-based vertex, 0 on a side, -1 off.
    int HitTest(const Ccmplx& p, int tolerance) override;
    // A dragged member of a polygon group or of joined polygons keeps its
    // offset in the record that places it.
    void UpdateParameters(int dx, int dy) override;
    // The vertices of another polyline into the first vertices, growing
    // this one when it has fewer; the style for kDrawing and kAll.
    void CopyFrom(CMyObj* other, int selector) override;
    void WriteEps(CEps* eps) override;
    bool GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out) override;

    // Room for n more vertices: 1 when there is room, 0 for n < 1 or when
    // memory runs out (the message is shown; nothing changes).
    int Reserve(int n);
    // The count n, reserving what is missing; on a failed reservation the
    // count stays. Returns the reservation's result, or n - count when not
    // positive.
    int SetPointCount(int n);
    // n points after the last vertex (zero points for a null source); the
    // reservation's result.
    int AppendPoints(const Ccmplx* pts, int n);
    // One vertex more by an exact enlargement of the array.
    void AppendPoint(const Ccmplx& p);
    // n vertices at p.
    void SetAllPointsN(const Ccmplx& p, int n);

    // The piece of the carrier (first master) between the points of the
    // second and third masters; parameter 0 picks the other piece of a
    // closed carrier. Unchanged when a point is off the carrier.
    void SetPolygonArc(const CDepData& record);
    // Vertex i := point 0 of member i.
    void SetFromGroupPoints(CGroupObj* group);
    // The level curve of the value of masters[1] through the point masters[0],
    // step masters[2], half count the value of the last master.
    void SetLevelCurveThrough(const CObList& masters);
    // The trajectory of the field x' = T(x) through start.
    void SetODESolution(CTrans* field, const Ccmplx& start, const double& h, int halfCount);
    // The trajectory of x'' = T(x) from the position and velocity given.
    void SetODESolution2(CTrans* field, const Ccmplx& start, const Ccmplx& velocity, const double& h,
                         int halfCount);
    // The graph (t, u(t)) of u'' = x of T(u, u').
    void SetODESolutionOneSecond(CTrans* field, const double& u0, const double& slope0, const double& h,
                                 int halfCount);

    // The polyline takes over a segment drawn from one of its ends: one
    // vertex more, or closed. result := this polyline or what replaced it
    // (in the document in its place).
    bool ExtendBySegment(CMyObj* segment, const SegmentSnaps& snaps, CMyObj*& result);

    // Gives the polyline the n points (count and room follow); false when
    // memory runs out.
    bool TakePoints(const Ccmplx* pts, int n);
    // The n points (they may be this polyline's own) in a new array of
    // exactly n: count and room n, the old array released. False, nothing
    // changed, for no points or when memory runs out.
    bool AttachPoints(const Ccmplx* pts, int n);

private:
    // The n points of a trajectory run (reserving when the run is longer).
    void TakeTrajectory(const Ccmplx* pts, int n);
};

class CPolyClos : public CPoly {
    DECLARE_SERIAL(CPolyClos)

public:
    CPolyClos() = default;
    CPolyClos(const CPolyClos& src) = default;

    CMyObj* Clone() const override;
    // Three vertices at p.
    void SetAllPoints(const Ccmplx& p) override;
    double GetPerimeter() override;
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void Draw(CDC* dc) override;
    int HitTest(const Ccmplx& p, int tolerance) override;
    void WriteEps(CEps* eps) override;
    bool GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out) override;
    int GetInfo(CStringArray& list) override;
};

// The image of the regular polygon of the n-th roots of unity under a
// Moebius map: its vertices stay on one circle (or line).
class CCyclicPoly : public CPolyClos {
    DECLARE_SERIAL(CCyclicPoly)

public:
    CCyclicPoly() = default;
    CCyclicPoly(const CCyclicPoly& src) = default;

    CMyObj* Clone() const override;
    // max(the regular polygon setting, 4) vertices at p.
    void SetAllPoints(const Ccmplx& p) override;
    // Vertices 0, 1 and 2 fix the polygon.
    void ApplyConstraint(const double* values, int count) override;

    // Vertex i := p, the others from it and the two before it; vertices
    // i - 2, i - 1 and i stay. Nothing when the three make no such map.
    void SetVertex(int i, const Ccmplx& p);
    // The factor K of the Moebius map that sends 1, w, w^2 to vertices
    // a - 2, a - 1 and a of pts (n vertices, w the n-th root of unity).
    static Ccmplx ComputeMap(const Ccmplx* pts, int n, int a);
};

// The image of the regular polygon on the unit circle under a projective
// map: its vertices stay on one conic.
class CConicPoly : public CPolyClos {
    DECLARE_SERIAL(CConicPoly)

public:
    CConicPoly();
    CConicPoly(const CConicPoly& src) = default;

    // The polygon's record, then the map.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    void SetAllPoints(const Ccmplx& p) override;
    // Vertices 0 to 3 fix the polygon.
    void ApplyConstraint(const double* values, int count) override;

    // Vertex i := p, the others from it and the three before it; vertices
    // i - 3 to i stay. Nothing when the four make no projective map.
    void SetVertex(int i, const Ccmplx& p);
    // map := the projective map that sends the unit-circle points of angles
    // (a - 3 + k) theta, k = 0 to 3, to q[0] to q[3]; false when there is none.
    static bool ComputeHomography(const double& theta, int a, const Ccmplx q[4], TMatrix<double>& map);

    TMatrix<double> m_homography;
};

// Where the two ends of a drawn segment snapped: for its start [0] and its
// end [1] the object and its 0-based vertex (negative: no vertex).
struct SegmentSnaps {
    CMyObj* segment = nullptr;
    CMyObj* object[2] = {nullptr, nullptr};
    int vertex[2] = {-1, -1};
};

// The polyline an end may join: the snapped object when it was snapped at
// a vertex, belongs to no scheme and is a segment, an angle or a polyline.
CPoly* JoinCandidate(const SegmentSnaps& snaps, int end);
// A drawn segment joined to what its ends snapped to: two polylines merged
// through it, or one extended or closed by it; then the segment is deleted
// and the result selected. The result, or null when nothing was joined (the
// segment stays as drawn).
CMyObj* JoinDrawnSegment(CMyObj* segment, const SegmentSnaps& snaps);
// The polyline at the segment's start absorbs the segment and the polyline
// at its end (a segment or an angle there is replaced by a polyline in its
// place); *joined := the result. False and nothing changed when the ends
// do not match.
bool JoinPolylinesBySegment(CMyObj* segment, const SegmentSnaps& snaps, CPoly** joined = nullptr);
// Splits at vertex k (1-based) into two pieces that share it; the first
// piece, or null (with a beep) at the first or last vertex.
CMyObj* SplitPolyline(CPoly* polyline, int k);
// A new polyline from vertex k (1-based) round to vertex k again in place
// of the closed polygon; null when k names no vertex.
CPoly* OpenPolygonAt(CPolyClos* polygon, int k);
// The closed figure of the polyline's vertices: a quadrilateral for four,
// else a closed polygon; null when none can be made.
CMyObj* ClosePolyline(CPoly* polyline);
// A 2-vertex polyline becomes a segment, a 3-vertex one an angle, in the
// document; other counts stay.
CMyObj* NormalisePolylineKind(CPoly* polyline);
// A new object of the kind holding the object's points, its box computed;
// null for no object or when none can be made.
CMyObj* CreateOfKindFrom(int kind, CMyObj* obj);
// A new angle (kAngle) holding the object's points, its box computed.
CAngle* CreateAngleFrom(CMyObj* obj);
