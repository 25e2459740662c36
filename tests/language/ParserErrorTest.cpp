// Programs that do not compile: the error each one raises, with the token
// current at that moment.
#include "LanguageTest.h"
#include "language/LastError.h"
#include "language/TokenCodes.h"

namespace langtest {
namespace {

// Each case compiles a text that must be refused and compares the one message shown with a report
// built from the case's number and token and from the parser's own last name and error offset. The
// cases are grouped in tables by area of the language and share one test body, in which a flag
// chooses between compiling a program and compiling an expression list. The two tests at the end
// use no table: one looks at what a failed compile leaves behind, the other at texts that fail
// without raising an error.
struct ErrorCase {
    const char* source;
    int id;         // the message, or for a request error the token expected
    int token;      // the token current when the error was raised
    // Decides how id is read. When false, id goes to OrdinaryReport as a message number; when
    // true, it goes to RequestReport as a token code. A case with a token such as tokNewName in
    // second place must therefore set it.
    bool request = false;
    // Stands after request in the initialiser, so an expression case has to write out both flags,
    // as in "1 2", 889, tokInteger, false, true.
    bool expression = false; // compiled as an expression list
};

// GoogleTest prints a parameter through this operator, so a failing case shows its program text
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.source; }

class ParserErrorTest : public ParserTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ParserErrorTest, ReportsTheError)
{
    const ErrorCase& c = GetParam();
    const CString source(c.source);
    // The two entry points report failure differently: a null tree from CompileExpression, false
    // from Compile.
    if (c.expression)
        EXPECT_EQ(parser.CompileExpression(source), nullptr);
    else
        EXPECT_FALSE(Compile(source));
    // One mistake must give exactly one message. The assertion stops the case otherwise, since the
    // text compared below is only that of the last message.
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    // Name and offset are read from the parser after the failure, so a case fixes the number and
    // the token but not the position. Only the bound at the end of the test limits the offset.
    const CString expected = c.request
                                 ? RequestReport(c.id, c.token, parser.GetLastName(), source, parser.m_errorOffset)
                                 : OrdinaryReport(c.id, c.token, parser.GetLastName(), source, parser.m_errorOffset);
    EXPECT_EQ(Utf8(kvltest::Messages().LastText()), Utf8(expected));
    EXPECT_EQ(LastErrorText, kvltest::Messages().LastText());
    // Equality is allowed because an error may be raised at the very end of the text, as with a
    // missing closing brace.
    EXPECT_LE(parser.m_errorOffset, source.GetLength());
}

// The type word decides how far a declaration gets: shape, stage and tool already fail at '=',
// while double passes it. A name in use no longer arrives as tokNewName: the second a in "double a
// = 1; double a = 2;" is tokGlobal and pi is tokConstant, so both fail as requests for a new name.
INSTANTIATE_TEST_SUITE_P(
    TopLevel, ParserErrorTest,
    ::testing::Values(
        ErrorCase{"x = 1;", 833, tokNewName}, ErrorCase{"int a = 1; 5", 833, tokInteger},
        ErrorCase{"shape s = 1;", 874, tokAssign}, ErrorCase{"stage s = 1;", 874, tokAssign},
        ErrorCase{"tool t = 1;", 874, tokAssign}, ErrorCase{"double f x", 843, tokNewName},
        ErrorCase{"double f;", 843, tokSemicolon}, ErrorCase{"double a = 1 double b = 2;", 875, tokReserved},
        ErrorCase{"double a = 1, 2;", tokNewName, tokInteger, true},
        ErrorCase{"double a = 1, b 2;", tokAssign, tokInteger, true},
        ErrorCase{"double a = 1; double a = 2;", tokNewName, tokGlobal, true},
        ErrorCase{"double pi = 3;", tokNewName, tokConstant, true},
        ErrorCase{"double a = b;", 820, tokNewName}, ErrorCase{"return f( ) { return 1; }", 840, tokLeftParen},
        ErrorCase{"stage f( ) { return 1; }", 840, tokLeftParen}));

// The token of a name tells what it is already declared as: a repeated x is tokParam, the global g
// is tokGlobal, and f inside its own body is tokCall. None of them can be declared again there. A
// body without statements gives 1009, one with statements but no return 1011, and a declaration
// after the first statement 1008.
INSTANTIATE_TEST_SUITE_P(
    Definitions, ParserErrorTest,
    ::testing::Values(
        ErrorCase{"double f( double x ) ; return x; }", tokLeftBrace, tokSemicolon, true},
        // A name right after ')' is a missing operator, before '{' is missed.
        ErrorCase{"double f( double x ) return x; }", 817, tokRightParen},
        ErrorCase{"double f( double x, double x ) { return x; }", tokNewName, tokParam, true},
        ErrorCase{"double g = 1; double f( double g ) { return g; }", tokNewName, tokGlobal, true},
        ErrorCase{"double f( x ) { return 1; }", tokReserved, tokNewName, true},
        ErrorCase{"double f( double x { return x; }", 819, tokLeftBrace},
        ErrorCase{"double f( ) { }", 1009, tokRightBrace},
        ErrorCase{"double f( ) { double a; }", 1009, tokRightBrace},
        ErrorCase{"double f( ) { double a; a = 1.0; }", 1011, tokRightBrace},
        ErrorCase{"double f( ) { double a; a = 1.0; double b; return a; }", 1008, tokReserved},
        // A local declaration ends with ';' (an initialiser is no part of it).
        ErrorCase{"double h( double x ) { double a = 1.0; return x; }", 875, tokAssign},
        ErrorCase{"int f( ) { shape p p = Create( kPoint ); return 1; }", 875, tokLocal},
        ErrorCase{"int f( ) { double a, b return 1; }", 875, tokReserved},
        ErrorCase{"int f( ) { double a }", 875, tokRightBrace},
        ErrorCase{"double f( double x ) { double x; return x; }", tokNewName, tokParam, true},
        ErrorCase{"double f( ) { double f; return 1.0; }", tokNewName, tokCall, true},
        ErrorCase{"double f( ) { return 1.0; ", 1006, tokEnd}));

// An assignment's types are compared only after its right side has been read, so 1026 is reported
// at the ';' and not at the value. The two void cases mirror each other: assigning the result of a
// void function gives 1026, while calling a double function as a statement gives 1022, with the
// call still current.
INSTANTIATE_TEST_SUITE_P(
    Statements, ParserErrorTest,
    ::testing::Values(
        ErrorCase{"double f( ) { double a; a = Pnt( 1.0, 2.0 ); return a; }", 1026, tokSemicolon},
        ErrorCase{"double f( ) { point p; p = 1.0; return 1.0; }", 1026, tokSemicolon},
        ErrorCase{"double f( ) { double d; d = SetMatrixInit( 1, 1, 1.0 ); return d; }", 1026, tokSemicolon},
        ErrorCase{"double f( ) { double a; a = 1 return a; }", 875, tokReserved},
        // A name right after a real literal is a missing operator, unless
        // it begins a statement: then the ';' before it is missing.
        ErrorCase{"double f( ) { double a; a = 1.0 b; return a; }", 817, tokReal},
        ErrorCase{"double f( ) { double a; a = 1.0 return a; }", 875, tokReserved},
        ErrorCase{"void f( ) { return; } double g( ) { double a; a = f( ); return a; }", 1026, tokSemicolon},
        ErrorCase{"double f( ) { return 1.0; } void g( ) { f( ); return; }", 1022, tokCall},
        // Parameters cannot be assigned: the statement yields nothing.
        ErrorCase{"double f( double x ) { x = 1.0; return x; }", 1006, tokParam},
        // else, void and the obsolete word start no statement.
        ErrorCase{"double f( ) { else; return 1.0; }", 1006, tokReserved},
        ErrorCase{"double f( ) { GetListElmObsolete; return 1.0; }", 1006, tokReserved},
        // A semicolon after an if block ends the statements.
        ErrorCase{"int f( ) { if ( 1 < 2 ) { return 1; }; return 0; }", 1006, tokSemicolon},
        ErrorCase{"int f( ) { if ( 1 < 2 ) { return 1; return 0; }", 1006, tokEnd},
        ErrorCase{"double f( ) { RelMasters( 1 ; return 1.0; }", 819, tokSemicolon},
        ErrorCase{"double f( ) { RelMasters 1 ); return 1.0; }", tokLeftParen, tokInteger, true},
        ErrorCase{"double f( ) { if ( 1 < 2 ) ( return 1.0; } return 0.0; }", tokLeftBrace, tokLeftParen, true},
        ErrorCase{"double f( ) { if ( 1 < 2 ) return 1.0; } return 0.0; }", 817, tokRightParen},
        // Two '^' in a row: the second one stands where the ';' belongs.
        ErrorCase{"int t( ) { return 2 ^ 3 ^ 2; }", 875, tokPower},
        // A lone '!'.
        ErrorCase{"double f( double x ) { if ( ! x ) { return 1.0; } return 0.0; }", 818, tokLeftParen}));

// In "2.0 * 1 % 2" the left operand of '%' is the product 2.0 * 1, which is real, so the case
// fails although 1 and 2 are integers. Arguments of a program's own function must match the
// declared types: q( 1, 2.0 ) is refused because 1 is an int where a double is declared.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ParserErrorTest,
    ::testing::Values(
        ErrorCase{"int m( ) { return 1 % 2.0; }", 1032, tokSemicolon},
        ErrorCase{"int m( ) { return 2.0 * 1 % 2; }", 1032, tokSemicolon},
        ErrorCase{"double f( ) { return -\"s\"; }", 1023, tokSemicolon},
        ErrorCase{"double f( ) { return sin( \"s\" ); }", 1024, tokSemicolon},
        ErrorCase{"double f( ) { return Pnt( 1, 2 ); }", 1024, tokSemicolon},
        ErrorCase{"double f( ) { return Distance( Pnt( 1.0, 2.0 ) ); }", 1024, tokSemicolon},
        ErrorCase{"double q( double x, double y ) { return x; } double w = q( 1, 2.0 );", 1024, tokRightParen},
        ErrorCase{"double q( double x, double y ) { return x; } double w = q( 1.0 );", 1024, tokRightParen},
        ErrorCase{"double f( ) { return ( 1.0; }", 819, tokSemicolon},
        ErrorCase{"double f( ) { return int; }", 820, tokReserved},
        ErrorCase{"double f( ) { return ); }", 820, tokRightParen},
        ErrorCase{"double f( ) { return y; }", 820, tokNewName},
        ErrorCase{"1 2", 889, tokInteger, false, true}, ErrorCase{"1;", 889, tokSemicolon, false, true},
        // Relational operators exist only in conditions.
        ErrorCase{"1 < 2", 889, tokLess, false, true},
        ErrorCase{"double f( ) { double a; a = 1 < 2; return a; }", 875, tokLess},
        ErrorCase{"", 820, tokEnd, false, true}));

// plot takes a declared function and then three numbers. Too few of them give 1012 and a wrong
// type gives 1027. A function of the wrong shape, such as one with two parameters or an int
// result, gives 1013, and these cases expect -1 in place of a token code.
INSTANTIATE_TEST_SUITE_P(
    Drawing, ParserErrorTest,
    ::testing::Values(
        ErrorCase{"void p( ) { plot( q, 100, 0, 1 ); return; }", tokCall, tokNewName, true},
        ErrorCase{"double f( double x ) { return x; } void p( ) { plot( f, 100, 0 ); return; }", 1012, tokRightParen},
        ErrorCase{"double f( double x ) { return x; } void p( ) { plot( f, 100 ); return; }", 1012, tokRightParen},
        ErrorCase{"double f( double x ) { return x; } void p( ) { plot( f, 1.5, 0, 1 ); return; }", 1027,
                  tokRightParen},
        ErrorCase{"double f( double x ) { return x; } void p( ) { plot( f, 100, \"a\", 1 ); return; }", 1027,
                  tokRightParen},
        ErrorCase{"double f( double x, double y ) { return x; } void p( ) { plot( f, 100, 0, 1 ); return; }", 1013,
                  -1},
        ErrorCase{"int f( double x ) { return 1; } void p( ) { plot( f, 100, 0, 1 ); return; }", 1013, -1},
        ErrorCase{"point T( double z ) { return Pnt( z, z ); } void t( ) { CreateTrans( T ); return; }", 1013, -1},
        ErrorCase{"point T( point z ) { return z; } void t( ) { CreateTrans( T, T ); return; }", 1013, -1},
        ErrorCase{"void t( ) { CreateTool( u, 1 ); return; }", tokCall, tokNewName, true}));

// The good declaration in front makes the counts telling: the one node left belongs to a, so the
// broken f has left neither a node nor an entry among the functions.
TEST_F(ParserTest, AFailedDefinitionLeavesNoHalfMadeFunction)
{
    EXPECT_FALSE(Compile("double a = 1; double f( double x { return x; }"));
    EXPECT_EQ(tables.m_nodes.GetCount(), 1);
    EXPECT_EQ(tables.m_functions.GetCount(), 0);
}

// False from Compile does not by itself mean an error: here m_error stays 0 and no message
// appears, so a caller that needs to tell the two apart has to look at m_error.
TEST_F(ParserTest, TextWithoutDeclarationsDoesNotCompileAndShowsNothing)
{
    EXPECT_FALSE(Compile("/* only a comment */ // and another"));
    EXPECT_FALSE(Compile("   \n\t"));
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    EXPECT_EQ(parser.m_error, 0);
}

} // namespace
} // namespace langtest
