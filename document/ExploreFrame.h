#pragma once
// The frame of the points the relation explorer studies, and the tests and
// keys it makes in that frame. A drawing holds figures of every size at
// every place: a bound fixed in world units would take every three points
// of a figure a thousandth wide for collinear and tell the equal sides of a
// figure ten thousand wide apart by their rounding. So every bound here is
// the point-identity bound (s_eps) times the figure's size, every angle
// test is on the sine, and every key is made of the frame's coordinates:
// the figure lies about the frame's origin with a size between 1 and 2, and
// a key's cell is the same part of every figure.
#include "core/Cmplx.h"
#include "core/UnitFrame.h"

class CExploreFrame {
public:
    // The centroid of the points and the power of two at or below their
    // largest coordinate difference; the scale 1 when that difference is
    // below s_eps (the points are one place).
    void Fit(const Ccmplx* points, int n);
    void Clear() { m_frame = UnitFrame{}; }
    const UnitFrame& Unit() const { return m_frame; }

    // The length below which two places are one: s_eps times the scale.
    double Bound() const;
    // max(|dx|, |dy|) below the bound.
    bool Coincide(const Ccmplx& a, const Ccmplx& b) const;
    // P within the bound of the line through the two distinct points.
    bool OnLine(const Ccmplx line[2], const Ccmplx& p) const;
    bool BothOnLine(const Ccmplx line[2], const Ccmplx q[2]) const;
    // P within the bound of the line a x + b y + c = 0 (a, b not both 0).
    bool OnLineEquation(const double abc[3], const Ccmplx& p) const;
    // The directions of the lines make an angle whose sine is below s_eps.
    static bool AreParallel(const Ccmplx line1[2], const Ccmplx line2[2]);
    // Where two lines that are not parallel meet; false for parallel ones.
    bool Meet(const Ccmplx line1[2], const Ccmplx line2[2], Ccmplx& out) const;

    // The keys of document/ExploreKeys.h of the frame's coordinates and
    // lengths; false as there when a part does not fit.
    bool KeyOfPoint(const Ccmplx& p, int key[4]) const;
    // The world point of a point key.
    Ccmplx PointOfKey(const int key[4]) const;
    bool KeyOfCircle(const Ccmplx& centre, const double& radius, int key[6]) const;
    // The key of the squared length of the segment from a to b.
    bool KeyOfLength(const Ccmplx& a, const Ccmplx& b, int key[2]) const;

private:
    UnitFrame m_frame;
};
