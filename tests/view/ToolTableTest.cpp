// Choosing tools through the tool table: aliases, the allowed-tools check
// with its balloon, use counting, the prompt, key variants, action rows,
// rows that cannot be made, and the ownership of the current tool.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/KindIds.h"
#include "kinds/CircleConstructions.h"
#include "kinds/KindRegistry.h"
#include "objects/MyObj.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "support/DrawingTest.h"
#include "view/CommandAliases.h"
#include "view/MyTool.h"
#include "view/PickStages.h"
#include "view/SelectionStages.h"
#include "view/StageCallbacks.h"
#include "view/ToolTable.h"
#include "view/ToolTableShell.h"

namespace {

// What the shell was asked to do.
struct ShellRecord {
    // Commands in call order; a choice that leads on to another command leaves two entries here.
    std::vector<int> uses;
    std::vector<CString> balloons;
    std::vector<UINT> balloonIcons;
    std::vector<UINT> prompts;
    std::vector<int> parameters;
    std::vector<int> actions;
    std::vector<int> listKinds;
    // Input rather than record: a test puts commands here before choosing, and isToolAllowed
    // answers false for them. Empty, as SetUp leaves it, it allows every command.
    std::set<int> refused;
};

// The shell's lambdas capture nothing and write here, so a test can install a changed shell
// halfway through and keep adding to the same record.
ShellRecord s_record;
// Filled by Choose just for the length of one selection; outside it no key counts as held.
std::set<int> s_heldInToolTable;

bool HeldInToolTableTest(int virtualKey) { return s_heldInToolTable.count(virtualKey) != 0; }

// Binds each callback the tests watch. addListToolStages stays unbound here, so a test that
// chooses a list tool has to supply its own.
ToolTableShell RecordingShell()
{
    ToolTableShell shell;
    shell.isToolAllowed = [](int command) { return s_record.refused.count(command) == 0; };
    shell.recordToolUse = [](int command) { s_record.uses.push_back(command); };
    shell.showBalloon = [](const CString& text, UINT icon) {
        s_record.balloons.push_back(text);
        s_record.balloonIcons.push_back(icon);
    };
    shell.showStatusMessage = [](UINT id) { s_record.prompts.push_back(id); };
    shell.showToolParameter = [](int command) { s_record.parameters.push_back(command); };
    shell.runAction = [](int command) { s_record.actions.push_back(command); };
    shell.setListKind = [](int kind) { s_record.listKinds.push_back(kind); };
    return shell;
}

// Both values go into the set that HeldInToolTableTest searches by virtual key, so they are key
// codes (VK_CONTROL is 17, VK_SHIFT is 16) and not mouse message flags, despite the second name.
constexpr int kControl = 17;
constexpr int kShiftFlagBit = 16;

// Fixture that swaps the table's two outside dependencies, the key state and the shell, for
// recorded ones, on top of the drawing the base fixture provides. Tests go through Choose so that
// held keys never leak from one selection into the next.
class ToolTableTest : public kvltest::DrawingTest {
protected:
    void SetUp() override
    {
        kvltest::DrawingTest::SetUp();
        // Alias ids such as 5405 resolve to commands through this table, so it has to exist before
        // a test chooses anything.
        BuildCommandAliases();
        s_record = ShellRecord();
        s_heldInToolTable.clear();
        SetKeyStateSource(&HeldInToolTableTest);
        SetToolTableShell(RecordingShell());
    }
    void TearDown() override
    {
        // Drops the installed tool while the shell, the key source and the drawing are still in
        // place; the table owns that tool, so it would otherwise outlive its test.
        SetCurrentTool(nullptr);
        // A default shell has no callbacks bound, so nothing done after the test writes to
        // s_record.
        SetToolTableShell(ToolTableShell());
        SetKeyStateSource(nullptr);
        ClearCommandAliases();
        kvltest::DrawingTest::TearDown();
    }
    // Chooses the command with the keys held.
    int Choose(int id, bool isAlias, std::set<int> keys = {})
    {
        s_heldInToolTable = std::move(keys);
        // Answers 1 when a tool was installed, even if it is not the one asked for, and 0 when the
        // current tool was left alone: an action ran, the id has no row, or a stage could not be
        // made.
        const int result = SelectToolForCommand(id, isAlias);
        s_heldInToolTable.clear();
        return result;
    }
};

// Whichever id of a pair is chosen, the tool must carry both: 5405 as an alias and 3935 as a
// command each give command 3935 with alias 5405.
TEST_F(ToolTableTest, CommandAndAliasOfTheInstalledTool)
{
    const struct {
        int id;
        bool isAlias;
        int command;
        int alias;
        int kind;
        int stages;
    } cases[] = {
        {5405, true, 3935, 5405, kSegment, 1},
        {3935, false, 3935, 5405, kSegment, 1},
        {5412, true, 3942, 5412, kCircle, 1},
        {3933, false, 3933, 5403, kPoint, 1},
        {3581, false, 3581, 3581, kHalfLine, 1}, // no alias: the command itself
        {3937, false, 3937, 5407, kAngle, 2},
        {3703, false, 3703, 3703, k3PointsCircle, 2},
        {5402, true, 3932, 5402, kSelection, 1},
        {3943, false, 3943, 5413, kConic5Pts, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "id " << c.id);
        ASSERT_EQ(Choose(c.id, c.isAlias), 1);
        ASSERT_NE(s_currentTool, nullptr);
        EXPECT_EQ(s_currentTool->m_command, c.command);
        EXPECT_EQ(s_currentTool->m_aliasCommand, c.alias);
        EXPECT_EQ(s_currentTool->m_kind, c.kind);
        EXPECT_EQ(s_currentTool->GetStageCount(), c.stages);
        EXPECT_EQ(s_currentTool->m_stageCount, c.stages);
        EXPECT_EQ(s_currentTool->m_currentStage, 0);
    }
}

// Each versatile tool gets the transition callback its command names.
TEST_F(ToolTableTest, VersatileToolsGetTheirOwnTransitions)
{
    // Counts the stages really compared, because the loop skips tools it cannot check; the lower
    // bound at the end keeps the test from passing with nothing compared.
    int versatileTools = 0;
    for (int i = 0; i < kPickTransitionCount; ++i) {
        const PickTransitionEntry& entry = GetPickTransitionEntry(i);
        for (int command : entry.commands) {
            // A zero fills an unused place in the entry's command list.
            if (command == 0)
                continue;
            SCOPED_TRACE(::testing::Message() << "command " << command << " " << entry.name);
            if (Choose(command, false) != 1)
                continue; // a row that cannot be made yet
            // Just the first stage is looked at; a tool that starts with another stage class is
            // passed over.
            auto* stage = dynamic_cast<CToolStageVersatile*>(s_currentTool->GetStage(0));
            if (stage == nullptr)
                continue;
            ++versatileTools;
            EXPECT_EQ(stage->m_transition, entry.transition);
        }
    }
    EXPECT_GT(versatileTools, 10);
}

// With Shift the circle through three points is three picks; the last builds
// from all three (a routine that is no kind's own).
TEST_F(ToolTableTest, TheThreePickCircleBuildsFromItsPicks)
{
    ASSERT_EQ(Choose(3703, false, {kShiftFlagBit}), 1);
    EXPECT_EQ(s_currentTool->m_kind, k3PointsCircleSel);
    ASSERT_EQ(s_currentTool->m_stages.GetCount(), 3);
    // The first pick has nothing to build yet, so the build function sits on the last of the three
    // stages.
    EXPECT_EQ(s_currentTool->GetStage(0)->m_build, nullptr);
    EXPECT_EQ(s_currentTool->GetStage(2)->m_build, &Build3PointsCircleSel);
}

TEST_F(ToolTableTest, TheSegmentToolIsMadeAsItsRowSays)
{
    ASSERT_EQ(Choose(5405, true), 1);
    CToolStage* stage = s_currentTool->GetStage(0);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->m_type, kStagePlain);
    EXPECT_EQ(stage->m_kind, kSegment);
    EXPECT_EQ(stage->m_cursor, 3030);
    EXPECT_EQ(stage->m_point, 2);
    EXPECT_EQ(stage->m_flags, 1);
    // The expected functions come from the registry by kind, so registering another function for
    // the segment does not break this test; the numbers above are the row's own.
    EXPECT_EQ(stage->m_build, LookupBuildFunction(kSegment));
    EXPECT_EQ(stage->m_drag, LookupDragFunction(kSegment));
    EXPECT_EQ(stage->m_drag2, LookupDragFunction(kSegment));
    EXPECT_TRUE(stage->m_acceptedKinds.IsEmpty());
    // The stage points back to its owner, which AddRowStages or AddStage must have set.
    EXPECT_EQ(stage->m_tool, s_currentTool);
}

// One command number serves as use count entry, status text id and parameter id, which is why
// LoadResString(3933) gives the prompt of command 3933.
TEST_F(ToolTableTest, UsesArePromptedAndCountedOnce)
{
    ASSERT_EQ(Choose(3933, false), 1);
    EXPECT_EQ(s_record.uses, (std::vector<int>{3933}));
    EXPECT_EQ(s_record.prompts, (std::vector<UINT>{3933}));
    EXPECT_EQ(s_record.parameters, (std::vector<int>{3933}));
    EXPECT_TRUE(s_record.balloons.empty());
    EXPECT_EQ(LoadResString(3933),
              CString("Κλικ για να θέσετε ένα σημείο. (κλικ+Ctrl => ΤΟΜΗ). (κλικ+Shift => ΠΑΝΩ στην γραμμή)"));
}

TEST_F(ToolTableTest, WithoutAMainFrameNothingIsPromptedButTheToolIsInstalled)
{
    // Starts from the full recording shell and unbinds two callbacks: unbound ones must be
    // skipped, while the use is still counted.
    ToolTableShell shell = RecordingShell();
    shell.showStatusMessage = nullptr;
    shell.showToolParameter = nullptr;
    SetToolTableShell(shell);
    EXPECT_EQ(Choose(3935, false), 1);
    EXPECT_TRUE(s_record.prompts.empty());
    EXPECT_EQ(s_record.uses, (std::vector<int>{3935}));
}

TEST_F(ToolTableTest, ARefusedCommandShowsTheBalloonOnceAndInstallsTheSelectionTool)
{
    // The refusal names the command, but the choice below uses its alias 5405, so the check has to
    // run on the resolved command.
    s_record.refused = {3935};
    ASSERT_EQ(Choose(5405, true), 1);
    ASSERT_EQ(s_record.balloons.size(), 1U);
    EXPECT_EQ(s_record.balloons[0], LoadResString(kToolNotAllowedText));
    // Compares the first 22 characters, spaces included, to tie the text to real wording as well
    // as to its id.
    EXPECT_EQ(s_record.balloons[0].Left(22), CString("Το εργαλείο αυτό δεν π"));
    EXPECT_EQ(s_record.balloonIcons[0], MB_ICONINFORMATION);
    // Neither the refused command nor the selection tool put in its place counts as a use.
    EXPECT_TRUE(s_record.uses.empty());
    EXPECT_EQ(s_record.prompts, (std::vector<UINT>{3932}));
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(s_currentTool->m_command, 3932);
    EXPECT_EQ(s_currentTool->m_aliasCommand, 5405); // found before the check
    EXPECT_EQ(s_currentTool->m_kind, kSelection);
    ASSERT_EQ(s_currentTool->GetStageCount(), 1);
    EXPECT_NE(dynamic_cast<CToolStageSel*>(s_currentTool->GetStage(0)), nullptr);
    EXPECT_EQ(s_currentTool->GetStage(0)->m_cursor, 217);
}

// Ctrl turns the choice of 3942 into a choice of 3703. Both are counted, in that order, but only
// the final command is prompted. The alias is 3703 too, since that command has none of its own;
// 5412 belongs to the plain circle.
TEST_F(ToolTableTest, CircleWithCtrlSelectsTheThreePointCircleAndCountsBoth)
{
    ASSERT_EQ(Choose(3942, false, {kControl}), 1);
    EXPECT_EQ(s_record.uses, (std::vector<int>{3942, 3703}));
    EXPECT_EQ(s_currentTool->m_command, 3703);
    EXPECT_EQ(s_currentTool->m_aliasCommand, 3703);
    EXPECT_EQ(s_currentTool->m_kind, k3PointsCircle);
    EXPECT_EQ(s_currentTool->GetStageCount(), 2);
    EXPECT_EQ(s_record.prompts, (std::vector<UINT>{3703}));
}

TEST_F(ToolTableTest, KeysHeldWhenChoosingChangeTheTool)
{
    // Ctrl with 3940 must give the same kind and stage count as 3673 without keys. F3 with 3941
    // expects the plain arc's values: holding it alters neither of the two things compared here.
    const struct {
        int command;
        std::set<int> keys;
        int kind;
        int stages;
    } cases[] = {
        {3940, {}, kRegPolygon, 1},
        {3940, {kControl}, kRegularC, 2},
        {3673, {}, kRegularC, 2},
        {3941, {}, kArc, 2},
        {3941, {kShiftFlagBit}, kArcFixed, 1},
        {3941, {kVirtualKeyF3}, kArc, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "command " << c.command);
        ASSERT_EQ(Choose(c.command, false, c.keys), 1);
        EXPECT_EQ(s_currentTool->m_kind, c.kind);
        EXPECT_EQ(s_currentTool->GetStageCount(), c.stages);
    }
    // The two-stage regular polygon tool is the same from either command;
    // only the command tells them apart.
    ASSERT_EQ(Choose(3940, false, {kControl}), 1);
    // The second stage draws on three kinds: it is marked kRegPolygon, builds with the function of
    // kRegularC and takes its second drag function from kPoint. Looking all of them up by the
    // tool's kind would be wrong.
    EXPECT_EQ(s_currentTool->GetStage(1)->m_kind, kRegPolygon);
    EXPECT_EQ(s_currentTool->GetStage(1)->m_build, LookupBuildFunction(kRegularC));
    EXPECT_EQ(s_currentTool->GetStage(1)->m_drag2, LookupDrag2Function(kPoint));
}

TEST_F(ToolTableTest, ActionRowsRunTheirActionAndLeaveTheCurrentTool)
{
    ASSERT_EQ(Choose(3937, false), 1);
    CMyTool* tool = s_currentTool;
    // Moving to the second stage lets the loop notice a restart of the tool as well as its
    // replacement; a tool fresh at stage 0 would hide the restart.
    tool->NextStage();
    for (int command : {3605, 3632, 3633, 3873, 3874, 3876, 3900, 3920}) {
        EXPECT_EQ(Choose(command, false), 0) << command;
        EXPECT_EQ(s_currentTool, tool);
        EXPECT_EQ(tool->m_currentStage, 1);
    }
    EXPECT_EQ(s_record.actions, (std::vector<int>{3605, 3632, 3633, 3873, 3874, 3876, 3900, 3920}));
    EXPECT_EQ(Choose(5364, true), 0); // the wizard's button leads to the action
    EXPECT_EQ(s_record.actions.back(), 3920);
    EXPECT_EQ(s_currentTool, tool);
}

// With runAction unbound the command still answers 0, and the user gets one message instead of
// silence.
TEST_F(ToolTableTest, UnboundActionsAnswerNotAvailable)
{
    SetToolTableShell(ToolTableShell());
    EXPECT_EQ(Choose(3605, false), 0);
    ASSERT_EQ(kvltest::Messages().messages.size(), 1U);
    EXPECT_EQ(kvltest::Messages().LastText(), CString("not available"));
}

// The list starts as point, line and must end as line, point. Command 4499 is carried out by the
// table itself, so runAction sees nothing.
TEST_F(ToolTableTest, PromotePointsMovesThePointsToTheEnd)
{
    CMyObj* point = NewShape(kPoint, Ccmplx(1, 1));
    CMyObj* line = NewShape(kLine, Ccmplx(2, 2));
    EXPECT_EQ(Choose(4499, false), 0);
    ASSERT_EQ(m_doc->m_objects.GetCount(), 2);
    EXPECT_EQ(m_doc->m_objects.GetHead(), line);
    EXPECT_EQ(m_doc->m_objects.GetTail(), point);
    EXPECT_TRUE(s_record.actions.empty());
}

// Ids without a row, 0 among them, answer 0, and the pointer check shows that the selection tool
// was not made anew.
TEST_F(ToolTableTest, AnIdWithoutARowLeavesTheCurrentTool)
{
    ASSERT_EQ(Choose(3932, false), 1);
    CMyTool* selection = s_currentTool;
    for (int id : {5644, 3501, 3705, 0})
        EXPECT_EQ(Choose(id, false), 0) << id;
    EXPECT_EQ(s_currentTool, selection);
}

TEST_F(ToolTableTest, ARowWhoseStageCannotBeMadeIsRefusedWhole)
{
    ASSERT_EQ(Choose(3932, false), 1);
    CMyTool* selection = s_currentTool;
    ToolRow row;
    row.command = 3935;
    row.toolKind = kSegment;
    StageDescriptor plain;
    plain.kind = kSegment;
    StageDescriptor unknown;
    unknown.type = 13; // no stage class has this type
    // The good stage comes first, so the failure hits a tool that already owns a stage, and both
    // have to be released.
    row.stages = {plain, unknown};
    CMyTool* tool = CreateToolObject();
    ASSERT_NE(tool, nullptr);
    // On failure AddRowStages has deleted the tool, so the local pointer must not be used after
    // this call.
    EXPECT_FALSE(AddRowStages(tool, row)); // the tool is deleted (the sanitizer would see a leak)
    EXPECT_EQ(s_currentTool, selection);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(ToolTableTest, ListToolsSetTheListKind)
{
    ToolTableShell shell = RecordingShell();
    // For list tools the shell fills in the stages; returning true tells the table that the tool
    // is ready to install.
    shell.addListToolStages = [](CMyTool* tool) {
        tool->AddStage(kStagePlain);
        return true;
    };
    SetToolTableShell(shell);
    ASSERT_EQ(Choose(3512, false), 1);
    EXPECT_EQ(s_currentTool->m_kind, kListDependence);
    // A dialog that cannot add its stage leaves the tool to the table, which
    // deletes it (the sanitizer would see a leak).
    shell.addListToolStages = [](CMyTool* /*tool*/) { return false; };
    SetToolTableShell(shell);
    CMyTool* before = s_currentTool;
    EXPECT_EQ(Choose(3513, false), 0);
    EXPECT_EQ(s_currentTool, before);
    // The second entry comes from 3513, whose stage was refused: the list kind is set whether or
    // not the tool gets installed.
    EXPECT_EQ(s_record.listKinds, (std::vector<int>{1, 2}));
}

// A named list is replaced, at its own place, by the kinds it holds, and single kinds pass
// through. The result is the polygon kinds, then kPoint, then the extra kinds, so kPoint sits at
// the index equal to the polygon count.
TEST_F(ToolTableTest, AcceptedKindsExpandTheNamedLists)
{
    const CVec<int> kinds = ExpandAcceptedKinds({kAcceptStraight, kPoint, kAcceptExtra});
    // Asserted, not just expected, because the indexing below relies on this length.
    ASSERT_EQ(kinds.GetCount(), s_polygonKinds.GetCount() + 1 + s_extraKinds.GetCount());
    for (int i = 0; i < s_polygonKinds.GetCount(); ++i)
        EXPECT_EQ(kinds[i], s_polygonKinds[i]);
    EXPECT_EQ(kinds[s_polygonKinds.GetCount()], kPoint);
    EXPECT_EQ(kinds[kinds.GetCount() - 1], kBezierQuad);
    EXPECT_TRUE(ExpandAcceptedKinds({}).IsEmpty());
}

TEST_F(ToolTableTest, InstallingAToolDeletesTheOneInstalledBeforeButNotAUserTool)
{
    // Lives on the stack, so a delete by the table would be an error at once. Its kind, kUserTool,
    // is what marks it as not owned by the table, and it must be replaced as current tool before
    // this function returns.
    CMyTool user;
    user.m_kind = kUserTool;
    user.AddStage(kStagePlain);
    user.NextStage();
    SetCurrentTool(&user);
    EXPECT_EQ(s_currentTool, &user);
    EXPECT_EQ(user.m_currentStage, 0); // restarted
    ASSERT_EQ(Choose(3935, false), 1);  // the user tool is not deleted
    ASSERT_EQ(Choose(3936, false), 1);  // the segment tool is (the sanitizer checks)
    EXPECT_EQ(s_currentTool->m_command, 3936);
    SetCurrentTool(nullptr);
    EXPECT_EQ(s_currentTool, nullptr);
}

TEST_F(ToolTableTest, DrawingOrderCommands)
{
    CMyObj* first = NewShape(kLine, Ccmplx(1, 1));
    CMyObj* second = NewShape(kLine, Ccmplx(2, 2));
    EXPECT_EQ(OnDrawingOrderCommand(3594), 0); // empty selection: nothing
    EXPECT_EQ(m_doc->m_objects.GetHead(), first);
    m_doc->SelectObject(first);
    // 3596 is not one of the drawing order commands: even with an object selected it moves
    // nothing.
    EXPECT_EQ(OnDrawingOrderCommand(3596), 0);
    EXPECT_EQ(m_doc->m_objects.GetHead(), first);
    // Moves the selected object to the end of the list: first, second becomes second, first.
    EXPECT_EQ(OnDrawingOrderCommand(3594), 0);
    EXPECT_EQ(m_doc->m_objects.GetTail(), first);
    EXPECT_EQ(m_doc->m_objects.GetHead(), second);
    EXPECT_EQ(OnDrawingOrderCommand(3595), 0);

    // Without a drawing the two commands say so; other ids stay silent.
    kvltest::Messages().Clear();
    // Clears only the active pointer; the fixture still holds the drawing, and the last line makes
    // it active again before the teardown.
    SetActiveDrawingDoc(nullptr);
    EXPECT_EQ(OnDrawingOrderCommand(3596), 0);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    for (int id : {3594, 3595}) {
        kvltest::Messages().Clear();
        EXPECT_EQ(OnDrawingOrderCommand(id), 0);
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u) << id;
        EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(804)) << id;
    }
    SetActiveDrawingDoc(m_doc.get());
}

// Every row, chosen without keys: a tool that is made is the row's; one that
// cannot be made yet is refused with at most one message, and the tool chosen
// before stays current.
TEST_F(ToolTableTest, EveryRowEitherInstallsItsToolOrLeavesTheCurrentOne)
{
    SetToolTableShell(ToolTableShell()); // actions answer "not available"
    ASSERT_EQ(Choose(3932, false), 1);
    // A set, because several rows can share one command and differ by the keys they need; each
    // command is to be chosen once.
    std::set<int> commands;
    for (const ToolRow& row : AllToolRows())
        commands.insert(row.command);
    for (int command : commands) {
        SCOPED_TRACE(::testing::Message() << "command " << command);
        // The row for no keys held, matching the choice below, which passes none.
        const ToolRow* row = FindToolRow(command, 0);
        ASSERT_NE(row, nullptr);
        CMyTool* before = s_currentTool;
        kvltest::Messages().Clear();
        if (Choose(command, false) == 1) {
            // After a successful choice the tool behind before has been deleted, so it may be
            // compared as an address but not followed.
            EXPECT_NE(s_currentTool, before);
            EXPECT_EQ(s_currentTool->m_command, command);
            EXPECT_EQ(s_currentTool->m_kind, row->toolKind);
            // Counts the stage objects, which can differ from the count below. A negative
            // requiredPicks falls back to the number of stages; zero or more is taken as it
            // stands, so one stage with requiredPicks 3 would count as 3.
            EXPECT_EQ(s_currentTool->m_stages.GetCount(), static_cast<int>(row->stages.size()));
            // A multi-pick tool counts its picks, not its stages.
            EXPECT_EQ(s_currentTool->GetStageCount(),
                      row->requiredPicks >= 0 ? row->requiredPicks : static_cast<int>(row->stages.size()));
            EXPECT_TRUE(kvltest::Messages().messages.empty());
        } else {
            EXPECT_EQ(s_currentTool, before);
            EXPECT_LE(kvltest::Messages().messages.size(), 1U);
        }
    }
}

} // namespace
