// Coordinates of points as numbers and points from numbers: polar angles
// below the axis, the trilinear coordinates of the unit point and of a point
// on a side, and the point of given trilinears, at several sizes and far
// from the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConstructionTest.h"
#include "core/KindIds.h"
#include "kinds/CoordinateConstructions.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "textobjects/MyList.h"

namespace {

using kindtest::Near;

std::vector<double> EntriesOf(CMyObj* group)
{
    std::vector<double> out;
    for (CMyObj* m : ObjectListToVector(AsGroup(group)->m_members))
        out.push_back(dynamic_cast<CMyList*>(m)->m_values[0].GetReal());
    return out;
}

class CoordinateConstructionsTest : public kindtest::ConstructionTest {};

TEST_F(CoordinateConstructionsTest, APolarAngleBelowTheAxisLiesBetweenPiAndTwoPi)
{
    CMyObj* p = Point({0, -1});
    Picks({{p, 1}});
    CMyObj* polar = BuildAsTool(kPointCoordinates, kPolarCoordinates);
    ASSERT_NE(polar, nullptr);
    const std::vector<double> rf = EntriesOf(polar);
    EXPECT_NEAR(rf[0], 1, 1e-12);
    EXPECT_NEAR(rf[1], 3 * kPi / 2, 1e-12);
    // The context menu's entry makes the x and y lists of a point.
    CMyObj* xy = BuildPointCoordinatesOf(p);
    ASSERT_NE(xy, nullptr);
    const std::vector<double> v = EntriesOf(xy);
    EXPECT_NEAR(v[0], 0, 1e-12);
    EXPECT_NEAR(v[1], -1, 1e-12);
    MovePoints(p, {{2, 3}});
    EXPECT_NEAR(EntriesOf(xy)[0], 2, 1e-12);
    EXPECT_NEAR(EntriesOf(polar)[1], std::atan2(3.0, 2.0), 1e-12);
}

// A point from two numbers: (X, Y), or, when Y shows an angle, the polar
// point of radius X and angle Y; it follows both numbers.
TEST_F(CoordinateConstructionsTest, APointFromNumbersIsPolarWhenItsSecondNumberIsAnAngle)
{
    struct Case {
        double x, y;
        bool angle;
        Ccmplx expected;
    };
    const Case cases[] = {
        {2, kPi / 2, true, {0, 2}},
        {2, 1.5708, false, {2, 1.5708}},
        {1e4, kPi, true, {-1e4, 0}},
        {-3e-3, 4e3, false, {-3e-3, 4e3}},
        {5e-3, -kPi / 4, true, {5e-3 / std::sqrt(2.0), -5e-3 / std::sqrt(2.0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CMyObj* x = Value(c.x);
        CMyObj* y = Value(c.y);
        dynamic_cast<CMyList*>(y)->m_dms = c.angle ? 1 : 0;
        Picks({{x, 1}, {y, 1}});
        CMyObj* p = BuildAsTool(kCoordinates, kPoint);
        ASSERT_NE(p, nullptr);
        const double tol = 1e-9 * (std::fabs(c.x) + std::fabs(c.y));
        EXPECT_TRUE(Near(p->GetPoint(0), c.expected, tol));
        dynamic_cast<CMyList*>(x)->m_values[0] = CVnt(2 * c.x);
        CRect dirty;
        x->m_scheme->UpdateDependents(&dirty, x);
        const Ccmplx doubled = c.angle ? 2.0 * c.expected : Ccmplx(2 * c.x, c.y);
        EXPECT_TRUE(Near(p->GetPoint(0), doubled, 2 * tol));
    }
}

TEST_F(CoordinateConstructionsTest, TrilinearsOfTheUnitPointAreOnesAndOnesGiveItBack)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx at(-420, 130);
        const double tol = 1e-9 * (1 + at.Abs() / size);
        const Ccmplx a = at, b = at + size * Ccmplx(5, 0), c = at + size * Ccmplx(1, 4);
        CMyObj* triangle = Figure(kTriangle, {a, b, c});
        CMyObj* o = Point(at + size * Ccmplx(2, 1));
        CMyObj* x = Point(at + size * Ccmplx(2, 1));
        Picks({{triangle, 1}, {o, 1}, {x, 1}});
        CMyObj* trilinear = BuildAsTool(kPointCoordinates, kTrilinear);
        ASSERT_NE(trilinear, nullptr);
        for (double t : EntriesOf(trilinear))
            EXPECT_NEAR(t, 1, tol);
        // X on the side BC: its first coordinate is 0.
        MovePoints(x, {0.5 * (b + c)});
        EXPECT_NEAR(EntriesOf(trilinear)[0], 0, tol);

        CMyObj* ones[3] = {Value(1), Value(1), Value(1)};
        Picks({{triangle, 1}, {o, 1}, {ones[0], 1}, {ones[1], 1}, {ones[2], 1}});
        CMyObj* back = BuildAsTool(kFromTrilinear, kFromTrilinear);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(Near(back->GetPoint(0), o->GetPoint(0), tol * size));
        // O moved: the point of trilinears (1, 1, 1) follows it.
        MovePoints(o, {at + size * Ccmplx(1.5, 2)});
        EXPECT_TRUE(Near(back->GetPoint(0), at + size * Ccmplx(1.5, 2), tol * size));
    }
}

} // namespace
