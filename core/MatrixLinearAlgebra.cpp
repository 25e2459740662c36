#include "core/MatrixLinearAlgebra.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "core/Tolerance.h"
#include "core/Vec.h"

namespace {

double Modulus(const double& v) { return std::fabs(v); }
double Modulus(const Ccmplx& v) { return v.Abs(); }
bool IsExactZero(const double& v) { return v == 0.0; }
bool IsExactZero(const Ccmplx& v) { return v.x == 0.0 && v.y == 0.0; }
double NegateValue(const double& v) { return -v; }
Ccmplx NegateValue(const Ccmplx& v) { return v.Negate(); }
double UnitOf(const double&) { return 1.0; }
Ccmplx UnitOf(const Ccmplx&) { return Ccmplx(1.0, 0.0); }
double Signed(double sign, const double& v) { return sign * v; }
Ccmplx Signed(double sign, const Ccmplx& v) { return Ccmplx(sign, 0.0) * v; }

// Elimination with partial pivoting on the copy a; the first row of largest
// modulus wins a tie. Rows are swapped column by column as the elimination
// reaches them. Stops with zero at the first pivot that is exactly zero.
template <class T>
T DeterminantByElimination(TMatrix<T> a)
{
    const int n = a.GetRows();
    double sign = 1.0;
    T product = UnitOf(T());
    for (int i = 0; i < n; ++i) {
        int h = i;
        for (int k = i + 1; k < n; ++k)
            if (Modulus(a(k, i)) > Modulus(a(h, i)))
                h = k;
        if (h != i)
            sign = -sign;
        std::swap(a(h, i), a(i, i));
        const T pivot = a(i, i);
        if (IsExactZero(pivot))
            return T();
        for (int k = i + 1; k < n; ++k)
            a(k, i) = NegateValue(a(k, i)) / pivot;
        for (int j = i + 1; j < n; ++j) {
            std::swap(a(h, j), a(i, j));
            const T w = a(i, j);
            if (!IsExactZero(w))
                for (int k = i + 1; k < n; ++k)
                    a(k, j) = a(k, j) + a(k, i) * w;
        }
        product = product * pivot;
    }
    return Signed(sign, product);
}

} // namespace

template <>
double TMatrix<double>::Determinant() const
{
    return DeterminantByElimination<double>(*this);
}

template <>
Ccmplx TMatrix<Ccmplx>::Determinant() const
{
    return DeterminantByElimination<Ccmplx>(*this);
}

template <>
TMatrix<double> TMatrix<double>::Adjugate() const
{
    TMatrix<double> adj(m_rows, m_rows);
    for (int i = 0; i < m_rows; ++i)
        for (int j = 0; j < m_rows; ++j) {
            const double minor = Minor(j, i).Determinant();
            adj(i, j) = (i + j) % 2 == 0 ? minor : -minor;
        }
    return adj;
}

template <>
TMatrix<double> TMatrix<double>::Inverse() const
{
    const double det = Determinant();
    if (det == 0.0)
        return TMatrix<double>(m_rows, 0.0);
    TMatrix<double> inv = Adjugate();
    for (int i = 0; i < m_rows; ++i)
        for (int j = 0; j < m_rows; ++j)
            inv(i, j) /= det;
    return inv;
}

namespace {

void SwapRows(TMatrix<double>& m, int a, int b)
{
    if (a != b)
        for (int j = 0; j < m.GetCols(); ++j)
            std::swap(m(a, j), m(b, j));
}

void SwapColumns(TMatrix<double>& m, int a, int b)
{
    if (a != b)
        for (int i = 0; i < m.GetRows(); ++i)
            std::swap(m(i, a), m(i, b));
}

void EliminateBelowPivot(int r, TMatrix<double>& m)
{
    for (int i = r + 1; i < m.GetRows(); ++i)
        for (int j = r + 1; j < m.GetCols(); ++j)
            m(i, j) = m(i, j) - m(i, r) / m(r, r) * m(r, j);
}

// One step of the elimination on the block from (r, r). swappedColumn is the
// column exchanged with column r, -1 when none. False when elimination is
// over; r is then the number of pivots.
bool FullPivotStep(int& r, TMatrix<double>& m, int& swappedColumn)
{
    swappedColumn = -1;
    const int rows = m.GetRows(), cols = m.GetCols();
    double largest = 0.0;
    int pivotRow = r, pivotCol = r;
    for (int i = r; i < rows; ++i)
        for (int j = r; j < cols; ++j)
            if (std::fabs(m(i, j)) > largest) {
                largest = std::fabs(m(i, j));
                pivotRow = i;
                pivotCol = j;
            }
    if (IsBelowEps(largest))
        return false;
    SwapRows(m, pivotRow, r);
    SwapColumns(m, pivotCol, r);
    if (pivotCol != r)
        swappedColumn = pivotCol;
    if (r >= rows - 1) {
        ++r;
        return false;
    }
    EliminateBelowPivot(r, m);
    ++r;
    return true;
}

// Back substitution over the free columns r .. cols - 1, the only ones read
// afterwards.
void NormalizeAndEliminateAbove(int r, TMatrix<double>& m)
{
    const int cols = m.GetCols();
    for (int p = r - 1; p >= 0; --p) {
        const double pivot = m(p, p);
        for (int j = p; j < cols; ++j)
            m(p, j) /= pivot;
        for (int k = p - 1; k >= 0; --k)
            for (int j = r; j < cols; ++j)
                m(k, j) = m(k, j) - m(p, j) * m(k, p);
    }
}

// Row j becomes the null vector whose free variables are the j-th unit
// vector. Returns the dimension.
int BuildNullSpaceBasis(int r, TMatrix<double>& m)
{
    const int cols = m.GetCols();
    const int n = cols - r;
    if (m.GetRows() < n)
        m.AppendRows(n - m.GetRows(), nullptr);
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < n; ++j)
            m(j, i) = -m(i, r + j);
    for (int i = r; i < cols; ++i)
        for (int j = 0; j < n; ++j)
            m(j, i) = 0.0;
    for (int i = 0; i < n; ++i)
        m(i, r + i) = 1.0;
    return n;
}

void UndoColumnSwaps(TMatrix<double>& m, const CVec<intPair>& swaps)
{
    for (int k = swaps.GetCount() - 1; k >= 0; --k)
        SwapColumns(m, swaps[k].first, swaps[k].second);
}

} // namespace

int NullSpace(TMatrix<double>& m)
{
    CVec<intPair> swaps;
    int r = 0;
    bool goOn = true;
    while (goOn) {
        const int step = r;
        int swappedColumn = -1;
        goOn = FullPivotStep(r, m, swappedColumn);
        if (swappedColumn >= 0 && swaps.Add(intPair{step, swappedColumn}) < 0)
            throw std::bad_alloc();
    }
    NormalizeAndEliminateAbove(r, m);
    const int n = BuildNullSpaceBasis(r, m);
    if (n < m.m_rows)
        m.m_rows = n; // the block stays as it is
    UndoColumnSwaps(m, swaps);
    return n;
}

int EigenPoints(const TMatrix<double>& m, double lambda, Ccmplx* points, int& count)
{
    TMatrix<double> d = m - TMatrix<double>(3, lambda);
    const int n = NullSpace(d);
    count = 0;
    for (int j = 0; j < n; ++j) {
        const double w = d(j, 2);
        if (!IsZero(w))
            points[count++] = Ccmplx(d(j, 0) / w, d(j, 1) / w);
    }
    return n;
}

namespace {

// det(m - t I) = -t^3 + tr t^2 - S t + det m, S the sum of the principal 2 x 2
// minors. Returns the number of real roots; they come first in roots.
int CharacteristicRoots(const TMatrix<double>& m, Ccmplx roots[3])
{
    const double trace = m(0, 0) + m(1, 1) + m(2, 2);
    const double minors = (m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0)) + (m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0)) +
                          (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1));
    const double coefficients[4] = {-1.0, trace, -minors, m.Determinant()};
    return SolveCubic(coefficients, roots);
}

// An eigenspace of dimension dim found at roots[k] accounts for dim roots:
// roots[k] and the dim - 1 of the later ones nearest to it, which move up
// behind it. The other roots keep the solver's order, so that the points
// come in the order of its roots (callers hand point i to member i). The
// solver may give a double root at places 0 and 2.
void BringNearestRootsForward(Ccmplx roots[3], int count, int k, int dim)
{
    for (int place = k + 1; place < k + dim && place < count; ++place) {
        int nearest = place;
        for (int j = place + 1; j < count; ++j)
            if (std::fabs(roots[j].x - roots[k].x) < std::fabs(roots[nearest].x - roots[k].x))
                nearest = j;
        const Ccmplx moved = roots[nearest];
        for (int j = nearest; j > place; --j)
            roots[j] = roots[j - 1];
        roots[place] = moved;
    }
}

} // namespace

int FixedPointsOfProjectiveMap(const TMatrix<double>& m, Ccmplx* points)
{
    Ccmplx roots[3];
    const int count = std::clamp(CharacteristicRoots(m, roots), 0, 3);
    int total = 0;
    for (int k = 0; k < count;) {
        Ccmplx found[3];
        int c = 0;
        const int dim = EigenPoints(m, roots[k].x, found, c);
        if (dim > 0) {
            // Near-degenerate input can overstate the dimensions; never more than three points.
            for (int i = 0; i < c && total < 3; ++i)
                points[total++] = found[i];
            BringNearestRootsForward(roots, count, k, dim);
            k += dim;
        } else {
            ++k;
        }
    }
    return total;
}

int DegenerateConicsOfPencil(const TMatrix<double>& a, const TMatrix<double>& b, TMatrix<double> out[3])
{
    const TMatrix<double> n = TMatrix<double>(3, 1.0) - b * a.Inverse();
    Ccmplx roots[3];
    const int count = CharacteristicRoots(n, roots);
    const TMatrix<double> difference = b - a;
    for (int k = 0; k < count; ++k) {
        // mu = 0 is the member at t = infinity, b - a up to scale (two
        // circles always have it: their radical line with the line at infinity).
        if (roots[k].x == 0.0)
            out[k] = difference;
        else
            out[k] = a + (1.0 / roots[k].x) * difference;
    }
    return count;
}
