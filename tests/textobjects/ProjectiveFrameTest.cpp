// The matrices of a projective frame, from point, line and triangle masters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "core/MatrixProjective.h"
#include "objects/ShapeObj.h"
#include "support/ShapeBuilder.h"
#include "textobjects/ProjectiveFrame.h"

namespace {

using kvltest::MakeShape;

// Checks how the masters of a projective frame become its matrices. The tests collect point, line
// and triangle objects in a list, then either load and solve a ProjectiveFrame directly or let
// ComputeProjectiveFrame write its results into a parameter vector. In that vector slots 0 to 2
// hold the base columns, 3 the unit point, 4 the inverse and 5 the frame. The shapes are owned
// here while the list holds bare pointers to them, so this struct must outlive each use of its
// list.
struct FrameMasters {
    std::vector<std::unique_ptr<CShapeObj>> owned;
    CMyObjList list;

    void Add(int kind, const std::vector<Ccmplx>& pts)
    {
        owned.push_back(MakeShape<CShapeObj>(kind, pts));
        // Growth of the vector moves only the unique_ptrs, not the shapes, so pointers already in
        // the list stay valid.
        list.AddTail(owned.back().get());
    }
    void Point(const Ccmplx& p) { Add(kPoint, {p}); }
};

// The parameters as the builder of a base makes them: column matrices, then
// two 3 x 3 matrices.
CVec<CVnt> BaseParameters()
{
    CVec<CVnt> params;
    for (int k = 0; k < 4; ++k)
        params.Add(CVnt(TMatrix<double>(3, 1)));
    // The type of the second argument picks the constructor: the int 1 above makes a 3 x 1 column,
    // the double 1.0 here a 3 x 3 matrix.
    params.Add(CVnt(TMatrix<double>(3, 1.0)));
    params.Add(CVnt(TMatrix<double>(3, 1.0)));
    return params;
}

// Multiplies the homogeneous point (x, y, w) by m and divides by the third coordinate, which must
// not be zero. With the unit square's frame, (1, 1, 1) gives X = 1, Y = 1, W = -1 + 1 + 1 = 1,
// hence the unit point (1, 1).
Ccmplx FrameImage(const TMatrix<double>& m, double x, double y, double w)
{
    const double X = m(0, 0) * x + m(0, 1) * y + m(0, 2) * w;
    const double Y = m(1, 0) * x + m(1, 1) * y + m(1, 2) * w;
    const double W = m(2, 0) * x + m(2, 1) * y + m(2, 2) * w;
    return {X / W, Y / W};
}

TEST(ProjectiveFrame, UnitSquareGivesItsWeightsAndFrame)
{
    FrameMasters m;
    for (const Ccmplx& p : {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(0, 1), Ccmplx(1, 1)})
        m.Point(p);
    ProjectiveFrame f;
    LoadProjectiveFramePoints(m.list, f);
    ASSERT_TRUE(SolveProjectiveFrame(f));
    // The weights solve base * w = unit: the rows give w1 = 1, w2 = 1 and w0 + w1 + w2 = 1, so w0
    // = -1. Each base column times its weight is a column of the frame.
    const double w[3] = {-1, 1, 1};
    const double P[3][3] = {{0, 1, 0}, {0, 0, 1}, {-1, 1, 1}}; // columns (0,0,-1), (1,0,1), (0,1,1)
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(f.weightVector(i, 0), w[i], 1e-12);
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(f.frame(i, j), P[i][j], 1e-12) << i << "," << j;
    }
}

// The frame takes the standard frame to the base and unit points, and its
// inverse undoes it, at every size and far from the origin.
TEST(ProjectiveFrame, MapsTheStandardFrameToItsPointsAtEverySize)
{
    for (const double size : {1e-3, 1.0, 1e4})
        for (const Ccmplx& at : {Ccmplx(0, 0), Ccmplx(-37.5, 1200)}) {
            const Ccmplx base[4] = {at + size * Ccmplx(0.1, 0.2), at + size * Ccmplx(1.3, -0.4),
                                    at + size * Ccmplx(0.4, 1.7), at + size * Ccmplx(0.7, 0.6)};
            FrameMasters m;
            for (const Ccmplx& p : base)
                m.Point(p);
            CVec<CVnt> params = BaseParameters();
            ASSERT_TRUE(ComputeProjectiveFrame(m.list, params)) << size;
            const TMatrix<double>& P = *params[5].GetMatrix();
            const TMatrix<double>& Pinv = *params[4].GetMatrix();
            // Rounding errors grow with the coordinates, so the tolerance does too: size 1e4 at
            // (-37.5, 1200) allows about 1.1e-5.
            const double tolerance = 1e-9 * (size + std::abs(at.x) + std::abs(at.y));
            // The three unit vectors must land on the base points and (1, 1, 1) on the unit point.
            const double standard[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
            for (int k = 0; k < 4; ++k) {
                const Ccmplx image = FrameImage(P, standard[k][0], standard[k][1], standard[k][2]);
                EXPECT_NEAR(image.x, base[k].x, tolerance) << size << " point " << k;
                EXPECT_NEAR(image.y, base[k].y, tolerance) << size << " point " << k;
            }
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR((*params[i].GetMatrix())(0, 0), base[i].x, tolerance);
                EXPECT_NEAR((*params[i].GetMatrix())(2, 0), 1.0, 1e-12);
                // Entry (i, j) of inverse times frame, which must be the identity matrix.
                for (int j = 0; j < 3; ++j) {
                    double sum = 0.0;
                    for (int k = 0; k < 3; ++k)
                        sum += Pinv(i, k) * P(k, j);
                    EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-8) << size;
                }
            }
            EXPECT_NEAR((*params[3].GetMatrix())(1, 0), base[3].y, tolerance);
        }
}

// The line takes the place of the second base point. Its column is the difference of its two
// points, (5, 1) - (1, -2) = (4, 3), with third coordinate 0 for a direction, where a finite point
// has 1.
TEST(ProjectiveFrame, ALineEntersAsItsPointAtInfinity)
{
    FrameMasters m;
    m.Point({2, 3});
    m.Add(kLine, {{5, 1}, {1, -2}});
    m.Point({0, 4});
    m.Point({1, 1});
    ProjectiveFrame f;
    LoadProjectiveFramePoints(m.list, f);
    EXPECT_DOUBLE_EQ(f.base(0, 1), 4.0);
    EXPECT_DOUBLE_EQ(f.base(1, 1), 3.0);
    EXPECT_DOUBLE_EQ(f.base(2, 1), 0.0);
    EXPECT_DOUBLE_EQ(f.base(2, 0), 1.0);
}

TEST(ProjectiveFrame, TheLastOfManyPointsIsTheUnitPointAndATriangleGivesTheBase)
{
    FrameMasters many;
    for (const Ccmplx& p : {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(0, 1), Ccmplx(5, 5), Ccmplx(0.25, 0.5)})
        many.Point(p);
    ProjectiveFrame f;
    LoadProjectiveFramePoints(many.list, f);
    // The unit point is the fifth point (0.25, 0.5), not the fourth (5, 5).
    EXPECT_DOUBLE_EQ(f.unit(0, 0), 0.25);
    EXPECT_DOUBLE_EQ(f.unit(1, 0), 0.5);

    FrameMasters triangle;
    triangle.Add(kTriangle, {{1, 1}, {4, 1}, {1, 5}});
    triangle.Point({2, 2});
    ProjectiveFrame g;
    LoadProjectiveFramePoints(triangle.list, g);
    // Column k of the base is corner k of the triangle: 4 is the x of the second corner, 5 the y
    // of the third. The one point after it becomes the unit point.
    EXPECT_DOUBLE_EQ(g.base(0, 1), 4.0);
    EXPECT_DOUBLE_EQ(g.base(1, 2), 5.0);
    EXPECT_DOUBLE_EQ(g.unit(0, 0), 2.0);
    EXPECT_DOUBLE_EQ(g.unit(2, 0), 1.0);
}

// A singular frame leaves the parameters at the last complete frame, never
// with half of a new one or a stale inverse.
TEST(ProjectiveFrame, ASingularFrameKeepsTheLastCompleteOne)
{
    FrameMasters good;
    for (const Ccmplx& p : {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(0, 1), Ccmplx(1, 1)})
        good.Point(p);
    CVec<CVnt> params = BaseParameters();
    ASSERT_TRUE(ComputeProjectiveFrame(good.list, params));
    // A copy, not a reference, since the failing calls below get the same params.
    const TMatrix<double> before = *params[5].GetMatrix();

    struct Case {
        const char* what;
        std::vector<Ccmplx> points;
    };
    // The two cases fail at different stages. Collinear base points make the base matrix itself
    // singular. In the second the base is invertible, but the unit point (0.5, 0) gives weights
    // 0.5, 0.5, 0, so the frame's third column vanishes.
    const Case cases[] = {
        {"collinear base points", {{0, 0}, {1, 1}, {2, 2}, {1, 0}}},
        {"unit point on a side", {{0, 0}, {1, 0}, {0, 1}, {0.5, 0}}},
    };
    for (const Case& c : cases) {
        FrameMasters bad;
        for (const Ccmplx& p : c.points)
            bad.Point(p);
        EXPECT_FALSE(ComputeProjectiveFrame(bad.list, params)) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ((*params[0].GetMatrix())(i, 0), i == 2 ? 1.0 : 0.0) << c.what;
            for (int j = 0; j < 3; ++j)
                EXPECT_DOUBLE_EQ((*params[5].GetMatrix())(i, j), before(i, j)) << c.what;
        }
    }
    // A failure must not append slots to an empty vector either.
    CVec<CVnt> none;
    FrameMasters bad;
    for (const Ccmplx& p : {Ccmplx(0, 0), Ccmplx(1, 1), Ccmplx(2, 2), Ccmplx(1, 0)})
        bad.Point(p);
    EXPECT_FALSE(ComputeProjectiveFrame(bad.list, none));
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(ProjectiveFrame, MissingParametersAreAppended)
{
    FrameMasters m;
    for (const Ccmplx& p : {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(0, 1), Ccmplx(1, 1)})
        m.Point(p);
    CVec<CVnt> params;
    ASSERT_TRUE(ComputeProjectiveFrame(m.list, params));
    ASSERT_EQ(params.GetSize(), 6);
    // Slots 0 to 3 are not filled in when they were missing: slot 0 is there only to bring the
    // matrices to their places 4 and 5.
    EXPECT_EQ(params[0].GetType(), vntEmpty);
    ASSERT_NE(params[5].GetMatrix(), nullptr);
    EXPECT_DOUBLE_EQ((*params[5].GetMatrix())(2, 0), -1.0);
}

} // namespace
