#include "core/Conic.h"

#include <cmath>

#include "core/Tolerance.h"
#include "core/CmplxElementary.h"

double EvaluateConic(const double c[6], const Ccmplx& p)
{
    return c[0] * p.x * p.x + c[1] * p.y * p.y + c[2] * p.x * p.y + c[3] * p.x + c[4] * p.y + c[5];
}

bool IsOnConic(const double c[6], const Ccmplx& p) { return IsZero(EvaluateConic(c, p)); }

void LineToConic(const Ccmplx s[2], double out[6])
{
    double abc[3];
    LineEquation(s, abc);
    out[0] = out[1] = out[2] = 0;
    out[3] = abc[0];
    out[4] = abc[1];
    out[5] = abc[2];
}

void LinePairCoefficientsConic(const double lines[6], double out[6])
{
    const double a1 = lines[0], b1 = lines[1], c1 = lines[2];
    const double a2 = lines[3], b2 = lines[4], c2 = lines[5];
    out[0] = a1 * a2;
    out[1] = b1 * b2;
    out[2] = a1 * b2 + a2 * b1;
    out[3] = a1 * c2 + a2 * c1;
    out[4] = b1 * c2 + b2 * c1;
    out[5] = c1 * c2;
}

void LinePairConic(const Ccmplx s[2], const Ccmplx t[2], double out[6])
{
    double lines[6];
    LineEquation(s, lines);
    LineEquation(t, lines + 3);
    LinePairCoefficientsConic(lines, out);
}

void PointCircleConic(const Ccmplx& centre, double out[6])
{
    out[0] = 1;
    out[1] = 1;
    out[2] = 0;
    out[3] = -2 * centre.x;
    out[4] = -2 * centre.y;
    out[5] = centre.x * centre.x + centre.y * centre.y;
}

void ConicThroughFivePoints(const Ccmplx p[5], double out[6])
{
    const Ccmplx s1[2] = {p[0], p[1]}, t1[2] = {p[2], p[3]};
    const Ccmplx s2[2] = {p[0], p[2]}, t2[2] = {p[1], p[3]};
    double pair1[6], pair2[6];
    LinePairConic(s1, t1, pair1);
    LinePairConic(s2, t2, pair2);
    const double e1 = EvaluateConic(pair1, p[4]);
    const double e2 = EvaluateConic(pair2, p[4]);
    for (int k = 0; k < 6; ++k)
        out[k] = e1 * pair2[k] - e2 * pair1[k];
}

void LineDualPoint(Ccmplx& out, const Ccmplx z[2])
{
    const double cross = z[0].x * z[1].y - z[0].y * z[1].x;
    const Ccmplx normal = (z[1] - z[0]).MulI();
    out = Ccmplx(normal.x / cross, normal.y / cross);
}

void ConicAxesForUnitRatio(const Ccmplx fd[2], Ccmplx out[3])
{
    out[0] = 0.5 * (fd[0] + fd[1]);
    out[1] = fd[0];
    out[2] = fd[1];
}

void ConicAxesFromRatio(const Ccmplx fd[2], const double& k, Ccmplx out[3])
{
    if (IsZero(k - 1)) {
        ConicAxesForUnitRatio(fd, out);
        return;
    }
    const Ccmplx inner = fd[0].DivisionPoint(fd[1], -k);
    const Ccmplx outer = fd[0].DivisionPoint(fd[1], k);
    const Ccmplx centre = 0.5 * (inner + outer);
    const double s = SqrtHeron(std::fabs(1 - k * k));
    out[0] = centre;
    out[1] = outer;
    out[2] = centre + s * (outer - centre).MulI();
}
