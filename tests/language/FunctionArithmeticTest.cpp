// The arithmetic of function bodies, which the executor runs on its operands
// where they lie (arguments, local slots, constants), against the same
// expressions at the top level of a program, run on the value stack: the
// same type and the same bits for ints that wrap, ints mixed with reals,
// remainders, divisions that make rationals, points and strings, the same
// run-time errors, and the loops, locals and recursion around them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "LanguageTest.h"
#include "core/Vnt.h"
#include "language/ExecutorLimits.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "platform/CString.h"

namespace {

using langtest::LanguageTest;

class FunctionArithmeticTest : public LanguageTest {
protected:
    static CVnt Variable(const CNamedVarVec<CVnt>& vars, const char* name)
    {
        const int i = vars.IndexOf(CString(name));
        EXPECT_GE(i, 0) << name;
        return i < 0 ? CVnt() : vars[i].m_value;
    }
};

// Replaces every whole name a and b of expression by left and right.
std::string Substitute(const std::string& expression, const std::string& left, const std::string& right)
{
    std::string out;
    for (size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        const bool alone = (i == 0 || expression[i - 1] == ' ' || expression[i - 1] == '(') &&
                           (i + 1 == expression.size() || expression[i + 1] == ' ' || expression[i + 1] == ')');
        if (alone && c == 'a')
            out += left;
        else if (alone && c == 'b')
            out += right;
        else
            out += c;
    }
    return out;
}

struct Operands {
    const char* leftType;
    const char* left;
    const char* rightType;
    const char* right;
    std::vector<const char*> resultTypes;
};

// Each expression in three functions (on its arguments, on locals copied
// from them, and returned as it stands) and at the top level; the function
// results must equal the top-level value, and a top-level run-time error
// must be one in the functions too.
TEST_F(FunctionArithmeticTest, FunctionBodiesComputeAsTheTopLevel)
{
    const char* const expressions[] = {
        "a + b",           "a - b",           "a * b",       "a / b",     "a % b",
        "a * 0.5 + b",     "a - b * 0.25",    "a + a * b + b % 7",        "( a + 1 ) * ( b - 2 )",
        "b - a * 3",       "-a + b",          "a * b * 2",   "7 - a",     "a + 1",
    };
    const std::vector<const char*> numbers{"int", "double"};
    const Operands operands[] = {
        {"int", "2147483647", "int", "1", numbers},
        {"int", "-7", "int", "2", numbers},
        {"int", "7", "int", "-1", numbers},
        {"int", "65536", "int", "65536", numbers},
        {"int", "5", "int", "0", numbers},
        {"double", "0.5", "int", "-2147483647 - 1", numbers},
        {"int", "-2147483647 - 1", "double", "0.5", numbers},
        {"double", "7.9", "double", "2.5", numbers},
        {"int", "3", "double", "-0.5", numbers},
        {"double", "-7.5", "double", "0.0", numbers},
        {"point", "Pnt( 0.5, 0.25 )", "point", "Pnt( -3.0, 1.5 )", {"point"}},
        {"point", "Pnt( 1.25, -2.0 )", "double", "0.1", {"point"}},
        {"double", "3.0", "point", "Pnt( 1.25, -2.0 )", {"point"}},
    };
    int cases = 0, ran = 0;
    for (const Operands& o : operands) {
        for (const char* type : o.resultTypes) {
            for (const char* e : expressions) {
                const std::string expression = e;
                const std::string t = type;
                const std::string lt = o.leftType, rt = o.rightType;
                const std::string text =
                    t + " viaArgs( " + lt + " a, " + rt + " b ) { " + t + " r; r = " + expression + "; return r; } " +
                    t + " viaLocals( " + lt + " x, " + rt + " y ) { " + lt + " a; " + rt + " b; " + t + " r; " +
                    "a = x; b = y; r = " + expression + "; return r; } " + t + " returned( " + lt + " a, " + rt +
                    " b ) { return " + expression + "; } " + lt + " ga = " + o.left + "; " + rt + " gb = " + o.right +
                    "; " + t + " top = " + Substitute(expression, "ga", "gb") + "; ";
                            CNamedVarVec<CVnt> topVars;
                const bool topRuns = RunTextWithGlobalProgram(CString(text.c_str()), topVars);
                ++cases;
                ran += topRuns ? 1 : 0;
                for (const char* f : {"viaArgs", "viaLocals", "returned"}) {
                    const std::string call = text + t + " z = " + f + "( ga, gb );";
                    CNamedVarVec<CVnt> vars;
                    LastErrorText = "";
                    const bool runs = RunTextWithGlobalProgram(CString(call.c_str()), vars);
                    ASSERT_EQ(runs, topRuns) << call << "\n" << langtest::Utf8(LastErrorText);
                    if (runs)
                        langtest::ExpectSameValue(Variable(topVars, "top"), Variable(vars, "z"), call);
                    else
                        EXPECT_FALSE(LastErrorText.IsEmpty()) << call;
                }
            }
        }
    }
    // Only the divisions by zero and the few pairs without an operator fail.
    EXPECT_GT(ran, cases * 3 / 4);
}

// Values worked out by hand, so that both sides cannot be wrong together.
TEST_F(FunctionArithmeticTest, KnownResultsOfFunctionArithmetic)
{
    CNamedVarVec<CVnt> vars;
    ASSERT_TRUE(RunTextWithGlobalProgram(
        "int wrap( int a ) { int r; r = a + 1; return r; } "
        "int square( int a ) { int r; r = a * a; return r; } "
        "int cut( double d ) { int r; r = d * 3; return r; } "
        "int rem( int a, int k ) { int r; r = a % k; return r; } "
        "double half( int a, int b ) { double r; r = a / b; return r; } "
        "double far( double d, int k ) { double r; r = d - k; return r; } "
        "point turn( point p, point q ) { point r; r = p * q; return r; } "
        "string join( string s ) { string r; r = s + \"b\"; return r; } "
        "int w = wrap( 2147483647 ); int s = square( 65536 ); int c = cut( 2.5 ); int m = rem( -7, 2 ); "
        "int n = rem( -2147483647 - 1, -1 ); double h = half( 7, 2 ); double f = far( 0.5, -2147483647 - 1 ); "
        "point t = turn( Pnt( 0.0, 1.0 ), Pnt( 0.0, 1.0 ) ); string j = join( \"a\" );",
        vars))
        << langtest::Utf8(LastErrorText);
    EXPECT_EQ(Variable(vars, "w").GetInt(), -2147483647 - 1);
    EXPECT_EQ(Variable(vars, "s").GetInt(), 0);
    EXPECT_EQ(Variable(vars, "c").GetInt(), 7);
    EXPECT_EQ(Variable(vars, "m").GetInt(), -1);
    EXPECT_EQ(Variable(vars, "n").GetInt(), 0);
    EXPECT_DOUBLE_EQ(Variable(vars, "h").GetDouble(), 3.5);
    // The negation of the smallest int wraps to itself: d + (-2^31).
    EXPECT_DOUBLE_EQ(Variable(vars, "f").GetDouble(), 0.5 - 2147483648.0);
    EXPECT_DOUBLE_EQ(Variable(vars, "t").GetPoint().x, -1.0);
    EXPECT_DOUBLE_EQ(Variable(vars, "t").GetPoint().y, 0.0);
    EXPECT_EQ(langtest::Utf8(Variable(vars, "j").ToText()), "ab");
}

TEST_F(FunctionArithmeticTest, DivisionsByZeroInFunctionBodiesAreRunTimeErrors)
{
    const char* const texts[] = {
        "int f( int a, int b ) { int r; r = a % b; return r; } int z = f( 5, 0 );",
        "int f( int a, int b ) { int r; r = a / b; return r; } int z = f( 5, 0 );",
        "int f( int a ) { return a % 0; } int z = f( 5 );",
        "int f( int a, int b ) { int r; r = a % b + 1; return r; } int z = f( 5, 0 );",
        "int f( int a, int b ) { int r; int k; k = 1; r = k * 2 + a / b; return r; } int z = f( 5, 0 );",
    };
    for (const char* text : texts) {
        CNamedVarVec<CVnt> vars;
        LastErrorText = "";
        EXPECT_FALSE(RunTextWithGlobalProgram(CString(text), vars)) << text;
        EXPECT_FALSE(LastErrorText.IsEmpty()) << text;
    }
}

// Loop tests of every ordering, of locals against arguments and constants on
// either side, counted by hand.
TEST_F(FunctionArithmeticTest, LoopTestsOfEveryOrdering)
{
    CNamedVarVec<CVnt> vars;
    ASSERT_TRUE(RunTextWithGlobalProgram(
        "int up( double lim ) { double x; int k; x = 0; k = 0; while ( x <= lim ) { x = x + 0.5; k = k + 1; } return k; } "
        "int below( double lim ) { double x; int k; x = 0; k = 0; while ( x < lim ) { x = x + 0.5; k = k + 1; } return k; } "
        "int down( int lim ) { int x; int k; x = 3; k = 0; while ( x >= lim ) { x = x - 1; k = k + 1; } return k; } "
        "int above( int lim ) { int x; int k; x = 3; k = 0; while ( x > lim ) { x = x - 1; k = k + 1; } return k; } "
        "int left( int n ) { int k; k = 0; while ( 10 > k + n ) { k = k + 1; } return k; } "
        "int a = up( 2.0 ); int b = below( 2.0 ); int c = down( 1 ); int d = above( 1 ); int e = left( 4 ); "
        "int f = up( -1.0 ); int g = above( 5 );",
        vars))
        << langtest::Utf8(LastErrorText);
    const std::pair<const char*, int> expected[] = {{"a", 5}, {"b", 4}, {"c", 3}, {"d", 2},
                                                    {"e", 6}, {"f", 0}, {"g", 0}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Variable(vars, name).GetInt(), value) << name;
}

// Locals of the same name in two functions are each their own: the caller's
// keep their values across the call; a program variable's name is not
// taken again by a local.
TEST_F(FunctionArithmeticTest, LocalsOfTheSameNameAreEachFunctionsOwn)
{
    CNamedVarVec<CVnt> vars;
    ASSERT_TRUE(RunTextWithGlobalProgram("int g( int n ) { int k; double s; k = n * 10; s = k + 0.5; return k; } "
                                         "int f( int n ) { int k; double s; k = n + 1; s = k * 0.25; "
                                         "k = k + g( n ) + s; return k; } int z = f( 3 );",
                                         vars))
        << langtest::Utf8(LastErrorText);
    // k = 4, s = 1.0, then 4 + 30 + 1.0 stored as an int.
    EXPECT_EQ(Variable(vars, "z").GetInt(), 35);
    EXPECT_FALSE(RunTextWithGlobalProgram("int k = 5; int f( int n ) { int k; k = n; return k; } int z = f( 3 );", vars));
}

// Recursion through functions with locals: each call has slots of its own,
// deep chains work up to the depth limit and end with an error beyond it.
TEST_F(FunctionArithmeticTest, RecursionWithLocalsKeepsEachCallsSlots)
{
    const char* text = "int d( int n ) { int r; double h; h = n * 0.5; if ( n < 1 ) { return 0; } "
                       "r = d( n - 1 ) + 1; if ( h < n * 0.5 ) { return -1; } return r; } ";
    CNamedVarVec<CVnt> vars;
    ASSERT_TRUE(RunTextWithGlobalProgram(CString((std::string(text) + "int z = d( 5000 );").c_str()), vars))
        << langtest::Utf8(LastErrorText);
    EXPECT_EQ(Variable(vars, "z").GetInt(), 5000);

    const int saved = s_maxCallDepth;
    s_maxCallDepth = 40;
    LastErrorText = "";
    const bool deep = RunTextWithGlobalProgram(CString((std::string(text) + "int z = d( 50 );").c_str()), vars);
    s_maxCallDepth = saved;
    EXPECT_FALSE(deep);
    EXPECT_FALSE(LastErrorText.IsEmpty());
}

} // namespace
