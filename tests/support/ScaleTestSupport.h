#pragma once
// Random figures drawn at every size a drawing has, near the origin and away
// from it: the generator of the scale tests, with fixed seeds, and the
// relative measures they check by.
//
// A figure of size s drawn at the distance R from the origin holds its
// coordinates to about 1e-16 R / s of its size, and an equation of it (a
// conic's six coefficients) to about 1e-16 (R / s)^2: the figures here go up
// to 1e4 from the origin, but never farther than 1e4 times their size, where
// a double still carries eight digits of the equation. A detail of a
// hundredth of the figure (a near-degenerate case) is placed no farther
// than 1e3 times the size: an equation tells details apart down to a
// millionth of their distance from the origin.
#include <cmath>
#include <random>
#include <string>

#include "core/Cmplx.h"
#include "core/Conic.h"
#include "core/ConicFrame.h"

namespace scaletest {

// The sizes every figure is drawn at.
inline constexpr double kSizes[] = {1e-3, 0.0137, 0.31, 1, 7, 230, 4100, 1e4};

// How far a figure of a size may be placed from the origin, reach times
// its size at most.
inline double FarthestPlace(double size, double reach = 1e4) { return std::fmin(1e4, reach * size); }

class Random {
public:
    explicit Random(unsigned seed) : m_gen(seed) {}

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_gen); }
    double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }
    double Angle() { return Uniform(0, 6.283185307179586); }
    Ccmplx Direction()
    {
        const double a = Angle();
        return {std::cos(a), std::sin(a)};
    }
    // A point of the square of half-width h about the origin.
    Ccmplx InSquare(double h) { return {Uniform(-h, h), Uniform(-h, h)}; }
    // Where a figure of the size is centred: near the origin (within ten
    // sizes) for even k, far from it for odd k.
    Ccmplx Place(double size, int k, double reach = 1e4)
    {
        if (k % 2 == 0)
            return InSquare(10 * size);
        return Uniform(0.5, 1.0) * FarthestPlace(size, reach) * Direction();
    }

private:
    std::mt19937 m_gen;
};

// What the equation of a figure of the size drawn at the place holds of it:
// base, and about 4e-15 (R / s)^2 more for the rounding of its coefficients.
inline double EquationTolerance(double base, double size, const Ccmplx& place)
{
    const double reach = 1 + std::hypot(place.x, place.y) / size;
    return base + 4e-15 * reach * reach;
}

inline double Distance(const Ccmplx& a, const Ccmplx& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline double DistanceToLine(const Ccmplx& p, const Ccmplx& a, const Ccmplx& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

// How far p is from the conic of the coefficients k, to first order: the
// value of the equation over its gradient, taken in the equation's own unit
// frame so that the world coefficients' rounding does not come in twice.
inline double MissOfEquation(const double k[6], const Ccmplx& p)
{
    const FramedConicEquation e = FramedEquationOf(k);
    const Ccmplx q = e.frame.In(p);
    const double gx = 2 * e.k[0] * q.x + e.k[2] * q.y + e.k[3];
    const double gy = 2 * e.k[1] * q.y + e.k[2] * q.x + e.k[4];
    return e.frame.OutLength(std::fabs(EvaluateConic(e.k, q)) / std::hypot(gx, gy));
}

inline std::string Where(double size, const Ccmplx& centre, int figure)
{
    return "figure " + std::to_string(figure) + ", size " + std::to_string(size) + ", centre (" +
           std::to_string(centre.x) + ", " + std::to_string(centre.y) + ")";
}

} // namespace scaletest
