// Null spaces by full pivoting, and the eigen points, fixed points and
// degenerate pencil members built on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MatrixTestSupport.h"
#include "core/Matrix.h"
#include "core/MatrixElementaryMaps.h"
#include "core/MatrixLinearAlgebra.h"
#include "core/MatrixProjective.h"

using matrixtest::Elements;
using matrixtest::Mat;
using matrixtest::MatricesNear;
using matrixtest::PointsNear;

namespace {

struct BasisCase {
    const char* name;
    TMatrix<double> m;
    int dimension;
    std::vector<double> basis; // the rows, one after the other
};

TEST(MatrixNullSpace, ExactBases)
{
    const BasisCase cases[] = {
        {"plane x + y + z = 0", Mat(1, 3, {1, 1, 1}), 2, {-1, 1, 0, -1, 0, 1}},
        {"identity", TMatrix<double>(3, 1.0), 0, {}},
        {"column swap undone", Mat(1, 3, {0, 0, 2}), 2, {0, 1, 0, 1, 0, 0}},
        {"all below eps", Mat(2, 2, {1e-7, -5e-7, 0, 2e-7}), 2, {1, 0, 0, 1}},
        {"no rows", TMatrix<double>(0, 2), 2, {1, 0, 0, 1}},
        {"more rows than columns, full rank", Mat(3, 2, {1, 0, 0, 1, 1, 1}), 0, {}},
        {"zero row, pivot in the last column", Mat(2, 2, {0, 0, 3, 6}), 1, {1, -0.5}},
    };
    for (const BasisCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMatrix<double> m = c.m;
        EXPECT_EQ(NullSpace(m), c.dimension);
        EXPECT_EQ(m.GetRows(), c.dimension);
        EXPECT_EQ(m.GetCols(), c.m.GetCols());
        EXPECT_EQ(Elements(m), c.basis);
    }
}

// Every basis row v satisfies A v = 0 and the rows are independent.
TEST(MatrixNullSpace, BasisVectorsAreAnnihilated)
{
    const BasisCase cases[] = {
        {"collinear columns", Mat(3, 3, {1, 2, 3, 2, 4, 5, 3, 6, 7}), 1, {}},
        {"rank one 3 x 3", Mat(3, 3, {1, 2, 3, 2, 4, 6, -1, -2, -3}), 2, {}},
        {"2 x 4", Mat(2, 4, {1, 2, 0, -1, 0, 1, 3, 2}), 2, {}},
        {"3 x 5 with pivots everywhere", Mat(3, 5, {0, 0, 7, 1, 2, 3, 0, 1, 0, 4, 0, 5, 0, 2, 1}), 2, {}},
        {"singular 3 x 3 with a zero row", Mat(3, 3, {4, 1, 2, 0, 0, 0, 1, -1, 3}), 1, {}},
    };
    for (const BasisCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMatrix<double> basis = c.m;
        const int n = NullSpace(basis);
        ASSERT_EQ(n, c.dimension);
        const TMatrix<double> product = c.m * basis.Transpose();
        EXPECT_TRUE(MatricesNear(product, TMatrix<double>(c.m.GetRows(), n), 1e-12));
        if (n > 0) {
            // Independent: the Gram matrix is regular.
            const TMatrix<double> gram = basis * basis.Transpose();
            EXPECT_GT(std::fabs(gram.Determinant()), 1e-6);
        }
    }
}

TEST(MatrixEigenPoints, PointsAtInfinityAreSkipped)
{
    // diag(2, 2, 1): eigenvalue 2 has the directions only; 1 has the origin.
    const double d[] = {2, 2, 1};
    const TMatrix<double> m(3, d);
    Ccmplx points[3];
    int count = -1;
    EXPECT_EQ(EigenPoints(m, 2, points, count), 2);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(EigenPoints(m, 1, points, count), 1);
    ASSERT_EQ(count, 1);
    EXPECT_TRUE(PointsNear(points[0], Ccmplx(0, 0), 1e-12));
    EXPECT_EQ(EigenPoints(m, 3, points, count), 0);
    EXPECT_EQ(count, 0);
}

bool ContainsPoint(const Ccmplx* points, int n, const Ccmplx& p)
{
    return std::any_of(points, points + n, [&](const Ccmplx& q) { return bool(PointsNear(q, p, 1e-8)); });
}

TEST(MatrixFixedPoints, ElementaryMaps)
{
    Ccmplx points[3];
    EXPECT_EQ(FixedPointsOfProjectiveMap(MakeTranslationMatrix3(Ccmplx(2, -1)), points), 0);

    const Ccmplx c(1.5, -2);
    ASSERT_EQ(FixedPointsOfProjectiveMap(MakeRotationMatrix3(c, 0.7), points), 1);
    EXPECT_TRUE(PointsNear(points[0], c, 1e-9));

    ASSERT_EQ(FixedPointsOfProjectiveMap(MakeHomothetyMatrix3(c, 3), points), 1);
    EXPECT_TRUE(PointsNear(points[0], c, 1e-9));

    TMatrix<double> spiral(3, 1.0);
    SetSpiralSimilarityMatrix3(spiral, c, 2.0, 0.5);
    ASSERT_EQ(FixedPointsOfProjectiveMap(spiral, points), 1);
    EXPECT_TRUE(PointsNear(points[0], c, 1e-9));
}

TEST(MatrixFixedPoints, HomographyWithThreeFixedPoints)
{
    // [P] diag(1, 2, 4) [P]^-1 fixes P0, P1, P2 and nothing else.
    const Ccmplx p[3] = {{0, 0}, {3, 1}, {1, 4}};
    const TMatrix<double> frame(p, 3);
    const double scale[] = {1, 2, 4};
    const TMatrix<double> m = frame * TMatrix<double>(3, scale) * frame.Inverse();
    Ccmplx points[3];
    ASSERT_EQ(FixedPointsOfProjectiveMap(m, points), 3);
    for (const Ccmplx& q : p)
        EXPECT_TRUE(ContainsPoint(points, 3, q));
}

// Point i goes to group member i, so the fixed points keep the order of the
// cubic solver's roots: for the eigenvalues 1, 2, 3 it gives 3, 1, 2, that is
// the points of eigenvalue 3, 1 and 2. At several sizes and away from the origin.
TEST(MatrixFixedPoints, DistinctRootsKeepTheSolversOrder)
{
    struct Frame {
        Ccmplx origin;
        double size;
    };
    const Frame frames[] = {{{0, 0}, 1}, {{250, -40}, 1e-3}, {{-3, 7}, 2.5}, {{1e4, 2e4}, 1e4}};
    const Ccmplx unit[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "size " << f.size);
        Ccmplx p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = f.origin + f.size * unit[i];
        const TMatrix<double> frame(p, 3);
        const double scale[] = {1, 2, 3};
        const TMatrix<double> m = frame * TMatrix<double>(3, scale) * frame.Inverse();
        Ccmplx points[3];
        ASSERT_EQ(FixedPointsOfProjectiveMap(m, points), 3);
        const Ccmplx expected[3] = {p[2], p[0], p[1]};
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(PointsNear(points[i], expected[i], 1e-9 * (1 + f.size + std::abs(f.origin.x) + std::abs(f.origin.y))))
                << i << ": " << points[i].x << ", " << points[i].y;
    }
}

// A homology: eigenvalue 2 twice on its axis, -1 at its centre. Whatever
// the solver's order of the double root, the centre is found and the axis
// gives at most two distinct points of it.
TEST(MatrixFixedPoints, HomologyFindsCentreAndAxis)
{
    const Ccmplx frames[][3] = {
        {{0, 0}, {1, 0}, {0, 1}},
        {{3, 1}, {-2, 5}, {0.5, 0.25}},
        {{1e3, 2e3}, {1e3 + 4e3, 2e3}, {1e3, 2e3 + 3e3}},
        {{10, 10}, {10.002, 10.001}, {10.0005, 10.003}},
    };
    for (const auto& p : frames) {
        SCOPED_TRACE(testing::Message() << p[0].x << ", " << p[0].y);
        const TMatrix<double> frame(p, 3);
        const double scale[] = {2, 2, -1}; // p[0], p[1] span the axis, p[2] is the centre
        const TMatrix<double> m = frame * TMatrix<double>(3, scale) * frame.Inverse();
        Ccmplx points[3];
        const int n = FixedPointsOfProjectiveMap(m, points);
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 3);
        // The double root carries the cubic formula's error, about 1e-8 of
        // the matrix: relative to the figure's size and its distance.
        const double size = (p[1] - p[0]).Abs() + (p[2] - p[0]).Abs() + 0.01 * p[0].Abs();
        int centres = 0;
        for (int k = 0; k < n; ++k) {
            if (PointsNear(points[k], p[2], 1e-6 * size)) {
                ++centres;
                continue;
            }
            const Ccmplx u = p[1] - p[0], v = points[k] - p[0];
            EXPECT_NEAR((u.x * v.y - u.y * v.x) / u.Abs(), 0, 1e-6 * size) << k;
        }
        EXPECT_EQ(centres, 1);
    }
}

// Eigenvalue 1 twice (the axis) and -1 (the normal direction): the basis of
// the axis gives one or two distinct points of it, found once however the
// solver orders the equal roots.
TEST(MatrixFixedPoints, LineReflectionGivesPointsOfItsAxisOnce)
{
    const Ccmplx axes[][2] = {
        {{0, 1}, {2, 1}}, {{0, 0}, {1, 1}}, {{-1, 2}, {3, -0.5}}, {{2, -3}, {2, 5}}, {{1, 1}, {4, 2}},
    };
    for (const auto& axis : axes) {
        SCOPED_TRACE(testing::Message() << axis[1].x << ", " << axis[1].y);
        TMatrix<double> m(3, 1.0);
        SetLineReflectionMatrix3(m, axis[0], axis[1]);
        Ccmplx points[3];
        const int n = FixedPointsOfProjectiveMap(m, points);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 2);
        for (int k = 0; k < n; ++k) {
            const Ccmplx u = axis[1] - axis[0], v = points[k] - axis[0];
            // The double root carries the cubic formula's error, about 1e-8.
            EXPECT_NEAR(u.x * v.y - u.y * v.x, 0, 1e-6);
        }
        if (n == 2) {
            EXPECT_FALSE(PointsNear(points[0], points[1], 1e-6));
        }
    }
}

// m, scaled to largest element 1, is singular and equals alpha a + beta d
// for some alpha, beta (least squares over the nine elements).
::testing::AssertionResult IsDegeneratePencilMember(TMatrix<double> m, const TMatrix<double>& a,
                                                     const TMatrix<double>& d)
{
    m.NormalizeByMaxAbs();
    if (!(std::fabs(m.Determinant()) < 1e-9))
        return ::testing::AssertionFailure() << "determinant " << m.Determinant();
    double aa = 0, ad = 0, dd = 0, am = 0, dm = 0;
    for (int k = 0; k < 9; ++k) {
        const double x = a.GetData()[k], y = d.GetData()[k], z = m.GetData()[k];
        aa += x * x, ad += x * y, dd += y * y, am += x * z, dm += y * z;
    }
    const double det = aa * dd - ad * ad;
    const double alpha = (am * dd - ad * dm) / det, beta = (aa * dm - ad * am) / det;
    return MatricesNear(m, alpha * a + beta * d, 1e-9);
}

struct PencilCase {
    const char* name;
    double first[6], second[6];
    int members;
};

TEST(MatrixPencil, DegenerateMembersAreSingularMembersOfThePencil)
{
    const PencilCase cases[] = {
        // x^2 + 4y^2 = 4 and 4x^2 + y^2 = 4 meet in four real points: three line pairs.
        {"two ellipses", {1, 4, 0, 0, 0, -4}, {4, 1, 0, 0, 0, -4}, 3},
        // Two circles: the point circle (t = -1, twice) and, at mu = 0, the
        // radical line with the line at infinity.
        {"two circles", {1, 1, 0, 0, 0, -1}, {1, 1, 0, -2, 0, -3}, 3},
        {"ellipse and hyperbola", {1, 2, 0, 0, 0, -2}, {1, -1, 0.5, 0, 1, -1}, 3},
        // Two real and two complex common points: one real line pair.
        {"circle and parabola", {1, 1, 0, 0, 0, -1}, {1, 0, 0, 0, -1, -0.5}, 1},
    };
    for (const PencilCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMatrix<double> a(3, 3), b(3, 3);
        ConicToMatrix(c.first, a);
        ConicToMatrix(c.second, b);
        TMatrix<double> out[3];
        const int k = DegenerateConicsOfPencil(a, b, out);
        EXPECT_EQ(k, c.members);
        for (int i = 0; i < k; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(IsDegeneratePencilMember(out[i], a, b - a));
        }
    }
}

} // namespace
