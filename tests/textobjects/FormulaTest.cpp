// Formula objects: a typed "formula ..." text turns into a formula whose
// parameters are the expression's free names, the size steps, the record
// (with and without a program, and damaged), and lists that show a
// formula's value at the values of other lists.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "TextViewFixture.h"
#include "core/KindIds.h"
#include "figures/ProgramCurveHost.h"
#include "language/Program.h"
#include "language/ProgramHooks.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/KeyState.h"
#include "support/ArchiveBytes.h"
#include "textobjects/Formula.h"
#include "textobjects/FormulaLanguage.h"
#include "textobjects/MyList.h"
#include "view/MyTool.h"
#include "view/VirtualKeys.h"

namespace {

using texttest::TextViewTest;

// The keys that the fake key source reports as held. It is a global because the source is a plain
// function; SetUp empties it so that no key carries over into the next test.
std::set<int> s_formulaHeldKeys;
bool FormulaHeldKey(int key) { return s_formulaHeldKeys.count(key) != 0; }

// Fixture for formulas in a drawing with a view. AddConstant makes the argument lists,
// JoinEvaluationList ties them to a formula without computing anything, and the test then starts
// the evaluation itself.
class FormulaTest : public TextViewTest {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        s_formulaHeldKeys.clear();
        kvltest::Messages().Clear();
    }
    void TearDown() override
    {
        // The key source outlives the test: without this the fake installed by the F6 test would
        // go on answering in later ones.
        SetKeyStateSource(&IsKeyHeldInViews);
        TextViewTest::TearDown();
    }
    // Returns a separate vector, so a caller may delete the formulas from the document while it
    // walks the result.
    std::vector<CFormula*> Formulas() const
    {
        std::vector<CFormula*> out;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (auto* f = dynamic_cast<CFormula*>(obj))
                out.push_back(f);
        return out;
    }
    // The kinds are set by hand before the value goes into slot 0; the point at only places the
    // list.
    CMyList* AddConstant(double v, const Ccmplx& at)
    {
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->AddToDocument();
        list->m_listKind = kConstant;
        list->m_valueKind = kReal;
        list->SetValueFromVnt(CVnt(v), 0);
        return list;
    }
    // A list evaluating formula at the lists' values, one list an argument,
    // joined at (2, 2) and not evaluated yet; null when the join fails.
    CMyList* JoinEvaluationList(CFormula* formula, std::initializer_list<CMyList*> lists)
    {
        const Ccmplx at(2, 2);
        auto* result = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        if (result == nullptr)
            return nullptr;
        result->AddToDocument();
        CMyObjList masters;
        // The formula goes first and the lists follow in argument order, so {x, y} gives x to the
        // first parameter and y to the second.
        masters.AddTail(formula);
        CVec<CVnt> params;
        for (CMyList* list : lists) {
            masters.AddTail(list);
            // The size is read before the new entry is added, so the numbers run from 1: two lists
            // get 1 and 2.
            params.Add(CVnt(static_cast<int>(params.GetSize()) + 1));
        }
        return JoinSchemeMany(masters, result, kFormulaDependence, &params) != nullptr ? result : nullptr;
    }
    // Stores the formula and, after it, a marker integer; reads both back.
    std::unique_ptr<CFormula> RoundTrip(CFormula& formula, int* marker)
    {
        const std::vector<BYTE> bytes = kvltest::Store(
            [&](CArchive& ar) {
                formula.Serialize(ar);
                // Guards the length of the record: if the reader took too few or too many bytes,
                // the marker would not come back as 4711.
                ar << 4711;
            },
            m_doc.get());
        auto copy = std::make_unique<CFormula>();
        std::vector<BYTE> input = bytes;
        CArchive ar(input, CArchive::load);
        ar.m_pDocument = m_doc.get();
        copy->Serialize(ar);
        ar >> *marker;
        return copy;
    }
};

TEST_F(FormulaTest, EnterOnAFormulaTextMakesAFormulaOfItsFreeNamesAtTheSameCorner)
{
    struct Case {
        const char* text;
        bool becomesFormula;
        int parameters;
    };
    // A count of -1 stands for a text that has the keyword but gives no formula. The text
    // "formulas x" shows that the keyword must be a whole word.
    const Case cases[] = {
        {"formula x^2 + y", true, 2},
        // A name used twice is one parameter; known names are none.
        {"formula x*x + sin(x)*pi", true, 1},
        {"  formula 3", true, 0},
        {"formulas x", false, 0},
        {"formula", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Clears what the case before left, since each successful case expects exactly one formula
        // in the drawing.
        for (CFormula* old : Formulas())
            m_doc->DeleteObject(old);
        // Leaves the new text as the only selected object when Return is pressed.
        m_doc->DeselectAll();
        const Ccmplx corner(-3.25, 2.5);
        CTextObj* text = AddText(c.text, corner, corner + Ccmplx(4, -1));
        text->Select();
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        const std::vector<CFormula*> formulas = Formulas();
        if (!c.becomesFormula || c.parameters < 0) {
            // An empty expression does not compile: the text stays.
            EXPECT_TRUE(formulas.empty());
            EXPECT_TRUE(m_doc->ContainsObject(text));
            m_doc->DeleteObject(text);
            continue;
        }
        ASSERT_EQ(formulas.size(), 1u);
        EXPECT_FALSE(m_doc->ContainsObject(text));
        EXPECT_EQ(formulas[0]->m_argCount, c.parameters);
        EXPECT_EQ(formulas[0]->m_functionIndex, 0);
        EXPECT_NE(formulas[0]->m_functionNode, nullptr);
        EXPECT_NEAR(formulas[0]->m_a.x, corner.x, 1e-9);
        EXPECT_NEAR(formulas[0]->m_a.y, corner.y, 1e-9);
        // 7 is the length of the keyword, and the blank after it stays in the formula's text: in "
        // formula 3" the keyword is found at 2, and Mid(9) gives " 3".
        EXPECT_EQ(formulas[0]->m_text, CString(c.text).Mid(CString(c.text).Find("formula") + 7));
    }
}

TEST_F(FormulaTest, TheFunctionTextNamesEachFreeNameOnceInOrder)
{
    CString text;
    // Read from the left, b is met before a, so it becomes the first parameter although a comes
    // first in the alphabet. The second b and a add nothing, and cos is a known name.
    ASSERT_TRUE(BuildFormulaFunctionText(CString("b*a + b - cos(a)"), text));
    // "double " + eight characters of the random id, then the parameters.
    EXPECT_EQ(text.Left(7), CString("double "));
    EXPECT_EQ(text.Mid(15), CString("( double b,  double a ) { return b*a + b - cos(a); }"));
    ASSERT_TRUE(BuildFormulaFunctionText(CString("2"), text));
    EXPECT_EQ(text.Mid(15), CString("() { return 2; }"));
}

TEST_F(FormulaTest, F6WithTheArrowsStepsTheSizeNeverBelowSix)
{
    CFormula* formula = CreateFormulaFromText(Ccmplx(1, 1), CString("x + 1"));
    ASSERT_NE(formula, nullptr);
    // Starts at the lower limit, so that Down has to leave 6 as it is and Up then has to give 7.
    formula->m_style.m_size = 6;
    formula->Select();
    // The view is sent only the arrow key; F6 counts as held because the fake source says so.
    s_formulaHeldKeys.insert(kKeyF6);
    SetKeyStateSource(&FormulaHeldKey);
    m_view.OnKeyDown(kKeyDown, 1, 0);
    EXPECT_EQ(formula->m_style.m_size, 6u);
    m_view.OnKeyDown(kKeyUp, 1, 0);
    EXPECT_EQ(formula->m_style.m_size, 7u);
    // Other keys change nothing.
    formula->StepTextSize(kKeyLeft);
    EXPECT_EQ(formula->m_style.m_size, 7u);
}

TEST_F(FormulaTest, TheRecordKeepsTheProgramAndAFormulaWithoutOneWritesTheWholeRecord)
{
    CFormula* formula = CreateFormulaFromText(Ccmplx(1, 1), CString("u*v - w"));
    ASSERT_NE(formula, nullptr);
    int marker = 0;
    std::unique_ptr<CFormula> copy = RoundTrip(*formula, &marker);
    EXPECT_EQ(marker, 4711);
    EXPECT_EQ(copy->m_argCount, 3);
    // Compares addresses: the copy must refer to the same program object as the original, not to a
    // second one with an equal text.
    EXPECT_EQ(copy->m_program, formula->m_program);
    EXPECT_EQ(copy->m_functionIndex, 0);
    EXPECT_NE(copy->m_functionNode, nullptr);
    EXPECT_EQ(copy->m_text, CString("u*v - w"));

    // Without a program the reader finds every field and the next record.
    CFormula bare;
    // Gives the bare formula a text and a parameter count but no program, to show that the count
    // survives by itself.
    bare.m_text = "y";
    bare.m_argCount = 1;
    // Reset so that the 4711 of the first round trip cannot pass for the result of the second.
    marker = 0;
    std::unique_ptr<CFormula> bareCopy = RoundTrip(bare, &marker);
    EXPECT_EQ(marker, 4711);
    EXPECT_EQ(bareCopy->m_program, nullptr);
    EXPECT_EQ(bareCopy->m_functionIndex, -1);
    EXPECT_EQ(bareCopy->m_argCount, 1);
}

TEST_F(FormulaTest, AProgramThatDoesNotCompileLeavesTheFormulaWithoutAFunction)
{
    // The record is put together by hand: the bytes of a plain text object come first, and the
    // formula's own fields are appended to them.
    std::vector<BYTE> bytes = kvltest::Store([](CArchive& ar) { CTextObj().Serialize(ar); }, m_doc.get());
    kvltest::AppendInt(bytes, 2);
    // The second string is a program text whose parameter list is never closed, so it cannot
    // compile.
    for (const char* s : {"qzx91", "double f( { return"})
        for (BYTE b : kvltest::StringBytes(CString(s)))
            bytes.push_back(b);
    kvltest::AppendInt(bytes, 0);
    for (BYTE b : kvltest::StringBytes(CString()))
        bytes.push_back(b);
    CFormula formula;
    CArchive ar(bytes, CArchive::load);
    ar.m_pDocument = m_doc.get();
    formula.Serialize(ar);
    EXPECT_EQ(formula.m_program, nullptr);
    EXPECT_EQ(formula.m_functionIndex, -1);
    EXPECT_EQ(formula.m_functionNode, nullptr);
    // The failure must be reported as well as survived. SetUp cleared the messages, so whatever is
    // found here came up during this test.
    EXPECT_FALSE(kvltest::Messages().messages.empty());
}

TEST_F(FormulaTest, AnEvaluationListShowsTheFormulaAtItsListsValues)
{
    CFormula* formula = CreateFormulaFromText(Ccmplx(1, 1), CString("x^2 + y"));
    ASSERT_NE(formula, nullptr);
    ASSERT_EQ(formula->m_argCount, 2);
    CMyList* x = AddConstant(3.0, Ccmplx(-5, 3));
    CMyList* y = AddConstant(-0.5, Ccmplx(-5, 2));
    const Ccmplx at(2, 2);
    CMyList* result = JoinEvaluationList(formula, {x, y});
    ASSERT_NE(result, nullptr);
    result->InitEvaluation(at, FALSE);
    EXPECT_EQ(result->m_listKind, kEvaluation);
    // 3^2 + (-0.5) = 8.5; with the two lists swapped it would be 0.25 + 3 = 3.25.
    EXPECT_DOUBLE_EQ(result->ValueAt(0).GetReal(), 8.5);
    EXPECT_EQ(result->m_text, CString(" z = "));

    // A value that is no number leaves the list as it was.
    CFormula* root = CreateFormulaFromText(Ccmplx(1, 0), CString("sqrt(x) + 0*y"));
    ASSERT_NE(root, nullptr);
    // The term 0*y adds nothing to the value but makes y a parameter, so this formula takes the
    // same two lists.
    CMyList* rootList = JoinEvaluationList(root, {x, y});
    ASSERT_NE(rootList, nullptr);
    x->SetValueFromVnt(CVnt(16.0), 0);
    rootList->InitEvaluation(at, FALSE);
    EXPECT_DOUBLE_EQ(rootList->ValueAt(0).GetReal(), 4.0);
    // The square root of -1 is no real number, so the 4 computed from 16 must still be there after
    // the next evaluation.
    x->SetValueFromVnt(CVnt(-1.0), 0);
    // Evaluates again from the list's record in its scheme, without setting the list up a second
    // time.
    rootList->EvaluateFormulaValue(rootList->m_scheme->GetRecord(rootList));
    EXPECT_DOUBLE_EQ(rootList->ValueAt(0).GetReal(), 4.0);
}

TEST_F(FormulaTest, AfterItsProgramIsCompiledAgainTheFormulaEvaluatesItsFunctionOfTheNewCompile)
{
    CFormula* formula = CreateFormulaFromText(Ccmplx(1, 1), CString("x^2"));
    ASSERT_NE(formula, nullptr);
    CProgram* program = formula->m_program;
    ASSERT_NE(program, nullptr);
    ASSERT_NE(program->GetFunctionNode(0), nullptr);
    // The name contains a random id, so it is read from the program; the texts below are built
    // around it to let the formula find its function again.
    const CString f = program->GetFunctionNode(0)->m_name;
    CMyList* x = AddConstant(3.0, Ccmplx(-5, 3));
    const Ccmplx at(2, 2);
    CMyList* result = JoinEvaluationList(formula, {x});
    ASSERT_NE(result, nullptr);
    result->InitEvaluation(at, FALSE);
    ASSERT_DOUBLE_EQ(result->ValueAt(0).GetReal(), 9.0);

    // A copy of the source, needed because the loop overwrites the program's text.
    const CString square = program->m_text;
    // Puts g first to move the formula's function from index 0 to 1. A formula that kept to its
    // old index would evaluate g and give 6 for x = 5 instead of 10.
    const CString moved = "double g( double x ) { return x + 1; } double " + f + "( double x ) { return 2 * x; }";
    // The cases depend on their order. The third and fourth expect 10, the 2 * 5 left by the
    // second, because the formula has no function then; the last shows that it recovers once the
    // name is back, with 2 * 8 = 16.
    struct Case {
        const char* what;
        CString text;
        bool compiles;
        double x;
        double value; // the list keeps its value when the formula has no function
        int index;
    } cases[] = {
        {"the same text", square, true, 4.0, 16.0, 0},
        {"the function moved to index 1", moved, true, 5.0, 10.0, 1},
        {"a text without the function", "double g( double x ) { return x + 1; }", true, 6.0, 10.0, -1},
        {"a text that does not compile", "double " + f + "( double x ) { return }", false, 7.0, 10.0, -1},
        {"the function back at index 1", moved, true, 8.0, 16.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program->m_text = c.text;
        program->m_joinedText.Empty();
        EXPECT_EQ(program->Compile(), c.compiles);
        // Drops whatever the compile reported, so that the check below sees only messages of the
        // evaluation, which must stay silent even without a function.
        kvltest::Messages().Clear();
        // Each case uses a new x, so a value that was not recomputed cannot pass for a fresh one.
        x->SetValueFromVnt(CVnt(c.x), 0);
        result->EvaluateFormulaValue(result->m_scheme->GetRecord(result));
        EXPECT_DOUBLE_EQ(result->ValueAt(0).GetReal(), c.value);
        EXPECT_TRUE(kvltest::Messages().messages.empty());
        if (c.index >= 0) {
            // Compares addresses: the node must belong to the latest compile, not to an earlier
            // one.
            EXPECT_EQ(formula->m_functionNode, program->GetFunctionNode(c.index));
            EXPECT_EQ(formula->m_functionIndex, c.index);
        } else {
            // An index of -1 in the table only selects this branch; the formula's own index is not
            // checked here.
            EXPECT_EQ(formula->m_functionNode, nullptr);
        }
    }
}

TEST_F(FormulaTest, EachArgumentIsValueZeroOfItsListATablesToo)
{
    CFormula* formula = CreateFormulaFromText(Ccmplx(1, 1), CString("x*10 + y"));
    ASSERT_NE(formula, nullptr);
    ASSERT_EQ(formula->m_argCount, 2);
    // A table's first value, with more values after it.
    CMyList* table = AddConstant(0.0, Ccmplx(-5, 3));
    table->m_listKind = kList;
    table->m_valueKind = kSide;
    table->m_values[0] = CVnt(2.5);
    // A decoy: if this value were used instead of the first, the result would be 100 * 10 - 0.5 =
    // 999.5.
    table->ValueAt(1) = CVnt(100.0);
    CMyList* y = AddConstant(-0.5, Ccmplx(-5, 2));
    const Ccmplx at(2, 2);
    CMyList* result = JoinEvaluationList(formula, {table, y});
    ASSERT_NE(result, nullptr);
    result->InitEvaluation(at, FALSE);
    // 2.5 * 10 - 0.5 = 24.5.
    EXPECT_DOUBLE_EQ(result->ValueAt(0).GetReal(), 24.5);

    // The formula's parameters are reals: a complex value is none, and the
    // result stays as it was rather than taking the value's modulus.
    y->SetValueFromVnt(CVnt(Ccmplx(3, 4)), 0);
    // The modulus of 3 + 4i is 5, which would show up as 2.5 * 10 + 5 = 30.
    result->EvaluateFormulaValue(result->m_scheme->GetRecord(result));
    EXPECT_DOUBLE_EQ(result->ValueAt(0).GetReal(), 24.5);
    // An integer is a real argument.
    y->SetValueFromVnt(CVnt(7), 0);
    result->EvaluateFormulaValue(result->m_scheme->GetRecord(result));
    // 2.5 * 10 + 7 = 32, which also shows that the refused complex value did not stop later
    // evaluations.
    EXPECT_DOUBLE_EQ(result->ValueAt(0).GetReal(), 32.0);
}

TEST_F(FormulaTest, ADependentFormulaWritesNoProgramText)
{
    CFormula* formula = CreateFormulaFromText(Ccmplx(1, 1), CString("t"));
    ASSERT_NE(formula, nullptr);
    CMyObj* point = AddPoint(Ccmplx(0, 0));
    // Makes the formula a dependent of the point, the condition under which WriteCode has to leave
    // the text empty.
    ASSERT_NE(JoinScheme(point, formula, kText, nullptr), nullptr);
    CString name("F"), text;
    formula->WriteCode(nullptr, name, text);
    EXPECT_TRUE(text.IsEmpty());
}

} // namespace

namespace {

TEST_F(FormulaTest, TheDependenceToolTakesTheFormulaAndOneListAParameter)
{
    CFormula* formula = CreateFormulaFromText(Ccmplx(1, 1), CString("a + b*c"));
    ASSERT_NE(formula, nullptr);
    SelectFormulaDependenceTool(formula);
    auto* tool = dynamic_cast<CMyTool*>(s_currentTool);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->m_kind, kFormulaDependence);
    // One stage for the formula and one for each of a, b and c: 1 + 3 = 4.
    EXPECT_EQ(tool->m_stageCount, 4);
    auto* stage = dynamic_cast<CStagePicks*>(tool->GetStage(0));
    ASSERT_NE(stage, nullptr);
    // The formula is already picked in the first stage, so only the lists remain to be chosen.
    ASSERT_EQ(stage->m_pickList.GetCount(), 1);
    EXPECT_EQ(stage->m_pickList.GetHead(), formula);
    // The current tool is a global, so it is unset before the next test.
    SetCurrentTool(nullptr);
}

} // namespace

// A double click with Shift on a formula opens the source of its program as
// a program document named after the program; without Shift it opens none.
TEST_F(FormulaTest, ShiftDoubleClickOpensTheSourceOfTheFormulasProgram)
{
    // Static because the opener below captures nothing and so can reach only variables of static
    // duration. It keeps its contents if the test is repeated, hence the clear.
    static std::vector<std::pair<std::string, std::string>> opened;
    opened.clear();
    SetProgramSourceOpener([](const CString& title, const CString& text) {
        opened.emplace_back(title.GetString(), text.GetString());
    });
    CFormula* formula = CreateFormulaFromText(Ccmplx(-4, 3), CString("x*x + 1"));
    ASSERT_NE(formula, nullptr);
    ASSERT_NE(formula->GetProgram(), nullptr);
    // The middle of the formula's box in world units, turned into the pixel to click.
    const CPoint middle = Pixel(0.5 * (formula->m_a + formula->m_b));

    // The plain double click comes first, while the record is empty, so the single entry found
    // later must come from the click with Shift.
    DoubleClick(middle);
    EXPECT_TRUE(opened.empty());
    DoubleClick(middle, Qt::ShiftModifier);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, std::string(formula->GetProgram()->m_name.GetString()) + "_script");
    // Looks only for the expression, since the function's name in the source is random.
    EXPECT_NE(opened[0].second.find("x*x + 1"), std::string::npos) << opened[0].second;
    // Takes the test's opener out again, so that later tests do not write into this record.
    SetProgramSourceOpener(nullptr);
}
