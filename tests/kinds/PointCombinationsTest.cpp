// Points computed from points as vectors and complex numbers, from numbers
// on lines and circles, from the extremes of a graph and from cross
// ratios, built from picks as their tools make them and followed when the
// masters move, at several sizes and away from the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ConstructionTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "kinds/PointCombinations.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "textobjects/MyList.h"

namespace {

using kindtest::Near;

// Multiplies the two points as complex numbers, so the test works out the product itself instead
// of reading it from the routine it checks. For example (1, 0) times (0, 2) gives (0, 2).
Ccmplx Times(const Ccmplx& a, const Ccmplx& b) { return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x}; }

// Combinations of many points are picked in one stage, which the base fixture's Picks does not
// fill by itself, so the two helpers add that step and then build. The order of the objects
// matters: the first one serves as the origin of the vectors.
class PointCombinationsTest : public kindtest::ConstructionTest {
protected:
    // One multi-pick stage holding the picks, as the tool leaves it when a
    // Ctrl-click ends it.
    void MultiPicks(const std::vector<CMyObj*>& objects)
    {
        // This call comes first because the stage fetched below must exist; the full list, with
        // the first object in it again, then goes into the stage's own lists.
        Picks({{objects.front(), 1}});
        CToolStage* stage = m_tool.GetStage(0);
        stage->m_type = kStagePickExMany;
        for (CMyObj* obj : objects) {
            // The three lists run in parallel, one entry per object, so index i in each describes
            // the same pick.
            stage->m_pickList.AddTail(obj);
            stage->m_pickPoints.Add(0);
            stage->m_pickSeconds.Add(0);
        }
    }
    CMyObj* Combine(int kind, const std::vector<CMyObj*>& objects, int keyFlags = 0)
    {
        // The picks have to be in the stage before Build runs, since that is where the routine
        // finds its points.
        MultiPicks(objects);
        return Build(kind, kPoint, Ccmplx(), keyFlags);
    }
};

TEST_F(PointCombinationsTest, SumsAndProductsFollowTheirPoints)
{
    // The figures of the combinations, then the same at other sizes.
    CMyObj* o = Point(Ccmplx(1, 1));
    // From o = (1, 1) the vectors are (1, 0) to a and (0, 2) to b. The sum is o + (1, 2) = (2, 3);
    // the product is (1, 0)(0, 2) = (0, 2), which added to o gives (1, 3).
    CMyObj* a = Point(Ccmplx(2, 1));
    CMyObj* b = Point(Ccmplx(1, 3));
    CMyObj* sum = Combine(kVectorSum, {o, a, b});
    ASSERT_NE(sum, nullptr);
    EXPECT_TRUE(Near(sum->GetPoint(0), Ccmplx(2, 3)));
    CMyObj* product = Combine(kComplexProduct, {o, a, b});
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(Near(product->GetPoint(0), Ccmplx(1, 3)));
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx shift(-700 * size, 300 * size);
        // At size 1, o is (-700, 300), a is (-697, 299) and b is (-702, 305). The sum is then
        // (-699, 304), and the product (3, -1)(-2, 5) = (-1, 17) lands on (-701, 317).
        const Ccmplx po = shift, pa = shift + size * Ccmplx(3, -1), pb = shift + size * Ccmplx(-2, 5);
        MovePoints(o, {po});
        MovePoints(a, {pa});
        MovePoints(b, {pb});
        // The allowed error grows with the numbers involved. The shift rules at small sizes, while
        // size squared covers the product, whose length grows with the square: at 1e4 it is the
        // largest term.
        const double scale = std::hypot(shift.x, shift.y) + size + size * size;
        const Ccmplx expected = po + Times(pa - po, pb - po);
        for (const auto& [got, want] : {std::pair{sum->GetPoint(0), pa + pb - po}, std::pair{product->GetPoint(0), expected}}) {
            EXPECT_NEAR(got.x, want.x, 1e-12 * scale);
            EXPECT_NEAR(got.y, want.y, 1e-12 * scale);
        }
    }
    // Fewer than three picks build nothing.
    const int before = ObjectCount();
    // Two picks leave one vector and nothing to add to it. Both points are in the drawing already,
    // so an unchanged count means that no result was left behind.
    EXPECT_EQ(Combine(kVectorSum, {o, a}), nullptr);
    EXPECT_EQ(ObjectCount(), before);
}

TEST_F(PointCombinationsTest, ALinearCombinationTakesNumberAndPointPairs)
{
    CMyObj* o = Point(Ccmplx(1, 1));
    CMyObj* a = Point(Ccmplx(2, 1));
    CMyObj* b = Point(Ccmplx(1, 3));
    // A point where a number is expected: message 848, nothing built.
    kvltest::Messages().Clear();
    const int before = ObjectCount();
    EXPECT_EQ(Combine(kLinearCombination, {o, a, b}), nullptr);
    // The collector was cleared before the build, so the count covers this one refusal.
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().LastText(), CString("Μη έγκυρη λίστα αντικειμένων για παρόν εργαλείο"));
    EXPECT_EQ(ObjectCount(), before);

    CMyObj* two = Value(2);
    CMyObj* half = Value(-0.5);
    // After the origin the picks alternate number and point: o + 2(a - o) - 0.5(b - o) = (1, 1) +
    // (2, 0) - (0, 1) = (3, 0).
    CMyObj* combination = Combine(kLinearCombination, {o, two, a, half, b});
    ASSERT_NE(combination, nullptr);
    EXPECT_TRUE(Near(combination->GetPoint(0), Ccmplx(1, 1) + 2.0 * Ccmplx(1, 0) - 0.5 * Ccmplx(0, 2)));
    MovePoints(a, {Ccmplx(5000, -3000)});
    // The vector from o to a is now (4999, -3001), which puts the result at (9999, -6002); the
    // tolerance is widened for coordinates of that size.
    EXPECT_TRUE(Near(combination->GetPoint(0), Ccmplx(1, 1) + 2.0 * Ccmplx(4999, -3001) - 0.5 * Ccmplx(0, 2), 1e-8));
}

TEST_F(PointCombinationsTest, NumbersOnSidesAndCircles)
{
    CMyObj* segment = Figure(kSegment, {Ccmplx(0, 0), Ccmplx(4, 0)});
    CMyObj* x = Value(0.5);
    Picks({{segment, 1}, {x, 1}});
    // Without a key the number is a fraction of the segment: 0.5 of the way from (0, 0) to (4, 0)
    // is (2, 0).
    CMyObj* fraction = Build(kNumberOnLine, kNumberOnLine);
    ASSERT_NE(fraction, nullptr);
    EXPECT_TRUE(Near(fraction->GetPoint(0), Ccmplx(2, 0)));
    Picks({{segment, 1}, {x, 1}});
    // With Shift the same number is a length from the first end, so 0.5 gives (0.5, 0) and not the
    // middle.
    CMyObj* distance = Build(kNumberOnLine, kNumberOnLine, Ccmplx(), kShiftFlag);
    ASSERT_NE(distance, nullptr);
    EXPECT_TRUE(Near(distance->GetPoint(0), Ccmplx(0.5, 0)));

    CMyObj* circle = Figure(kCircle, {Ccmplx(0, 0), Ccmplx(2, 0)});
    CMyObj* angle = Value(kPi / 2);
    Picks({{circle, 1}, {angle, 1}});
    // On a circle with Shift the number acts as an angle in radians: a quarter turn from the point
    // (2, 0) at radius 2 is (0, 2).
    CMyObj* onCircle = Build(kNumberOnLine, kNumberOnLine, Ccmplx(), kShiftFlag);
    ASSERT_NE(onCircle, nullptr);
    EXPECT_TRUE(Near(onCircle->GetPoint(0), Ccmplx(0, 2)));
    // Far from the origin and large: the segment's fraction follows it.
    MovePoints(segment, {Ccmplx(1e4, -2e4), Ccmplx(3e4, -1e4)});
    // The number is still 0.5, so the result is the middle of the moved ends.
    EXPECT_TRUE(Near(fraction->GetPoint(0), Ccmplx(2e4, -1.5e4), 1e-7));
}

TEST_F(PointCombinationsTest, TheCrossRatioOfCollinearPointsIsReal)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx shift(50 * size, -80 * size);
        const Ccmplx d = size * Ccmplx(3, 4);
        std::vector<CMyObj*> points;
        // The points are shift + t d on one line, so each difference is a multiple of d. Two such
        // factors stand above and two below, d cancels, and a real number depending on t alone is
        // left at each size.
        for (double t : {0.0, 1.0, 2.5, 4.0})
            points.push_back(Point(shift + t * d));
        // The order of the picks decides which differences are multiplied: with the last two
        // exchanged the ratio would be 6 / 7.5 = 0.8 and not 1.25.
        Picks({{points[0], 1}, {points[1], 1}, {points[2], 1}, {points[3], 1}});
        CMyObj* ratio = Build(kCrossRatio, kPoint);
        ASSERT_NE(ratio, nullptr);
        // ((0 - 2.5)(1 - 4)) / ((0 - 4)(1 - 2.5)) = 7.5 / 6.
        EXPECT_TRUE(Near(ratio->GetPoint(0), Ccmplx(1.25, 0), 1e-9));
    }
}


TEST_F(PointCombinationsTest, TheNearestAndFarthestPointsAndSidesAtEverySize)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx at(-40 * size, 90 * size);
        // Distances are measured from this first pick. In units of size the others lie at 1
        // (near), 3 (middle) and about 7.07 (far).
        CMyObj* b = Point(at);
        CMyObj* far = Point(at + size * Ccmplx(5, 5));
        CMyObj* near = Point(at + size * Ccmplx(0, 1));
        CMyObj* middle = Point(at + size * Ccmplx(3, 0));
        // The same picks answer both questions: no key asks for the nearest point, Shift for the
        // farthest.
        for (const auto& [flags, target] : {std::pair{0, near}, std::pair{kShiftFlag, far}}) {
            // The nearest point stands between the two others in the list, so taking the first or
            // the last candidate would not find it.
            MultiPicks({b, far, near, middle});
            CMyObj* segment = Build(kMinMaxDistance, kSegment, Ccmplx(), flags);
            ASSERT_NE(segment, nullptr);
            ASSERT_EQ(segment->m_kind, kSegment);
            // The tolerance shrinks and grows with the figure; a fixed one would be far too loose
            // at 1e-3 and too strict at 1e4.
            EXPECT_TRUE(Near(segment->GetPoint(0), at, 1e-9 * size));
            EXPECT_TRUE(Near(segment->GetPoint(1), target->GetPoint(0), 1e-9 * size));
        }
        // Two picks suffice for the shortest of picked sides.
        CMyObj* shortSide = Figure(kSegment, {at, at + size * Ccmplx(1, 1)});
        CMyObj* longSide = Figure(kSegment, {at, at + size * Ccmplx(4, -2)});
        // The longer side, about 4.47 times size, comes first, so the shorter one, 1.41 times
        // size, has to be found by comparing.
        MultiPicks({longSide, shortSide});
        CMyObj* shortest = Build(kMinMaxSegment, kSegment);
        ASSERT_NE(shortest, nullptr);
        // Just the length is compared, so the test does not depend on which end of the result
        // comes first.
        EXPECT_NEAR(shortest->GetPoint(0).Distance(shortest->GetPoint(1)), size * std::sqrt(2.0), 1e-9 * size);
    }
}

TEST_F(PointCombinationsTest, TheCrossRatioOfConcyclicPointsIsReal)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx centre(-30 * size, 70 * size);
        std::vector<std::pair<CMyObj*, int>> picks;
        // Four angles on a circle of radius 2 times size. The cross ratio of points on one circle
        // is real, whatever the centre and the radius.
        for (double t : {0.2, 1.4, 2.9, 4.4})
            picks.push_back({Point(centre + size * Ccmplx(2 * std::cos(t), 2 * std::sin(t))), 1});
        Picks(picks);
        CMyObj* ratio = Build(kCrossRatio, kPoint);
        ASSERT_NE(ratio, nullptr);
        // The ratio's value is not worked out beforehand, so the imaginary part is measured
        // against the size of the real part.
        EXPECT_NEAR(ratio->GetPoint(0).y, 0.0, 1e-9 * (1 + std::fabs(ratio->GetPoint(0).x)));
        // A result of (0, 0) would pass as real above; this check rules it out.
        EXPECT_NE(ratio->GetPoint(0).x, 0.0);
    }
}

} // namespace
