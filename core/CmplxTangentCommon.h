#pragma once
// Companions of the tangent-circle solvers used by the group constructions:
// the common tangents of two circles, circles touching a line at a given
// point and a second line or a circle, and circles through two points
// touching a circle.
//
// A record is a pair of points, the centre and the given point of contact,
// from which the caller builds the circle.
#include "core/Cmplx.h"

// The common tangent lines, line j being out[2j], out[2j + 1]: 0 for nested
// or identical circles, 1 for circles touching from inside, 2 for crossing
// or externally touching ones, 4 for circles apart (external ones first).
int CommonTangentsOfTwoCircles(const Ccmplx centres[2], const double radii[2], Ccmplx out[8]);
// Circles touching line A at its point T and touching line B: records
// out[0..1] and out[2..3]. 1 for parallel lines, else 2 (one per bisector).
int CirclesTangentToLineAtPointAndLine(const Ccmplx lineA[2], const Ccmplx lineB[2], const Ccmplx& t, Ccmplx out[4]);
// Circles touching at T the line through T with the direction B - A of
// direction = [A, B] and touching the circle (C, r): 0 to 2 records.
int CirclesTangentToLineAtPointAndCircle(const Ccmplx& c, const double& r, const Ccmplx direction[2], const Ccmplx& t,
                                         Ccmplx out[4]);
// Circles through z and z2 touching the circle (C, r): 0 to 2.
int CirclesThroughTwoPointsTangentToCircle(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const double& r,
                                           Ccmplx outCentres[2], double outRadii[2]);
// The contact points with (C, r) of the circles through z and z2 touching
// it: the tangents from the radical centre. 0 to 2.
int ContactPointsOfCirclesThroughTwoPoints(const Ccmplx& z, const Ccmplx& z2, const Ccmplx& c, const double& r,
                                           Ccmplx& outK0, Ccmplx& outK1);
