#pragma once
// Circular arcs. An arc is a circle (centre and radius, the circle's box,
// tangents, polars, inversion, program text and information rows) with a
// signed arc angle: point 0 is the centre C, point 1 the start S, point 2
// the end E and point 3 the middle M, and the operations keep E = S turned
// about C by the angle, M = S turned by half of it and |S - C| = radius.
//
// Four variants: CArcFixed keeps its angle when dragged; CArcYLine,
// CArcYHalfLine and CArcYSeg are the lines, rays and segments of hyperbolic
// geometry in the upper half-plane model, whose boundary is the x axis:
// every point given to them is first mirrored into the upper half-plane,
// their centres lie on the x axis and they do not translate.
#include "core/Cmplx.h"
#include "figures/Circle.h"

class CArcObj : public CCircleObj {
    DECLARE_SERIAL(CArcObj)

public:
    CArcObj() = default;
    CArcObj(const CArcObj& src) = default;
    CArcObj& operator=(const CArcObj& src) = default;

    // The circle's record, then the arc angle.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Every point at p (4 for the plain, fixed and segment arcs, 5 for the
    // hyperbolic ray, 6 for the hyperbolic line); radius and angle 0.
    void SetAllPoints(const Ccmplx& p) override;
    // The sector: |angle r^2 / 2|, and signed.
    double GetArea() override;
    double GetSignedArea() override;
    // |angle r|.
    double GetPerimeter() override;
    // Within the arc: | |p - C| - r |, segment 1; otherwise the distance to
    // the nearer end, segment 2 for the start and 3 for the end (the start
    // when equal).
    double DistanceToOutline(const Ccmplx& p, int* segment, int* component) override;
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    // Nothing for an angle below 0.01 or within 0.001 of a full turn; else
    // the device arc (pie when filled) while the circle fits the device
    // range, a path of 100 (200 beyond a half turn) chords otherwise.
    void Draw(CDC* dc) override;
    // The number (from 1) of the first defining point within the pixel
    // tolerance; 0 on the arc; -1 elsewhere.
    int HitTest(const Ccmplx& p, int tolerance) override;
    // A member built by the arc-with-given-angle construction keeps its
    // dragged radius in its record (parameter 1, a real).
    void UpdateParameters(int dx, int dy) override;
    void WriteEps(CEps* eps) override;

    // Moving defining point index (0 centre, 1 and 2 the ends, 3 the middle,
    // 4 and 5 the further points of the hyperbolic line and ray).
    virtual void MoveDefiningPoint(int index, const Ccmplx& p, int flags);
    // The middle slides on the axis CM, the radius follows, the span stays;
    // nothing when p lies behind the centre.
    virtual void MoveMiddle(const Ccmplx& p);
    // The centre slides on the axis CM; the ends stay.
    virtual void MoveCentre(const Ccmplx& p);
    // The end turns towards p and the angle changes with it; past a full
    // turn it folds back with the middle mirrored through the centre.
    virtual void MoveEndPoint(const Ccmplx& p, int index);
    // The further points of the hyperbolic line and ray; nothing here.
    virtual void MoveAlongLine(const Ccmplx& p, int index);

    // The angle from S to E; E put back on the circle through S; M.
    void UpdateFromEndPoints();
    // Centre c, start s; the end in the direction of d. Nothing beyond the
    // centre and start for a radius or a direction below eps.
    void SetByAngleDirection(const Ccmplx& c, const Ccmplx& s, const Ccmplx& d);
    // The same with the middle in the direction of d.
    void SetByMiddleDirection(const Ccmplx& c, const Ccmplx& s, const Ccmplx& d);
    // The arc of the circle from a's point 0 counter-clockwise to b's. An
    // arc still at the circle's centre starts at a and is pushed 0.3 out
    // along its middle direction; one already apart keeps its place and
    // start and takes the new span and the circle's radius. Box recomputed,
    // views updated.
    void SetFromCircleAndPoints(CMyObj* circle, CMyObj* a, CMyObj* b);
    // The signed angle at C from M to p is smaller in size than half the arc angle.
    bool IsWithinArc(const Ccmplx& p) const;
    // The signed angle from M to p over the arc angle (-0.5 to 0.5 on the arc).
    double RelativeAngle(const Ccmplx& p) const;
    // The points of pts within the arc, in order, into out; their number.
    int KeepPointsOnArc(const Ccmplx* pts, int n, Ccmplx* out) const;
    // With the line through line's first two points (not filtered); on the
    // ray beyond its first point and within the arc; between a and b and
    // within the arc; the circle's (or arc's) circle within this arc; within
    // both arcs. Their number, 0 to 2.
    int IntersectLine(CMyObj* line, Ccmplx out[2]);
    int IntersectRay(CMyObj* ray, Ccmplx out[2]);
    int IntersectSegment(const Ccmplx& a, const Ccmplx& b, Ccmplx out[2]);
    int IntersectCircle(CMyObj* circle, Ccmplx out[2]);
    int IntersectArc(CMyObj* arc, Ccmplx out[2]);
    // The box of the defining points, widened to the circle's extreme
    // points (C +- r on each axis) that lie within the arc.
    void GetArcBounds(Ccmplx& corner1, Ccmplx& corner2) const;
    void Reverse() { m_angle = -m_angle; }

    // The signed arc angle from S to E about C, counter-clockwise positive.
    double m_angle = 0.0;

protected:
    // The arc shape on the device: the device arc or pie on the circle's
    // box, else a path of chords.
    void DrawOutline(CDC* dc, bool filled);
    // Points 0..3 from the centre, start and angle; the radius from them.
    void LayFromStart(const Ccmplx& c, const Ccmplx& s, const double& angle);
    // Centre c, start s, the angle the given multiple of the turn from s
    // towards d; nothing past the radius when s or d is at c.
    void LayTowards(const Ccmplx& c, const Ccmplx& s, const Ccmplx& d, const double& multiple);
};

class CArcFixed : public CArcObj {
    DECLARE_SERIAL(CArcFixed)

public:
    CArcFixed() = default;
    CMyObj* Clone() const override;
    // M = S turned by half the angle, E = M turned again.
    void ApplyConstraint(const double* values, int count) override;
    // The dragged end goes to p; the arc turns and scales about its centre.
    void MoveEndPoint(const Ccmplx& p, int index) override;
    // The centre goes to p; the middle stays.
    void MoveCentre(const Ccmplx& p) override;
};

// What the three hyperbolic classes share: no translation, and a centre
// that moves along the x axis taking every point with it.
class CArcHyperbolic : public CArcObj {
public:
    void Translate(const Ccmplx& v) override;
    void MoveCentre(const Ccmplx& p) override;

protected:
    // Point index := q on the half circle through q and point other, centre
    // and radius from it; false, nothing changed, when there is none.
    bool SpanHalfCircle(const Ccmplx& q, int index, int other);
};

class CArcYLine : public CArcHyperbolic {
    DECLARE_SERIAL(CArcYLine)

public:
    CArcYLine() = default;
    CMyObj* Clone() const override;
    // The half circle follows the dragged top (not closer to the axis than a
    // hundredth of its height); P4 and P5 keep their angles from it.
    void MoveMiddle(const Ccmplx& p) override;
    // The end goes to the foot of p on the axis; the half circle spans the ends.
    void MoveEndPoint(const Ccmplx& p, int index) override;
    // The half circle through p and the other defining point (4 or 5).
    void MoveAlongLine(const Ccmplx& p, int index) override;
    // The half circle whose top is p: angle pi, ends C +- (r, 0), P4 = p.
    void SetFromTopPoint(const Ccmplx& p);
};

class CArcYHalfLine : public CArcHyperbolic {
    DECLARE_SERIAL(CArcYHalfLine)

public:
    CArcYHalfLine() = default;
    CMyObj* Clone() const override;
    void MoveMiddle(const Ccmplx& p) override;
    // 1: the finite start (not closer to the axis than a hundredth of its
    // height); 2: the ideal
    // end, the foot of p. P4 keeps its relative place between them.
    void MoveEndPoint(const Ccmplx& p, int index) override;
    // P4 (index 4): the half circle through p and S, the end on the side
    // away from P4.
    void MoveAlongLine(const Ccmplx& p, int index) override;
    // The quarter of the half circle from p (its top) to its left end.
    void SetFromPoint(const Ccmplx& p);
};

class CArcYSeg : public CArcHyperbolic {
    DECLARE_SERIAL(CArcYSeg)

public:
    CArcYSeg() = default;
    CMyObj* Clone() const override;
    // angle r: negative for a clockwise segment.
    double GetPerimeter() override;
    // The half circle through p and the other end; unchanged without one.
    void MoveEndPoint(const Ccmplx& p, int index) override;
    // A segment of length 0 at p.
    void SetFromPoint(const Ccmplx& p);
};
