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
