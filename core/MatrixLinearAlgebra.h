#pragma once
// Null spaces and the projective routines built on them. The determinant,
// adjugate and inverse are members of TMatrix (core/Matrix.h).
//
// The determinants compare pivots with zero exactly: a singular matrix gives
// 0 only when a pivot is exactly 0, and Inverse gives the zero matrix only
// then. Callers that need a tolerance test the determinant themselves or use
// InvertMatrix3. The null space treats a pivot below s_eps in modulus as zero.
#include "core/Cmplx.h"
#include "core/Matrix.h"

// The dimension n of the null space of m, by elimination with full pivoting.
// m is overwritten: its first n rows become a basis of the null space (row j
// has its j-th free variable 1), and its row count becomes n when n is
// smaller. A matrix whose elements are all below s_eps gives the unit vectors.
int NullSpace(TMatrix<double>& m);

// The dimension of the null space of m - lambda I (3 x 3). The basis vectors
// (x, y, w) with w not near zero become the points (x/w, y/w) in
// points[0 .. count - 1]; points must hold 3.
int EigenPoints(const TMatrix<double>& m, double lambda, Ccmplx* points, int& count);

// The finite fixed points of the 3 x 3 projective matrix m, written to points
// (which must hold 3); the result is their number.
int FixedPointsOfProjectiveMap(const TMatrix<double>& m, Ccmplx* points);

// The degenerate members A + t (B - A) of the pencil of the conic matrices a
// and b, written to out[0 .. k - 1]; the result is k. A root mu = 0 gives
// the member at t = infinity, b - a. A singular a is not guarded (its inverse
// is the zero matrix, and every member is b).
int DegenerateConicsOfPencil(const TMatrix<double>& a, const TMatrix<double>& b, TMatrix<double> out[3]);
