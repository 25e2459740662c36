#include "core/Matrix.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Archive.h"

template <>
TMatrix<double> TMatrix<double>::operator*(const TMatrix<double>& b) const
{
    TMatrix<double> p(m_rows, b.m_cols);
    if (!p.HasBlock())
        return p;
    for (int i = 0; i < m_rows; ++i)
        for (int j = 0; j < b.m_cols; ++j) {
            double sum = 0.0;
            for (int k = 0; k < m_cols; ++k)
                sum += (*this)(i, k) * b(k, j);
            p(i, j) = sum;
        }
    return p;
}

template <>
TMatrix<double> TMatrix<double>::operator+(const TMatrix<double>& b) const
{
    TMatrix<double> s(*this);
    const size_t count = BlockCount();
    for (size_t k = 0; k < count; ++k)
        s.m_data[k] += b.m_data[k];
    return s;
}

template <>
TMatrix<double> TMatrix<double>::operator-(const TMatrix<double>& b) const
{
    TMatrix<double> d(*this);
    const size_t count = BlockCount();
    for (size_t k = 0; k < count; ++k)
        d.m_data[k] -= b.m_data[k];
    return d;
}

template <>
TMatrix<double> TMatrix<double>::Negate() const
{
    TMatrix<double> n(*this);
    const size_t count = BlockCount();
    for (size_t k = 0; k < count; ++k)
        n.m_data[k] = -n.m_data[k];
    return n;
}

TMatrix<double> operator*(const double& s, const TMatrix<double>& b)
{
    TMatrix<double> p(b);
    const int rows = p.GetRows(), cols = p.GetCols();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            p(i, j) *= s;
    return p;
}

template <>
TMatrix<double> TMatrix<double>::LeftDivide(const TMatrix<double>& b) const
{
    return b.Inverse() * *this;
}

template <>
void TMatrix<double>::NormalizeByMaxAbs()
{
    const size_t count = BlockCount();
    double largest = 0.0;
    for (size_t k = 0; k < count; ++k)
        if (std::fabs(m_data[k]) > largest)
            largest = std::fabs(m_data[k]);
    for (size_t k = 0; k < count; ++k)
        m_data[k] /= largest;
}

template <>
double TMatrix<double>::BilinearForm(const TMatrix<double>& u, const TMatrix<double>& v) const
{
    // Through the blocks, so that u may be a row or a column.
    double result = 0.0;
    for (int j = 0; j < m_cols; ++j) {
        double uTa = 0.0;
        for (int i = 0; i < m_rows; ++i)
            uTa += u.m_data[i] * (*this)(i, j);
        result += uTa * v.m_data[j];
    }
    return result;
}

template <>
void TMatrix<double>::ApplyToPoints(Ccmplx* out, const Ccmplx* in) const
{
    for (int i = 0; i < m_rows; ++i) {
        Ccmplx sum = s_zero;
        for (int j = 0; j < m_cols; ++j)
            sum += (*this)(i, j) * in[j];
        out[i] = sum;
    }
}

Ccmplx ApplyAffineToPoint(const TMatrix<double>& m, const Ccmplx& p)
{
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2), m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2)};
}

template <>
CString TMatrix<double>::ToHtmlText(int decimals) const
{
    CString text;
    for (int i = 0; i < m_rows; ++i) {
        if (i > 0)
            text += "<br>";
        for (int j = 0; j < m_cols; ++j)
            text.AppendFormat("   %.*f", decimals, (*this)(i, j));
    }
    return text;
}

template <>
void TMatrix<double>::Store(CArchive& ar) const
{
    ar << m_rows << m_cols;
    const size_t count = BlockCount();
    for (size_t k = 0; k < count; ++k)
        ar << m_data[k];
}

template <>
void TMatrix<double>::Load(CArchive& ar)
{
    int rows = 0, cols = 0;
    ar >> rows >> cols;
    const auto withinLimit = [](int side) { return side >= 0 && side <= kStoredMatrixSideLimit; };
    if (!withinLimit(rows) || !withinLimit(cols))
        throw CArchiveException(CArchiveException::badLength,
                                "archive: matrix of " + std::to_string(rows) + " x " + std::to_string(cols) +
                                    ", rows and columns must lie in 0 .. " +
                                    std::to_string(kStoredMatrixSideLimit));
    const size_t count = ElementCount(rows, cols);
    ar.RequireRemaining(static_cast<std::uint64_t>(count), sizeof(double), "matrix elements");
    TMatrix<double> loaded(rows, cols);
    for (size_t k = 0; k < count; ++k)
        ar >> loaded.m_data[k];
    *this = std::move(loaded);
}
