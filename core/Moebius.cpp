#include "core/Moebius.h"

#include "core/Matrix.h"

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

template <class T>
void Moeb<T>::SetFromThreePairs(const T z[3], const T w[3])
{
    T rows[3][4];
    for (int k = 0; k < 3; ++k) {
        rows[k][0] = z[k];
        rows[k][1] = T(1.0, 0.0);
        rows[k][2] = (z[k] * w[k]).Negate();
        rows[k][3] = w[k].Negate();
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
    *this = Moeb(coefficients);
}

template class Moeb<Ccmplx>;
