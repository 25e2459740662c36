// The 3 x 3 routines: setters, products, maps from point correspondences,
// frames and conjugates, and the cofactor inverse.
#include <gtest/gtest.h>

#include <cmath>

#include "MatrixTestSupport.h"
#include "core/MatrixProjective.h"

using matrixtest::Elements;
using matrixtest::MapPoint;
using matrixtest::Mat;
using matrixtest::MatricesNear;
using matrixtest::PointsNear;

namespace {

const TMatrix<double> kIdentity(3, 1.0);

TEST(MatrixSetters, ColumnsDiagonalsAndConics)
{
    TMatrix<double> m(3, 3);
    const Ccmplx p[3] = {{1, 2}, {3, 4}, {5, 6}};
    SetPointColumns3(m, p);
    EXPECT_EQ(Elements(m), (std::vector<double>{1, 3, 5, 2, 4, 6, 1, 1, 1}));
    SetColumn3(m, 1, Ccmplx(-1, -2), 0);
    SetFirstColumn3(m, Ccmplx(7, 8), 2);
    EXPECT_EQ(Elements(m), (std::vector<double>{7, -1, 5, 8, -2, 6, 2, 0, 1}));

    SetDiagonalFromColumn3(m, Mat(3, 1, {9, 10, 11}));
    EXPECT_EQ(Elements(m), (std::vector<double>{9, -1, 5, 8, 10, 6, 2, 0, 11}));

    const double r[6] = {1, 2, 3, 4, 5, 6};
    SetSymmetricMatrix3(m, r);
    EXPECT_EQ(Elements(m), (std::vector<double>{1, 4, 6, 4, 2, 5, 6, 5, 3}));

    // 2x^2 + 3y^2 + 4xy + 6x + 8y + 10.
    const double conic[6] = {2, 3, 4, 6, 8, 10};
    EXPECT_EQ(ConicToMatrix(conic, m), m.GetData());
    EXPECT_EQ(Elements(m), (std::vector<double>{2, 2, 3, 2, 3, 4, 3, 4, 10}));
    // (x, y, 1) M (x, y, 1)^T is the conic's value.
    const Ccmplx x(1.5, -0.5);
    EXPECT_DOUBLE_EQ(m.BilinearForm(TMatrix<double>(&x, 1), TMatrix<double>(&x, 1)),
                     2 * 2.25 + 3 * 0.25 + 4 * -0.75 + 6 * 1.5 + 8 * -0.5 + 10);

    TMatrix<double> t(3, 3);
    TransposeMatrix3(m, t);
    EXPECT_EQ(Elements(t), Elements(m.Transpose()));
    TMatrix<double> copy(3, 3);
    CopyMatrix3(copy, Mat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    TransposeMatrix3(copy, copy); // in place too
    EXPECT_EQ(Elements(copy), (std::vector<double>{1, 4, 7, 2, 5, 8, 3, 6, 9}));
}

TEST(MatrixProducts, AgreeWithTheGeneralProduct)
{
    const TMatrix<double> a = Mat(3, 3, {1, 2, 0, -1, 3, 1, 2, 0.5, 4});
    const TMatrix<double> b = Mat(3, 3, {0, 1, 2, 3, -1, 0.25, 1, 1, 1});
    TMatrix<double> out(3, 3);
    MultiplyMatrices3(a, b, out);
    EXPECT_EQ(Elements(out), Elements(a * b));

    const double v[3] = {1, -2, 0.5};
    double r[3];
    MultiplyMatrixVec3(a, v, r);
    EXPECT_EQ((std::vector<double>{r[0], r[1], r[2]}), Elements(a * Mat(3, 1, {1, -2, 0.5})));
    MultiplyTransposeVec3(a, v, r);
    EXPECT_EQ((std::vector<double>{r[0], r[1], r[2]}), Elements(a.Transpose() * Mat(3, 1, {1, -2, 0.5})));

    const double u[3] = {1, 0, 0}, w[3] = {0, 1, 0};
    CrossProduct3(u, w, r);
    EXPECT_EQ((std::vector<double>{r[0], r[1], r[2]}), (std::vector<double>{0, 0, 1}));
    const double p[3] = {1, 2, 3}, q[3] = {-2, 0.5, 4};
    CrossProduct3(p, q, r);
    EXPECT_EQ((std::vector<double>{r[0], r[1], r[2]}), (std::vector<double>{6.5, -10, 4.5}));

    TMatrix<double> c(3, 3);
    for (int k = 0; k < 9; ++k)
        c.GetData()[k] = 50;
    MultiplyFirstColumn3(a, b, c);
    const TMatrix<double> ab = a * b;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c(i, 0), ab(i, 0));
        EXPECT_EQ(c(i, 1), 50);
        EXPECT_EQ(c(i, 2), 50);
    }
}

TEST(MatrixProducts, TransformedConicHoldsThePreimagesOfItsPoints)
{
    // The unit circle carried by the inverse of a homography.
    TMatrix<double> circle(3, 3);
    const double unit[6] = {1, 1, 0, 0, 0, -1};
    ConicToMatrix(unit, circle);
    const TMatrix<double> map = Mat(3, 3, {2, 0.5, 1, -0.3, 1, 0, 0.1, 0.2, 1});
    TMatrix<double> carried(3, 3);
    TransformConicMatrix(circle, map, carried);
    EXPECT_TRUE(MatricesNear(carried, map.Transpose() * circle * map, 1e-15));
    const TMatrix<double> inverse = map.Inverse();
    for (double t : {0.0, 1.0, 2.5, 4.0}) {
        const Ccmplx onCircle(std::cos(t), std::sin(t));
        const Ccmplx pre = MapPoint(inverse, onCircle);
        EXPECT_NEAR(carried.BilinearForm(TMatrix<double>(&pre, 1), TMatrix<double>(&pre, 1)), 0, 1e-12);
    }
}

TEST(MatrixApplyHomography, FiniteImagesAndDirections)
{
    Ccmplx out;
    const TMatrix<double> affine = Mat(3, 3, {2, 0, 1, 0, 3, -1, 0, 0, 1});
    EXPECT_FALSE(ApplyHomography(affine, Ccmplx(1, 2), 0, out));
    EXPECT_TRUE(PointsNear(out, Ccmplx(3, 5), 0));

    EXPECT_TRUE(ApplyHomography(kIdentity, Ccmplx(4, -1), -1, out));
    EXPECT_TRUE(PointsNear(out, Ccmplx(4, -1), 0));

    // A point sent to the line at infinity gives its direction.
    const TMatrix<double> projective = Mat(3, 3, {1, 0, 0, 0, 1, 0, 1, 0, -2});
    EXPECT_TRUE(ApplyHomography(projective, Ccmplx(2, 5), 1, out));
    EXPECT_TRUE(PointsNear(out, Ccmplx(2, 5), 0));
    EXPECT_FALSE(ApplyHomography(projective, Ccmplx(4, 6), 1, out));
    EXPECT_TRUE(PointsNear(out, Ccmplx(2, 3), 1e-15));
}

struct FourPointCase {
    const char* name;
    Ccmplx p[4], q[4];
};

TEST(MatrixCorrespondences, HomographyCarriesFourPointsOntoFour)
{
    const FourPointCase cases[] = {
        {"identity", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"same points", {{2, 1}, {5, 0}, {3, 4}, {1, 3}}, {{2, 1}, {5, 0}, {3, 4}, {1, 3}}},
        {"square to quadrilateral", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{1, 1}, {4, 0}, {0, 3}, {5, 6}}},
        {"general", {{-1, -2}, {3, 0.5}, {0.5, 4}, {2, 2}}, {{10, 0}, {11, 3}, {8, 2}, {9.5, 1}}},
    };
    for (const FourPointCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMatrix<double> m(3, 3);
        EXPECT_TRUE(HomographyFromFourPoints(m, c.p, c.q, 0));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(PointsNear(MapPoint(m, c.p[i]), c.q[i], 1e-10));
        // Every scale factor is 1 when the points are their own targets.
        if (c.p[0] == c.q[0] && c.p[3] == c.q[3]) {
            EXPECT_TRUE(MatricesNear(m, kIdentity, 1e-12));
        }
    }
}

TEST(MatrixCorrespondences, FourthTargetAsADirection)
{
    const Ccmplx p[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const Ccmplx q[4] = {{0, 0}, {2, 0}, {0, 2}, {1, 1}}; // q3: the direction (1, 1)
    TMatrix<double> m(3, 3);
    EXPECT_TRUE(HomographyFromFourPoints(m, p, q, 1));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PointsNear(MapPoint(m, p[i]), q[i], 1e-12));
    Ccmplx direction;
    EXPECT_TRUE(ApplyHomography(m, p[3], 0, direction));
    EXPECT_NEAR(direction.x - direction.y, 0, 1e-12);
    EXPECT_GT(std::fabs(direction.x), 1e-3);
}

TEST(MatrixCorrespondences, AffinityOfTriangles)
{
    const Ccmplx p[3] = {{0, 0}, {2, 1}, {-1, 3}};
    const Ccmplx q[3] = {{5, 5}, {6, -1}, {2, 2}};
    TMatrix<double> m(3, 3);
    EXPECT_TRUE(AffineMapOfTriangles(m, p, q));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PointsNear(MapPoint(m, p[i]), q[i], 1e-12));
    EXPECT_TRUE(MatricesNear(Mat(1, 3, {m(2, 0), m(2, 1), m(2, 2)}), Mat(1, 3, {0, 0, 1}), 1e-12));

    EXPECT_TRUE(AffineMapOfTriangles(m, p, p));
    EXPECT_TRUE(MatricesNear(m, kIdentity, 1e-12));
}

TEST(MatrixCorrespondences, MapsHoldAtEveryFigureSize)
{
    // The same shapes, shrunk or grown and moved off the origin: the
    // determinant of a point matrix shrinks with the square of the size, so
    // a bound on it that ignored the size would refuse the small figures.
    const Ccmplx p[4] = {{0, 0}, {1, 0.2}, {0.3, 1}, {0.9, 0.8}};
    const Ccmplx q[4] = {{0.1, 0.1}, {1.2, 0}, {0, 0.7}, {1, 1.1}};
    for (const double size : {1e-3, 1.0, 1e4}) {
        for (const Ccmplx at : {Ccmplx(0, 0), Ccmplx(1000, -2000)}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << " at " << at.x << ", " << at.y);
            Ccmplx sp[4], sq[4];
            for (int i = 0; i < 4; ++i) {
                sp[i] = at + size * p[i];
                sq[i] = Ccmplx(at.y, at.x) + size * q[i];
            }
            // The affine image is as exact as coordinates of that reach. The
            // projective weight of a small figure far out is a difference of
            // terms reach / size times larger than itself, which the world
            // matrix cannot avoid.
            const double reach = at.Abs() + size;
            const double affineTol = 1e-12 * reach;
            const double projectiveTol = std::fmax(affineTol, 1e-15 * reach * reach / size);
            TMatrix<double> m(3, 3);
            ASSERT_TRUE(HomographyFromFourPoints(m, sp, sq, 0));
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(PointsNear(MapPoint(m, sp[i]), sq[i], projectiveTol)) << i;
            ASSERT_TRUE(AffineMapOfTriangles(m, sp, sq));
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(PointsNear(MapPoint(m, sp[i]), sq[i], affineTol)) << i;
        }
    }
}

TEST(MatrixCorrespondences, CollinearSourcesAreReported)
{
    const Ccmplx line[4] = {{0, 0}, {1, 1}, {3, 3}, {5, 1}};
    const Ccmplx good[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    TMatrix<double> m(3, 3);
    EXPECT_FALSE(AffineMapOfTriangles(m, line, good));
    EXPECT_FALSE(HomographyFromFourPoints(m, line, good, 0));
    EXPECT_FALSE(HomographyFromFourPoints(m, good, line, 0));
}

TEST(MatrixFrames, ProjectiveFrameTakesTheBasePoints)
{
    const Ccmplx p[4] = {{0, 0}, {4, 1}, {1, 3}, {2, 2}};
    TMatrix<double> m(3, 3);
    ProjectiveFrameMatrix(m, p);
    const double base[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int k = 0; k < 4; ++k) {
        double r[3];
        MultiplyMatrixVec3(m, base[k], r);
        EXPECT_TRUE(PointsNear(Ccmplx(r[0] / r[2], r[1] / r[2]), p[k], 1e-12));
    }
    // Conjugation in the frame is an involution.
    const Ccmplx x(1.5, 1.2);
    EXPECT_TRUE(PointsNear(ConjugatePoint(m, ConjugatePoint(m, x)), x, 1e-10));
}

TEST(MatrixFrames, IsogonalConjugatesOfTheTriangleCentres)
{
    const Ccmplx a(0, 0), b(6, 0), c(1, 4);
    const Ccmplx p[3] = {a, b, c};
    TMatrix<double> m(3, 3);
    TrilinearFrameMatrix(m, p);

    // The incentre is its own conjugate.
    const double la = b.Distance(c), lb = c.Distance(a), lc = a.Distance(b);
    const Ccmplx incentre = (1.0 / (la + lb + lc)) * (la * a + lb * b + lc * c);
    EXPECT_TRUE(PointsNear(ConjugatePoint(m, incentre), incentre, 1e-10));

    // The orthocentre and the circumcentre are conjugates.
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    auto sq = [](const Ccmplx& z) { return z.x * z.x + z.y * z.y; };
    const Ccmplx circumcentre((sq(a) * (b.y - c.y) + sq(b) * (c.y - a.y) + sq(c) * (a.y - b.y)) / d,
                              (sq(a) * (c.x - b.x) + sq(b) * (a.x - c.x) + sq(c) * (b.x - a.x)) / d);
    const Ccmplx orthocentre = a + b + c - 2.0 * circumcentre;
    EXPECT_TRUE(PointsNear(ConjugatePoint(m, orthocentre), circumcentre, 1e-10));
    EXPECT_TRUE(PointsNear(ConjugatePoint(m, circumcentre), orthocentre, 1e-10));
}

TEST(MatrixFrames, LineConjugationIsAnInvolution)
{
    const TMatrix<double> m = Mat(3, 3, {2, 0.5, 1, -0.3, 1, 0, 0.1, 0.2, 1});
    const double original[3] = {1, -2, 0.5};
    double v[3] = {original[0], original[1], original[2]};
    EXPECT_TRUE(ConjugateLine(m, v));
    EXPECT_GT(std::fabs(v[0] - original[0]) + std::fabs(v[1] - original[1]), 1e-3);
    EXPECT_TRUE(ConjugateLine(m, v));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(v[i], original[i], 1e-12);
}

TEST(MatrixInvert3, RegularMatricesAndTheResultHolders)
{
    const TMatrix<double> cases[] = {
        Mat(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}),
        Mat(3, 3, {0, 0, 1, 1, 0, 0, 0, 1, 0}),
        MakeRotationMatrix3(Ccmplx(3, -1), 1.1),
        Mat(3, 3, {1e-3, 2, 3, 4, 5e3, 6, 7, 8, 9}),
    };
    for (const TMatrix<double>& a : cases) {
        ASSERT_TRUE(InvertMatrix3(a));
        EXPECT_TRUE(MatricesNear(a * s_inverse3x3, kIdentity, 1e-12));
        EXPECT_TRUE(MatricesNear(s_adjugate3x3, a.Adjugate(), 1e-9));

        TMatrix<double> out(3, 3);
        ASSERT_TRUE(InvertMatrix3Into(a, out));
        EXPECT_TRUE(MatricesNear(out, s_inverse3x3, 0));
    }
    // Inverting the holder itself.
    CopyMatrix3(s_inverse3x3, Mat(3, 3, {2, 0, 0, 0, 4, 0, 0, 0, 8}));
    ASSERT_TRUE(InvertMatrix3(s_inverse3x3));
    EXPECT_EQ(Elements(s_inverse3x3), (std::vector<double>{0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}));
}

TEST(MatrixInvert3, NearZeroDeterminantsAreRefused)
{
    const Ccmplx collinear[3] = {{0, 0}, {1, 2}, {3, 6}};
    const TMatrix<double> cases[] = {
        TMatrix<double>(collinear, 3),
        Mat(3, 3, {1, 2, 3, 0, 0, 0, 4, 5, 6}),
        Mat(3, 3, {1, 1, 0, 1, 1 + 1e-9, 0, 0, 0, 1}), // det 1e-9: below s_eps
    };
    for (const TMatrix<double>& a : cases) {
        EXPECT_FALSE(InvertMatrix3(a));
        EXPECT_EQ(Elements(s_inverse3x3), Elements(a)); // the copy of the input stays

        TMatrix<double> out = Mat(3, 3, {9, 9, 9, 9, 9, 9, 9, 9, 9});
        EXPECT_FALSE(InvertMatrix3Into(a, out));
        EXPECT_EQ(Elements(out), std::vector<double>(9, 9.0));
    }
}

} // namespace
