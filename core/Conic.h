#pragma once
// Conics, and the lines, line pairs and point circles that take part in conic
// constructions, as the six coefficients of
//   c0 x^2 + c1 y^2 + c2 xy + c3 x + c4 y + c5 = 0.
// The xy coefficient carries no factor 2 and nothing is normalised: the zero
// vector is satisfied by every point.
#include "core/Cmplx.h"

double EvaluateConic(const double c[6], const Ccmplx& p);
// The raw value is compared with the global tolerance.
bool IsOnConic(const double c[6], const Ccmplx& p);

// (0, 0, 0, a, b, c) with the line equation of S.
void LineToConic(const Ccmplx s[2], double out[6]);
// The product of the equations of the lines S and T.
void LinePairConic(const Ccmplx s[2], const Ccmplx t[2], double out[6]);
// The same from two line equations stored one after the other.
void LinePairCoefficientsConic(const double lines[6], double out[6]);
// The circle of radius 0 at the centre.
void PointCircleConic(const Ccmplx& centre, double out[6]);

// The member of the pencil of the line pairs (p0p1, p2p3) and (p0p2, p1p3)
// that passes through p4. The zero vector when p4 lies on both pairs, as it
// does when four of the points are collinear; nothing reports it.
void ConicThroughFivePoints(const Ccmplx p[5], double out[6]);

// The pole X of the line z0z1 in the polarity X.z + 1 = 0: every point z of
// the line satisfies X.z = -1. The line must miss the origin (not guarded).
void LineDualPoint(Ccmplx& out, const Ccmplx z[2]);

// F a focus, D the foot of the perpendicular from F to the directrix, k the
// eccentricity: out = (centre, end of the focal semi-axis, end of the other
// semi-axis). k within the tolerance of 1 gives the parabola's
// (vertex, focus, directrix foot).
void ConicAxesFromRatio(const Ccmplx fd[2], const double& k, Ccmplx out[3]);
void ConicAxesForUnitRatio(const Ccmplx fd[2], Ccmplx out[3]);
