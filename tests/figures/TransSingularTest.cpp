// The maps with singular points: inversions and Moebius maps with their
// exact images of lines and circles, and the projective maps of a matrix;
// degenerate values and poles give no image and store nothing that is not
// a number.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "core/MatrixElementaryMaps.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "figures/Point.h"
#include "figures/Trans.h"
#include "objects/ObjectFactory.h"
#include "objects/ShapeObj.h"
#include "support/FigureTest.h"
#include "PointExpect.h"

namespace {

class TransSingularTest : public kvltest::FigureTest {
protected:
    CTrans* Make(int kind, std::vector<CVnt> values)
    {
        CTrans* t = CreateTransform(kind, Ccmplx());
        EXPECT_NE(t, nullptr);
        CVec<CVnt> v;
        for (const CVnt& x : values)
            v.Add(x);
        t->SetParameters(static_cast<const CVec<CVnt>&>(v));
        m_owned.emplace_back(t);
        return t;
    }
    CTrans* Homography(const double rows[9])
    {
        CTrans* t = Make(kHomography, {});
        for (int k = 0; k < 9; ++k)
            t->m_matrix(k / 3, k % 3) = rows[k];
        return t;
    }
    CMyObj* NewWithPoints(int kind, const std::vector<Ccmplx>& pts)
    {
        CMyObj* obj = CreateObjectOfKind(kind, &pts[0], 0);
        auto* shape = dynamic_cast<CShapeObj*>(obj);
        if (shape != nullptr && shape->GetPointCount(0) < static_cast<int>(pts.size()))
            shape->NewPointArray(static_cast<int>(pts.size()));
        for (size_t i = 0; i < pts.size(); ++i)
            obj->SetPoint(static_cast<int>(i), pts[i]);
        obj->RecalcExtent();
        return AddToDocument(obj);
    }
    CMyObj* CopyOf(CMyObj* obj) { return AddToDocument(obj->Clone()); }
    // The image of a point object under t, from an image that starts at start.
    Ccmplx PointImage(CTrans* t, const Ccmplx& p, const Ccmplx& start = Ccmplx(7, 7), bool* mapped = nullptr)
    {
        CMyObj* source = NewWithPoints(kPoint, {p});
        CMyObj* image = NewWithPoints(kPoint, {start});
        const bool done = t->Map(source, &image, 1);
        if (mapped != nullptr)
            *mapped = done;
        return image->GetPoint(0, 0);
    }
    static double Radius(CMyObj* circle) { return circle->GetPoint(0, 0).Distance(circle->GetPoint(1, 0)); }
    void TearDown() override
    {
        m_owned.clear();
        kvltest::FigureTest::TearDown();
    }
    std::vector<std::unique_ptr<CTrans>> m_owned;
};

CVnt PointValue(double x, double y) { return CVnt(Ccmplx(x, y)); }

TEST_F(TransSingularTest, InversionMapsPointsAndLeavesTheCentreWhereItsImageWas)
{
    const struct {
        Ccmplx centre;
        double radius;
        Ccmplx p;
        Ccmplx expected;
    } cases[] = {
        {{0, 0}, 1, {2, 0}, {0.5, 0}},
        {{0, 0}, -1, {2, 0}, {-0.5, 0}},
        {{0, 0}, 2, {0, 1}, {0, 4}},
        {{1, 1}, 1, {2, 1}, {2, 1}},
        {{1, 1}, 3, {1, -2}, {1, -2}},
        {{0, 0}, 1, {3, 4}, {0.12, 0.16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        CTrans* t = Make(kInversion, {CVnt(c.centre), CVnt(c.radius)});
        EXPECT_NEAR_POINT(PointImage(t, c.p), c.expected);
    }
    CTrans* t = Make(kInversion, {PointValue(0, 0), CVnt(1.0)});
    bool mapped = true;
    EXPECT_EQ(PointImage(t, {0, 0}, {7, 7}, &mapped), Ccmplx(7, 7));
    EXPECT_FALSE(mapped);
    Ccmplx out(7, 7);
    t->Apply(Ccmplx(0, 0), &out, 1);
    EXPECT_EQ(out, Ccmplx(7, 7));
}

TEST_F(TransSingularTest, InversionTurnsLinesAndCirclesIntoLinesThroughThePoleOrCircles)
{
    CTrans* t = Make(kInversion, {PointValue(0, 0), CVnt(1.0)});
    // The circle about the centre with radius 2 keeps its centre, radius 1/2.
    CMyObj* about = NewWithPoints(kCircle, {{0, 0}, {2, 0}});
    CMyObj* image = CopyOf(about);
    ASSERT_TRUE(t->Map(about, &image, 1));
    EXPECT_EQ(image->m_kind, kCircle);
    EXPECT_NEAR_POINT(image->GetPoint(0, 0), Ccmplx(0, 0));
    EXPECT_NEAR(Radius(image), 0.5, 1e-9);

    // A circle through the centre becomes the line x = 1/2.
    CMyObj* through = NewWithPoints(kCircle, {{1, 0}, {2, 0}});
    image = CopyOf(through);
    ASSERT_TRUE(t->Map(through, &image, 1));
    EXPECT_EQ(image->m_kind, kLine);
    EXPECT_NEAR(image->GetPoint(0, 0).x, 0.5, 1e-9);
    EXPECT_NEAR(image->GetPoint(1, 0).x, 0.5, 1e-9);
    EXPECT_GT(image->GetPoint(0, 0).Distance(image->GetPoint(1, 0)), 0.1);

    // The line x = 1 becomes the circle on the diameter from O to (1, 0).
    CMyObj* line = NewWithPoints(kLine, {{1, -1}, {1, 2}});
    image = CopyOf(line);
    ASSERT_TRUE(t->Map(line, &image, 1));
    EXPECT_EQ(image->m_kind, kCircle);
    EXPECT_NEAR_POINT(image->GetPoint(0, 0), Ccmplx(0.5, 0));
    EXPECT_NEAR(Radius(image), 0.5, 1e-9);

    // A line through the centre stays a line through it, its half point and
    // four-fifths point mapped.
    CMyObj* radial = NewWithPoints(kLine, {{1, 1}, {3, 3}});
    image = CopyOf(radial);
    ASSERT_TRUE(t->Map(radial, &image, 1));
    EXPECT_EQ(image->m_kind, kLine);
    EXPECT_NEAR_POINT(image->GetPoint(0, 0), Ccmplx(0.25, 0.25));
    EXPECT_NEAR_POINT(image->GetPoint(1, 0), Ccmplx(1 / 5.2, 1 / 5.2));

    // A segment has no exact image: it is sampled.
    CMyObj* segment = NewWithPoints(kSegment, {{1, -1}, {1, 1}});
    image = CopyOf(segment);
    ASSERT_TRUE(t->Map(segment, &image, 1));
    EXPECT_EQ(image->m_kind, kMultiPolygon);
}

TEST_F(TransSingularTest, ACircleWhoseSampleImagesAreCollinearHasNoImage)
{
    // A circle of radius zero off the centre: its three samples coincide.
    CTrans* t = Make(kInversion, {PointValue(0, 0), CVnt(1.0)});
    CMyObj* dot = NewWithPoints(kCircle, {{2, 0}, {2, 0}});
    CMyObj* image = NewWithPoints(kCircle, {{5, 5}, {6, 5}});
    CMyObj* before = image;
    EXPECT_FALSE(t->Map(dot, &image, 1));
    EXPECT_EQ(image, before);
    EXPECT_EQ(image->GetPoint(0, 0), Ccmplx(5, 5));
    EXPECT_EQ(image->GetPoint(1, 0), Ccmplx(6, 5));
}

TEST_F(TransSingularTest, MoebiusMapsAndTheirDegenerateCoefficients)
{
    // z -> 1/z: the pole is 0.
    CTrans* inverse = Make(kMoebius, {PointValue(0, 0), PointValue(1, 0), PointValue(1, 0), PointValue(0, 0)});
    EXPECT_NEAR_POINT(PointImage(inverse, {2, 0}), Ccmplx(0.5, 0));
    EXPECT_NEAR_POINT(PointImage(inverse, {0, 1}), Ccmplx(0, -1));
    bool mapped = true;
    EXPECT_EQ(PointImage(inverse, {0, 0}, {7, 7}, &mapped), Ccmplx(7, 7));
    EXPECT_FALSE(mapped);
    EXPECT_EQ(dynamic_cast<CTransHyper*>(inverse)->m_pole, Ccmplx(0, 0));

    // a d - b c = 0: no map; the images stay as they were.
    CTrans* constant = Make(kMoebius, {PointValue(1, 0), PointValue(2, 0), PointValue(1, 0), PointValue(2, 0)});
    EXPECT_FALSE(constant->HasImage());
    EXPECT_EQ(PointImage(constant, {3, 1}, {7, 7}, &mapped), Ccmplx(7, 7));
    EXPECT_FALSE(mapped);
    CMyObj* circle = NewWithPoints(kCircle, {{0, 0}, {1, 0}});
    CMyObj* image = CopyOf(circle);
    EXPECT_FALSE(constant->Map(circle, &image, 1));
    EXPECT_EQ(image->m_kind, kCircle);

    // Coefficients that are not all points make no map either.
    CTrans* empty = Make(kMoebius, {});
    EXPECT_FALSE(empty->HasImage());
}

TEST_F(TransSingularTest, AnAffineMoebiusMapKeepsClassesAndAGeneralOneGivesPlainPolygons)
{
    // c = 0: z -> (1 + i) z + 1 keeps a circle a circle and a right triangle
    // of its kind.
    CTrans* affine = Make(kMoebius, {PointValue(1, 1), PointValue(1, 0), PointValue(0, 0), PointValue(1, 0)});
    CMyObj* circle = NewWithPoints(kCircle, {{0, 0}, {1, 0}});
    CMyObj* image = CopyOf(circle);
    ASSERT_TRUE(affine->Map(circle, &image, 1));
    EXPECT_EQ(image->m_kind, kCircle);
    EXPECT_NEAR_POINT(image->GetPoint(0, 0), Ccmplx(1, 0));
    EXPECT_NEAR_POINT(image->GetPoint(1, 0), Ccmplx(2, 1));

    // c != 0: the vertices of a triangle are mapped into a plain triangle;
    // a circle through the pole becomes a line.
    CTrans* general = Make(kMoebius, {PointValue(0, 0), PointValue(1, 0), PointValue(1, 0), PointValue(-1, 0)}); // 1 / (z - 1)
    CMyObj* triangle = NewWithPoints(kTriangle, {{2, 0}, {3, 0}, {2, 1}});
    image = CopyOf(triangle);
    ASSERT_TRUE(general->Map(triangle, &image, 1));
    EXPECT_EQ(image->m_kind, kTriangle);
    EXPECT_NEAR_POINT(image->GetPoint(0, 0), Ccmplx(1, 0));
    EXPECT_NEAR_POINT(image->GetPoint(1, 0), Ccmplx(0.5, 0));
    EXPECT_NEAR_POINT(image->GetPoint(2, 0), Ccmplx(0.5, -0.5));
    CMyObj* throughPole = NewWithPoints(kCircle, {{0, 0}, {1, 0}});
    image = CopyOf(throughPole);
    ASSERT_TRUE(general->Map(throughPole, &image, 1));
    EXPECT_EQ(image->m_kind, kLine);
}

TEST_F(TransSingularTest, AGeneralMoebiusMapGivesARegularPolygonAPlainClosedPolygonOfItsVertexImages)
{
    // 1 / (z - 1): the regular polygon is told before the triangle and
    // quadrilateral shapes, so three or four vertices give a closed polygon
    // too, and one whose outline passes through the pole is sampled.
    CTrans* general = Make(kMoebius, {PointValue(0, 0), PointValue(1, 0), PointValue(1, 0), PointValue(-1, 0)});
    const double h = std::sqrt(3.0) / 2;
    const struct {
        std::vector<Ccmplx> vertices;
        bool throughPole;
    } cases[] = {
        {{{2, 0}, {3, 0}, {2.5, h}}, false},
        {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}, false},
        {{{2, 0}, {3, 0}, {3.5, h}, {3, 2 * h}, {2, 2 * h}, {1.5, h}}, false},
        {{{0.5, 0}, {1.5, 0}, {1, h}}, true},
        {{{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertices.size() << " vertices" << (c.throughPole ? " through the pole" : ""));
        CMyObj* polygon = NewWithPoints(kRegPolygon, c.vertices);
        ASSERT_EQ(polygon->m_kind, kRegPolygon);
        auto* shape = dynamic_cast<CShapeObj*>(polygon);
        ASSERT_NE(shape, nullptr);
        shape->NewPointArray(static_cast<int>(c.vertices.size()));
        for (size_t i = 0; i < c.vertices.size(); ++i)
            polygon->SetPoint(static_cast<int>(i), c.vertices[i]);
        polygon->RecalcExtent();
        CMyObj* image = CopyOf(polygon);
        ASSERT_TRUE(general->Map(polygon, &image, 1));
        if (c.throughPole) {
            EXPECT_NE(image->m_kind, kCloPoly);
            EXPECT_NE(image->m_kind, kTriangle);
            EXPECT_NE(image->m_kind, kQuadrangle);
            continue;
        }
        ASSERT_EQ(image->m_kind, kCloPoly);
        ASSERT_EQ(image->GetPointCount(0), static_cast<int>(c.vertices.size()));
        for (size_t i = 0; i < c.vertices.size(); ++i) {
            const Ccmplx z = c.vertices[i];
            const Ccmplx expected = Ccmplx(1, 0) / (z - Ccmplx(1, 0));
            EXPECT_NEAR_POINT(image->GetPoint(static_cast<int>(i), 0), expected);
        }
    }
}

TEST_F(TransSingularTest, ComplexQuadraticRoots)
{
    const struct {
        Ccmplx coef[3];
        int count;
        Ccmplx roots[2];
    } cases[] = {
        {{{1, 0}, {0, 0}, {-1, 0}}, 2, {{1, 0}, {-1, 0}}},
        {{{1, 0}, {0, 0}, {1, 0}}, 2, {{0, 1}, {0, -1}}},
        {{{1, 0}, {-2, 0}, {1, 0}}, 1, {{1, 0}, {1, 0}}},
        {{{2, 0}, {-6, 0}, {4, 0}}, 2, {{2, 0}, {1, 0}}},
        {{{0, 0}, {1, 0}, {1, 0}}, 0, {{9, 9}, {9, 9}}},
        {{{NAN, 0}, {1, 0}, {1, 0}}, 0, {{9, 9}, {9, 9}}},
        // A fixed point of a map of size 1e4: the coefficients c, c z and
        // c z^2 are far apart, and the root is there all the same.
        {{{1, 0}, {2e4, 0}, {1e8, 0}}, 1, {{-1e4, 0}, {-1e4, 0}}},
        // Two roots 2^-9 apart, 400 from the origin (every number exact):
        // two, not one.
        {{{1, 0}, {-825.001953125, 0}, {412.5 * 412.501953125, 0}}, 2, {{412.501953125, 0}, {412.5, 0}}},
    };
    for (const auto& c : cases) {
        Ccmplx out[2] = {{9, 9}, {9, 9}};
        EXPECT_EQ(SolveComplexQuadratic(c.coef, out), c.count);
        EXPECT_NEAR_POINT(out[0], c.roots[0]);
        EXPECT_NEAR_POINT(out[1], c.roots[1]);
    }
}

TEST_F(TransSingularTest, AHomographyStartsAsTheIdentityAndMapsThroughItsMatrix)
{
    CTrans* fresh = Make(kHomography, {});
    EXPECT_NEAR_POINT(PointImage(fresh, {3, 4}), Ccmplx(3, 4));

    // An affinity (third row 0, 0, 1) has no singular point.
    const double affine[9] = {2, 0, 1, 0, 3, 0, 0, 0, 1};
    CTrans* scale = Homography(affine);
    EXPECT_FALSE(dynamic_cast<CTranSingular*>(scale)->IsSingular(Ccmplx(100, -50)));
    EXPECT_NEAR_POINT(PointImage(scale, {1, 1}), Ccmplx(3, 3));

    // (x, y) -> (x, y) / x: the line x = 0 goes to infinity.
    const double central[9] = {1, 0, 0, 0, 1, 0, 1, 0, 0};
    CTrans* t = Homography(central);
    EXPECT_NEAR_POINT(PointImage(t, {2, 4}), Ccmplx(1, 2));
    bool mapped = true;
    EXPECT_EQ(PointImage(t, {0, 3}, {7, 7}, &mapped), Ccmplx(7, 7));
    EXPECT_FALSE(mapped);
    // A direction (flag -1) is mapped undivided where its image is at infinity.
    Ccmplx direction;
    t->Apply(Ccmplx(0, 1), &direction, -1);
    EXPECT_NEAR_POINT(direction, Ccmplx(0, 1));

    // A segment keeps its class, and with a singular end its old image.
    CMyObj* segment = NewWithPoints(kSegment, {{1, 1}, {2, 4}});
    CMyObj* image = CopyOf(segment);
    ASSERT_TRUE(t->Map(segment, &image, 1));
    EXPECT_EQ(image->m_kind, kSegment);
    EXPECT_NEAR_POINT(image->GetPoint(1, 0), Ccmplx(1, 2));
    CMyObj* crossing = NewWithPoints(kSegment, {{0, 1}, {2, 4}});
    CMyObj* old = NewWithPoints(kSegment, {{5, 5}, {6, 6}});
    EXPECT_FALSE(t->Map(crossing, &old, 1));
    EXPECT_EQ(old->GetPoint(0, 0), Ccmplx(5, 5));

    // A right triangle becomes a plain triangle of the mapped vertices.
    CMyObj* right = NewWithPoints(kTriangle, {{1, 0}, {2, 0}, {1, 1}});
    image = CopyOf(right);
    ASSERT_TRUE(scale->Map(right, &image, 1));
    EXPECT_EQ(image->m_kind, kTriangle);
    EXPECT_NEAR_POINT(image->GetPoint(2, 0), Ccmplx(3, 3));
}

TEST_F(TransSingularTest, AHomographyMapsACircleToAConic)
{
    const double stretch[9] = {2, 0, 0, 0, 1, 0, 0, 0, 1};
    CTrans* t = Homography(stretch);
    CMyObj* circle = NewWithPoints(kCircle, {{0, 0}, {1, 0}});
    CMyObj* image = CopyOf(circle);
    ASSERT_TRUE(t->Map(circle, &image, 1));
    auto* conic = dynamic_cast<CConic*>(image);
    ASSERT_NE(conic, nullptr);
    EXPECT_EQ(image->m_kind, kEllipse);
    const Ccmplx on[3] = {{2, 0}, {0, 1}, {-2, 0}};
    EXPECT_TRUE(conic->ContainsPoints(on, 3));
}

TEST_F(TransSingularTest, AMatrixThatIsNotThreeByThreeOrNotFiniteMapsNothing)
{
    CTrans* t = Make(kHomography, {});
    t->m_matrix = TMatrix<double>(2, 2);
    EXPECT_FALSE(t->HasImage());
    Ccmplx out(7, 7);
    t->Apply(Ccmplx(1, 1), &out, 1);
    EXPECT_EQ(out, Ccmplx(7, 7));
    const double broken[9] = {NAN, 0, 0, 0, 1, 0, 0, 0, 1};
    CTrans* u = Homography(broken);
    bool mapped = true;
    EXPECT_EQ(PointImage(u, {1, 1}, {7, 7}, &mapped), Ccmplx(7, 7));
    EXPECT_FALSE(mapped);
}

TEST_F(TransSingularTest, MatrixParametersSetTheEntriesOrTheLabelStyle)
{
    CTrans* t = Make(kHomography, {});
    CVec<CVnt> nine;
    for (int k = 0; k < 9; ++k)
        nine.Add(CVnt(static_cast<double>(k)));
    t->SetMatrixParameters(nine);
    EXPECT_EQ(t->m_matrix(2, 1), 7.0);

    CVec<CVnt> one;
    one.Add(CVnt(5.0));
    t->SetMatrixParameters(one);
    EXPECT_EQ(t->m_matrix(0, 0), 0.0);

    CVec<CVnt> shortRow;
    shortRow.Add(CVnt(1.0));
    shortRow.Add(CVnt(2.0));
    t->SetMatrixParameters(shortRow);
    EXPECT_EQ(t->m_matrix(0, 1), 2.0);
    EXPECT_EQ(t->m_matrix(2, 2), 0.0);

    CVec<CVnt> style;
    style.Add(CVnt(CString("Arial")));
    style.Add(CVnt(30));
    t->SetMatrixParameters(style);
    EXPECT_EQ(t->m_matrix(0, 1), 2.0);
}

} // namespace
