// Mapping figures through transformations: the maps of the whole plane,
// their inverse matrices, the one mapping entry with its class changes and
// the refusals of maps without an image.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "core/MatrixElementaryMaps.h"
#include "figures/Arc.h"
#include "figures/Conic.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/Trans.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "support/FigureTest.h"
#include "core/Cmplx.h"
#include "PointExpect.h"

namespace {


// A map of the plane that has no image on the unit disc.
class PunchedShift : public CTranSingular {
public:
    // The comparison is strict, so points at distance exactly 1 from the origin still have an
    // image.
    bool IsSingular(const Ccmplx& p) const override { return p.Abs() < 1; }
    void Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/) override { *out = in + Ccmplx(1, 0); }
};

class TransMapTest : public kvltest::FigureTest {
protected:
    // Creates a map and sets its parameters in the order given, for example centre, angle and
    // ratio for a similarity. The fixture owns the map, so the returned pointer is good until
    // TearDown and must not be deleted by a test.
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
    // Creates the object at the first point, enlarges the point array if it is too short and sets
    // all points, so pts must not be empty. The extent is recalculated after the last point, since
    // one computed earlier would belong to other points.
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
    // Map needs an existing image object to write to. A copy gives it one of the same class, which
    // it can either update or exchange for another object.
    CMyObj* CopyOf(CMyObj* obj) { return AddToDocument(obj->Clone()); }
    void TearDown() override
    {
        // The maps are deleted before the base class takes down its part, so they go while the
        // surroundings they were made in still exist.
        m_owned.clear();
        kvltest::FigureTest::TearDown();
    }
    std::vector<std::unique_ptr<CTrans>> m_owned;
};

CVnt P(double x, double y) { return CVnt(Ccmplx(x, y)); }

// Uses the upper two rows and does not divide by the third coordinate. That is right for matrices
// whose last row is (0, 0, 1), as with the maps of this test.
Ccmplx ThroughMatrix(const TMatrix<double>& m, const Ccmplx& p)
{
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2), m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2)};
}

TEST_F(TransMapTest, EachMapOfThePlaneMovesPointsAndItsMatrixUndoesIt)
{
    // Each row gives a kind, its parameters, a point and its image. The rotation turns (2, 0)
    // about (1, 0): the difference (1, 0) becomes (0, 1), so the image is (1, 1). The homothety
    // triples the difference (1, 1) from (1, 0) and arrives at (4, 3).
    const struct {
        int kind;
        std::vector<CVnt> values;
        Ccmplx in, out;
    } cases[] = {
        {kTranslation, {P(2, -1)}, {1, 1}, {3, 0}},
        {kRotation, {P(1, 0), CVnt(kPi / 2)}, {2, 0}, {1, 1}},
        {kReflexion, {P(0, 1), P(1, 1)}, {3, 4}, {3, -2}},
        {kSymmetry, {P(1, 1)}, {3, 2}, {-1, 0}},
        {kHomothety, {P(1, 0), CVnt(3.0)}, {2, 1}, {4, 3}},
        {kSimilarity, {P(0, 0), CVnt(kPi / 2), CVnt(2.0)}, {1, 0}, {0, 2}},
    };
    for (const auto& c : cases) {
        CTrans* t = Make(c.kind, c.values);
        SCOPED_TRACE(t->GetRuntimeClass()->m_className);
        Ccmplx out;
        t->Apply(c.in, &out, 1);
        EXPECT_NEAR_POINT(out, c.out);
        EXPECT_TRUE(IsSimilarityTransform(t));
        // The matrix is overwritten first, so what is checked afterwards must come from
        // UpdateFromParameters and not from the earlier setting of the parameters.
        t->m_matrix = MakeScalarMatrix3(1.0);
        t->UpdateFromParameters();
        // The matrix holds the inverse map: it takes the image back to the source, for the
        // translation by (2, -1) from (3, 0) to (1, 1). That is the direction needed to carry an
        // equation along, because a point lies on the image when its source lies on the original.
        EXPECT_NEAR_POINT(ThroughMatrix(t->m_matrix, c.out), c.in);
        EXPECT_DOUBLE_EQ(t->m_matrix(2, 2), 1.0);
    }
}

TEST_F(TransMapTest, SimilarityStartsAsATurnOfOneRadianAndHalfTurnsAgree)
{
    CTrans* fresh = Make(kSimilarity, {P(0, 0), CVnt(1.0), CVnt(1.0)});
    // This map gets no parameters, so it shows the values it was created with. It belongs to the
    // test itself and not to the fixture's list.
    std::unique_ptr<CTrans> factoryMade(CreateTransform(kSimilarity, Ccmplx()));
    Ccmplx a, b;
    fresh->Apply({1, 0}, &a, 1);
    factoryMade->Apply({1, 0}, &b, 1);
    // A turn of one radian about the origin takes (1, 0) to about (0.540, 0.841). Its agreement
    // with the map above also shows a starting ratio of 1.
    EXPECT_NEAR_POINT(b, Ccmplx(std::cos(1.0), std::sin(1.0)));
    EXPECT_NEAR_POINT(a, b);

    // A ratio of -1 and a half turn about the same centre are one map: both send (5, -3) to 2 *
    // (2, 1) - (5, -3) = (-1, 5). The centre (2, 1) is among the tested points because it must
    // stay where it is.
    CTrans* minusOne = Make(kHomothety, {P(2, 1), CVnt(-1.0)});
    CTrans* half = Make(kSymmetry, {P(2, 1)});
    for (const Ccmplx p : {Ccmplx(0, 0), Ccmplx(5, -3), Ccmplx(2, 1)}) {
        minusOne->Apply(p, &a, 1);
        half->Apply(p, &b, 1);
        EXPECT_NEAR_POINT(a, b);
    }
    // An inversion does not keep shapes, so it is no similarity; a null map is answered with false
    // as well.
    EXPECT_FALSE(IsSimilarityTransform(Make(kInversion, {})));
    EXPECT_FALSE(IsSimilarityTransform(nullptr));
}

TEST_F(TransMapTest, CircleUnderARotationStaysACircle)
{
    CMyObj* circle = NewWithPoints(kCircle, {{1, 0}, {3, 0}});
    CMyObj* image = CopyOf(circle);
    CTrans* turn = Make(kRotation, {P(0, 0), CVnt(kPi / 2)});
    // The image is passed by address because Map may exchange the object. A similarity keeps a
    // circle a circle, so mapping its centre and circle point is enough.
    ASSERT_TRUE(turn->Map(circle, &image, 1));
    EXPECT_EQ(image->m_kind, kCircle);
    EXPECT_NEAR_POINT(image->GetPoint(0, 0), Ccmplx(0, 1));
    EXPECT_NEAR_POINT(image->GetPoint(1, 0), Ccmplx(0, 3));
}

TEST_F(TransMapTest, LocusUnderATranslationBecomesAMultiPolygonWithTheSamePieces)
{
    const Ccmplx origin;
    auto* locus = static_cast<CMultiPoly*>(CreateObjectOfKind(kMultiPolygon, &origin, 0));
    const Ccmplx a[3] = {{0, 0}, {1, 0}, {2, 1}}, b[2] = {{5, 5}, {6, 5}};
    locus->AddCompoFromPoints(a, 3, 0);
    locus->AddCompoFromPoints(b, 2, 1);
    // The kind is changed after the pieces are in place. The class stays CMultiPoly, so the test
    // covers a change of kind between source and image within one class.
    locus->m_kind = kGeoLocus;
    AddToDocument(locus);
    CMyObj* image = CopyOf(locus);
    // Keeps the address of the first image, since Map writes a new one into image. It serves for
    // comparison and for the search in the document and is not dereferenced.
    CMyObj* const before = image;
    CTrans* shift = Make(kTranslation, {P(1, 2)});
    ASSERT_TRUE(shift->Map(locus, &image, 1));
    EXPECT_NE(image, before);
    // The new object must take the place of the old one in the document. If both stayed, the
    // figure would be drawn twice; if neither did, the image would be lost.
    EXPECT_TRUE(m_doc->ContainsObject(image));
    EXPECT_FALSE(m_doc->ContainsObject(before));
    auto* curve = dynamic_cast<CMultiPoly*>(image);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_kind, kMultiPolygon);
    ASSERT_EQ(curve->GetCompoCount(), 2);
    ASSERT_EQ(curve->GetCompo(0)->m_count, 3);
    ASSERT_EQ(curve->GetCompo(1)->m_count, 2);
    // The last points of the pieces are checked: (2, 1) + (1, 2) = (3, 3) and (6, 5) + (1, 2) =
    // (7, 7).
    EXPECT_NEAR_POINT(curve->GetCompo(0)->m_points[2], Ccmplx(3, 3));
    EXPECT_NEAR_POINT(curve->GetCompo(1)->m_points[1], Ccmplx(7, 7));
}

TEST_F(TransMapTest, EveryPieceOfAnImageCurveFollowsTheMap)
{
    // The image of a locus is a plain multi-component curve; its own image
    // moves all its pieces, at every size and away from the origin.
    const Ccmplx origin;
    for (const double s : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(s);
        // The place grows with the size: for s = 1e4 the figure starts at (-60000, 90000). A
        // mistake in handling the centre of the rotation shows far more clearly there than at the
        // origin.
        const Ccmplx o(-6 * s, 9 * s);
        auto* curve = static_cast<CMultiPoly*>(CreateObjectOfKind(kMultiPolygon, &origin, 0));
        const Ccmplx a[3] = {o, o + s * Ccmplx(1, 0), o + s * Ccmplx(2, 1)};
        const Ccmplx b[2] = {o + s * Ccmplx(5, 5), o + s * Ccmplx(6, 5)};
        curve->AddCompoFromPoints(a, 3, 0);
        curve->AddCompoFromPoints(b, 2, 1);
        AddToDocument(curve);
        CMyObj* image = CopyOf(curve);
        CTrans* turn = Make(kRotation, {P(o.x + s, o.y - s), CVnt(0.8)});
        ASSERT_TRUE(turn->Map(curve, &image, 1));
        auto* mapped = dynamic_cast<CMultiPoly*>(image);
        ASSERT_NE(mapped, nullptr);
        ASSERT_EQ(mapped->GetCompoCount(), 2);
        for (int c = 0; c < 2; ++c) {
            ASSERT_EQ(mapped->GetCompo(c)->m_count, curve->GetCompo(c)->m_count);
            for (int i = 0; i < curve->GetCompo(c)->m_count; ++i) {
                Ccmplx q;
                turn->Apply(curve->GetCompo(c)->m_points[i], &q, 1);
                // Apply on the source point gives the expected place, and the tolerance follows
                // the size: 1e-12 for s = 1e-3 and 1e-5 for s = 1e4. A fixed one would be too
                // loose for the small curve or too tight for the large one.
                EXPECT_LT(mapped->GetCompo(c)->m_points[i].Distance(q), 1e-9 * s) << c << " " << i;
            }
        }
    }
}

TEST_F(TransMapTest, APairOfLinesTakesItsLinesAndItsEquationThroughTheMap)
{
    for (const double s : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(s);
        const Ccmplx o(4 * s, -7 * s);
        auto* conic = dynamic_cast<CConic*>(NewWithPoints(kEllipse, {o}));
        ASSERT_NE(conic, nullptr);
        // Three points on one line, two on another: a pair of lines.
        const Ccmplx on[5] = {o, o + s * Ccmplx(2, 0), o + s * Ccmplx(5, 0), o + s * Ccmplx(0, 5), o + s * Ccmplx(0, 7)};
        CConic* lines = conic->SetThroughFivePoints(on);
        // Points on two lines turn the conic into a degenerate one, which can be a new object. In
        // that case it has to replace the first one in the document before it is copied and
        // mapped.
        if (lines != conic)
            ReplaceObject(conic, lines);
        ASSERT_EQ(lines->m_kind, kConicDegenerate);
        CMyObj* image = CopyOf(lines);
        const struct {
            int kind;
            std::vector<CVnt> values;
        } maps[] = {
            {kTranslation, {P(3 * s, 4 * s)}},
            {kRotation, {P(o.x + s, o.y + 2 * s), CVnt(1.1)}},
            {kReflexion, {P(o.x - s, o.y), P(o.x + 2 * s, o.y + 3 * s)}},
            {kSimilarity, {P(o.x, o.y + s), CVnt(-0.6), CVnt(2.5)}},
        };
        // The same image object serves all four maps, while the source stays as it was. Each round
        // must therefore overwrite what the previous map left behind.
        for (const auto& m : maps) {
            CTrans* t = Make(m.kind, m.values);
            SCOPED_TRACE(t->GetRuntimeClass()->m_className);
            ASSERT_TRUE(t->Map(lines, &image, 1));
            auto* mapped = dynamic_cast<CConicDege*>(image);
            ASSERT_NE(mapped, nullptr);
            // A similarity keeps crossing lines crossing and parallel lines parallel, so the sort
            // of degenerate conic may not change.
            EXPECT_EQ(mapped->m_degeKind, static_cast<CConicDege*>(lines)->m_degeKind);
            const TMatrix<double>& e = *mapped->GetMatrix();
            // The crossing on[0] is left out: the gradient vanishes there.
            for (const Ccmplx& p : {on[1], on[2], on[3], on[4]}) {
                Ccmplx q;
                t->Apply(p, &q, 1);
                // The equation's value over its gradient: the distance of the
                // image point from the image lines, near enough.
                const double v[3] = {q.x, q.y, 1};
                double value = 0, gx = 0, gy = 0;
                for (int i = 0; i < 3; ++i) {
                    // These are the partial derivatives of the value summed below. The factor 2
                    // holds because the matrix of a conic is symmetric.
                    gx += 2 * e(0, i) * v[i];
                    gy += 2 * e(1, i) * v[i];
                    for (int j = 0; j < 3; ++j)
                        value += v[i] * e(i, j) * v[j];
                }
                const double g = std::hypot(gx, gy);
                // Dividing by the gradient makes the result a length and cancels any factor of the
                // equation. For the pair x * y = 0 the point (5, d) has the value 5d and a
                // gradient of about 5, which gives d. If the gradient is zero the plain value is
                // taken, to avoid a division by zero.
                EXPECT_LT(g > 0 ? std::fabs(value) / g : std::fabs(value), 1e-7 * s) << q.x << " " << q.y;
            }
        }
    }
}

TEST_F(TransMapTest, ConicUnderASimilarityPassesThroughTheImagesOfItsPoints)
{
    auto* conic = dynamic_cast<CConic*>(NewWithPoints(kEllipse, {{0, 0}}));
    ASSERT_NE(conic, nullptr);
    // Four of the points are the ends of the axes of x * x / 9 + y * y = 1. Many conics pass
    // through those four, so the fifth, at parameter 1, is needed to settle which one is meant.
    const Ccmplx on[5] = {{3, 0}, {0, 1}, {-3, 0}, {0, -1}, {3 * std::cos(1.0), std::sin(1.0)}};
    conic = conic->SetThroughFivePoints(on);
    CMyObj* image = CopyOf(conic);
    CTrans* sim = Make(kSimilarity, {P(1, 1), CVnt(0.5), CVnt(2.0)});
    ASSERT_TRUE(sim->Map(conic, &image, 1));
    auto* mapped = dynamic_cast<CConic*>(image);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->m_kind, kEllipse);
    for (const Ccmplx& p : on) {
        Ccmplx q;
        sim->Apply(p, &q, 1);
        const TMatrix<double>& m = *mapped->GetMatrix();
        const double v[3] = {q.x, q.y, 1};
        double s = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                s += v[i] * m(i, j) * v[j];
        // The value of the equation is zero for points on the conic. The ratio 2 gives half-axes
        // of 6 and 2, sizes at which a fixed tolerance is enough without dividing by the gradient.
        EXPECT_NEAR(s, 0, 1e-6);
    }
}

TEST_F(TransMapTest, MapsWithoutAnImageFailAndLeaveTheImage)
{
    // A point where the map is singular.
    PunchedShift punched;
    CMyObj* inside = NewWithPoints(kPoint, {{0.2, 0}});
    // The image starts at (7, 7), which is neither the source nor its shifted place, so an
    // untouched image can be told from one that was written to. The successful map below then
    // moves it to (3, 0).
    CMyObj* image = NewWithPoints(kPoint, {{7, 7}});
    EXPECT_FALSE(punched.Map(inside, &image, 1));
    EXPECT_NEAR_POINT(image->GetPoint(0, 0), Ccmplx(7, 7));
    CMyObj* outside = NewWithPoints(kPoint, {{2, 0}});
    EXPECT_TRUE(punched.Map(outside, &image, 1));
    EXPECT_NEAR_POINT(image->GetPoint(0, 0), Ccmplx(3, 0));

    // A mirror line of two equal points.
    CTrans* mirror = Make(kReflexion, {P(1, 1), P(1, 1)});
    CMyObj* seg = NewWithPoints(kSegment, {{0, 0}, {2, 0}});
    CMyObj* segImage = CopyOf(seg);
    // One end is moved away from the source, because a plain copy would look the same whether the
    // failed mapping had left it alone or copied the segment into it.
    segImage->SetPoint(0, Ccmplx(9, 9));
    EXPECT_FALSE(mirror->Map(seg, &segImage, 1));
    EXPECT_NEAR_POINT(segImage->GetPoint(0, 0), Ccmplx(9, 9));

    // A conic under the homothety of ratio 0.
    auto* conic = dynamic_cast<CConic*>(NewWithPoints(kEllipse, {{0, 0}}));
    const Ccmplx on[5] = {{2, 0}, {0, 1}, {-2, 0}, {0, -1}, {2 * std::cos(1.0), std::sin(1.0)}};
    conic = conic->SetThroughFivePoints(on);
    CMyObj* conicImage = CopyOf(conic);
    const double before = (*static_cast<CConic*>(conicImage)->GetMatrix())(0, 0);
    // With ratio 0 the whole plane falls on (1, 1). Such a map has no inverse, and without one the
    // equation of the conic cannot be carried over, so Map has to refuse before it touches the
    // image.
    CTrans* collapse = Make(kHomothety, {P(1, 1), CVnt(0.0)});
    EXPECT_FALSE(collapse->Map(conic, &conicImage, 1));
    EXPECT_DOUBLE_EQ((*static_cast<CConic*>(conicImage)->GetMatrix())(0, 0), before);
}

TEST_F(TransMapTest, SingularMapSamplesWhatItHasNoExactImageFor)
{
    PunchedShift punched;
    CMyObj* seg = NewWithPoints(kSegment, {{-5, 0}, {5, 0}});
    CMyObj* image = CopyOf(seg);
    // The segment crosses the unit disc, so no single segment can be its image. Map samples it
    // instead and exchanges the copied segment for a curve with two pieces, one on each side of
    // the disc.
    ASSERT_TRUE(punched.Map(seg, &image, 1));
    auto* curve = dynamic_cast<CMultiPoly*>(image);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_kind, kMultiPolygon);
    EXPECT_EQ(curve->GetCompoCount(), 2);
    EXPECT_TRUE(m_doc->ContainsObject(curve));

    // A plain singular map has no image anywhere.
    std::unique_ptr<CTranSingular> plain(new CTranSingular);
    CMyObj* again = CopyOf(seg);
    // For a sampled object an empty result still counts as success: Map returns true with a curve
    // of no components. This differs from a single point without an image, where it returns false.
    ASSERT_TRUE(plain->Map(seg, &again, 1));
    EXPECT_EQ(dynamic_cast<CMultiPoly*>(again)->GetCompoCount(), 0);
}

TEST_F(TransMapTest, ArcKeepsItsTurnUnderARotationAndReversesInAMirror)
{
    const double r2 = std::sqrt(2.0);
    CMyObj* arc = NewWithPoints(kArc, {{0, 0}, {2, 0}, {0, 2}, {r2, r2}});
    CMyObj* image = CopyOf(arc);
    CTrans* turn = Make(kRotation, {P(0, 0), CVnt(kPi)});
    // Half a turn takes the start (2, 0) to (-2, 0) and leaves the angle of the arc at a quarter
    // turn. The arc stays an arc, which is what the casts to CArcObj rely on.
    ASSERT_TRUE(turn->Map(arc, &image, 1));
    EXPECT_NEAR(static_cast<CArcObj*>(image)->m_angle, kPi / 2, 1e-9);
    EXPECT_NEAR_POINT(image->GetPoint(1, 0), Ccmplx(-2, 0));
    CTrans* mirror = Make(kReflexion, {P(0, 0), P(1, 0)});
    ASSERT_TRUE(mirror->Map(arc, &image, 1));
    // The mirror in the x axis leaves the start (2, 0) in place and sends the end to (0, -2), so
    // the arc now runs clockwise and its angle becomes negative. Without the change of sign it
    // would be drawn on the wrong side.
    EXPECT_NEAR(static_cast<CArcObj*>(image)->m_angle, -kPi / 2, 1e-9);
}

TEST_F(TransMapTest, CircleAndLinePointsAreMappedStepByStep)
{
    CTrans* shift = Make(kTranslation, {P(1, 0)});
    CMyObj* circle = NewWithPoints(kCircle, {{0, 0}, {1, 0}});
    Ccmplx out[4];
    // Four points divide the turn into steps of 90 degrees without repeating the start. Index 1 is
    // the top (0, 1) and index 2 the left point (-1, 0), shifted to (1, 1) and (0, 0). The array
    // must hold at least as many points as are asked for.
    MapCirclePoints(shift, circle, out, 4);
    EXPECT_NEAR_POINT(out[1], Ccmplx(1, 1));
    EXPECT_NEAR_POINT(out[2], Ccmplx(0, 0));
    CMyObj* line = NewWithPoints(kLine, {{0, 0}, {0, 1}});
    // On a line one step is the vector between its two points. Index 2 is therefore (0, 0) + 2 *
    // (0, 1) = (0, 2), shifted to (1, 2), which lies beyond the second defining point.
    MapLinePoints(shift, line, out, 3);
    EXPECT_NEAR_POINT(out[2], Ccmplx(1, 2));
}

} // namespace
