// The alias map of the tool-group buttons: both lookups, the map before it
// is built, and that every alias leads to a command of the tool table.
#include <gtest/gtest.h>

#include <set>

#include "view/CommandAliases.h"
#include "view/ToolTableRows.h"

namespace {

class CommandAliasesTest : public ::testing::Test {
protected:
    void SetUp() override { BuildCommandAliases(); }
    void TearDown() override { ClearCommandAliases(); }
};

TEST_F(CommandAliasesTest, ResolvesAliasesAndLeavesOtherIds)
{
    const struct {
        int id;
        int command;
    } cases[] = {
        {5402, 3932}, {5412, 3942}, {5414, 3944}, {5415, 3906}, {5418, 3948}, {5368, 3552}, {5364, 3920},
        {5442, 3522}, {5328, 3597}, {5330, 3599}, {3428, 3428}, {3432, 3432},
        {3942, 3942}, // a command is no alias
        {5419, 5419}, {5401, 5401}, {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveCommandAlias(c.id), c.command) << c.id;
}

TEST_F(CommandAliasesTest, FindsTheAliasOfACommand)
{
    const struct {
        int command;
        int alias;
    } cases[] = {
        {3942, 5412}, {3932, 5402}, {3935, 5405}, {3906, 5415}, {3522, 5442}, {3428, 3428}, {3431, 3431},
        {3501, 0}, {3945, 0}, {5412, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindCommandAlias(c.command), c.alias) << c.command;
}

TEST_F(CommandAliasesTest, ThirtyTwoPairsOfDistinctCommandsThatAllHaveRows)
{
    BuildCommandAliases(); // a second build changes nothing
    EXPECT_EQ(s_commandAliases.size(), 32U);
    std::set<int> commands;
    for (const auto& [alias, command] : s_commandAliases) {
        EXPECT_TRUE(commands.insert(command).second) << "two aliases of " << command;
        EXPECT_NE(FindToolRow(command, 0), nullptr) << alias << " -> " << command;
    }
}

TEST_F(CommandAliasesTest, BeforeTheMapIsBuiltNoIdHasAnAlias)
{
    ClearCommandAliases();
    EXPECT_EQ(ResolveCommandAlias(5412), 5412);
    EXPECT_EQ(FindCommandAlias(3942), 0);
    EXPECT_EQ(FindCommandAlias(3428), 0);
}

} // namespace
