// Pick stages driven through a real view: one pick per stage, several picks
// in one stage with a fixed or an open count, rejected kinds and empty
// presses, cursors, bands, and a build routine that fails part-way.
#include <gtest/gtest.h>

#include "PickStageTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/Scheme.h"
#include "TestSupport.h"
#include "platform/StringIds.h"
#include "view/StageCallbacks.h"

using namespace viewtest;

namespace {

class PickStagesTest : public PickStageTest {};

// The first stage has build kind 0, so its click just advances the tool; the second click builds,
// and the recorder collects one pick from each stage.
TEST_F(PickStagesTest, OnePickPerStageBuildsAtTheLastStageFromBothPicks)
{
    AddPickStage(kStagePickEx, {kPoint}, 0);
    AddPickStage(kStagePickEx, {kSegment}, kMiddle);
    CMyObj* point = AddPoint({-5, 5});
    CMyObj* segment = AddSegment({0, -8}, {0, 8});
    // Counted after both objects are added, so the build may account for exactly one more.
    const int before = m_doc->m_objects.GetCount();

    Click({-5, 5});
    EXPECT_EQ(m_tool.m_currentStage, 1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(m_tool.GetStage(0)->m_object, point);
    Click({0, 3});

    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].kind, kMiddle);
    EXPECT_EQ(Calls()[0].picks, (std::vector<CMyObj*>{point, segment}));
    EXPECT_EQ(m_doc->m_objects.GetCount(), before + 1);
    // The built object is the stage object and the only selection.
    CMyObj* built = m_tool.GetStage(1)->m_object;
    // The built object has taken the place of the segment that was picked in this stage.
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built, segment);
    EXPECT_NE(built->m_selected, 0);
    EXPECT_EQ(m_doc->m_selection.GetCount(), 1);
    EXPECT_EQ(m_tool.m_currentStage, 0);
    EXPECT_TRUE(m_doc->IsModified());
}

// The press at (7, 5) lies on the rim of the circle of radius 2 about (5, 5), so it hits an object
// of a kind the stage does not accept, unlike the last case, which hits none.
TEST_F(PickStagesTest, ObjectsOfOtherKindsAndEmptyPressesAreRefusedWithABeep)
{
    AddPickStage(kStagePickEx, {kSegment}, kMiddle);
    AddCircle({5, 5}, 2);
    AddPoint({-5, -5});
    struct Case {
        const char* what;
        Ccmplx at;
    };
    const Case cases[] = {
        {"a circle", {7, 5}},
        {"a point", {-5, -5}},
        {"empty sheet", {-6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one beep belongs to this click alone.
        kvltest::Messages().Clear();
        Click(c.at);
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(kvltest::Messages().beeps.size(), 1u);
        EXPECT_EQ(m_tool.m_currentStage, 0);
        EXPECT_EQ(m_tool.GetStage(0)->GetLiveObject(), nullptr);
    }
}

// An empty list of kinds means no restriction: the circle is picked on its rim at (7, 5), and the
// single stage builds at once.
TEST_F(PickStagesTest, EmptyListAcceptsEveryKind)
{
    AddPickStage(kStagePickEx, {}, kMiddle);
    CMyObj* circle = AddCircle({5, 5}, 2);
    Click({7, 5});
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].picks.front(), circle);
}

TEST_F(PickStagesTest, WithTwoObjectsUnderTheMouseTheMenuDecidesAndThePressBuilds)
{
    AddPickStage(kStagePickEx, {kSegment}, kMiddle);
    AddSegment({-8, 0}, {8, 0});
    CMyObj* crossing = AddSegment({0, -8}, {0, 8});
    // Index 1 among the candidates under the origin is expected to be the segment added last.
    m_pickView.m_choice = 1;
    m_pickView.OnLButtonDown(0, SheetPixel({0, 0}));
    EXPECT_EQ(m_pickView.m_menus, 1);
    // The build has already run at the press, once the menu returned; the release further down
    // must not run it a second time.
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].picks, std::vector<CMyObj*>{crossing});
    EXPECT_EQ(m_pickView.m_bButtonDown, 0);
    m_pickView.OnLButtonUp(0, SheetPixel({0, 0}));
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(PickStagesTest, AMenuClosedWithoutAChoiceEndsThePressAndDragsNoBand)
{
    // The menu took the release: the mouse that moves on is no drag.
    AddPickStage(kStagePickEx, {kSegment}, kMiddle);
    AddSegment({-8, 0}, {8, 0});
    AddSegment({0, -8}, {0, 8});
    // Lies inside the rectangle from (0, 0) to (5, -5), so a band wrongly begun by the move would
    // select it.
    CMyObj* point = AddPoint({3, -3});
    m_pickView.m_choice = PickView::kClosedWithoutChoice;
    m_pickView.OnLButtonDown(0, SheetPixel({0, 0}));
    EXPECT_EQ(m_pickView.m_menus, 1);
    EXPECT_EQ(m_pickView.m_bButtonDown, 0);
    m_pickView.OnMouseMove(0, SheetPixel({5, -5}));
    EXPECT_FALSE(m_pickView.IsBandShown());
    m_pickView.OnLButtonUp(0, SheetPixel({5, -5}));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(point->m_selected, 0);
    EXPECT_EQ(m_tool.m_currentStage, 0);
    EXPECT_EQ(m_tool.GetStage(0)->GetLiveObject(), nullptr);
}

// The band is not bound by the accepted kinds: the stage takes segments, yet the point at (-2, 2)
// inside the rectangle from (-5, 5) to (0, 0) is selected and becomes the stage object. The stage
// does not advance.
TEST_F(PickStagesTest, BandAroundObjectsSelectsThemAndBuildsNothing)
{
    AddPickStage(kStagePickEx, {kSegment}, kMiddle);
    CMyObj* inside = AddPoint({-2, 2});
    CMyObj* outside = AddPoint({7, 7});
    m_pickView.OnLButtonDown(0, SheetPixel({-5, 5}));
    m_pickView.OnMouseMove(0, SheetPixel({0, 0}));
    // The band follows the mouse while the button is down, and goes at the
    // release.
    EXPECT_TRUE(m_pickView.IsBandShown());
    m_pickView.OnLButtonUp(0, SheetPixel({0, 0}));
    EXPECT_FALSE(m_pickView.IsBandShown());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(kvltest::Messages().beeps.empty());
    EXPECT_NE(inside->m_selected, 0);
    EXPECT_EQ(outside->m_selected, 0);
    EXPECT_EQ(m_tool.GetStage(0)->m_object, inside);
    EXPECT_EQ(m_tool.m_currentStage, 0);
}

TEST_F(PickStagesTest, ManyPicksBuildAtTheRequiredCountWhateverKeysAreHeld)
{
    AddPickStage(kStagePickExMany, {kPoint}, kMiddle, 0);
    // For this stage type the tool's stage count is the number of picks needed, not the number of
    // stages, so it is set after the stage is added.
    m_tool.m_stageCount = 3;
    CMyObj* a = AddPoint({-5, 5});
    CMyObj* b = AddPoint({5, 5});
    CMyObj* c = AddPoint({5, -5});
    AddSegment({-8, -8}, {-2, -8});
    Click({-5, 5});
    Click({-5, -8}); // a segment: refused, not counted
    // Shift makes this the second accepted pick and nothing more; after the refused segment, two
    // of three are in.
    Click({5, 5}, kMouseShift);
    EXPECT_TRUE(Calls().empty());
    Click({5, -5}, kMouseCtrl);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].picks, (std::vector<CMyObj*>{a, b, c}));
    // The flags of the last press reach the build routine unchanged.
    EXPECT_EQ(Calls()[0].flags, static_cast<int>(kMouseCtrl));
    // The stage stays current and starts over.
    auto* stage = static_cast<CToolStagePickExMany*>(m_tool.GetStage(0));
    EXPECT_EQ(stage->m_pickCount, 0);
    EXPECT_TRUE(stage->m_pickList.IsEmpty());
    EXPECT_EQ(stage->m_cursor, 226);
    // A count of 1 shows that this click opens a new series instead of adding to the finished one.
    Click({-5, 5});
    EXPECT_EQ(stage->m_pickCount, 1);
}

TEST_F(PickStagesTest, AnOpenCountEndsWithThePickMadeWithCtrl)
{
    AddPickStage(kStagePickExMany, {kPoint}, kMiddle, 0);
    // Zero leaves the count open, so the number of picks alone does not start the build.
    m_tool.m_stageCount = 0;
    std::vector<CMyObj*> points;
    // The points lie at x = -8, -4, 0, 4 and 8, far enough apart for each click to find one of
    // them.
    for (int i = 0; i < 5; ++i)
        points.push_back(AddPoint({-8.0 + 4 * i, 0}));
    for (int i = 0; i < 4; ++i)
        Click(points[static_cast<size_t>(i)]->GetPoint(0));
    EXPECT_TRUE(Calls().empty());
    // Only the key held at the pick counts, not the message flags.
    Hold(kVirtualKeyControl);
    // Sent with flags 0, so the held key is the one sign of Ctrl; this pick is still included
    // before the build.
    Click(points[4]->GetPoint(0));
    Release(kVirtualKeyControl);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].picks, points);
}

// With no build kind and an open count the series never ends, so the same point can be picked six
// times. The cursor is 226 plus the picks modulo 5: the fifth pick returns to 226 and the sixth
// gives 227.
TEST_F(PickStagesTest, CursorStepsThroughFiveCursorsOnePerPick)
{
    CToolStagePickEx* stage = AddPickStage(kStagePickExMany, {kPoint}, 0, 0);
    m_tool.m_stageCount = 0;
    CMyObj* point = AddPoint({0, 0});
    (void)point;
    std::vector<int> cursors;
    for (int i = 0; i < 6; ++i) {
        Click({0, 0});
        cursors.push_back(stage->m_cursor);
    }
    EXPECT_EQ(cursors, (std::vector<int>{227, 228, 229, 230, 226, 227}));
}

// Mode 1 numbers sides and mode 0 vertices, both from 1. The press at x = 7 therefore gives 1 for
// the segment's only side, but 2 for the vertex at x = 8, the nearer end.
TEST_F(PickStagesTest, PickModeGivesTheSideOrTheVertexNumber)
{
    struct Case {
        int mode;
        Ccmplx at;
        int number;
    };
    // A segment from (-8, 0) to (8, 0): its only side is 1, its vertices 1
    // and 2.
    const Case cases[] = {
        {1, {-7, 0}, 1},
        {1, {7, 0}, 1},
        {0, {-7, 0}, 1},
        {0, {7, 0}, 2},
    };
    AddSegment({-8, 0}, {8, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The tool is shared by the cases, so its stages, count and current stage are reset before
        // new stages are added; the segment stays in the drawing.
        m_tool.m_stages.DeleteAll();
        m_tool.m_stageCount = -1;
        m_tool.Restart();
        CToolStagePickEx* stage = AddPickStage(kStagePickEx, {kSegment}, 0, c.mode);
        // A further stage keeps the click from completing the tool, so the numbers are read from a
        // first stage that still holds its pick.
        AddPickStage(kStagePickEx, {kSegment}, 0, c.mode);
        Click(c.at);
        EXPECT_EQ(stage->m_point, c.number);
        EXPECT_EQ(stage->m_pointNumber, c.number);
    }
}

// All five types must yield a stage derived from the single-pick class and tied to its tool. Four
// of them take over both kinds; the subscheme stage is handed the same list but keeps none.
TEST_F(PickStagesTest, AddStageMakesEachPickClassWithACopyOfTheKinds)
{
    struct Case {
        int type;
        bool takesKinds;
    };
    const Case cases[] = {
        {kStagePickEx, true}, {kStagePickMove, true}, {kStagePickExMany, true},
        {kStageSubscheme, false}, {kStageVersatile, true},
    };
    CVec<int> kinds;
    kinds.Add(kPoint);
    kinds.Add(kLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMyTool tool;
        CToolStage* stage = tool.AddStage(c.type, &kinds);
        ASSERT_NE(stage, nullptr);
        EXPECT_NE(dynamic_cast<CToolStagePickEx*>(stage), nullptr);
        EXPECT_EQ(stage->m_type, c.type);
        EXPECT_EQ(stage->m_tool, &tool);
        EXPECT_EQ(stage->m_acceptedKinds.GetCount(), c.takesKinds ? 2 : 0);
        EXPECT_EQ(tool.GetStageCount(), 1);
    }
    CMyTool tool;
    EXPECT_NE(dynamic_cast<CToolStageVersatile*>(tool.AddStage(kStageVersatile)), nullptr);
    EXPECT_EQ(static_cast<CToolStageVersatile*>(tool.GetStage(0))->m_cursorCycling, 1);
    // An unknown type gives null and appends nothing, so the count stays at the one stage added
    // above.
    EXPECT_EQ(tool.AddStage(13), nullptr);
    EXPECT_EQ(tool.GetStageCount(), 1);
}

// --- A build that fails part-way ---------------------------------------------

struct FailureCase {
    const char* what;
    int type;
    int picks; // picks before the build runs
};

class FailedBuildTest : public PickStagesTest, public ::testing::WithParamInterface<FailureCase> {};

// ThrowingBuild leaves two points and perhaps a scheme behind before it throws, so the checks
// below hold only if the stage undoes that partial work, reports the exception once and returns to
// its first pick.
TEST_P(FailedBuildTest, ShowsOneMessageRestartsAndLeavesTheDrawingAsItWas)
{
    const FailureCase& c = GetParam();
    // The single-pick case needs an earlier stage without a build, so that the failure comes at
    // the second click.
    if (c.type == kStagePickEx)
        AddPickStage(kStagePickEx, {kPoint}, 0);
    // Must precede AddPickStage, which copies the registered routine into the stage and would
    // otherwise install the recording one.
    UseBuild(kMiddle, &ThrowingBuild);
    CToolStagePickEx* stage = AddPickStage(c.type, {kPoint}, kMiddle, 0);
    if (auto* versatile = dynamic_cast<CToolStageVersatile*>(stage))
        versatile->m_transition = &FourthHarmonicPickTransition;
    if (c.type == kStagePickExMany)
        m_tool.m_stageCount = c.picks;
    // Here kHarmonic fails as well as kMiddle, so the build throws under either kind.
    if (c.type == kStageVersatile)
        UseBuild(kHarmonic, &ThrowingBuild);
    CMyObj* a = AddPoint({-5, 5});
    CMyObj* b = AddPoint({5, 5});
    CMyObj* d = AddPoint({5, -5});
    const std::vector<CMyObj*> before = Objects();
    const int schemes = m_doc->m_schemes.GetCount();
    // Cleared after the points are added, so that a modified flag found later can come from
    // nothing but the failed build.
    m_doc->SetModifiedFlag(FALSE);

    // Three places, so a case may ask for at most three picks.
    const Ccmplx at[] = {{-5, 5}, {5, 5}, {5, -5}};
    for (int i = 0; i < c.picks; ++i)
        Click(at[i]);

    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().messages[0].text, LoadResString(kPointAlreadyDependentText));
    // Compares the objects themselves and their order, not just their number, so neither of the
    // two added points may remain.
    EXPECT_EQ(Objects(), before);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), schemes);
    // The scheme was founded on a pick, so removing it from the document is not enough: the picked
    // point must also be free of it again.
    for (CMyObj* obj : {a, b, d})
        EXPECT_EQ(obj->m_scheme, nullptr);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_tool.m_currentStage, 0);
    EXPECT_EQ(m_pickView.m_bButtonDown, 0);
    EXPECT_EQ(stage->GetLiveObject(), nullptr);
    if (auto* many = dynamic_cast<CToolStagePickExMany*>(stage)) {
        EXPECT_EQ(many->m_pickCount, 0);
        EXPECT_TRUE(many->m_pickList.IsEmpty());
    }
    // The tool works again from its first pick.
    kvltest::Messages().Clear();
    // One click is fewer than any case needs for its build, so a message here would mean that
    // picks survived the failure.
    Click(at[0]);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(PickStages, FailedBuildTest,
                         ::testing::Values(FailureCase{"second of two single picks", kStagePickEx, 2},
                                           FailureCase{"third of three picks", kStagePickExMany, 3},
                                           FailureCase{"harmonic of three points", kStageVersatile, 3}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // Test names must be unique and without spaces, so they come from the
                             // type number instead of the description; two cases of the same type
                             // would clash.
                             return std::to_string(info.param.type);
                         });

} // namespace
