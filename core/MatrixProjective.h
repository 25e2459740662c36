#pragma once
// Routines on 3 x 3 TMatrix<double> whose block exists: element setters,
// products, the projective application of a matrix to a point, the maps
// carrying three or four points onto others, the conic matrix and a cofactor
// inverse. [P] is the matrix whose columns are (x, y, 1) of P0, P1, P2.
//
// AdjugateMatrix3 leaves its result in s_adjugate3x3 and InvertMatrix3 in
// s_inverse3x3; the maps from point correspondences go through InvertMatrix3
// too. A caller reads such a result before calling another routine of this
// family: they are not reentrant.
#include "core/Cmplx.h"
#include "core/UnitFrame.h"
#include "core/Matrix.h"
#include "core/MatrixElementaryMaps.h"

// Result holders (identities until first used).
extern TMatrix<double> s_adjugate3x3;
extern TMatrix<double> s_inverse3x3;
// Shared 3 x 3 work matrices for callers' scratch; no routine here touches them.
extern TMatrix<double> s_scratchA3x3;
extern TMatrix<double> s_scratchB3x3;
extern TMatrix<double> s_diag3x3;

// --- Element setters ------------------------------------------------------
// True when m has a 3 x 3 block whose entries are all finite numbers.
bool IsFiniteMatrix3(const TMatrix<double>& m);
// The block becomes P0.x, P1.x, P2.x, P0.y, P1.y, P2.y, 1, 1, 1.
void SetPointColumns3(TMatrix<double>& m, const Ccmplx p[3]);
// Column j (or 0) becomes (p.x, p.y, w).
void SetColumn3(TMatrix<double>& m, int j, const Ccmplx& p, int w);
void SetFirstColumn3(TMatrix<double>& m, const Ccmplx& p, int w);
// a(i, i) = b(i, 0).
void SetDiagonalFromColumn3(TMatrix<double>& a, const TMatrix<double>& b);
// Diagonal r0, r1, r2; (0, 1) = r3, (1, 2) = r4, (0, 2) = r5, symmetric.
void SetSymmetricMatrix3(TMatrix<double>& m, const double r[6]);
// The symmetric matrix of a x^2 + b y^2 + c xy + d x + e y + f: rows
// (a, c/2, d/2), (c/2, b, e/2), (d/2, e/2, f). Returns the block.
double* ConicToMatrix(const double coefficients[6], TMatrix<double>& m);
void CopyMatrix3(TMatrix<double>& dst, const TMatrix<double>& src);
void TransposeMatrix3(const TMatrix<double>& src, TMatrix<double>& dst);

// --- Products and application ---------------------------------------------
void MultiplyMatrices3(const TMatrix<double>& a, const TMatrix<double>& b, TMatrix<double>& out);
void MultiplyMatrixVec3(const TMatrix<double>& m, const double v[3], double out[3]);
// out = transpose(m) v.
void MultiplyTransposeVec3(const TMatrix<double>& m, const double v[3], double out[3]);
void CrossProduct3(const double u[3], const double v[3], double out[3]);
// Column 0 of c = a times column 0 of b; the other columns of c untouched.
void MultiplyFirstColumn3(const TMatrix<double>& a, const TMatrix<double>& b, TMatrix<double>& c);
// out = transpose(p) c p: the conic c carried by the inverse of the map p.
void TransformConicMatrix(const TMatrix<double>& c, const TMatrix<double>& p, TMatrix<double>& out);
// (X, Y, W) = m (p.x, p.y, w), w = 1 for flag >= 0 and 0 (p a direction)
// otherwise. True when W is near zero: the image is at infinity and out is
// its direction (X, Y); else out = (X/W, Y/W) and false.
bool ApplyHomography(const TMatrix<double>& m, const Ccmplx& p, int flag, Ccmplx& out);

// The homogeneous maps of a unit frame: its points to the world, S = [[s, 0,
// x0], [0, s, y0], [0, 0, 1]], and the world to it, S^-1.
TMatrix<double> UnitFrameToWorld3(const UnitFrame& f);
TMatrix<double> WorldToUnitFrame3(const UnitFrame& f);

// --- Maps from point correspondences and frames ---------------------------
// m = [q] [p]^-1, the affinity taking p[i] to q[i]. False when the p are
// collinear; m is then computed from the singular [p] and means nothing.
bool AffineMapOfTriangles(TMatrix<double>& m, const Ccmplx p[3], const Ccmplx q[3]);
// The projective map taking p[i] to q[i]; q[3] is a direction when flag is
// not 0. False when p[0..2] or q[0..2] are collinear (m then means nothing).
// No guard for a vanishing denominator of the scale factors.
bool HomographyFromFourPoints(TMatrix<double>& m, const Ccmplx p[4], const Ccmplx q[4], int flag);
// Takes (1,0,0), (0,1,0), (0,0,1) to p[0], p[1], p[2] and (1,1,1) to p[3].
void ProjectiveFrameMatrix(TMatrix<double>& m, const Ccmplx p[4]);
// Trilinear coordinates to homogeneous Cartesian ones: [p] times
// diag(|p1 - p2|, |p2 - p0|, |p0 - p1|).
void TrilinearFrameMatrix(TMatrix<double>& m, const Ccmplx p[3]);
// The conjugate of p with respect to the frame m: with m from
// TrilinearFrameMatrix the isogonal conjugate. No guard for a zero component.
Ccmplx ConjugatePoint(const TMatrix<double>& m, const Ccmplx& p);
// In place on the line coordinates v: r_i = 1 / (row i of transpose(m)) . v,
// then v = transpose(m)^-1 r. False when m is singular (v then means nothing).
bool ConjugateLine(const TMatrix<double>& m, double v[3]);

// --- Inversion --------------------------------------------------------------
// s_adjugate3x3(i, j) = (-1)^(i+j) times the 2 x 2 minor of m without row j
// and column i.
void AdjugateMatrix3(const TMatrix<double>& m);
// Copies m into s_inverse3x3; when the determinant is near zero (IsZero)
// returns false with that copy left there; else s_inverse3x3 = the inverse.
bool InvertMatrix3(const TMatrix<double>& m);
// The same into out; out is untouched on failure.
bool InvertMatrix3Into(const TMatrix<double>& m, TMatrix<double>& out);
