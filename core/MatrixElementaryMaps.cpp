#include "core/MatrixElementaryMaps.h"

#include <cmath>

TMatrix<double> MakeScalarMatrix3(double v)
{
    return TMatrix<double>(3, v);
}

void SetScalarMatrix3(TMatrix<double>& m, double v)
{
    double* e = m.GetData();
    for (int k = 0; k < 9; ++k)
        e[k] = k % 4 == 0 ? v : 0.0;
}

TMatrix<double> MakeTranslationMatrix3(const Ccmplx& p)
{
    TMatrix<double> m(3, 1.0);
    m(0, 2) = -p.x;
    m(1, 2) = -p.y;
    return m;
}

TMatrix<double> MakeScalingMatrix3(double k)
{
    TMatrix<double> m(3, 1.0);
    m(0, 0) = k;
    m(1, 1) = k;
    return m;
}

TMatrix<double> MakeHomothetyMatrix3(const Ccmplx& c, double k)
{
    TMatrix<double> m(3, 1.0);
    SetHomothetyMatrix3(m, c, k);
    return m;
}

void SetHomothetyMatrix3(TMatrix<double>& m, const Ccmplx& c, double k)
{
    m(0, 0) = k;
    m(1, 1) = k;
    m(0, 2) = (1 - k) * c.x;
    m(1, 2) = (1 - k) * c.y;
}

TMatrix<double> MakeRotationMatrix3(const Ccmplx& c, double theta)
{
    TMatrix<double> m(3, 1.0);
    SetRotationMatrix3(m, c, theta);
    return m;
}

void SetRotationMatrix3(TMatrix<double>& m, const Ccmplx& c, double theta)
{
    const double co = std::cos(theta), si = std::sin(theta);
    m(0, 0) = co;
    m(0, 1) = -si;
    m(0, 2) = c.x * (1 - co) + c.y * si;
    m(1, 0) = si;
    m(1, 1) = co;
    m(1, 2) = c.y * (1 - co) - c.x * si;
}

void SetSpiralSimilarityMatrix3(TMatrix<double>& m, const Ccmplx& c, double theta, double k)
{
    const double kc = k * std::cos(theta), ks = k * std::sin(theta);
    m(0, 0) = kc;
    m(0, 1) = -ks;
    m(0, 2) = (1 - kc) * c.x + ks * c.y;
    m(1, 0) = ks;
    m(1, 1) = kc;
    m(1, 2) = (1 - kc) * c.y - ks * c.x;
}

void SetLineReflectionMatrix3(TMatrix<double>& m, const Ccmplx& a, const Ccmplx& b)
{
    const Ccmplx u = a.UnitDirection(b);
    const Ccmplx n(-u.y, u.x);
    const Ccmplx s = a + b;
    const double h = s.x * n.x + s.y * n.y;
    const double cos2 = u.x * u.x - u.y * u.y;
    const double sin2 = 2 * u.x * u.y;
    m(0, 0) = cos2;
    m(0, 1) = sin2;
    m(0, 2) = h * n.x;
    m(1, 0) = sin2;
    m(1, 1) = -cos2;
    m(1, 2) = h * n.y;
}

void SetPointReflectionMatrix3(TMatrix<double>& m, const Ccmplx& c)
{
    m(0, 0) = -1.0;
    m(1, 1) = -1.0;
    m(0, 2) = 2 * c.x;
    m(1, 2) = 2 * c.y;
}

void SetHomologyMatrix3(TMatrix<double>& m, const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, double k)
{
    const Ccmplx d = b - a;
    const Ccmplx n(-d.y, d.x);
    const Ccmplx ac = a - c;
    const double g = ac.x * n.x + ac.y * n.y;
    const double h = c.x * n.x + c.y * n.y;
    const double q = 1 - k;
    m(0, 0) = q * n.x * c.x + g;
    m(0, 1) = q * n.y * c.x;
    m(0, 2) = (k - 1) * (h + g) * c.x;
    m(1, 0) = q * n.x * c.y;
    m(1, 1) = q * n.y * c.y + g;
    m(1, 2) = (k - 1) * (h + g) * c.y;
    m(2, 0) = q * n.x;
    m(2, 1) = q * n.y;
    m(2, 2) = k * g - q * h;
}

void SegmentToUnitMatrix(const Ccmplx& p, const Ccmplx& q, TMatrix<double>& m)
{
    const Ccmplx d = q - p;
    const double len2 = d.x * d.x + d.y * d.y;
    m(0, 0) = d.x / len2;
    m(0, 1) = d.y / len2;
    m(0, 2) = -(p.x * d.x + p.y * d.y) / len2;
    m(1, 0) = -d.y / len2;
    m(1, 1) = d.x / len2;
    m(1, 2) = (p.x * d.y - p.y * d.x) / len2;
    m(2, 0) = 0.0;
    m(2, 1) = 0.0;
    m(2, 2) = 1.0;
}

void UnitToSegmentMatrix(const Ccmplx& p, const Ccmplx& q, TMatrix<double>& m)
{
    const Ccmplx d = q - p;
    m(0, 0) = d.x;
    m(0, 1) = -d.y;
    m(0, 2) = p.x;
    m(1, 0) = d.y;
    m(1, 1) = d.x;
    m(1, 2) = p.y;
    m(2, 0) = 0.0;
    m(2, 1) = 0.0;
    m(2, 2) = 1.0;
}
