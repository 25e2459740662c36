// The reports of compile errors: their exact texts, the message box, the last
// error text, the error flag and the position.
#include "LanguageTest.h"
#include "language/CompError.h"
#include "platform/StringTable.h"
#include "language/LastError.h"
#include "language/TokenCodes.h"

namespace langtest {
namespace {

using CompErrorTest = ParserTest;

TEST_F(CompErrorTest, AnOrdinaryErrorNamesTheTokenTheLastNameAndWhatFollows)
{
    const CString source("2.5(");
    EXPECT_EQ(parser.CompileExpression(source), nullptr);
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    const auto& shown = kvltest::Messages().messages.back();
    EXPECT_EQ(shown.style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(Utf8(shown.text), "Απροσδόκητη αριστερή παρένθεση\nΤελευταία ανάγνωση συμβόλου: ...Έμβλημα αριθμού \n"
                                "Τελευταία ανάγνωση ονόματος: 2.5 \nΑναγνώστηκε πριν το κείμενο:...");
    EXPECT_EQ(LastErrorText, shown.text);
    EXPECT_EQ(parser.m_error, 1);
    EXPECT_EQ(parser.m_errorOffset, 4);
}

TEST_F(CompErrorTest, TheReadAheadShowsAtMost25CharactersAfterTheError)
{
    const CString source("double f( ) { return y; } // and then a long comment");
    EXPECT_FALSE(Compile(source));
    // The error is found right after the new name y.
    EXPECT_EQ(parser.m_errorOffset, 22);
    EXPECT_EQ(LastErrorText, OrdinaryReport(820, tokNewName, "y", source, 22));
    EXPECT_EQ(Utf8(source.Mid(22, 25)), "; } // and then a long co");
}

// A missing ';' is reported where it belongs, right after the last token of
// its statement, even when the next token is lines further on; the report
// shows one line of the text, the next one that is not blank.
TEST_F(CompErrorTest, AMissingSemicolonIsReportedAfterTheTokenItShouldFollow)
{
    const struct {
        const char* source;
        const char* after; // the error is right after this text
        const char* token; // its last token, which the error is about
        const char* ahead;
    } cases[] = {
        {"int Make( ) {\n  shape p\n\n   p = Create( kPoint ); return 1; }\nint m = Make( );", "shape p", "p",
         "p = Create( kPoint ); ret"},
        {"int Make( ) {\r\n  double a, b\r\n  a = 1.0;\r\n  return 1; }", "double a, b", "b", "a = 1.0;"},
        {"int f( ) { int a; a = 1 \n return a; }", "a = 1", "1", "return a; }"},
        {"double a = 1\ndouble b = 2;", "a = 1", "1", "double b = 2;"},
        {"double a = 1 double b = 2;", "a = 1", "1", " double b = 2;"},
        // The last statement before '}' ends with ';' too.
        {"double f( double x ) { return x*x/4 }", "x*x/4", "4", " }"},
        {"void p( ) { return }", "return", "return", " }"},
        {"int f( ) { int a; a = 1; if ( a < 2 ) { a = 2 } return a; }", "a = 2", "2", " } return a; }"},
        {"void q( ) { return; } void p( ) { q( ) }", "{ q( )", ")", " }"},
        // A name that begins a statement right after a number, a global or
        // ')': the ';' is missing, not an operator.
        {"double f( double x ) { double y; y = x*2.5 return y; }", "x*2.5", "2.5", " return y; }"},
        {"double a = 2.5 double b = 1;", "a = 2.5", "2.5", " double b = 1;"},
        {"double s = sin( 1.0 ) double t = 1;", "sin( 1.0 )", ")", " double t = 1;"},
        {"int g = 1; int f( ) { g = 2 g = 3; return g; }", "g = 2", "2", " g = 3; return g; }"},
        {"int g = 1; int f( ) { g = sin( 1.0 ) g = 2; return g; }", "sin( 1.0 )", ")", " g = 2; return g; }"},
        {"void q( ) { return; } void p( ) { q( ) q( ); return; }", "{ q( )", ")", " q( ); return; }"},
        {"double f( double x ) { return x; } void p( ) { plot( f, 10, 0.0, 1.0 ) return; }", "1.0 )", ")",
         " return; }"},
        {"/* \xe3\xf9\xed\xdf\xe1 */\tdouble a = 2.5\tdouble b = 1;", "a = 2.5", "2.5", "\tdouble b = 1;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        kvltest::Messages().Clear();
        const CString source(c.source);
        EXPECT_FALSE(Compile(source));
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        EXPECT_EQ(parser.m_errorOffset, source.Find(CString(c.after)) + CString(c.after).GetLength());
        const std::string shown = Utf8(LastErrorText);
        EXPECT_TRUE(shown.starts_with(LoadResString(875).ToUtf8())) << shown;
        EXPECT_TRUE(shown.ends_with(std::string("Αναγνώστηκε πριν το κείμενο:...") + c.ahead)) << shown;
        EXPECT_EQ(shown.find('\r'), std::string::npos) << shown;
        EXPECT_EQ(parser.m_errorTokenEnd, parser.m_errorOffset);
        EXPECT_EQ(source.Mid(parser.m_errorTokenStart, parser.m_errorTokenEnd - parser.m_errorTokenStart),
                  CString(c.token));
    }
}

// Where an operator is what is missing, the error says so: a name that
// begins no statement, or one inside parentheses, or right after the
// condition of an if.
TEST_F(CompErrorTest, ANameThatBeginsNoStatementAfterAnOperandIsAMissingOperator)
{
    const char* const sources[] = {
        "double f( double x ) { return 2.5 x; }",
        "double a = 2.5 b;",
        "double f( double x ) { return sin( 2.5 x ); }",
        "double f( double x ) { double a; a = 2.5 a + 1; return a; }",
        "double f( double x ) { double a; a = 2.5 a == 1; return a; }",
        "double g( double x ) { return x; } double f( double x ) { return 2.5 g( x ); }",
        "double f( ) { if ( 1 < 2.5 ) return 1.0; } return 0.0; }",
        "double f( double x ) return x; }",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        kvltest::Messages().Clear();
        EXPECT_FALSE(Compile(CString(source)));
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        EXPECT_TRUE(Utf8(LastErrorText).starts_with("έλλειψη διαδικού τελεστή")) << Utf8(LastErrorText);
    }
}

// The token the error is about, the one the editor selects: the token at
// which it was found, the name an operator should come before, the "/*"
// of a comment without end.
TEST_F(CompErrorTest, TheErrorIsAboutItsToken)
{
    // The token between '[' and ']'.
    const char* const marked[] = {
        "double a = [b];",
        "[x] = 1;",
        "double a = 1;\r\n[x] = 2;",
        "double a = 1 [$] 2;",
        "double a = 2.5[(] 1 );",
        "double f( double x ) { return 2.5 [xy]; }",
        "double f( double x ) { return x*x/[4] }",
        "double f( double x ) [1]; }",
        "/* \xe3\xf9\xed\xdf\xe1 */\tdouble a = [b];",
        "double a = 1;\r\n\t[/*] without end",
        "double f( ) { return 1.0; []",
    };
    for (const char* text : marked) {
        SCOPED_TRACE(text);
        std::string source(text);
        const size_t open = source.find('[');
        source.erase(open, 1);
        const size_t close = source.find(']', open);
        source.erase(close, 1);
        kvltest::Messages().Clear();
        EXPECT_FALSE(Compile(CString::FromBytes(source)));
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        EXPECT_EQ(parser.m_errorTokenStart, static_cast<int>(open));
        EXPECT_EQ(parser.m_errorTokenEnd, static_cast<int>(close));
    }
}

TEST_F(CompErrorTest, AnErrorAtTheEndShowsWhatIsLeft)
{
    const CString source("int m( ) { return 1 % 2.0; }");
    EXPECT_FALSE(Compile(source));
    EXPECT_EQ(LastErrorText, OrdinaryReport(1032, tokSemicolon, "2.0", source, source.GetLength() - 2));
    EXPECT_TRUE(Utf8(LastErrorText).ends_with("Αναγνώστηκε πριν το κείμενο:... }"));

    EXPECT_FALSE(Compile("double x = "));
    EXPECT_TRUE(Utf8(LastErrorText).ends_with("Αναγνώστηκε πριν το κείμενο:..."));
}

TEST_F(CompErrorTest, ARequestErrorNamesTheTokenRequested)
{
    const CString source("double f( double x ) 1; }");
    EXPECT_FALSE(Compile(source));
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(Utf8(kvltest::Messages().LastText()),
              "Σφάλμα μεταγλώττισης...\nΑιτούμενο σύμβολο:\n{  Έμβλημα \nΑλλά, τελευταίο αναγνωσμένο σύμβολο:\n"
              "Έμβλημα Integer  \nΤελευταίο αναγνωσμένο όνομα :\n1 \nΑναγνώστηκε πριν από το κείμενο:...; }");
    EXPECT_EQ(kvltest::Messages().messages.back().style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(LastErrorText, kvltest::Messages().LastText());
    EXPECT_EQ(parser.m_error, 1);
}

TEST_F(CompErrorTest, AnErrorWithoutTokenShowsAnEmptyTokenName)
{
    const CString source("double f( double x, double y ) { return x; } void p( ) { plot( f, 100, 0, 1 ); return; }");
    EXPECT_FALSE(Compile(source));
    EXPECT_EQ(LastErrorText, OrdinaryReport(1013, -1, "f", source, parser.m_errorOffset));
    EXPECT_NE(Utf8(LastErrorText).find("συμβόλου: ... \n"), std::string::npos);
}

TEST_F(CompErrorTest, AMessageWithoutTextLeavesTheFirstLineEmpty)
{
    ASSERT_TRUE(parser.AttachSource(CString("abc")));
    CompError error(&parser, 9999, tokStart);
    error.Report();
    EXPECT_TRUE(Utf8(error.m_text).starts_with("\nΤελευταία ανάγνωση συμβόλου: ...Έμβλημα Εκκίνησης"));
    EXPECT_EQ(LastErrorText, error.m_text);
}

TEST_F(CompErrorTest, TheErrorFlagLastsUntilTheNextReset)
{
    EXPECT_FALSE(Compile("x = 1;"));
    EXPECT_EQ(parser.m_error, 1);
    EXPECT_TRUE(Compile("int a = 1;"));
    EXPECT_EQ(parser.m_error, 0);
}

} // namespace
} // namespace langtest
