// The register form of functions whose parameters and locals are numbers and
// points (language/ExecRegisterTranslate.cpp) against the stack form the
// same programs run in when it is switched off: the same variables, of the
// same types and to the bit, the same run-time error at the same point, the
// same steps and pulses; over programs with the edge values of ints, doubles
// and points, conversions, tests of every kind, loops, recursion up to the
// depth limit, program variables, built-ins and values of other types.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "LanguageTest.h"
#include "core/Vnt.h"
#include "language/BuiltinIndexes.h"
#include "language/BuiltinRoutines.h"
#include "language/ExecTranslate.h"
#include "language/Executor.h"
#include "language/ExecutorLimits.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "platform/CString.h"

namespace {

using langtest::LanguageTest;

// What a run left: whether it ended without an error, the error's text and
// the program variables as they were then.
struct Outcome {
    // What Compile returned. It runs the program too, so false stands for a compile error as well
    // as a run-time one, and the error text tells which.
    bool ran = false;
    std::string error;
    CNamedVarVec<CVnt> variables;
    // How often CountingRegisterPulse was asked. It stays 0 in tests that do not bind that pulse.
    int pulses = 0;
};

// Calls of the pulse since the last Run, which sets it back to 0. A pulse is a plain function
// without arguments, so its count and its limit live in globals.
int s_registerPulses = 0;
int s_registerPulsesBeforeStop = 0;
// True lets the run go on. The count goes up before the comparison, so a limit of 3 gives true,
// true and then false: the run is stopped at its third pulse and the count is left at 3.
bool CountingRegisterPulse() { return ++s_registerPulses < s_registerPulsesBeforeStop; }

// Runs a program text once in each form and compares what the two runs leave. The form is chosen
// by the global switch s_registerFunctionCode, which has to be set before a program is compiled.
class RegisterCodeTest : public LanguageTest {
protected:
    // A test may leave the switch off, as the one on which functions get a register form does;
    // without this the tests after it would compare the stack form with itself.
    void TearDown() override { s_registerFunctionCode = true; }

    // Compiles and runs the text in one form and collects what it left. The call depth and step
    // budget in force are those the caller has set in their globals.
    static Outcome Run(const std::string& text, bool registers, RunLimit limit = RunLimit::StepBudget)
    {
        // Set before the program is made, since whether functions get a register form is settled
        // by the time Compile returns.
        s_registerFunctionCode = registers;
        s_registerPulses = 0;
        // Emptied so that a run without an error leaves an empty text, not the message of the run
        // before it.
        LastErrorText = "";
        Outcome outcome;
        {
            CProgram program(CString(text.c_str()), "registers");
            outcome.ran = program.Compile(limit);
            // Taken inside the block, while the program and its tables still exist. It is taken
            // after a failed run too, so the variables show how far the run came before its error.
            outcome.variables = program.m_tables.m_variables;
        }
        // Read outside the block, so the text compared is the one that stands once the program has
        // been destroyed.
        outcome.error = langtest::Utf8(LastErrorText);
        outcome.pulses = s_registerPulses;
        s_registerFunctionCode = true;
        return outcome;
    }

    // Both forms leave the same outcome; the register form's.
    static Outcome ExpectSameOutcome(const std::string& text, RunLimit limit = RunLimit::StepBudget)
    {
        // The stack form runs first and is the reference: each check below takes its outcome as
        // the expected one.
        const Outcome plain = Run(text, false, limit);
        const Outcome registers = Run(text, true, limit);
        // Both error texts are printed, because when just one form fails its message is the
        // quickest hint at the cause.
        EXPECT_EQ(registers.ran, plain.ran) << text << "\n" << registers.error << "\n" << plain.error;
        EXPECT_EQ(registers.error, plain.error) << text;
        EXPECT_EQ(registers.pulses, plain.pulses) << text;
        EXPECT_EQ(registers.variables.GetCount(), plain.variables.GetCount()) << text;
        // Bounded by both counts. The check on the counts lets the test go on, so with 3 variables
        // against 2 the loop still compares the first two and does not read past the shorter list.
        for (int i = 0; i < plain.variables.GetCount() && i < registers.variables.GetCount(); ++i)
            langtest::ExpectSameValue(plain.variables[i].m_value, registers.variables[i].m_value,
                            text + "\n variable " + langtest::Utf8(plain.variables[i].m_name));
        // Handed back so that a test can also check the outcome against what it knows. Two forms
        // that fail alike would pass every comparison above.
        return registers;
    }

    // Whether the function of that name gets a register form in the program.
    static bool HasRegisterForm(const std::string& text, const char* function)
    {
        // Compiles the text with the switch as it stands. A text that does not compile and a name
        // that is not found give false as well, so an expected false tells something only beside a
        // function of the same text that gives true.
        CProgram program(CString(text.c_str()), "registers");
        if (!program.Compile())
            return false;
        int index = -1;
        if (!program.FindFunctionByName(CString(function), index))
            return false;
        // The executor is asked by the function's node, which belongs to this program; the answer
        // has to be fetched before the program goes at the end of the method.
        return program.GetExecutor()->HasRegisterForm(program.GetFunctionNode(index));
    }
};

// One program of a table, run in both forms under its name as the trace.
struct Case {
    const char* name;
    std::string text;
    // Checked apart from the comparison, so that a program meant to run cannot pass by failing in
    // the same way in both forms.
    bool runs; // whether the run ends without an error
};

// The smallest 32-bit int, -2147483648, written as an expression because its digits without the
// sign are one more than the largest int. The parentheses keep it a single operand where it is
// spliced in beside other operators, as in d - ( -2147483647 - 1 ).
const std::string kMin = "( -2147483647 - 1 )";

// Each program puts the results of its calls into program variables, because those are what a run
// leaves to compare. In the programs that fail, calls that succeed come before the failing one,
// where there are any, so their variables show that both forms stopped at the same statement.
TEST_F(RegisterCodeTest, FunctionsComputeAsTheirStackForm)
{
    // Some results can be worked out by hand. With wrapping ints, g( 5 ) is 5 - 2147483647 - 1 =
    // -2147483643, as 5 * 65536 * 65536 wraps to 0. In the loops, up( 2.0 ) counts x = 0, 0.5, 1,
    // 1.5 and 2 and gives 5, while up( -1.0 ) never enters its loop. For arguments moved side by
    // side, h( 1, 2 ) calls g( 2, 1, 3, 3, 2 ) and gives 21332; writing one parameter before the
    // other was read would lose a swapped value.
    const Case cases[] = {
        {"ints wrap",
         "int f( int a, int b ) { int r; r = a + b; r = r * b; r = r - a; r = r % 7; return r + a * b - b; } "
         "int g( int a ) { return a - 2147483647 - 1 + a * 65536 * 65536; } "
         "int x1 = f( 2147483647, 1 ); int x2 = f( " + kMin + ", -1 ); int x3 = f( 65536, 65536 ); "
         "int x4 = g( 5 ); int x5 = g( -5 ); int x6 = f( 7, -3 );",
         true},
        {"remainders",
         "int r( int a, int b ) { return a % b; } int k( int a ) { return a % -1 + a % 7 + a % -7 + 7 % a; } "
         "int x1 = r( -7, 2 ); int x2 = r( 7, -1 ); int x3 = r( " + kMin + ", -1 ); int x4 = k( " + kMin + " ); "
         "int x5 = k( 13 ); int x6 = r( " + kMin + ", 3 );",
         true},
        {"a remainder by zero", "int r( int a, int b ) { return a % b; } int x1 = r( 5, 2 ); int z = r( 5, 0 );", false},
        {"a remainder by a zero constant", "int r( int a ) { int k; k = a % 0; return k; } int z = r( 5 );", false},
        {"divisions make rationals",
         "double h( int a, int b ) { double r; r = a / b; return r; } int i( int a, int b ) { int r; r = a / b; "
         "return r; } int j( int a, int b ) { return a / b; } double x1 = h( 7, 2 ); int x2 = i( -7, 2 ); "
         "int x3 = j( 7, 2 ); double x4 = h( 1, 3 );",
         true},
        {"a division by zero", "int j( int a, int b ) { return a / b; } int x1 = j( 7, 2 ); int z = j( 1, 0 );",
         false},
        {"ints with doubles",
         "double m( int a, double d ) { double r; r = a - d; r = r + ( d - a ) * 0.5 + a / d + d / a - a * 0.25 + "
         "3 - d; r = r - 3 + d * 2 - 2 * d + 1 / d + a / 4.0; return r; } double n( double d, int a ) { return d - "
         "a + ( d - " + kMin + " ) + d * 2 - 2.5 * a + 1 / d - 0.5 / a; } "
         "double x1 = m( " + kMin + ", 0.5 ); double x2 = m( 7, -0.0 ); double x3 = m( 0, infinity ); "
         "double x4 = n( -0.0, " + kMin + " ); double x5 = n( 0.1, 3 ); double x6 = n( 0.000001, -1 );",
         true},
        {"stores convert",
         "int t( double d ) { int r; r = d; return r; } double u( int i ) { double r; r = i; return r; } "
         "int v( double d ) { int r; r = d * 3; r = r + 0.5; r = 7.9; return r + d; } double w( int i ) { double r; "
         "r = 2; r = r + i; r = i * 2; return r; } "
         "int x1 = t( 2.9 ); int x2 = t( -2.9 ); int x3 = t( 10000000000.0 ); int x4 = t( -10000000000.0 ); int x5 = t( 0.0 / 0.0 ); "
         "double x6 = u( " + kMin + " ); int x7 = v( 2.5 ); double x8 = w( 2147483647 ); int x9 = t( -0.0 );",
         true},
        {"ints tested",
         "int c( int a, int b ) { int n; n = 0; if ( a < b ) { n = n + 1; } if ( a <= b ) { n = n + 2; } "
         "if ( a > b ) { n = n + 4; } if ( a >= b ) { n = n + 8; } if ( a == b ) { n = n + 16; } "
         "if ( a != b ) { n = n + 32; } if ( a < 3 ) { n = n + 64; } if ( 3 < a ) { n = n + 128; } "
         "if ( a == 3 ) { n = n + 256; } if ( 3 != a ) { n = n + 512; } if ( a >= -3 ) { n = n + 1024; } "
         "if ( a + b <= 0 ) { n = n + 2048; } return n; } "
         "int x1 = c( 1, 2 ); int x2 = c( 2, 2 ); int x3 = c( 3, 2 ); int x4 = c( " + kMin + ", 2147483647 ); "
         "int x5 = c( -3, -3 );",
         true},
        {"doubles tested",
         "int c( double a, double b ) { int n; n = 0; if ( a < b ) { n = n + 1; } if ( a <= b ) { n = n + 2; } "
         "if ( a > b ) { n = n + 4; } if ( a >= b ) { n = n + 8; } if ( a == b ) { n = n + 16; } "
         "if ( a != b ) { n = n + 32; } if ( a < 3 ) { n = n + 64; } if ( 3.0 < a ) { n = n + 128; } "
         "if ( a == 3 ) { n = n + 256; } if ( a == 3.0 ) { n = n + 512; } if ( a != 3 ) { n = n + 1024; } "
         "if ( a >= -0.5 ) { n = n + 2048; } return n; } double nan = 0.0 / 0.0; "
         "int x1 = c( 1.0, 2.0 ); int x2 = c( 3.0, 3.0 ); int x3 = c( nan, 1.0 ); int x4 = c( nan, nan ); "
         "int x5 = c( -0.0, 0.0 ); int x6 = c( infinity, 3.0 ); int x7 = c( -0.5, nan );",
         true},
        {"ints tested against doubles",
         "int c( int a, double b ) { int n; n = 0; if ( a < b ) { n = n + 1; } if ( a <= b ) { n = n + 2; } "
         "if ( b > a ) { n = n + 4; } if ( a >= b ) { n = n + 8; } if ( a == b ) { n = n + 16; } "
         "if ( a != b ) { n = n + 32; } if ( a < 2.5 ) { n = n + 64; } if ( b == 3 ) { n = n + 128; } "
         "if ( a == 3.0 ) { n = n + 256; } return n; } "
         "int x1 = c( 3, 3.0 ); int x2 = c( 2, 2.5 ); int x3 = c( 3, 0.0 / 0.0 ); int x4 = c( 2147483647, 2147483647.5 );",
         true},
        {"conditions without a relation",
         "int w( int a ) { int n; n = 0; if ( a ) { n = 1; } return n; } int v( double a ) { if ( a ) { return 1; } "
         "return 0; } int x1 = w( 1 ); int x2 = w( 2 ); int x3 = w( 0 ); int x4 = v( 1.0 ); int x5 = w( 1 / 1 );",
         true},
        {"loops",
         "int up( double lim ) { double x; int k; x = 0; k = 0; while ( x <= lim ) { x = x + 0.5; k = k + 1; } "
         "return k; } int down( int lim ) { int x; int k; x = 3; k = 0; while ( x >= lim ) { x = x - 1; k = k + 1; } "
         "return k; } int ne( int n ) { int k; k = 0; while ( k != n ) { k = k + 1; } return k; } "
         "int twice( int n ) { int k; k = 0; while ( k * 2 < n ) { k = k + 1; } return k; } "
         "int nested( int n ) { int i; int j; int s; i = 0; s = 0; while ( i < n ) { j = i; while ( j > 0 ) { "
         "s = s + j % 3; j = j - 1; } i = i + 1; } return s; } int calls( int n ) { int k; int s; k = 0; s = 0; "
         "while ( k < n ) { s = s + twice( k ); k = k + 1; } return s; } double sum( int n ) { double s; int k; s = 0.0; "
         "k = 0; while ( k < n ) { s = s + k * 0.5 + k % 7; k = k + 1; } return s; } "
         "int x1 = up( 2.0 ); int x2 = up( -1.0 ); int x3 = down( 1 ); int x4 = ne( 17 ); int x5 = twice( 9 ); "
         "int x6 = nested( 20 ); int x7 = calls( 30 ); double x8 = sum( 1000 );",
         true},
        {"points",
         "point pa( point p, point q ) { point r; r = p + q; r = r - q * 0.25; r = r * p; r = 2 * r + p * 3; "
         "r = r * 0.5 - q; r = q - r * r; return r; } point pm( point p, double k, int i ) { return p * k + k * p - p * "
         "i + i * p; } point pd( point p, point q ) { return p / q; } point pn( point p ) { return p + 1; } "
         "point x1 = pa( Pnt( 0.5, 0.25 ), Pnt( -3.0, 1.5 ) ); point x2 = pm( Pnt( infinity, -0.0 ), -2.5, " + kMin +
             " ); point x3 = pd( Pnt( 1.0, 2.0 ), Pnt( 3.0, -1.0 ) ); point x4 = pn( Pnt( 1.0, 2.0 ) );",
         true},
        {"points from built-ins and calls",
         "point step( point p, point q ) { point r; r = p * 0.5 + q; return r - q * 0.25; } "
         "point walk( int n ) { point p; point q; int k; p = Pnt( 0.0, 0.0 ); q = Pnt( 0.5, 0.25 ); k = 0; "
         "while ( k < n ) { p = step( p, q ); k = k + 1; } return p; } "
         "double far( point p, point q ) { double d; d = Distance( p, q ) + Max( 1.0, 2.5 ); Pnt( 1.0, 1.0 ); return d; } "
         "point x1 = walk( 100 ); double x2 = far( Pnt( 0.0, 0.0 ), Pnt( 3.0, 4.0 ) );",
         true},
        {"recursion",
         "int fib( int n ) { if ( n < 2 ) { return n; } return fib( n - 1 ) + fib( n - 2 ); } "
         "int tak( int x, int y, int z ) { if ( y < x ) { return tak( tak( x - 1, y, z ), tak( y - 1, z, x ), "
         "tak( z - 1, x, y ) ); } return z; } int odd( int n ) { if ( n % 2 == 1 ) { return 1; } return 0; } "
         "int even( int n ) { if ( n == 0 ) { return 1; } return 1 - odd( n ); } "
         "double half( int n ) { if ( n < 1 ) { return 1; } return half( n - 1 ) * 0.5; } "
         "int x1 = fib( 15 ); int x2 = tak( 12, 8, 4 ); double x3 = half( 10 ); double x4 = half( 0 ); int x5 = even( 7 ); int x6 = even( 0 );",
         true},
        {"int arguments moved side by side",
         "int g( int a, int b, int c, int d, int e ) { return a * 10000 + b * 1000 + c * 100 + d * 10 + e; } "
         "int h( int a, int b ) { return g( b, a, 3, a + b, b ); } int k( int a ) { return g( a, a, a, 7, a ); } "
         "int m( int a, int b ) { int r; r = g( 1, a, b * 2, a, 2 ); return r + g( a, 8, a - 1, 9, a ); } "
         "int x1 = h( 1, 2 ); int x2 = k( 4 ); int x3 = m( 5, 6 ); int x4 = k( " + kMin + " );",
         true},
        {"falling off the end",
         "int e1( int a ) { int r; r = a * 2; if ( a < 0 ) { return 0; } } double e2( ) { if ( 1 < 0 ) { return 1.5; } } "
         "point e3( point p ) { if ( 1 < 0 ) { return p; } } int e4( int a, double d ) { if ( a < 0 ) { return a; } } "
         "int e5( int a ) { double d; d = a * 0.5; if ( a < 0 ) { return a; } } "
         "int x1 = e1( 21 ); double x2 = e2( ); point x3 = e3( Pnt( 1.0, 2.0 ) ); int x4 = e4( -1, 2.5 ); "
         "int x5 = e4( 1, 2.5 ); int x6 = e5( 7 );",
         true},
        {"program variables",
         "int g = 5; double h = 0; int bump( ) { g = g + 1; return g; } int sum( int a ) { return g + bump( ) + g * a; } "
         "int store( int a ) { h = a / 3; g = h * 2.5; return 0; } int x1 = sum( 2 ); int x2 = store( 7 );",
         true},
        {"math and powers",
         "double mp( double x, int k ) { return sin( x ) + sqrt( k ) + x ^ 2 + k ^ 3 + 2 ^ -1 + abs( -x ) + "
         "floor( x * k ); } int ip( int k ) { return k ^ 2 - 2 ^ k; } "
         "double x1 = mp( 0.75, 3 ); double x2 = mp( -2.0, 0 ); int x3 = ip( 10 ); int x4 = ip( 31 );",
         true},
        {"zero to a negative power", "int ip( int k ) { return k ^ -1; } int x1 = ip( 2 ); int z = ip( 0 );", false},
        {"negations",
         "int ng( int a ) { return -a; } double nd( double d ) { return -d; } point np( point p ) { return -p; } "
         "int x1 = ng( " + kMin + " ); int x2 = ng( 5 ); double x3 = nd( 0.0 ); point x4 = np( Pnt( 1.0, -0.0 ) );",
         true},
        {"arguments of other types",
         "int inc( int n ) { return n + 1; } int half( int n ) { return inc( n / 2 ); } double twice( double d ) { "
         "return d * 2; } int x1 = inc( 1 / 2 ); int x2 = half( 7 ); int x3 = half( 8 ); double x4 = twice( 1.5 );",
         true},
        {"values of other types",
         "int text( ) { string t; t = \"ab\"; return t; } int uses( int a ) { int k; k = a * 2; return text( ) + "
         "k; } int x1 = uses( 3 );",
         true},
        {"the stack form calling register code",
         "int fib( int n ) { if ( n < 2 ) { return n; } return fib( n - 1 ) + fib( n - 2 ); } "
         "int mixed( int n ) { string s; int k; s = \"x\"; k = 0; while ( k < n ) { k = k + fib( 5 ); } return k; } "
         "int x1 = mixed( 20 );",
         true},
        {"a built-in's run-time error",
         "double pr( point p, int i ) { double d; d = Proj( p, i ) + Proj( Pnt( 1.0, 2.0 ), 1 ); return d; } "
         "double z1 = pr( Pnt( 3.0, 4.0 ), 0 ); double z = pr( Pnt( 1.0, 1.0 ), 5 );",
         false},
        {"a run-time error in a deep call",
         "int d( int n ) { if ( n < 1 ) { return 1 % n; } return d( n - 1 ) + 1; } int x1 = d( 3 ); int z = d( 100 );",
         false},
    };
    // Each program is independent of the others. The checks do not end the test, so one failing
    // case leaves the rest to run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the two forms with each other; the line after it compares them with the table.
        const Outcome outcome = ExpectSameOutcome(c.text);
        EXPECT_EQ(outcome.ran, c.runs) << outcome.error;
    }
}

// Recursion in register code counts its calls against the depth limit as
// the stack form does, up to the limit and past it, with more frames than
// the executor first makes.
TEST_F(RegisterCodeTest, RecursionStopsAtTheDepthLimit)
{
    // The limit is a global that outlives the test, so it is put back at the end.
    const int saved = s_maxCallDepth;
    // Neither call is returned as it stands: d adds 1 to the result and h first stores it in r.
    // Every level therefore has to keep its own frame until the inner one is done, which is what
    // separates this test from the one on tail calls.
    const std::string text = "int d( int n ) { if ( n < 1 ) { return 0; } return d( n - 1 ) + 1; } "
                             "double h( double x, int n ) { double r; if ( n < 1 ) { return x; } r = h( x * 0.5, n - 1 ); "
                             "return r + 1; } ";
    // The smallest limit is reached within a few frames, the largest only after thousands.
    for (const int depth : {40, 200, 3000}) {
        s_maxCallDepth = depth;
        // d( n ) calls itself down to d( 0 ), which makes n + 1 nested calls. At a limit of 40, n
        // = 39 needs exactly 40 and still runs, while n = 40 needs 41 and fails.
        for (const int n : {depth - 2, depth - 1, depth, depth + 5}) {
            SCOPED_TRACE(std::to_string(depth) + " " + std::to_string(n));
            // The whole program is built anew for each n, and d stands before h, so an error in d
            // leaves both variables as they were at that point.
            const std::string calls = "int a = d( " + std::to_string(n) + " ); double b = h( 1.0, " +
                                      std::to_string(n) + " );";
            const Outcome outcome = ExpectSameOutcome(text + calls);
            EXPECT_EQ(outcome.ran, n < depth);
        }
    }
    s_maxCallDepth = saved;
}

// The steps of loops and calls are those of the stack form: a budget just
// large enough for a run is so in both forms, one step less in neither.
TEST_F(RegisterCodeTest, StepsAreTheStackFormsSteps)
{
    // Like the depth limit, the budget is a global and is restored after the loop.
    const std::int64_t saved = s_programStepBudget;
    // Over f( 0 ) to f( 39 ) the inner loop turns 273 times, the outer loop turns 40 times, and
    // there are 41 calls. That makes 354 turns and calls, well inside the budgets tried. The inner
    // condition j * 3 < k computes before it compares, unlike the outer one.
    const std::string text =
        "int f( int k ) { int j; j = 0; while ( j * 3 < k ) { j = j + 1; } return j; } "
        "int count( int n ) { int i; int s; i = 0; s = 0; while ( i < n ) { s = s + f( i ); i = i + 1; } return s; } "
        "int z = count( 40 );";
    // -1 means that no such budget has been seen, and it makes the checks below fail if every
    // budget tried gives the same result.
    int smallestRun = -1, largestFailure = -1;
    // Every budget is tried, not just the ones near the boundary. Below it both forms must also
    // stop with the same error and the same variables.
    for (int budget = 300; budget < 600; ++budget) {
        s_programStepBudget = budget;
        const Outcome outcome = ExpectSameOutcome(text);
        // Keeps the first budget that was enough, whereas the failure below keeps the last one
        // that was not.
        if (outcome.ran && smallestRun < 0)
            smallestRun = budget;
        if (!outcome.ran)
            largestFailure = budget;
    }
    s_programStepBudget = saved;
    // The budget's boundary lies inside the range tried.
    EXPECT_GT(smallestRun, 300);
    // Holds only if the results change once, from failing to running. Were 400 the first budget to
    // run, 399 would have to be the last to fail; a failure at any larger budget would break the
    // equality.
    EXPECT_EQ(largestFailure, smallestRun - 1);
}

// An unbudgeted run asks the pulse as often in both forms, and the pulse
// stops it at the same point.
TEST_F(RegisterCodeTest, ThePulseStopsALoopAsInTheStackForm)
{
    // The pulse bound before the test is kept and bound again at the end, so that later tests are
    // not counted or stopped by this one.
    const RunPulse bound = GetRunPulse();
    SetRunPulse(&CountingRegisterPulse);
    // Long enough that the run asks the pulse at least three times, yet fewer than 100 times,
    // which is what the two limits below rely on.
    const std::string text = "double spin( int n ) { double s; int k; s = 0.0; k = 0; while ( k < n ) { "
                             "s = s + k * 0.5; k = k + 1; } return s; } double z = spin( 300000 );";
    // With 100 the run finishes before the limit is reached; with 3 the third pulse answers false
    // and ends it in the middle of the loop.
    for (const int pulsesBeforeStop : {100, 3}) {
        SCOPED_TRACE(pulsesBeforeStop);
        s_registerPulsesBeforeStop = pulsesBeforeStop;
        // Run without the step budget, so that only the pulse can end the loop.
        const Outcome outcome = ExpectSameOutcome(text, RunLimit::CallDepthOnly);
        EXPECT_EQ(outcome.ran, pulsesBeforeStop == 100);
        // Equal counts of 0 would satisfy the comparison of the two forms, so this makes sure that
        // the pulse was asked at all.
        EXPECT_GT(outcome.pulses, 0);
    }
    SetRunPulse(bound);
}

// A call of the function itself whose result is returned as it stands
// takes its caller's place in register code: the same values, and the calls
// count against the depth limit, the budget and the pulse as the stack
// form's calls do.
TEST_F(RegisterCodeTest, TailCallsRunAsTheStackFormsCalls)
{
    // The functions differ in what a call has to carry over. turn needs the old p for its new
    // argument, halve sets a local afresh on each call, other returns a double through an int
    // function, and viaG ends on a program variable. spin makes tail calls from within a loop, and
    // forever can end only at a limit.
    const std::string functions =
        "int count( int n, int s ) { if ( n < 1 ) { return s; } return count( n - 1, s + 2 ); } "
        "double halve( double x, int n ) { double r; r = x * 0.5; if ( n < 1 ) { return r; } "
        "return halve( r + 1.0, n - 1 ); } "
        "point turn( point p, int n ) { point q; q = p * Pnt( 0.0, 1.0 ); if ( n < 1 ) { return q; } "
        "return turn( q + p, n - 1 ); } "
        "int other( int n, double d ) { if ( n < 1 ) { return d; } return other( n - 1, d * 1.5 ); } "
        "int g = 3; int viaG( int n ) { if ( n < 1 ) { return g; } return viaG( n - 1 ); } "
        "int forever( int n ) { return forever( n + 1 ); } "
        "double spin( int n ) { double s; int k; s = 0.0; k = 0; while ( k < n ) { s = s + count( 60, k ); "
        "k = k + 1; } return s; } ";
    // Worked by hand, count( 10, 1 ) adds 2 ten times and gives 21. count( 60, k ) gives k + 120,
    // so spin( 30 ) is the sum of k + 120 for k from 0 to 29, that is 435 + 3600 = 4035.
    const Case cases[] = {
        {"values",
         functions + "int x1 = count( 10, 1 ); double x2 = halve( 3.0, 20 ); point x3 = turn( Pnt( 1.0, 2.0 ), 7 ); "
                     "int x4 = other( 4, 2.0 ); int x5 = viaG( 5 ); double x6 = spin( 30 );",
         true},
        {"without end", functions + "int x1 = count( 3, 0 ); int z = forever( 0 );", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = ExpectSameOutcome(c.text);
        EXPECT_EQ(outcome.ran, c.runs) << outcome.error;
    }

    // A call that takes its caller's place adds no frame, so the depth has to be counted apart
    // from the frames. Without that, a recursion the stack form refuses would run on in register
    // code.
    const int savedDepth = s_maxCallDepth;
    for (const int depth : {40, 3000}) {
        s_maxCallDepth = depth;
        // As with ordinary recursion, n makes n + 1 calls, so n = depth - 1 is the last that runs.
        for (const int n : {depth - 2, depth - 1, depth, depth + 5}) {
            // N marks where the number goes. It is the only capital N in either text, so splitting
            // at the first one found is enough: for 38 the first becomes int a = count( 38, 0 );
            for (const std::string call : {"int a = count( N, 0 );", "double b = halve( 1.0, N );"}) {
                const std::string text = functions + call.substr(0, call.find('N')) + std::to_string(n) +
                                         call.substr(call.find('N') + 1);
                // The functions are cut off the front, leaving just the call and the limit in the
                // trace.
                SCOPED_TRACE(text.substr(functions.size()) + " at depth " + std::to_string(depth));
                EXPECT_EQ(ExpectSameOutcome(text).ran, n < depth);
            }
        }
    }
    s_maxCallDepth = savedDepth;

    // A budget that runs out at each of the calls in turn.
    const std::int64_t savedBudget = s_programStepBudget;
    // Budgets rise from 1 to the first that is enough, and each smaller one is compared as a
    // failing run on the way. If none below 80 were enough, this would stay -1 and the check after
    // the loop would fail.
    int smallestRun = -1;
    for (int budget = 1; budget < 80 && smallestRun < 0; ++budget) {
        s_programStepBudget = budget;
        if (ExpectSameOutcome(functions + "int z = count( 40, 0 );").ran)
            smallestRun = budget;
    }
    s_programStepBudget = savedBudget;
    // count( 40, 0 ) makes 41 calls and has no loop. A smallest budget of 40 or less would mean
    // that some of the tail calls were not counted.
    EXPECT_GT(smallestRun, 40);

    // Most pulses come at a tail call.
    const RunPulse bound = GetRunPulse();
    // Bound only now, so the runs above are not counted or stopped by it.
    SetRunPulse(&CountingRegisterPulse);
    for (const int pulsesBeforeStop : {100, 3}) {
        SCOPED_TRACE(pulsesBeforeStop);
        s_registerPulsesBeforeStop = pulsesBeforeStop;
        // spin( 5000 ) turns its loop 5000 times, and each turn calls count( 60, k ), which calls
        // itself 60 times. That is 300000 tail calls against 5000 turns of the loop.
        const Outcome outcome = ExpectSameOutcome(functions + "double z = spin( 5000 );", RunLimit::CallDepthOnly);
        EXPECT_EQ(outcome.ran, pulsesBeforeStop == 100);
        EXPECT_GT(outcome.pulses, 0);
    }
    SetRunPulse(bound);
}

// The functions the fast path is for get their register form; functions
// with locals of other types keep the stack form alone.
TEST_F(RegisterCodeTest, RegisterFormIsMadeForNumbersAndPoints)
{
    // text and listed have a local of another type. shown has only a double, but it holds a calc
    // statement, and that is enough to keep it in the stack form.
    const std::string text =
        "int fib( int n ) { if ( n < 2 ) { return n; } return fib( n - 1 ) + fib( n - 2 ); } "
        "double loop( int n ) { double s; int k; s = 0.0; k = 0; while ( k < n ) { s = s + k * 0.5 + k % 7; "
        "k = k + 1; } return s; } point walk( point p ) { return p * 0.5 + Pnt( 1.0, 2.0 ); } "
        "int text( ) { string t; t = \"ab\"; return 1; } int listed( ) { list l; l = CreateList( 2 ); return 1; } "
        "double shown( double x ) { calc( x ); return x; }";
    // These also show that the text compiles and that functions are found in it by name, without
    // which the false answers below would prove nothing.
    EXPECT_TRUE(HasRegisterForm(text, "fib"));
    EXPECT_TRUE(HasRegisterForm(text, "loop"));
    EXPECT_TRUE(HasRegisterForm(text, "walk"));
    EXPECT_FALSE(HasRegisterForm(text, "text"));
    EXPECT_FALSE(HasRegisterForm(text, "listed"));
    EXPECT_FALSE(HasRegisterForm(text, "shown"));
    // The helper compiles the text afresh on each call, so the switch takes effect with the next
    // one. TearDown turns it on again.
    s_registerFunctionCode = false;
    EXPECT_FALSE(HasRegisterForm(text, "fib"));
}

// Register code makes Pnt's points itself only while Pnt has the routine it
// gets at start-up: a routine set after the program was made is the one that
// runs, and the first one again once it is back.
TEST_F(RegisterCodeTest, PntRunsTheRoutineItHasNow)
{
    // The program holds both the function node and the executor used below, so it has to live to
    // the end of the test. It is compiled once, and each later call runs that same code.
    CProgram program(CString("point f( double x ) { point p; p = Pnt( x, 2.0 ); return p * 2; }"), "registers");
    ASSERT_TRUE(program.Compile()) << langtest::Utf8(LastErrorText);
    int index = -1;
    ASSERT_TRUE(program.FindFunctionByName(CString("f"), index));
    const CNode* fn = program.GetFunctionNode(index);
    CExecutor* executor = program.GetExecutor();
    // f( 1.5 ) makes the point ( 1.5, 2 ) and doubles it, which gives ( 3, 4 ).
    const CVnt argument(1.5);
    // Calls f directly through the executor, so the function runs again without the program being
    // compiled again.
    const auto pointOfCall = [&] {
        CVnt result;
        executor->EvaluateCall(fn, &argument, 1, result);
        EXPECT_EQ(result.GetType(), vntPoint);
        return result.GetPoint();
    };
    EXPECT_EQ(pointOfCall(), Ccmplx(3.0, 4.0));
    // Fetched before it is replaced, since this same routine has to be put back afterwards.
    const BuiltinRoutine own = GetBuiltinRoutine(biPnt);
    // Takes Pnt's two arguments off the stack and leaves one result, as the caller expects;
    // popping fewer or more would shift the values of whatever runs next. f doubles the point, so
    // ( 7, 8 ) comes out as ( 14, 16 ).
    SetBuiltinRoutine(biPnt, [](CExecutor& ex, const CNode&) {
        ex.Pop();
        ex.Pop();
        ex.Push(CVnt(Ccmplx(7.0, 8.0)));
    });
    // The result is kept and checked only after Pnt has its own routine again, so the replacement
    // is in place for this one call alone.
    const Ccmplx other = pointOfCall();
    SetBuiltinRoutine(biPnt, own);
    EXPECT_EQ(other, Ccmplx(14.0, 16.0));
    EXPECT_EQ(pointOfCall(), Ccmplx(3.0, 4.0));
    // The function kept its register form through the exchange, so the changed result was not got
    // by dropping that form.
    EXPECT_TRUE(executor->HasRegisterForm(fn));
}

} // namespace
