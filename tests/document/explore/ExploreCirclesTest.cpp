#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExploreTestSupport.h"
#include "platform/KeyState.h"
#include "support/ListBoxRows.h"
#include "view/VirtualKeys.h"

namespace kvltest {
namespace {

using Points = std::vector<Ccmplx>;

std::vector<int> Numbers(const CVec<int>& v) { return std::vector<int>(v.GetData(), v.GetData() + v.GetCount()); }

// 35 triples, one of them collinear, no four points on one circle.
const Points kSevenPoints{Ccmplx(0, 0),    Ccmplx(1, 0),     Ccmplx(2, 0),   Ccmplx(0.3, 1.7),
                          Ccmplx(2.9, 0.8), Ccmplx(-1.1, 2.3), Ccmplx(1.6, -2.2)};

const char* const kStoppedReport = "Διακοπή αναζήτησης. Βρέθηκαν μόνο 0  αντικείμενα";

using ExploreCirclesTest = ExploreTest;

TEST_F(ExploreCirclesTest, FourPointsOnTheUnitCircleMakeOneCircleAndOneGroup)
{
    SelectPoints({Ccmplx(1, 0), Ccmplx(0, 1), Ccmplx(-1, 0), Ccmplx(0, -1)});
    StartWithCircles();
    const CCircleTree::Node* root = m_explore.m_circleTree.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(m_explore.m_circleTree.GetNodeCount(), 1);
    // In the frame of the points (centre (0, 0), unit 2): the radius 1/2.
    EXPECT_EQ(std::vector<int>(root->key, root->key + 6), (std::vector<int>{0, 0, 0, 0, 0, 100000000}));
    EXPECT_EQ(Numbers(m_explore.m_circles), (std::vector<int>{3}));
    ASSERT_EQ(m_explore.m_concyclicGroups.GetCount(), 1);
    EXPECT_EQ(Numbers(m_explore.m_concyclicGroups[0]), (std::vector<int>{3, 0, 1, 2}));
    int groups = -1;
    EXPECT_EQ(m_explore.CountConcyclic(&groups), 4);
    EXPECT_EQ(groups, 1);

    CListBox list;
    m_explore.ListConcyclic(list);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{" 0 (4) ->   1,  2,  3,  0, "}));
    m_explore.ListCircles(list);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{" 0 ->    1 , 2 , 3 ,"}));
}

TEST_F(ExploreCirclesTest, TriplesOnSharedCirclesAreGroupedTheOthersStandAlone)
{
    // Four on the circle about c with radius sqrt 5, one off it. Centre and
    // radius lie well inside their key steps of 5e-9, away from rounding.
    const Ccmplx c(1.0 / 3, 2.0 / 3);
    SelectPoints({c + Ccmplx(1, 2), c + Ccmplx(2, -1), c + Ccmplx(-1, -2), c + Ccmplx(0.5, 0.5), c + Ccmplx(-2, 1)});
    StartWithCircles();
    EXPECT_EQ(m_explore.GetCircleCount(), 7); // 10 triples, 4 of them on one circle
    int groups = 0;
    EXPECT_EQ(m_explore.CountConcyclic(&groups), 4);
    EXPECT_EQ(groups, 1);
    CListBox list;
    m_explore.ListConcyclic(list);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{" 0 (4) ->   1,  2,  4,  0, "}));
}

// Centres and radii on short decimals lie on the boundaries of truncated
// cells, where the triples of one circle compute them a rounding error
// apart: they still make one circle.
TEST_F(ExploreCirclesTest, PointsOfOneCircleMakeOneCircleWhereverItsCentreLies)
{
    const double pi = std::acos(-1.0);
    const struct {
        Ccmplx centre;
        double radius;
        int points;
    } cases[] = {
        {{1.18, 2.49}, 1.5, 4},
        {{2.5, 1.5}, 7.0, 6}, // the benchmark's ring
        {{-0.3, 0.7}, 0.25, 5},
        {{1e3 + 0.01, -2e3 + 0.03}, 400.5, 5},
        {{0.001, 0.002}, 0.05, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.centre.x << ", " << c.centre.y << " radius " << c.radius);
        m_explore.Reset();
        m_selection.RemoveAll();
        std::vector<Ccmplx> points;
        for (int i = 0; i < c.points; ++i) {
            const double a = 0.3 + i * pi / 3.5;
            points.push_back(c.centre + c.radius * Ccmplx(std::cos(a), std::sin(a)));
        }
        SelectPoints(points);
        StartWithCircles();
        EXPECT_EQ(m_explore.GetCircleCount(), 1);
        // The group holds every triple of the points.
        ASSERT_EQ(m_explore.m_concyclicGroups.GetCount(), 1);
        EXPECT_EQ(m_explore.m_concyclicGroups[0].GetCount(), c.points * (c.points - 1) * (c.points - 2) / 6);
    }
}

TEST_F(ExploreCirclesTest, CollinearTriplesGiveNoCircle)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 2), Ccmplx(2, 4)});
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_explore.FindCircles(m_output), nullptr);
    EXPECT_EQ(m_explore.CollectCircles(), 0);
    m_explore.FindConcyclic();
    EXPECT_TRUE(m_explore.m_concyclicGroups.IsEmpty());
}

TEST_F(ExploreCirclesTest, CirclesBeyondTheIntRangeAreLeftOutNotLumpedTogether)
{
    // Two far squares: in world units every circle through three of these
    // points has a centre beyond the int range, and clipped keys would make
    // them one circle. In a figure two billion wide each square is one
    // point, and two points make no circle.
    SelectPoints({Ccmplx(3e9, 0), Ccmplx(3e9 + 1, 0), Ccmplx(3e9, 1), Ccmplx(5e9, 0), Ccmplx(5e9 + 1, 0),
                  Ccmplx(5e9 + 1, 1)});
    StartWithCircles();
    EXPECT_EQ(m_explore.m_circleTree.GetRoot(), nullptr);
    EXPECT_EQ(m_explore.GetCircleCount(), 0);
    EXPECT_TRUE(m_explore.m_concyclicGroups.IsEmpty());
}

TEST_F(ExploreCirclesTest, ShowsProgressEveryTwentyTriples)
{
    SelectPoints(kSevenPoints);
    ASSERT_TRUE(Start());
    m_output.report.clear();
    m_output.status.clear();
    ASSERT_NE(m_explore.FindCircles(m_output), nullptr);
    const std::string press = "Πάτησε το πλήκτρο κενού διαστήματος για να σταματήσει η διαδικασία";
    EXPECT_EQ(m_output.status, (std::vector<std::string>{"  0  ( 35  )  " + press, "  20  ( 35  )  " + press}));
    EXPECT_EQ(m_output.report, (std::vector<std::string>{"Κατασκευή κύκλων διερχομένων από 3 σημεία."}));
    EXPECT_EQ(m_stop.asked, 2u);
}

TEST_F(ExploreCirclesTest, TheSpaceBarStopsOnlyOnceACircleExistsAndThenDiscardsThem)
{
    struct Case {
        const char* what;
        std::vector<bool> script;
        bool stopped;
        size_t stopReports;
    } const cases[] = {
        {"never pressed", {}, false, 0},
        {"pressed before the first circle", {true}, false, 1},
        {"pressed later", {false, true}, true, 1},
    };
    for (const auto& c : cases) {
        m_explore.Reset();
        m_selection.RemoveAll();
        SelectPoints(kSevenPoints);
        ASSERT_TRUE(Start());
        m_output.report.clear();
        m_stop.script = c.script;
        m_stop.asked = 0;
        const CCircleTree::Node* root = m_explore.FindCircles(m_output);
        EXPECT_EQ(root == nullptr, c.stopped) << c.what;
        EXPECT_EQ(m_explore.m_circleTree.GetRoot() == nullptr, c.stopped) << c.what;
        size_t stopReports = 0;
        for (const std::string& line : m_output.report)
            stopReports += line == kStoppedReport ? 1 : 0;
        EXPECT_EQ(stopReports, c.stopReports) << c.what;
        EXPECT_EQ(m_explore.CollectCircles(), c.stopped ? 0 : 34) << c.what; // one collinear triple
    }
}

int s_keyQueries = 0;

// The space bar goes down at the second query.
bool SpaceDownFromSecondQuery(int virtualKey) { return virtualKey == kVirtualKeySpace && ++s_keyQueries >= 2; }

TEST_F(ExploreCirclesTest, WithoutAPollOfItsOwnTheSearchAsksWhetherTheSpaceBarWasPressed)
{
    m_explore.SetStopPoll(nullptr);
    SelectPoints(kSevenPoints);
    ASSERT_TRUE(Start());
    s_keyQueries = 0;
    SetKeyPressSource(&SpaceDownFromSecondQuery);
    const CCircleTree::Node* root = m_explore.FindCircles(m_output);
    SetKeyPressSource(&WasKeyPressedInViews); // as the start-up bound it
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(s_keyQueries, 2);
    EXPECT_EQ(m_explore.m_circleTree.GetRoot(), nullptr);
}

TEST_F(ExploreCirclesTest, TheCirclesAreBuiltOnce)
{
    SelectPoints({Ccmplx(1, 0), Ccmplx(0, 1), Ccmplx(-1, 0), Ccmplx(0, -1)});
    StartWithCircles();
    const CCircleTree::Node* root = m_explore.m_circleTree.GetRoot();
    EXPECT_EQ(m_explore.FindCircles(m_output), root);
    EXPECT_EQ(m_explore.CollectCircles(), 1);
    m_explore.FindConcyclic();
    EXPECT_EQ(m_explore.m_concyclicGroups.GetCount(), 1);
    EXPECT_EQ(Numbers(m_explore.m_concyclicGroups[0]), (std::vector<int>{3, 0, 1, 2}));
}

TEST_F(ExploreCirclesTest, FewerThanThreePointsGiveNoTriplesAndNoCircles)
{
    SelectPoints({Ccmplx(0, 0), Ccmplx(1, 0)});
    StartWithCircles();
    EXPECT_EQ(m_explore.m_triples.GetRows(), 0);
    EXPECT_EQ(m_explore.GetCircleCount(), 0);
}

} // namespace
} // namespace kvltest
