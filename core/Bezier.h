#pragma once
// Bezier segments in the power basis, and the common points of a line, ray
// or segment with one cubic or quadratic segment.
//
// Coefficient arrays run from the highest power down: a cubic segment is
// B(t) = ((c0 t + c1) t + c2) t + c3, a quadratic one (c0 t + c1) t + c2,
// for t in [0, 1]. A line operand is two points L0, L1 with a kind letter:
// 'G' the ray from L0 through L1, '=' the segment L0L1, any other the line.
#include "core/Cmplx.h"
#include "core/Matrix.h"

// Zero until BuildBezierBasisMatrices fills them at start-up; read-only
// afterwards. Row k holds the coefficients of the k-th power from the top.
extern TMatrix<double> s_bezierCubicBasis; // 4 x 4
extern TMatrix<double> s_bezierQuadBasis;  // 3 x 3

// Fills both bases, then computes the machine tolerance.
void BuildBezierBasisMatrices();

void BezierCubicCoefficients(Ccmplx out[4], const Ccmplx p[4]);
void BezierQuadCoefficients(Ccmplx out[3], const Ccmplx p[3]);

// The common points in the order of the solver's roots: at most 3 for the
// cubic, 2 for the quadratic. Out is left as it was where nothing is found.
// The two line points must differ (not guarded).
int IntersectLineBezierCubic(char kind, const Ccmplx p[4], const Ccmplx line[2], Ccmplx* out);
// The quadratic arc from the midpoint of p0p1 to the midpoint of p1p2 with
// p1 as its control point; p itself is not changed.
int IntersectLineBezierQuad(char kind, const Ccmplx p[3], const Ccmplx line[2], Ccmplx* out);
