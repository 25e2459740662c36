#include "core/ConicFrame.h"

#include <algorithm>
#include <cmath>

#include "core/MatrixProjective.h"

namespace {

// The classification's own bound on the quadratic part: below it (against
// the largest coefficient squared) a conic is taken as parabolic.
constexpr double kConicFrameCentralBound = 1e-6;
// The smallest frame against the size the coefficients carry.
constexpr double kConicFramePrecisionShare = 1e-3;

bool ConicFrameAllFinite(const double k[6])
{
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(k[i]))
            return false;
    return true;
}

double ConicFrameMaxNorm(const Ccmplx& p) { return std::max(std::fabs(p.x), std::fabs(p.y)); }

// The frame of a parabolic equation (quadratic part of rank one within the
// bound): lambda (u.x)^2 + 2 bu (u.x) + 2 bv (v.x) + F, the smaller
// eigenvalue left out.
UnitFrame ParabolicFrame(const double k[6], double carried)
{
    const double A = k[0], B = k[1], C = k[2];
    const double j = std::hypot(A - B, C);
    const double lambda = A + B >= 0 ? (A + B + j) / 2 : (A + B - j) / 2;
    // The eigenvector of lambda, from the longer of the two rows.
    Ccmplx u(C / 2, lambda - A);
    const Ccmplx other(lambda - B, C / 2);
    if (ExactModulus(other) > ExactModulus(u))
        u = other;
    UnitFrame frame;
    const double length = ExactModulus(u);
    if (!(length > 0) || !(std::fabs(lambda) > 0))
        return frame;
    u = (1.0 / length) * u;
    const Ccmplx v = u.MulI();
    const double bu = (k[3] * u.x + k[4] * u.y) / 2, bv = (k[3] * v.x + k[4] * v.y) / 2;
    const double w0 = -bu / lambda;
    const double f0 = k[5] - bu * bu / lambda;
    const double p = -bv / (2 * lambda);
    const double reach = std::max(carried, std::fabs(w0));
    const double floor = kConicFramePrecisionShare * reach;
    if (bv != 0 && 4 * std::fabs(p) >= kConicFramePrecisionShare * floor) {
        // A parabola: about its vertex, at its focal distance.
        const double z0 = -f0 / (2 * bv);
        frame.origin = w0 * u + z0 * v;
        frame.scale = PowerOfTwoBelow(std::max(4 * std::fabs(p), floor));
    } else {
        // Two parallel lines, or one: about their middle line, at their gap.
        frame.origin = w0 * u;
        frame.scale = PowerOfTwoBelow(std::max(2 * std::sqrt(std::fabs(f0 / lambda)), floor));
    }
    if (!std::isfinite(frame.origin.x) || !std::isfinite(frame.origin.y))
        frame = UnitFrame();
    return frame;
}

} // namespace

bool NormalizeConicCoefficients(double k[6])
{
    double largest = 0;
    for (int i = 0; i < 6; ++i)
        largest = std::max(largest, std::fabs(k[i]));
    if (!(largest > 0) || !std::isfinite(largest))
        return false;
    const double inverse = 1 / largest;
    for (int i = 0; i < 6; ++i)
        k[i] *= inverse;
    return true;
}

void ConicEquationInFrame(const double k[6], const UnitFrame& frame, double out[6])
{
    const double A = k[0], B = k[1], C = k[2], D = k[3], E = k[4], F = k[5];
    const double s = frame.scale;
    out[0] = A * s * s;
    out[1] = B * s * s;
    out[2] = C * s * s;
    // The linear and constant terms at a frame far from the world origin are
    // what is left of terms (R / s)^2 times larger: summed in the wider type,
    // they keep the digits the coefficients carry.
    const long double x = frame.origin.x, y = frame.origin.y;
    out[3] = static_cast<double>((2 * A * x + C * y + D) * s);
    out[4] = static_cast<double>((2 * B * y + C * x + E) * s);
    out[5] = static_cast<double>(A * x * x + B * y * y + C * x * y + D * x + E * y + F);
    NormalizeConicCoefficients(out);
}

UnitFrame ConicFrameOfEquation(const double k[6])
{
    UnitFrame frame;
    if (!ConicFrameAllFinite(k))
        return frame;
    const double A = k[0], B = k[1], C = k[2], D = k[3], E = k[4], F = k[5];
    const double qn = std::max({std::fabs(A), std::fabs(B), std::fabs(C)});
    if (!(qn > 0)) {
        // No quadratic part: about the foot of the origin on the line.
        const double n2 = D * D + E * E;
        if (n2 > 0 && std::isfinite(n2))
            frame.origin = Ccmplx(-F * D / n2, -F * E / n2);
        return frame;
    }
    // How far from the origin the coefficients reach.
    const double carried = std::max({std::fabs(D) / qn, std::fabs(E) / qn, std::sqrt(std::fabs(F) / qn)});
    const double l = A * B - C * C / 4;
    if (!(std::fabs(l) > kConicFrameCentralBound * qn * qn))
        return ParabolicFrame(k, carried);
    const Ccmplx centre((C * E - 2 * B * D) / (4 * l), (C * D - 2 * A * E) / (4 * l));
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return frame;
    const double atCentre = F + (D * centre.x + E * centre.y) / 2;
    const double own = std::sqrt(std::fabs(atCentre) / qn);
    const double reach = std::max(carried, ConicFrameMaxNorm(centre));
    frame.origin = centre;
    // A power of two at or above the conic's size: the quadratic part then
    // leads the equation in the frame, and the classification's own test of
    // it against the largest coefficient is the one made here.
    frame.scale = 2 * PowerOfTwoBelow(std::max(own, kConicFramePrecisionShare * reach));
    return frame;
}

bool FramedConicEquation::Vanishes() const
{
    bool any = false;
    for (int i = 0; i < 6; ++i) {
        if (!std::isfinite(k[i]))
            return true;
        any = any || k[i] != 0;
    }
    return !any;
}

FramedConicEquation FramedEquationOf(const double k[6])
{
    FramedConicEquation e;
    e.frame = ConicFrameOfEquation(k);
    ConicEquationInFrame(k, e.frame, e.k);
    return e;
}

void ConicMatrixCoefficients(const TMatrix<double>& m, double out[6])
{
    out[0] = m(0, 0);
    out[1] = m(1, 1);
    out[2] = 2 * m(0, 1);
    out[3] = 2 * m(0, 2);
    out[4] = 2 * m(1, 2);
    out[5] = m(2, 2);
}

bool InvertConicMatrix(const TMatrix<double>& m, TMatrix<double>& out)
{
    double k[6];
    ConicMatrixCoefficients(m, k);
    if (!ConicFrameAllFinite(k))
        return false;
    const FramedConicEquation local = FramedEquationOf(k);
    const UnitFrame& frame = local.frame;
    TMatrix<double> inFrame(3, 3), inverse(3, 3);
    ConicToMatrix(local.k, inFrame);
    if (!InvertMatrix3Into(inFrame, inverse))
        return false;
    // Back to the world: S inverse S^T, S the map of the frame to the world.
    const TMatrix<double> toWorld = UnitFrameToWorld3(frame);
    const TMatrix<double> world = toWorld * inverse * toWorld.Transpose();
    if (!IsFiniteMatrix3(world))
        return false;
    out = world;
    return true;
}

bool LinePointsNear(const double abc[3], const Ccmplx& near, const double& length, Ccmplx out[2])
{
    const double a = abc[0], b = abc[1], c = abc[2];
    const double n2 = a * a + b * b;
    if (!(n2 > 0) || !std::isfinite(n2))
        return false;
    const double n = std::sqrt(n2);
    const double offset = (a * near.x + b * near.y + c) / n;
    const Ccmplx normal(a / n, b / n);
    const Ccmplx foot = near - offset * normal;
    const Ccmplx along = foot + length * normal.MulI();
    if (!std::isfinite(foot.x) || !std::isfinite(foot.y) || !std::isfinite(along.x) || !std::isfinite(along.y))
        return false;
    out[0] = foot;
    out[1] = along;
    return true;
}

void ConicPolar(const double k[6], const Ccmplx& p, double abc[3])
{
    abc[0] = k[0] * p.x + k[2] / 2 * p.y + k[3] / 2;
    abc[1] = k[2] / 2 * p.x + k[1] * p.y + k[4] / 2;
    abc[2] = k[3] / 2 * p.x + k[4] / 2 * p.y + k[5];
}

void LineOutOfFrame(const UnitFrame& frame, const double local[3], double world[3])
{
    const double a = local[0], b = local[1];
    world[0] = a;
    world[1] = b;
    world[2] = frame.OutLength(local[2]) - a * frame.origin.x - b * frame.origin.y;
}

void LineIntoFrame(const UnitFrame& frame, const double world[3], double local[3])
{
    const double a = world[0], b = world[1];
    local[0] = frame.OutLength(a);
    local[1] = frame.OutLength(b);
    local[2] = a * frame.origin.x + b * frame.origin.y + world[2];
    const double largest = std::max({std::fabs(local[0]), std::fabs(local[1]), std::fabs(local[2])});
    if (largest > 0 && std::isfinite(largest))
        for (int i = 0; i < 3; ++i)
            local[i] /= largest;
}
