// Determinants by elimination with partial pivoting, adjugates and inverses,
// on regular, singular and degenerate input.
#include <gtest/gtest.h>

#include "MatrixTestSupport.h"
#include "core/Matrix.h"

using matrixtest::Elements;
using matrixtest::Mat;
using matrixtest::MatricesNear;

namespace {

struct DeterminantCase {
    const char* name;
    TMatrix<double> m;
    double expected;
    bool exact;
};

const Ccmplx kCollinear[] = {{0, 0}, {1, 1}, {2, 2}};

TEST(MatrixDeterminant, RealCases)
{
    const DeterminantCase cases[] = {
        {"0 x 0", TMatrix<double>(), 1, true},
        {"1 x 1", Mat(1, 1, {-3}), -3, true},
        {"one row swap", Mat(2, 2, {0, 1, 1, 0}), -1, true},
        {"tie keeps the upper row", Mat(2, 2, {1, 5, -1, 7}), 12, true},
        {"dependent rows give an exact zero pivot", Mat(2, 2, {1, 2, 2, 4}), 0, true},
        {"zero row", Mat(3, 3, {1, 2, 3, 0, 0, 0, 4, 5, 6}), 0, true},
        {"zero column", Mat(3, 3, {0, 2, 3, 0, 5, 6, 0, 8, 10}), 0, true},
        {"collinear point columns", TMatrix<double>(kCollinear, 3), 0, true},
        {"3 x 3", Mat(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}), 4, false},
        {"4 x 4 with swaps", Mat(4, 4, {0, 2, 1, 3, 1, 0, 2, 1, 4, 1, 0, 2, 2, 3, 1, 0}), -79, false},
        {"permutation", Mat(3, 3, {0, 0, 1, 1, 0, 0, 0, 1, 0}), 1, true},
    };
    for (const DeterminantCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> before = Elements(c.m);
        const double det = c.m.Determinant();
        if (c.exact)
            EXPECT_EQ(det, c.expected);
        else
            EXPECT_NEAR(det, c.expected, 1e-12);
        EXPECT_EQ(Elements(c.m), before); // the elimination ran on a copy
    }
}

TEST(MatrixDeterminant, ComplexCases)
{
    TMatrix<Ccmplx> empty;
    EXPECT_EQ(empty.Determinant(), Ccmplx(1, 0));

    // [[i, 1], [2, 1 + i]]: i (1 + i) - 2 = -3 + i.
    TMatrix<Ccmplx> a(2, 2);
    a(0, 0) = Ccmplx(0, 1);
    a(0, 1) = Ccmplx(1, 0);
    a(1, 0) = Ccmplx(2, 0);
    a(1, 1) = Ccmplx(1, 1);
    const Ccmplx det = a.Determinant();
    EXPECT_NEAR(det.x, -3, 1e-14);
    EXPECT_NEAR(det.y, 1, 1e-14);

    // A row that is i times another: exactly zero.
    TMatrix<Ccmplx> s(2, 2);
    s(0, 0) = Ccmplx(1, 0);
    s(0, 1) = Ccmplx(2, 0);
    s(1, 0) = Ccmplx(0, 1);
    s(1, 1) = Ccmplx(0, 2);
    EXPECT_EQ(s.Determinant(), Ccmplx(0, 0));

    // Real entries agree with the real determinant, swaps included.
    const TMatrix<double> r = Mat(3, 3, {0, 2, 1, 3, 1, 4, 1, 5, 9});
    TMatrix<Ccmplx> rc(3, 3);
    for (int k = 0; k < 9; ++k)
        rc.GetData()[k] = Ccmplx(r.GetData()[k], 0);
    EXPECT_NEAR(rc.Determinant().x, r.Determinant(), 1e-12);
    EXPECT_EQ(rc.Determinant().y, 0);
}

TEST(MatrixInverse, RegularMatricesGiveTheIdentityBack)
{
    const TMatrix<double> cases[] = {
        Mat(1, 1, {4}),
        Mat(2, 2, {0, 1, 1, 0}),
        Mat(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}),
        Mat(3, 3, {1e-3, 2, 3, 4, 5e3, 6, 7, 8, 9}),
        Mat(4, 4, {0, 2, 1, 3, 1, 0, 2, 1, 4, 1, 0, 2, 2, 3, 1, 0}),
    };
    for (const TMatrix<double>& a : cases) {
        SCOPED_TRACE(a.GetRows());
        const int n = a.GetRows();
        const TMatrix<double> inv = a.Inverse();
        EXPECT_TRUE(MatricesNear(a * inv, TMatrix<double>(n, 1.0), 1e-12));
        EXPECT_TRUE(MatricesNear(inv * a, TMatrix<double>(n, 1.0), 1e-12));
    }
    EXPECT_EQ(Elements(Mat(2, 2, {2, 0, 0, 4}).Inverse()), (std::vector<double>{0.5, 0, 0, 0.25}));
}

TEST(MatrixInverse, AdjugateOfTheCofactors)
{
    EXPECT_EQ(Elements(Mat(2, 2, {1, 2, 3, 4}).Adjugate()), (std::vector<double>{4, -2, -3, 1}));
    // A singular matrix still has its adjugate; A adj(A) = det(A) I = 0.
    const TMatrix<double> s = Mat(3, 3, {1, 2, 3, 2, 4, 6, 1, 0, 1});
    EXPECT_TRUE(MatricesNear(s * s.Adjugate(), TMatrix<double>(3, 3), 1e-12));
}

TEST(MatrixInverse, ExactlySingularGivesTheZeroMatrix)
{
    const TMatrix<double> cases[] = {
        Mat(3, 3, {1, 2, 3, 0, 0, 0, 4, 5, 6}),
        Mat(2, 2, {1, 2, 2, 4}),
        Mat(3, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3}),
        Mat(2, 2, {0, 0, 0, 0}),
    };
    for (const TMatrix<double>& a : cases) {
        const TMatrix<double> inv = a.Inverse();
        EXPECT_EQ(inv.GetRows(), a.GetRows());
        EXPECT_EQ(inv.GetCols(), a.GetRows());
        EXPECT_EQ(Elements(inv), std::vector<double>(static_cast<size_t>(a.GetRows() * a.GetRows()), 0.0));
    }
    // Nearly singular is not an error here: the tiny determinant is divided by.
    const TMatrix<double> near = Mat(2, 2, {1, 1, 1, 1 + 1e-12});
    EXPECT_NE(near.Determinant(), 0);
    EXPECT_GT(near.Inverse()(0, 0), 1e11);
}

} // namespace
