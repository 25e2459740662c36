#pragma once
// The value of a Moebius map z -> (a z + b) / (c z + d), kept normalised:
// the given coefficients divided by their determinant D = a d - b c, so that
// the stored determinant is 1/D. Nothing renormalises afterwards.
//
// A degenerate map (D = 0) is not detected: its coefficients come out
// non-finite. Callers build theirs from distinct points.
#include "core/Cmplx.h"

template <class T>
class Moeb {
public:
    T m_a;
    T m_b;
    T m_c;
    T m_d;

    // coefficients: a, b, c, d, one after the other.
    explicit Moeb(const T* coefficients);

    // The map sending z[k] to w[k]: (a, b, c, d) spans the null space of the
    // rows (z_k, 1, -z_k w_k, -w_k); coefficient i is (-1)^i times the minor
    // without column i, then all four are normalised as above. Coincident
    // points give D = 0 and non-finite coefficients.
    void SetFromThreePairs(const T z[3], const T w[3]);
};

extern template class Moeb<Ccmplx>;

// Whether the coefficients a, b, c, d give no map: a d - b c is zero within
// the rounding of the two products it is the difference of. Coefficients
// made from points carry their size to several powers (and Moeb divides
// them by the determinant), so no fixed bound on a d - b c holds at every
// size; and those of a figure far from the origin cancel in a d - b c to
// the square of its size over its distance, about 1e-8 at 1e4 sizes away.
bool IsDegenerateMoebius(const Ccmplx k[4]);

// Whether z lies within eps of the radius of the map's isometric circle,
// sqrt|a d - b c| / |c|, from the pole -d/c: the length the map itself
// scales by near its pole, whatever the size of its figure.
bool IsAtMoebiusPole(const Ccmplx k[4], const Ccmplx& z);
