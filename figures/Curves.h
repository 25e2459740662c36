#pragma once
// Program curves (ProgramCurve.h), the Bezier curves (Bezier.h), and the
// conic services that the intersections ask for.
#include "core/Vec.h"
#include "figures/Bezier.h"
#include "figures/MultiPoly.h"
#include "figures/ProgramCurve.h"
#include "objects/ShapeObj.h"

// The common tangents of a conic and another curve, each as its contact
// point on the conic and a second point of it (pair i = out[2i], out[2i + 1]); the number of pairs, at most 4;
// 0 when the first is no conic.
int ConicCommonTangents(CMyObj* conic, CMyObj* other, Ccmplx out[8]);

// Moves every point of the list onto each of a and b that is a conic
// (kinds 292 to 294) by the conic's Newton projection.
void RefineIntersectionsOnConics(CMyObj* a, CMyObj* b, CVec<Ccmplx>& points);
