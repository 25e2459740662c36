#pragma once
// Constructions relative to a triangle (A, B, C): signed distances to the
// side lines, cevian feet, the orthopole of a line, the trilinear polar and
// pole, the isotomic conjugate. Results indexed 0, 1, 2 follow the sides
// a = BC, b = CA, c = AB.
#include "core/Cmplx.h"

// Distances from P to BC, CA and AB, each negative unless P lies strictly on
// the side of the opposite vertex (so 0 on a side line is -0.0).
void SignedSideDistances(const Ccmplx triangle[3], const Ccmplx& p, double out[3]);
// out[k] = signed distance of Q over that of P; false at the first side
// where P's distance is zero (earlier entries already divided, later ones
// still Q's distances).
bool SideDistanceRatios(const Ccmplx triangle[3], const Ccmplx& p, const Ccmplx& q, double out[3]);
// record = (P, A, B, C): the feet of the lines from P through A, B and C on
// the opposite side lines; 3, or 0 at the first pair of parallel lines.
int CevianFeet(const Ccmplx record[4], Ccmplx out[3]);
// The perpendicular from the foot of A on the line to BC meets that from the
// foot of C to AB there; false (out unchanged) only for a flat triangle.
bool Orthopole(const Ccmplx triangle[3], const Ccmplx line[2], Ccmplx& out);
// Two points of the trilinear polar of P; false (out unchanged) when one of
// the intersections does not exist.
bool TrilinearPolarPoints(const Ccmplx triangle[3], const Ccmplx& p, Ccmplx out[2]);
// The trilinear pole of the line; false when the line misses AB or AC, or
// the two cevians are parallel. A line through B, C or the midpoint of AB or
// AC has its pole's cevian foot at infinity and also gives false.
bool TrilinearPole(const Ccmplx triangle[3], const Ccmplx line[2], Ccmplx& out);
// Barycentrics (u : v : w) become (1/u : 1/v : 1/w). Unguarded: P on AB or
// AC, or a zero final denominator, gives non-finite coordinates.
void IsotomicConjugate(Ccmplx& out, const Ccmplx triangle[3], const Ccmplx& p);
// p = (A, B, C, P): P on the line AB, BC or CA (raw cross products).
bool IsOnTriangleSideLine(const Ccmplx p[4]);
