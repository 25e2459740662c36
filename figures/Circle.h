#pragma once
// Run-time classes of circles, points (a point is a circle whose centre is
// the point) and arcs. Point 0 of a circle or an arc is its centre; an arc
// holds its start as point 1 and a reference point as point 3. Their own
// geometry comes with the figures; until then they are shapes with the
// shape base's behaviour, and the arc finds no intersections.
#include "objects/ShapeObj.h"

class CCircleObj : public CShapeObj {
    DECLARE_SERIAL(CCircleObj)

public:
    CCircleObj() = default;
    CMyObj* Clone() const override;

    double m_radius = 0.0;
};

class CPointObj : public CCircleObj {
    DECLARE_SERIAL(CPointObj)

public:
    CPointObj() = default;
    CMyObj* Clone() const override;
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

    double m_radius = 0.0;
};
