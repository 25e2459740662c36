// The reads of a text that leave the compiled tables alone: the drawing
// statement scan with its new-drawing hook, the name search, the token at a
// position, and the collection of formula parameters.
#include "LanguageTest.h"
#include "language/NewDrawingHook.h"
#include "language/TokenCodes.h"

namespace langtest {
namespace {

// Shared by the opener and the tests. SetUp sets it to 0, so each test counts only its own calls.
int s_openerCalls = 0;

// It opens nothing, but answers that it did, so a scan can be tested without a real drawing.
NewDrawingResult CountingOpener()
{
    ++s_openerCalls;
    return NewDrawingResult::Opened;
}

// SetUp binds the counting opener after the parser fixture is ready, and TearDown unbinds it so
// that it is not left for the tests that follow. Draws runs one scan and keeps two answers apart:
// that the scan succeeded, which is expected, and whether it found a drawing word, which is
// returned.
class ScanTest : public ParserTest {
protected:
    void SetUp() override
    {
        ParserTest::SetUp();
        s_openerCalls = 0;
        SetNewDrawingOpener(CountingOpener);
    }
    void TearDown() override { SetNewDrawingOpener(nullptr); }

    bool Draws(const char* source)
    {
        // The scan takes no text as an argument; the source is handed to it through joined.
        joined = CString(source);
        bool found = false;
        EXPECT_TRUE(parser.ScanForDrawingStatements(found));
        return found;
    }
};

TEST_F(ScanTest, DrawingWordsAndBuiltinsAreFound)
{
    EXPECT_TRUE(Draws("void s( ) { plot( f, 100, 0, 1 ); return; }"));
    EXPECT_TRUE(Draws("void s( ) { CreateTrans( T ); return; }"));
    EXPECT_TRUE(Draws("shape p; p = Create( kPoint );"));
    // The characters after the call, which are no valid program text, must not make the scan fail.
    EXPECT_TRUE(Draws("q = Clone( p ) $ @ \t"));
    // One call for each of the four texts.
    EXPECT_EQ(s_openerCalls, 4);
}

TEST_F(ScanTest, OtherTextsOpenNoDrawing)
{
    EXPECT_FALSE(Draws("double f( double x ) { return x * x; }"));
    // Words inside comments, strings and a #...> piece do not count.
    EXPECT_FALSE(Draws("/* plot Create */ // Clone\n\"plot\" #plot>"));
    // Only whole words match: these begin with plot or Create but are longer.
    EXPECT_FALSE(Draws("plotter Creates CreateList"));
    EXPECT_FALSE(Draws(""));
    EXPECT_EQ(s_openerCalls, 0);
}

TEST_F(ScanTest, UnboundTheHookAnswersNotAvailable)
{
    // Undoes the binding of SetUp. The scan must still report the drawing word when nobody can
    // open a drawing.
    SetNewDrawingOpener(nullptr);
    EXPECT_TRUE(Draws("void s( ) { plot( f, 100, 0, 1 ); return; }"));
    EXPECT_EQ(OpenDrawingIfNoneOpen(), NewDrawingResult::NotAvailable);
}

TEST_F(ScanTest, ReadsLeaveTheCompiledTablesAsTheyWere)
{
    ASSERT_TRUE(Compile("double a = 1; double f( double x ) { return a * x; }"));
    const std::string tree = TreeText(tables);
    // Equal text would not show that the tree had been rebuilt; the same node address does.
    const CNode* root = tables.m_nodes[1];
    int code = 0;
    int value = 0;
    CString name;

    EXPECT_FALSE(Draws("a"));
    EXPECT_EQ(parser.FindNameOffset("a", 0, "double a = 1;"), 8);
    EXPECT_EQ(parser.GetTokenAt("int b", 1, code, value, name), 1);
    // The comment has no end, so the lexer refuses the text; even then no message may be shown and
    // the tables must stay.
    parser.FindNameOffset("a", 0, "/* never closed");

    EXPECT_EQ(TreeText(tables), tree);
    EXPECT_EQ(tables.m_nodes[1], root);
    EXPECT_EQ(tables.m_functions.GetCount(), 1);
    EXPECT_EQ(tables.m_variables.GetCount(), 1);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(ScanTest, FindNameOffsetGivesThePositionAfterTheNextToken)
{
    const CString source("double a = 1; double f( double x ) { return a * x; } // a");
    EXPECT_EQ(parser.FindNameOffset("a", 0, source), 8);
    // The search starts at offset 8, just after the first a, and finds the one after return at
    // offset 44, which gives 45.
    EXPECT_EQ(parser.FindNameOffset("a", 8, source), 45);
    // The only a left stands in a comment.
    EXPECT_EQ(parser.FindNameOffset("a", 45, source), -1);
    EXPECT_EQ(parser.FindNameOffset("double", 8, source), 20);
    EXPECT_EQ(parser.FindNameOffset("f", 0, source), 22);
    EXPECT_EQ(parser.FindNameOffset("a", -1, source), -1);
    // Numbers and strings are no names.
    EXPECT_EQ(parser.FindNameOffset("1", 0, source), -1);
    // A text the lexer refuses ends the search.
    EXPECT_EQ(parser.FindNameOffset("b", 0, "a @ b"), -1);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(ScanTest, GetTokenAtCountsTheEndAsAToken)
{
    int code = 0;
    int value = 0;
    CString name;
    // Tokens are counted from 0, so double is 0 and f is 1.
    EXPECT_EQ(parser.GetTokenAt("double f( double x )", 1, code, value, name), 1);
    EXPECT_EQ(code, tokNewName);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(name, CString("f"));
    EXPECT_EQ(parser.GetTokenAt("double f", 0, code, value, name), 0);
    EXPECT_EQ(code, tokReserved);
    EXPECT_EQ(value, 1);
    // The text has two tokens, so the end is token 2, and asking for token 3 gives -1.
    EXPECT_EQ(parser.GetTokenAt("double f", 2, code, value, name), 2);
    EXPECT_EQ(code, tokEnd);
    EXPECT_EQ(parser.GetTokenAt("double f", 3, code, value, name), -1);
    EXPECT_EQ(parser.GetTokenAt("a @ b", 2, code, value, name), -1);
}

TEST_F(ScanTest, FormulaParametersAreCollectedFromNewNames)
{
    // The source must be attached before Reset and the first NextToken. The parameters are emptied
    // because the list belongs to the parser.
    ASSERT_TRUE(parser.AttachSource("a * sin( b ) + a / pi + kCircle"));
    parser.Reset();
    parser.m_params.RemoveAll();
    for (int code = parser.NextToken(); code != tokEnd; code = parser.NextToken())
        if (code == tokNewName)
            parser.FindParameter();
    parser.CloseSource();
    // a occurs twice but is kept once, and the order is that of first appearance. The names sin,
    // pi and kCircle are already known, so they are no parameters.
    ASSERT_EQ(parser.m_params.GetCount(), 2);
    EXPECT_EQ(parser.m_params[0].m_name, CString("a"));
    EXPECT_EQ(parser.m_params[1].m_name, CString("b"));
}

TEST_F(ScanTest, AFailedCompileLeavesNoParametersForTheNextExpression)
{
    // y is unknown, so the compile stops inside the function, when its parameter x has already
    // been read.
    EXPECT_FALSE(Compile("double f( double x ) { return y; }"));
    EXPECT_TRUE(parser.m_params.IsEmpty());
    // The message of the failed compile is removed so that the last text below can only come from
    // the expression.
    kvltest::Messages().Clear();
    // x is a new name again, not the parameter of the failed function.
    EXPECT_EQ(parser.CompileExpression("x"), nullptr);
    EXPECT_EQ(kvltest::Messages().LastText(), OrdinaryReport(820, tokNewName, "x", "x", 1));
}

} // namespace
} // namespace langtest
