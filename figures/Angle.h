#pragma once
// Angles: three points A, B, C with the vertex B in the middle, drawn as the
// sides BA and BC. CAngle keeps a continuous measure from ray BA to ray BC
// that is never reduced to a range, so a side turned round the vertex twice
// measures more than 4 pi. CAngleFixed keeps C on A turned about B by its
// prescribed opening. The arrowhead (figures/Arrow.h) derives from it.
//
// Also the preset angle the fixed-angle tools read from the held keys.
#include "figures/Poly.h"

// The measure of an angle that has not been computed yet.
constexpr double kAngleNotComputed = -30000000.0;

class CAngle : public CPoly {
    DECLARE_SERIAL(CAngle)

public:
    CAngle() = default;
    CAngle(const CAngle& src) = default;
    CAngle& operator=(const CAngle& src) = default;

    // The polyline's record, then the measure: always written, read only
    // from files of version 2 on; an older file's angle is measured again
    // from its points.
    void Serialize(CArchive& ar) override;
    // A copy of kind kAngle.
    CMyObj* Clone() const override;
    // Three points at p; the measure not computed.
    void SetAllPoints(const Ccmplx& p) override;
    // out = P_i, P_(i-1), P_(i+1) (vertex, previous, next), indices taken
    // round the points; false when i names no point.
    int GetVertex(int i, Ccmplx out[3], int component = 0) override;
    // The polyline's rows, then "BIG-ANGLE" with the continuous measure.
    int GetInfo(CStringArray& list) override;
    // The shape's statements, then the measure as "ObjectParameters".
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // The box of the points; a measure not yet computed is computed.
    void RecalcExtent() override;
    // The measure := value 0 as a real.
    void SetParameters(CVec<CVnt>& values) override;

    double GetAngle() const { return m_angle; }
    // Keeps the measure continuous before point i moves to p: 0 and 2 add
    // the turn of their side, 1 the change of the plain angle at the new
    // vertex, 3 resets to the plain angle in (0, 2 pi]; others do nothing.
    void AdjustForMovedPoint(const Ccmplx& p, int i);
    // This angle becomes the relation's copy of the angle src (vertex
    // src[0], side points src[1] and src[2]); the measure is not touched.
    void SetFromAngleRelation(const Ccmplx src[3], int relation);

    double m_angle = kAngleNotComputed;

protected:
    // The signed angle at P1 from P0 to P2; 0 with fewer than three points.
    double PlainSignedAngle() const;
};

class CAngleFixed : public CAngle {
    DECLARE_SERIAL(CAngleFixed)

public:
    // "ΣταθερήΓωνία": the opening of fixed-angle tools when no key chooses one.
    static double s_fixedAngle;

    CAngleFixed() = default;
    CAngleFixed(const CAngleFixed& src) = default;
    CAngleFixed& operator=(const CAngleFixed& src) = default;

    // The polyline's record, then the opening; the measure is not stored
    // and is computed again after loading.
    void Serialize(CArchive& ar) override;
    // A copy of kind kFixAngle.
    CMyObj* Clone() const override;
    // The polyline's rows only.
    int GetInfo(CStringArray& list) override;
    // The shape's statements, then the opening as "ObjectParameters".
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // The opening := value 0 as a real.
    void SetParameters(CVec<CVnt>& values) override;
    // P2 := P0 turned about P1 by the opening.
    void ApplyConstraint(const double* values, int count) override;

    double m_fixedAngle = 0.0;

protected:
    // The polyline's record and the opening, without the measure.
    void SerializeOpening(CArchive& ar);
};

// The opening of the fixed-angle tools by the keys: Shift (4) pi, else the
// first held of F2 .. F7 (pi/2, pi/3, pi/4, 2pi/5, pi/6, 2pi/3), else the
// setting; negated with Ctrl (8).
double AngleFromKeys(int keyFlags);
