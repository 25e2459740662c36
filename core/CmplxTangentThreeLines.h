#pragma once
// Circles tangent to three lines: the incircle and the excircles of their
// triangle, or the two circles between two parallels touching the third.
#include "core/Cmplx.h"

// points = [L0, L1, M0, M1, N0, N1]. 4 in general position, in the order of
// the bisector pairs at L∩M and L∩N: (b0, c0), (b0, c1), (b1, c0), (b1, c1),
// b0 and c0 through the sums of the unit directions. 2 when one pair is
// parallel, 0 for three parallels.
int CirclesTangentToThreeLines(const Ccmplx points[6], Ccmplx outCentres[], double outRadii[]);
