#pragma once
// Run-time classes of circles, points (a point is a circle whose centre is
// the point) and arcs. Point 0 of a circle or an arc is its centre, point 1
// the circle point or the arc's start; an arc holds its end as point 2 and
// its middle as point 3. Their own geometry comes with the figures; until
// then they are shapes with the shape base's behaviour plus the few setters
// the group computations use, and the arc finds no intersections.
//
// KVL_STANDIN: the circle, point and arc figures replace these classes.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/ShapeObj.h"
#include "platform/ObList.h"

class CCircleObj : public CShapeObj {
    DECLARE_SERIAL(CCircleObj)

public:
    CCircleObj() = default;
    CMyObj* Clone() const override;

    // r > 0: point 1 := centre + (r, 0), the radius := r, box recomputed.
    // Any other r changes nothing.
    void SetRadius(const double& r);

    double m_radius = 0.0;
};

class CPointObj : public CCircleObj {
    DECLARE_SERIAL(CPointObj)

public:
    CPointObj() = default;
    CMyObj* Clone() const override;

    void MoveTo(const Ccmplx& target) { MoveTo(this, target); }
    // Translates obj, whatever shape it is, so that its point 0 lands on
    // target, then recomputes its box.
    static void MoveTo(CMyObj* obj, const Ccmplx& target);
};

class CArcObj : public CShapeObj {
    DECLARE_SERIAL(CArcObj)

public:
    CArcObj() = default;
    CMyObj* Clone() const override;

    // The points of the arc that it shares with another arc, a circle, a
    // ray or a line (kinds 71, 81), and with the segment ab; their number, 0 to 2.
    virtual int IntersectArc(CMyObj* other, Ccmplx out[2]);
    virtual int IntersectCircle(CMyObj* circle, Ccmplx out[2]);
    virtual int IntersectRay(CMyObj* ray, Ccmplx out[2]);
    virtual int IntersectLine(CMyObj* line, Ccmplx out[2]);
    virtual int IntersectSegment(const Ccmplx& a, const Ccmplx& b, Ccmplx out[2]);

    // Centre and start become points 0 and 1; the arc angle is twice the
    // signed angle from the start to the direction point, the middle the
    // start turned by half of it and the end the middle turned again. With
    // a radius or a direction shorter than eps only points 0 and 1 change.
    void SetByMiddleDirection(const Ccmplx& centre, const Ccmplx& start, const Ccmplx& direction);
    // The arc of the circle from a's point 0 counter-clockwise to b's. An
    // arc still at the circle's centre starts at a and is pushed 0.3 out
    // along its middle direction; one already apart keeps its place and
    // start and takes the new span and the circle's radius. Box recomputed,
    // views updated.
    void SetFromCircleAndPoints(CMyObj* circle, CMyObj* a, CMyObj* b);

    double m_radius = 0.0;
    double m_angle = 0.0; // signed arc angle from start to end, counter-clockwise positive
};

// The radius of a circle or an arc: the distance from point 0 to point 1,
// or its radius field when it holds fewer than two points; 0 otherwise.
double RadiusOfCircleOrArc(CMyObj* obj);

// Tangent circles of the construction kinds, the case chosen by the
// integer params[0] (k3Circles .. k3Lines for three curves; k2Circles,
// kLineCircle, k2Lines for a point and two curves), lines taken as sides
// named by (master position, side number) parameter pairs. The number of
// circles written, at most 8 (three curves) or 4 (through the last
// master's point 0); 0 for any other case or missing masters.
int CirclesTangentToThreeCurves(const CObList& masters, const CVec<CVnt>& params, Ccmplx centres[8],
                                double radii[8]);
int CirclesThroughPointTangentToTwoCurves(const CObList& masters, const CVec<CVnt>& params, Ccmplx centres[4],
                                          double radii[4]);
