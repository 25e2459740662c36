#include "core/Moebius.h"

#include <cmath>

#include "core/Matrix.h"
#include "core/Tolerance.h"
#include "core/UnitFrame.h"

template <class T>
Moeb<T>::Moeb(const T* coefficients)
{
    const T& a = coefficients[0];
    const T& b = coefficients[1];
    const T& c = coefficients[2];
    const T& d = coefficients[3];
    const T determinant = a * d - b * c;
    m_a = a / determinant;
    m_b = b / determinant;
    m_c = c / determinant;
    m_d = d / determinant;
}

namespace {

// The centroid of three points and a power of two near their size.
void MoebiusFrameOf(const Ccmplx p[3], Ccmplx& origin, double& scale)
{
    const UnitFrame frame = UnitFrameOfPoints(p, 3);
    origin = frame.origin;
    scale = frame.scale;
}

} // namespace

// The map is made between the unit frames of the sources and of the
// targets, g(z') = w' with z = z0 + s z' and w = w0 + t w', and carried to
// the world, f = W g Z^-1 with W = [[t, w0], [0, 1]] and Z^-1 = [[1/s,
// -z0/s], [0, 1]]: the determinants of the world points would lose the
// digits of a small figure far from the origin to its distance over its
// size cubed; so the world coefficients cancel only as the map itself does.
template <class T>
void Moeb<T>::SetFromThreePairs(const T z[3], const T w[3])
{
    T z0, w0;
    double s = 1, t = 1;
    MoebiusFrameOf(z, z0, s);
    MoebiusFrameOf(w, w0, t);
    T rows[3][4];
    for (int k = 0; k < 3; ++k) {
        const T zk = (1.0 / s) * (z[k] - z0), wk = (1.0 / t) * (w[k] - w0);
        rows[k][0] = zk;
        rows[k][1] = T(1.0, 0.0);
        rows[k][2] = (zk * wk).Negate();
        rows[k][3] = wk.Negate();
    }
    T coefficients[4];
    for (int skip = 0; skip < 4; ++skip) {
        TMatrix<T> minor(3, 3);
        for (int k = 0; k < 3; ++k)
            for (int j = 0, col = 0; j < 4; ++j)
                if (j != skip)
                    minor(k, col++) = rows[k][j];
        const T det = minor.Determinant();
        coefficients[skip] = skip % 2 == 0 ? det : det.Negate();
    }
    const T a = coefficients[0], b = coefficients[1], c = coefficients[2], d = coefficients[3];
    const T world[4] = {(t / s) * a + (1.0 / s) * (w0 * c), t * (b - (1.0 / s) * (a * z0)) + w0 * (d - (1.0 / s) * (c * z0)),
                        (1.0 / s) * c, d - (1.0 / s) * (c * z0)};
    *this = Moeb(world);
}

template class Moeb<Ccmplx>;

namespace {

// The rounding a difference of two products may leave, with room.
constexpr double kMoebiusRounding = 1e-12;

} // namespace

bool IsDegenerateMoebius(const Ccmplx k[4])
{
    const double det = ExactModulus(k[0] * k[3] - k[1] * k[2]);
    return !(det > kMoebiusRounding * (ExactModulus(k[0] * k[3]) + ExactModulus(k[1] * k[2])));
}

bool IsAtMoebiusPole(const Ccmplx k[4], const Ccmplx& z)
{
    const double det = ExactModulus(k[0] * k[3] - k[1] * k[2]);
    return !(ExactModulus(k[2] * z + k[3]) > s_eps * std::sqrt(det));
}
