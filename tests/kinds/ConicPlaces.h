#pragma once
// The places the conic kinds' tests lay their figures at: sizes from 1e-3 to
// 1e4, at the origin and away from it.
#include "core/Cmplx.h"

namespace kindtest {

struct ConicPlace {
    double unit;
    Ccmplx centre;
    Ccmplx At(const Ccmplx& p) const { return centre + unit * p; }
    double Tol(double relative) const { return relative * (unit + centre.Abs()); }
};
inline const ConicPlace kConicPlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {0, 0}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}};

} // namespace kindtest
