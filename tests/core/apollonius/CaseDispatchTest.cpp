// The tangency case codes and the solvers they reach.
#include <gtest/gtest.h>

#include <vector>

#include "TangentCheck.h"
#include "core/KindIds.h"
#include "core/CmplxCircleTangent.h"

namespace {

// Holds CirclesTangentByCaseCode to the answers of the solvers called directly, with the same
// count, centres and radii slot by slot. ByCode runs the dispatcher into a fresh Solutions, and
// ExpectSame compares that with one filled by a direct call. The further tests cover codes that
// must give nothing, input points that must stay unchanged, and the radii of solutions that stand
// for lines.
struct Solutions {
    int n = 0;
    Ccmplx centres[8];
    double radii[8] = {};
};

// The comparison is exact, because both sides should run the same arithmetic on the same input.
// Slots from n on are skipped: the direct result is reused from case to case and may hold older
// circles there.
void ExpectSame(const Solutions& a, const Solutions& b)
{
    ASSERT_EQ(a.n, b.n);
    for (int i = 0; i < a.n; ++i) {
        EXPECT_EQ(a.centres[i], b.centres[i]) << "slot " << i;
        EXPECT_EQ(a.radii[i], b.radii[i]) << "slot " << i;
    }
}

// The points go in as lines first, two points each, then circle centres, then a point to pass
// through. The radii follow the order of the centres.
Solutions ByCode(int code, const std::vector<Ccmplx>& points, const std::vector<double>& radii)
{
    Solutions s;
    s.n = CirclesTangentByCaseCode(code, points.data(), radii.data(), s.centres, s.radii);
    return s;
}

TEST(CaseDispatchTest, EachCodeReachesItsSolver)
{
    const Ccmplx c0(0, 0), c1(5, 0), c2(2, 4), l0(-3, -2), l1(4, -2.5), m0(-3, 6), m1(6, 5), p(1.5, 1);
    const double r0 = 1, r1 = 1.5, r2 = 0.8;
    Solutions direct;

    const Ccmplx three[3] = {c0, c1, c2};
    const double threeR[3] = {r0, r1, r2};
    direct.n = CirclesTangentToThreeCircles(three, threeR, direct.centres, direct.radii);
    ExpectSame(ByCode(k3Circles, {c0, c1, c2}, {r0, r1, r2}), direct);

    const Ccmplx lineTwo[4] = {l0, l1, c0, c1};
    const double twoR[2] = {r0, r1};
    direct.n = CirclesTangentToLineAndTwoCircles(lineTwo, twoR, direct.centres, direct.radii);
    ExpectSame(ByCode(kLine2Circles, {l0, l1, c0, c1}, {r0, r1}), direct);

    // Six writable points, with the centre repeated, are what the direct solver takes; the
    // dispatcher is given only five.
    Ccmplx twoLines[6] = {l0, l1, m0, m1, c2, c2};
    direct.n = CirclesTangentToTwoLinesAndCircle(twoLines, r2, direct.centres, direct.radii);
    ExpectSame(ByCode(k2LinesCircle, {l0, l1, m0, m1, c2}, {r2}), direct);

    const Ccmplx lines[6] = {l0, l1, m0, m1, c0, c2};
    direct.n = CirclesTangentToThreeLines(lines, direct.centres, direct.radii);
    ExpectSame(ByCode(k3Lines, {l0, l1, m0, m1, c0, c2}, {}), direct);

    direct.n = CirclesThroughPointTangentToTwoCircles(p, c0, r0, c1, r1, direct.centres, direct.radii);
    ExpectSame(ByCode(k2Circles, {c0, c1, p}, {r0, r1}), direct);

    direct.n = CirclesThroughPointTangentToCircleAndLine(p, c1, r1, l0, l1, direct.centres, direct.radii);
    ExpectSame(ByCode(kLineCircle, {l0, l1, c1, p}, {r1}), direct);

    const Ccmplx a[2] = {l0, l1}, b[2] = {m0, m1};
    direct.n = CirclesThroughPointTangentToTwoLines(p, a, b, direct.centres, direct.radii);
    ExpectSame(ByCode(k2Lines, {l0, l1, m0, m1, p}, {}), direct);
}

TEST(CaseDispatchTest, OtherCodesGiveNoSolution)
{
    const std::vector<Ccmplx> points = {{0, 0}, {5, 0}, {2, 4}, {1, 1}, {3, 3}, {6, 6}};
    const std::vector<double> radii = {1, 1.5, 0.8};
    for (const int code : {0, 3000, 3005, 3009, kPntPnt, -1})
        EXPECT_EQ(ByCode(code, points, radii).n, 0) << code;
}

TEST(CaseDispatchTest, TwoLinesAndCircleLeaveTheCallersPointsAlone)
{
    // The circle passes through the crossing point of the lines, where the
    // solver writes its image line over its scratch copy.
    const std::vector<Ccmplx> points = {{0, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 1}};
    const std::vector<Ccmplx> before = points;
    // The distance from (1, 1) to the crossing (0, 0), which puts the circle through it.
    const std::vector<double> radii = {std::sqrt(2.0)};
    EXPECT_GT(ByCode(k2LinesCircle, points, radii).n, 0);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i], before[i]);
}

TEST(CaseDispatchTest, LineLikeSolutionsKeepTheExactRadiusOfTheirForm)
{
    // Parallels y = 0, y = 4 and the circle (0, 2) of radius 1 between them:
    // four circles of radius 2, then two lines as radius 1e6 - 1.
    const Solutions s = ByCode(k2LinesCircle, {{0, 0}, {1, 0}, {0, 4}, {1, 4}, {0, 2}}, {1});
    // The gap of 4 gives radius 2 and centres on y = 2, at distance 2 + 1 or 2 - 1 from (0, 2): x
    // = 3, -3, 1 and -1.
    ASSERT_EQ(s.n, 6);
    EXPECT_EQ(s.radii[3], 2);
    EXPECT_EQ(s.radii[4], kLineCircleRadius - 1);
    EXPECT_EQ(s.radii[5], kLineCircleRadius - 1);
    // A point between two parallels: two circles and the parallel through it.
    const Solutions t = ByCode(k2Lines, {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {1, 0.5}}, {});
    ASSERT_EQ(t.n, 3);
    EXPECT_EQ(t.radii[2], kLineCircleRadius);
}

} // namespace
