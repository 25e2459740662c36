/*
 * Checks how selected objects become the numbered points that the search for lines and circles
 * starts from. Each test fills the selection, collects the points directly or through Start, and
 * compares what the exploration holds with what the labeler and the output received. Places that
 * coincide are merged, so point numbers follow the order of first meeting and not the order of
 * vertices. The last tests cover the state after Reset and the integer keys made from the points.
 * The fixture's objects live on through a test, so one that runs several cases has to clear them
 * itself.
 */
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

// Copies the held points into a vector, so that a whole list is compared at once, order included.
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
    // One point, one centre, three vertices and two segment ends make 7. The line and the text add
    // nothing, although their positions are given.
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
    // The point gives 1, the triangle 2 because its first vertex is merged, the circle none and
    // the segment 2.
    EXPECT_EQ(m_explore.CollectPoints(m_output, m_selection), 5);
    EXPECT_EQ(Held(m_explore)[0], Ccmplx(4, 0)); // the first met
    ASSERT_EQ(m_labeler.labels.size(), 5u);
    const struct {
        CMyObj* obj;
        int index;
        // The text is the running number of the point, while the index counts within the object.
        // They part at the segment, whose end 0 is point 3.
        const char* text;
    } expected[] = {
        {point, 0, " 0 "}, {triangle, 1, " 1 "}, {triangle, 2, " 2 "}, {segment, 0, " 3 "}, {segment, 1, " 4 "},
    };
    for (size_t i = 0; i < m_labeler.labels.size(); ++i) {
        EXPECT_EQ(m_labeler.labels[i].obj, expected[i].obj) << i;
        EXPECT_EQ(m_labeler.labels[i].index, expected[i].index) << i;
        EXPECT_EQ(m_labeler.labels[i].text, expected[i].text) << i;
        // Labels are made while the wait cursor shows, and the cursor must be gone again once the
        // call returns.
        EXPECT_TRUE(m_labeler.labels[i].underWaitCursor) << i;
    }
    EXPECT_FALSE(CWaitCursor::IsShowing());
}

TEST_F(CollectPointsTest, WithoutAViewThePointsAreTakenUnlabelled)
{
    // Without a labeler the collection still counts and keeps its points; the fixture's labeler is
    // merely no longer told of them.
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
        // Points, selection and labels would otherwise carry over from the case before and spoil
        // the counts.
        m_explore.Reset();
        m_selection.RemoveAll();
        m_labeler.labels.clear();
        SelectPoints(c.select);
        EXPECT_EQ(m_explore.CollectPoints(m_output, m_selection), static_cast<int>(c.held.size())) << c.what;
        // The comparison is exact, so of merged places the first one met must be kept unchanged,
        // not an average.
        EXPECT_EQ(Held(m_explore), c.held) << c.what;
        EXPECT_EQ(m_labeler.labels.size(), c.held.size()) << c.what;
    }
}

TEST_F(CollectPointsTest, ListsThePointsWithThreeDecimals)
{
    SelectPoints({Ccmplx(1, -2.5), Ccmplx(0.12345, 1000)});
    m_explore.CollectPoints(m_output, m_selection);
    CListBox list;
    // The old row must be gone afterwards, as ListPoints replaces the content of the box.
    list.AddString(CString("an old row"));
    m_explore.ListPoints(list);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{" 0 - (1.000, -2.500)", " 1 - (0.123, 1000.000)"}));
}

TEST_F(CollectPointsTest, ResetForgetsEverythingAndTheNextCollectionLabelsAfresh)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0), Ccmplx(2, 0), Ccmplx(0, 1)});
    // Fills lines and circles first; the two assertions after it make sure that Reset has
    // something to clear.
    StartWithCircles();
    ASSERT_GT(m_explore.GetLineCount(), 0);
    ASSERT_GT(m_explore.GetCircleCount(), 0);

    m_explore.Reset();
    EXPECT_EQ(m_explore.GetPointCount(), 0);
    EXPECT_EQ(m_explore.GetLineCount(), 0);
    EXPECT_EQ(m_explore.GetCollinearSetCount(), 0);
    EXPECT_EQ(m_explore.GetParallelCount(), 0);
    EXPECT_EQ(m_explore.GetCircleCount(), 0);
    // Tables lose their rows but keep their number of columns, which differs from table to table.
    // The hexagon work table keeps its three rows as well.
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
    // The selection was not cleared, so the same four points are collected again and numbering
    // restarts at 0.
    EXPECT_TRUE(Start());
    ASSERT_EQ(m_labeler.labels.size(), 4u);
    EXPECT_EQ(m_labeler.labels[0].text, " 0 ");
    // Three of the four points lie on the x axis, so three of the 6 pairs share one line and 4
    // lines remain.
    EXPECT_EQ(m_explore.GetLineCount(), 4);
}

TEST_F(CollectPointsTest, GivenPointKeysAreThePointsInTheFrameOfTheFigure)
{
    // The centroid (1, 0.25) and the unit 2 (the figure is 2.6 wide).
    SelectPoints({Ccmplx(-0.3, 0.55), Ccmplx(2.3, -0.05), Ccmplx(1, 0.25)});
    ASSERT_TRUE(Start());
    const TMatrix<int>& keys = m_explore.m_givenPointKeys;
    ASSERT_EQ(keys.GetRows(), 3);
    // Each coordinate takes two ints, the second counting steps of 5e-9 in frame units. For x,
    // (-0.3 - 1) / 2 = -0.65 gives -130000000; for y, (0.55 - 0.25) / 2 = 0.15 gives 30000000.
    EXPECT_EQ(std::vector<int>(&keys(0, 0), &keys(0, 0) + 4), (std::vector<int>{0, -130000000, 0, 30000000}));
    EXPECT_EQ(std::vector<int>(&keys(1, 0), &keys(1, 0) + 4), (std::vector<int>{0, 130000000, 0, -30000000}));
    EXPECT_EQ(std::vector<int>(&keys(2, 0), &keys(2, 0) + 4), (std::vector<int>{0, 0, 0, 0}));
    for (int k = 0; k < 3; ++k) {
        const Ccmplx back = m_explore.m_frame.PointOfKey(&keys(k, 0));
        // One key step is 5e-9 times the unit 2, or 1e-8 in the plane, so the way back may miss by
        // no more than that.
        EXPECT_NEAR(back.x, m_explore.m_points[k].x, 1e-8) << k;
        EXPECT_NEAR(back.y, m_explore.m_points[k].y, 1e-8) << k;
    }
    // A figure three billion wide is keyed in its own frame too, where
    // points three apart are one.
    m_explore.Reset();
    m_selection.RemoveAll();
    SelectPoints({Ccmplx(-1.3, 0.3), Ccmplx(2, -0.3), Ccmplx(3e9, 0)});
    ASSERT_TRUE(Start());
    // The first two points are about 3.4 apart, some 1e-9 of the width, and become one. The
    // reference keys still names the same table, now filled for the new figure.
    ASSERT_EQ(keys.GetRows(), 2);
    for (int k = 0; k < keys.GetRows(); ++k)
        EXPECT_NE(keys(k, 1), kUnfitFraction) << k;
}

} // namespace
} // namespace kvltest
