// The status bar's prompt, stage by stage: the part of a command's prompt
// from the step the tool waits for, after every stage and every pick; a
// click where a drawn shape wants a drag says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawingViewTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "language/UserTools.h"
#include "platform/StringTable.h"
#include "view/MyTool.h"
#include "view/StagePrompts.h"
#include "view/ToolTableShell.h"

namespace {

std::vector<CString> s_shown;

class StagePromptsTest : public viewtest::ToolViewTest {
protected:
    void SetUp() override
    {
        ToolViewTest::SetUp();
        m_saved = GetToolTableShell();
        ToolTableShell shell = m_saved;
        shell.showStatusText = [](const CString& text) { s_shown.push_back(text); };
        shell.showStatusMessage = [](UINT id) { s_shown.push_back(LoadResString(id)); };
        SetToolTableShell(shell);
        s_shown.clear();
    }
    void TearDown() override
    {
        SetToolTableShell(m_saved);
        ToolViewTest::TearDown();
    }
    ToolTableShell m_saved;
};

TEST(StagePromptText, FromTheStepOnOrWhole)
{
    struct Case {
        const char* prompt;
        int step;
        const char* shown;
    } cases[] = {
        {"1ον: Κλικ στο A ... άφημα στο B, 2ον: Κλικ στο C => Tρίγωνο ABC", 0,
         "1ον: Κλικ στο A ... άφημα στο B, 2ον: Κλικ στο C => Tρίγωνο ABC"},
        {"1ον: Κλικ στο A ... άφημα στο B, 2ον: Κλικ στο C => Tρίγωνο ABC", 1, "2ον: Κλικ στο C => Tρίγωνο ABC"},
        {"Επιλέξτε: (1) Συνάρτηση f, (2) Γωνία A => Σχεδιάζει την f", 1, "(2) Γωνία A => Σχεδιάζει την f"},
        {"1ο Δυναμικό F(x,y), 2ο,3ο,4ο πραγματ. y0,y1,s 5o ακέρ. N => Λύση", 2, "3ο,4ο πραγματ. y0,y1,s 5o ακέρ. N => Λύση"},
        {"1ο Δυναμικό F(x,y), 2ο,3ο,4ο πραγματ. y0,y1,s 5o ακέρ. N => Λύση", 4, "5o ακέρ. N => Λύση"},
        // A step the prompt does not name, or a number inside another: whole.
        {"1ον: σημείο, 2ον: κινητήρας", 2, "1ον: σημείο, 2ον: κινητήρας"},
        {"Κλικ σε 12ον σημείο", 1, "Κλικ σε 12ον σημείο"},
        {"Κλικ για να θέσετε ένα σημείο.", 3, "Κλικ για να θέσετε ένα σημείο."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        SCOPED_TRACE(c.step);
        EXPECT_EQ(std::string(PromptFromStep(CString::FromUtf8(c.prompt), c.step).GetString()),
                  std::string(CString::FromUtf8(c.shown).GetString()));
    }
}

// The triangle's two stages: its whole prompt, then from its second step;
// after the last stage the whole prompt again.
TEST_F(StagePromptsTest, EachStageShowsThePromptFromItsStep)
{
    m_tool.m_command = 3938;
    m_tool.AddPlainStage(kSegment, 2, kSegment, kSegment, -kSegment, 0);
    m_tool.AddPlainStage(kTriangle, 3, kTriangle, kTriangle, -kTriangle, 1);
    const CString prompt = LoadResString(3938);
    ASSERT_FALSE(prompt.IsEmpty());
    EXPECT_EQ(ToolStagePrompt(m_tool), prompt);
    m_tool.NextStage();
    ASSERT_EQ(s_shown.size(), 1u);
    EXPECT_EQ(s_shown[0].Find(CString("2ον: Κλικ στο C")), 0) << s_shown[0].GetString();
    m_tool.NextStage();
    ASSERT_EQ(s_shown.size(), 2u);
    EXPECT_EQ(s_shown[1], prompt);
}

// Three clicks with a tool whose first side is dragged build nothing, and
// each says that the first side is dragged.
TEST_F(StagePromptsTest, ClicksWhereTheFirstSideIsDraggedSaySo)
{
    m_tool.m_command = 3937;
    m_tool.AddPlainStage(kSegment, 2, kSegment, kSegment, -kSegment, 0);
    m_tool.AddPlainStage(kAngle, 3, kTriangle, kAngle, -kAngle, 1);
    const int before = m_doc->m_objects.GetCount();
    for (const CPoint& at : {CPoint(60, 70), CPoint(120, 70), CPoint(90, 30)})
        Click(at);
    EXPECT_EQ(m_doc->m_objects.GetCount(), before);
    EXPECT_EQ(m_tool.m_currentStage, 0);
    ASSERT_EQ(s_shown.size(), 3u);
    for (const CString& text : s_shown)
        EXPECT_NE(text.Find(CString("πρώτη πλευρά σχεδιάζεται με σύρσιμο")), -1) << text.GetString();
    // Dragged, the side is drawn and the second step is asked for.
    s_shown.clear();
    Drag(CPoint(60, 70), CPoint(120, 70));
    EXPECT_EQ(m_tool.m_currentStage, 1);
    ASSERT_FALSE(s_shown.empty());
}

// An installed user tool (the triangle centres' one) has no command: it is
// named with what its stage picks, instead of the prompt of the tool before.
TEST_F(StagePromptsTest, AUserToolSaysWhatItPicks)
{
    // The installed tools own it: ClearUserTools deletes it.
    auto tool = std::make_unique<CMyTool>();
    tool->m_kind = kUserTool;
    CVec<int> kinds;
    kinds.Add(kTriangle);
    ASSERT_NE(tool->AddStage(kStagePickEx, &kinds), nullptr);
    UserToolRecord record;
    record.tool = tool.get();
    record.name = CString("Ορθόκεντρο");
    InstallUserTool(record);
    SetCurrentTool(tool.get());
    ASSERT_EQ(s_shown.size(), 1u);
    EXPECT_EQ(s_shown[0].Find(CString("Ορθόκεντρο")), 0) << s_shown[0].GetString();
    EXPECT_NE(s_shown[0].Find(CString("Τρίγωνο")), -1) << s_shown[0].GetString();
    SetCurrentTool(nullptr);
    if (GetUserToolServices().deleteTool != nullptr)
        tool.release();
    ClearUserTools();
    s_currentTool = &m_tool;
}

} // namespace
