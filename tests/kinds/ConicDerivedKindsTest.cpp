// The objects derived from a conic: foci, axes, directrices, asymptotes,
// conjugate diameters, polar and pole, the osculating circle and the matrix
// text, built through their routines as their tools call them and checked by
// the conic's own geometry (sums and differences of focal distances, the
// reflection law of tangents, curvature at a vertex) at sizes from 1e-3 to
// 1e4 and away from the origin, before and after the conic changes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "core/CmplxElementary.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "textobjects/TextObj.h"

namespace {

using kindtest::ConstructionTest;

struct DerivedConicPlace {
    double unit;
    Ccmplx centre;
};
const DerivedConicPlace kDerivedConicPlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {0, 0}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}};

class ConicDerivedKindsTest : public ConstructionTest, public ::testing::WithParamInterface<DerivedConicPlace> {
protected:
    Ccmplx W(const Ccmplx& p) const { return GetParam().centre + GetParam().unit * p; }
    double U() const { return GetParam().unit; }
    double Tol(double relative = 1e-9) const { return relative * (U() + GetParam().centre.Abs()); }

    // A free ellipse or hyperbola by its foci and a point on it.
    CConic* ByFoci(int kind, const Ccmplx& f1, const Ccmplx& f2, const Ccmplx& q)
    {
        auto* conic = dynamic_cast<CConic*>(CreateObjectOfKind(kind, &q, 0));
        EXPECT_NE(conic, nullptr);
        conic->SetByFociAndPoint(f1, f2, q);
        conic->Resample();
        conic->RecalcExtent();
        AddToDocument(conic);
        return conic;
    }
    // The conic changed in place, its dependants recomputed.
    void Reshape(CConic* conic, const Ccmplx& f1, const Ccmplx& f2, const Ccmplx& q)
    {
        conic->SetByFociAndPoint(f1, f2, q);
        conic->Resample();
        conic->RecalcExtent();
        CRect dirty;
        conic->m_scheme->UpdateDependents(&dirty, conic);
    }
    // A free parabola by its vertex and focus.
    CConic* Parabola(const Ccmplx& vertex, const Ccmplx& focus)
    {
        auto* conic = dynamic_cast<CConic*>(CreateObjectOfKind(kParabola, &vertex, 0));
        EXPECT_NE(conic, nullptr);
        conic->m_centre = vertex;
        conic->SetAxisPoint(0, focus);
        conic->RecalcExtent();
        AddToDocument(conic);
        return conic;
    }
    // The group's two points are the foci, in either order.
    void ExpectFoci(const std::vector<CMyObj*>& foci, const Ccmplx& f1, const Ccmplx& f2) const
    {
        const Ccmplx g1 = foci[0]->GetPoint(0, 0), g2 = foci[1]->GetPoint(0, 0);
        const bool same = (g1 - f1).Abs() < (g1 - f2).Abs();
        EXPECT_TRUE(kindtest::Near(g1, same ? f1 : f2, Tol()));
        EXPECT_TRUE(kindtest::Near(g2, same ? f2 : f1, Tol()));
    }
    std::vector<CMyObj*> BuildGroup(int kind, CConic* conic)
    {
        Picks({{conic, 1}});
        CGroupObj* group = AsGroup(BuildAsTool(kind, kind));
        EXPECT_NE(group, nullptr);
        return group != nullptr ? ObjectListToVector(group->m_members) : std::vector<CMyObj*>();
    }
};

TEST_P(ConicDerivedKindsTest, TheFociAxesAndDirectricesOfAnEllipseFollowIt)
{
    Ccmplx f1 = W({-3, 1}), f2 = W({3, 2}), q = W({0, 5});
    CConic* ellipse = ByFoci(kEllipse, f1, f2, q);
    const std::vector<CMyObj*> foci = BuildGroup(kConicFoci, ellipse);
    const std::vector<CMyObj*> axes = BuildGroup(kConicAxes, ellipse);
    const std::vector<CMyObj*> directrices = BuildGroup(kConicDirectrix, ellipse);
    ASSERT_EQ(foci.size(), 2u);
    ASSERT_EQ(axes.size(), 2u);
    ASSERT_EQ(directrices.size(), 2u);
    const auto expectAll = [&] {
        const double a = 0.5 * ((q - f1).Abs() + (q - f2).Abs());
        const double c = 0.5 * (f2 - f1).Abs();
        const Ccmplx m = 0.5 * (f1 + f2);
        ExpectFoci(foci, f1, f2);
        // The major axis through both foci, the minor one through the
        // centre at right angles.
        const Ccmplx a0 = axes[0]->GetPoint(0, 0), a1 = axes[0]->GetPoint(1, 0);
        const Ccmplx b0 = axes[1]->GetPoint(0, 0), b1 = axes[1]->GetPoint(1, 0);
        EXPECT_NEAR(DistanceToLine(f1, a0, a1), 0, Tol());
        EXPECT_NEAR(DistanceToLine(f2, a0, a1), 0, Tol());
        EXPECT_NEAR(DistanceToLine(m, b0, b1), 0, Tol());
        EXPECT_NEAR(Dot(a1 - a0, b1 - b0) / ((a1 - a0).Abs() * (b1 - b0).Abs()), 0, 1e-9);
        // Each point of the ellipse is e times as far from a focus as from
        // the directrix on its side.
        const double e = c / a;
        for (CMyObj* d : directrices) {
            const Ccmplx d0 = d->GetPoint(0, 0), d1 = d->GetPoint(1, 0);
            EXPECT_NEAR(Dot(d1 - d0, f2 - f1) / ((d1 - d0).Abs() * (f2 - f1).Abs()), 0, 1e-9);
            EXPECT_NEAR(DistanceToLine(m, d0, d1), a / e, 1e-9 * a / e + Tol());
            const Ccmplx near = DistanceToLine(f1, d0, d1) < DistanceToLine(f2, d0, d1) ? f1 : f2;
            for (double t : {0.3, 1.7, 2.9, 4.4}) {
                const Ccmplx p = m + a * std::cos(t) * m.UnitDirection(f2) +
                                 std::sqrt(a * a - c * c) * std::sin(t) * m.UnitDirection(f2).MulI();
                EXPECT_NEAR((p - near).Abs(), e * DistanceToLine(p, d0, d1), 1e-8 * a + Tol()) << t;
            }
        }
    };
    expectAll();
    f1 = W({-1, -4});
    f2 = W({2, 4});
    q = W({6, 1});
    Reshape(ellipse, f1, f2, q);
    expectAll();
}

TEST_P(ConicDerivedKindsTest, TheAsymptotesAndFociOfAHyperbolaFollowIt)
{
    Ccmplx f1 = W({-4, 0}), f2 = W({4, 1}), q = W({2, 3});
    CConic* hyperbola = ByFoci(kHyperbola, f1, f2, q);
    const std::vector<CMyObj*> foci = BuildGroup(kConicFoci, hyperbola);
    const std::vector<CMyObj*> asymptotes = BuildGroup(kAsymptotic, hyperbola);
    const std::vector<CMyObj*> directrices = BuildGroup(kConicDirectrix, hyperbola);
    ASSERT_EQ(foci.size(), 2u);
    ASSERT_EQ(asymptotes.size(), 2u);
    ASSERT_EQ(directrices.size(), 2u);
    const auto expectAll = [&] {
        const double a = 0.5 * std::fabs((q - f1).Abs() - (q - f2).Abs());
        const double c = 0.5 * (f2 - f1).Abs();
        const double b = std::sqrt(c * c - a * a);
        const Ccmplx m = 0.5 * (f1 + f2);
        const Ccmplx axis = m.UnitDirection(f2);
        ExpectFoci(foci, f1, f2);
        // Both through the centre, at the angles whose tangent is +-b/a
        // with the transverse axis, one of each.
        double slopes[2];
        for (int k = 0; k < 2; ++k) {
            const Ccmplx s0 = asymptotes[static_cast<size_t>(k)]->GetPoint(0, 0);
            const Ccmplx s1 = asymptotes[static_cast<size_t>(k)]->GetPoint(1, 0);
            EXPECT_NEAR(DistanceToLine(m, s0, s1), 0, Tol());
            const Ccmplx d = s1 - s0;
            slopes[k] = Cross(axis, d) / Dot(axis, d);
        }
        EXPECT_NEAR(std::fabs(slopes[0]), b / a, 1e-9 * b / a);
        EXPECT_NEAR(slopes[0], -slopes[1], 1e-9 * b / a);
        for (CMyObj* d : directrices) {
            const Ccmplx d0 = d->GetPoint(0, 0), d1 = d->GetPoint(1, 0);
            EXPECT_NEAR(Dot(d1 - d0, axis) / (d1 - d0).Abs(), 0, 1e-9);
            EXPECT_NEAR(DistanceToLine(m, d0, d1), a * a / c, 1e-9 * a + Tol());
        }
    };
    expectAll();
    f1 = W({1, -5});
    f2 = W({-1, 5});
    q = W({3, 0.5});
    Reshape(hyperbola, f1, f2, q);
    expectAll();
}

// An ellipse with equal semi-axes has both foci at its centre.
TEST_P(ConicDerivedKindsTest, TheFociOfACircleLikeEllipseAreItsCentre)
{
    const Ccmplx at = W({2, 1});
    auto* round = dynamic_cast<CConic*>(CreateObjectOfKind(kEllipse, &at, 0));
    ASSERT_NE(round, nullptr);
    *round->GetCenter() = at;
    round->SetAxisEnds(W({5, 1}), W({2, 4}));
    round->Resample();
    round->RecalcExtent();
    AddToDocument(round);
    ASSERT_EQ(round->m_kind, kEllipse);
    ASSERT_DOUBLE_EQ(round->GetSemiAxes()[0], round->GetSemiAxes()[1]);
    const std::vector<CMyObj*> foci = BuildGroup(kConicFoci, round);
    ASSERT_EQ(foci.size(), 2u);
    ExpectFoci(foci, W({2, 1}), W({2, 1}));
}

// Two circles that do not meet: their pencil's singular members are the two limiting points (each a member's
// two objects at one point) and the radical axis with the line at infinity, which leaves its pair as it was.
TEST_P(ConicDerivedKindsTest, TheSingularMembersOfTwoSeparateCirclesAreTheirLimitingPoints)
{
    CMyObj* x = Figure(kCircle, {W({0, 0}), W({1, 0})});
    CMyObj* y = Figure(kCircle, {W({4, 0}), W({5, 0})});
    Picks({{x, 1}, {y, 1}});
    CGroupObj* group = AsGroup(BuildAsTool(kSingularConic, kGroup));
    ASSERT_NE(group, nullptr);
    const std::vector<CMyObj*> members = ObjectListToVector(group->m_members);
    ASSERT_EQ(members.size(), 6u);
    for (const double lx : {2 - std::sqrt(3.0), 2 + std::sqrt(3.0)}) {
        SCOPED_TRACE(lx);
        int hits = 0;
        for (CMyObj* m : members)
            if (m->m_kind == kPoint && kindtest::Near(m->GetPoint(0, 0), W({lx, 0}), Tol(1e-7)))
                ++hits;
        EXPECT_EQ(hits, 2);
    }
}

// Two crossing lines through five points (three on one, two on the other): the axes of the pair are the
// bisectors of its lines, through their crossing.
TEST_P(ConicDerivedKindsTest, TheAxesOfTwoCrossingLinesAreTheirBisectors)
{
    std::vector<CMyObj*> points;
    for (const Ccmplx p : {Ccmplx(1, 0), Ccmplx(2, 0), Ccmplx(3, 0), Ccmplx(0, 1)})
        points.push_back(Point(W(p)));
    Picks({{points[0], 1}, {points[1], 1}, {points[2], 1}, {points[3], 1}});
    CMyObj* fifth = BuildAsTool(kConic5Pts, kEllipse, W({0, 2}));
    ASSERT_NE(fifth, nullptr);
    const CDepData* fifthRecord = Record(fifth);
    ASSERT_NE(fifthRecord, nullptr);
    auto* pair = dynamic_cast<CConic*>(fifthRecord->m_dependents.GetHead());
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->ShapeKind(), kConicLinePair);
    const std::vector<CMyObj*> axes = BuildGroup(kConicAxes, pair);
    ASSERT_EQ(axes.size(), 2u);
    for (CMyObj* axis : axes) {
        const Ccmplx a0 = axis->GetPoint(0, 0), a1 = axis->GetPoint(1, 0);
        ASSERT_GT((a1 - a0).Abs(), Tol());
        EXPECT_NEAR(DistanceToLine(W({0, 0}), a0, a1), 0, Tol(1e-7));
        const Ccmplx d = a0.UnitDirection(a1);
        EXPECT_NEAR(std::fabs(d.x), std::fabs(d.y), 1e-7);
    }
}

TEST_P(ConicDerivedKindsTest, AParabolaHasOneFocusAndOneDirectrixWrittenTwice)
{
    const Ccmplx vertex = W({1, -2}), focus = W({3, -1});
    CConic* parabola = Parabola(vertex, focus);
    const std::vector<CMyObj*> foci = BuildGroup(kConicFoci, parabola);
    const std::vector<CMyObj*> directrices = BuildGroup(kConicDirectrix, parabola);
    ASSERT_EQ(foci.size(), 2u);
    ASSERT_EQ(directrices.size(), 2u);
    EXPECT_TRUE(kindtest::Near(foci[0]->GetPoint(0, 0), focus, Tol()));
    const Ccmplx d0 = directrices[0]->GetPoint(0, 0), d1 = directrices[0]->GetPoint(1, 0);
    EXPECT_TRUE(kindtest::Near(directrices[1]->GetPoint(0, 0), d0, Tol()));
    EXPECT_TRUE(kindtest::Near(directrices[1]->GetPoint(1, 0), d1, Tol()));
    // Every sampled point of the parabola is as far from the focus as from
    // the directrix.
    auto* curve = dynamic_cast<CMultiPoly*>(parabola);
    int seen = 0;
    const double p = (focus - vertex).Abs();
    for (int k = 0; k < curve->GetCompoCount(); ++k) {
        int n = 0, closed = 0;
        const Ccmplx* pts = curve->GetCompoPoints(k, &n, &closed);
        for (int i = 0; i < n; ++i, ++seen) {
            const double r = (pts[i] - focus).Abs();
            EXPECT_NEAR(r, DistanceToLine(pts[i], d0, d1), 1e-9 * (r + p) + Tol());
        }
    }
    EXPECT_GT(seen, 10);
}

TEST_P(ConicDerivedKindsTest, ThePolarOfAPointOnTheEllipseIsItsTangentAndThePoleOfAPolarIsItsPoint)
{
    const Ccmplx f1 = W({-3, 1}), f2 = W({3, 2});
    CConic* ellipse = ByFoci(kEllipse, f1, f2, W({0, 5}));
    // A point of the ellipse: its tangent is the outer bisector of the
    // focal rays.
    const double a = 0.5 * ((W({0, 5}) - f1).Abs() + (W({0, 5}) - f2).Abs());
    const double c = 0.5 * (f2 - f1).Abs();
    const Ccmplx m = 0.5 * (f1 + f2), u = m.UnitDirection(f2);
    const Ccmplx on = m + a * std::cos(1.1) * u + std::sqrt(a * a - c * c) * std::sin(1.1) * u.MulI();
    CMyObj* x = Point(on);
    Picks({{ellipse, 1}, {x, 1}});
    CMyObj* tangent = BuildAsTool(kPolar, kLine);
    ASSERT_NE(tangent, nullptr);
    const Ccmplx t0 = tangent->GetPoint(0, 0), t1 = tangent->GetPoint(1, 0);
    EXPECT_NEAR(DistanceToLine(on, t0, t1), 0, 1e-8 * a + Tol());
    const Ccmplx bisector = on.UnitDirection(f1) + on.UnitDirection(f2);
    EXPECT_NEAR(Dot(t1 - t0, bisector) / ((t1 - t0).Abs() * bisector.Abs()), 0, 1e-8);

    // An outside point, its polar, and the pole of that polar, which
    // follows the point.
    CMyObj* outside = Point(W({9, 9}));
    Picks({{ellipse, 1}, {outside, 1}});
    CMyObj* polar = BuildAsTool(kPolar, kLine);
    ASSERT_NE(polar, nullptr);
    Picks({{ellipse, 1}, {polar, 1}});
    CMyObj* pole = BuildAsTool(kPolarity, kPoint);
    ASSERT_NE(pole, nullptr);
    EXPECT_TRUE(kindtest::Near(pole->GetPoint(0, 0), W({9, 9}), 1e-8 * a + Tol()));
    DragTo(outside, W({-8, 3}));
    EXPECT_TRUE(kindtest::Near(pole->GetPoint(0, 0), W({-8, 3}), 1e-8 * a + Tol()));
    EXPECT_FALSE(pole->IsSuppressed());
}

TEST_P(ConicDerivedKindsTest, TheOsculatingCircleAtAVertexHasTheVertexCurvature)
{
    // Semi-axes 5 and 3 along the foci (-4, 0), (4, 0) about W(0).
    CConic* ellipse = ByFoci(kEllipse, W({-4, 0}), W({4, 0}), W({0, 3}));
    struct Case {
        const char* what;
        Ccmplx click;
        Ccmplx vertex;
        double radius;
    };
    const Case cases[] = {
        {"major vertex", {5.4, 0}, {5, 0}, 9.0 / 5},
        {"minor vertex", {0, -3.5}, {0, -3}, 25.0 / 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Picks({{ellipse, 1}});
        // The tool drags the new point; the circle depends on it.
        CMyObj* point = BuildAsTool(kOscillating, kCircle, W(k.click));
        ASSERT_NE(point, nullptr);
        CMyObj* circle = nullptr;
        for (CMyObj* dependent : ObjectListToVector(Record(point)->m_dependents))
            if (dependent->m_kind == kCircle)
                circle = dependent;
        ASSERT_NE(circle, nullptr);
        const Ccmplx vertex = W(k.vertex);
        const Ccmplx centre = circle->GetPoint(0, 0);
        EXPECT_NEAR((circle->GetPoint(1, 0) - centre).Abs(), k.radius * U(), 1e-6 * U());
        EXPECT_NEAR((vertex - centre).Abs(), k.radius * U(), 1e-6 * U());
        // The centre lies on the axis of that vertex, inside the ellipse.
        EXPECT_NEAR(std::fabs(Cross(vertex - W({0, 0}), centre - vertex)), 0, 1e-6 * U() * U());
    }
}

TEST_P(ConicDerivedKindsTest, ConjugateDiametersEndOnTheEllipseAndEachIsParallelToTheTangentsAtTheOther)
{
    const Ccmplx f1 = W({-3, 1}), f2 = W({3, 2}), q = W({0, 5});
    CConic* ellipse = ByFoci(kEllipse, f1, f2, q);
    const double a = 0.5 * ((q - f1).Abs() + (q - f2).Abs());
    Picks({{ellipse, 1}});
    CMyObj* a0 = BuildAsTool(kConicConjDiam, kPoint, W({2, 3}));
    ASSERT_NE(a0, nullptr);
    CGroupObj* group = nullptr;
    for (CMyObj* dependent : ObjectListToVector(Record(a0)->m_dependents))
        if (AsGroup(dependent) != nullptr)
            group = AsGroup(dependent);
    ASSERT_NE(group, nullptr);
    const std::vector<CMyObj*> diameters = ObjectListToVector(group->m_members);
    ASSERT_EQ(diameters.size(), 2u);
    const auto expectConjugate = [&] {
        const Ccmplx m = 0.5 * (f1 + f2);
        for (CMyObj* d : diameters)
            for (int i = 0; i < 2; ++i) {
                const Ccmplx p = d->GetPoint(i, 0);
                EXPECT_NEAR((p - f1).Abs() + (p - f2).Abs(), 2 * a, 1e-8 * a + Tol());
                EXPECT_TRUE(kindtest::Near(0.5 * (d->GetPoint(0, 0) + d->GetPoint(1, 0)), m, 1e-8 * a + Tol()));
            }
        // The first through the point.
        EXPECT_NEAR(DistanceToLine(a0->GetPoint(0, 0), diameters[0]->GetPoint(0, 0), diameters[0]->GetPoint(1, 0)), 0,
                    1e-8 * a + Tol());
        for (int k = 0; k < 2; ++k) {
            const Ccmplx end = diameters[static_cast<size_t>(k)]->GetPoint(0, 0);
            const Ccmplx other = diameters[static_cast<size_t>(1 - k)]->GetPoint(1, 0) -
                                 diameters[static_cast<size_t>(1 - k)]->GetPoint(0, 0);
            const Ccmplx normal = end.UnitDirection(f1) + end.UnitDirection(f2);
            EXPECT_NEAR(Dot(other, normal) / (other.Abs() * normal.Abs()), 0, 1e-6) << k;
        }
    };
    expectConjugate();
    DragTo(a0, W({-4, 1}));
    expectConjugate();
}

TEST_P(ConicDerivedKindsTest, TheMatrixTextIsRewrittenWhenTheConicChanges)
{
    CConic* ellipse = ByFoci(kEllipse, W({-3, 1}), W({3, 2}), W({0, 5}));
    Picks({{ellipse, 1}});
    auto* text = dynamic_cast<CTextObj*>(BuildAsTool(kConicMatrix, kText, W({8, 8})));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetDepKind(), kText);
    // What the conic itself writes into a text.
    const auto written = [&] {
        const Ccmplx at;
        CMyObj* scratch = CreateObjectOfKind(kText, &at, 0);
        ellipse->FormatMatrixText(scratch);
        const CString out = static_cast<CTextObj*>(scratch)->m_text;
        scratch->Delete();
        return out;
    };
    const CString first = text->m_text;
    EXPECT_FALSE(first.IsEmpty());
    EXPECT_EQ(first, written());
    Reshape(ellipse, W({-1, -4}), W({2, 4}), W({6, 1}));
    EXPECT_NE(text->m_text, first);
    EXPECT_EQ(text->m_text, written());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConicDerivedKindsTest, ::testing::ValuesIn(kDerivedConicPlaces));

} // namespace
