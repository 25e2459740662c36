#pragma once
// The exact keys by which the relation explorer groups equal quantities: a
// quantity becomes a few ints (SplitFixedPoint: whole part, then the
// fraction to 1/200000000, both truncated toward zero), and two quantities
// are the same exactly when their keys are.
//
// Each maker answers false when a part does not fit in an int (a huge value,
// an infinity or a NaN). Such a candidate is left out of its tree: a clipped
// key could make unrelated quantities meet.
#include "core/Cmplx.h"

// Point key of the centre, then the split of the radius.
bool CircleKey(const Ccmplx& centre, const double& radius, int key[6]);
// The split of the squared length of a segment.
bool LengthKey(const double& squaredLength, int key[2]);
// trunc(200000000 |cos|) of an angle between two lines.
bool AngleKey(const double& cosine, int key[1]);
// For a x + b y + c = 0: 1 and the splits of b/a and c/a when |a| is not
// below the point-identity bound; otherwise 0, 1, 0 and the split of c/b.
bool LineKey(const double abc[3], int key[5]);
