// What a compiled program shows of itself: the declaration and signature
// texts, the rows of its globals, the functions of a signature, its files,
// the name search in its text, and its stored form.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LanguageTest.h"
#include "document/KorvalineDoc.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "language/TokenCodes.h"
#include "platform/Archive.h"
#include "platform/ListBox.h"
#include "platform/StringIds.h"
#include "textobjects/FormulaLanguage.h"

namespace programlistings {
namespace {

using langtest::LanguageTest;
using langtest::Utf8;

// A registered program compiled from text, held while the test runs.
class CompiledProgram {
public:
    // Retaining comes before compiling, so the registry counts a user for the program from then
    // on; the destructor gives that one use back.
    CompiledProgram(const char* name, const char* text)
    {
        m_program = FindOrCreateProgram(CString(name), CString(text), CString());
        RetainProgram(m_program);
        m_compiled = m_program->Compile();
    }
    // A copy would hold the same pointer without having retained it, and its destructor would
    // release the program a second time.
    CompiledProgram(const CompiledProgram&) = delete;
    CompiledProgram& operator=(const CompiledProgram&) = delete;
    ~CompiledProgram() { ReleaseProgram(m_program); }

    // Hands out a non-const CProgram even from a const CompiledProgram, which is why tests that
    // hold a const one can still call Compile on it.
    CProgram* operator->() const { return m_program; }
    CProgram* get() const { return m_program; }
    bool compiled() const { return m_compiled; }

private:
    CProgram* m_program = nullptr;
    // Result of the constructor's compile only. A later program->Compile() does not change it, so
    // tests that compile again check the value that call returns.
    bool m_compiled = false;
};

// Copies the row texts in box order as UTF-8 strings, so one comparison with a vector checks
// count, order and content together.
std::vector<std::string> Rows(const CListBox& box)
{
    std::vector<std::string> rows;
    for (int i = 0; i < box.GetCount(); ++i)
        rows.push_back(Utf8(box.GetText(i)));
    return rows;
}

// Item data in the same order as Rows, so element i here belongs to row i there.
std::vector<DWORD_PTR> Data(const CListBox& box)
{
    std::vector<DWORD_PTR> data;
    for (int i = 0; i < box.GetCount(); ++i)
        data.push_back(box.GetItemData(i));
    return data;
}

// The same conversion for the string vectors a program keeps, such as m_globalDecls and
// m_signatures.
std::vector<std::string> Texts(const CVec<CString>& texts)
{
    std::vector<std::string> out;
    for (int i = 0; i < texts.GetCount(); ++i)
        out.push_back(Utf8(texts[i]));
    return out;
}

class ProgramListingsTest : public LanguageTest {};

TEST_F(ProgramListingsTest, DeclarationAndSignatureTextsKeepTheSourceSpacing)
{
    // The first declaration holds two variables and is listed as two entries, the second with the
    // type written again. The line break before b and the tab after it are not in the expected
    // text, while the spaces inside the parentheses of the signatures are.
    const CompiledProgram program("listedTexts", "double a = 1,\n b\t= 2;\nint n = 3;\n"
                                                 "double f( double x ) { return x; }\n"
                                                 "void s( ) { return; }\n"
                                                 "point g( double x, int k ) { return Pnt( x, x ); }\n");
    ASSERT_TRUE(program.compiled()) << Utf8(LastErrorText);
    EXPECT_EQ(Texts(program->m_globalDecls),
              (std::vector<std::string>{"double a = 1;", "double b= 2;", "int n = 3;"}));
    EXPECT_EQ(Texts(program->m_signatures),
              (std::vector<std::string>{"double f( double x )", "void s( )", "point g( double x, int k )"}));
}

TEST_F(ProgramListingsTest, GlobalsGiveOneRowEachAndTwoForAPoint)
{
    const CompiledProgram program("listedGlobals",
                                  "int n = 3; double d = n + 1.5; point p = Pnt( 1.5, 2.0 ); double e = 2.25; "
                                  "string s = \"x\";");
    ASSERT_TRUE(program.compiled()) << Utf8(LastErrorText);
    CListBox box;
    // The return value counts rows, not globals: n, d and e give one each, p gives two, and the
    // string s gives none, so 1 + 1 + 2 + 1 + 0 = 5.
    EXPECT_EQ(program->ListGlobals(&box), 5);
    // Here n and e, set from plain numbers, are shown with "=", while d and p, whose values come
    // from an expression or a call, are shown with ":". The value of d is 3 + 1.5 = 4.5.
    EXPECT_EQ(Rows(box), (std::vector<std::string>{"glb  n =  3", "glb  d :  4.500000", "glb  p x :  1.500000",
                                                   "glb  p y :  2.000000", "glb  e =  2.250000"}));
    // Both rows of p carry the same item data 2, so e, on the fifth row, has 3. Row number and
    // item data part ways after the first point.
    EXPECT_EQ(Data(box), (std::vector<DWORD_PTR>{0, 1, 2, 2, 3}));
}

TEST_F(ProgramListingsTest, FunctionsAreFoundAndListedBySignature)
{
    const CompiledProgram program("listedFunctions", "int k = 1;\n"
                                                     "double f( double x ) { return x; }\n"
                                                     "void s( ) { return; }\n"
                                                     "double h( double y ) { return 2 * y; }\n"
                                                     "void t( ) { return; }\n");
    ASSERT_TRUE(program.compiled()) << Utf8(LastErrorText);
    int index = -1;
    EXPECT_TRUE(program->FindFunctionByName("h", index));
    // Counted among the functions alone: f is 0, s is 1, h is 2. The global k in front does not
    // shift it.
    EXPECT_EQ(index, 2);
    // The look-up tells upper from lower case, and the next one shows that the name of a global
    // does not count as a function.
    EXPECT_FALSE(program->FindFunctionByName("H", index));
    EXPECT_FALSE(program->FindFunctionByName("k", index));

    // A signature is a list of type codes, here one for the result and one for the single
    // parameter, so f and h match while s and t do not.
    CVec<int> doubleOfDouble;
    doubleOfDouble.Add(vntDouble);
    doubleOfDouble.Add(vntDouble);
    EXPECT_TRUE(program->HasFunctionWithSignature(doubleOfDouble));
    CListBox box;
    // The last argument is the start of the row shown when nothing matches; with two matches it
    // does not appear.
    EXPECT_EQ(program->ListFunctionsWithSignature(&box, doubleOfDouble, "none in "), 2);
    EXPECT_EQ(Rows(box), (std::vector<std::string>{"double f( double x )", "double h( double y )"}));
    // The item data is the definition's node index: the global comes first.
    EXPECT_EQ(Data(box), (std::vector<DWORD_PTR>{1, 3}));

    CVec<int> pointOfPoint;
    pointOfPoint.Add(vntPoint);
    pointOfPoint.Add(vntPoint);
    EXPECT_FALSE(program->HasFunctionWithSignature(pointOfPoint));
    CListBox none;
    // Returns 0 although the box gets one row, the notice with the program's name. The return
    // value, not the row count, tells whether something was found.
    EXPECT_EQ(program->ListFunctionsWithSignature(&none, pointOfPoint, "none in "), 0);
    EXPECT_EQ(Rows(none), (std::vector<std::string>{"none in listedFunctions"}));

    // The scripts: the void functions without parameters, by function index.
    CListBox scripts;
    program->ListScriptFunctions(&scripts);
    EXPECT_EQ(Rows(scripts), (std::vector<std::string>{"void s( )", "void t( )"}));
    // These are function indexes (f 0, s 1, h 2, t 3). They only happen to equal the node indexes
    // 1 and 3 that the signature list gave for f and h, so the two kinds of item data must not be
    // mixed.
    EXPECT_EQ(Data(scripts), (std::vector<DWORD_PTR>{1, 3}));
}

TEST_F(ProgramListingsTest, TheFunctionIndexOfADefinitionNode)
{
    const CompiledProgram program("listedIndexes", "int k = 1; void s( ) { return; } int m = 2; void t( ) { return; }");
    ASSERT_TRUE(program.compiled()) << Utf8(LastErrorText);
    const CProgramTables& tables = program->m_tables;
    // Roots: k, s, m, t.
    const struct {
        // Nodes count globals and functions together, function indexes count functions alone: s is
        // node 1 and function 0, t is node 3 and function 1. The nodes of k and m give -1, and so
        // do 4, just past the end, and -1.
        int node;
        int function;
    } cases[] = {{1, 0}, {3, 1}, {0, -1}, {2, -1}, {4, -1}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(tables.IndexOfFunction(c.node), c.function) << c.node;
}

TEST_F(ProgramListingsTest, AProgramThatNoLongerCompilesOffersNothingToRun)
{
    // The first text has two functions and a global, so there are filled lists that a failed
    // compile must empty.
    CompiledProgram program("listedBroken", "void f( ) { return; } void g( ) { return; } int n = 1;");
    ASSERT_TRUE(program.compiled()) << Utf8(LastErrorText);
    // The new text fails inside its second function, after the first one
    // has been read.
    const char* const broken[] = {
        "void h( ) { return; } void k( ) { double a; a = Pnt( 1.0, 2.0 ); return; }",
        "void h( ) { return; } int m = 2; void k( ) { return; ",
        "void h( ) { return; } int m = 2 +;",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        program->m_text = text;
        // The joined text is made from m_text, so it is emptied whenever a test replaces m_text by
        // hand; otherwise it would still belong to the old source.
        program->m_joinedText.Empty();
        EXPECT_FALSE(program->Compile());
        // One message for each failed compile. Clearing the list afterwards lets the next round
        // count from zero.
        EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
        kvltest::Messages().Clear();
        CListBox scripts;
        program->ListScriptFunctions(&scripts);
        EXPECT_EQ(scripts.GetCount(), 0);
        // Neither the two functions of the old text nor h, which was already read from the new
        // one, may stay listed after the failure.
        EXPECT_EQ(program->GetFunctionCount(), 0);
        EXPECT_EQ(program->m_signatures.GetCount(), 0);
        EXPECT_EQ(program->m_globalDecls.GetCount(), 0);
        CListBox globals;
        EXPECT_EQ(program->ListGlobals(&globals), 0);
        int index = -1;
        // Each of the broken texts begins with a complete h, so finding it here would mean that a
        // half-read program still offers functions.
        EXPECT_FALSE(program->FindFunctionByName("h", index));
    }
    // Mended, it offers its functions again.
    program->m_text = "void h( ) { return; }";
    program->m_joinedText.Empty();
    ASSERT_TRUE(program->Compile()) << Utf8(LastErrorText);
    CListBox scripts;
    program->ListScriptFunctions(&scripts);
    EXPECT_EQ(Rows(scripts), (std::vector<std::string>{"void h( )"}));
}

TEST_F(ProgramListingsTest, AFormulasFunctionOfAnEarlierCompileIsNoLongerRun)
{
    CompiledProgram program("recompiledFormula", "double f( double x ) { return x * x; }");
    ASSERT_TRUE(program.compiled()) << Utf8(LastErrorText);
    FormulaLanguage* language = GetFormulaLanguage();
    ASSERT_NE(language, nullptr);
    // Function 0 is f. The pointer is held across the next compile, as a formula would hold it.
    const CNode* kept = language->FunctionAt(program.get(), 0, true, nullptr);
    ASSERT_NE(kept, nullptr);
    const double arg = 3.0;
    double out = 0.0;
    ASSERT_TRUE(language->Evaluate(program.get(), kept, &arg, 1, &out));
    EXPECT_EQ(out, 9.0);
    // The editor compiles the program again: the node a formula kept is of
    // the earlier compile's trees.
    program->m_text = "double g( double x ) { return x + 1; } double f( double x ) { return 2 * x; }";
    program->m_joinedText.Empty();
    ASSERT_TRUE(program->Compile()) << Utf8(LastErrorText);
    // It is not run, and no definition of the new compile stands at its
    // address.
    out = 0.0;
    // The old node is refused by a false return and out is left alone; it was set back to 0
    // before, so a stale 9 would show.
    EXPECT_FALSE(language->Evaluate(program.get(), kept, &arg, 1, &out));
    EXPECT_EQ(out, 0.0);
    // If a new definition reused the old address, a check by address would take the kept pointer
    // for a current function and run the wrong one.
    for (int i = 0; i < program->GetFunctionCount(); ++i)
        EXPECT_NE(program->GetFunctionNode(i), kept) << i;
    // Reads through the old pointer after the second compile, so the earlier trees must still be
    // allocated and unchanged at this point.
    EXPECT_EQ(kept->m_type, tokFunctionDef);
    // The function found again runs.
    const CNode* found = language->FunctionAt(program.get(), 1, true, nullptr);
    // f now stands at index 1, behind g. With the argument 3 it gives 2 * 3 = 6, which differs
    // both from the old 9 and from the 4 that g would give.
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(language->Evaluate(program.get(), found, &arg, 1, &out));
    EXPECT_EQ(out, 6.0);
}

TEST_F(ProgramListingsTest, AFunctionOutsideTheListShowsMessage840)
{
    const CompiledProgram program("listedOutside", "void s( ) { return; }");
    ASSERT_TRUE(program.compiled()) << Utf8(LastErrorText);
    EXPECT_NE(program->GetFunctionNode(0), nullptr);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    // The program has one function, so these are the indexes just below and just above the valid
    // range.
    for (const int i : {-1, 1}) {
        kvltest::Messages().Clear();
        EXPECT_EQ(program->GetFunctionNode(i), nullptr) << i;
        EXPECT_EQ(kvltest::Messages().LastText(), LoadResString(kBadFunctionText)) << i;
    }
}

TEST_F(ProgramListingsTest, CompilingAgainKeepsTheFunctionIndexes)
{
    const CompiledProgram program("listedTwice", "double f( double x ) { return x; } void s( ) { return; }");
    ASSERT_TRUE(program.compiled());
    // Used only until the second compile. After that the test asks for the index by name again and
    // leaves the old node alone.
    const CFunNode* before = program->GetFunctionNode(1);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->m_name, "s");
    ASSERT_TRUE(program->Compile());
    int index = -1;
    EXPECT_TRUE(program->FindFunctionByName("s", index));
    EXPECT_EQ(index, 1);
    // Still two and not four: compiling again replaces the signatures and does not append to them.
    EXPECT_EQ(program->m_signatures.GetCount(), 2);
}

TEST_F(ProgramListingsTest, AProgramWithoutIncludesIsOneFile)
{
    const CompiledProgram program("listedOneFile", "int a = 1;\nint b = a + 1;");
    ASSERT_TRUE(program.compiled());
    FileAndOff entry;
    // A valid index returns 1 and an index outside returns -1, on either side. Entry 0 is the
    // program itself, under its own name.
    EXPECT_EQ(program->GetFileEntry(0, entry), 1);
    EXPECT_EQ(entry.m_fileName, "listedOneFile");
    // The only file ends where the joined text ends, since no include adds anything behind it.
    EXPECT_EQ(entry.m_endOffset, program->m_joinedText.GetLength());
    EXPECT_EQ(program->GetFileEntry(1, entry), -1);
    EXPECT_EQ(program->GetFileEntry(-1, entry), -1);
    CListBox files;
    program->ListIncludedFiles(&files);
    EXPECT_EQ(Rows(files), (std::vector<std::string>{"listedOneFile"}));
}

TEST_F(ProgramListingsTest, NamesAreFoundOneAfterAnother)
{
    const CompiledProgram program("listedSearch", "int a = 1;\nint b = a + 1;");
    ASSERT_TRUE(program.compiled());
    int offset = 0;
    int file = -1;
    // offset is both where the search starts and where the next one goes on. The first a is at 4,
    // which leaves 5; the first line and its break take 11 characters, so the second a is at 11 +
    // 8 = 19, which leaves 20.
    EXPECT_EQ(program->FindNameInFiles("a", offset, file), 4);
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(file, 0);
    EXPECT_EQ(program->FindNameInFiles("a", offset, file), 19);
    EXPECT_EQ(offset, 20);
    EXPECT_EQ(program->FindNameInFiles("a", offset, file), -1);
    EXPECT_EQ(offset, -1);
    // An offset of -1 means the search is over. Passing it in again finds nothing and does not
    // start from the top.
    offset = -1;
    EXPECT_EQ(program->FindNameInFiles("a", offset, file), -1);
    // The search leaves the compiled program as it was.
    EXPECT_EQ(program->m_tables.m_variables.GetCount(), 2);
}

TEST_F(ProgramListingsTest, ExpressionListsGiveTheirValuesAndBrokenOnesAMessage)
{
    CVec<CVnt> values;
    ASSERT_TRUE(EvaluateExpression("3, 2.5", values));
    ASSERT_EQ(values.GetCount(), 2);
    EXPECT_EQ(values[0].GetType(), vntInt);
    EXPECT_EQ(values[0].GetInt(), 3);
    EXPECT_EQ(values[1].GetType(), vntDouble);
    EXPECT_EQ(values[1].GetDouble(), 2.5);
    // The text keeps its value between calls, so it is emptied first; otherwise an old message
    // could satisfy the check below.
    LastErrorText.Empty();
    EXPECT_FALSE(EvaluateExpression("3 +", values));
    EXPECT_FALSE(LastErrorText.IsEmpty());
}

TEST_F(ProgramListingsTest, EvaluateListRefreshesOnlyTheElementsOfTheVariable)
{
    const CompiledProgram program("listedRefresh",
                                  "double a = 2.0; double b = 5.0; void s( ) { calc( ( a + 1, b, 7, a * b ) ); return; }");
    ASSERT_TRUE(program.compiled()) << Utf8(LastErrorText);
    // The list of the calc statement, the first statement of s.
    const CFunNode* s = program->GetFunctionNode(0);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->m_right, nullptr);
    // The right child of the definition leads to the body, whose left child is the first
    // statement, and the left child of that is the list. A change in the tree's shape breaks this
    // walk first.
    const CNode* calc = s->m_right->m_left;
    ASSERT_NE(calc, nullptr);
    const CNode* list = calc->m_left;
    ASSERT_NE(list, nullptr);
    CVec<CVnt> out;
    // The 0 is the index of the variable a. The elements that use it are worked out: a + 1 = 3 and
    // a * b = 10, the second reading b as well.
    program->EvaluateList(list, 0, out);
    ASSERT_EQ(out.GetCount(), 4);
    EXPECT_EQ(out[0].GetDouble(), 3.0);
    // Type -1 marks an element that was not worked out. It keeps its place, so positions in out
    // match positions in the list.
    EXPECT_EQ(out[1].GetType(), -1);
    EXPECT_EQ(out[2].GetType(), -1);
    EXPECT_EQ(out[3].GetDouble(), 10.0);
}

TEST_F(ProgramListingsTest, StoredProgramsOfVersionThreeJoinTheirTextAgain)
{
    CProgram stored("int a = 1;", "storedProgram");
    // Made to differ from m_text, so that a joined text read from the file can be told from one
    // that was not.
    stored.m_joinedText = "int a = 1; // joined";
    const struct {
        const char* format;
        const char* joined;
    } cases[] = {{"3", ""}, {"4", "int a = 1; // joined"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CKorvalineDoc doc;
        // The format of the document decides which record is read or written. The archive reaches
        // it through m_pDocument, which is therefore set before Serialize.
        doc.m_strFormat = c.format;
        std::vector<BYTE> bytes;
        {
            CArchive writer(bytes, CArchive::store);
            writer.m_pDocument = &doc;
            stored.Serialize(writer);
            writer.Close();
        }
        if (*c.joined == '\0') {
            // A file of version 3 holds no joined text: its record ends
            // after the text.
            bytes.clear();
            CArchive writer(bytes, CArchive::store);
            // Name first, then text: the order Serialize reads them back in.
            writer << stored.m_name << stored.m_text;
            writer.Close();
        }
        CProgram loaded;
        // Set beforehand so the check below shows that loading clears it; a loaded program has to
        // be compiled before use.
        loaded.m_compiled = TRUE;
        CArchive reader(bytes, CArchive::load);
        reader.m_pDocument = &doc;
        loaded.Serialize(reader);
        EXPECT_EQ(loaded.m_name, "storedProgram");
        EXPECT_EQ(loaded.m_text, "int a = 1;");
        EXPECT_EQ(Utf8(loaded.m_joinedText), c.joined);
        EXPECT_FALSE(loaded.m_compiled);
        // Loading must use up the record exactly. Skipping the joined text of version 4 would
        // leave bytes behind.
        EXPECT_EQ(reader.GetRemaining(), 0u);
    }
}

} // namespace
} // namespace programlistings
