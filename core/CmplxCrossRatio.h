#pragma once
// Projective constructions in complex arithmetic: the cross ratio
// (z0, z1; z2, z3) = ((z0 - z2)(z1 - z3)) / ((z0 - z3)(z1 - z2)), the point
// that completes three points to a given cross ratio, harmonic conjugates,
// the pair harmonic with respect to two pairs of a line, and the Moebius map
// with two given fixed points.
//
// Only CrossRatio and PointWithCrossRatio test their undefined cases; the
// other divisions are unguarded and the callers avoid those inputs.
#include "core/Cmplx.h"

// z[4] = the cross ratio of z[0..3]; false (z[4] unchanged) when z1
// coincides with z2 or z0 with z3 within the tolerance.
bool CrossRatio(Ccmplx z[5]);
// z[3] such that (z0, z1; z2, z3) = k; k zero gives z1; false (z[3]
// unchanged) when that point is at infinity.
bool PointWithCrossRatio(Ccmplx z[4], const double& k);
// z[3] = the harmonic conjugate of z[2] with respect to z[0] and z[1].
void HarmonicConjugate(Ccmplx z[4]);
// record = (A, B, P, Q): the two points of line AB harmonic with respect to
// both {A, B} and {P, Q}. Nothing is written when the pairs' feet sum to 1
// in parameter. Separating pairs give the complex pair, as
// QuadraticPointsOnLine writes it.
void CommonHarmonicPair(const Ccmplx record[4], Ccmplx out[2]);
// The points L0 + t (L1 - L0) for the roots t of t^2 - s t + p = 0,
// sp = (s, p), larger root first. Complex roots s/2 +- i h/2 are written with
// their imaginary part along i (L1 - L0), and the result is then false.
bool QuadraticPointsOnLine(const Ccmplx line[2], const double sp[2], Ccmplx out[2]);
// out = (a, b, c, d) of z -> (a z + b) / (c z + d) fixing z0 and z1 and
// sending z2 to infinity.
void MoebiusFixingTwoPoints(const Ccmplx z[3], Ccmplx out[4]);
