// Bad text of every kind ends in a clear compile error: random bytes, random
// token soups, cut programs, unclosed comments and strings, and nesting deeper
// than the parser follows. Run under the sanitizers, these also show that
// nothing reads past the text or leaks.
#include <random>
#include <string>

#include "LanguageTest.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "language/TokenCodes.h"

namespace langtest {
namespace {

// Holds the two checks that the tests on random and cut texts share. They work on the parser and
// tables of the base fixture, so each text is compiled by a parser that has already met the ones
// before it.
class RobustnessTest : public ParserTest {
protected:
    // Compiles text as a program and as an expression list and scans it;
    // every failure must have been reported as a compile error.
    void CheckHandled(const CString& source)
    {
        // Puts the bytes of the text into the message of any failure, so that a failing random
        // text can be tried again by itself.
        SCOPED_TRACE(testing::Message() << "text bytes: " << ::testing::PrintToString(source.Bytes()));
        auto& shown = kvltest::Messages().messages;
        shown.clear();
        const bool compiled = Compile(source);
        CheckOutcome(compiled, source);
        // Emptied between the two compilations, because CheckOutcome expects exactly one message
        // for the failure it looks at.
        shown.clear();
        std::unique_ptr<CNode> expression(parser.CompileExpression(source));
        CheckOutcome(expression != nullptr, source);
        joined = source;
        bool found = false;
        // The scan has to succeed on any text. What it found is not checked, since a random text
        // may or may not hold such a statement.
        EXPECT_TRUE(parser.ScanForDrawingStatements(found));
        ASSERT_TRUE(parser.AttachSource(source));
        int tokens = 0;
        while (parser.NextToken() != tokEnd)
            ++tokens;
        // Every token takes at least one character, so there can be no more tokens than the text
        // is long. A higher count would mean that the scanner gave a token without moving on.
        EXPECT_LE(tokens, source.GetLength());
        parser.CloseSource();
    }

    // Accepts three endings: the text compiled, it held nothing to compile and nothing was
    // reported, or it failed with one message that agrees with the parser's error state.
    void CheckOutcome(bool compiled, const CString& source)
    {
        const auto& shown = kvltest::Messages().messages;
        if (compiled || (parser.m_error == 0 && shown.empty()))
            return; // compiled, or held nothing to compile
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].style, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(LastErrorText, shown[0].text);
        EXPECT_EQ(parser.m_error, 1);
        EXPECT_GE(parser.m_errorOffset, 0);
        // The length itself is allowed, as an error may lie at the very end of the text, for
        // example when a closing bracket is missing.
        EXPECT_LE(parser.m_errorOffset, source.GetLength());
        const std::string text = Utf8(shown[0].text);
        // A report comes in one of two forms, either with a line on the last symbol read or
        // opening with the compile error heading. Any other text means that a failure got past the
        // usual reporting.
        const bool ordinary = text.find("\nΤελευταία ανάγνωση συμβόλου: ...") != std::string::npos;
        const bool request = text.starts_with("Σφάλμα μεταγλώττισης...");
        EXPECT_TRUE(ordinary || request) << text;
    }

    // The fixed seed gives the same texts on every run with the same library. Each test has a
    // fixture of its own, so the texts do not depend on which tests ran before.
    std::mt19937 m_random{20240611u};
};

TEST_F(RobustnessTest, RandomBytes)
{
    // Length 0 is included, so the empty text is tried too.
    std::uniform_int_distribution<int> length(0, 120);
    // Drawn as int and then cast, because the standard distribution is not defined for char. The
    // range includes zero bytes in the middle of a text.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 400; ++i) {
        std::string bytes(static_cast<size_t>(length(m_random)), '\0');
        for (char& b : bytes)
            b = static_cast<char>(byte(m_random));
        CheckHandled(CString::FromBytes(bytes));
    }
}

TEST_F(RobustnessTest, RandomTokenSoups)
{
    // Mostly valid tokens, so these texts get further into the parser than random bytes do. Among
    // them are a malformed number, a stray @ and a string and a comment left open, which can
    // swallow the fragments that follow.
    static const char* const kFragments[] = {
        "int", "double", "point", "shape", "string", "matrix", "void", "list", "stage", "tool", "return", "if",
        "while", "else", "plot", "calc", "CreateTrans", "CreateTool", "RelMasters", "SetMatrixInit", "BuildList",
        "GetLastObject", "Pnt", "Create", "Clone", "sin", "pi", "true", "kPoint", "x", "y", "f", "g", "1", "2.5",
        ".5", "1.2.3", "\"s\"", "(", ")", "{", "}", ",", ":", ";", "=", "==", "!=", "<", "<=", ">", ">=", "+",
        "-", "*", "/", "%", "^", "!", "#inc>", "/* c */", "// l\n", "\t", "\n", "@", "\"open", "/* open"};
    constexpr int kFragmentCount = static_cast<int>(sizeof kFragments / sizeof kFragments[0]);
    std::uniform_int_distribution<int> fragment(0, kFragmentCount - 1);
    std::uniform_int_distribution<int> count(0, 40);
    for (int i = 0; i < 1500; ++i) {
        std::string text;
        // The space after each fragment keeps neighbours apart: < followed by = stays two tokens
        // and does not become <=.
        for (int n = count(m_random); n > 0; --n)
            text += std::string(kFragments[fragment(m_random)]) + " ";
        CheckHandled(CString::FromBytes(text));
    }
}

TEST_F(RobustnessTest, EveryCutOfAValidProgram)
{
    const std::string program =
        "double a = 1, b = 2.5; point T( point z ) { return z; } int S( point z ) { return 0; }\n"
        "double g( double x ) { return x * x + sin( x ) ^ 2; }\n"
        "void s( ) { shape p; list l; matrix m; p = Create( kPoint ); l = BuildList( 1, 2 );\n"
        "  m = SetMatrixInit( 1, 1, 1.0 ); if ( a < b ) { calc( a ); } while ( a ) { return; }\n"
        "  plot( g, 100, -5.1, 5.33 ); CreateTrans( T, S ); /* done */ return; }";
    // The whole text must compile first; otherwise the cuts would fail for a reason other than the
    // cut. A cut may still compile, such as the one just after the first semicolon, and
    // CheckOutcome accepts that.
    ASSERT_TRUE(Compile(CString::FromBytes(program))) << Shown();
    // The program is plain ASCII, so a cut at any byte falls between two characters.
    for (size_t cut = 0; cut < program.size(); ++cut)
        CheckHandled(CString::FromBytes(program.substr(0, cut)));
}

TEST_F(RobustnessTest, UnclosedCommentsAndStrings)
{
    const CString comment("double a = 1; /* never closed");
    EXPECT_FALSE(Compile(comment));
    // The open comment takes the rest of the text, so the semicolon is the last token read and the
    // error lies at the end of the text.
    EXPECT_EQ(LastErrorText, OrdinaryReport(876, tokSemicolon, "1", comment, comment.GetLength()));
    EXPECT_FALSE(Compile("string s = \"never closed;"));
    EXPECT_EQ(LastErrorText, OrdinaryReport(875, tokEnd, "never closed;", "", 0));
    // A directive swallows the rest of its line, or of the text.
    EXPECT_FALSE(Compile("double a = #never closed"));
    // Here the semicolon stands before the directive, so the declaration is complete. In the text
    // above, the directive swallows the value.
    EXPECT_TRUE(Compile("double a = 1; #never closed"));
    EXPECT_TRUE(Compile("double a = 1; // last line"));
}

struct NestingCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    std::string (*make)(int depth);
};

// Gives an empty text for n = 0. n must not be negative, as the size reserved would then turn into
// a huge unsigned number.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Each kind closes what it opens, so the text is valid at any depth and only the depth can make it
// fail. Depth 2 of the first kind is double a = ((1));
const NestingCase kNestings[] = {
    {"parentheses", [](int d) { return "double a = " + Repeat("(", d) + "1" + Repeat(")", d) + ";"; }},
    {"unary minus", [](int d) { return "double a = " + Repeat("-", d) + "1;"; }},
    {"parenthesised sums", [](int d) { return "double a = " + Repeat("( 1 + ", d) + "1" + Repeat(" )", d) + ";"; }},
    {"math functions", [](int d) { return "double a = " + Repeat("sin(", d) + "1" + Repeat(")", d) + ";"; }},
    {"lists", [](int d) { return "list a = " + Repeat("BuildList(", d) + "1" + Repeat(")", d) + ";"; }},
    {"conditions", [](int d) {
         return "int f( ) { " + Repeat("if ( 1 < 2 ) { ", d) + "return 1; " + Repeat("} ", d) + "return 0; }";
     }},
    {"loops", [](int d) {
         return "int f( ) { " + Repeat("while ( 1 ) { ", d) + "return 1; " + Repeat("} ", d) + "return 0; }";
     }},
};

TEST_F(RobustnessTest, DeepNestingFailsClearly)
{
    for (const NestingCase& c : kNestings) {
        SCOPED_TRACE(c.name);
        // Each kind must report just one message, so those of the kind before are dropped.
        kvltest::Messages().Clear();
        EXPECT_FALSE(Compile(CString::FromBytes(c.make(100000))));
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        EXPECT_TRUE(Utf8(LastErrorText).starts_with("Υπερβολικά βαθιά εμφώλευση")) << Utf8(LastErrorText);
    }
}

TEST_F(RobustnessTest, TheDeepestNestingCompilesAndOneLevelMoreFails)
{
    for (const NestingCase& c : kNestings) {
        SCOPED_TRACE(c.name);
        // The deepest text that compiles, by bisection.
        int good = 1;
        // Throughout the bisection good compiles and bad does not; the two asserts below establish
        // this before the loop relies on it.
        int bad = 2 * CParser::kMaxNesting;
        ASSERT_TRUE(Compile(CString::FromBytes(c.make(good)))) << Shown();
        ASSERT_FALSE(Compile(CString::FromBytes(c.make(bad))));
        // Halves the gap until the two depths are neighbours. With good at 1 and bad at 9 it tries
        // 5 first and goes on in the half that still holds the boundary.
        while (bad - good > 1) {
            const int middle = (good + bad) / 2;
            (Compile(CString::FromBytes(c.make(middle))) ? good : bad) = middle;
        }
        // One level in the text may cost the parser several of its own levels, so the depth
        // reached may be below its limit, but not below a quarter of it.
        EXPECT_GE(good, CParser::kMaxNesting / 4);
        kvltest::Messages().Clear();
        // Compiled again because the last text the bisection tried may have been one that
        // compiled.
        EXPECT_FALSE(Compile(CString::FromBytes(c.make(bad))));
        EXPECT_TRUE(Utf8(LastErrorText).starts_with("Υπερβολικά βαθιά εμφώλευση")) << Utf8(LastErrorText);
    }
}

// Operators of one expression follow each other; they nest nothing.
TEST_F(RobustnessTest, LongChainsOfOperatorsAreNoNesting)
{
    const struct {
        const char* name;
        std::string (*make)(int terms);
        // Each text has n terms, the first one and n - 1 repeats. So the difference is 100000 -
        // 99999 = 1, and the sum of products is 100000 * 6 = 600000.
        double value; // of 100,000 terms
    } chains[] = {
        {"sum", [](int n) { return "1" + Repeat(" + 1", n - 1); }, 100000},
        {"difference", [](int n) { return "100000" + Repeat(" - 1", n - 1); }, 1},
        {"product", [](int n) { return "1.0" + Repeat(" * 1.0", n - 1); }, 1},
        {"sum of products", [](int n) { return "2 * 3" + Repeat(" + 2 * 3", n - 1); }, 600000},
        {"product of sums", [](int n) { return "1.0" + Repeat(" * ( 1.0 + 0.0 )", n - 1); }, 1},
    };
    for (const auto& c : chains) {
        SCOPED_TRACE(c.name);
        for (const int terms : {1000, 100000}) {
            kvltest::Messages().Clear();
            EXPECT_TRUE(Compile(CString::FromBytes("double a = " + c.make(terms) + ";"))) << Shown();
        }
        CVec<CVnt> values;
        // Evaluated as well as compiled, so the long chain is also run and its result checked.
        ASSERT_TRUE(EvaluateExpression(CString::FromBytes(c.make(100000)), values)) << Utf8(LastErrorText);
        ASSERT_EQ(values.GetCount(), 1);
        EXPECT_DOUBLE_EQ(values[0].GetReal(), c.value);
    }
    EXPECT_TRUE(Compile(CString::FromBytes("int f( ) { if ( 1" + Repeat(" + 1", 50000) + " > 2 ) { return 1; } return 0; }")))
        << Shown();
}

TEST_F(RobustnessTest, LongSequencesAndListsAreNoNesting)
{
    constexpr int kCount = 50000;
    EXPECT_TRUE(Compile(CString::FromBytes("int f( ) { int a; " + Repeat("a = 1; ", kCount) + "return a; }")))
        << Shown();
    EXPECT_TRUE(Compile(CString::FromBytes("list l = BuildList( 0" + Repeat(", 1", kCount) + " );"))) << Shown();
    // The copy is owned here and freed at the end of the test, so cloning and deleting are tried
    // on the long list too. Its 50001 elements are parted by 50000 commas.
    std::unique_ptr<CNode> copy(tables.m_nodes[0]->Clone());
    EXPECT_EQ(copy->m_right->m_left->CountCommas(), kCount);
    std::string program;
    // The values 0.5, 1.5 and so on all differ, so 2000 constants are expected whether or not
    // equal ones would share an entry.
    for (int i = 0; i < 2000; ++i)
        program += "double v" + std::to_string(i) + " = " + std::to_string(i) + ".5;\n";
    EXPECT_TRUE(Compile(CString::FromBytes(program)));
    EXPECT_EQ(tables.m_variables.GetCount(), 2000);
    EXPECT_EQ(tables.m_constants.GetCount(), 2000);
}

} // namespace
} // namespace langtest
