#pragma once
// Circles through a point that touch a circle and a line, or two circles.
// Each case is reduced by inversion to the point-and-two-lines solver, except
// a circle and a line that do not meet, which use the power of a point.
#include "core/Cmplx.h"

// 0 to 4 circles through P touching the circle (C, r) and the line L0L1.
int CirclesThroughPointTangentToCircleAndLine(const Ccmplx& p, const Ccmplx& c, const double& r, const Ccmplx& l0,
                                              const Ccmplx& l1, Ccmplx outCentres[], double outRadii[]);
// The same when the circle cuts the line twice: 0 to 2.
int CirclesThroughPointTangentToCrossingCircleAndLine(const Ccmplx& p, const Ccmplx& c, const double& r,
                                                      const Ccmplx& l0, const Ccmplx& l1, Ccmplx outCentres[],
                                                      double outRadii[]);
// The same when the circle and the line do not meet: 0 to 4, none for P
// inside the circle or not strictly on the circle's side of the line.
int CirclesThroughPointTangentToSeparateCircleAndLine(const Ccmplx& p, const Ccmplx& c, const double& r,
                                                      const Ccmplx& l0, const Ccmplx& l1, Ccmplx outCentres[],
                                                      double outRadii[]);
// 0 to 4 circles through P touching the circles (C1, r1) and (C2, r2).
int CirclesThroughPointTangentToTwoCircles(const Ccmplx& p, const Ccmplx& c1, const double& r1, const Ccmplx& c2,
                                           const double& r2, Ccmplx outCentres[], double outRadii[]);

// The solver's fixed bound on (P - FP).(C - FC), the product of the
// distances of P and of the circle's centre from L in the frame: below it,
// with the circle apart from L, P counts as off the circle's side and has no
// circles.
inline constexpr double kSeparateSideProductBound = 1e-4;

// Inside the unit frame of a solver (see CmplxTangentFrame.h): the first with
// the radius of a line-like solution there, for the reductions that stay in
// the frame of their figure. A reduction may pass a smaller sideProduct: the
// line and two circles shrink a circle that all but touches the line to its
// centre, which puts P a hair's breadth from the moved line, strictly on the
// circle's side, and the large circles touching the line beside the circle
// come from there.
int CirclesThroughPointTangentToCircleAndLineInFrame(const Ccmplx& p, const Ccmplx& c, const double& r, const Ccmplx& l0,
                                                     const Ccmplx& l1, const double& lineRadius, Ccmplx outCentres[],
                                                     double outRadii[],
                                                     const double& sideProduct = kSeparateSideProductBound);
