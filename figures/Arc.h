#pragma once
// The run-time class of arcs: point 0 is the centre, point 1 the start,
// point 2 the end and point 3 the middle of the arc. Its own geometry comes
// with the arc figures; until then it is a shape with the shape base's
// behaviour plus the few setters the group computations use, and it finds
// no intersections.
//
// KVL_STANDIN: the arc figures replace this class.
#include "core/Cmplx.h"
#include "objects/ShapeObj.h"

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
