#pragma once
// The base solvers of the tangent circles: circles through a point touching
// two lines and circles through two points touching a line. Every other case
// is reduced to these.
#include "core/Cmplx.h"

// The circle on the diameter from P to its foot F on L: it touches L at F.
// Always 1.
int CircleThroughPointTangentAtFoot(const Ccmplx line[2], const Ccmplx& p, Ccmplx& outCentre, double& outRadius);

// Circles through P0 and P1 touching L: 0 to 2. Coincident points give the
// circle on the diameter to the foot and the line through P0 parallel to L;
// points strictly on opposite sides of L give none.
int CirclesThroughTwoPointsTangentToLine(const Ccmplx points[2], const Ccmplx line[2], Ccmplx outCentres[],
                                         double outRadii[]);
// The same when the line P0P1 meets L at X (neither point on L): the contact
// points at the tangent length from X, first toward L1, then toward L0.
int CirclesThroughTwoPointsTangentToLineByPower(const Ccmplx points[2], const Ccmplx line[2], const Ccmplx& x,
                                                Ccmplx outCentres[], double outRadii[]);
// The same when P0P1 is parallel to L: the circle touching L on the bisector
// of P0P1, then the line P0P1 as a line-like solution. 1 or 2.
int CirclesThroughTwoPointsTangentToParallelLine(const Ccmplx points[2], const Ccmplx line[2], Ccmplx outCentres[],
                                                 double outRadii[]);

// Circles through P touching the lines A and B: 0 to 3 (two parallel lines
// add the line through P parallel to both).
int CirclesThroughPointTangentToTwoLines(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                         Ccmplx outCentres[], double outRadii[]);
// The same with P on A (which = 1) or on B (which = 2): 0 to 2.
int CirclesThroughPointOnLineTangentToTwoLines(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                               Ccmplx outCentres[], double outRadii[], int which);

// Inside the unit frame of a solver (see CmplxTangentFrame.h): the same with
// the radius of a line-like solution there, for the reductions that stay in
// the frame of their figure.
int CirclesThroughPointTangentToTwoLinesInFrame(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                                const double& lineRadius, Ccmplx outCentres[], double outRadii[]);
int CirclesThroughTwoPointsTangentToLineInFrame(const Ccmplx points[2], const Ccmplx line[2], const double& lineRadius,
                                                Ccmplx outCentres[], double outRadii[]);
int CirclesThroughPointOnLineTangentToTwoLinesInFrame(const Ccmplx& p, const Ccmplx lineA[2], const Ccmplx lineB[2],
                                                      Ccmplx outCentres[], double outRadii[], int which);
