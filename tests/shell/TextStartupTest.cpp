// The texts in the real program: what its start-up binds for them, the
// styles the main frame gives the font preferences, the command-line bar's
// names mode and the logo-and-frame command.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "document/DocClipboard.h"
#include "document/KorvalineDoc.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "objects/TextStyle.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "shell/ActiveObjects.h"
#include "shell/CommandLineBar.h"
#include "shell/MainFrame.h"
#include "kinds/KindRegistry.h"
#include "platform/KeyState.h"
#include "textobjects/ListDefinition.h"
#include "textobjects/MyList.h"
#include "textobjects/TextEditor.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/ToolTable.h"
#include "view/ToolTableShell.h"
#include "view/ViewKeyServices.h"
#include "view/VirtualKeys.h"

namespace {

// Creates no frame itself, since one test sets preferences that the frame must find when it is
// made. It saves the command-line bar's mode, which is static and would carry the names mode into
// later tests.
class TextStartupTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
        m_mode = CCommandLineBar::s_mode;
    }
    void TearDown() override
    {
        // The edit ends while its view still exists, and the frame goes before the mode, the
        // profile and the folders are put back.
        EndAnyTextEdit();
        m_frame.reset();
        CCommandLineBar::s_mode = m_mode;
        SetProfileFile(CString());
        ShellTest::TearDown();
    }
    // Texts come in the order of the document's object list, so the test of the logo command can
    // tell the first from the second. Objects of other kinds drop out through the null result of
    // dynamic_cast.
    std::vector<CTextObj*> TextsOf(CKorvalineDoc* doc) const
    {
        std::vector<CTextObj*> texts;
        for (CMyObj* obj : ObjectListToVector(doc->m_objects))
            if (auto* text = dynamic_cast<CTextObj*>(obj))
                texts.push_back(text);
        return texts;
    }

    std::unique_ptr<CMainFrame> m_frame;
    int m_mode = 1;
};

TEST_F(TextStartupTest, TheStartUpBindsTypingEditingMeasuringAndPasting)
{
    // Asked before this test makes its frame: the bindings must be there without a main window.
    const ViewKeyServices& keys = GetViewKeyServices();
    EXPECT_NE(keys.typeChar, nullptr);
    EXPECT_NE(keys.toggleBold, nullptr);
    EXPECT_NE(keys.textStyleKey, nullptr);
    EXPECT_NE(GetClipboardObjectHooks().pasteText, nullptr);

    m_frame = std::make_unique<CMainFrame>();
    CKorvalineDoc* doc = m_frame->NewDrawing();
    ASSERT_NE(doc, nullptr);
    CSize size;
    // Measuring goes through the active view, so a drawing must be open first.
    ASSERT_TRUE(MeasureTextInActiveView(CString("<b>Ωμέγα και άλφα</b>"), GetDefaultTextStyle(), true, &size));
    EXPECT_GT(size.cx, 0);
    const Ccmplx at(0, 0);
    auto* text = static_cast<CTextObj*>(CreateObjectOfKind(kText, &at, 0));
    text->m_b = Ccmplx(2, -1);
    doc->AddObject(text);
    EXPECT_TRUE(text->BeginTextEdit(doc->GetFirstView(), &text->m_text, CRect(0, 0, 80, 30)));
    EXPECT_TRUE(IsTextEditRunning());
    // Saving ends the edit first.
    EndAnyTextEdit();
    EXPECT_FALSE(IsTextEditRunning());
}

TEST_F(TextStartupTest, TheMainFrameGivesTheTextStylesTheFontPreferences)
{
    const CString face = TextData::s_iniFont;
    const int textSize = TextData::s_iniSize;
    // Both preferences must be set before the frame is made, because making it passes them on to
    // the styles.
    TextData::s_iniFont = "Liberation Sans";
    TextData::s_iniSize = 19;
    m_frame = std::make_unique<CMainFrame>();
    EXPECT_EQ(GetDefaultTextStyle().m_face, CString("Liberation Sans"));
    EXPECT_EQ(GetDefaultTextStyle().m_size, 19u);
    EXPECT_EQ(GetReferenceTextStyle()->m_size, 19u);
    EXPECT_EQ(GetCaptionTextStyle()->m_size, 7u);
    TextData::s_iniFont = face;
    TextData::s_iniSize = textSize;
    // With the old preferences back, the styles are built again; without this the 19 would stay in
    // them for later tests.
    InitTextStyles();
}

TEST_F(TextStartupTest, TheNamesModeLabelsThePointOnceAndTheSegmentsEnds)
{
    m_frame = std::make_unique<CMainFrame>();
    CKorvalineDoc* doc = m_frame->NewDrawing();
    ASSERT_NE(doc, nullptr);
    const Ccmplx at(1, 1);
    CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
    doc->AddObject(point);
    doc->DeselectAll();
    // The names mode works on the selection, so the point has to be the one object selected.
    point->Select();
    CCommandLineBar& bar = GetCommandLineBar();
    bar.SetCommandBarMode(kNamesMode);
    // The bar takes an entry in two steps, the field's text first and then the run. A_1 ends up as
    // A with a subscript 1.
    bar.OnFieldTextChanged(CString("A_1"), false);
    bar.RunCommandBarEntry();
    const std::vector<CTextObj*> texts = TextsOf(doc);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->m_text, CString("A<sub>1</sub>"));
    EXPECT_TRUE(IsTextLabelMember(texts[0]));
    EXPECT_TRUE(kvltest::Messages().messages.empty());

    // The point has its label: a second one is refused with message 1079.
    doc->DeselectAll();
    point->Select();
    bar.OnFieldTextChanged(CString("B"), false);
    bar.RunCommandBarEntry();
    EXPECT_EQ(TextsOf(doc).size(), 1u);
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(1079));

    // A segment takes the text as the labels of its two ends.
    kvltest::Messages().Clear();
    const Ccmplx start(3, 1);
    CMyObj* segment = CreateObjectOfKind(kSegment, &start, 0);
    // Creation is given the start alone; the second end is point 1, and the extent has to be
    // worked out again after it is set.
    segment->SetPoint(1, Ccmplx(6, 2));
    segment->RecalcExtent();
    doc->AddObject(segment);
    doc->DeselectAll();
    segment->Select();
    bar.OnFieldTextChanged(CString("K"), false);
    bar.RunCommandBarEntry();
    // One text from the point and two from the segment's ends make three.
    EXPECT_EQ(TextsOf(doc).size(), 3u);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(TextStartupTest, TheLogoAndFrameCommandDrawsTheFrameAndItsTwoTexts)
{
    m_frame = std::make_unique<CMainFrame>();
    CKorvalineDoc* doc = m_frame->NewDrawing();
    ASSERT_NE(doc, nullptr);
    const int before = doc->m_objects.GetCount();
    EXPECT_TRUE(m_frame->RouteCommand(5163));
    const std::vector<CTextObj*> texts = TextsOf(doc);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->m_text, LoadResString(12));
    EXPECT_EQ(texts[0]->m_style.m_size, 10u);
    EXPECT_EQ(texts[1]->m_text, WithoutModifiedMark(doc->GetTitle()));
    // Four new objects: the two texts, one screen rectangle and one segment.
    EXPECT_EQ(doc->m_objects.GetCount(), before + 4);
    EXPECT_EQ(CountObjectsOfKind(doc->m_objects, kScreenRect), 1);
    EXPECT_EQ(CountObjectsOfKind(doc->m_objects, kSegment), 1);
    // Both texts stand on one line, the title at the left edge of the frame.
    CRect logo;
    texts[0]->GetScreenRect(&logo);
    CRect title;
    texts[1]->GetScreenRect(&title);
    EXPECT_EQ(logo.top, title.top);
    EXPECT_EQ(title.left, 45);
}

} // namespace

namespace {

// Plays a keyboard with Shift held and no other key.
bool TextStartupShiftHeld(int key) { return key == kVirtualKeyShift; }

TEST_F(TextStartupTest, TheStartUpBindsTheListToolsAndTheNamesModeNamesLists)
{
    EXPECT_NE(GetViewKeyServices().listEnter, nullptr);
    EXPECT_NE(GetToolTableShell().addListToolStages, nullptr);
    EXPECT_NE(GetToolTableShell().setListKind, nullptr);

    m_frame = std::make_unique<CMainFrame>();
    CKorvalineDoc* doc = m_frame->NewDrawing();
    ASSERT_NE(doc, nullptr);
    // The tool of many arcs and circles picks as many as the definition asks.
    const ListDefinitionSettings saved = GetListDefinition();
    // The count is set before the tool is chosen, because choosing it reads the definition: the 4
    // here returns as m_stageCount.
    GetListDefinitionKind(2).count = 4;
    ASSERT_EQ(SelectToolForCommand(3513, false), 1);
    ASSERT_NE(s_currentTool, nullptr);
    EXPECT_EQ(GetListDefinition().listKind, 2);
    EXPECT_EQ(s_currentTool->m_kind, kListDependence);
    EXPECT_EQ(s_currentTool->m_stageCount, 4);
    // Four picks share one stage description, so m_stages holds one element while m_stageCount is
    // 4.
    ASSERT_EQ(s_currentTool->m_stages.GetCount(), 1);
    const CToolStage* stage = s_currentTool->GetStage(0);
    EXPECT_EQ(stage->m_kind, kListObject);
    EXPECT_EQ(stage->m_flags, 1);
    EXPECT_EQ(stage->m_acceptedKinds.GetCount(), 3);
    EXPECT_NE(stage->m_acceptedKinds.IndexOf(kArcFixed), -1);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    // The tool of many objects picks angles at vertices.
    GetListDefinition().polygonDatum = 0;
    ASSERT_EQ(SelectToolForCommand(3512, false), 1);
    EXPECT_EQ(s_currentTool->GetStage(0)->m_flags, 0);
    EXPECT_EQ(s_currentTool->GetStage(0)->m_acceptedKinds.GetCount(), s_polygonKinds.GetCount());
    GetListDefinition() = saved;

    // The names mode: a number's caption, and with Shift its unit.
    const Ccmplx at(1, 1);
    auto* list = static_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
    doc->AddObject(list);
    // Makes the list object a real constant, 2.5 below, so the names mode has a number to caption.
    list->m_listKind = kConstant;
    list->m_valueKind = kReal;
    list->SetValueFromVnt(CVnt(2.5), 0);
    doc->DeselectAll();
    list->Select();
    CCommandLineBar& bar = GetCommandLineBar();
    bar.SetCommandBarMode(kNamesMode);
    bar.OnFieldTextChanged(CString("r_1 = "), false);
    bar.RunCommandBarEntry();
    // The subscript ends at the blank after the 1, and the blank at the end of the entry is
    // dropped.
    EXPECT_EQ(list->m_text, CString("r<sub>1</sub> ="));
    SetKeyStateSource(&TextStartupShiftHeld);
    bar.OnFieldTextChanged(CString("cm"), false);
    bar.RunCommandBarEntry();
    // The views' key source returns right after the run, so Shift does not count as held in later
    // tests.
    SetKeyStateSource(&IsKeyHeldInViews);
    EXPECT_EQ(list->m_unit, CString("cm"));
    // With Shift the entry goes to the unit, and the caption from the run before stays.
    EXPECT_EQ(list->m_text, CString("r<sub>1</sub> ="));
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

} // namespace
