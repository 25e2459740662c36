// Cutting a closed polyline at two points of its boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeomTestSupport.h"
#include "core/PolylineCut.h"
#include "core/CmplxPolylineMeasure.h"

namespace {

// Tests the splitting of a closed polygon into two pieces at two boundary points. The calls go in
// a fixed order: Init takes the polygon and the cuts, Locate finds the edge of each cut,
// SetOutputs or Allocate provides arrays of the needed sizes, and Split fills them. ExpectCut runs
// that sequence with arrays from Allocate, and other tests cover failed location, arrays supplied
// by the caller and sizes that do not fit.
class PolylineCutTest : public geoma::GeomTest {};


std::vector<Ccmplx> Points(const Ccmplx* pts, int n) { return std::vector<Ccmplx>(pts, pts + n); }

// The edge and inside fields describe the cuts in order along the boundary, not in the order
// given. Edge i starts at vertex i; inside is 1 for a cut strictly within the edge and 0 for one
// at its starting vertex, so (2, 0) on the square is edge 1, inside 0.
struct CutCase {
    Ccmplx cut1, cut2;
    int edge1, edge2, inside1, inside2;
    std::vector<Ccmplx> first, second;
};

void ExpectCut(const Ccmplx* pts, int n, const CutCase& c)
{
    PolylineCut cut;
    cut.Init(pts, n, c.cut1, c.cut2);
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next case.
    ASSERT_TRUE(cut.Locate()) << c.cut1 << c.cut2;
    EXPECT_EQ(cut.edge1, c.edge1);
    EXPECT_EQ(cut.edge2, c.edge2);
    EXPECT_EQ(cut.inside1, c.inside1);
    EXPECT_EQ(cut.inside2, c.inside2);
    bool newFirst = false, newSecond = false;
    ASSERT_TRUE(cut.Allocate(newFirst, newSecond));
    EXPECT_TRUE(newFirst);
    EXPECT_TRUE(newSecond);
    ASSERT_TRUE(cut.Split());
    EXPECT_EQ(Points(cut.piece1, cut.count1), c.first);
    EXPECT_EQ(Points(cut.piece2, cut.count2), c.second);
    // The two pieces share the cut points and together keep the area, up to
    // the rounding of coordinates of that size.
    double reach = 1;
    // Area sums products of coordinates, so its rounding grows with their square. For points about
    // 2236 from the origin the tolerance is 1e-13 * 5e6 = 5e-7.
    for (int i = 0; i < n; ++i)
        reach = std::fmax(reach, pts[i].Abs());
    EXPECT_NEAR(PolygonArea(cut.piece1, cut.count1) + PolygonArea(cut.piece2, cut.count2), PolygonArea(pts, n),
                1e-13 * reach * reach);
    // Allocate created both arrays with no caller's arrays set, and releasing them is left to the
    // code that uses the cut.
    delete[] cut.piece1;
    delete[] cut.piece2;
}

TEST_F(PolylineCutTest, SplitsTheSquare)
{
    // The first piece starts at vertex 0, goes to the earlier cut, jumps to the later one and
    // finishes the boundary; the second runs from cut to cut. The first two rows give the same
    // cuts in either order and expect the same pieces. A cut at a vertex appears once in a piece,
    // not doubled.
    const CutCase cases[] = {
        {{1, 0}, {1, 2}, 0, 2, 1, 1, {{0, 0}, {1, 0}, {1, 2}, {0, 2}}, {{1, 0}, {2, 0}, {2, 2}, {1, 2}}},
        {{1, 2}, {1, 0}, 0, 2, 1, 1, {{0, 0}, {1, 0}, {1, 2}, {0, 2}}, {{1, 0}, {2, 0}, {2, 2}, {1, 2}}},
        {{2, 0}, {0, 2}, 1, 3, 0, 0, {{0, 0}, {2, 0}, {0, 2}}, {{2, 0}, {2, 2}, {0, 2}}},
        {{2, 0}, {1, 2}, 1, 2, 0, 1, {{0, 0}, {2, 0}, {1, 2}, {0, 2}}, {{2, 0}, {2, 2}, {1, 2}}},
        {{1, 0}, {2, 2}, 0, 2, 1, 0, {{0, 0}, {1, 0}, {2, 2}, {0, 2}}, {{1, 0}, {2, 0}, {2, 2}}},
        {{0, 1}, {2, 1}, 1, 3, 1, 1, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{2, 1}, {2, 2}, {0, 2}, {0, 1}}},
        {{0, 0}, {2, 2}, 0, 2, 0, 0, {{0, 0}, {2, 2}, {0, 2}}, {{0, 0}, {2, 0}, {2, 2}}},
    };
    for (const CutCase& c : cases)
        ExpectCut(kSquare, 4, c);
}

TEST_F(PolylineCutTest, ACutOnALaterEdgeIsNotTakenByAnEarlierLine)
{
    // An L whose closing edge lies on the line of edge 2 extended.
    const Ccmplx l[6] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The cut (0, 1) is on the line y = 1 of edge 2, which spans only x from 1 to 2. Locate has to
    // check the extent of an edge as well as its line to reach edge 5.
    ExpectCut(l, 6,
              {{1.5, 0},
               {0, 1},
               0,
               5,
               1,
               1,
               {{0, 0}, {1.5, 0}, {0, 1}},
               {{1.5, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}});
}

TEST_F(PolylineCutTest, EachCutFindsItsOwnEdgeAtEveryScale)
{
    // A flat triangle: a point inside edge 1 or 2 lies near the line of edge
    // 0 in the raw cross product when the figure is small, though it is a
    // fifth of the figure away from it.
    const Ccmplx shape[3] = {{0, 0}, {1, 0}, {0.5, 0.2}};
    const Ccmplx offsets[] = {{0, 0}, {1000, -2000}, {-3.5, 7.25}};
    for (const double size : {1e-3, 1.0, 1e4}) {
        for (const Ccmplx& at : offsets) {
            Ccmplx pts[3];
            for (int i = 0; i < 3; ++i)
                pts[i] = at + size * shape[i];
            const Ccmplx onEdge0 = pts[0] + (1.0 / 3) * (pts[1] - pts[0]);
            // At size 1e-3 with no offset this point is (0.75e-3, 1e-4), and its cross product
            // with edge 0 is 1e-7, small enough to pass a fixed limit of 1e-6.
            const Ccmplx onEdge1 = pts[1] + 0.5 * (pts[2] - pts[1]);
            const Ccmplx onEdge2 = pts[2] + (1.0 / 3) * (pts[0] - pts[2]);
            ExpectCut(pts, 3, {onEdge1, onEdge2, 1, 2, 1, 1, {pts[0], pts[1], onEdge1, onEdge2},
                               {onEdge1, pts[2], onEdge2}});
            // The cuts are passed against boundary order, so edge 0 must come out as the first.
            ExpectCut(pts, 3, {onEdge1, onEdge0, 0, 1, 1, 1, {pts[0], onEdge0, onEdge1, pts[2]},
                               {onEdge0, pts[1], onEdge1}});
        }
    }
}

TEST_F(PolylineCutTest, LocateFailures)
{
    struct Case {
        Ccmplx cut1, cut2;
    };
    const Case cases[] = {
        {{0.5, 0}, {1.5, 0}},  // both inside one edge
        {{2, 0}, {2, 0}},      // both at one vertex
        {{1, 1}, {1, 0}},      // not on the boundary
        {{3, 0}, {1, 2}},      // on a side's line, beyond the side
    };
    for (const Case& c : cases) {
        PolylineCut cut;
        cut.Init(kSquare, 4, c.cut1, c.cut2);
        EXPECT_FALSE(cut.Locate()) << c.cut1 << c.cut2;
        // Split must also refuse after a failed Locate, as there are no edges to split at.
        EXPECT_FALSE(cut.Split());
    }
    PolylineCut tooFew;
    tooFew.Init(kSquare, 1, {0, 0}, {0, 0});
    EXPECT_FALSE(tooFew.Locate());
    PolylineCut none;
    none.Init(nullptr, 0, {0, 0}, {1, 1});
    EXPECT_FALSE(none.Locate());
}

TEST_F(PolylineCutTest, CallersArraysOfTheRightSizeAreFilledInPlace)
{
    PolylineCut cut;
    cut.Init(kSquare, 4, {1, 0}, {1, 2});
    ASSERT_TRUE(cut.Locate());
    Ccmplx first[4], second[4];
    // These arrays are on the stack and already have the needed 4 points each, so Allocate is not
    // called and nothing is deleted.
    cut.SetOutputs(first, 4, second, 4);
    ASSERT_TRUE(cut.SizesMatch());
    ASSERT_TRUE(cut.Split());
    EXPECT_EQ(cut.piece1, first);
    EXPECT_EQ(first[1], Ccmplx(1, 0));
    EXPECT_EQ(second[3], Ccmplx(1, 2));
}

TEST_F(PolylineCutTest, AllocateReplacesOnlyThePieceThatDoesNotFit)
{
    PolylineCut cut;
    // The first piece is (0, 0), (2, 0), (1, 2), (0, 2) and the second (2, 0), (2, 2), (1, 2).
    cut.Init(kSquare, 4, {2, 0}, {1, 2});  // needs 4 and 3 points
    ASSERT_TRUE(cut.Locate());
    EXPECT_EQ(cut.NeededFirstCount(), 4);
    EXPECT_EQ(cut.NeededSecondCount(), 3);
    Ccmplx* first = new Ccmplx[4];
    // Five places for three points do not fit either, since sizes must match exactly. The array
    // must come from new[] because Allocate releases it; afterwards the local pointer is stale and
    // only cut.piece2 may be used.
    Ccmplx* second = new Ccmplx[5];
    cut.SetOutputs(first, 4, second, 5);
    EXPECT_FALSE(cut.SizesMatch());
    // Both flags start with the opposite of the expected value, so Allocate has to set each of
    // them.
    bool newFirst = true, newSecond = false;
    ASSERT_TRUE(cut.Allocate(newFirst, newSecond));
    EXPECT_FALSE(newFirst);
    EXPECT_TRUE(newSecond);  // the caller's second array is released
    EXPECT_EQ(cut.piece1, first);
    EXPECT_EQ(cut.count2, 3);
    ASSERT_TRUE(cut.SizesMatch());
    ASSERT_TRUE(cut.Split());
    EXPECT_EQ(Points(cut.piece2, 3), (std::vector<Ccmplx>{{2, 0}, {2, 2}, {1, 2}}));
    delete[] cut.piece1;
    delete[] cut.piece2;
}

TEST_F(PolylineCutTest, SplitNeedsFittingArrays)
{
    PolylineCut cut;
    cut.Init(kSquare, 4, {1, 0}, {1, 2});
    ASSERT_TRUE(cut.Locate());
    // Both pieces need 4 points. The marker in second shows that Split checks the sizes before it
    // writes.
    Ccmplx first[3], second[3] = {{9, 9}, {9, 9}, {9, 9}};
    cut.SetOutputs(first, 3, second, 3);
    EXPECT_FALSE(cut.Split());
    EXPECT_EQ(second[0], Ccmplx(9, 9));
}

} // namespace
