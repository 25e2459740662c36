#pragma once
// Definition intervals of a function of the program language: the typed list
// such as "[0, 2*pi), (3, b]", the evaluation of its bounds through the global
// program, the check that the intervals follow one another, and the
// intervals rebuilt from the resolved bound texts of a plot statement.
#include "core/NamedVar.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

// An open bound is moved inward by this much when it is evaluated.
inline constexpr double s_openBoundOffset = 1e-6;

// Runs program text with the global program; out receives the program's
// variables in their order of declaration. False when compiling or running
// fails.
using ProgramTextRunner = bool (*)(const CString& text, CNamedVarVec<CVnt>& out);
// The runner EvaluateIntervals uses: the language's RunTextWithGlobalProgram,
// which start-up binds, unless a test installs another; null restores the
// bound one. Unbound, no text runs.
void BindIntervalLanguageRunner(ProgramTextRunner runner);
void SetIntervalProgramRunner(ProgramTextRunner runner);

class CInterv {
public:
    CInterv() = default;
    CInterv(const CInterv&) = default;
    CInterv& operator=(const CInterv&) = default;

    // One interval "[a, b]", "(a, b]", ...: brackets give the closed flags,
    // each bound is numeric (empty name, double value) or an expression (its
    // name). False, without a message, when a bracket is missing or a bound
    // is empty.
    bool Parse(const CString& text);
    // A bound from its resolved token: a token ending in "+0.000001" (lower)
    // or "-0.000001" (upper) loses that suffix and gives an open bound, any
    // other a closed one. The name becomes the token with its bracket: "(a",
    // "[0", "5)", "-3]".
    void SetLowerFromText(const CString& token);
    void SetUpperFromText(const CString& token);

    // The bound's text as the name (empty for a number), its number as the value.
    CVar<CVnt> lower;
    CVar<CVnt> upper;
    short lowerClosed = 0; // 1 for '[', 0 for '('
    short upperClosed = 0; // 1 for ']', 0 for ')'
};

// Appends the intervals of a typed list (n intervals, 2n - 1 commas). False
// for an empty text, an even number of commas, or at the first interval that
// does not parse; the intervals before it stay appended.
bool ParseIntervalList(CVec<CInterv>& list, const CString& text);

// Appends one program line per bound (string-table text 506): the variable
// intend<2i> for the lower and intend<2i + 1> for the upper bound of interval
// i, set to the bound's text or, for a numeric bound, " %f " of its value.
void BoundDeclarationsText(const CVec<CInterv>& list, CString& out);

// Whether text can stand as one expression in a bound's declaration: outside
// string literals no ';', '{', '}', '#', '=' or comment, balanced
// parentheses, no ',' or ':' outside them, and something besides blanks.
// Bounds come from drawings too, so nothing may add statements or
// declarations to the program text they are run in.
bool IsOneExpressionText(const CString& text);

// Runs prefix (the function's program text) followed by the bound
// declarations, then resolves the bounds into out (their texts, comma
// separated) and, with checkOrder, checks that the values increase. A bound
// that is not one expression, a failed run, or a failed check shows message
// 855 (after 853 from the check) and gives false. The bounds' names take
// their resolved texts.
bool EvaluateIntervals(CVec<CInterv>& list, const CString& prefix, CString& out, bool checkOrder);

// Resolves every bound from the run's variables, whose last 2n are the
// declared bounds in order: appends their texts to out, comma separated, and
// their values to values. False, with out and values unchanged, when the
// variables do not end with the 2n declared bounds.
bool ResolveIntervalBounds(CVec<CInterv>& list, const CNamedVarVec<CVnt>& variables, CString& out,
                           CVec<double>& values);

// One bound (which 0 lower, 1 upper) from its evaluated variable: text = the
// bound's name, or "%f" of the value for a numeric bound, with "+%f" (lower)
// or "-%f" (upper) of s_openBoundOffset appended for an open bound, whose
// value moves inward by that offset. The bound's name becomes text.
void ResolveIntervalBound(CInterv& interval, const CVar<CVnt>& evaluated, int which, CString& text,
                          double& value);

// The values must increase strictly (a NaN never does); at the first that
// does not, message 853 names the interval or the pair of intervals and the
// result is false.
bool CheckIntervalOrder(const CVec<double>& values);

// Appends the intervals of a resolved text (as ResolveIntervalBounds makes
// it): its comma-separated tokens alternate lower and upper bound. A last
// lower token without its upper adds nothing.
void ParseResolvedIntervals(CVec<CInterv>& list, const CString& text);
