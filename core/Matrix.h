#pragma once
// The system's dense matrix: rows x cols elements in one row-major block,
// element (i, j) at data[i * cols + j]. TMatrix<double> carries conics, the
// homogeneous 3 x 3 maps of the plane, Bezier bases and the matrix values of
// the language; TMatrix<Ccmplx> serves complex systems solved by
// determinants; TMatrix<int> holds index tables.
//
// A matrix owns its block; a matrix without one (null data) is legal. No
// operation checks shapes or indices: callers guarantee them.
//
// The shape operations below serve every instance. The arithmetic, text and
// archive forms are those of TMatrix<double>; the determinant is that of
// TMatrix<double> and TMatrix<Ccmplx> (core/MatrixLinearAlgebra.cpp).
#include <cstddef>
#include <type_traits>
#include <utility>

#include "core/Cmplx.h"
#include "platform/CString.h"

class CArchive;

template <class T>
class TMatrix;

// The most rows, and the most columns, a stored matrix may have. A side may
// be 0 (a product with an n x 0 matrix is one), so the elements alone do not
// bound the shape: without this a record of 8 bytes could announce 2^31 - 1
// empty rows.
inline constexpr int kStoredMatrixSideLimit = 10000;

int NullSpace(TMatrix<double>& m);

template <class T>
class TMatrix {
public:
    TMatrix() = default;

    // rows x cols zero elements; no block when either is below 1.
    TMatrix(int rows, int cols) : m_rows(rows), m_cols(cols) { m_data = NewBlock(ElementCount(rows, cols)); }

    // value times the n x n identity.
    TMatrix(int n, const T& value)
        requires std::is_same_v<T, double>
        : TMatrix(n, n)
    {
        for (int i = 0; i < n; ++i)
            (*this)(i, i) = value;
    }

    // n x n, zero except (i, i) = values[i].
    TMatrix(int n, const T* values)
        requires std::is_same_v<T, double>
        : TMatrix(n, n)
    {
        for (int i = 0; i < n; ++i)
            (*this)(i, i) = values[i];
    }

    // A block is always made, even for no elements; copied from src
    // (row-major) when src is not null.
    TMatrix(int rows, int cols, const T* src) : m_rows(rows), m_cols(cols)
    {
        const size_t count = ElementCount(rows, cols);
        m_data = new T[count]();
        if (src != nullptr)
            for (size_t k = 0; k < count; ++k)
                m_data[k] = src[k];
    }

    // The homogeneous columns (x, y, 1) of n points: 3 x n.
    TMatrix(const Ccmplx* points, int n)
        requires std::is_same_v<T, double>
        : TMatrix(3, n)
    {
        for (int j = 0; j < n; ++j) {
            (*this)(0, j) = points[j].x;
            (*this)(1, j) = points[j].y;
            (*this)(2, j) = 1.0;
        }
    }

    TMatrix(const TMatrix& other) : m_rows(other.m_rows), m_cols(other.m_cols)
    {
        m_data = other.m_data == nullptr ? nullptr : CopyBlock(other.m_data, other.BlockCount());
    }

    TMatrix(TMatrix&& other) noexcept
        : m_rows(std::exchange(other.m_rows, 0)), m_cols(std::exchange(other.m_cols, 0)),
          m_data(std::exchange(other.m_data, nullptr))
    {
    }

    TMatrix& operator=(const TMatrix& other)
    {
        if (this == &other)
            return *this;
        T* block = other.m_data == nullptr ? nullptr : CopyBlock(other.m_data, other.BlockCount());
        delete[] m_data;
        m_data = block;
        m_rows = other.m_rows;
        m_cols = other.m_cols;
        return *this;
    }

    TMatrix& operator=(TMatrix&& other) noexcept
    {
        if (this != &other) {
            delete[] m_data;
            m_rows = std::exchange(other.m_rows, 0);
            m_cols = std::exchange(other.m_cols, 0);
            m_data = std::exchange(other.m_data, nullptr);
        }
        return *this;
    }

    ~TMatrix() { delete[] m_data; }

    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }
    bool HasBlock() const { return m_data != nullptr; }

    T& operator()(int i, int j) { return m_data[Index(i, j)]; }
    const T& operator()(int i, int j) const { return m_data[Index(i, j)]; }

    // cols x rows.
    TMatrix Transpose() const
    {
        TMatrix t(m_cols, m_rows);
        for (int i = 0; i < m_rows; ++i)
            for (int j = 0; j < m_cols; ++j)
                t(j, i) = (*this)(i, j);
        return t;
    }

    // Row r and column c removed.
    TMatrix Minor(int r, int c) const
    {
        TMatrix m(m_rows - 1, m_cols - 1);
        for (int i = 0, mi = 0; i < m_rows; ++i) {
            if (i == r)
                continue;
            for (int j = 0, mj = 0; j < m_cols; ++j)
                if (j != c)
                    m(mi, mj++) = (*this)(i, j);
            ++mi;
        }
        return m;
    }

    // Column c removed: (i, j) is A(i, j) for j < c and A(i, j + 1) otherwise.
    TMatrix RemoveColumn(int c) const
    {
        TMatrix m(m_rows, m_cols - 1);
        for (int i = 0; i < m_rows; ++i)
            for (int j = 0; j < m_cols - 1; ++j)
                m(i, j) = (*this)(i, j < c ? j : j + 1);
        return m;
    }

    // n more rows: the old elements stay where they are; the new ones are
    // copied from src's block at the same indices when src is not null, and
    // are zero otherwise.
    void AppendRows(int n, const TMatrix* src)
    {
        if (n < 1)
            return;
        const size_t oldCount = ElementCount(m_rows, m_cols);
        const size_t newCount = ElementCount(m_rows + n, m_cols);
        if (newCount > 0) {
            T* block = NewBlock(newCount);
            for (size_t k = 0; k < oldCount; ++k)
                block[k] = m_data[k];
            if (src != nullptr)
                for (size_t k = oldCount; k < newCount; ++k)
                    block[k] = src->m_data[k];
            delete[] m_data;
            m_data = block;
        }
        m_rows += n;
    }

    // Arithmetic (TMatrix<double>; results by value).
    TMatrix operator*(const TMatrix& b) const; // requires cols == b.rows
    TMatrix operator+(const TMatrix& b) const; // equal shapes
    TMatrix operator-(const TMatrix& b) const; // equal shapes
    TMatrix Negate() const;
    TMatrix LeftDivide(const TMatrix& b) const; // Inverse(b) * this
    // In place; no guard for an all-zero matrix.
    void NormalizeByMaxAbs();
    // The single element of Transpose(u) * this * v, u and v vectors.
    T BilinearForm(const TMatrix& u, const TMatrix& v) const;
    // out[i] = sum over j of (i, j) times in[j], from the zero point.
    void ApplyToPoints(Ccmplx* out, const Ccmplx* in) const;
    // "   %.*f" per element, rows joined by "<br>".
    CString ToHtmlText(int decimals) const;

    // int32 rows, int32 cols, then the elements row-major as doubles.
    void Store(CArchive& ar) const;
    // Rows and columns must lie in 0 .. kStoredMatrixSideLimit and the
    // elements within what the archive still holds, checked before the
    // block is made; a corrupt record raises CArchiveException and leaves
    // the matrix as it was.
    void Load(CArchive& ar);

    // Determinant, adjugate and inverse: core/MatrixLinearAlgebra.cpp.
    T Determinant() const;
    TMatrix Adjugate() const;
    // The zero matrix when the determinant is exactly 0.
    TMatrix Inverse() const;

private:
    friend int NullSpace(TMatrix<double>& m);

    static size_t ElementCount(int rows, int cols)
    {
        return rows < 1 || cols < 1 ? 0 : static_cast<size_t>(rows) * static_cast<size_t>(cols);
    }
    static T* NewBlock(size_t count) { return count == 0 ? nullptr : new T[count](); }
    static T* CopyBlock(const T* src, size_t count)
    {
        T* block = new T[count]();
        for (size_t k = 0; k < count; ++k)
            block[k] = src[k];
        return block;
    }
    size_t BlockCount() const { return ElementCount(m_rows, m_cols); }
    size_t Index(int i, int j) const { return static_cast<size_t>(i) * static_cast<size_t>(m_cols) + j; }

    int m_rows = 0;
    int m_cols = 0;
    T* m_data = nullptr;
};

template <>
TMatrix<double> TMatrix<double>::operator*(const TMatrix<double>& b) const;
template <>
TMatrix<double> TMatrix<double>::operator+(const TMatrix<double>& b) const;
template <>
TMatrix<double> TMatrix<double>::operator-(const TMatrix<double>& b) const;
template <>
TMatrix<double> TMatrix<double>::Negate() const;
template <>
TMatrix<double> TMatrix<double>::LeftDivide(const TMatrix<double>& b) const;
template <>
void TMatrix<double>::NormalizeByMaxAbs();
template <>
double TMatrix<double>::BilinearForm(const TMatrix<double>& u, const TMatrix<double>& v) const;
template <>
void TMatrix<double>::ApplyToPoints(Ccmplx* out, const Ccmplx* in) const;
template <>
CString TMatrix<double>::ToHtmlText(int decimals) const;
template <>
void TMatrix<double>::Store(CArchive& ar) const;
template <>
void TMatrix<double>::Load(CArchive& ar);
template <>
double TMatrix<double>::Determinant() const;
template <>
TMatrix<double> TMatrix<double>::Adjugate() const;
template <>
TMatrix<double> TMatrix<double>::Inverse() const;
template <>
Ccmplx TMatrix<Ccmplx>::Determinant() const;

// Every element of b times s.
TMatrix<double> operator*(const double& s, const TMatrix<double>& b);

// (r0, r1) of r = M (x, y, 1); the third component is not divided out.
Ccmplx ApplyAffineToPoint(const TMatrix<double>& m, const Ccmplx& p);
