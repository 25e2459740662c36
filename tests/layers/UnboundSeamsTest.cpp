// Every layer below the shell links and runs without it. Nothing is bound
// at start-up here, so each seam into a higher layer answers "not
// available": no active drawing, view, tool, program, language or higher
// class; nothing crashes and nothing is half made.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestSupport.h"
#include "core/Dms.h"
#include "core/DoubleValue.h"
#include "core/IniSeam.h"
#include "core/Interval.h"
#include "core/KindIds.h"
#include "core/Vnt.h"
#include "document/KorvalineDoc.h"
#include "kinds/Fabric.h"
#include "kinds/KindRegistry.h"
#include "objects/ActiveDrawing.h"
#include "objects/HigherClasses.h"
#include "objects/ObjectFactory.h"
#include "objects/ProgAux.h"
#include "platform/Archive.h"
#include "textobjects/TextEditor.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

namespace {

// Sets up a document with one view and one object by hand, so that a "not available" answer comes
// from the unbound seam and not from an empty drawing.
class UnboundSeamsTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        InitKindTables();
        doc.AddView(&view);
        obj = new CMyObj;
        obj->m_doc = &doc;
        // After this call the fixture keeps obj only to refer to it and does not delete it.
        doc.AddObject(obj);
    }
    // Members are destroyed in reverse order, the view before the document. Removing the view
    // first keeps the document from holding a pointer to a dead one.
    void TearDown() override { doc.RemoveView(&view); }

    CKorvalineDoc doc;
    CKorvalineView view;
    CMyObj* obj = nullptr;
};

TEST_F(UnboundSeamsTest, NoActiveDrawingViewOrToolIsFound)
{
    EXPECT_EQ(GetActiveDrawing(), nullptr);
    EXPECT_FALSE(ActiveDrawingContains(obj));
    // Null although SetUp added a view, because the lookup goes through a seam that nothing has
    // bound.
    EXPECT_EQ(doc.GetFirstView(), nullptr);
    // There is nothing to compare here; the check is that the call returns without a view to draw
    // in.
    DrawObjectToViewDC(obj);

    // The factory has no drawing to give a new object.
    RegisterKindClass(kPoint, RUNTIME_CLASS(CMyObj));
    // A class is registered for the kind just above, so the null result comes from the missing
    // drawing and not from an unknown kind.
    EXPECT_EQ(CreateObjectOfKind(kPoint, nullptr, 0), nullptr);
    // The registry outlives this test, so the entry is taken out again.
    RegisterKindClass(kPoint, nullptr);
    // A duplicate joins no drawing.
    std::unique_ptr<CMyObj> copy(obj->DuplicateShifted(39, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(doc.ContainsObject(copy.get()));
    // The one object is the fixture's own; the copy stays with the unique_ptr that deletes it.
    EXPECT_EQ(doc.m_objects.GetCount(), 1);

    // The builder finds no picks.
    EXPECT_EQ(GetCurrentToolStageCount(), 0);
    CFabric fabric(kSegment, Ccmplx(), 0);
    EXPECT_FALSE(fabric.CollectMasters(1, 0));
    EXPECT_EQ(kvltest::Messages().LastText(), "CFabric Error: Non Valid objects.");
}

// Both objects really are of the classes asked about, yet the answer is no, since the knowledge of
// those classes sits behind the seam.
TEST_F(UnboundSeamsTest, HigherClassesMatchNoObjectAndTextsAnswerNothing)
{
    CTextObj text;
    text.m_text = "A";
    CMyList list;
    list.m_kind = kListObject;
    EXPECT_FALSE(IsOfHigherClass(&text, HigherClass::Text));
    EXPECT_FALSE(IsOfHigherClass(&list, HigherClass::List));
    EXPECT_EQ(GetTextOfTextObject(&text), nullptr);
    EXPECT_FALSE(GetListObjectIntValue(&list, nullptr));
    EXPECT_EQ(SetHideControlSetHidden(&text, true), 0);
}

TEST_F(UnboundSeamsTest, ABindingRecordWithoutTheLanguageKeepsNoProgram)
{
    CProgAux aux;
    aux.m_kind = kTriangle;
    aux.m_functionName = "f";
    std::vector<BYTE> bytes;
    {
        // The inner scope ends the storing archive before its bytes are read back.
        CArchive out(bytes, CArchive::store);
        aux.Save(out);
    }
    CArchive in(bytes, CArchive::load);
    CProgAux back;
    back.Load(in);
    // Nothing may be left over: a record that read too little would shift whatever follows it in
    // an archive.
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(back.m_kind, kTriangle);
    // The name survives loading although the program cannot be found, so the binding still says
    // which function it wants.
    EXPECT_EQ(back.m_functionName, "f");
    EXPECT_EQ(back.m_program, nullptr);
    EXPECT_EQ(back.m_functionNode, nullptr);
    EXPECT_EQ(back.m_functionIndex, -1);
}

TEST_F(UnboundSeamsTest, ValuesNeedingTheLanguageOrTheNumberingAnswerNone)
{
    DegMinSec angle;
    EXPECT_FALSE(angle.Parse("12:30:00"));
    CDoubleValue real(0.5);
    EXPECT_FALSE(real.SetFromText("2*π"));
    // A failed parse must leave the old number in place.
    EXPECT_EQ(real.m_value, 0.5);

    CVec<CInterv> intervals;
    // Splitting the text into intervals works without the language; only finding the value of "a"
    // needs it, so the failure comes one step later.
    ASSERT_TRUE(ParseIntervalList(intervals, "[0, a]"));
    CString resolved;
    EXPECT_FALSE(EvaluateIntervals(intervals, "double a = 1;\n", resolved, true));

    // An object value is written as no object.
    std::vector<BYTE> bytes;
    {
        CArchive out(bytes, CArchive::store);
        out << CVnt::MakeObject(obj);
    }
    // Six bytes: the number 3 in four bytes, low byte first, then two FF bytes in place of the
    // object, although obj is a real one.
    EXPECT_EQ(bytes, (std::vector<BYTE>{3, 0, 0, 0, 0xFF, 0xFF}));
}

// Reads hand back the default given in the call, and writes return false so that a caller can tell
// nothing was stored.
TEST_F(UnboundSeamsTest, WithoutThePreferencesFileSettingsReadTheirDefaultsAndStoreNothing)
{
    EXPECT_EQ(GetIniSource(), nullptr);
    EXPECT_EQ(ReadIniInt("Document", "gridKind", 10000005), 10000005);
    EXPECT_EQ(ReadIniString("ShapeData", "strPenColor", "black"), "black");
    EXPECT_FALSE(WriteIniInt("Document", "gridKind", 1));
    EXPECT_FALSE(WriteIniString("ShapeData", "strPenColor", "navy"));
}

TEST_F(UnboundSeamsTest, WithoutTheViewATextOpensNoEditorAndMeasuresNothing)
{
    auto* text = new CTextObj;
    text->m_kind = kText;
    text->m_text = "T";
    text->m_doc = &doc;
    doc.AddObject(text);
    EXPECT_FALSE(text->BeginTextEdit(&view, &text->m_text, CRect(0, 0, 50, 20)));
    EXPECT_FALSE(IsTextEditRunning());
    EXPECT_EQ(text->m_inEdit, 0);
    // Ending an edit that did not start must be harmless.
    EndTextEdit();
    // The box stays as it was without a view to measure the text in.
    text->FitBox(&view, text->m_text, 2, 2, TRUE);
    // The two corners still coincide, so the box was not given a size by guesswork.
    EXPECT_EQ(text->m_a, text->m_b);
    text->AppendTypedText(&view, CString("_1"));
    // Turning the typed "_1" into a subscript is plain text work and goes on without a view.
    EXPECT_EQ(text->m_text, CString("T<sub>1</sub>"));
}

} // namespace
