// Rectangle, point and size rules that callers rely on.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/Rect.h"

namespace {

struct PtCase {
    CPoint p;
    bool inside;
};

TEST(RectTest, PtInRectExcludesRightAndBottomEdges)
{
    const CRect r(10, 20, 30, 40);
    const PtCase cases[] = {
        {{10, 20}, true},  {{29, 39}, true},  {{30, 25}, false}, {{15, 40}, false},
        {{9, 25}, false},  {{15, 19}, false}, {{30, 40}, false}, {{20, 30}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(CRect(5, 5, 5, 10).PtInRect(CPoint(5, 6))); // empty holds nothing
}

struct EmptyCase {
    CRect r;
    bool empty;
    bool null;
};

TEST(RectTest, EmptyMeansNoPositiveWidthOrHeight)
{
    const EmptyCase cases[] = {
        {{0, 0, 0, 0}, true, true},   {{0, 0, 1, 1}, false, false}, {{5, 5, 5, 9}, true, false},
        {{5, 5, 9, 5}, true, false},  {{9, 5, 5, 9}, true, false},  {{-3, -3, -1, -1}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.r.IsRectEmpty(), c.empty) << c.r.left << " " << c.r.right;
        EXPECT_EQ(c.r.IsRectNull(), c.null);
    }
}

struct PairCase {
    CRect a;
    CRect b;
    bool result;
    CRect expected;
};

TEST(RectTest, IntersectGivesEmptyWhenNoOverlap)
{
    const PairCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}},   // touching edges only
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {5, 5, 5, 8}, false, {0, 0, 0, 0}},      // empty operand
        {{10, 10, 0, 0}, {0, 0, 10, 10}, false, {0, 0, 0, 0}},    // not normalised
    };
    for (const auto& c : cases) {
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(r.IntersectRect(c.a, c.b), c.result);
        EXPECT_EQ(r, c.expected) << r.left << " " << r.top << " " << r.right << " " << r.bottom;
        EXPECT_EQ(c.a & c.b, c.expected);
    }
}

TEST(RectTest, UnionIgnoresEmptyRectangles)
{
    const PairCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {0, 0, 15, 15}},
        {{0, 0, 0, 0}, {5, 5, 15, 15}, true, {5, 5, 15, 15}},      // the null rectangle adds nothing
        {{-100, -100, -100, 50}, {5, 5, 15, 15}, true, {5, 5, 15, 15}},
        {{5, 5, 15, 15}, {30, 30, 30, 30}, true, {5, 5, 15, 15}},
        {{1, 1, 1, 1}, {7, 7, 3, 3}, false, {0, 0, 0, 0}},         // both empty
    };
    for (const auto& c : cases) {
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(r.UnionRect(c.a, c.b), c.result);
        EXPECT_EQ(r, c.expected);
    }
    CRect grown;
    grown |= CRect(2, 2, 4, 4);
    grown |= CRect(8, 1, 9, 3);
    EXPECT_EQ(grown, CRect(2, 1, 9, 4));
}

TEST(RectTest, SubtractRemovesOnlyWholeSides)
{
    const PairCase cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 4}, true, {0, 4, 10, 10}},
        {{0, 0, 10, 10}, {-5, 6, 15, 20}, true, {0, 0, 10, 6}},
        {{0, 0, 10, 10}, {7, -1, 11, 11}, true, {0, 0, 7, 10}},
        {{0, 0, 10, 10}, {-1, 0, 3, 10}, true, {3, 0, 10, 10}},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, true, {0, 0, 10, 10}},      // a hole: not one rectangle
        {{0, 0, 10, 10}, {-1, -1, 11, 11}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, true, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        CRect r;
        EXPECT_EQ(r.SubtractRect(c.a, c.b), c.result);
        EXPECT_EQ(r, c.expected) << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    }
}

TEST(RectTest, NormaliseInflateOffsetAndCentre)
{
    CRect r(30, 40, 10, 20);
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.Size(), CSize(20, 20));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
    EXPECT_EQ(CRect(0, 0, 5, 5).CenterPoint(), CPoint(2, 2));
    EXPECT_EQ(CRect(-5, -5, 0, 0).CenterPoint(), CPoint(-2, -2)); // truncates toward zero

    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 17, 32, 43));
    r.DeflateRect(2, 3);
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 18, 33, 44));
    r.DeflateRect(CRect(1, 2, 3, 4));
    r.OffsetRect(-10, 5);
    EXPECT_EQ(r, CRect(0, 25, 20, 45));
    EXPECT_EQ(r.TopLeft(), CPoint(0, 25));
    EXPECT_EQ(r.BottomRight(), CPoint(20, 45));

    CRect copy;
    copy.CopyRect(&r);
    EXPECT_EQ(copy, r);
    copy.SetRectEmpty();
    EXPECT_TRUE(copy.IsRectNull());
    copy.SetRect(CPoint(1, 2), CPoint(3, 4));
    EXPECT_EQ(copy, CRect(CPoint(1, 2), CSize(2, 2)));
}

TEST(RectTest, OperatorsMoveByPointsAndSizes)
{
    const CRect r(0, 0, 10, 10);
    EXPECT_EQ(r + CPoint(3, 4), CRect(3, 4, 13, 14));
    EXPECT_EQ(r - CSize(3, 4), CRect(-3, -4, 7, 6));
    EXPECT_EQ(r + CRect(1, 1, 1, 1), CRect(-1, -1, 11, 11)); // a rectangle widens
    CRect m = r;
    m += CSize(1, 2);
    m -= CPoint(1, 2);
    EXPECT_EQ(m, r);
    EXPECT_NE(m, CRect(0, 0, 10, 11));

    const CPoint a(5, 7);
    const CPoint b(2, 3);
    EXPECT_EQ(a - b, CSize(3, 4));
    EXPECT_EQ(a + CSize(1, 1), CPoint(6, 8));
    EXPECT_EQ(-a, CPoint(-5, -7));
    CPoint c = a;
    c += CPoint(1, 1);
    c -= CSize(6, 8);
    EXPECT_EQ(c, CPoint(0, 0));
    EXPECT_EQ(CSize(1, 2) + CSize(3, 4), CSize(4, 6));
}

// Device coordinates of far-away points sit at the ends of the int range;
// arithmetic on them stays at the end instead of overflowing.
TEST(RectTest, ArithmeticAtTheEndsOfTheRangeSaturates)
{
    CRect r(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(r.Width(), INT_MAX);
    EXPECT_EQ(r.Height(), INT_MAX);
    EXPECT_EQ(r.CenterPoint(), CPoint(0, 0));
    r.InflateRect(5, 5);
    EXPECT_EQ(r, CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    r.DeflateRect(-5, -5);
    EXPECT_EQ(r, CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));

    struct Case {
        const char* what;
        CRect got;
        CRect expected;
    } cases[] = {
        {"offset past the right end", CRect(INT_MAX - 2, 0, INT_MAX, 1) + CPoint(10, 0), CRect(INT_MAX, 0, INT_MAX, 1)},
        {"offset past the left end", CRect(INT_MIN, 0, INT_MIN + 2, 1) - CSize(10, 0), CRect(INT_MIN, 0, INT_MIN, 1)},
        {"a size from the right end", CRect(CPoint(INT_MAX - 1, 0), CSize(7, 7)), CRect(INT_MAX - 1, 0, INT_MAX, 7)},
        {"moved to a corner", [] {
             CRect m(INT_MIN, 0, INT_MAX, 1);
             m.MoveToXY(10, 0);
             return m;
         }(),
         CRect(10, 0, INT_MAX, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    EXPECT_EQ(CPoint(INT_MIN, INT_MAX) - CSize(3, -3), CPoint(INT_MIN, INT_MAX));
    EXPECT_EQ(-CPoint(INT_MIN, 0), CPoint(INT_MAX, 0));
    EXPECT_EQ(CPoint(INT_MAX, 0) - CPoint(INT_MIN, 0), CSize(INT_MAX, 0));
    EXPECT_EQ(SaturatedRound(1e300), INT_MAX);
    EXPECT_EQ(SaturatedRound(-1e300), INT_MIN);
    EXPECT_EQ(SaturatedRound(std::nan("")), 0);
    EXPECT_EQ(SaturatedRound(-2.5), -3);
    EXPECT_EQ(SaturatedRound(2.5), 3);
}

} // namespace
