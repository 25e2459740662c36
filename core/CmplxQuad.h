#pragma once
// Drag rules of the special quadrilaterals. A quadrilateral is its four
// vertices v[0..3] in outline order, changed in place; indices are taken
// modulo 4, so the neighbours of vertex i are i + 1 and i + 3 and the
// opposite vertex is i + 2.
//
// Preconditions the callers keep: SpiralMoveQuadVertex needs v[i] apart from
// the opposite vertex, MoveRectangleSide a kept side of non-zero length,
// MoveParallelogramVertex and MoveParallelogramPair non-parallel adjacent
// sides, HarmonicFourthVertex B apart from C and from the midpoint of AC.
#include "core/Cmplx.h"

// The spiral similarity about the opposite vertex taking v[i] to P, applied
// to all four vertices.
void SpiralMoveQuadVertex(Ccmplx v[4], const Ccmplx& p, int i);
// v[i] = P and v[i + 1] = P + (v[i + 2] - v[i + 3]).
void MoveParallelogramVertexTranslate(Ccmplx v[4], const Ccmplx& p, int i);
// The parallelogram with the same opposite vertex and side directions that
// has P opposite it; a P within 0.001 of another vertex (a thousandth of
// the longer side at the opposite vertex when that is below a unit) changes
// nothing.
// How near another vertex a dragged vertex i may not come, lest the figure
// flatten: 0.001 for figures of unit size and more, shrinking with a smaller
// one (the longer side at the opposite vertex), whose vertices would otherwise
// all lie within it of each other.
double QuadVertexNearnessBound(const Ccmplx v[4], int i);
void MoveParallelogramVertex(Ccmplx v[4], const Ccmplx& p, int i);
// Keeps the side v[i + 2] v[i + 3] and rebuilds the other two vertices as a
// rectangle whose other side reaches the distance of P from the kept side.
void MoveRectangleSide(Ccmplx v[4], const Ccmplx& p, int i);
// The trapezium rule: v[i] = P and its partner in the pair (0, 1) or (2, 3)
// slides along its leg so that v0v1 stays parallel to v2v3.
void MoveParallelogramPair(Ccmplx v[4], const Ccmplx& p, int i);
// v[i + 1] = BicentricFourthVertex(v[i + 2], v[i + 3], P), then v[i] = P.
// Where no bicentric fourth vertex exists nothing changes.
void MoveQuadVertexByRule(Ccmplx v[4], const Ccmplx& p, int i);
// v[i + 1] = HarmonicFourthVertex(v[i + 2], v[i + 3], P), then v[i] = P.
void MoveQuadVertexByRule2(Ccmplx v[4], const Ccmplx& p, int i);
// The fourth vertex D of the bicentric quadrilateral A, B, C, D (on the
// circumcircle of A, B, C with AB + CD = BC + DA). When a step finds nothing
// (a right or straight angle at B, a sliver) the result is false and out
// holds (1, 0).
bool BicentricFourthVertex(Ccmplx& out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& c);
// The point D with cross ratio (A, C; B, D) = -1, on the circle through A, B
// and C.
void HarmonicFourthVertex(Ccmplx& out, const Ccmplx& a, const Ccmplx& b, const Ccmplx& c);
