/*
 * Checks the lines, collinear sets, parallels and segment lengths that Start() works out from the
 * selected points, and the list box rows made from them. Points have to be selected before
 * Start(), and the results are read after it. The explorer names a line by the number of a point
 * pair, which the fixture turns back into two point numbers so that tests can compare readable
 * values. Small figures are compared with tables written by hand, and a larger lattice with facts
 * computed separately in integers.
 */
#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ExploreTestSupport.h"
#include "support/ListBoxRows.h"

namespace kvltest {
namespace {

using Points = std::vector<Ccmplx>;
using PointPair = std::pair<int, int>;

// Copies the ints into a standard vector, which the test macros can compare and print.
std::vector<int> LineNumbers(const CVec<int>& v) { return std::vector<int>(v.GetData(), v.GetData() + v.GetCount()); }

class ExploreLinesTest : public ExploreTest {
protected:
    // Pairs are numbered by their higher point first: (0,1), (0,2), (1,2), (0,3) are pairs 0 to 3.
    PointPair PairOf(int pair) const { return {m_explore.m_pairs(pair, 0), m_explore.m_pairs(pair, 1)}; }
    std::vector<PointPair> LinePairs() const
    {
        std::vector<PointPair> out;
        // A line through several points appears once, under its first pair. With 2, 3 and 4
        // collinear it is (2,3), and the pairs (2,4) and (3,4) add no line.
        for (int j = 0; j < m_explore.m_lines.GetCount(); ++j)
            out.push_back(PairOf(m_explore.m_lines[j]));
        return out;
    }
    std::vector<std::vector<int>> Sets() const
    {
        std::vector<std::vector<int>> out;
        for (int s = 0; s < m_explore.m_collinear.GetCount(); ++s)
            out.push_back(LineNumbers(m_explore.m_collinear[s].points));
        return out;
    }
    std::vector<std::pair<PointPair, PointPair>> Parallels() const
    {
        std::vector<std::pair<PointPair, PointPair>> out;
        // Both columns hold pair numbers, not positions in m_lines.
        for (int r = 0; r < m_explore.m_parallels.GetRows(); ++r)
            out.emplace_back(PairOf(m_explore.m_parallels(r, 0)), PairOf(m_explore.m_parallels(r, 1)));
        return out;
    }
};

TEST_F(ExploreLinesTest, LinesCollinearSetsAndParallelsOfSmallConfigurations)
{
    struct Case {
        const char* what;
        Points points;
        std::vector<PointPair> lines;
        std::vector<std::vector<int>> sets;
        // Compared as a vector, so the order of the rows counts as well as the order of the two
        // lines within a row.
        std::vector<std::pair<PointPair, PointPair>> parallels;
    } const cases[] = {
        {"three collinear points", {Ccmplx(0, 0), Ccmplx(1, 1), Ccmplx(3, 3)}, {{0, 1}}, {{0, 1, 2}}, {}},
        {"a square",
         {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(1, 1), Ccmplx(0, 1)},
         {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}},
         {},
         {{{1, 2}, {0, 3}}, {{0, 1}, {2, 3}}}},
        {"lines 01 and 23 parallel, point 4 on 23",
         {Ccmplx(0, 0), Ccmplx(2, 0), Ccmplx(0.3, 1), Ccmplx(1.1, 1), Ccmplx(3.7, 1)},
         {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}, {0, 4}, {1, 4}},
         {{2, 3, 4}},
         {{{0, 1}, {2, 3}}}},
        {"four on a line, listed in number order",
         {Ccmplx(3, 0), Ccmplx(0, 0), Ccmplx(0, 5), Ccmplx(1, 0), Ccmplx(-7, 0)},
         {{0, 1}, {0, 2}, {1, 2}, {2, 3}, {2, 4}},
         {{0, 1, 3, 4}},
         {}},
        // The bound is a part of the figure's size: a bend of 5e-8 of it is
        // straight at every size, one of 5e-6 is not.
        {"nearly collinear at unit scale", {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(2, 1e-7)}, {{0, 1}}, {{0, 1, 2}}, {}},
        {"nearly collinear at scale 1000", {Ccmplx(0, 0), Ccmplx(1000, 0), Ccmplx(2000, 1e-4)}, {{0, 1}}, {{0, 1, 2}},
         {}},
        {"bent at unit scale", {Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(2, 1e-5)}, {{0, 1}, {0, 2}, {1, 2}}, {}, {}},
        {"bent at scale 1000",
         {Ccmplx(0, 0), Ccmplx(1000, 0), Ccmplx(2000, 1e-2)},
         {{0, 1}, {0, 2}, {1, 2}},
         {},
         {}},
        {"one point", {Ccmplx(1, 1)}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // All cases share one fixture, so the results and the selection of the previous case must
        // go before new points are selected.
        m_explore.Reset();
        m_selection.RemoveAll();
        SelectPoints(c.points);
        ASSERT_TRUE(Start()) << c.what;
        EXPECT_EQ(LinePairs(), c.lines) << c.what;
        EXPECT_EQ(Sets(), c.sets) << c.what;
        EXPECT_EQ(Parallels(), c.parallels) << c.what;
        EXPECT_EQ(m_explore.GetLineCount(), static_cast<int>(c.lines.size())) << c.what;
    }
}

// Lines of a point set worked out with exact integer arithmetic.
struct LatticeFacts {
    std::set<std::set<int>> collinearSets; // lines with three or more points
    int lines = 0;
    int parallelPairs = 0;
};

// For each pair of points, collects all the points on the line through them. Different pairs on
// one line give the same set, so the outer set keeps each line once. The points must be distinct:
// with two equal ones every cross product is 0 and all points would seem to lie on one line.
LatticeFacts FactsOf(const std::vector<std::pair<long, long>>& pts)
{
    const int n = static_cast<int>(pts.size());
    std::set<std::set<int>> lines;
    for (int p = 0; p < n; ++p)
        for (int q = p + 1; q < n; ++q) {
            std::set<int> on;
            for (int r = 0; r < n; ++r) {
                const long cross = (pts[q].first - pts[p].first) * (pts[r].second - pts[p].second) -
                                   (pts[q].second - pts[p].second) * (pts[r].first - pts[p].first);
                // The cross product is also 0 for p and q themselves, so every set has at least
                // two members, which the direction step below relies on.
                if (cross == 0)
                    on.insert(r);
            }
            lines.insert(on);
        }
    LatticeFacts facts;
    facts.lines = static_cast<int>(lines.size());
    std::map<std::pair<long, long>, int> directions;
    for (const std::set<int>& line : lines) {
        if (line.size() >= 3)
            facts.collinearSets.insert(line);
        const auto& a = pts[static_cast<size_t>(*line.begin())];
        const auto& b = pts[static_cast<size_t>(*std::next(line.begin()))];
        long dx = b.first - a.first, dy = b.second - a.second;
        // Reduces the step to its smallest form, so that parallel lines share a map key. Points 3
        // at (3,0) and 16 at (5,2) give (2,2), reduced to (1,1), the same as the diagonal through
        // (0,0) and (1,1).
        const long g = std::gcd(dx, dy);
        dx /= g;
        dy /= g;
        // Opposite steps mean the same direction, so one sign is chosen: (-1,1) becomes (1,-1),
        // and a vertical step points up.
        if (dx < 0 || (dx == 0 && dy < 0)) {
            dx = -dx;
            dy = -dy;
        }
        ++directions[{dx, dy}];
    }
    for (const auto& [direction, count] : directions)
        facts.parallelPairs += count * (count - 1) / 2;
    return facts;
}

TEST_F(ExploreLinesTest, ALatticeGivesEveryLineEveryCollinearSetAndEachParallelPairOnce)
{
    std::vector<std::pair<long, long>> lattice;
    for (long y = 0; y < 4; ++y)
        for (long x = 0; x < 4; ++x)
            lattice.emplace_back(x, y);
    lattice.emplace_back(5, 2); // off the grid, on some of its lines
    lattice.emplace_back(-1, 3);
    // The factor 0.7 keeps every line and parallel but makes the coordinates inexact, so the
    // explorer has to cope with rounding while the expected facts stay exact. Selecting in lattice
    // order keeps the point numbers equal on both sides.
    for (const auto& [x, y] : lattice)
        SelectPoint(static_cast<double>(x) * 0.7, static_cast<double>(y) * 0.7);
    ASSERT_TRUE(Start());

    const LatticeFacts facts = FactsOf(lattice);
    EXPECT_EQ(m_explore.GetLineCount(), facts.lines);
    EXPECT_EQ(m_explore.GetParallelCount(), facts.parallelPairs);
    std::set<std::set<int>> sets;
    for (const std::vector<int>& set : Sets()) {
        // Order is checked here because the std::set built next would sort the numbers anyway.
        EXPECT_TRUE(std::is_sorted(set.begin(), set.end()));
        sets.insert(std::set<int>(set.begin(), set.end()));
    }
    EXPECT_EQ(sets, facts.collinearSets);
    // A collinear set reported twice would merge in the comparison above; the count exposes it.
    EXPECT_EQ(m_explore.GetCollinearSetCount(), static_cast<int>(facts.collinearSets.size()));
    // Each row names two distinct lines by their defining pairs, the earlier
    // line first, and no two rows name the same lines.
    const std::vector<PointPair> lines = LinePairs();
    std::set<std::pair<long, long>> rows;
    for (const auto& [first, second] : Parallels()) {
        // A pair that defines no line gives the index lines.size(). Requiring a < b and b below
        // that size therefore proves that both were found.
        const long a = std::find(lines.begin(), lines.end(), first) - lines.begin();
        const long b = std::find(lines.begin(), lines.end(), second) - lines.begin();
        EXPECT_LT(a, b);
        EXPECT_LT(b, static_cast<long>(lines.size()));
        rows.insert({a, b});
    }
    // Repeated rows collapse in the set, so this size together with the row count checked above
    // rules out duplicates.
    EXPECT_EQ(rows.size(), static_cast<size_t>(facts.parallelPairs));
}

TEST_F(ExploreLinesTest, EverySegmentIsFiledByItsLength)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(1, 1), Ccmplx(0, 1)});
    ASSERT_TRUE(Start());
    std::vector<std::vector<int>> groups;
    m_explore.m_lengthTree.Walk([&groups](const CLengthTree::Node& node) {
        // A node's value holds the pair filed last and its history the earlier ones in order. The
        // sides 0, 2, 3, 5 therefore read as 5, 0, 2, 3.
        std::vector<int> group{node.value[0]};
        group.insert(group.end(), node.history.GetData(), node.history.GetData() + node.history.GetCount());
        groups.push_back(group);
    });
    // The sides (pairs 0, 2, 3, 5) and the diagonals (pairs 1, 4).
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{5, 0, 2, 3}, {4, 1}}));
}

TEST_F(ExploreLinesTest, RowTexts)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(2, 0), Ccmplx(0.3, 1), Ccmplx(1.1, 1), Ccmplx(3.7, 1)});
    ASSERT_TRUE(Start());
    CListBox list;
    m_explore.ListLines(list);
    // Stops the test before row 7 is read from a shorter list.
    ASSERT_EQ(list.GetCount(), 8);
    EXPECT_EQ(RowsOf(list)[0], " 0 ->    0 , 1 ,");
    EXPECT_EQ(RowsOf(list)[7], " 7 ->    1 , 4 ,");
    // The box still holds the eight line rows, so finding a single row afterwards shows that the
    // listing replaces the content. The return value is the number of sets.
    EXPECT_EQ(m_explore.ListCollinearSets(list), 1);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{" 0 ->  (  2 , 3 , 4 )"}));
    m_explore.ListParallels(list);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{" 0 ->    ( 0, 1 )  ( 2, 3 ) "}));
}

TEST_F(ExploreLinesTest, WithoutCollinearSetsTheListIsLeftAlone)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(0, 1)});
    ASSERT_TRUE(Start());
    CListBox list;
    // This row shows the difference from the case with sets: when there are none, the call returns
    // 0 before the box is emptied.
    list.AddString(CString("kept"));
    EXPECT_EQ(m_explore.ListCollinearSets(list), 0);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{"kept"}));
}

} // namespace
} // namespace kvltest
