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

} // namespace
} // namespace kvltest
