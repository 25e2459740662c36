#pragma once
// The general problem of Apollonius with circles: circles tangent to three
// circles, or to a line and two circles. Inversion about a point shared by
// two given elements reduces them to two lines and a circle or to three
// lines; when nothing meets, one circle is shrunk to its centre.
#include "core/Cmplx.h"

// 0 to 8 circles touching the circles (centres[i], radii[i]).
int CirclesTangentToThreeCircles(const Ccmplx centres[3], const double radii[3], Ccmplx outCentres[],
                                 double outRadii[]);
// points = [L0, L1, C0, C1], radii = [r0, r1]: 0 to 8 circles touching the
// line L0L1 and both circles.
int CirclesTangentToLineAndTwoCircles(const Ccmplx points[4], const double radii[2], Ccmplx outCentres[],
                                      double outRadii[]);
// The same when neither circle meets the line and the circles do not cross.
int CirclesTangentToLineAndTwoSeparateCircles(const Ccmplx points[4], const double radii[2], Ccmplx outCentres[],
                                              double outRadii[]);
