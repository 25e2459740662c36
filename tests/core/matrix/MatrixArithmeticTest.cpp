// Construction, copying, shape operations, products and the text form.
#include <gtest/gtest.h>

#include "MatrixTestSupport.h"
#include "core/Matrix.h"

using matrixtest::Elements;
using matrixtest::Mat;
using matrixtest::MatricesNear;
using matrixtest::PointsNear;

namespace {

TEST(MatrixConstruction, ShapesAndBlocks)
{
    EXPECT_FALSE(TMatrix<double>().HasBlock());
    EXPECT_FALSE(TMatrix<double>(0, 4).HasBlock());
    EXPECT_FALSE(TMatrix<double>(3, 0).HasBlock());
    // The source constructor always makes a block, even for no elements.
    EXPECT_TRUE(TMatrix<double>(0, 4, nullptr).HasBlock());
    // A copy of a matrix without a block has none.
    const TMatrix<double> empty(0, 4);
    const TMatrix<double> copy(empty);
    EXPECT_FALSE(copy.HasBlock());
    EXPECT_EQ(copy.GetCols(), 4);

    EXPECT_EQ(Elements(TMatrix<double>(2, 3)), std::vector<double>(6, 0.0));
    EXPECT_EQ(Elements(TMatrix<double>(3, 2.5)), (std::vector<double>{2.5, 0, 0, 0, 2.5, 0, 0, 0, 2.5}));
    const double diag[] = {1, -2};
    EXPECT_EQ(Elements(TMatrix<double>(2, diag)), (std::vector<double>{1, 0, 0, -2}));

    const Ccmplx points[] = {{1, 2}, {3, 4}};
    const TMatrix<double> columns(points, 2);
    EXPECT_EQ(columns.GetRows(), 3);
    EXPECT_EQ(Elements(columns), (std::vector<double>{1, 3, 2, 4, 1, 1}));

    const TMatrix<Ccmplx> complex(2, 2);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(complex.GetData()[k], Ccmplx(0, 0));
}

TEST(MatrixConstruction, CopiesAreIndependentAndSelfAssignmentKeepsTheMatrix)
{
    TMatrix<double> a = Mat(2, 2, {1, 2, 3, 4});
    TMatrix<double> b(a);
    b(0, 0) = 9;
    EXPECT_EQ(a(0, 0), 1);

    TMatrix<double> c(5, 5);
    c = a;
    c(1, 1) = 7;
    EXPECT_EQ(c.GetRows(), 2);
    EXPECT_EQ(a(1, 1), 4);

    const double* block = a.GetData();
    TMatrix<double>& alias = a;
    a = alias;
    EXPECT_EQ(a.GetData(), block);
    EXPECT_EQ(Elements(a), (std::vector<double>{1, 2, 3, 4}));

    c = TMatrix<double>();
    EXPECT_FALSE(c.HasBlock());
    EXPECT_EQ(c.GetRows(), 0);
}

struct ProductCase {
    const char* name;
    TMatrix<double> a, b;
    int rows, cols;
    std::vector<double> expected;
};

TEST(MatrixArithmetic, ProductsFollowTheShapes)
{
    const ProductCase cases[] = {
        {"2x3 by 3x2", Mat(2, 3, {1, 2, 3, 4, 5, 6}), Mat(3, 2, {7, 8, 9, 10, 11, 12}), 2, 2, {58, 64, 139, 154}},
        {"row by column", Mat(1, 3, {1, 2, 3}), Mat(3, 1, {4, 5, 6}), 1, 1, {32}},
        {"column by row", Mat(2, 1, {1, 2}), Mat(1, 2, {3, 4}), 2, 2, {3, 4, 6, 8}},
        {"2x3 by 3x0", Mat(2, 3, {1, 2, 3, 4, 5, 6}), TMatrix<double>(3, 0), 2, 0, {}},
        {"2x0 by 0x2", TMatrix<double>(2, 0), TMatrix<double>(0, 2), 2, 2, {0, 0, 0, 0}},
    };
    for (const ProductCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TMatrix<double> p = c.a * c.b;
        EXPECT_EQ(p.GetRows(), c.rows);
        EXPECT_EQ(p.GetCols(), c.cols);
        EXPECT_EQ(p.HasBlock(), c.rows * c.cols > 0);
        EXPECT_EQ(Elements(p), c.expected);
    }
}

TEST(MatrixArithmetic, ElementWiseOperations)
{
    const TMatrix<double> a = Mat(2, 2, {1, 2, 3, 4});
    const TMatrix<double> b = Mat(2, 2, {0.5, -1, 2, 0});
    EXPECT_EQ(Elements(a + b), (std::vector<double>{1.5, 1, 5, 4}));
    EXPECT_EQ(Elements(a - b), (std::vector<double>{0.5, 3, 1, 4}));
    EXPECT_EQ(Elements(a.Negate()), (std::vector<double>{-1, -2, -3, -4}));
    EXPECT_EQ(Elements(2.0 * a), (std::vector<double>{2, 4, 6, 8}));
    EXPECT_EQ(Elements(a), (std::vector<double>{1, 2, 3, 4})); // operands untouched
}

TEST(MatrixArithmetic, TransposeMinorAndRemoveColumn)
{
    const TMatrix<double> a = Mat(2, 3, {1, 2, 3, 4, 5, 6});
    const TMatrix<double> t = a.Transpose();
    EXPECT_EQ(t.GetRows(), 3);
    EXPECT_EQ(Elements(t), (std::vector<double>{1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(Elements(a.Minor(0, 1)), (std::vector<double>{4, 6}));
    EXPECT_EQ(Elements(Mat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}).Minor(1, 1)), (std::vector<double>{1, 3, 7, 9}));

    TMatrix<Ccmplx> z(2, 3);
    for (int k = 0; k < 6; ++k)
        z.GetData()[k] = Ccmplx(k, -k);
    const TMatrix<Ccmplx> removed = z.RemoveColumn(1);
    ASSERT_EQ(removed.GetCols(), 2);
    EXPECT_EQ(removed(0, 0), Ccmplx(0, 0));
    EXPECT_EQ(removed(0, 1), Ccmplx(2, -2));
    EXPECT_EQ(removed(1, 0), Ccmplx(3, -3));
    EXPECT_EQ(removed(1, 1), Ccmplx(5, -5));
}

TEST(MatrixArithmetic, AppendRowsKeepsOldElementsAndCopiesFromTheSameIndices)
{
    TMatrix<int> table(0, 2);
    const int row0[] = {7, 8};
    table.AppendRows(1, nullptr);
    table(0, 0) = row0[0];
    table(0, 1) = row0[1];
    const int source[] = {0, 0, 5, 6, 9, 10};
    const TMatrix<int> src(3, 2, source);
    table.AppendRows(2, &src);
    ASSERT_EQ(table.GetRows(), 3);
    EXPECT_EQ(table(0, 0), 7);
    EXPECT_EQ(table(0, 1), 8);
    EXPECT_EQ(table(1, 0), 5);
    EXPECT_EQ(table(2, 1), 10);
}

TEST(MatrixArithmetic, LeftDivideIsInverseOfTheRightTimesTheLeft)
{
    const TMatrix<double> a = Mat(2, 1, {4, 8});
    const TMatrix<double> b = Mat(2, 2, {2, 0, 0, 4});
    EXPECT_TRUE(MatricesNear(a.LeftDivide(b), Mat(2, 1, {2, 2}), 1e-15));
}

TEST(MatrixArithmetic, NormalizeBilinearFormAndPointApplication)
{
    TMatrix<double> a = Mat(2, 2, {1, -4, 2, 0});
    a.NormalizeByMaxAbs();
    EXPECT_EQ(Elements(a), (std::vector<double>{0.25, -1, 0.5, 0}));

    const TMatrix<double> q = Mat(2, 2, {1, 2, 3, 4});
    // Column and row vectors give the same value.
    EXPECT_DOUBLE_EQ(q.BilinearForm(Mat(2, 1, {1, 2}), Mat(2, 1, {3, -1})), 11);
    EXPECT_DOUBLE_EQ(q.BilinearForm(Mat(1, 2, {1, 2}), Mat(2, 1, {3, -1})), 11);

    const TMatrix<double> m = Mat(2, 3, {1, 0, 2, 0.5, 1, 0});
    const Ccmplx in[] = {{1, 1}, {2, 0}, {0, 3}};
    Ccmplx out[2];
    m.ApplyToPoints(out, in);
    EXPECT_TRUE(PointsNear(out[0], Ccmplx(1, 7), 0));
    EXPECT_TRUE(PointsNear(out[1], Ccmplx(2.5, 0.5), 0));

    const TMatrix<double> affine = Mat(3, 3, {2, 0, 1, 0, 3, -1, 5, 5, 5});
    EXPECT_TRUE(PointsNear(ApplyAffineToPoint(affine, Ccmplx(1, 2)), Ccmplx(3, 5), 0));
}

TEST(MatrixText, RowsJoinedByBreaksWithoutATrailingOne)
{
    const TMatrix<double> m = Mat(2, 2, {1, -2.26, 3.04, 0});
    EXPECT_EQ(m.ToHtmlText(1), CString("   1.0   -2.3<br>   3.0   0.0"));
    EXPECT_EQ(Mat(1, 1, {0.5}).ToHtmlText(6), CString("   0.500000"));
    EXPECT_EQ(TMatrix<double>().ToHtmlText(6), CString(""));
}

} // namespace
