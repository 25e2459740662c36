// The frame's commands follow the document whose tab is in front: a program
// in front of a drawing leaves the drawing's texts alone, the style bar's
// combos are enabled while any document is open, and the commands that need
// no document (printer set-up) or one window (program browser) say so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QAbstractButton>
#include <QTest>

#include "ShellTestSupport.h"
#include "core/Palette.h"
#include "dialogs/GridDlg.h"
#include "document/GridCode.h"
#include "dialogs/ModalDialogAnswer.h"
#include "objects/DefaultStyles.h"
#include "objects/ShapeObj.h"
#include "platform/StringIds.h"
#include "core/KindIds.h"
#include "dialogs/ProgramBrowser.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectFactory.h"
#include "objects/TextStyle.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "textobjects/Motor.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/AutoRichEditCtrl.h"
#include "view/ScriptDoc.h"

namespace {

class FrameFrontDocumentTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_savedText = GetDefaultTextStyle();
        m_savedEditor = *GetEditorTextStyle();
        m_drawing = FindActiveDrawingDoc();
        ASSERT_NE(m_drawing, nullptr);
    }
    void TearDown() override
    {
        if (CMy5ListDlg* browser = GetFiveListDialog())
            browser->DestroyWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (CScriptDoc* doc : OpenScriptDocuments())
            if (doc->Editor() != nullptr)
                doc->Editor()->document()->setModified(false);
        GetDefaultTextStyle() = m_savedText;
        *GetEditorTextStyle() = m_savedEditor;
        MainWindowTest::TearDown();
    }

    CCmdUI Update(UINT id) const
    {
        CCmdUI ui(id);
        m_frame->UpdateCommandUI(&ui);
        return ui;
    }
    // A text-like object of the kind at the world point, in the drawing.
    CTextObj* AddText(int kind, Ccmplx at, bool selected)
    {
        auto* text = dynamic_cast<CTextObj*>(CreateObjectOfKind(kind, &at, 0));
        EXPECT_NE(text, nullptr);
        if (text == nullptr)
            return nullptr;
        text->m_text = "κείμενο";
        m_drawing->AddObject(text);
        if (selected) {
            text->m_selected = 1;
            m_drawing->m_selection.AddTail(text);
        }
        return text;
    }

    CKorvalineDoc* m_drawing = nullptr;
    CTextStyle m_savedText;
    CTextStyle m_savedEditor;
};

TEST_F(FrameFrontDocumentTest, TextCommandsLeaveTheDrawingBehindAProgramAlone)
{
    CTextObj* text = AddText(kText, Ccmplx(-3, 4), true);
    ASSERT_NE(text, nullptr);
    GetDefaultTextStyle().m_bold = 1;
    const UINT format = text->m_style.m_format;
    const BYTE bold = text->m_style.m_bold;
    ASSERT_NE(m_app->OnFileNewProgram(), nullptr);
    ASSERT_NE(m_frame->GetActiveChild()->GetProgram(), nullptr);

    for (UINT id : {5265u, 5266u, 5267u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Update(id).m_enabled);
        EXPECT_EQ(Update(id).m_checked, 0);
    }
    for (UINT id : {5261u, 5262u, 5263u, 5264u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Update(id).m_checked, 0);
    }
    // Reached anyway (a key, a script), alignment goes to the editor's style
    // only; bold is the editor's flag, inverted.
    const BYTE editorBold = GetEditorTextStyle()->m_bold;
    m_frame->RouteCommand(5266);
    m_frame->RouteCommand(5261);
    EXPECT_NE(GetEditorTextStyle()->m_bold, editorBold);
    EXPECT_EQ(text->m_style.m_format, format);
    EXPECT_EQ(text->m_style.m_bold, bold);
    EXPECT_EQ(GetDefaultTextStyle().m_bold, 1);
    EXPECT_EQ(GetEditorTextStyle()->m_format & 3u, 1u);

    // The drawing in front again: the same commands are its.
    m_frame->BringToFront(m_drawing);
    EXPECT_TRUE(Update(5266).m_enabled);
    EXPECT_EQ(Update(5261).m_checked, 1);
    m_frame->RouteCommand(5267);
    EXPECT_EQ(text->m_style.m_format & 3u, 2u);
    EXPECT_EQ(Update(5267).m_checked, 1);
}

TEST_F(FrameFrontDocumentTest, SheetSwitchesLeaveTheDrawingBehindAProgramAlone)
{
    const AxesRange sheet = m_drawing->m_sheet;
    const int grid = m_drawing->GetGridCode();
    ASSERT_NE(m_app->OnFileNewProgram(), nullptr);
    for (UINT id : {5320u, 5326u, 5327u}) {
        SCOPED_TRACE(id);
        m_frame->RouteCommand(id);
        EXPECT_EQ(m_drawing->m_sheet.bInch, sheet.bInch);
        EXPECT_EQ(m_drawing->m_sheet.sclx, sheet.sclx);
        EXPECT_EQ(m_drawing->m_sheet.axesKind, sheet.axesKind);
        EXPECT_EQ(m_drawing->GetGridCode(), grid);
        EXPECT_EQ(Update(id).m_checked, 0);
    }
    // In front again, the same switch is the drawing's.
    m_frame->BringToFront(m_drawing);
    m_frame->RouteCommand(5326);
    EXPECT_NE(m_drawing->m_sheet.axesKind, sheet.axesKind);
    m_frame->RouteCommand(5326);
    EXPECT_EQ(m_drawing->m_sheet.axesKind, sheet.axesKind);
}

// The shape and sheet buttons with a program in front: the colours, the
// opacity and the width still become those of new shapes, but the selected
// shape of the drawing behind, its axes, its grid and its objects stay as
// they were; the axes colour, which has no drawing to go to, says so.
TEST_F(FrameFrontDocumentTest, ShapeButtonsLeaveTheDrawingBehindAProgramAlone)
{
    const ShapeStyle savedShape = *GetDefaultShapeStyle();
    const int savedGridSelector = s_gridSelector;
    const Ccmplx start(-40, 25);
    auto* segment = dynamic_cast<CShapeObj*>(CreateObjectOfKind(kSegment, &start, 0));
    ASSERT_NE(segment, nullptr);
    segment->SetPoint(1, Ccmplx(-37.5, 27));
    segment->RecalcExtent();
    m_drawing->AddObject(segment);
    m_drawing->DeselectAll();
    segment->Select();
    const ShapeStyle before = *segment;
    const COLORREF axesColour = m_drawing->m_sheet.axesColor;
    const int grid = m_drawing->GetGridCode();
    const int objects = m_drawing->m_objects.GetCount();
    ASSERT_NE(m_app->OnFileNewProgram(), nullptr);
    kvltest::Messages().Clear();

    // Outline red (5286), then fill lime (5290), opacity and width 4.
    for (UINT id : {5321u, 5286u, 5322u, 5290u, 5325u, 5224u}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(m_frame->RouteCommand(id));
    }
    EXPECT_EQ(GetDefaultShapeStyle()->m_pen.lopnColor, GetPaletteColor(5));
    EXPECT_EQ(GetDefaultShapeStyle()->m_brush.lbColor, GetPaletteColor(9));
    EXPECT_NE(GetDefaultShapeStyle()->m_transparent, before.m_transparent);
    EXPECT_EQ(GetDefaultShapeStyle()->m_pen.lopnWidth.x, 4);
    EXPECT_EQ(Update(5290).m_checked, 1);
    EXPECT_TRUE(kvltest::Messages().messages.empty());

    // The axes target: no drawing in front, message 804 and nothing else.
    EXPECT_TRUE(m_frame->RouteCommand(5324));
    EXPECT_TRUE(m_frame->RouteCommand(5293));
    EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(kNoActiveDocumentText));

    // The grid dialog's settings stay the dialog's; the logo needs a drawing.
    {
        dialogtest::ModalDialogAnswer answer([](QDialog& w) {
            for (int id : {CGridDlg::kFirstChoiceRadio + kGridChoiceLines, static_cast<int>(IDOK)})
                if (auto* button = dialogtest::ControlOf<QAbstractButton>(w, id))
                    button->click();
        });
        EXPECT_TRUE(m_frame->RouteCommand(5164));
        EXPECT_EQ(answer.Shown(), 1);
    }
    EXPECT_EQ(s_gridSelector, kGridChoiceLines);
    EXPECT_TRUE(m_frame->RouteCommand(5163));

    EXPECT_EQ(segment->m_pen.lopnColor, before.m_pen.lopnColor);
    EXPECT_EQ(segment->m_hasFill, before.m_hasFill);
    EXPECT_EQ(segment->m_brush.lbColor, before.m_brush.lbColor);
    EXPECT_EQ(segment->m_transparent, before.m_transparent);
    EXPECT_EQ(segment->m_pen.lopnWidth.x, before.m_pen.lopnWidth.x);
    EXPECT_EQ(m_drawing->m_sheet.axesColor, axesColour);
    EXPECT_EQ(m_drawing->GetGridCode(), grid);
    EXPECT_EQ(m_drawing->m_objects.GetCount(), objects);

    // In front again, the outline colour goes to the selected shape.
    m_frame->BringToFront(m_drawing);
    EXPECT_TRUE(m_frame->RouteCommand(5321));
    EXPECT_TRUE(m_frame->RouteCommand(5296));
    EXPECT_EQ(segment->m_pen.lopnColor, GetPaletteColor(15));

    *GetDefaultShapeStyle() = savedShape;
    s_gridSelector = savedGridSelector;
}

TEST_F(FrameFrontDocumentTest, StyleCombosArePossibleWhileAnyDocumentIsOpen)
{
    QComboBox* faces = m_frame->FaceCombo();
    QComboBox* sizes = m_frame->SizeCombo();
    ASSERT_TRUE(faces != nullptr && sizes != nullptr);
    m_frame->UpdateCommandStates();
    EXPECT_TRUE(faces->isEnabled());
    EXPECT_TRUE(sizes->isEnabled());
    ASSERT_NE(m_app->OnFileNewProgram(), nullptr);
    m_frame->UpdateCommandStates();
    EXPECT_TRUE(faces->isEnabled());
    EXPECT_TRUE(sizes->isEnabled());
    for (CScriptDoc* doc : OpenScriptDocuments())
        doc->Editor()->document()->setModified(false);
    m_drawing->SetModifiedFlag(FALSE);
    ASSERT_TRUE(m_frame->CloseAllDrawings());
    ASSERT_EQ(m_frame->GetFrameCount(), 0);
    m_frame->UpdateCommandStates();
    EXPECT_FALSE(faces->isEnabled());
    EXPECT_FALSE(sizes->isEnabled());
    // The printer's set-up needs no document; printing does.
    EXPECT_TRUE(Update(57606).m_enabled);
    EXPECT_FALSE(Update(57607).m_enabled);
}

TEST_F(FrameFrontDocumentTest, ASizeChosenOverAProgramIsAlsoTheTextSize)
{
    const int savedSize = TextData::s_iniSize;
    const int savedScript = TextData::s_iniSizeScript;
    const UINT drawingSize = GetDefaultTextStyle().m_size;
    ASSERT_NE(m_app->OnFileNewProgram(), nullptr);
    QComboBox* sizes = m_frame->SizeCombo();
    const int index = sizes->findText("36");
    ASSERT_GE(index, 0);
    Q_EMIT sizes->activated(index);
    EXPECT_EQ(CMainFrame::s_styleHeight, 36 * 20);
    EXPECT_EQ(TextData::s_iniSize, 36);
    EXPECT_EQ(TextData::s_iniSizeScript, 36);
    EXPECT_EQ(GetEditorTextStyle()->m_size, 36u);
    // The drawing behind keeps its default text style.
    EXPECT_EQ(GetDefaultTextStyle().m_size, drawingSize);
    TextData::s_iniSize = savedSize;
    TextData::s_iniSizeScript = savedScript;
    CMainFrame::SetStyleFromPreferences();
}

TEST_F(FrameFrontDocumentTest, ClosingAStyleDropDownGivesTheFocusBackToTheDrawing)
{
    m_frame->show();
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    if (!m_frame->IsBarShown(kStyleBarBar))
        ASSERT_TRUE(m_frame->RouteCommand(4945));
    QWidget* view = m_frame->GetActiveChild()->GetDrawingView()->GetWidget();
    // The idle update enables the combos while the drawing is open.
    m_frame->UpdateCommandStates();
    for (QComboBox* combo : {m_frame->FaceCombo(), m_frame->SizeCombo()}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
        combo->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(combo->hasFocus());
        combo->showPopup();
        combo->hidePopup();
        // The list was a window of its own: the main window is active again.
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
        QApplication::processEvents();
        EXPECT_TRUE(view->hasFocus());
    }
}

TEST_F(FrameFrontDocumentTest, TheProgramBrowserIsAskedForOnlyWhileItIsClosed)
{
    EXPECT_TRUE(Update(4956).m_enabled);
    ASSERT_TRUE(m_frame->RouteCommand(4956));
    ASSERT_NE(GetFiveListDialog(), nullptr);
    EXPECT_FALSE(Update(4956).m_enabled);
    GetFiveListDialog()->DestroyWindow();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(GetFiveListDialog(), nullptr);
    EXPECT_TRUE(Update(4956).m_enabled);
}

TEST_F(FrameFrontDocumentTest, ANewMotorStandsBelowTheSecondListObject)
{
    // Away from the origin, where the motor is made.
    CTextObj* first = AddText(kListObject, Ccmplx(-3, 6), false);
    CTextObj* second = AddText(kListObject, Ccmplx(-3, 4.5), false);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const int before = m_drawing->m_objects.GetCount();
    ASSERT_TRUE(m_frame->RouteCommand(3895));
    ASSERT_EQ(m_drawing->m_objects.GetCount(), before + 1);
    auto* motor = dynamic_cast<CMotionObj*>(m_drawing->m_objects.GetTail());
    ASSERT_NE(motor, nullptr);
    CRect own;
    CRect ref;
    motor->GetScreenRect(&own);
    second->GetScreenRect(&ref);
    EXPECT_NEAR(own.left, ref.left, 1);
    EXPECT_NEAR(own.top, ref.bottom, 1);
}

} // namespace
