/*
 * Solves for cross ratios and harmonic points in records whose last entry usually receives the
 * result. CommonHarmonicPair turns its geometric conditions into a quadratic in the parameter
 * along the line and leaves the roots to QuadraticPointsOnLine.
 */
#include "core/CmplxCrossRatio.h"

#include "core/Tolerance.h"

bool CrossRatio(Ccmplx z[5])
{
    // Undefined when a factor of the denominator vanishes: z1 coincides with
    // z2 or z0 with z3. The points are compared, not the product, whose size
    // goes with the square of the figure's.
    if (PointsCoincide(z[1], z[2]) || PointsCoincide(z[0], z[3]))
        return false;
    const Ccmplx den = (z[1] - z[2]) * (z[0] - z[3]);
    // For the points 0, 1, 2, 3 this is 4 / 3.
    z[4] = ((z[0] - z[2]) * (z[1] - z[3])) / den;
    return true;
}

bool PointWithCrossRatio(Ccmplx z[4], const double& k)
{
    if (IsZero(k)) {
        z[3] = z[1];
        return true;
    }
    const Ccmplx a = (z[0] - z[2]) / (z[1] - z[2]);
    // The definition rearranges to m (z1 - z3) = z0 - z3, solved below for z3; m = 1 leaves no
    // finite solution. For 0, 1, 2 and k = 4/3, m is 1.5 and z3 is 3.
    const Ccmplx m = (1 / k) * a;
    if (PointsCoincide(m - s_one, s_zero))
        return false;
    z[3] = (m * z[1] - z[0]) / (m - s_one);
    return true;
}

void HarmonicConjugate(Ccmplx z[4])
{
    const Ccmplx w = (z[0] - z[2]) / (z[1] - z[2]);
    // The cross ratio is set to -1 here. With z2 midway between z0 and z1, w is -1 and the divisor
    // vanishes.
    z[3] = (z[0] + w * z[1]) / (s_one + w);
}

void CommonHarmonicPair(const Ccmplx record[4], Ccmplx out[2])
{
    const Ccmplx& a = record[0];
    const Ccmplx& b = record[1];
    const Ccmplx d = b - a;
    const double dd = d.x * d.x + d.y * d.y;
    auto parameter = [&](const Ccmplx& x) {
        const Ccmplx v = x - a;
        return (v.x * d.x + v.y * d.y) / dd;
    };
    const double tp = parameter(record[2]);
    const double tq = parameter(record[3]);
    const double s = tp + tq - 1;
    if (IsZero(s))
        return;
    // With A at 0 and B at 1, harmonic to {A, B} means that the roots' sum is twice their product,
    // and the second pair then fixes the product. For tp = 4 and tq = 1.5, l is 4/3 and the roots
    // are 2 and 2/3.
    const double l = tp * tq / s;
    const double sp[2] = {2 * l, l};
    QuadraticPointsOnLine(record, sp, out);
}

bool QuadraticPointsOnLine(const Ccmplx line[2], const double sp[2], Ccmplx out[2])
{
    const double s = sp[0];
    const double p = sp[1];
    const Ccmplx d = line[1] - line[0];
    const double disc = s * s - 4 * p;
    const Ccmplx mid = line[0] + (s / 2) * d;
    if (IsZero(disc)) {
        out[0] = mid;
        out[1] = mid;
        return true;
    }
    if (disc < 0) {
        const double h = SqrtHeron(-disc);
        out[0] = mid + (h / 2) * d.MulI();
        out[1] = mid - (h / 2) * d.MulI();
        return false;
    }
    const double h = SqrtHeron(disc);
    out[0] = line[0] + ((s + h) / 2) * d;
    out[1] = line[0] + ((s - h) / 2) * d;
    return true;
}

void MoebiusFixingTwoPoints(const Ccmplx z[3], Ccmplx out[4])
{
    const Ccmplx w = (z[2] - z[1]) / (z[2] - z[0]);
    const Ccmplx a = z[0] - w * z[1];
    const Ccmplx b = z[0] * z[1] * (w - s_one);
    // These coefficients make c z2 + d vanish. For z0 = 1, z1 = -1, z2 = 0, w is -1 and the map is
    // 2 / (2z).
    const Ccmplx c = s_one - w;
    const Ccmplx d = w * z[0] - z[1];
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
}
