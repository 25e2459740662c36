// The angle constructions by their keys and picks: the division of an
// angle (at a vertex and between two lines, whichever of the four angles
// the click lies in), the related angles, the angle compasses mirrored with
// Shift and the free angle dragged with Shift, at sizes from a thousandth to
// ten thousand and away from the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "ConstructionTest.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxElementary.h"
#include "core/KindIds.h"
#include "core/Settings.h"
#include "core/SmallUtilities.h"
#include "figures/Angle.h"
#include "kinds/AngleConstructions.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutines.h"
#include "platform/KeyState.h"

namespace {

using kindtest::ConstructionTest;

// The key codes that count as held. It sits outside the fixture because the key state source is a
// plain function that gets only the key and must find the set on its own.
std::set<int> s_angleKeys;
bool AngleKeyHeldForTest(int key) { return s_angleKeys.count(key) != 0; }

// Scale and position of one run: W multiplies a test's small coordinates by unit and then shifts
// them by centre.
struct AnglePlace {
    double unit;
    Ccmplx centre;
};
const AnglePlace kAnglePlaces[] = {{1e-3, {0.02, -0.05}}, {1.0, {0, 0}}, {1.0, {7, -3}}, {1e4, {3e4, 2e4}}};

Ccmplx Dir(double a) { return {std::cos(a), std::sin(a)}; }

// Runs each angle test at every place. The held keys and the number of division parts are globals,
// so SetUp gives them known values and TearDown puts them back for later tests.
class AngleKindsTest : public ConstructionTest, public ::testing::WithParamInterface<AnglePlace> {
protected:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        s_angleKeys.clear();
        SetKeyStateSource(&AngleKeyHeldForTest);
        // The old count must be saved before 2 is written, otherwise TearDown would restore the
        // test's own value.
        m_parts = s_angleDivisionParts;
        s_angleDivisionParts = 2;
    }
    void TearDown() override
    {
        s_angleDivisionParts = m_parts;
        SetKeyStateSource(nullptr);
        ConstructionTest::TearDown();
    }
    // At unit 1e4 and centre (3e4, 2e4) the point (3, 0) becomes (6e4, 2e4). Directions and angles
    // do not change, so they are checked without W.
    Ccmplx W(const Ccmplx& p) const { return GetParam().centre + GetParam().unit * p; }
    double U() const { return GetParam().unit; }
    // Replaces the held keys instead of adding to them, so Hold({}) releases all. The numbers are
    // those of function keys: 4 means F4.
    static void Hold(std::initializer_list<int> fkeys)
    {
        s_angleKeys.clear();
        for (int n : fkeys)
            s_angleKeys.insert(FunctionKeyCode(n));
    }
    // The direction from the first point of obj to its second is that of d.
    void ExpectDirection(CMyObj* obj, const Ccmplx& d) const
    {
        const Ccmplx v = obj->GetPoint(1, 0) - obj->GetPoint(0, 0);
        // Keeps the division below from a zero length.
        ASSERT_GT(v.Abs(), 0);
        // Cross over the two lengths is the sine of the angle between them, so the tolerance is
        // the same at every scale. The sine is also 0 for opposite directions, which the sign of
        // Dot rules out.
        EXPECT_NEAR(Cross(v, d) / (v.Abs() * d.Abs()), 0, 1e-8);
        EXPECT_GT(Dot(v, d), 0);
    }
    // The signed angle at point 1, from the side through point 0 to the side through point 2; a
    // mirrored angle therefore comes out negative.
    static double Opening(CMyObj* angle)
    {
        return OrientedAngle(angle->GetPoint(1, 0), angle->GetPoint(0, 0), angle->GetPoint(2, 0), true);
    }
    int m_parts = 2;
};

TEST_P(AngleKindsTest, ADivisionCutsTheClickedAngleIntoEqualPartsFromItsFirstRay)
{
    const double a = 1.1;
    CMyObj* angle = Figure(kAngle, {W(3 * Dir(0)), W({0, 0}), W(3 * Dir(a))});
    // Pick numbers count from 1 and GetPoint from 0, so 2 is the vertex, GetPoint(1).
    Picks({{angle, 2}});
    CMyObj* bisector = BuildAsTool(kAngleDivision, kLine, W(Dir(a / 2)));
    ASSERT_NE(bisector, nullptr);
    EXPECT_EQ(bisector->m_kind, kLine);
    EXPECT_TRUE(kindtest::Near(bisector->GetPoint(0, 0), W({0, 0}), 1e-9 * (U() + GetParam().centre.Abs())));
    ExpectDirection(bisector, Dir(a / 2));

    Picks({{angle, 2}});
    // F4 asks for four parts in place of the two set in SetUp, hence three dividing lines in a
    // group.
    Hold({4});
    CGroupObj* group = Group(BuildAsTool(kAngleDivision, kLine, W(Dir(a / 2))));
    Hold({});
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 3);
    // With a = 1.1 the members must point along 0.275, 0.55 and 0.825, in that order from the
    // first ray.
    for (int k = 0; k < 3; ++k)
        ExpectDirection(group->GetMember(k), Dir(a * (k + 1) / 4));
}

TEST_P(AngleKindsTest, ClickingInEachOfTheFourAnglesOfTwoLinesBisectsThatAngleAndKeepsIt)
{
    const Ccmplx u = Dir(0.3), w = Dir(1.4);
    // The signs choose one of the two opposite rays on each line, and so one of the four angles.
    for (int s1 : {1, -1})
        for (int s2 : {1, -1}) {
            SCOPED_TRACE(s1 * 10 + s2);
            FreshDocument();
            CMyObj* a = Figure(kLine, {W(-2.0 * u), W(2.0 * u)});
            CMyObj* b = Figure(kLine, {W(-3.0 * w), W(3.0 * w)});
            Picks({{a, 1}, {b, 1}});
            // The sum of two unit vectors bisects the angle between them. For s1 = s2 = 1 that is
            // the direction (0.3 + 1.4) / 2 = 0.85.
            const Ccmplx inside = static_cast<double>(s1) * u + static_cast<double>(s2) * w;
            CMyObj* bisector = BuildAsTool(kAngleDivision2, kLine, W(0.7 * inside));
            ASSERT_NE(bisector, nullptr);
            ExpectDirection(bisector, inside);
            // The second line turns: the same one of the four angles is cut.
            const Ccmplx w2 = Dir(2.2);
            MovePoints(b, {W(-3.0 * w2), W(3.0 * w2)});
            // The same signs with the turned line: for s1 = s2 = 1 the bisector goes from 0.85 to
            // 1.25. A jump to a neighbouring angle or a reversed line would fail the check.
            const Ccmplx kept = static_cast<double>(s1) * u + static_cast<double>(s2) * w2;
            ExpectDirection(bisector, kept);
        }
}

TEST_P(AngleKindsTest, TheRelatedAngleFollowsTheHeldFunctionKeys)
{
    const double a = 0.9;
    CMyObj* source = Figure(kAngle, {W(3 * Dir(0.4)), W({0, 0}), W(3 * Dir(0.4 + a))});
    struct Case {
        std::initializer_list<int> keys;
        double opening;
    };
    // No key gives the supplement, F2 the complement, F4 half and F5 double. F3 and F6 both keep
    // the opening, and F5 wins when F2 is held too.
    const Case cases[] = {{{}, kPi - a}, {{2}, kPi / 2 - a}, {{3}, a},         {{4}, a / 2},
                          {{5}, 2 * a},  {{6}, a},           {{2, 5}, 2 * a}};
    for (const Case& c : cases) {
        Picks({{source, 2}});
        Hold(c.keys);
        CMyObj* related = BuildAsTool(kAngle2Angle, kAngle, W({1, 1}));
        Hold({});
        ASSERT_NE(related, nullptr);
        EXPECT_NEAR(Opening(related), c.opening, 1e-9);
    }
}

TEST_P(AngleKindsTest, TheAngleCompassesWithShiftBuildTheMirrorImageInTheFirstSide)
{
    const double a = 0.9;
    CMyObj* source = Figure(kAngle, {W(3 * Dir(0.4)), W({0, 0}), W(3 * Dir(0.4 + a))});
    CMyObj* v = Point(W({5, 1}));
    CMyObj* p = Point(W({7, 2}));
    // The source's vertex, then the new vertex v, then p on the new first side.
    Picks({{source, 2}, {v, 1}, {p, 1}});
    CMyObj* plain = Build(kAngleCompasses, kAngle, W({6, 3}));
    ASSERT_NE(plain, nullptr);
    Picks({{source, 2}, {v, 1}, {p, 1}});
    CMyObj* mirrored = Build(kAngleCompasses, kAngle, W({6, 3}), kShiftFlag);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_NEAR(Opening(plain), a, 1e-9);
    EXPECT_NEAR(Opening(mirrored), -a, 1e-9);
    // Coordinates round in proportion to their distance from the origin, so the centre counts too:
    // about 4.6e-5 at the largest place.
    const double tol = 1e-9 * (U() + GetParam().centre.Abs());
    EXPECT_TRUE(kindtest::Near(plain->GetPoint(1, 0), W({5, 1}), tol));
    EXPECT_TRUE(kindtest::Near(plain->GetPoint(0, 0), W({7, 2}), tol));
    Ccmplx image;
    // Both results share the side from v to p, so the mirrored third point must be the plain one
    // reflected in that line.
    ReflectInLine(image, plain->GetPoint(2, 0), W({5, 1}), W({7, 2}));
    EXPECT_TRUE(kindtest::Near(mirrored->GetPoint(2, 0), image, tol));
}

TEST_P(AngleKindsTest, AFreeAngleDraggedWithShiftOnASideKeepsItsDirection)
{
    auto* angle = dynamic_cast<CAngle*>(Figure(kAngle, {W({3, 0}), W({0, 0}), W({0, 3})}));
    ASSERT_NE(angle, nullptr);
    angle->RecalcExtent();
    ASSERT_NEAR(angle->m_angle, kPi / 2, 1e-9);
    // Only the part of the move along the side counts: (5, 2) has its foot on that side at (5, 0).
    const Ccmplx farther = W({5, 2});
    DragAngle(angle, 0, &farther, kShiftFlag, 0);
    const double tol = 1e-9 * (U() + GetParam().centre.Abs());
    EXPECT_TRUE(kindtest::Near(angle->GetPoint(0, 0), W({5, 0}), tol));
    EXPECT_NEAR(angle->m_angle, kPi / 2, 1e-9);
    // The foot (-2, 0) lies beyond the vertex, so the side turns by half a circle.
    const Ccmplx across = W({-2, 1});
    DragAngle(angle, 0, &across, kShiftFlag, 0);
    EXPECT_TRUE(kindtest::Near(angle->GetPoint(0, 0), W({-2, 0}), tol));
    // Accepts the opening as either -pi/2 or 3 pi/2, since both differ from pi/2 by pi.
    EXPECT_NEAR(std::fabs(angle->m_angle - kPi / 2), kPi, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AngleKindsTest, ::testing::ValuesIn(kAnglePlaces));

} // namespace
