#pragma once
// The quadrilaterals: closed polygons of four vertices A, B, C, D (sides AB,
// BC, CD, DA), one class per kind. Each special class keeps its shape by one
// rule, ApplyConstraint, that rebuilds some vertices from the others: either
// a property re-established from three vertices (cyclic, harmonic,
// bicentric, parallelogram, isosceles trapezium, screen rectangle) or the
// position of a vertex measured over AB just before the bound vertices moved
// (trapezium, rectangle, rhombus). The classes hold nothing beyond the
// polygon, and a copy keeps the kind of the object copied.
#include "core/Cmplx.h"
#include "figures/Poly.h"

class CQuad : public CPolyClos {
    DECLARE_SERIAL(CQuad)

public:
    CQuad() = default;
    CQuad(const CQuad& src) = default;
    CMyObj* Clone() const override;
    // Four vertices at p.
    void SetAllPoints(const Ccmplx& p) override;
};

// The four vertices lie on a circle: D goes onto the circle of A, B, C in its
// own direction from the centre (nothing when A, B, C are collinear).
class CCirQuad : public CQuad {
    DECLARE_SERIAL(CCirQuad)

public:
    CCirQuad() = default;
    CMyObj* Clone() const override;
    void ApplyConstraint(const double* values, int count) override;
};

// Cyclic with an incircle: D is the bicentric fourth vertex of A, B, C.
class CBicircular : public CCirQuad {
    DECLARE_SERIAL(CBicircular)

public:
    CBicircular() = default;
    CMyObj* Clone() const override;
    void ApplyConstraint(const double* values, int count) override;
};

// Cyclic with AB * CD = BC * DA: D is the harmonic fourth vertex.
class CCyclic : public CCirQuad {
    DECLARE_SERIAL(CCyclic)

public:
    CCyclic() = default;
    CMyObj* Clone() const override;
    void ApplyConstraint(const double* values, int count) override;
};

// AB parallel to CD; values (tC, dC, tD, dD): C and D rebuilt over AB.
class CTrapez : public CQuad {
    DECLARE_SERIAL(CTrapez)

public:
    CTrapez() = default;
    CMyObj* Clone() const override;
    void ApplyConstraint(const double* values, int count) override;
};

// D := the mirror image of C in the perpendicular bisector of AB.
class CIsoTrap : public CTrapez {
    DECLARE_SERIAL(CIsoTrap)

public:
    CIsoTrap() = default;
    CMyObj* Clone() const override;
    void ApplyConstraint(const double* values, int count) override;
};

// D := C + (A - B).
class CPara : public CTrapez {
    DECLARE_SERIAL(CPara)

public:
    CPara() = default;
    CMyObj* Clone() const override;
    void ApplyConstraint(const double* values, int count) override;
};

// values (t, d): C rebuilt over AB, then D := C + (A - B).
class CRecta : public CPara {
    DECLARE_SERIAL(CRecta)

public:
    CRecta() = default;
    CMyObj* Clone() const override;
    void ApplyConstraint(const double* values, int count) override;
};

// values (t, d): C rebuilt over AB, then D := A + C - B.
class CRhombus : public CPara {
    DECLARE_SERIAL(CRhombus)

public:
    CRhombus() = default;
    CMyObj* Clone() const override;
    void ApplyConstraint(const double* values, int count) override;
};

// The rectangle with sides parallel to the axes, kept from its diagonal AC;
// also the frame of a text and the base of the zoom clip.
class CScrRect : public CRecta {
    DECLARE_SERIAL(CScrRect)

public:
    CScrRect() = default;
    CScrRect(const CScrRect& src) = default;
    CMyObj* Clone() const override;
    // B := (A.x, C.y), D := (C.x, A.y); or, for a rectangle whose B lies
    // beside A along x, B := (C.x, A.y), D := (A.x, C.y).
    void ApplyConstraint(const double* values, int count) override;
    // A frame of a text (dependency kind kFrame, first master a text) is
    // first fitted to the text.
    CRect* GetBoundingRect(CRect* out) override;

    // A := the text's box corner m_a, C := A + g (m_b - m_a) with g the
    // sheet's length-unit factor; the vertices become A, (C.x, A.y), C,
    // (A.x, C.y). The extent follows.
    void FitToText(CMyObj* text);
};

// Kinds 131 to 134 and 136 to 141, and regular polygons of 4 vertices.
bool IsQuadrilateralShape(CMyObj* obj);
