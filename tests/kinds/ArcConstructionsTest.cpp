// The plain arc drawn from a segment and bound at its end, and the arc that
// marks a figure's angle at a vertex, built through their routines as their
// tools call them and checked by their geometry at sizes from 1e-3 to 1e4
// and away from the origin, before and after their masters move.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/Cmplx.h"
#include "core/CmplxInversion.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "figures/Arc.h"
#include "objects/DepData.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

namespace {

using kindtest::ConstructionTest;

struct ArcPlace {
    double unit;
    Ccmplx centre;
};
const ArcPlace kArcPlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {0, 0}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}};

class ArcConstructionsTest : public ConstructionTest, public ::testing::WithParamInterface<ArcPlace> {
protected:
    Ccmplx W(const Ccmplx& p) const { return GetParam().centre + GetParam().unit * p; }
    double U() const { return GetParam().unit; }
    double Tol(double relative = 1e-9) const { return relative * (U() + GetParam().centre.Abs()); }
};

TEST_P(ArcConstructionsTest, ABoundEndTakenOnceRoundKeepsTheArcTurningItsWay)
{
    CMyObj* side = Figure(kSegment, {W({0, 0}), W({2, 0})});
    Picks({{side, 1}});
    auto* arc = dynamic_cast<CArcObj*>(BuildAsTool(kArc, kArc, W({0, 2})));
    ASSERT_NE(arc, nullptr);
    EXPECT_FALSE(m_doc->ContainsObject(side));
    EXPECT_TRUE(kindtest::Near(arc->GetPoint(kArcCentre, 0), W({0, 0}), Tol()));
    EXPECT_TRUE(kindtest::Near(arc->GetPoint(kArcStart, 0), W({2, 0}), Tol()));
    EXPECT_NEAR(arc->m_angle, kPi / 2, 1e-9);
    // The end bound to a free point that goes on round the centre.
    CMyObj* end = Point(W({0, 2}));
    CVec<CVnt> triple;
    triple.Add(CVnt(0));
    triple.Add(CVnt(0));
    triple.Add(CVnt(kArcEnd));
    ASSERT_NE(JoinScheme(end, arc, kArc, &triple), nullptr);
    for (int step = 1; step <= 7; ++step) {
        const double a = kPi / 2 + step * kPi / 6;
        DragTo(end, W(2 * Ccmplx(std::cos(a), std::sin(a))));
        SCOPED_TRACE(step);
        EXPECT_NEAR(arc->m_angle, a, 1e-9);
        EXPECT_TRUE(kindtest::Near(arc->GetPoint(kArcEnd, 0), end->GetPoint(0, 0), Tol()));
    }
    EXPECT_GT(arc->m_angle, kPi);
}

TEST_P(ArcConstructionsTest, TheAngleArcOfASquareSpansAQuarterAtTheClickedRadiusAndKeepsIt)
{
    CMyObj* square = Figure(kQuadrangle, {W({0, 0}), W({2, 0}), W({2, 2}), W({0, 2})});
    // The corner (0, 0), picked as the square's point 1.
    Picks({{square, 1}});
    const Ccmplx click = W(Ccmplx(0.5, 0.5));
    EXPECT_EQ(Build(kArcAngle, kArc, click), nullptr);
    CArcObj* arc = nullptr;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (obj->m_kind == kArc)
            arc = dynamic_cast<CArcObj*>(obj);
    ASSERT_NE(arc, nullptr);
    const CDepData* record = Record(arc);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_depKind, kArcAngle);
    const double radius = std::sqrt(0.5) * U();
    EXPECT_NEAR(std::fabs(arc->m_angle), kPi / 2, 1e-9);
    EXPECT_TRUE(kindtest::Near(arc->GetPoint(kArcCentre, 0), W({0, 0}), Tol()));
    EXPECT_NEAR(arc->GetPoint(kArcMiddle, 0).Distance(W({0, 0})), radius, Tol());
    MovePoints(square, {W({1, 1}), W({3, 1}), W({3, 3}), W({1, 3})});
    EXPECT_TRUE(kindtest::Near(arc->GetPoint(kArcCentre, 0), W({1, 1}), Tol()));
    EXPECT_NEAR(arc->GetPoint(kArcStart, 0).Distance(W({1, 1})), radius, Tol());
    EXPECT_NEAR(arc->GetPoint(kArcMiddle, 0).Distance(W({1, 1})), radius, Tol());
    EXPECT_NEAR(std::fabs(arc->m_angle), kPi / 2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArcConstructionsTest, ::testing::ValuesIn(kArcPlaces));

} // namespace
