#pragma once
// The triangles: closed polygons of three vertices A, B, C, one class per
// kind: the plain triangle, the right and the isosceles triangle (their
// shape is kept by the measured position of C over AB) and the triangle
// with two prescribed angles. Also the triangle operations of other kinds
// and the solver that builds a triangle from three of its elements.
#include <limits>

#include "core/Cmplx.h"
#include "figures/Poly.h"

class CGroupObj;

class CTria : public CPolyClos {
    DECLARE_SERIAL(CTria)

public:
    CTria() = default;
    CTria(const CTria& src) = default;

    // A copy of the class's own kind.
    CMyObj* Clone() const override;
    void SetAllPoints(const Ccmplx& p) override;
    // values (t, d): C := A + t (B - A) + d i (B - A).
    void ApplyConstraint(const double* values, int count) override;

    // The group's members 0, 1, 2 become the segments from A, B, C to the
    // feet of the internal bisectors, the altitudes or the medians.
    void SetGroupToBisectors(CGroupObj* group);
    void SetGroupToAltitudes(CGroupObj* group);
    void SetGroupToMedians(CGroupObj* group);
    // The diagonal triangle of the quadrangle of the two points of each
    // object; unchanged when two of its lines are parallel.
    void SetToDiagonalTriangle(CMyObj* first, CMyObj* second);

protected:
    // The copy's kind: its class's.
    virtual int OwnKind() const;
};

class CTriaOr : public CTria {
    DECLARE_SERIAL(CTriaOr)

public:
    CTriaOr() = default;
    CMyObj* Clone() const override;

protected:
    int OwnKind() const override;
};

class CTriaIso : public CTria {
    DECLARE_SERIAL(CTriaIso)

public:
    CTriaIso() = default;
    CMyObj* Clone() const override;

protected:
    int OwnKind() const override;
};

class CFixTria : public CTria {
    DECLARE_SERIAL(CFixTria)

public:
    // The angles new fixed triangles take when no function key says
    // otherwise (radians); the triangle-from-elements dialog sets them.
    static double s_presetAngles[2];

    CFixTria() = default;
    CFixTria(const CFixTria& src) = default;

    // The polygon's record, then both angles.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // The polygon's statements, then "ObjectParameters" with the angles.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // Angle A := the first value, angle B := the second, as reals (the
    // "ObjectParameters" statement that WriteCode writes).
    void SetParameters(CVec<CVnt>& values) override;

    // B := A + (0.01, 0), C where the sides of the two angles meet; false
    // (C unchanged) when they are parallel.
    bool PlaceFromAngles();

    // Both angles given (by a build, a file, a program or the dialog).
    void SetAngles(double angleA, double angleB);
    // Angles that nothing has given are unset (not numbers). They are taken
    // from the vertices as soon as those make a triangle and the angles are
    // asked for (a drag, placing, storing, program text), so a fixed
    // triangle made from points keeps its own shape; true when the angles
    // are set afterwards.
    bool TakeAnglesIfUnset();
    // As TakeAnglesIfUnset; vertices that make no triangle give the angles
    // of an equilateral one. The angles are set afterwards.
    void ResolveAngles();

    // At A from AB counter-clockwise; at B from BA clockwise.
    double m_angleA = std::numeric_limits<double>::quiet_NaN();
    double m_angleB = std::numeric_limits<double>::quiet_NaN();

protected:
    int OwnKind() const override;
};

// A new triangle (kTriangle) holding the shape's points; null when none can
// be made.
CMyObj* CreateTriangleFromShape(CMyObj* shape);
// Kinds 101 to 104, and regular polygons of three vertices.
bool IsTriangleShape(CMyObj* obj);
