// Texts as a new user makes and edits them in the drawing view: typing over
// the paper and over a point, the in-place editor opened by a double click
// or F3, Esc, a press elsewhere, pasting from another program, and the
// edit that must end when its text goes away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "TestSupport.h"
#include "TextViewFixture.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "dialogs/FreqTools.h"
#include "document/KorvalineDoc.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/MarkupText.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Clipboard.h"
#include "platform/QtDC.h"
#include "textobjects/TextEditor.h"
#include "textobjects/TextObj.h"
#include "view/InPlaceTextEdit.h"

namespace {

using texttest::TextViewTest;

// Drives the drawing view with mouse and key events and checks the text objects that result.
// Typing with no editor open acts on whatever lies under the mouse, so those tests move the mouse
// first. A double click, F3 with a click or BeginTextEdit opens the in-place editor, and from then
// on typed keys and pastes go to its field until Esc, a press elsewhere or the loss of its text or
// view ends the edit. At most one field is looked at, through GetInPlaceEditField, which gives
// null when no edit runs.
class TextEditingTest : public TextViewTest {
protected:
    // The text of the running editor, as the user sees it.
    static QString FieldText()
    {
        // An empty string can mean an empty field or no editor at all, so tests that care check
        // IsTextEditRunning first.
        CEditEsc* field = GetInPlaceEditField();
        return field != nullptr ? field->toPlainText() : QString();
    }
    static void PressEscInField()
    {
        CEditEsc* field = GetInPlaceEditField();
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_Escape);
    }
    // The box a text of the default style needs on the views' pictures.
    static CSize Measured(const CString& text)
    {
        // The device context serves only for measuring, so one pixel is enough.
        CMemoryDC dc(1, 1);
        return MeasureText(&dc, text, GetDefaultTextStyle(), true);
    }
};

TEST_F(TextEditingTest, TypingOverEmptyPaperMakesOneTextWithItsSubscript)
{
    // The pixel is kept because the new text's box must start exactly there.
    const CPoint at = Pixel({-4, 3});
    MoveMouseTo(at);
    TypeIntoView("A_1");
    const std::vector<CTextObj*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    CTextObj* text = texts[0];
    EXPECT_EQ(text->m_text, CString("A<sub>1</sub>"));
    EXPECT_EQ(text->m_kind, kText);
    EXPECT_NE(text->m_selected, 0);
    // The box starts under the mouse and holds the text.
    CRect box;
    text->GetScreenRect(&box);
    EXPECT_EQ(box.TopLeft(), at);
    const CSize needed = Measured(text->m_text);
    EXPECT_GE(box.Width(), needed.cx);
    EXPECT_GE(box.Height(), needed.cy);
    EXPECT_TRUE(m_doc->IsModified());
}

// A text typed over a point is bound to it by a scheme record. The point is the record's first
// master, and parameters 3 and 4 hold the offset from the point to the label's corner m_a.
TEST_F(TextEditingTest, TypingOverAPointLabelsItAndTheLabelKeepsItsOffset)
{
    CMyObj* point = AddPoint({2, -1});
    const CPoint at = Pixel({2, -1});
    MoveMouseTo(at);
    TypeIntoView("P");
    const std::vector<CTextObj*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    CTextObj* label = texts[0];
    ASSERT_NE(label->m_scheme, nullptr);
    EXPECT_TRUE(IsTextLabelMember(label));
    const CDepData* record = label->m_scheme->GetRecord(label);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_masters.GetHead(), point);
    EXPECT_EQ(record->m_params[1].GetInt(), kLabelAtVertex);
    EXPECT_EQ(record->m_params[2].GetInt(), 1);
    const Ccmplx offset = label->m_a - point->GetPoint(0, 0);
    EXPECT_NEAR(record->m_params[3].GetReal(), offset.x, 1e-12);
    EXPECT_NEAR(record->m_params[4].GetReal(), offset.y, 1e-12);

    // The point moves: placing the label again keeps the offset.
    point->SetPoint(0, Ccmplx(-3, 2.5));
    // Called directly with the stored parameters: the label must follow to (-3, 2.5) plus the old
    // offset, although the record itself was not touched.
    label->PlaceLabel(point, record->m_params);
    EXPECT_NEAR(label->m_a.Distance(Ccmplx(-3, 2.5) + offset), 0, 1e-12);
    // A second character goes into the label, not into a new text.
    MoveMouseTo(Pixel(label->m_a) + CPoint(1, 1));
    // The mouse is one pixel inside the label's top left corner, so the label and not the point's
    // old place receives the key.
    TypeIntoView("1");
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(label->m_text, CString("P1"));
}

TEST_F(TextEditingTest, TypingATagCompletesItAndTheNextCharactersReplaceItsPlaceholder)
{
    MoveMouseTo(Pixel({-6, 4}));
    TypeIntoView("T<sub>");
    ASSERT_EQ(Texts().size(), 1u);
    CTextObj* text = Texts()[0];
    EXPECT_EQ(text->m_text, CString("T<sub>x</sub>"));
    // The x is only a placeholder that keeps the subscript from being empty, so the first
    // character typed takes its place.
    TypeIntoView("2");
    EXPECT_EQ(text->m_text, CString("T<sub>2</sub>"));
    // The 3 replaces the 2 rather than joining it: the result is not a subscript of 23.
    TypeIntoView("3");
    EXPECT_EQ(text->m_text, CString("T<sub>3</sub>"));
}

TEST_F(TextEditingTest, NothingIsTypedWhileTheMouseIsOutsideTheView)
{
    // The event is sent straight to the view's window, so the view takes the mouse as gone without
    // a real pointer moving.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_window.get(), &leave);
    TypeIntoView("x");
    EXPECT_TRUE(Texts().empty());
}

TEST_F(TextEditingTest, ADoubleClickEditsInTheTypingNotationAndEscKeepsWhatWasTyped)
{
    CTextObj* text = AddText(CString("A<sub>1</sub>"), {-2, 2}, {2, 1});
    // The middle of the box, which runs from (-2, 2) to (2, 1).
    DoubleClick(Pixel({0, 1.5}));
    ASSERT_TRUE(IsTextEditRunning());
    EXPECT_EQ(GetEditedTextObject(), text);
    EXPECT_EQ(text->m_inEdit, 1);
    EXPECT_EQ(FieldText(), QString("A_1"));
    // With the old text selected, the first key typed replaces it instead of adding to it.
    EXPECT_TRUE(GetInPlaceEditField()->textCursor().hasSelection());
    // The editor lies over the text's box, at least an inch wide.
    CRect box;
    text->GetScreenRect(&box);
    const QRect field = GetInPlaceEditField()->geometry();
    EXPECT_EQ(field.topLeft(), QPoint(box.left, box.top));
    EXPECT_GE(field.width(), 96);

    // The two escaped bytes are the UTF-8 form of α. The space ends the superscript, so only the 2
    // is raised.
    TypeIntoView("B^2 \xce\xb1");
    PressEscInField();
    EXPECT_FALSE(IsTextEditRunning());
    EXPECT_EQ(text->m_inEdit, 0);
    EXPECT_EQ(text->m_text, CString("B<sup>2</sup> α"));
    // Deferred deletions wait for an event loop, which does not run here; without this flush the
    // closed field could still be found as a child.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_window->viewport()->findChild<CEditEsc*>(), nullptr);
}

TEST_F(TextEditingTest, APressElsewhereEndsTheEditKeepingTheTypedText)
{
    CTextObj* text = AddText(CString("x"), {-2, 2}, {2, 1});
    DoubleClick(Pixel({0, 1.5}));
    ASSERT_TRUE(IsTextEditRunning());
    TypeIntoView("yz");
    // Far outside the box, which ends at (2, 1). The x is gone from the result because it was
    // selected when yz was typed.
    Click(Pixel({5, -5}));
    EXPECT_FALSE(IsTextEditRunning());
    EXPECT_EQ(text->m_text, CString("yz"));
}

TEST_F(TextEditingTest, F3WithAClickOpensTheEditorOnAText)
{
    CTextObj* text = AddText(CString("abc"), {-2, 2}, {2, 1});
    // F3 has to be held down during the click, so press and release are sent separately around it.
    QTest::keyPress(m_window.get(), Qt::Key_F3);
    Click(Pixel({0, 1.5}));
    QTest::keyRelease(m_window.get(), Qt::Key_F3);
    ASSERT_TRUE(IsTextEditRunning());
    EXPECT_EQ(GetEditedTextObject(), text);
    EXPECT_EQ(FieldText(), QString("abc"));
    PressEscInField();
    EXPECT_EQ(text->m_text, CString("abc"));
}

TEST_F(TextEditingTest, CtrlWithADoubleClickTakesUpTheTextInsteadOfEditingIt)
{
    CTextObj* text = AddText(CString("<font color='#0000FF'>\\toolRestriction</font><br>\r\n3933<br>\r\n3935"),
                             {-4, 3}, {3, 1});
    // Emptied first, so that LastText below can only report on this double click.
    kvltest::Messages().Clear();
    DoubleClick(Pixel({0, 2}), Qt::ControlModifier);
    EXPECT_FALSE(IsTextEditRunning());
    // The allowed tools go to the recent-tools dialog, which restricts them.
    EXPECT_NE(kvltest::Messages().LastText(), CString("not available"));
    EXPECT_EQ(CFreqTools::s_bRestrict, 1);
    // The flag is static and would otherwise stay set for the second half and for later tests.
    CFreqTools::s_bRestrict = 0;
    // A text without the keyword restricts nothing and names no drawing.
    text->m_text = "plain words";
    kvltest::Messages().Clear();
    DoubleClick(Pixel({0, 2}), Qt::ControlModifier);
    EXPECT_FALSE(IsTextEditRunning());
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

// Three ways to take the text away while its editor holds unsaved typing: deleting it, undoing its
// creation and emptying the drawing. In each the edit must end by itself, and the typed word must
// reach no text that is left.
TEST_F(TextEditingTest, AnEditWhoseTextGoesEndsWithoutWritingIntoIt)
{
    struct Case {
        const char* how;
        void (*remove)(CKorvalineDoc& doc, CTextObj* text);
    } const cases[] = {
        {"deleted", [](CKorvalineDoc& doc, CTextObj* text) { doc.DeleteObject(text); }},
        {"undone", [](CKorvalineDoc& doc, CTextObj*) { doc.m_undo.Undo(); }},
        {"drawing emptied", [](CKorvalineDoc& doc, CTextObj*) { doc.DeleteContents(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts on a fresh drawing, so nothing of the previous one is left to undo or
        // find.
        ASSERT_TRUE(m_doc->OnNewDocument());
        UseSheet(false);
        // The state is saved before the text is added, so that Undo goes back to a drawing without
        // it.
        m_doc->m_undo.PushState();
        CTextObj* text = AddText(CString("old"), {-2, 2}, {2, 1});
        DoubleClick(Pixel({0, 1.5}));
        ASSERT_TRUE(IsTextEditRunning());
        TypeIntoView("new");
        // The object behind text may be gone after this call, so the checks below look only at
        // what Texts() still lists.
        c.remove(*m_doc, text);
        EXPECT_FALSE(IsTextEditRunning());
        EXPECT_EQ(GetInPlaceEditField(), nullptr);
        // Ending it now, and Esc, reach nothing.
        EndAnyTextEdit();
        QApplication::processEvents();
        for (CTextObj* left : Texts())
            EXPECT_NE(left->m_text, CString("new"));
    }
}

TEST_F(TextEditingTest, ClosingTheViewDuringAnEditKeepsTheTypedText)
{
    CTextObj* text = AddText(CString("a"), {-2, 2}, {2, 1});
    {
        CKorvalineView second;
        m_doc->AddView(&second);
        second.SetClientSize(600, 400);
        // Opens the editor directly in the second view, with a rectangle given by hand, as the
        // double click helper works on the fixture's own view.
        text->BeginTextEdit(&second, &text->m_text, CRect(0, 0, 100, 50));
        ASSERT_TRUE(IsTextEditRunning());
        // The view is taken off the document before the end of the scope destroys it; the checks
        // follow after both.
        m_doc->RemoveView(&second);
    }
    EXPECT_FALSE(IsTextEditRunning());
    EXPECT_EQ(text->m_text, CString("a"));
    EXPECT_EQ(text->m_inEdit, 0);
}

TEST_F(TextEditingTest, PasteTakesAPlainTextFromAnotherProgram)
{
    ClipboardSetText(CString("γραμμή 1\nγραμμή 2"));
    m_doc->OnEditPaste();
    const std::vector<CTextObj*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The single line feed of the clipboard becomes the CR LF pair that texts use between lines.
    EXPECT_EQ(texts[0]->m_text, CString("γραμμή 1\r\nγραμμή 2"));
    CRect box;
    texts[0]->GetScreenRect(&box);
    EXPECT_EQ(box, CRect(Pixel({0, 0}), CSize(150, 150)));
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    // The clipboard is shared by the whole process, so its content would reach later tests.
    ClipboardClear();
}

TEST_F(TextEditingTest, WhileAnEditRunsPasteGoesIntoTheEditor)
{
    CTextObj* text = AddText(CString("ab"), {-2, 2}, {2, 1});
    DoubleClick(Pixel({0, 1.5}));
    ASSERT_TRUE(IsTextEditRunning());
    ClipboardSetText(CString("κλ"));
    m_doc->OnEditPaste();
    // The pasted letters replace the selected ab. They reach the object itself only when the edit
    // ends, which is why text is compared after Esc.
    EXPECT_EQ(FieldText(), QString::fromUtf8("κλ"));
    EXPECT_EQ(Texts().size(), 1u);
    PressEscInField();
    EXPECT_EQ(text->m_text, CString("κλ"));
    ClipboardClear();
}

TEST_F(TextEditingTest, TypedTextsAreSavedAndReadBackAsTheyWere)
{
    MoveMouseTo(Pixel({-6, 4}));
    TypeIntoView("A_1");
    CMyObj* point = AddPoint({3, -2});
    MoveMouseTo(Pixel({3, -2}));
    TypeIntoView("P");
    ASSERT_EQ(Texts().size(), 2u);
    const std::string path = (std::filesystem::temp_directory_path() / "kvl-texts-typed.kvl").string();
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));

    CKorvalineDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    // Collected in the order of the reopened drawing's list, so index 0 is the free text and index
    // 1 the label, as they were typed.
    std::vector<CTextObj*> texts;
    for (CMyObj* obj : ObjectListToVector(reopened.m_objects))
        if (auto* text = dynamic_cast<CTextObj*>(obj))
            texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->m_text, CString("A<sub>1</sub>"));
    EXPECT_EQ(texts[1]->m_text, CString("P"));
    EXPECT_EQ(texts[0]->m_a, Texts()[0]->m_a);
    EXPECT_EQ(texts[0]->m_b, Texts()[0]->m_b);
    // The link to the point must come back as well, not just the letters.
    EXPECT_TRUE(IsTextLabelMember(texts[1]));
    EXPECT_NE(point, nullptr);
    std::filesystem::remove(path);
}

} // namespace
