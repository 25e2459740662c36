#pragma once
// The straight figures: the line through its two points (CLine), the ray
// from its first point through the second (CHalfLine) and the segment
// between them (CSeg). All three are 2-vertex polylines; the line and the
// ray are drawn, hit-tested and measured as their part inside the sheet's
// world window (the origin twice when they miss it).
#include "core/Cmplx.h"
#include "figures/Poly.h"
#include "platform/ObList.h"

class CLine : public CPoly {
    DECLARE_SERIAL(CLine)

public:
    CLine() = default;
    CLine(const CLine& src) = default;

    CMyObj* Clone() const override;
    // To the infinite line; *part 2 when p is nearer P1 than P0, else 1.
    double DistanceToOutline(const Ccmplx& p, int* part, int* component) override;
    // The foot on the infinite line.
    Ccmplx* NearestPointOnOutline(Ccmplx* out, const Ccmplx& p) override;
    // i (P1 - P0), negated for the left and down arrows.
    Ccmplx* GetArrowKeyVector(Ccmplx* out, int virtualKey, int flag) override;
    // The box of the clipped part.
    void RecalcExtent() override;
    void Draw(CDC* dc) override;
    // 1 or 2 on a defining point, 0 between them; else the same on the
    // clipped part (its ends counting as vertices).
    int HitTest(const Ccmplx& p, int tolerance) override;
    void WriteEps(CEps* eps) override;
    // (to - from) along the unit direction P0 -> P1.
    bool GetArcLength(const Ccmplx& to, const Ccmplx& from, const double* fromParam, double* out) override;

    // The part inside the world window: the line clipped, the ray from P0.
    virtual void GetClippedPart(Ccmplx out[2]);

    // The line a x + b y + c = 0; unchanged when a and b are both zero.
    void SetFromEquation(const double abc[3]);
    void SetPerpendicularBisector(CMyObj* obj, int side);
    // Through the centroid and the orthocentre of the first three points;
    // unchanged when they coincide or the triangle is degenerate.
    void SetEulerLine(CMyObj* triangle);
    // The polar of pts[4] with respect to the lines pts[0]pts[1] and pts[2]pts[3].
    void SetPolarOfLinePair(const Ccmplx pts[5]);
    // Unchanged for circles with one centre.
    void SetRadicalAxis(CMyObj* a, CMyObj* b);
    void GetUnitNormal(Ccmplx& out) const;
};

class CHalfLine : public CLine {
    DECLARE_SERIAL(CHalfLine)

public:
    CHalfLine() = default;
    CHalfLine(const CHalfLine& src) = default;

    CMyObj* Clone() const override;
    // As the line ahead of P0; behind it the distance to P0 (part 1).
    double DistanceToOutline(const Ccmplx& p, int* part, int* component) override;
    void Draw(CDC* dc) override;
    void GetClippedPart(Ccmplx out[2]) override;
};

class CSeg : public CPoly {
    DECLARE_SERIAL(CSeg)

public:
    CSeg() = default;
    CSeg(const CSeg& src) = default;
    // A segment holding the polyline's vertices.
    explicit CSeg(const CPoly& src) : CPoly(src) {}

    CMyObj* Clone() const override;

    // Extreme distances (the first of equal candidates wins): from the master
    // point of parameters 1, 2 to the candidates of parameters (3, 4), ...,
    // parameter 0 choosing the smallest (kMinimum) or the largest; unchanged
    // without a candidate.
    void SetMinMaxDistance(const CDepData& record);
    // The extreme side of the sides of parameters (1, 2), (3, 4), ...
    void SetMinMaxSide(const CDepData& record);
    // Points (kPoint): the extreme pair; lines (kLine): the extreme distance
    // of the further objects from the first, a line.
    void SetMinMaxOfSet(const CObList& objects, bool largest, int memberKind);
    void SetMinMaxPointPair(const CObList& objects, bool largest);
    void SetMinMaxFromLine(const CObList& objects, bool largest);
};

// The line through the two points clipped to the world window, as a
// stroked path of device pixels.
void DrawLineClipped(CDC* dc, const Ccmplx pts[2]);
// The ray pts[0] -> pts[1] clipped to the rectangle of the two corners.
void DrawRayClipped(CDC* dc, const Ccmplx pts[2], const Ccmplx& corner1, const Ccmplx& corner2);
