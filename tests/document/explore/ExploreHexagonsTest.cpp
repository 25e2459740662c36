#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExploreTestSupport.h"
#include "core/CmplxElementary.h"
#include "support/ListBoxRows.h"

namespace kvltest {
namespace {

enum { A, B, C, D, E, F };

class ExploreHexagonsTest : public ExploreTest {
protected:
    // A..F on the ellipse x^2/16 + y^2/4 = 1, in hexagon order, at angles
    // without symmetry so that no two sides are parallel.
    // The ellipse scaled by size about centre.
    void StartOnEllipse(double size = 1.0, const Ccmplx& centre = Ccmplx(0, 0))
    {
        const double angles[6] = {0.3, 1.1, 2.0, 3.0, 4.1, 5.3};
        m_corners.clear();
        for (const double t : angles)
            m_corners.push_back(centre + size * Ccmplx(4.0 * std::cos(t), 2.0 * std::sin(t)));
        SelectPoints(m_corners);
        ASSERT_TRUE(Start());
        m_explore.FindIntersections();
        m_explore.CollectIntersections();
    }

    // The intersection row of the lines PQ and RS (in table order).
    int RowOf(int p, int q, int r, int s) const
    {
        const TMatrix<int>& t = m_explore.m_intersections;
        for (int row = 0; row < t.GetRows(); ++row) {
            const bool pqFirst = t(row, 4) == p && t(row, 5) == q && t(row, 6) == r && t(row, 7) == s;
            const bool rsFirst = t(row, 4) == r && t(row, 5) == s && t(row, 6) == p && t(row, 7) == q;
            if (pqFirst || rsFirst)
                return row;
        }
        return -1;
    }

    Ccmplx Meet(int p, int q, int r, int s) const
    {
        Ccmplx x;
        EXPECT_TRUE(IntersectLines4(m_corners[p], m_corners[q], m_corners[r], m_corners[s], x));
        return x;
    }

    std::vector<Ccmplx> m_corners;
};

void ExpectNear(const Ccmplx& actual, const Ccmplx& expected, const std::string& cell)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << cell;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << cell;
}

TEST_F(ExploreHexagonsTest, TheWorkTableMeetsTheOppositeSidesOfTheHexagon)
{
    StartOnEllipse();
    // L1 = AB, L2 = DE; L3 = BC, L4 = EF; L5 = CD, L6 = FA.
    const int ra = RowOf(A, B, D, E);
    const int rb = RowOf(B, C, E, F);
    const int rc = RowOf(C, D, A, F);
    ASSERT_GE(ra, 0);
    ASSERT_GE(rb, 0);
    ASSERT_GE(rc, 0);
    // The table's own line order puts FA's pair (A, F) after CD's.
    ASSERT_EQ(m_explore.m_intersections(rc, 4), C);
    ASSERT_TRUE(m_explore.CrossIntersections(ra, rb, rc));
    const Ccmplx expected[3][4] = {
        {m_corners[B], m_corners[E], Meet(A, B, E, F), Meet(D, E, B, C)},
        {m_corners[C], m_corners[F], Meet(B, C, F, A), Meet(E, F, C, D)},
        {Meet(C, D, A, B), Meet(F, A, D, E), m_corners[D], m_corners[A]},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            ExpectNear(m_explore.m_hexagonWork(r, c), expected[r][c], std::to_string(r) + "," + std::to_string(c));
}

TEST_F(ExploreHexagonsTest, ARowUsedTwiceHasLinesThatDoNotMeet)
{
    StartOnEllipse();
    const int ra = RowOf(A, B, D, E);
    ASSERT_GE(ra, 0);
    EXPECT_FALSE(m_explore.CrossIntersections(ra, ra, RowOf(B, C, E, F)));
}

TEST_F(ExploreHexagonsTest, TheMeetingPointsOfOppositeSidesLieOnOneLineAndGiveHexagons)
{
    StartOnEllipse();
    m_explore.FindSecondGenerationLines(m_output);
    m_explore.CollectSecondGeneration(m_output);
    const int pascal[3] = {RowOf(A, B, D, E), RowOf(B, C, E, F), RowOf(C, D, A, F)};
    bool found = false;
    for (int g = 0; g < m_explore.m_secondGenerationGroups.GetCount(); ++g) {
        const CVec<int>& group = m_explore.m_secondGenerationGroups[g];
        if (group.IndexOf(pascal[0]) >= 0 && group.IndexOf(pascal[1]) >= 0 && group.IndexOf(pascal[2]) >= 0)
            found = true;
    }
    EXPECT_TRUE(found);

    m_explore.FindHexagonTheorems(m_output);
    ASSERT_GT(m_explore.m_brianchon.GetRows() + m_explore.m_pascal.GetRows(), 0);
    // Every hexagon of given points has concurrent main diagonals.
    for (int r = 0; r < m_explore.m_brianchon.GetRows(); ++r) {
        Ccmplx h[6];
        for (int c = 0; c < 6; ++c)
            h[c] = m_corners[m_explore.m_brianchon(r, c)];
        const Ccmplx d0[2] = {h[0], h[3]}, d1[2] = {h[1], h[4]}, d2[2] = {h[2], h[5]};
        EXPECT_TRUE(AreConcurrent(d0, d1, d2)) << "row " << r;
        EXPECT_TRUE(NoThreeCollinear(h, 6)) << "row " << r;
    }
    for (int r = 0; r < m_explore.m_pascal.GetRows(); ++r)
        for (int c = 0; c < 6; ++c) {
            EXPECT_GE(m_explore.m_pascal(r, c), 0);
            EXPECT_LT(m_explore.m_pascal(r, c), m_explore.GetIntersectionCount());
        }
    // No row twice in the same order.
    for (int r = 0; r < m_explore.m_pascal.GetRows(); ++r)
        for (int s = r + 1; s < m_explore.m_pascal.GetRows(); ++s) {
            int c = 0;
            while (c < 6 && m_explore.m_pascal(r, c) == m_explore.m_pascal(s, c))
                ++c;
            EXPECT_LT(c, 6) << "rows " << r << " and " << s;
        }
}

// Only the corners and five intersection rows of the ellipse at a size and
// place: the three where opposite sides meet, AB and DE, BC and EF, CD and FA,
// then AC and BF, AE and BD. What the searches read, without the searches
// before them.
void PlaceIntersectionRows(CDocExplore& explore, const std::vector<Ccmplx>& corners)
{
    explore.Reset();
    for (const Ccmplx& p : corners)
        explore.m_points.Add(p);
    const int sides[5][4] = {{A, B, D, E}, {B, C, E, F}, {C, D, F, A}, {A, C, B, F}, {A, E, B, D}};
    explore.m_intersections.AppendRows(5, nullptr);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            explore.m_intersections(r, 4 + c) = sides[r][c];
}

// What the hexagon search decides for the rows in every order, and how many
// joins of two meeting points the line search files.
struct HexagonDecisions {
    int filed = 0;
    std::vector<bool> concurrent;
    std::vector<std::vector<Ccmplx>> joins; // h1 then h2 of each concurrent triple
};

HexagonDecisions DecideHexagons(CDocExplore& explore, CExploreOutput& output)
{
    HexagonDecisions d;
    explore.FindSecondGenerationLines(output);
    explore.m_secondGenerationTree.Walk(
        [&d](const CLineTree::Node& node) { d.filed += 1 + node.history.GetCount() / 2; });
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            for (int c = 0; c < 5; ++c) {
                if (a == b || b == c || a == c)
                    continue;
                EXPECT_TRUE(explore.CrossIntersections(a, b, c));
                Ccmplx h1[6], h2[6];
                d.concurrent.push_back(explore.FindConcurrentDiagonals(h1, h2));
                if (d.concurrent.back()) {
                    d.joins.emplace_back(h1, h1 + 6);
                    d.joins.back().insert(d.joins.back().end(), h2, h2 + 6);
                }
            }
    return d;
}

// The tests of the hexagon search, the lines through no two given points,
// the concurrent joins and the hexagon without three collinear corners, are
// relative to the figure: a figure 1e-3 across is not concurrent and
// collinear everywhere, nor one 1e4 across and far from the origin nowhere.
TEST_F(ExploreHexagonsTest, TheHexagonTestsDecideAlikeAtEverySizeAndPlace)
{
    StartOnEllipse();
    const std::vector<Ccmplx> unitCorners = m_corners;
    PlaceIntersectionRows(m_explore, unitCorners);
    const HexagonDecisions unit = DecideHexagons(m_explore, m_output);
    ASSERT_GT(unit.filed, 0);
    ASSERT_NE(std::count(unit.concurrent.begin(), unit.concurrent.end(), true), 0);

    for (const Ccmplx& centre : {Ccmplx(0, 0), Ccmplx(7.25, -3.5), Ccmplx(-1234.5, 987.25)}) {
        // The ellipse is 8 by 4 at size 1.
        for (const double size : {1e-3 / 8, 1e-2, 1.0, 1e3, 1e4 / 8}) {
            SCOPED_TRACE(::testing::Message() << centre.x << ", " << centre.y << " size " << size);
            std::vector<Ccmplx> corners;
            for (const Ccmplx& p : unitCorners)
                corners.push_back(centre + size * p);
            PlaceIntersectionRows(m_explore, corners);
            const HexagonDecisions found = DecideHexagons(m_explore, m_output);
            EXPECT_EQ(found.filed, unit.filed);
            ASSERT_EQ(found.concurrent, unit.concurrent);
            // Taken back to size 1, the joins lie within a millionth of the figure.
            for (size_t t = 0; t < unit.joins.size(); ++t)
                for (size_t i = 0; i < 12; ++i)
                    EXPECT_LT(((1.0 / size) * (found.joins[t][i] - centre) - unit.joins[t][i]).Abs(), 1e-6)
                        << "triple " << t << " point " << i;
            // The corners make a hexagon of given points.
            int out[6];
            EXPECT_TRUE(m_explore.ToGivenPointNumbers(corners.data(), out));
            EXPECT_EQ(std::vector<int>(out, out + 6), (std::vector<int>{A, B, C, D, E, F}));
        }
    }
}

TEST_F(ExploreHexagonsTest, AStopAtTheFirstGroupFindsNothing)
{
    StartOnEllipse();
    m_explore.FindSecondGenerationLines(m_output);
    m_explore.CollectSecondGeneration(m_output);
    ASSERT_GT(m_explore.m_secondGenerationGroups.GetCount(), 0);
    m_stop.script = {true};
    m_stop.asked = 0;
    m_explore.FindHexagonTheorems(m_output);
    EXPECT_EQ(m_explore.m_pascal.GetRows(), 0);
    EXPECT_EQ(m_explore.m_brianchon.GetRows(), 0);
    EXPECT_NE(m_output.report.back().find(std::to_string(m_explore.m_secondGenerationGroups.GetCount())),
              std::string::npos);
}

TEST_F(ExploreHexagonsTest, AGroupOfTwoExaminesNothing)
{
    StartOnEllipse();
    CVec<int> two;
    two.Add(RowOf(A, B, D, E));
    two.Add(RowOf(B, C, E, F));
    m_explore.m_secondGenerationGroups.Add(two);
    m_explore.FindHexagonTheorems(m_output);
    EXPECT_EQ(m_explore.m_pascal.GetRows(), 0);
    EXPECT_EQ(m_explore.m_brianchon.GetRows(), 0);
}

TEST_F(ExploreHexagonsTest, DegenerateOrForeignHexagonsGetNoNumbers)
{
    StartOnEllipse();
    int out[6];
    const Ccmplx collinear[6] = {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(2, 0), m_corners[0], m_corners[1], m_corners[2]};
    EXPECT_FALSE(m_explore.ToGivenPointNumbers(collinear, out));
    EXPECT_FALSE(m_explore.ToIntersectionNumbers(collinear, out));
    Ccmplx corners[6];
    for (int i = 0; i < 6; ++i)
        corners[i] = m_corners[5 - i];
    ASSERT_TRUE(m_explore.ToGivenPointNumbers(corners, out));
    EXPECT_EQ(std::vector<int>(out, out + 6), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    corners[2] = Ccmplx(0.123, 0.456);
    EXPECT_FALSE(m_explore.ToGivenPointNumbers(corners, out));
    EXPECT_FALSE(m_explore.ToIntersectionNumbers(corners, out));
}

TEST_F(ExploreHexagonsTest, ListRowsShowTheSixNumbers)
{
    const int row[6] = {4, 8, 15, 16, 23, 42};
    m_explore.m_pascal.AppendRows(1, nullptr);
    m_explore.m_brianchon.AppendRows(1, nullptr);
    for (int c = 0; c < 6; ++c) {
        m_explore.m_pascal(0, c) = row[c];
        m_explore.m_brianchon(0, c) = 5 - c;
    }
    CListBox list;
    list.AddString(CString("old"));
    m_explore.ListPascal(list);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{" 0 ->    4 , 8 , 15 , 16 , 23 , 42 ,"}));
    m_explore.ListBrianchon(list);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{" 0 ->    5 , 4 , 3 , 2 , 1 , 0 ,"}));
}

} // namespace
} // namespace kvltest

namespace kvltest {
namespace {

// The lines through two meeting points are keyed as lines of the figure: the
// same hexagon gives the same groups at every size and place. A figure a
// thousandth wide a thousand units out holds only some ten digits of its own
// shape, and the lines through meeting points far out amplify that, so there
// the far place is tried from unit size up.
TEST_F(ExploreHexagonsTest, TheSecondGenerationLinesAreTheSameAtEverySizeAndPlace)
{
    StartOnEllipse();
    m_explore.FindSecondGenerationLines(m_output);
    const int unitGroups = m_explore.CollectSecondGeneration(m_output);
    ASSERT_GT(unitGroups, 0);
    for (const Ccmplx& centre : {Ccmplx(0, 0), Ccmplx(7.25, -3.5), Ccmplx(-1234.5, 987.25)}) {
        for (const double size : {1e-3 / 8, 1e-2, 1.0, 1e3, 1e4 / 8}) {
            if (centre.x < -1000 && size < 1)
                continue;
            SCOPED_TRACE(::testing::Message() << centre.x << ", " << centre.y << " size " << size);
            m_explore.Reset();
            m_selection.RemoveAll();
            m_objects.clear();
            StartOnEllipse(size, centre);
            m_explore.FindSecondGenerationLines(m_output);
            EXPECT_EQ(m_explore.CollectSecondGeneration(m_output), unitGroups);
        }
    }
}

} // namespace
} // namespace kvltest
