#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExploreTestSupport.h"
#include "core/KindIds.h"
#include "core/RealFunctions.h"
#include "support/ListBoxRows.h"

namespace kvltest {
namespace {

using Points = std::vector<Ccmplx>;

Points Held(const CDocExplore& explore)
{
    return Points(explore.m_points.GetData(), explore.m_points.GetData() + explore.m_points.GetCount());
}

using CollectPointsTest = ExploreTest;

TEST_F(CollectPointsTest, TakesCentresOfCircleLikeObjectsAndVerticesOfPolygonsAndSegments)
{
    SelectPoint(1, 2);
    SelectCircle(Ccmplx(5, 5), 2); // its circle point (7, 5) is not taken
    SelectShape(kTriangle, {Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(0, 3)});
    SelectShape(kSegment, {Ccmplx(-1, -1), Ccmplx(-2, -2)});
    SelectShape(kLine, {Ccmplx(9, 9), Ccmplx(8, 8)});
    SelectShape(kText, {Ccmplx(6, 6)});
    EXPECT_EQ(m_explore.CollectPoints(m_output, m_selection), 7);
    EXPECT_EQ(Held(m_explore), (Points{Ccmplx(1, 2), Ccmplx(5, 5), Ccmplx(0, 0), Ccmplx(4, 0), Ccmplx(0, 3),
                                       Ccmplx(-1, -1), Ccmplx(-2, -2)}));
    EXPECT_EQ(m_output.report, (std::vector<std::string>{"Ονοματοδότηση και αποθήκευση σημείων/λαβών."}));
}

TEST_F(CollectPointsTest, EachPlaceIsTakenOnceAndLabelledOnceByItsIndexWithinItsObject)
{
    CMyObj* point = SelectPoint(4, 0);
    // Its first vertex lies within the point-identity bound of the point.
    CMyObj* triangle = SelectShape(kTriangle, {Ccmplx(4, 4e-7), Ccmplx(0, 0), Ccmplx(0, 3)});
    SelectCircle(Ccmplx(0, 3), 1); // its centre is a vertex already
    CMyObj* segment = SelectShape(kSegment, {Ccmplx(7, 7), Ccmplx(8, 8)});
    EXPECT_EQ(m_explore.CollectPoints(m_output, m_selection), 5);
    EXPECT_EQ(Held(m_explore)[0], Ccmplx(4, 0)); // the first met
    ASSERT_EQ(m_labeler.labels.size(), 5u);
    const struct {
        CMyObj* obj;
        int index;
        const char* text;
    } expected[] = {
        {point, 0, " 0 "}, {triangle, 1, " 1 "}, {triangle, 2, " 2 "}, {segment, 0, " 3 "}, {segment, 1, " 4 "},
    };
    for (size_t i = 0; i < m_labeler.labels.size(); ++i) {
        EXPECT_EQ(m_labeler.labels[i].obj, expected[i].obj) << i;
        EXPECT_EQ(m_labeler.labels[i].index, expected[i].index) << i;
        EXPECT_EQ(m_labeler.labels[i].text, expected[i].text) << i;
    }
}

TEST_F(CollectPointsTest, WithoutAViewThePointsAreTakenUnlabelled)
{
    m_explore.SetPointLabeler(nullptr);
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0)});
    EXPECT_EQ(m_explore.CollectPoints(m_output, m_selection), 2);
    EXPECT_TRUE(m_labeler.labels.empty());
}

TEST_F(CollectPointsTest, DegenerateSelectionsGiveFewOrNoPoints)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Points select;
        Points held;
    } const cases[] = {
        {"nothing selected", {}, {}},
        {"one place selected three times", {Ccmplx(2, 2), Ccmplx(2, 2), Ccmplx(2 + 1e-7, 2)}, {Ccmplx(2, 2)}},
        {"points that are not numbers", {Ccmplx(nan, 0), Ccmplx(0, inf), Ccmplx(1, 1), Ccmplx(-inf, nan)},
         {Ccmplx(1, 1)}},
        {"huge but finite", {Ccmplx(1e300, -1e300)}, {Ccmplx(1e300, -1e300)}},
    };
    for (const auto& c : cases) {
        m_explore.Reset();
        m_selection.RemoveAll();
        m_labeler.labels.clear();
        SelectPoints(c.select);
        EXPECT_EQ(m_explore.CollectPoints(m_output, m_selection), static_cast<int>(c.held.size())) << c.what;
        EXPECT_EQ(Held(m_explore), c.held) << c.what;
        EXPECT_EQ(m_labeler.labels.size(), c.held.size()) << c.what;
    }
}

TEST_F(CollectPointsTest, ListsThePointsWithThreeDecimals)
{
    SelectPoints({Ccmplx(1, -2.5), Ccmplx(0.12345, 1000)});
    m_explore.CollectPoints(m_output, m_selection);
    CListBox list;
    list.AddString(CString("an old row"));
    m_explore.ListPoints(list);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{" 0 - (1.000, -2.500)", " 1 - (0.123, 1000.000)"}));
}

TEST_F(CollectPointsTest, ResetForgetsEverythingAndTheNextCollectionLabelsAfresh)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(2, 0), Ccmplx(0, 1)});
    StartWithCircles();
    ASSERT_GT(m_explore.GetLineCount(), 0);
    ASSERT_GT(m_explore.GetCircleCount(), 0);

    m_explore.Reset();
    EXPECT_EQ(m_explore.GetPointCount(), 0);
    EXPECT_EQ(m_explore.GetLineCount(), 0);
    EXPECT_EQ(m_explore.GetCollinearSetCount(), 0);
    EXPECT_EQ(m_explore.GetParallelCount(), 0);
    EXPECT_EQ(m_explore.GetCircleCount(), 0);
    EXPECT_EQ(m_explore.m_pairs.GetRows(), 0);
    EXPECT_EQ(m_explore.m_pairs.GetCols(), 2);
    EXPECT_EQ(m_explore.m_triples.GetCols(), 3);
    EXPECT_EQ(m_explore.m_intersections.GetCols(), 8);
    EXPECT_EQ(m_explore.m_givenPointKeys.GetRows(), 0);
    EXPECT_EQ(m_explore.m_givenPointKeys.GetCols(), 4);
    EXPECT_EQ(m_explore.m_hexagonWork.GetRows(), 3);
    EXPECT_EQ(m_explore.m_hexagonWork.GetCols(), 4);
    EXPECT_EQ(m_explore.m_circleTree.GetRoot(), nullptr);
    EXPECT_EQ(m_explore.m_lengthTree.GetRoot(), nullptr);
    EXPECT_TRUE(m_explore.m_concyclicGroups.IsEmpty());

    m_labeler.labels.clear();
    EXPECT_TRUE(Start());
    ASSERT_EQ(m_labeler.labels.size(), 4u);
    EXPECT_EQ(m_labeler.labels[0].text, " 0 ");
    EXPECT_EQ(m_explore.GetLineCount(), 4);
}

TEST_F(CollectPointsTest, GivenPointKeysFollowThePointNumbers)
{
    SelectPoints({Ccmplx(-1.3, 0.3), Ccmplx(2, -0.3), Ccmplx(3e9, 0)});
    ASSERT_TRUE(Start());
    const TMatrix<int>& keys = m_explore.m_givenPointKeys;
    ASSERT_EQ(keys.GetRows(), 3);
    EXPECT_EQ(std::vector<int>(&keys(0, 0), &keys(0, 0) + 4), (std::vector<int>{-1, -60000000, 0, 60000000}));
    EXPECT_EQ(std::vector<int>(&keys(1, 0), &keys(1, 0) + 4), (std::vector<int>{2, 0, 0, -60000000}));
    // A point beyond the int range keeps its row with a key no true point has.
    EXPECT_EQ(keys(2, 1), kUnfitFraction);
}

} // namespace
} // namespace kvltest
