// The quadrilateral classes: their shape rules, copies, the text frame and
// the quadrilateral test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "figures/Quad.h"
#include "objects/ObjectFactory.h"
#include "support/FigureTest.h"
#include "PointExpect.h"

namespace {

// Checks how the quadrilateral kinds are built, copied, recognised and reshaped. The rule tests
// take a figure from AddQuad, call ApplyConstraint with the measured values its kind needs, and
// compare m_pts with known vertices or with a property of the shape, such as equal sums of
// opposite sides. Vertices A, B, C, D sit at indices 0 to 3. The rule changes the object's own
// vertices, so the expectations read m_pts after the call.
class QuadTest : public kvltest::FigureTest {
protected:
    // pts must hold at least four points, because SetPoints is told to read four. A failed cast is
    // reported with EXPECT_NE, since gtest's ASSERT macros need a function returning void; the
    // caller gets null instead.
    CQuad* AddQuad(int kind, const std::vector<Ccmplx>& pts)
    {
        auto* q = dynamic_cast<CQuad*>(CreateObjectOfKind(kind, &pts[0], 0));
        EXPECT_NE(q, nullptr) << kind;
        if (q == nullptr)
            return nullptr;
        q->SetPoints(pts.data(), 4);
        q->RecalcExtent();
        return AddToDocument(q);
    }
};

TEST_F(QuadTest, EachKindMakesItsClassAndCopiesKeepTheKindCopied)
{
    const struct {
        int kind;
        const char* cls;
    } cases[] = {
        {kQuadrangle, "CQuad"},      {kCirQuadrangle, "CCirQuad"}, {kBicircular, "CBicircular"},
        {kCyclic, "CCyclic"},        {kTrapezium, "CTrapez"},      {kIsoTrapezium, "CIsoTrap"},
        {kParallelogram, "CPara"},   {kRect, "CRecta"},            {kRhombus, "CRhombus"},
        {kScreenRect, "CScrRect"},
    };
    for (const auto& c : cases) {
        CQuad* q = AddQuad(c.kind, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        ASSERT_NE(q, nullptr);
        EXPECT_STREQ(q->GetRuntimeClass()->m_className, c.cls);
        EXPECT_EQ(q->m_count, 4);
        q->m_kind = kCloPoly; // a copy keeps whatever kind the object has
        // The clone does not join the document, so the test owns it.
        std::unique_ptr<CMyObj> copy(q->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_kind, kCloPoly) << c.cls;
        // The copy's class follows the object's real type, not m_kind, which was just changed to
        // another kind.
        EXPECT_EQ(copy->GetRuntimeClass(), q->GetRuntimeClass());
        EXPECT_EQ(copy->GetPointCount(0), 4);
    }
}

TEST_F(QuadTest, ShapeRulesRebuildTheirVertices)
{
    const double none[1] = {0};
    // Parameters come in pairs: the distance along AB and the distance to its left, both in
    // lengths of AB. With A (0, 0) and B (2, 0), the trapezium's 0.75, 0.5 gives C (1.5, 1) and
    // 0.25, 0.5 gives D (0.5, 1). The rectangle and rhombus take one pair for C, and D is A + C -
    // B. Junk such as (9, 9) marks vertices the rule must replace, except for the plain
    // quadrangle, which keeps it.
    const struct {
        int kind;
        std::vector<Ccmplx> in;
        std::vector<double> values;
        std::vector<Ccmplx> out;
    } cases[] = {
        {kParallelogram, {{0, 0}, {2, 0}, {3, 1}, {9, 9}}, {}, {{0, 0}, {2, 0}, {3, 1}, {1, 1}}},
        {kScreenRect, {{0, 0}, {5, 5}, {2, 1}, {-3, 7}}, {}, {{0, 0}, {0, 1}, {2, 1}, {2, 0}}},
        {kCyclic, {{1, 0}, {0, 1}, {-1, 0}, {0.3, 0.2}}, {}, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
        {kIsoTrapezium, {{0, 0}, {4, 0}, {3, 2}, {9, 9}}, {}, {{0, 0}, {4, 0}, {3, 2}, {1, 2}}},
        {kCirQuadrangle, {{1, 0}, {0, 1}, {-1, 0}, {0, -3}}, {}, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
        {kCirQuadrangle, {{0, 0}, {1, 0}, {2, 0}, {5, 5}}, {}, {{0, 0}, {1, 0}, {2, 0}, {5, 5}}},
        {kTrapezium, {{0, 0}, {2, 0}, {9, 9}, {9, 9}}, {0.75, 0.5, 0.25, 0.5},
         {{0, 0}, {2, 0}, {1.5, 1}, {0.5, 1}}},
        {kRect, {{0, 0}, {2, 0}, {9, 9}, {9, 9}}, {1, 0.5}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {kRhombus, {{0, 0}, {2, 0}, {9, 9}, {9, 9}}, {1, 1}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {kQuadrangle, {{0, 0}, {2, 0}, {3, 1}, {9, 9}}, {}, {{0, 0}, {2, 0}, {3, 1}, {9, 9}}},
    };
    for (const auto& c : cases) {
        CQuad* q = AddQuad(c.kind, c.in);
        ASSERT_NE(q, nullptr);
        // data() of an empty vector may be null, so kinds without parameters get a real array with
        // a count of 0.
        const double* values = c.values.empty() ? none : c.values.data();
        q->ApplyConstraint(values, static_cast<int>(c.values.size()));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << q->GetRuntimeClass()->m_className << " vertex " << i);
            EXPECT_NEAR_POINT(q->m_pts[i], c.out[static_cast<size_t>(i)]);
        }
    }
}

TEST_F(QuadTest, RulesWithMeasuredParametersIgnoreShortParameterLists)
{
    for (int kind : {kTrapezium, kRect, kRhombus}) {
        CQuad* q = AddQuad(kind, {{0, 0}, {2, 0}, {3, 1}, {1, 1}});
        const double one[1] = {0.5};
        q->ApplyConstraint(one, 1);
        // The count is enough here but the pointer is null; this too must leave C and D alone.
        q->ApplyConstraint(nullptr, 4);
        EXPECT_NEAR_POINT(q->m_pts[2], Ccmplx(3, 1));
        EXPECT_NEAR_POINT(q->m_pts[3], Ccmplx(1, 1));
    }
}

TEST_F(QuadTest, RhombusStaysEquilateralWhenItsBaseMoves)
{
    CQuad* q = AddQuad(kRhombus, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const double shape[2] = {1, 1}; // C over AB on the square
    q->m_pts[0] = Ccmplx(1, 2);
    q->m_pts[1] = Ccmplx(4, 3);
    // AB is (3, 1) and its left normal (-1, 3), so C becomes (3, 6) and D (0, 5), with sides of
    // √10.
    q->ApplyConstraint(shape, 2);
    const double ab = (q->m_pts[1] - q->m_pts[0]).Abs();
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR((q->m_pts[(i + 1) % 4] - q->m_pts[i]).Abs(), ab, 1e-9) << i;
}

TEST_F(QuadTest, BicentricRuleGivesEqualSumsOfOppositeSides)
{
    // D starts well off the solution, so the sums agree only if the rule moves it.
    CQuad* q = AddQuad(kBicircular, {{2, 0}, {0, 1.5}, {-2, 0.4}, {0, -5}});
    q->ApplyConstraint(nullptr, 0);
    const Ccmplx* v = q->m_pts;
    const double ab = (v[1] - v[0]).Abs(), bc = (v[2] - v[1]).Abs(), cd = (v[3] - v[2]).Abs(),
                 da = (v[0] - v[3]).Abs();
    EXPECT_NEAR(ab + cd, bc + da, 1e-6);
    EXPECT_NEAR_POINT(v[2], Ccmplx(-2, 0.4)); // C stays
}

// The rules that rebuild D from A, B and C keep their shape for a figure a
// thousandth across and for one of ten thousand, away from the origin.
TEST_F(QuadTest, ThreeVertexRulesHoldAtEverySizeAndPlace)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        // The offset grows with the size but keeps a fixed part: the smallest figure lies near (5,
        // -3), thousands of its own widths from the origin, where lost digits would show.
        const Ccmplx at(37 * size + 5, -23 * size - 3);
        const auto place = [&](double x, double y) { return at + size * Ccmplx(x, y); };
        SCOPED_TRACE(testing::Message() << "size " << size);

        // A flat triangle still has its circle; D goes onto it.
        CQuad* cyclic = AddQuad(kCirQuadrangle, {place(0, 0), place(1, 0), place(2, 0.01), place(1, -1)});
        // The cross product of this triangle is 0.01 size², from 1e-8 to 1e6, so a fixed limit for
        // "collinear" would not suit both ends. The radius is about 100 sizes.
        cyclic->ApplyConstraint(nullptr, 0);
        const Ccmplx* v = cyclic->m_pts;
        const double ab = v[0].Distance(v[1]), bc = v[1].Distance(v[2]), ca = v[2].Distance(v[0]);
        const double cross = std::fabs((v[1] - v[0]).x * (v[2] - v[0]).y - (v[1] - v[0]).y * (v[2] - v[0]).x);
        // R = abc / (4 · area), and cross is twice the area.
        const double radius = ab * bc * ca / (2 * cross);
        Ccmplx centre;
        {
            // The circumcentre from the perpendicular bisectors of AB and AC.
            const Ccmplx u = v[1] - v[0], w = v[2] - v[0];
            // Working relative to A keeps the large offset out of the squares.
            const double uu = u.x * u.x + u.y * u.y, ww = w.x * w.x + w.y * w.y;
            const double den = 2 * (u.x * w.y - u.y * w.x);
            centre = v[0] + Ccmplx((w.y * uu - u.y * ww) / den, (u.x * ww - w.x * uu) / den);
        }
        // Dividing by the radius lets one tolerance serve all three sizes.
        EXPECT_NEAR(v[3].Distance(centre) / radius, 1, 1e-9);
        EXPECT_FALSE(v[3] == place(1, -1));

        // Collinear A, B, C leave D where it was.
        CQuad* flat = AddQuad(kCirQuadrangle, {place(0, 0), place(1, 0), place(2, 0), place(1, -1)});
        flat->ApplyConstraint(nullptr, 0);
        // Exact equality is meant: D must not be rewritten at all.
        EXPECT_EQ(flat->m_pts[3], place(1, -1));

        // The harmonic quadrilateral: equal products of opposite sides.
        CQuad* harmonic = AddQuad(kCyclic, {place(2, 0), place(0, 1.5), place(-2, 0.4), place(0.3, -2)});
        harmonic->ApplyConstraint(nullptr, 0);
        const Ccmplx* h = harmonic->m_pts;
        EXPECT_NEAR(h[0].Distance(h[1]) * h[2].Distance(h[3]) / (h[1].Distance(h[2]) * h[3].Distance(h[0])), 1,
                    1e-9);
        EXPECT_EQ(h[2], place(-2, 0.4));

        // The bicentric one: equal sums of opposite sides.
        CQuad* bicentric = AddQuad(kBicircular, {place(2, 0), place(0, 1.5), place(-2, 0.4), place(0, -5)});
        bicentric->ApplyConstraint(nullptr, 0);
        const Ccmplx* b = bicentric->m_pts;
        EXPECT_NEAR((b[0].Distance(b[1]) + b[2].Distance(b[3])) / (b[1].Distance(b[2]) + b[3].Distance(b[0])), 1,
                    1e-6);

        // The isosceles trapezium: D mirrors C in the bisector of AB.
        CQuad* trapezium = AddQuad(kIsoTrapezium, {place(0, 0), place(4, 0), place(3, 2), place(9, 9)});
        trapezium->ApplyConstraint(nullptr, 0);
        EXPECT_NEAR(trapezium->m_pts[3].Distance(place(1, 2)) / size, 0, 1e-9);
    }
}

TEST_F(QuadTest, FrameFitsTheTextBoxInTheSheetsUnit)
{
    CQuad* q = AddQuad(kScreenRect, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    CShapeObj* text = NewShape(kPoint);
    text->m_a = Ccmplx(1, 3);
    text->m_b = Ccmplx(3, 2);
    s_unitFactor = 2.54;
    static_cast<CScrRect*>(q)->FitToText(text);
    // The top left corner stays at m_a; the box's width 2 and height 1 are scaled by 2.54, giving
    // (6.08, 0.46).
    const Ccmplx c(1 + 2 * 2.54, 3 - 2.54);
    EXPECT_NEAR_POINT(q->m_pts[0], Ccmplx(1, 3));
    EXPECT_NEAR_POINT(q->m_pts[1], Ccmplx(c.x, 3));
    EXPECT_NEAR_POINT(q->m_pts[2], c);
    EXPECT_NEAR_POINT(q->m_pts[3], Ccmplx(1, c.y));
    // The extent must follow the new vertices without a separate RecalcExtent.
    EXPECT_NEAR(q->m_b.x, c.x, 1e-9);
}

TEST_F(QuadTest, QuadrilateralShapeCoversTheQuadrilateralKindsAndFourSidedRegularPolygons)
{
    // This relies on the kind ids being consecutive; an id added between these ends must be a
    // quadrilateral or be excluded like kEquilateral.
    for (int kind = kQuadrangle; kind <= kScreenRect; ++kind) {
        CShapeObj* s = NewShape(kind);
        EXPECT_EQ(IsQuadrilateralShape(s), kind != kEquilateral) << kind;
    }
    // For a regular polygon the answer depends on its current point count, so the same object
    // changes from true to false.
    CShapeObj* square = NewShape(kRegPolygon);
    square->NewPointArray(4);
    EXPECT_TRUE(IsQuadrilateralShape(square));
    square->NewPointArray(3);
    EXPECT_FALSE(IsQuadrilateralShape(square));
    EXPECT_FALSE(IsQuadrilateralShape(nullptr));
}

} // namespace
