// Clipping lines and rays to rectangles, containment, bounds, edge drags and
// device rectangles.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "GeomTestSupport.h"
#include "core/CmplxElementary.h"
#include "core/CmplxRect.h"
#include "platform/Rect.h"

namespace {

using geoma::Near;
using geoma::OnLine;

class Rect : public geoma::GeomTest {};

// On the border of the rectangle (TL, BR): inside or on it, and on a side.
::testing::AssertionResult OnBorder(const Ccmplx& p, const Ccmplx& tl, const Ccmplx& br)
{
    const double tol = 1e-9;
    const bool within = p.x >= tl.x - tol && p.x <= br.x + tol && p.y >= br.y - tol && p.y <= tl.y + tol;
    const bool onSide = std::fabs(p.x - tl.x) <= tol || std::fabs(p.x - br.x) <= tol ||
                        std::fabs(p.y - tl.y) <= tol || std::fabs(p.y - br.y) <= tol;
    if (within && onSide)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p << " is not on the border";
}

// --- Clipping -------------------------------------------------------------------

TEST_F(Rect, ClipLineOrdersTheBorderPointsAlongTheLine)
{
    Ccmplx out[2];
    ClipLineToRect({0, 0}, {-1, 0}, {-2, 1}, {2, -1}, out);
    EXPECT_EQ(out[0], Ccmplx(2, 0));
    EXPECT_EQ(out[1], Ccmplx(-2, 0));
}

TEST_F(Rect, ClipLineGivesTwoDistinctBorderPointsOnTheLine)
{
    struct Case {
        Ccmplx a, b, first, second;
    };
    const Ccmplx tl(-2, 1), br(2, -1);
    const Case cases[] = {
        {{0, 0}, {1, 0}, {-2, 0}, {2, 0}},
        {{0.5, 7}, {0.5, 8}, {0.5, -1}, {0.5, 1}},
        {{0.5, 8}, {0.5, 7}, {0.5, 1}, {0.5, -1}},
        {{-2, -1}, {0, 0}, {-2, -1}, {2, 1}},      // through two corners
        {{2, -1}, {0, 0}, {2, -1}, {-2, 1}},
        {{0, 0}, {1, 1}, {-1, -1}, {1, 1}},        // steep: top and bottom
        {{-5, 1}, {5, 1}, {-2, 1}, {2, 1}},        // along the top side
        {{10, 10}, {11, 10.5}, {-2, 4}, {2, 6}},   // misses: outputs kept
    };
    for (const Case& c : cases) {
        Ccmplx out[2] = {{-2, 4}, {2, 6}};
        ClipLineToRect(c.a, c.b, tl, br, out);
        EXPECT_TRUE(Near(out[0], c.first)) << c.a << " " << c.b;
        EXPECT_TRUE(Near(out[1], c.second)) << c.a << " " << c.b;
        if (c.a.x == 10)
            continue;
        EXPECT_TRUE(OnBorder(out[0], tl, br));
        EXPECT_TRUE(OnBorder(out[1], tl, br));
        EXPECT_TRUE(OnLine(out[0], c.a, c.b));
        EXPECT_TRUE(OnLine(out[1], c.a, c.b));
        EXPECT_GT(Dot(c.b - c.a, out[1] - out[0]), 0);
    }
}

TEST_F(Rect, ClipLineThroughOneCornerOnlyWritesOnePoint)
{
    // x - y = 1 meets the unit square only at its corner (1, 0), which the
    // right and the bottom side both report.
    Ccmplx out[2] = {{7, 7}, {8, 8}};
    ClipLineToRect({0, -1}, {1, 0}, {0, 1}, {1, 0}, out);
    EXPECT_TRUE(Near(out[0], {1, 0}));
    EXPECT_EQ(out[1], Ccmplx(8, 8));
}

TEST_F(Rect, ClipLineOfAPointSizedRectangleFindsNothing)
{
    Ccmplx out[2] = {{7, 7}, {8, 8}};
    ClipLineToRect({0, 0}, {1, 1}, {0.5, 0.5}, {0.5, 0.5}, out);
    EXPECT_EQ(out[0], Ccmplx(7, 7));
    EXPECT_EQ(out[1], Ccmplx(8, 8));
}

// The clipping the recomputation of every line runs, side by side as the
// definition has it: each side met by IntersectLines and kept when the
// crossing lies on it, a corner once, ordered along the line.
int ClipBySides(const Ccmplx& a, const Ccmplx& b, const Ccmplx& tl, const Ccmplx& br, Ccmplx out[2])
{
    const Ccmplx line[2] = {a, b};
    const Ccmplx corners[5] = {tl, {br.x, tl.y}, br, {tl.x, br.y}, tl};
    Ccmplx found[2];
    int count = 0;
    for (int j = 0; j < 4 && count < 2; ++j) {
        const Ccmplx side[2] = {corners[j], corners[j + 1]};
        Ccmplx x;
        if (!IntersectLines(side, line, x) || !IsWithinSegment(x, side))
            continue;
        if (count == 1 && PointsCoincide(x, found[0]))
            continue;
        found[count++] = x;
    }
    if (count == 2 && Dot(line[1] - line[0], found[1] - found[0]) < 0)
        std::swap(found[0], found[1]);
    for (int k = 0; k < count; ++k)
        out[k] = found[k];
    return count;
}

bool SameBits(const Ccmplx& p, const Ccmplx& q)
{
    return std::memcmp(&p.x, &q.x, sizeof(double)) == 0 && std::memcmp(&p.y, &q.y, sizeof(double)) == 0;
}

TEST_F(Rect, ClipLineGivesTheDoublesOfItsSidesOneByOne)
{
    // Recomputed drawings must come out bit for bit as before: random lines
    // over sheets of every size away from the origin, lines through corners
    // and along sides, lines of no length, and values no number can be.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int lines = 0;
    for (const double size : {1e-3, 1.0, 37.5, 1e4}) {
        for (const Ccmplx centre : {Ccmplx(0, 0), Ccmplx(3e3, -7e2), Ccmplx(-1e4, 2e4)}) {
            const Ccmplx tl = centre + Ccmplx(-size, 0.75 * size);
            const Ccmplx br = centre + Ccmplx(size, -0.75 * size);
            std::vector<std::pair<Ccmplx, Ccmplx>> cases = {
                {tl, br},                                     // a diagonal
                {Ccmplx(tl.x, br.y), Ccmplx(br.x, tl.y)},     // the other
                {tl, Ccmplx(br.x, tl.y)},                     // along the top
                {Ccmplx(tl.x, centre.y), Ccmplx(br.x, centre.y)},
                {centre, centre},                             // no direction
                {centre, centre + Ccmplx(size * 1e-17, 0)},   // all but none
                {centre, Ccmplx(inf, centre.y)},
                {centre, Ccmplx(nan, 1)},
                {Ccmplx(-inf, 0), Ccmplx(inf, 1)},
            };
            for (int i = 0; i < 400; ++i) {
                const double spread = i % 4 == 0 ? 3.0 : 1.2;
                Ccmplx p = centre + Ccmplx(spread * size * unit(random), spread * size * unit(random));
                // Some nearly level, where a side is all but parallel, and
                // some of those through a point of the top side.
                const bool level = i % 5 < 2;
                if (i % 5 == 1)
                    p = Ccmplx(centre.x + size * unit(random), tl.y);
                const double slope = std::pow(10.0, -6 - 12 * (unit(random) + 1) / 2) * unit(random);
                const Ccmplx d = level ? Ccmplx(size, size * slope) : Ccmplx(size * unit(random), size * unit(random));
                cases.push_back({p, p + d});
            }
            for (const auto& [a, b] : cases) {
                Ccmplx expected[2] = {{7, 7}, {8, 8}};
                Ccmplx got[2] = {{7, 7}, {8, 8}};
                ClipBySides(a, b, tl, br, expected);
                ClipLineToRect(a, b, tl, br, got);
                ASSERT_TRUE(SameBits(got[0], expected[0]) && SameBits(got[1], expected[1]))
                    << a << " " << b << " in " << tl << " " << br << ": " << got[0] << " " << got[1] << " against "
                    << expected[0] << " " << expected[1];
                ++lines;
            }
        }
    }
    EXPECT_GT(lines, 4000);
}

TEST_F(Rect, ClipRayKeepsItsStartAndTheBorderPointAhead)
{
    struct Case {
        Ccmplx a, b, end;
    };
    const Ccmplx tl(-2, 1), br(2, -1);
    const Case cases[] = {
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {-1, 0}, {-2, 0}},
        {{-5, 0}, {-4, 0}, {-2, 0}},  // starting outside: the nearer border point
        {{0, 0}, {0, 3}, {0, 1}},
    };
    for (const Case& c : cases) {
        Ccmplx out[2];
        ClipRayToRect(c.a, c.b, tl, br, out);
        EXPECT_EQ(out[0], c.a);
        EXPECT_TRUE(Near(out[1], c.end)) << c.a << " " << c.b;
        EXPECT_GE(Dot(c.b - c.a, out[1] - c.a), 0);
    }
}

TEST_F(Rect, ClipParametersAlongTheLine)
{
    double t[2] = {0, 0};
    ClipLineToRectParams({0, 0}, {0.5, 0}, {-2, 1}, {2, -1}, t);
    EXPECT_DOUBLE_EQ(t[0], -4);
    EXPECT_DOUBLE_EQ(t[1], 4);
}

TEST_F(Rect, FartherViewBoundaryPoint)
{
    s_worldCorner1 = Ccmplx(0, 0);
    s_worldCorner2 = Ccmplx(20, -15);
    const Ccmplx line[2] = {{1, -5}, {2, -5}};
    Ccmplx p(3, -5);
    FartherViewBoundaryPoint(p, line);
    EXPECT_TRUE(Near(p, {20, -5}));
    p = Ccmplx(18, -5);
    FartherViewBoundaryPoint(p, line);
    EXPECT_TRUE(Near(p, {0, -5}));
    p = Ccmplx(10, -5);  // a tie: the first
    FartherViewBoundaryPoint(p, line);
    EXPECT_TRUE(Near(p, {0, -5}));

    const Ccmplx outside[2] = {{0, 5}, {1, 5}};
    p = Ccmplx(4, 4);
    FartherViewBoundaryPoint(p, outside);
    EXPECT_EQ(p, Ccmplx(4, 4));
}

// --- Containment and equality ---------------------------------------------------

TEST_F(Rect, InsideIsStrict)
{
    const Ccmplx tl(0, 2), br(3, 0);
    struct Case {
        Ccmplx p;
        bool inside;
    };
    const Case cases[] = {
        {{1, 1}, true}, {{0, 1}, false}, {{3, 1}, false}, {{1, 0}, false},
        {{1, 2}, false}, {{0, 2}, false}, {{4, 1}, false}, {{1, -1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInsideRect(c.p, tl, br), c.inside) << c.p;
}

TEST_F(Rect, StoredBoxScalesItsSecondCorner)
{
    s_unitFactor = 2.54;
    // Stored (0, 2), (1, 0): displayed as (0, 2)-(2.54, -3.08).
    EXPECT_TRUE(IsInsideStoredBox({2, -2}, {0, 2}, {1, 0}));
    EXPECT_FALSE(IsInsideStoredBox({2.6, 1}, {0, 2}, {1, 0}));
    s_unitFactor = 1;
    EXPECT_FALSE(IsInsideStoredBox({2, -2}, {0, 2}, {1, 0}));

    s_unitFactor = 2.54;
    Ccmplx b(1, 0);
    ExpandStoredCorner({0, 2}, b);
    EXPECT_TRUE(Near(b, {2.54, -3.08}));
}

TEST_F(Rect, CoincidesWithAnyOfFour)
{
    const Ccmplx pts[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(CoincidesWithAnyOfFour({1 + 5e-7, 1 - 5e-7}, pts));
    EXPECT_FALSE(CoincidesWithAnyOfFour({0.5, 0.5}, pts));
    EXPECT_FALSE(CoincidesWithAnyOfFour({1 + 2e-6, 1}, pts));
}

TEST_F(Rect, BothOnOneSideLine)
{
    const Ccmplx quad[5] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    EXPECT_TRUE(BothOnOneSideLine({5, 0}, {-3, 0}, quad));   // the line of the first side
    EXPECT_TRUE(BothOnOneSideLine({0, 7}, {0, 1}, quad));    // the closing side
    EXPECT_FALSE(BothOnOneSideLine({5, 0}, {0, 1}, quad));   // two different sides
    EXPECT_FALSE(BothOnOneSideLine({1, 1}, {1, 1}, quad));
}

// --- Bounds ------------------------------------------------------------------------

TEST_F(Rect, BoundsOfPoints)
{
    const Ccmplx pts[4] = {{1, 5}, {-2, 3}, {4, -1}, {0, 0}};
    Ccmplx tl, br;
    PolylineBounds(pts, 4, tl, br);
    EXPECT_EQ(tl, Ccmplx(-2, 5));
    EXPECT_EQ(br, Ccmplx(4, -1));
    // Written over the points it reads, the bounds are those of the points as they were.
    Ccmplx over[4] = {pts[0], pts[1], pts[2], pts[3]};
    PolylineBounds(over, 4, over[2], over[0]);
    EXPECT_EQ(over[2], tl);
    EXPECT_EQ(over[0], br);
    PolylineBounds(pts, 1, tl, br);
    EXPECT_EQ(tl, Ccmplx(1, 5));
    EXPECT_EQ(br, Ccmplx(1, 5));

    Ccmplx corner(0, 0);
    ExtendTopLeft({-1, -1}, corner);
    EXPECT_EQ(corner, Ccmplx(-1, 0));
    ExtendBottomRight({3, 2}, corner);
    EXPECT_EQ(corner, Ccmplx(3, 0));
}

TEST_F(Rect, BoundsOfFourPointsWritesOnlyTheFirstTwo)
{
    Ccmplx a(1, 1), b(3, 4), c(-2, 0), d(5, -3);
    BoundsOfFourPoints(a, b, c, d);
    EXPECT_EQ(a, Ccmplx(-2, 4));
    EXPECT_EQ(b, Ccmplx(5, -3));
    EXPECT_EQ(c, Ccmplx(-2, 0));
    EXPECT_EQ(d, Ccmplx(5, -3));
}

// --- Edge drags ------------------------------------------------------------------

TEST_F(Rect, DragMovesTheNearerEdges)
{
    struct Case {
        Ccmplx p, tl, br;
    };
    const Case cases[] = {
        {{2, 1}, {0, 1}, {2, 0}},       // the centre: right and top
        {{0.5, 0.2}, {0.5, 2}, {4, 0.2}},
        {{3.5, 1.9}, {0, 1.9}, {3.5, 0}},
        {{6, -3}, {0, 2}, {6, -3}},     // outside: the edges on its side move out
    };
    for (const Case& c : cases) {
        Ccmplx tl(0, 2), br(4, 0);
        MoveNearestRectEdges(c.p, tl, br);
        EXPECT_EQ(tl, c.tl) << c.p;
        EXPECT_EQ(br, c.br) << c.p;
    }
}

TEST_F(Rect, DiagonalDragKeepsTheProportions)
{
    Ccmplx tl(0, 2), br(4, 0);
    MoveRectEdgesAlongDiagonal({6, -0.5}, tl, br);
    const double width = br.x - tl.x, height = tl.y - br.y;
    EXPECT_NEAR(width / height, 2, 1e-12);
    EXPECT_EQ(tl, Ccmplx(0, 2));

    // A box of one point has no diagonal: the plain rule, no NaN.
    Ccmplx p1(1, 1), p2(1, 1);
    MoveRectEdgesAlongDiagonal({3, -1}, p1, p2);
    EXPECT_EQ(p1, Ccmplx(1, 1));
    EXPECT_EQ(p2, Ccmplx(3, -1));
}

TEST_F(Rect, ResizeStoredBoxFollowsTheDisplayedBox)
{
    struct Case {
        double g;
        Ccmplx p;
    };
    const Case cases[] = {{1, {3, -1}}, {2.54, {3, -1}}, {2.54, {0.1, 1.9}}, {2.54, {-1, 5}}};
    for (const Case& c : cases) {
        s_unitFactor = c.g;
        Ccmplx a(0, 2), b(1, 0);
        Ccmplx tl = a, br = a + c.g * (b - a);
        MoveNearestRectEdges(c.p, tl, br);
        ResizeRectToPoint(c.p, a, b);
        EXPECT_TRUE(Near(a, tl));
        EXPECT_TRUE(Near(a + c.g * (b - a), br));
    }
}

// --- Device rectangles ---------------------------------------------------------

TEST_F(Rect, DeviceRectangles)
{
    SetSheetMapping(100, 200, s_scaleX, s_scaleY);
    CRect r;
    DeviceRectAtPoint(r, {1, 1}, 10, 5);
    EXPECT_EQ(r, CRect(140, 160, 150, 165));
    SetSheetMapping(0, s_originY, s_scaleX, s_scaleY);
    // Left of the corner the pixel is the nearest, as right of it: -2 + 0.5
    // rounds down to -2, -1.4 + 0.5 up to -1.
    DeviceRectAtPoint(r, {-0.05, 0}, 1, 1);
    EXPECT_EQ(r.left, -2);
    DeviceRectAtPoint(r, {-0.035, 0}, 1, 1);
    EXPECT_EQ(r.left, -1);
    SetSheetMapping(100, s_originY, s_scaleX, s_scaleY);

    DeviceRectOfCircle(r, {0, 0}, 1);
    EXPECT_EQ(r, CRect(60, 160, 140, 240));
    DeviceRectOfCircle(r, {0, 0}, -1);
    EXPECT_GT(r.left, r.right);
}

TEST_F(Rect, DeviceRectanglesOfHugeValuesSaturate)
{
    CRect r;
    DeviceRectAtPoint(r, {1e300, -1e300}, 10, 10);
    EXPECT_EQ(r.left, INT_MAX);
    EXPECT_EQ(r.top, INT_MAX);
    EXPECT_EQ(r.right, INT_MAX);
    DeviceRectOfCircle(r, {0, 0}, 1e300);
    EXPECT_EQ(r.left, INT_MIN);
    EXPECT_EQ(r.right, INT_MAX);
    EXPECT_TRUE(s_emptyRect.IsRectNull());
}

} // namespace
