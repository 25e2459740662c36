// The parser's lexer and the scanning lexer: token codes, values, the literal
// pool, the classification of names, the lexer's errors and the offsets the
// scanning lexer records.
#include <climits>
#include <vector>

#include "LanguageTest.h"
#include "kinds/KindRegistry.h"
#include "language/BuiltinTable.h"
#include "language/CompError.h"
#include "language/TokenCodes.h"

namespace langtest {
namespace {

// Runs either lexer over a source and turns the outcome into plain codes that a table can hold.
// The parser and its tables belong to the fixture, so literals read by one call stay pooled for
// later calls in the same test.
class LexerTest : public ParserTest {
protected:
    // The codes read up to and including the end token; a compile error
    // ends the list with its message id, negated.
    std::vector<int> Tokens(const CString& source, bool scanning)
    {
        std::vector<int> codes;
        // EXPECT is used since ASSERT needs a function returning void. Reset follows each attach
        // because the parser judges a token by the one before it, and a second run must not start
        // from the last token of the first.
        EXPECT_TRUE(parser.AttachSource(source));
        parser.Reset();
        try {
            // The limit stops a lexer that does not reach the end from hanging the test; its list
            // then lacks the final 21 and the comparison fails.
            for (int i = 0; i < 1000; ++i) {
                const int code = scanning ? parser.NextToken() : parser.GetToken();
                codes.push_back(code);
                if (code == tokEnd)
                    break;
            }
        } catch (const CompError& e) {
            // The minus sign keeps message ids apart from token codes: an unclosed comment after a
            // name gives 3, -876. Codes read before the error stay in the list.
            codes.push_back(-e.m_messageId);
        }
        return codes;
    }
    // A plain char pointer ends at its first NUL, so a source containing one must go through the
    // CString overload.
    std::vector<int> Tokens(const char* source, bool scanning) { return Tokens(CString::FromBytes(source), scanning); }

    // The error GetToken raises while reading source to its end.
    CompError LexerError(const char* source)
    {
        EXPECT_TRUE(parser.AttachSource(CString::FromBytes(source)));
        parser.Reset();
        try {
            while (parser.GetToken() != tokEnd) {
            }
        } catch (const CompError& e) {
            return e;
        }
        // Reached when the whole source was read without an error. The failure is recorded and an
        // error with id 0 is returned, so the caller's comparisons fail too instead of the test
        // ending abruptly.
        ADD_FAILURE() << "no error for " << source;
        return CompError(nullptr, 0, 0);
    }
};

// Both lists include the closing 21. A negative last entry in the parser list is a message id and
// stands in place of the end token.
struct TokenCase {
    const char* source;
    std::vector<int> parser;  // GetToken
    std::vector<int> scanner; // NextToken
};

class TokenCodesTest : public LexerTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(TokenCodesTest, BothLexersReadTheirCodes)
{
    const TokenCase& c = GetParam();
    EXPECT_EQ(Tokens(c.source, false), c.parser) << c.source;
    EXPECT_EQ(Tokens(c.source, true), c.scanner) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TokenCodesTest,
    ::testing::Values(
        TokenCase{"a + b", {3, 9, 3, 21}, {3, 9, 3, 21}},
        TokenCase{"+-*/^%", {9, 10, 12, 13, 14, 47, 21}, {9, 10, 12, 13, 14, 47, 21}},
        TokenCase{"{ } ( ) ,", {27, 28, 15, 16, 2, 21}, {27, 28, 15, 16, 2, 21}},
        TokenCase{"== = <= < >= > !=", {30, 18, 26, 24, 25, 23, 31, 21}, {30, 18, 26, 24, 25, 23, 31, 21}},
        // ':' is a comma for the parser, a code of its own for the scanner.
        TokenCase{"x:y", {3, 2, 3, 21}, {3, 203, 3, 21}},
        // A tab and line breaks are white space for the parser only.
        TokenCase{"a\tb\n", {3, 3, 21}, {3, 22, 3, 22, 21}},
        TokenCase{"\r\v\f", {21}, {22, 22, 22, 21}},
        // Comments and directives vanish for the parser.
        TokenCase{"/* c */ a // line\nb", {3, 3, 21}, {202, 3, 202, 3, 21}},
        TokenCase{"# include <file.txt> x", {3, 21}, {201, 3, 21}},
        TokenCase{"#never closed\ny", {3, 21}, {201, 3, 21}},
        TokenCase{"#swallows the rest", {21}, {201, 21}},
        TokenCase{"/**/x/*/*/", {3, 21}, {202, 3, 202, 21}},
        // An unclosed comment is a ';' for the scanner.
        TokenCase{"a /* open", {3, -876}, {3, 17, 21}},
        // Literals.
        TokenCase{"\"s t\" 12 .5 5. 1.2.3", {46, 37, 1, 1, 1, 21}, {46, 37, 1, 1, 1, 21}},
        TokenCase{"\"unclosed", {46, 21}, {46, 21}},
        // Names by table.
        TokenCase{"int cos ( Pnt pi kCircle foo _", {19, 8, 15, 36, 20, 45, 3, -818},
                  {19, 8, 15, 36, 20, 45, 3, 22, 21}},
        // What the parser refuses, the scanner reads.
        TokenCase{"2.5(", {1, -816}, {1, 15, 21}}, TokenCase{"( ;", {15, -816}, {15, 17, 21}},
        TokenCase{"a ! b", {3, -818}, {3, 22, 3, 21}}, TokenCase{"x \xE9", {3, -818}, {3, 22, 21}}));

TEST_F(LexerTest, ANulByteEndsTheText)
{
    // The length is passed explicitly; without it the constructor would see just "a" and the
    // lexers would not meet the NUL.
    const CString source("a\0b", 3);
    EXPECT_EQ(Tokens(source, false), (std::vector<int>{3, 21}));
    EXPECT_EQ(Tokens(source, true), (std::vector<int>{3, 21}));
}

TEST_F(LexerTest, RealsReadTheirLongestNumberAndIntegersTheirDigits)
{
    // "1.2.3" is one token whose last name is the full spelling, yet its value stops at the second
    // point, 1.2. A token without a readable number, such as "." or "..5", is 0, and an integer
    // too large for int becomes INT_MAX.
    const struct {
        const char* source;
        int code;
        double value;
    } cases[] = {{".5", tokReal, 0.5},     {"5.", tokReal, 5.0},    {"1.2.3", tokReal, 1.2}, {".", tokReal, 0.0},
                 {"..5", tokReal, 0.0},    {"007", tokInteger, 7},  {"99999999999", tokInteger, INT_MAX},
                 {"0.25", tokReal, 0.25}};
    for (const auto& c : cases) {
        ASSERT_TRUE(parser.AttachSource(CString::FromBytes(c.source)));
        parser.Reset();
        ASSERT_EQ(parser.GetToken(), c.code) << c.source;
        EXPECT_EQ(parser.GetLastName(), CString(c.source));
        // For a literal, m_tokenValue is its index in the constant pool, not the number itself.
        const CVnt& v = tables.m_constants[parser.m_tokenValue];
        EXPECT_EQ(v.GetType(), c.code == tokReal ? vntDouble : vntInt);
        // GetReal is used for integer entries as well, so one column of doubles serves both types.
        EXPECT_DOUBLE_EQ(v.GetReal(), c.value) << c.source;
        EXPECT_EQ(parser.GetToken(), tokEnd) << c.source;
    }
}

TEST_F(LexerTest, NumbersArePooledByValueAndStringsEachGetAnEntry)
{
    ASSERT_TRUE(parser.AttachSource(CString("3 2.0 3 2.0 2 \"a\" \"a\" 2.00")));
    parser.Reset();
    std::vector<int> values;
    while (parser.GetToken() != tokEnd)
        values.push_back(parser.m_tokenValue);
    // The integer 3 takes entry 0 and the real 2.0 entry 1, and both are found again. The integer
    // 2 gets its own entry 2, as the type counts too. The two "a" strings take 3 and 4, and 2.00
    // returns to entry 1 because its value matches, not its spelling.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 0, 1, 2, 3, 4, 1}));
    ASSERT_EQ(tables.m_constants.GetCount(), 5);
    EXPECT_EQ(*tables.m_constants[3].GetString(), CString("a"));
    EXPECT_EQ(parser.GetLastName(), CString("2.00"));
}

TEST_F(LexerTest, TheScannerPoolsLiteralsToo)
{
    Tokens("1 1 \"x\"", true);
    // The repeated 1 shares an entry and the string adds the second.
    EXPECT_EQ(tables.m_constants.GetCount(), 2);
}

TEST_F(LexerTest, StringLiteralsHaveNoEscapesAndMaySpanLines)
{
    // After C++ has read this literal, the source holds a backslash, the letter n and a real line
    // break. All three must come back unchanged, without the quotes.
    ASSERT_TRUE(parser.AttachSource(CString("\"a\\n\nb\"")));
    parser.Reset();
    ASSERT_EQ(parser.GetToken(), tokString);
    EXPECT_EQ(parser.GetLastName(), CString("a\\n\nb"));
}

TEST_F(LexerTest, NamesAreClassifiedInTheirOrder)
{
    // Parameters come before locals, locals before user functions and
    // globals; no table shadows a built-in.
    parser.m_params.FindOrAdd("x");
    // The names overlap on purpose: y is entry 1 of the locals but entry 0 of the globals, so the
    // value tells which table answered. x has index 0 in both of its tables, so there the token
    // code makes the difference.
    parser.m_locals.FindOrAdd("x");
    parser.m_locals.FindOrAdd("y");
    parser.m_locals.FindOrAdd("Pnt");
    tables.m_variables.FindOrAdd("y");
    tables.m_variables.FindOrAdd("z");
    EXPECT_EQ(parser.ClassifyName("x"), tokParam);
    EXPECT_EQ(parser.m_tokenValue, 0);
    EXPECT_EQ(parser.ClassifyName("y"), tokLocal);
    EXPECT_EQ(parser.m_tokenValue, 1);
    EXPECT_EQ(parser.ClassifyName("z"), tokGlobal);
    EXPECT_EQ(parser.m_tokenValue, 1);
    EXPECT_EQ(parser.ClassifyName("Pnt"), tokBuiltin);
    EXPECT_EQ(parser.ClassifyName("sqrt"), tokMath);
    EXPECT_EQ(parser.m_tokenValue, 8);
    EXPECT_EQ(parser.ClassifyName("while"), tokReserved);
    // What m_tokenValue holds depends on the class: an index for parameters, locals and globals,
    // the keyword code for reserved words, the kind for kind names.
    EXPECT_EQ(parser.m_tokenValue, kwWhile);
    EXPECT_EQ(parser.ClassifyName("epsilon"), tokConstant);
    EXPECT_EQ(parser.m_tokenValue, 5);
    EXPECT_EQ(parser.ClassifyName("kCircle"), tokKindName);
    EXPECT_EQ(parser.m_tokenValue, GetKindFromName("kCircle"));
    // Exact and case-sensitive.
    EXPECT_EQ(parser.ClassifyName("Cos"), tokNewName);
    EXPECT_EQ(parser.m_tokenValue, -1);
}

TEST_F(LexerTest, UserFunctionsAreKnownAfterTheirDefinitionWithTheirResultType)
{
    ASSERT_TRUE(Compile("point f( double t ) { return Pnt( t, t ); }"));
    EXPECT_EQ(parser.ClassifyName("f"), tokCall);
    EXPECT_EQ(parser.m_tokenValue, 0);
    // Classifying a user function also stores its result type in m_calleeType, here the point type
    // declared in the source.
    EXPECT_EQ(parser.m_calleeType, vntPoint);
}

// token and lastName describe the state before the offending token, which need not be the same
// token: in "( a ) b" the token before b is the parenthesis, while the last name is still "a".
struct LexerErrorCase {
    const char* source;
    int id;
    int token; // the token read before
    const char* lastName;
};

class LexerErrorTest : public LexerTest, public ::testing::WithParamInterface<LexerErrorCase> {};

TEST_P(LexerErrorTest, CarriesThePreviousToken)
{
    const LexerErrorCase& c = GetParam();
    const CompError e = LexerError(c.source);
    EXPECT_EQ(e.m_messageId, c.id) << c.source;
    EXPECT_EQ(e.m_token, c.token) << c.source;
    // The name is read from the parser after the throw, so this also checks that the refused token
    // did not replace it.
    EXPECT_EQ(parser.GetLastName(), CString(c.lastName)) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LexerErrorTest,
    ::testing::Values(LexerErrorCase{"2.5(", 816, tokReal, "2.5"}, LexerErrorCase{"f ( ;", 816, tokLeftParen, "f"},
                      LexerErrorCase{"2.5 x", 817, tokReal, "2.5"}, LexerErrorCase{"sin x", 817, tokMath, "sin"},
                      LexerErrorCase{"( a ) b", 817, tokRightParen, "a"},
                      LexerErrorCase{"a @", 818, tokNewName, "a"}, LexerErrorCase{"a ! b", 818, tokNewName, "a"},
                      LexerErrorCase{"\xE9", 818, tokStart, ""}, LexerErrorCase{"/* never closed", 876, tokStart, ""},
                      LexerErrorCase{"a /* open *", 876, tokNewName, "a"}));

TEST_F(LexerTest, AnIntegerBeforeAParenthesisAndANameAfterALocalAreFine)
{
    // The counterpart "2.5(" raises 816: a real may not stand before a parenthesis, an integer
    // may.
    EXPECT_EQ(Tokens("2(", false), (std::vector<int>{37, 15, 21}));
    parser.m_locals.FindOrAdd("v");
    EXPECT_EQ(Tokens("v w", false), (std::vector<int>{29, 3, 21}));
}

TEST_F(LexerTest, ANameAfterAGlobalIsAMissingOperator)
{
    tables.m_variables.FindOrAdd("g");
    ASSERT_TRUE(parser.AttachSource(CString("g w")));
    EXPECT_EQ(parser.GetToken(), tokGlobal);
    // Unlike the local in "v w", a global may not be followed by a name. The first read must
    // succeed, since the error belongs to the second token.
    EXPECT_THROW(parser.GetToken(), CompError);
}

TEST_F(LexerTest, TheScannerRecordsWhereNamesLiteralsDirectivesAndCommentsLie)
{
    const CString source("  abc \"s t\" 12.5 #d>x /*c*/ //l\nq (");
    ASSERT_TRUE(parser.AttachSource(source));
    parser.Reset();
    struct Span {
        int code;
        int start;
        int end;
    };
    // Offsets count from 0 and the end is one past the last character: abc fills 2 to 4 and gives
    // 2, 5. A string includes its quotes, and a line comment includes its line break, so "//l"
    // ends at 32, exactly where q starts.
    const Span spans[] = {{3, 2, 5},  {46, 6, 11}, {1, 12, 16},  {201, 17, 20}, {3, 20, 21},
                          {202, 22, 27}, {202, 28, 32}, {3, 32, 33}};
    for (const Span& s : spans) {
        EXPECT_EQ(parser.NextToken(), s.code);
        EXPECT_EQ(parser.m_tokenStart, s.start) << s.code;
        EXPECT_EQ(parser.m_tokenEnd, s.end) << s.code;
    }
    // Other tokens leave the offsets where they were.
    EXPECT_EQ(parser.NextToken(), tokLeftParen);
    // The parenthesis lies at 34, but the start is still that of q.
    EXPECT_EQ(parser.m_tokenStart, 32);
    EXPECT_EQ(parser.NextToken(), tokEnd);
}

TEST_F(LexerTest, TheScannerReadsGreekBytesAsBadCharacters)
{
    // Windows-1253 bytes of a Greek word: outside the language, one by one.
    const CString greek("αβ x");
    // Four bytes prove one byte per Greek letter; in UTF-8 the text would have six and x would not
    // start at 3.
    ASSERT_EQ(greek.GetLength(), 4);
    ASSERT_TRUE(parser.AttachSource(greek));
    parser.Reset();
    EXPECT_EQ(parser.NextToken(), tokBadChar);
    EXPECT_EQ(parser.NextToken(), tokBadChar);
    EXPECT_EQ(parser.NextToken(), tokNewName);
    EXPECT_EQ(parser.m_tokenStart, 3);
}

TEST_F(LexerTest, ReadAheadTakesAtMost25CharactersAndStopsAtTheEnd)
{
    ASSERT_TRUE(parser.AttachSource(CString("a 123456789012345678901234567890")));
    parser.GetToken();
    CString ahead;
    parser.ReadAhead(ahead);
    EXPECT_EQ(parser.m_errorOffset, 1);
    // Reading a leaves the position at 1, so the 25 characters are the blank and 24 digits.
    EXPECT_EQ(ahead, CString(" 123456789012345678901234"));
    while (parser.GetToken() != tokEnd) {
    }
    parser.ReadAhead(ahead);
    // At the end the offset equals the length of the text: two characters and thirty digits.
    EXPECT_EQ(parser.m_errorOffset, 32);
    EXPECT_TRUE(ahead.IsEmpty());
}

TEST_F(LexerTest, WithoutAStreamTheLexersAnswerTheEnd)
{
    // No source has been attached, and the lexers must report the end rather than read.
    EXPECT_EQ(parser.GetToken(), tokEnd);
    EXPECT_EQ(parser.NextToken(), tokEnd);
}

} // namespace
} // namespace langtest
