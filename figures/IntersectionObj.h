#pragma once
// All intersection points of two shapes, whatever their kinds: circles,
// arcs, segments, rays, lines, polygons and polylines, Bezier curves and the
// sampled multi-part curves. A short-lived work object: built on two
// shapes, computed, read and destroyed; never stored.
//
// Families: circular (kinds 251..268; 251 is a circle, the rest arcs), line
// kinds (61..81), multi-curves (CMultiPoly), Bezier curves (CBezObj), and
// every other kind of 32..349, taken as the polyline of its defining points
// (closed for a polygon). Other objects, free points (31) among them, meet
// nothing. One table of pairs of families holds the rule of each pair.
// Points come in the order found.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "objects/MyObj.h"
#include "platform/ObList.h"
#include "platform/Object.h"

class CIntersectionObj : public CObject {
public:
    CIntersectionObj(CMyObj* first, CMyObj* second);
    ~CIntersectionObj() override;
    CIntersectionObj(const CIntersectionObj&) = delete;
    CIntersectionObj& operator=(const CIntersectionObj&) = delete;

    // Fills the list; expected empty before.
    void Compute();
    void AppendPoints(const Ccmplx* pts, int n);

    // The point of the list nearest to p (the first of equals); its index,
    // -1 when the list is empty.
    int NearestPoint(const Ccmplx& p, Ccmplx* out) const;
    // The nearest to p of the points that coincide with none of occupied;
    // its index, -1 when every point is occupied.
    int NearestFreePoint(const Ccmplx& p, const CPtrVec<CMyObj>& occupied, Ccmplx* out) const;
    // Two or more points: point goes to the nearest to p, and *out is that
    // one or, when another point of point's scheme stands there, the nearest
    // free one.
    void PickFreeIntersection(CMyObj* point, const Ccmplx& p, Ccmplx* out);

    CMyObj* m_second; // not owned
    CMyObj* m_first;  // not owned
    CVec<Ccmplx> m_points;

private:
    // The rules of the pairs of shape families (IntersectionObj.cpp).
    friend struct IntersectionRules;

    void CircleAgainstPolyline(const Ccmplx& c, double r, const Ccmplx* pts, int n, bool closed);
    void ArcAgainstPolyline(CMyObj* arc, const Ccmplx* pts, int n, bool closed);
    void LineKindAgainstPolyline(int kind, const Ccmplx line[2], const Ccmplx* pts, int n, bool closed);
    void PolylinePolyline(const Ccmplx* pts1, int count1, bool closed1, const Ccmplx* pts2, int count2,
                          bool closed2);
    void SegmentPolyline(const Ccmplx seg[2], const Ccmplx* pts, int n, bool closed);
    // After a closing edge that found points: the last point goes when it
    // coincides with the first (a crossing at the first vertex, found on the
    // first and on the closing edge, is kept once).
    void DropClosingDuplicate();
    void Append(const Ccmplx& p);
};

// The intersection of a and b nearest to p: *out, its index in the list and
// its distance; -1 when a or b is not geometric or they do not meet.
double NearestIntersection(CMyObj* a, CMyObj* b, const Ccmplx& p, Ccmplx* out, int* index);
// The same with the largest distance (the first of equals).
double FarthestIntersection(CMyObj* a, CMyObj* b, const Ccmplx& p, Ccmplx* out, int* index);
// The nearest among those strictly on p's side of the line side[0] side[1];
// -1 and *pos = -1 when there is none.
double NearestIntersectionOnSide(CMyObj* a, CMyObj* b, const Ccmplx& p, const Ccmplx side[2], Ccmplx* out,
                                 int* pos);
// Over every pair of objects of the list (numbered from 0, replacing the
// shared numbering), the intersection nearest to p; -1 when no pair meets.
double NearestIntersectionInList(CObList& objects, const Ccmplx& p, Ccmplx* out, CMyObj** first,
                                 CMyObj** second, int* index);
// Where the intersection point `point` of a and b goes, p being where it
// was: the only intersection, or the nearest one that no other point of
// point's scheme already occupies (point is moved to the nearest first).
// False when a and b are not geometric or do not meet.
bool PlaceAtNearestFreeIntersection(CMyObj* point, CMyObj* a, CMyObj* b, const Ccmplx& p, Ccmplx* out);
