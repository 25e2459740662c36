#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExploreTestSupport.h"
#include "platform/Messages.h"
#include "support/ListBoxRows.h"

namespace kvltest {
namespace {

// Answers its script in order, then the last answer again.
class ScriptedClock : public CExploreClock {
public:
    double Seconds() override
    {
        const double s = script[next < script.size() ? next : script.size() - 1];
        ++next;
        return s;
    }
    std::vector<double> script{0.0};
    size_t next = 0;
};

class ExploreSecondGenerationTest : public ExploreTest {
protected:
    void SetUp() override
    {
        ExploreTest::SetUp();
        m_explore.SetClock(&m_clock);
    }
    ScriptedClock m_clock;
};

TEST_F(ExploreSecondGenerationTest, AGroupEndsWithTheTwoIntersectionsThatDefinedTheLine)
{
    const int key[5] = {1, 2, 3, 4, 5};
    const int first[2] = {5, 9};
    const int second[2] = {5, 7};
    m_explore.m_secondGenerationTree.Insert(key, first);
    m_explore.m_secondGenerationTree.Insert(key, second);
    EXPECT_EQ(m_explore.CollectSecondGeneration(m_output), 3);
    CListBox list;
    m_explore.ListSecondGeneration(m_output, list);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string>{"   0 (3) ->  9  , 5  , 7"}));
}

// A tree of the given number of nodes, every node with a history of one, so
// that every node gives a group of three. The keys go in shuffled: in their
// own order they would make the tree a chain.
void FillTreeWithGroups(CLineTree& tree, int nodes)
{
    std::vector<int> order(static_cast<size_t>(nodes));
    for (int k = 0; k < nodes; ++k)
        order[static_cast<size_t>(k)] = k;
    std::shuffle(order.begin(), order.end(), std::mt19937(12345));
    for (const int k : order) {
        const int key[5] = {k, 0, 0, 0, 0};
        const int first[2] = {2 * k, 2 * k + 1};
        const int second[2] = {2 * k, 2 * nodes + k};
        tree.Insert(key, first);
        tree.Insert(key, second);
    }
}

struct WalkQuestionCase {
    const char* name;
    int answer;          // IDOK stops the walk, IDCANCEL lets it go on
    int groupsCollected; // a stop keeps the groups found before it
};

TEST_F(ExploreSecondGenerationTest, TheWalkAsksOnceWithItsTimeEstimate)
{
    const WalkQuestionCase cases[] = {
        {"ok stops", IDOK, 8000},
        {"cancel goes on and is not asked again", IDCANCEL, 17000},
    };
    for (const WalkQuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        m_explore.Reset();
        FillTreeWithGroups(m_explore.m_secondGenerationTree, 17000);
        ASSERT_EQ(m_explore.m_secondGenerationTree.GetNodeCount(), 17000);
        m_explore.SetNodesBeforeEstimate(1000);
        // Started at 0 s, asked at 3540 s: (3540 + 60) s per 1000 nodes, so
        // 16000 nodes still to go take 16 hours.
        m_clock.script = {0.0, 3540.0};
        m_clock.next = 0;
        Messages().answers = {c.answer};
        EXPECT_EQ(m_explore.CollectSecondGeneration(m_output), 3 * c.groupsCollected);
        EXPECT_EQ(m_explore.m_secondGenerationGroups.GetCount(), c.groupsCollected);
        ASSERT_EQ(Messages().messages.size(), 1u);
        EXPECT_EQ(Messages().messages[0].style & MB_OKCANCEL, static_cast<UINT>(MB_OKCANCEL));
        EXPECT_NE(Messages().messages[0].text.ToUtf8().find("16.00"), std::string::npos);
    }
}

TEST_F(ExploreSecondGenerationTest, NoQuestionBeforeTheThreshold)
{
    FillTreeWithGroups(m_explore.m_secondGenerationTree, 9000);
    m_explore.SetNodesBeforeEstimate(8000); // the only progress moment is not past it
    EXPECT_EQ(m_explore.CollectSecondGeneration(m_output), 3 * 9000);
    EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ExploreSecondGenerationTest, WithoutATreeNothingIsCollected)
{
    EXPECT_EQ(m_explore.CollectSecondGeneration(m_output), 0);
    int groups = -1;
    EXPECT_EQ(m_explore.CountCollinear(&groups), 0);
    EXPECT_EQ(groups, 0);
}

TEST_F(ExploreSecondGenerationTest, AStopAtTheFirstPollFilesNothingAndABuiltTreeOnlyBeeps)
{
    // A hexagon: its opposite sides and diagonals meet away from the corners.
    SelectPoints({Ccmplx(2, 0), Ccmplx(1, 1.7), Ccmplx(-1, 1.7), Ccmplx(-2, 0), Ccmplx(-1, -1.7), Ccmplx(1, -1.7)});
    ASSERT_TRUE(Start());
    m_explore.FindIntersections();
    m_explore.CollectIntersections();
    m_stop.script = {true};
    m_explore.FindSecondGenerationLines(m_output);
    EXPECT_EQ(m_explore.m_secondGenerationTree.GetRoot(), nullptr);
    EXPECT_NE(m_output.report.back().find(std::to_string(m_explore.GetIntersectionCount())), std::string::npos);
    m_explore.FindSecondGenerationLines(m_output);
    ASSERT_NE(m_explore.m_secondGenerationTree.GetRoot(), nullptr);
    const int nodes = m_explore.m_secondGenerationTree.GetNodeCount();
    m_explore.FindSecondGenerationLines(m_output);
    EXPECT_EQ(m_explore.m_secondGenerationTree.GetNodeCount(), nodes);
    EXPECT_EQ(Messages().beeps.size(), 1u);
}

TEST_F(ExploreSecondGenerationTest, TheLineOfTwoPointsIsNotFiled)
{
    // A square: its diagonals meet at the centre, its opposite sides do not
    // meet, and every line through two intersection points passes through
    // two corners or through fewer than three intersections.
    SelectPoints({Ccmplx(0, 0), Ccmplx(3, 0), Ccmplx(3, 3), Ccmplx(0, 3)});
    ASSERT_TRUE(Start());
    m_explore.FindIntersections();
    m_explore.CollectIntersections();
    ASSERT_EQ(m_explore.GetIntersectionCount(), 5); // four corners and the centre
    m_explore.FindSecondGenerationLines(m_output);
    // Corner-to-centre lines are diagonals (two corners each); the sides join
    // two corners: nothing is filed.
    EXPECT_EQ(m_explore.m_secondGenerationTree.GetRoot(), nullptr);
}

TEST_F(ExploreSecondGenerationTest, SteppingThroughAGroupGoesRoundInBothDirections)
{
    // Three intersection rows: the points of their two lines are the row
    // number and the next three.
    m_explore.m_intersections.AppendRows(3, nullptr);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m_explore.m_intersections(r, 4 + c) = 10 * r + c;
    CVec<int> group;
    group.Add(2);
    group.Add(0);
    group.Add(1);
    m_explore.m_secondGenerationGroups.Add(group);

    struct StepCase {
        const char* name;
        int step;
        std::vector<int> members;
    };
    const StepCase cases[] = {
        {"forward", +1, {2, 0, 1, 2, 0}},
        {"backward", -1, {2, 1, 0, 2, 1}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        int position = 0;
        std::vector<int> shown;
        for (size_t i = 0; i < c.members.size(); ++i) {
            ASSERT_TRUE(m_explore.StepThroughGroup(m_output, 0, &position, c.step));
            EXPECT_GT(position, -3);
            EXPECT_LT(position, 3);
            const std::string& status = m_output.status.back();
            shown.push_back(status[2] - '0');
        }
        EXPECT_EQ(shown, c.members);
    }
    EXPECT_EQ(m_output.status.back(),
              "( 1 ) = σημείο τομής της ευθείας (10,11) και της ευθείας (12,13).");
}

TEST_F(ExploreSecondGenerationTest, SteppingOutsideTheGroupsShowsNothing)
{
    int position = 0;
    EXPECT_FALSE(m_explore.StepThroughGroup(m_output, 0, &position, 1));
    m_explore.m_secondGenerationGroups.Add(CVec<int>());
    EXPECT_FALSE(m_explore.StepThroughGroup(m_output, 0, &position, 1));
    EXPECT_FALSE(m_explore.StepThroughGroup(m_output, -1, &position, 1));
    CVec<int> unknownRow;
    unknownRow.Add(7); // no such intersection row
    m_explore.m_secondGenerationGroups.Add(unknownRow);
    EXPECT_FALSE(m_explore.StepThroughGroup(m_output, 1, &position, 1));
    EXPECT_TRUE(m_output.status.empty());
    EXPECT_EQ(position, 0);
}

} // namespace
} // namespace kvltest
