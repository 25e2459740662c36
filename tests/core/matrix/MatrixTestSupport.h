#pragma once
// Building small matrices from literals and comparing them.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/Matrix.h"

namespace matrixtest {

inline TMatrix<double> Mat(int rows, int cols, std::initializer_list<double> values)
{
    return TMatrix<double>(rows, cols, values.begin());
}

inline std::vector<double> Elements(const TMatrix<double>& m)
{
    std::vector<double> v;
    for (int i = 0; i < m.GetRows(); ++i)
        for (int j = 0; j < m.GetCols(); ++j)
            v.push_back(m(i, j));
    return v;
}

inline ::testing::AssertionResult MatricesNear(const TMatrix<double>& a, const TMatrix<double>& b, double tol)
{
    if (a.GetRows() != b.GetRows() || a.GetCols() != b.GetCols())
        return ::testing::AssertionFailure() << "shapes " << a.GetRows() << " x " << a.GetCols() << " and "
                                             << b.GetRows() << " x " << b.GetCols();
    for (int i = 0; i < a.GetRows(); ++i)
        for (int j = 0; j < a.GetCols(); ++j)
            if (!(std::fabs(a(i, j) - b(i, j)) <= tol))
                return ::testing::AssertionFailure()
                       << "element (" << i << ", " << j << "): " << a(i, j) << " vs " << b(i, j);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult PointsNear(const Ccmplx& a, const Ccmplx& b, double tol)
{
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// The image of p under the homogeneous 3 x 3 matrix m.
inline Ccmplx MapPoint(const TMatrix<double>& m, const Ccmplx& p)
{
    const double x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2);
    const double y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2);
    const double w = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2);
    return {x / w, y / w};
}

} // namespace matrixtest
