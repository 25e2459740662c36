#include "core/Moebius.h"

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

template class Moeb<Ccmplx>;
