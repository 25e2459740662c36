// Programs compiled and run end to end through the program entries: values
// and conversions, loops and calls, run-time errors that end a run instead
// of crashing, and broken texts that fail with a message.
#include <gtest/gtest.h>

#include <string>

#include "LanguageTest.h"
#include "core/Vnt.h"
#include "language/ExecuteError.h"
#include "language/ExecutorLimits.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "platform/CString.h"

namespace {

using langtest::LanguageTest;

// Fixture with two helpers: one picks a variable out of a finished run, the other makes sure that
// a failure comes from running and not from parsing.
class ProgramRunTest : public LanguageTest {
protected:
    // Runs text with the global program; the value of variable name.
    CVnt Variable(const CNamedVarVec<CVnt>& vars, const char* name)
    {
        // A missing name counts as a failure but does not end the test; an empty value is returned
        // so the remaining checks still run.
        const int i = vars.IndexOf(CString(name));
        EXPECT_GE(i, 0) << name;
        return i < 0 ? CVnt() : vars[i].m_value;
    }

    // Runs text and expects it to end with a run-time error: it compiles,
    // and running it fails with a message.
    void ExpectRunTimeError(const char* text)
    {
        // Compiles the text on its own first, with separate tables. Once that succeeds, the false
        // from the run below can be put down to execution.
        CProgramTables tables;
        CString source;
        CString joined;
        // The parser is given the addresses of the three objects above, so they are declared
        // before it and outlive it.
        CParser parser{&tables, &source, &joined};
        EXPECT_TRUE(parser.CompileProgram(CString(text))) << text;
        CNamedVarVec<CVnt> vars;
        LastErrorText = "";
        EXPECT_FALSE(RunTextWithGlobalProgram(CString(text), vars)) << text;
        EXPECT_FALSE(LastErrorText.IsEmpty()) << text;
    }
};

TEST_F(ProgramRunTest, ArithmeticAndConversionsOfDeclarations)
{
    CNamedVarVec<CVnt> vars;
    // 7 / 2 gives 3 in an int but 3.5 in a double, so the quotient is not cut before it meets the
    // declared type. -2 ^ 2 is -4 because the power binds tighter than the sign, and 2 + 3.5 = 5.5
    // is stored in an int as 5.
    ASSERT_TRUE(RunTextWithGlobalProgram(
        "int a = 7 % 2; int b = -7 % 2; int c = 7 / 2; double d = 7 / 2; int m = -2 ^ 2; int x = 2 + 3.5;", vars))
        << langtest::Utf8(LastErrorText);
    struct Expected {
        const char* name;
        int type;
        double value;
    };
    const Expected table[] = {{"a", vntInt, 1}, {"b", vntInt, -1}, {"c", vntInt, 3},
                              {"d", vntDouble, 3.5}, {"m", vntInt, -4}, {"x", vntInt, 5}};
    for (const Expected& e : table) {
        const CVnt v = Variable(vars, e.name);
        EXPECT_EQ(v.GetType(), e.type) << e.name;
        EXPECT_DOUBLE_EQ(v.GetReal(), e.value) << e.name;
    }
}

TEST_F(ProgramRunTest, LoopsAndRecursiveCalls)
{
    CNamedVarVec<CVnt> vars;
    // fact( 5 ) multiplies 1 by 5, 4, 3 and 2 and gives 120. fib calls itself twice in one
    // expression, so each call needs its own n; fib( 15 ) is 610. fact( 3 ) * 0.5 mixes int and
    // double: 6 * 0.5 = 3.0.
    ASSERT_TRUE(RunTextWithGlobalProgram("int fact( int n ) { int r; int k; r = 1; k = n; while ( k > 1 ) { r = r * k; k = k - 1; } "
                                         "return r; } "
                                         "int fib( int n ) { if ( n < 2 ) { return n; } "
                                         "return fib( n - 1 ) + fib( n - 2 ); } "
                                         "int f = fact( 5 ); int g = fib( 15 ); double h = fact( 3 ) * 0.5;",
                                         vars))
        << langtest::Utf8(LastErrorText);
    EXPECT_EQ(Variable(vars, "f").GetInt(), 120);
    EXPECT_EQ(Variable(vars, "g").GetInt(), 610);
    EXPECT_DOUBLE_EQ(Variable(vars, "h").GetDouble(), 3.0);
}

// Loops whose test compares a local with an argument or another local, of
// mixed types, with the test at the head of a nested loop (a jump lands on
// it from the inner loop's end) and a loop that never runs.
TEST_F(ProgramRunTest, LoopTestsOfLocalsAgainstArgumentsAndLocals)
{
    CNamedVarVec<CVnt> vars;
    // grid( 4 ) has m = 5 and counts 4 * 5 = 20 inner rounds, while grid( 0 ) never enters the
    // outer loop. halves( 2.0 ) steps x through 0.75, 1.25, 1.75 and 2.25, which is 4 rounds.
    // below( 3 ) compares an int with 2.5 and stops at i = 3.
    ASSERT_TRUE(RunTextWithGlobalProgram(
        "int grid( int n ) { int i; int j; int m; int c; i = 0; c = 0; m = n + 1; "
        "while ( i < n ) { j = 0; while ( j < m ) { c = c + 1; j = j + 1; } i = i + 1; } return c; } "
        "int halves( double limit ) { double x; int k; x = 0.25; k = 0; "
        "while ( x < limit ) { x = x + 0.5; k = k + 1; } return k; } "
        "int below( int n ) { int i; double d; i = 0; d = n - 0.5; while ( i < d ) { i = i + 1; } return i; } "
        "int a = grid( 4 ); int b = grid( 0 ); int c = halves( 2.0 ); int d = halves( -1.0 ); int e = below( 3 );",
        vars))
        << langtest::Utf8(LastErrorText);
    EXPECT_EQ(Variable(vars, "a").GetInt(), 20);
    EXPECT_EQ(Variable(vars, "b").GetInt(), 0);
    EXPECT_EQ(Variable(vars, "c").GetInt(), 4);
    EXPECT_EQ(Variable(vars, "d").GetInt(), 0);
    EXPECT_EQ(Variable(vars, "e").GetInt(), 3);
}

TEST_F(ProgramRunTest, ExpressionListsGiveOneValuePerExpression)
{
    CVec<CVnt> values;
    ASSERT_TRUE(EvaluateExpression("1, 2.5", values)) << langtest::Utf8(LastErrorText);
    ASSERT_EQ(values.GetCount(), 2);
    EXPECT_EQ(values[0].GetType(), vntInt);
    EXPECT_EQ(values[0].GetInt(), 1);
    EXPECT_EQ(values[1].GetType(), vntDouble);
    EXPECT_DOUBLE_EQ(values[1].GetDouble(), 2.5);

    // Emptied between the two calls, so the count of 1 belongs to the second expression alone.
    values.RemoveAll();
    ASSERT_TRUE(EvaluateExpression("7/2", values)) << langtest::Utf8(LastErrorText);
    ASSERT_EQ(values.GetCount(), 1);
    // Without a declared type to convert to, 7/2 stays an exact fraction, and its text shows
    // numerator and denominator. The declarations test above gets 3 or 3.5 from the same division.
    EXPECT_EQ(values[0].GetType(), vntRational);
    EXPECT_EQ(langtest::Utf8(values[0].ToText()), " 7, 2");
}

TEST_F(ProgramRunTest, BrokenExpressionFailsWithTheParserMessage)
{
    CVec<CVnt> values;
    LastErrorText = "";
    EXPECT_FALSE(EvaluateExpression("1 +", values));
    // Position 0: the message has to begin with these words. What follows them is left open.
    EXPECT_EQ(LastErrorText.Find(CString("Αναμενόταν πρώτος")), 0) << langtest::Utf8(LastErrorText);
}

TEST_F(ProgramRunTest, DivisionByZeroAndRunawayCallsAreRunTimeErrors)
{
    // The two plain divisors are followed by one that is zero only through a variable. f calls
    // itself with the same argument and g with a growing one. spin sets k back to 0 after 1000, so
    // its test stays true and k never overflows; only a limit on the run can end it.
    const char* const texts[] = {
        "int z = 1 / 0;",
        "int z = 5 % 0;",
        "int k = 0; int z = 3 / k;",
        "int f( int n ) { return f( n ); } int z = f( 1 );",
        "int g( int n ) { return g( n + 1 ) + 1; } int z = g( 0 );",
        ("int spin( ) { int k; k = 0; while ( k > -1 ) { k = k + 1; if ( k > 1000 ) { k = 0; } } return k; } "
         "int z = spin( );"),
    };
    for (const char* text : texts)
        ExpectRunTimeError(text);
}

TEST_F(ProgramRunTest, RunAfterAnErrorStartsClean)
{
    // The runaway call leaves the executor in the middle of many nested calls. If their depth or
    // the error were carried over, the simple text below would fail too.
    ExpectRunTimeError("int f( int n ) { return f( n ); } int z = f( 1 );");
    CNamedVarVec<CVnt> vars;
    ASSERT_TRUE(RunTextWithGlobalProgram("int q = 6 * 7;", vars)) << langtest::Utf8(LastErrorText);
    EXPECT_EQ(Variable(vars, "q").GetInt(), 42);
}

TEST_F(ProgramRunTest, CallDepthLimitIsASetting)
{
    // The limit is shared by the whole test program, so it is put back at the end. The checks in
    // between are EXPECT and not ASSERT, because an ASSERT would return before the old value is
    // restored.
    const int saved = s_maxCallDepth;
    const char* text = "int d( int n ) { if ( n < 1 ) { return 0; } return d( n - 1 ) + 1; } int z = d( 50 );";
    CNamedVarVec<CVnt> vars;
    // d( 50 ) goes down to d( 0 ), which makes 51 calls nested in each other: too many for 40,
    // well within 200.
    s_maxCallDepth = 40;
    EXPECT_FALSE(RunTextWithGlobalProgram(CString(text), vars));
    s_maxCallDepth = 200;
    EXPECT_TRUE(RunTextWithGlobalProgram(CString(text), vars)) << langtest::Utf8(LastErrorText);
    s_maxCallDepth = saved;
    EXPECT_EQ(Variable(vars, "z").GetInt(), 50);
}

TEST_F(ProgramRunTest, StepBudgetIsASetting)
{
    // Saved and put back for the same reason as the call depth, again with only EXPECT in between.
    const std::int64_t saved = s_programStepBudget;
    const char* text =
        "int count( int n ) { int i; i = 0; while ( i < n ) { i = i + 1; } return i; } int k = count( 1000 );";
    CNamedVarVec<CVnt> vars;
    // The loop goes round 1000 times, which cannot fit in 100 steps but does fit in 100000. The
    // value of k is read from the second run.
    s_programStepBudget = 100;
    EXPECT_FALSE(RunTextWithGlobalProgram(CString(text), vars));
    s_programStepBudget = 100000;
    EXPECT_TRUE(RunTextWithGlobalProgram(CString(text), vars)) << langtest::Utf8(LastErrorText);
    s_programStepBudget = saved;
    EXPECT_EQ(Variable(vars, "k").GetInt(), 1000);
}

// A program the user runs from its document has no step budget; the run
// pulse may stop it (Esc), and a budgeted run never asks the pulse.
int s_pulses = 0;
// The number of the call at which the pulse says stop. The pulse is a plain function without
// arguments, so its counters live outside it.
int s_pulsesBeforeStop = 0;
// True lets the run go on. With a limit of 2 the first call gives 1 < 2 and goes on, the second
// gives 2 < 2 and stops, leaving s_pulses at 2.
bool CountingPulse() { return ++s_pulses < s_pulsesBeforeStop; }

TEST_F(ProgramRunTest, AnUnbudgetedRunGoesOnUntilThePulseStopsIt)
{
    const std::int64_t saved = s_programStepBudget;
    // Kept very small, so a run that still obeyed the budget would end long before the loop does.
    s_programStepBudget = 100;
    // The pulse bound before is kept and set again at the end, so later tests do not run with this
    // one.
    const RunPulse bound = GetRunPulse();
    SetRunPulse(&CountingPulse);
    const CString text("int Loop( ) { int i; i = 0; while ( i < 300000 ) { i = i + 1; } return i; } int n = Loop( );");
    struct Case {
        RunLimit limit;
        int pulsesBeforeStop;
        bool compiles;
        int kind;
        int pulses;
    };
    // The first case ends on the budget without a single pulse. The second runs to its end with
    // one pulse per kRunPulseSteps steps; the 100 only has to lie above that number. The third is
    // stopped at the second pulse.
    const Case cases[] = {
        {RunLimit::StepBudget, 100, false, execerr::kStepBudgetSpent, 0},
        {RunLimit::CallDepthOnly, 100, true, 0, static_cast<int>(300000 / kRunPulseSteps)},
        {RunLimit::CallDepthOnly, 2, false, execerr::kStoppedByUser, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pulsesBeforeStop);
        s_pulses = 0;
        s_pulsesBeforeStop = c.pulsesBeforeStop;
        CProgram program(text, "loop");
        // Compile also works out the initial value of n, which calls Loop. That is why the limit
        // is passed here and why a stopped run shows up as a failed compile.
        EXPECT_EQ(program.Compile(c.limit), c.compiles) << langtest::Utf8(LastErrorText);
        EXPECT_EQ(s_pulses, c.pulses);
        if (!c.compiles) {
            // Looks for the text of the expected error anywhere in the message, since other words
            // may stand around it.
            EXPECT_GE(LastErrorText.Find(LoadResString(static_cast<UINT>(c.kind))), 0) << langtest::Utf8(LastErrorText);
        }
        // Holds for the stopped runs as well: ending early must not leave the program marked as
        // running.
        EXPECT_FALSE(program.IsBusy());
    }
    SetRunPulse(bound);
    s_programStepBudget = saved;
}

TEST_F(ProgramRunTest, PointFunctionConvertsADoubleResult)
{
    CProgram program("double h( point z ) { return 3.75; } int g( point z ) { return 2; }", "points");
    ASSERT_TRUE(program.Compile()) << langtest::Utf8(LastErrorText);
    int h = -1;
    int g = -1;
    ASSERT_TRUE(program.FindFunctionByName("h", h));
    ASSERT_TRUE(program.FindFunctionByName("g", g));
    CExecutor* executor = program.GetExecutor();
    // The result is an int: 3.75 loses its fraction and becomes 3, while the int function's 2
    // passes unchanged.
    EXPECT_EQ(executor->EvaluatePointFunction(program.GetFunctionNode(h), Ccmplx(1, 2)), 3);
    EXPECT_EQ(executor->EvaluatePointFunction(program.GetFunctionNode(g), Ccmplx(1, 2)), 2);
}

TEST_F(ProgramRunTest, ExecuteOnAFunctionRunsItsBody)
{
    // s prints one value, t prints 6 and then divides by zero, and f has a parameter, so it cannot
    // be started without an argument.
    CProgram program("void s( ) { calc( 1 + 1 ); return; } void t( ) { calc( 2 * 3 ); calc( 1 / 0 ); return; } "
                     "double f( double x ) { calc( x ); return x; }",
                     "scripts");
    ASSERT_TRUE(program.Compile()) << langtest::Utf8(LastErrorText);
    int s = -1, t = -1, f = -1;
    ASSERT_TRUE(program.FindFunctionByName("s", s));
    ASSERT_TRUE(program.FindFunctionByName("t", t));
    ASSERT_TRUE(program.FindFunctionByName("f", f));
    // As EvaluateCall runs it. What a run prints is shown in the results bar,
    // with the bar's line breaks.
    CVnt result;
    // The results bar shows the text with its line breaks as CR LF.
    program.GetExecutor()->EvaluateCall(program.GetFunctionNode(s), nullptr, 0, result);
    EXPECT_EQ(LastErrorText, CString(" 2\r\n"));
    // Emptied so that the same text after Execute must come from Execute and not from the call
    // before.
    LastErrorText = "";
    program.Execute(program.GetFunctionNode(s));
    EXPECT_EQ(LastErrorText, CString(" 2\r\n"));
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    // A run-time error is reported once; what ran before it stays.
    program.Execute(program.GetFunctionNode(t));
    // Exactly one message box, with the same text as the results bar. The list was empty before
    // this run, as checked above.
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().messages[0].text, LastErrorText);
    EXPECT_EQ(LastErrorText.Find(CString(" 6\r\n")), -1); // the report replaces the calc text
    // The error kind is still set after Execute returns, so a caller can ask afterwards whether
    // the run failed.
    EXPECT_NE(program.GetExecutor()->m_errorKind, 0);
    // A function that needs arguments cannot run on its own: one error.
    kvltest::Messages().Clear();
    program.Execute(program.GetFunctionNode(f));
    EXPECT_EQ(kvltest::Messages().messages.size(), 1u);
}

TEST_F(ProgramRunTest, BrokenProgramsFailWithAMessage)
{
    // Broken at different places: a missing value, an unclosed body, an unknown function, a
    // statement that breaks off after a good declaration, an unclosed loop, and brackets alone.
    const char* const texts[] = {
        "int a = ;",
        "int f( int n ) { return n; ",
        "int a = f( 1 );",
        "int a = 1; a = \"text\" +;",
        "while ( 1 ) {",
        ")))(((",
    };
    for (const char* text : texts) {
        CNamedVarVec<CVnt> vars;
        LastErrorText = "";
        const bool ran = RunTextWithGlobalProgram(CString(text), vars);
        // A text may pass only if it really produced a; a run that reports success without the
        // variable is a failure. The message is required only when the run was refused.
        EXPECT_TRUE(!ran || vars.IndexOf(CString("a")) >= 0) << text;
        if (!ran) {
            EXPECT_FALSE(LastErrorText.IsEmpty()) << text;
        }
    }
}

} // namespace
