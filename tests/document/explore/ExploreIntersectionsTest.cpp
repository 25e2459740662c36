#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExploreTestSupport.h"
#include "core/KindIds.h"
#include "support/ListBoxRows.h"
#include "core/Cmplx.h"

namespace kvltest {
namespace {

using Points = std::vector<Ccmplx>;

class ExploreIntersectionsTest : public ExploreTest {
protected:
    void StartWithIntersections(const Points& points)
    {
        SelectPoints(points);
        ASSERT_TRUE(Start());
        m_explore.FindIntersections();
        m_explore.CollectIntersections();
    }
    std::vector<std::string> Listed(void (CDocExplore::*list)(CListBox&))
    {
        CListBox box;
        (m_explore.*list)(box);
        return RowsOf(box);
    }
};

TEST_F(ExploreIntersectionsTest, ATriangleMeetsOnlyAtItsVertices)
{
    StartWithIntersections({Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(1, 3)});
    ASSERT_EQ(m_explore.GetIntersectionCount(), 3);
    // Every row is a given point: its key is the key of one of the vertices.
    for (int r = 0; r < 3; ++r) {
        bool given = false;
        for (int k = 0; k < 3; ++k) {
            bool same = true;
            for (int c = 0; c < 4; ++c)
                same = same && m_explore.m_intersections(r, c) == m_explore.m_givenPointKeys(k, c);
            given = given || same;
        }
        EXPECT_TRUE(given) << "row " << r;
    }
    m_explore.FindConcurrent();
    int groups = -1;
    EXPECT_EQ(m_explore.CountConcurrent(&groups), 0);
    EXPECT_EQ(groups, 0);
    EXPECT_EQ(Listed(&CDocExplore::ListIntersections).size(), 3u);
}

TEST_F(ExploreIntersectionsTest, TheMediansOfATriangleMeetAtTheCentroid)
{
    // Each median as a segment: its two end points are collected in turn.
    SelectShape(kSegment, {Ccmplx(0, 0), Ccmplx(3, 3)});
    SelectShape(kSegment, {Ccmplx(6, 0), Ccmplx(0, 3)});
    SelectShape(kSegment, {Ccmplx(0, 6), Ccmplx(3, 0)});
    ASSERT_TRUE(Start());
    ASSERT_EQ(m_explore.GetPointCount(), 6);
    m_explore.FindIntersections();
    m_explore.CollectIntersections();
    m_explore.FindConcurrent();
    int groups = 0;
    EXPECT_EQ(m_explore.CountConcurrent(&groups), 12);
    ASSERT_EQ(groups, 1);
    // The three medians, two at a time: the last pair first, then the earlier ones.
    const std::vector<std::string> rows = Listed(&CDocExplore::ListConcurrent);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].substr(0, 9), " 0 - 0 --");
    EXPECT_EQ(rows[2].substr(0, 9), " 0 - 2 --");
    const CVec<int>& group = m_explore.m_concurrentGroups[0];
    for (int j = 0; j < 3; ++j) {
        // Each line of the group is one of the medians: (0 1), (2 3), (4 5).
        for (int side = 0; side < 2; ++side) {
            const int a = group[4 * j + 2 * side], b = group[4 * j + 2 * side + 1];
            EXPECT_TRUE((a == 0 && b == 1) || (a == 2 && b == 3) || (a == 4 && b == 5)) << a << "," << b;
        }
    }
}

TEST_F(ExploreIntersectionsTest, LinesMeetingAtAGivenPointFormNoGroup)
{
    // Three lines through each vertex of a quadrilateral; away from the
    // vertices only two lines meet anywhere.
    StartWithIntersections({Ccmplx(0, 0), Ccmplx(5, 0), Ccmplx(4, 3), Ccmplx(1, 2)});
    m_explore.FindConcurrent();
    EXPECT_TRUE(m_explore.m_concurrentGroups.IsEmpty());
    EXPECT_GT(m_explore.GetIntersectionCount(), 4); // the vertices and the far meetings
}

TEST_F(ExploreIntersectionsTest, RowTexts)
{
    StartWithIntersections({Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(1, 3)});
    const std::vector<std::string> rows = Listed(&CDocExplore::ListIntersections);
    ASSERT_EQ(rows.size(), 3u);
    // The lines are 0-1 (pair 0), 0-2 (pair 1), 1-2 (pair 2); the first pair
    // of lines meets at point 0.
    EXPECT_EQ(rows[0], " 0 ->  (0,1) - (0,2) ");
}

TEST_F(ExploreIntersectionsTest, AngleKeysOfTwoLines)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(0, 1), Ccmplx(2, 2)});
    ASSERT_TRUE(Start());
    // Pairs: 0 = (0,1), 1 = (0,2), 3 = (0,3).
    EXPECT_EQ(m_explore.AngleKey(Ccmplx(0, 0), 0, 1), 0);
    EXPECT_EQ(m_explore.AngleKey(Ccmplx(0, 0), 0, 0), 200000000);
    // 45 degrees: the first point lies at the meeting point, the second one serves.
    EXPECT_EQ(m_explore.AngleKey(Ccmplx(0, 0), 0, 3), static_cast<int>(200000000 * std::sqrt(0.5)));
}

TEST_F(ExploreIntersectionsTest, APairWithoutADirectionAwayFromTheMeetingPointGivesNoAngleKey)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(0.0005, 0), Ccmplx(0, 1)});
    ASSERT_TRUE(Start());
    // Pair 0 = (0, 1): its first point is near the meeting point, its second is it.
    EXPECT_EQ(m_explore.AngleKey(Ccmplx(0.0005, 0), 0, 1), -1);
    EXPECT_EQ(m_explore.AngleKey(Ccmplx(0, 0), 0, 1), 0);
}

TEST_F(ExploreIntersectionsTest, SearchesRunOnceAndKeepTheirResult)
{
    StartWithIntersections({Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(1, 3)});
    const auto* root = m_explore.FindIntersections();
    EXPECT_EQ(m_explore.FindIntersections(), root);
    EXPECT_EQ(m_explore.m_intersectionTree.GetNodeCount(), 3);
}

TEST_F(ExploreIntersectionsTest, TooFewPointsFindNothing)
{
    for (const Points& points : {Points{}, Points{Ccmplx(1, 1)}, Points{Ccmplx(0, 0), Ccmplx(1, 1)}}) {
        m_explore.Reset();
        m_selection.RemoveAll();
        StartWithIntersections(points);
        EXPECT_EQ(m_explore.FindIntersections(), nullptr);
        EXPECT_EQ(m_explore.GetIntersectionCount(), 0);
        m_explore.FindConcurrent();
        m_explore.FindEqualAngles();
        EXPECT_TRUE(m_explore.FindLinesAtAngle(kPi / 2) || points.size() < 3);
        EXPECT_EQ(m_explore.GetLinesAtAngleCount(), 0);
        EXPECT_TRUE(Listed(&CDocExplore::ListConcurrent).empty());
        EXPECT_TRUE(Listed(&CDocExplore::ListEqualAngles).empty());
    }
}

// --- Equal segments, equal angles, lines at an angle.

class ExploreMetricTest : public ExploreIntersectionsTest {};

TEST_F(ExploreMetricTest, TheSidesAndTheDiagonalsOfASquare)
{
    StartWithIntersections({Ccmplx(0, 0), Ccmplx(2, 0), Ccmplx(2, 2), Ccmplx(0, 2)});
    m_explore.FindEqualSegments();
    int groups = 0;
    EXPECT_EQ(m_explore.CountEqualSegments(&groups), 6);
    ASSERT_EQ(groups, 2);
    const std::vector<std::string> rows = Listed(&CDocExplore::ListEqualSegments);
    ASSERT_EQ(rows.size(), 4u); // three rows for the sides, one for the diagonals
    // The diagonals (0, 2) and (1, 3): pairs 1 and 4, the last one filed first.
    int diagonalRows = 0;
    for (const std::string& row : rows)
        diagonalRows += row.find("( 1, 3 )-( 0, 2 )    ") != std::string::npos;
    EXPECT_EQ(diagonalRows, 1);
    EXPECT_EQ(rows[0].substr(0, 12), " 0 - 0 ->   ");
}

TEST_F(ExploreMetricTest, RightAnglesOfASquare)
{
    StartWithIntersections({Ccmplx(0, 0), Ccmplx(2, 0), Ccmplx(2, 2), Ccmplx(0, 2)});
    m_explore.FindEqualAngles();
    // Four corners and the diagonals at the centre: five pairs at key 0.
    const CVec<int>* right = nullptr;
    for (int g = 0; g < m_explore.m_equalAngleGroups.GetCount(); ++g)
        if (m_explore.m_equalAngleGroups[g][0] == 0)
            right = &m_explore.m_equalAngleGroups[g];
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetCount(), 1 + 2 * 5);
    int groups = 0;
    const int count = m_explore.CountEqualAngles(&groups);
    EXPECT_EQ(count % 2, 0);
    int rightRows = 0;
    for (const std::string& row : Listed(&CDocExplore::ListEqualAngles))
        rightRows += row.find("( 90.000 ) -->  [(") != std::string::npos;
    EXPECT_EQ(rightRows, 4);

    ASSERT_TRUE(m_explore.FindLinesAtAngle(kPi / 2));
    EXPECT_EQ(m_explore.GetLinesAtAngleCount(), 5);
    const std::vector<std::string> rows = Listed(&CDocExplore::ListLinesAtAngle);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].substr(0, 6), " 0 -> ");
}

TEST_F(ExploreMetricTest, LinesAtAnAngleAndAtItsSupplement)
{
    // Lines 0-1 and 0-2 meet at 45 degrees at point 0, 0-2 and 1-2 at point 2;
    // 0-1 and 1-2 are perpendicular.
    StartWithIntersections({Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(1, 1)});
    ASSERT_TRUE(m_explore.FindLinesAtAngle(kPi / 4));
    const std::vector<std::string> acute = Listed(&CDocExplore::ListLinesAtAngle);
    EXPECT_EQ(acute.size(), 2u);
    ASSERT_TRUE(m_explore.FindLinesAtAngle(3 * kPi / 4));
    EXPECT_EQ(Listed(&CDocExplore::ListLinesAtAngle), acute);
    // A new angle replaces the list.
    ASSERT_TRUE(m_explore.FindLinesAtAngle(kPi / 2));
    EXPECT_EQ(Listed(&CDocExplore::ListLinesAtAngle), (std::vector<std::string>{" 0 ->  (0,1) ^ (1,2) "}));
    // Parallel lines have no angle key, so a zero angle finds nothing.
    ASSERT_TRUE(m_explore.FindLinesAtAngle(0.0));
    EXPECT_EQ(m_explore.GetLinesAtAngleCount(), 0);
    ASSERT_TRUE(m_explore.FindLinesAtAngle(std::nan("")));
    EXPECT_EQ(m_explore.GetLinesAtAngleCount(), 0);
}

TEST_F(ExploreMetricTest, AnObtuseAngleIsListedAsItsAcuteSupplement)
{
    // The rhombus with the 120-degree corners 0 and 2.
    const double h = std::sqrt(3.0);
    StartWithIntersections({Ccmplx(0, 0), Ccmplx(2, 0), Ccmplx(3, h), Ccmplx(1, h)});
    m_explore.FindEqualAngles();
    bool listed = false;
    for (const std::string& row : Listed(&CDocExplore::ListEqualAngles))
        listed = listed || row.find("( 60.000 )") != std::string::npos;
    EXPECT_TRUE(listed);
}

TEST_F(ExploreMetricTest, TheAnglesOfAnEquilateralTriangleAreEqualAtEverySizeAndPlace)
{
    const double pi = std::acos(-1.0);
    for (const Ccmplx& centre : {Ccmplx(0, 0), Ccmplx(1.18, 2.49), Ccmplx(-370.5, 12.25)}) {
        for (const double size : {1e-3, 1.0, 3.0, 1e3}) {
            SCOPED_TRACE(::testing::Message() << centre.x << ", " << centre.y << " size " << size);
            m_explore.Reset();
            m_selection.RemoveAll();
            std::vector<Ccmplx> vertices;
            for (int k = 0; k < 3; ++k) {
                const double a = pi / 2 + 2 * pi * k / 3;
                vertices.push_back(centre + size * Ccmplx(std::cos(a), std::sin(a)));
            }
            StartWithIntersections(vertices);
            m_explore.FindEqualAngles();
            // One group: the key, then the two lines of each of the three corners.
            ASSERT_EQ(m_explore.m_equalAngleGroups.GetCount(), 1);
            EXPECT_EQ(m_explore.m_equalAngleGroups[0].GetCount(), 1 + 2 * 3);
            EXPECT_NEAR(m_explore.m_equalAngleGroups[0][0], 100000000, 1);
            ASSERT_TRUE(m_explore.FindLinesAtAngle(pi / 3));
            EXPECT_EQ(m_explore.GetLinesAtAngleCount(), 3);
            ASSERT_TRUE(m_explore.FindLinesAtAngle(2 * pi / 3));
            EXPECT_EQ(m_explore.GetLinesAtAngleCount(), 3);
        }
    }
}

TEST_F(ExploreMetricTest, WithoutTheIntersectionSearchTheAngleSearchesDoNothing)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(0, 1)});
    ASSERT_TRUE(Start());
    EXPECT_FALSE(m_explore.FindLinesAtAngle(kPi / 2));
    m_explore.FindEqualAngles();
    int groups = -1;
    EXPECT_EQ(m_explore.CountEqualAngles(&groups), 0);
    EXPECT_EQ(groups, 0);
    // The segment lengths come with the preparation: 0-1 and 0-2 are equal.
    m_explore.FindEqualSegments();
    EXPECT_EQ(m_explore.CountEqualSegments(&groups), 2);
    EXPECT_EQ(groups, 1);
}

} // namespace
} // namespace kvltest
