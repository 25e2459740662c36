#pragma once
// An independent solution of the tangency problems in long double, for
// checking the solvers: each element with a sign of tangency gives one
// equation in the centre (x, y) and the radius rho of the wanted circle.
#include <vector>

#include "TangentCheck.h"

namespace tangenttest {

struct ExactCircle {
    long double x, y, r;
};

// The tangent circles of three given points, lines and circles, of radius
// above minRadius: for every choice of signs, circles as
// |X - C|^2 = (rho + s r)^2 and lines as n.X - c = s rho; the differences of
// the quadratic equations are linear, which leaves one quadratic in one
// unknown.
std::vector<ExactCircle> ExactTangentCircles(const std::vector<Given>& given, long double minRadius);

// The circles touching line A at its point T and touching line B, or the
// circle (C, r): centres T + t n with n the unit normal of A.
std::vector<ExactCircle> ExactCirclesTouchingLineAtPoint(const Given& lineA, const Ccmplx& t, const Given& other);

// How many common tangent lines two circles have, counting none for the
// tangent at the contact point of touching circles.
int ExactCommonTangentCount(const Given& a, const Given& b);

} // namespace tangenttest
