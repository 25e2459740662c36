#pragma once
// The frame a figure is computed in so that the fixed bounds of the
// computations (eps on a determinant, on a cross product, on a value of an
// equation) are relative to the figure: the world point p is origin +
// scale p', the figure lies near the frame's origin and its size there is
// about 1. The scale is a power of two, so scaling is exact and a figure of
// size between 1 and 2 about the origin is computed exactly as given.
#include <cmath>

#include "core/Cmplx.h"

// The modulus by the library's hypot, exact to rounding at every magnitude:
// Ccmplx::Abs iterates Heron's way to an absolute bound, which suits lengths
// of a drawing but neither the moduli of coefficients that carry a figure's
// size to several powers nor the many lengths a frame computation takes.
inline double ExactModulus(const Ccmplx& z) { return std::hypot(z.x, z.y); }

// The power of two at or below size; 1 for a size that is not a positive
// finite number.
double PowerOfTwoBelow(const double& size);

struct UnitFrame {
    Ccmplx origin;
    double scale = 1.0;

    Ccmplx In(const Ccmplx& p) const { return (1.0 / scale) * (p - origin); }
    Ccmplx Out(const Ccmplx& p) const { return origin + scale * p; }
    double InLength(const double& d) const { return d / scale; }
    double OutLength(const double& d) const { return scale * d; }
};

// The centroid of the points and the power of two below their largest
// coordinate difference (scale 1 when they coincide).
UnitFrame UnitFrameOfPoints(const Ccmplx* pts, int n);

// The collinearity tests of the elementary predicates made in the points'
// own unit frame: three points are collinear when the triangle they make
// has an area below eps of the square of their size.
bool AreCollinearInOwnFrame(const Ccmplx p[3]);
bool NoThreeCollinearInOwnFrame(const Ccmplx* pts, int n);
