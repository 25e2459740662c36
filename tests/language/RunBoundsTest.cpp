// A runaway program ends with one run-time error and the program goes on:
// strings and lists have a size limit, work that grows with its operands
// counts against the step budget, a single power or list making takes a
// bounded time, and an allocation that fails ends the run at every entry,
// the loader's compile of a program record included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BuiltinTest.h"
#include "language/BuiltinIndexes.h"
#include "language/BuiltinRoutines.h"
#include "language/ExecuteError.h"
#include "language/ExecutorLimits.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/ProgAux.h"
#include "support/ArchiveBytes.h"

namespace {

using langtest::BuiltinTest;
using langtest::ErrorText;

// A setting changed for one test and given back after it.
template <class T>
class ScopedSetting {
public:
    // Both members are initialised before the body runs, so m_saved holds the old value by the
    // time the new one is written. The setting itself must outlive this object, because only a
    // reference to it is kept.
    ScopedSetting(T& setting, T value) : m_setting(setting), m_saved(setting) { setting = value; }
    // A copy would write the saved value back a second time, at the end of its own life, and could
    // undo a later change.
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;
    ~ScopedSetting() { m_setting = m_saved; }

private:
    T& m_setting;
    T m_saved;
};

// The routine of the built-in Distance fails to allocate while it lives.
class FailingAllocation {
public:
    // The real routine is read in the initialiser, before the body puts the throwing one in its
    // place; the other way round, the destructor would restore the throwing one.
    FailingAllocation() : m_saved(GetBuiltinRoutine(biDistance))
    {
        // The replacement throws whatever its arguments are, so a program fails as soon as it
        // calls Distance. The table entry is shared by the process, which is why programs compiled
        // earlier meet it as well.
        SetBuiltinRoutine(biDistance, [](CExecutor&, const CNode&) { throw std::bad_alloc(); });
    }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    ~FailingAllocation() { SetBuiltinRoutine(biDistance, m_saved); }

private:
    BuiltinRoutine m_saved;
};

// RunText clears the messages and the last error text before it runs a program, and
// ExpectOneRunTimeError then reads both. A test that reaches a run by another entry has to clear
// them itself, or messages of an earlier case are counted too.
class RunBoundsTest : public BuiltinTest {
protected:
    // Runs text with the global program; true when it ran without an error.
    bool RunText(const std::string& text)
    {
        kvltest::Messages().Clear();
        LastErrorText.Empty();
        return RunTextWithGlobalProgram(CString::FromUtf8(text.c_str()), m_vars);
    }

    // The value of a variable of the last RunText.
    CVnt Global(const char* name) const
    {
        // A name the run did not declare gives an empty value instead of an index of -1 into the
        // array.
        const int i = m_vars.IndexOf(CString(name));
        return i < 0 ? CVnt() : m_vars[i].m_value;
    }

    // One message was shown, with the stop icon, and it is the error text.
    static void ExpectOneRunTimeError(const std::string& expected)
    {
        const auto& shown = kvltest::Messages().messages;
        // The count is asserted because the next lines read shown[0]. A failed assertion leaves
        // this function only, so the calling test goes on with its next case.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
        EXPECT_EQ(shown[0].text.ToUtf8(), expected);
        EXPECT_EQ(LastErrorText.ToUtf8(), expected);
    }

    // An error text is made from a kind, which says what happened, and a cause, which says why;
    // both must match for the strings to be equal.
    static std::string BudgetError() { return ErrorText(execerr::kStepBudgetSpent, execerr::kEndlessLoop); }
    static std::string MemoryError() { return ErrorText(execerr::kOutOfMemory, execerr::kTooLargeRequest); }
};

struct RunawayCase {
    const char* name;
    std::string text;
    std::string error;
};

// s has 2 characters at first and 2 * 2^n after n passes. With a limit of 2^20 it fits exactly
// after 19 passes, and the 20th would make 2^21, so the size limit ends the run after very few
// statements.
const std::string kStringDoubledWithoutEnd =
    "int F( ) { string s; s = \"ab\"; while ( 1 == 1 ) { s = s + s; } return 1; } int x = F( );";
// Each pass adds two elements, so with a limit of 100000 the list is full after 50000 passes and
// the next one goes over. The step budget must be large enough to last until then, or another
// error would be reported.
const std::string kListGrownWithoutEnd =
    "int F( ) { list l; l = CreateList( 0 ); while ( 1 == 1 ) { AddListElements( l, 1, 2 ); } return 1; } "
    "int x = F( );";

// Smaller limits than the program's, so that the runaways end sooner under
// the sanitizers (bench/RunawayProgramBench.cpp times them with the program's).
class SmallLimits {
public:
    // The three values have to fit together. A string that grows by 8 from 2 characters needs
    // about 131072 passes to go over 2^20, and the budget of 2000000 has to be spent before that;
    // the list that grows by 2 has to reach 100000 elements while steps are left.
    SmallLimits()
        : m_strings(s_maxStringLength, 1 << 20), m_lists(s_maxListLength, 100000), m_steps(s_programStepBudget, 2000000)
    {
    }

private:
    ScopedSetting<std::int64_t> m_strings;
    ScopedSetting<int> m_lists;
    ScopedSetting<std::int64_t> m_steps;
};

TEST_F(RunBoundsTest, RunawayProgramsEndWithOneRunTimeError)
{
    const SmallLimits limits;
    // The expected error tells which limit stops each program: size for the doubled string and the
    // long lists, steps for the slowly growing string. The negative size is refused as a wrong
    // argument, not as a limit.
    const RunawayCase cases[] = {
        {"a string doubled without end", kStringDoubledWithoutEnd,
         ErrorText(execerr::kStringTooLong, execerr::kSizeLimit)},
        {"a string grown by a constant piece",
         "int F( ) { string s; s = \"ab\"; while ( 1 == 1 ) { s = s + \"abcdefgh\"; } return 1; } int x = F( );",
         BudgetError()},
        {"a list grown in a loop", kListGrownWithoutEnd, ErrorText(execerr::kListTooLong, execerr::kSizeLimit)},
        {"a list made too long at once", "list l = CreateList( 100001 );",
         ErrorText(execerr::kListTooLong, execerr::kSizeLimit)},
        {"a list of a negative size", "list l = CreateList( -5 );",
         ErrorText(execerr::kListNotSet, execerr::kNegativeCount)},
    };
    for (const RunawayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // It starts as true so that an exception out of RunText, which would skip the assignment,
        // also fails the check that the run ended.
        bool ran = true;
        EXPECT_NO_THROW(ran = RunText(c.text));
        EXPECT_FALSE(ran);
        ExpectOneRunTimeError(c.error);
    }
}

TEST_F(RunBoundsTest, StringsAndListsStopAtTheirLimits)
{
    // With limits of 10 characters and 4 elements, the first text lands exactly on both and must
    // pass: the limits are inclusive. The failing texts go past them.
    const ScopedSetting<std::int64_t> strings(s_maxStringLength, 10);
    const ScopedSetting<int> elements(s_maxListLength, 4);
    ASSERT_TRUE(RunText("string s = \"abcde\" + \"abcde\"; list l = CreateList( 2 ); list k = BuildList( 1, 2, 3, 4 );"))
        << LastError();
    EXPECT_EQ(Global("s").ToText(), CString("abcdeabcde"));
    EXPECT_FALSE(RunText("string s = \"abcde\" + \"abcdef\";"));
    ExpectOneRunTimeError(ErrorText(execerr::kStringTooLong, execerr::kSizeLimit));

    const std::string tooLong = ErrorText(execerr::kListTooLong, execerr::kSizeLimit);
    // A list can pass the limit in different ways: made at 5, built from 5 values, or grown from 3
    // by 2. In the last text the empty list l is added twice to a list of 4; each l counts as one
    // element although it holds nothing, which makes 6.
    const char* const lists[] = {
        "list l = CreateList( 5 );",
        "list l = BuildList( 1, 2, 3, 4, 5 );",
        "int F( ) { list l; l = CreateList( 3 ); AddListElements( l, 1, 2 ); return 1; } int x = F( );",
        ("int F( ) { list l, k; l = CreateList( 0 ); k = CreateList( 4 ); AddListElements( k, l, l ); return 1; } "
         "int x = F( );"),
    };
    for (const char* text : lists) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(RunText(text));
        ExpectOneRunTimeError(tooLong);
    }
}

TEST_F(RunBoundsTest, WorkThatGrowsWithItsOperandsCountsAgainstTheBudget)
{
    // These texts run few statements but handle much data. The loop makes 12 passes, yet s ends
    // with 16 * 2^12 = 65536 characters; the matrix product combines two matrices of 10000
    // elements; BuildList takes a list of 20000 elements twice.
    const char* const texts[] = {
        "list l = CreateList( 100000 );",
        ("int F( ) { string s; int i; s = \"0123456789abcdef\"; i = 0; "
         "while ( i < 12 ) { s = s + s; i = i + 1; } return 1; } int x = F( );"),
        "matrix m = SetMatrixType( 100, 100 ); matrix p = m * m;",
        "int F( ) { list l, k; l = CreateList( 20000 ); k = BuildList( l, l ); return 1; } int x = F( );",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The first run uses the normal budget and shows that the text is valid, so the failure
        // below can come from the smaller budget alone.
        EXPECT_TRUE(RunText(text)) << LastError();
        // Declared inside the loop, so the normal budget is back before the next text has its
        // first run.
        const ScopedSetting<std::int64_t> budget(s_programStepBudget, 1000);
        EXPECT_FALSE(RunText(text));
        ExpectOneRunTimeError(BudgetError());
    }
}

// One double holds the expected value for all result types. A 32-bit int fits in it exactly, so
// the cast back for a denominator loses nothing.
struct PowerCase {
    const char* text;
    int type;
    double value; // for a rational, its denominator (the numerator is 1)
};

// 3 to the power k with the wrapping of the language's ints.
int WrappedPowerOfThree(std::int64_t k)
{
    // Unsigned arithmetic wraps modulo 2^32 by definition, while overflow of a signed int would be
    // undefined.
    std::uint32_t result = 1, factor = 3;
    // Squaring takes one pass for each binary digit of k, 31 for 2000000000. For k = 5, binary
    // 101, the result becomes 3, stays 3 while factor goes from 9 to 81, and ends as 3 * 81 = 243.
    // For k = 0 it stays 1.
    for (; k > 0; k >>= 1) {
        if (k & 1)
            result *= factor;
        factor *= factor;
    }
    return static_cast<int>(result);
}

TEST_F(RunBoundsTest, OnePowerOrListTakesABoundedTime)
{
    // The exponents are so large that one multiplication per unit would take billions of steps.
    // The results cover the ends of the range: 2.0 ^ -2000000000 underflows to 0, 2.0 ^ 2000000000
    // overflows to infinity, and 1.0000001 ^ 2000000000 is about e^200, still a finite double.
    const PowerCase cases[] = {
        {"3 ^ -2000000000", vntRational, static_cast<double>(WrappedPowerOfThree(2000000000))},
        {"( 1 / 3 ) ^ 2000000000", vntRational, static_cast<double>(WrappedPowerOfThree(2000000000))},
        {"2.0 ^ -2000000000", vntDouble, 0.0},
        {"1.0000001 ^ 2000000000", vntDouble, std::pow(1.0000001, 2000000000.0)},
        {"100.0 ^ ( 1 / 2000000000 )", vntDouble, std::pow(100.0, 1.0 / 2000000000.0)},
        {"2.0 ^ ( 2000000000 / 1 )", vntDouble, HUGE_VAL},
        {"GetListElmsCount( CreateList( 1000000 ) )", vntInt, 1000000.0},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.text);
        // As a field of a dialog evaluates it, and in a program the user runs.
        CVec<CVnt> values;
        ASSERT_TRUE(EvaluateExpression(CString(c.text), values)) << LastError();
        ASSERT_EQ(values.GetCount(), 1);
        const CVnt v = values[0];
        ASSERT_EQ(v.GetType(), c.type);
        if (c.type == vntRational) {
            EXPECT_EQ(v.GetNumerator(), 1);
            EXPECT_EQ(v.GetDenominator(), static_cast<int>(c.value));
        } else if (std::isinf(c.value)) {
            // Infinity minus infinity is not a number, so a comparison by distance cannot work
            // here.
            EXPECT_EQ(v.GetReal(), c.value);
        } else {
            // The tolerance is relative. For an expected 0 it is 0, so the result must be exactly
            // 0; for 100 ^ (1 / 2000000000), about 1.0000000023, it is still narrow enough to tell
            // the result from 1.
            EXPECT_NEAR(v.GetReal(), c.value, 1e-9 * std::fabs(c.value));
        }
        // BuildList accepts a rational, a double or an int, so one declaration of v serves all the
        // cases.
        ASSERT_TRUE(CompileOwn(std::string("list v = BuildList( ") + c.text + " );"))
            << LastError();
    }
    // 2 to a power of 32 or more wraps to 0: the power is 1 over 0.
    CVec<CVnt> values;
    EXPECT_FALSE(EvaluateExpression("2 ^ -2000000000", values));
    EXPECT_EQ(LastError(), ErrorText(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor));
}

TEST_F(RunBoundsTest, AnAllocationThatFailsEndsEveryRunEntry)
{
    const CString text("double d = Distance( Pnt( 0.0, 0.0 ), Pnt( 3.0, 4.0 ) ); "
                       "double g = d + Distance( Pnt( 0.0, 0.0 ), Pnt( 1.0, 0.0 ) ); "
                       "void s( ) { double e; e = Distance( Pnt( 0.0, 0.0 ), Pnt( d, 4.0 ) ); return; } "
                       "double f( double x ) { return Distance( Pnt( 0.0, 0.0 ), Pnt( x, 4.0 ) ); }");
    // A program compiled while the routine still allocates.
    CProgram program(text, "allocating");
    // This must come before the routine is replaced: compiling runs the global statements, which
    // call Distance, and would fail just as the Compile entries below do.
    ASSERT_TRUE(program.Compile()) << LastError();
    CExecutor* executor = program.GetExecutor();
    int s = -1;
    int f = -1;
    ASSERT_TRUE(program.FindFunctionByName("s", s));
    ASSERT_TRUE(program.FindFunctionByName("f", f));

    // It lives to the end of the test, so the EvaluateCall after the loop meets the failing
    // routine too.
    const FailingAllocation failing;
    // The entries report failure in different ways, by a return value, by m_errorKind or by a
    // function index, and each lambda turns its own into one bool.
    const struct {
        const char* entry;
        std::function<bool()> run; // false: the run ended
    } entries[] = {
        {"RunTextWithGlobalProgram", [&] { return RunTextWithGlobalProgram(text, m_vars); }},
        {"EvaluateExpression",
         [&] {
             CVec<CVnt> values;
             return EvaluateExpression("Distance( Pnt( 0.0, 0.0 ), Pnt( 3.0, 4.0 ) )", values);
         }},
        {"Compile",
         [&] {
             CProgram other(text, "other");
             return other.Compile();
         }},
        {"Compile of a program the user runs",
         [&] {
             CProgram other(text, "other");
             return other.Compile(RunLimit::CallDepthOnly);
         }},
        {"RunAll", [&] { return executor->RunAll(); }},
        {"RunSelected", [&] { return executor->RunSelected(); }},
        {"Execute",
         [&] {
             program.Execute(program.GetFunctionNode(s));
             // The outcome is read from the executor, where an error kind of 0 means that the run
             // met no error.
             return executor->m_errorKind == 0;
         }},
        {"RerunStatementsUsing",
         [&] {
             executor->RerunStatementsUsing(0);
             return executor->m_errorKind == 0;
         }},
        {"the loader's compile of a program record",
         [&] {
             std::vector<BYTE> bytes = kvltest::ProgramBindingBytes("loaded", text, 0, "s", "", true);
             CArchive in(bytes, CArchive::load);
             CProgAux aux;
             aux.Load(in);
             // The record must be read to its last byte even though its program fails, or whatever
             // follows it in an archive would be read from the wrong place.
             EXPECT_EQ(in.GetRemaining(), 0u);
             return aux.m_functionIndex >= 0;
         }},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        kvltest::Messages().Clear();
        LastErrorText.Empty();
        bool ran = true;
        // Two things are checked at once: the bad_alloc does not escape from the entry, and the
        // entry reports that the run ended.
        EXPECT_NO_THROW(ran = e.run());
        EXPECT_FALSE(ran);
        ExpectOneRunTimeError(MemoryError());
    }

    // The evaluation entries hand the run-time error to their caller.
    kvltest::Messages().Clear();
    const CVnt x(3.0);
    CVnt result;
    try {
        // The std::bad_alloc of the routine has to arrive here as a CExecuteError. If it came
        // through unchanged, the last handler would catch it and fail the test.
        executor->EvaluateCall(program.GetFunctionNode(f), &x, 1, result);
        ADD_FAILURE() << "no run-time error";
    } catch (const CExecuteError& error) {
        EXPECT_EQ(error.m_kind, execerr::kOutOfMemory);
        EXPECT_EQ(error.m_cause, execerr::kTooLargeRequest);
    } catch (...) {
        ADD_FAILURE() << "another exception";
    }
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(RunBoundsTest, ADrawingWhoseProgramRunsAwayOpensWithOneRunTimeError)
{
    const SmallLimits limits;
    // Each text also defines s, the function the record is bound to. The binding fails although s
    // itself is correct, because the global statements of the same program end in an error.
    const RunawayCase cases[] = {
        {"a string doubled without end", kStringDoubledWithoutEnd + " void s( ) { return; }",
         ErrorText(execerr::kStringTooLong, execerr::kSizeLimit)},
        {"a list grown in a loop", kListGrownWithoutEnd + " void s( ) { return; }",
         ErrorText(execerr::kListTooLong, execerr::kSizeLimit)},
        {"a power of 1 over 0", "int z = 2 ^ -2000000000; void s( ) { return; }",
         ErrorText(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor)},
    };
    for (const RunawayCase& c : cases) {
        SCOPED_TRACE(c.name);
        kvltest::Messages().Clear();
        std::vector<BYTE> bytes = kvltest::ProgramBindingBytes(c.name, CString(c.text.c_str()), 0, "s", "", true);
        CArchive in(bytes, CArchive::load);
        CProgAux aux;
        EXPECT_NO_THROW(aux.Load(in));
        EXPECT_EQ(in.GetRemaining(), 0u);
        // An index of -1 means that the record is bound to no function; the object itself is still
        // loaded.
        EXPECT_EQ(aux.m_functionIndex, -1);
        ExpectOneRunTimeError(c.error);
    }
    // A power the loader once hung on now runs at once.
    kvltest::Messages().Clear();
    std::vector<BYTE> bytes = kvltest::ProgramBindingBytes(
        "root", "double y = 100.0 ^ ( 1 / 2000000000 ); void s( ) { return; }", 0, "s", "", true);
    CArchive in(bytes, CArchive::load);
    CProgAux aux;
    aux.Load(in);
    // s is the first function of this program, so a successful binding gives index 0.
    EXPECT_EQ(aux.m_functionIndex, 0);
    EXPECT_TRUE(kvltest::Messages().messages.empty()) << LastError();
}

} // namespace
