/*
 * Turns typed interval lists into checked numeric bounds and back into intervals.
 * ParseIntervalList fills the list; EvaluateIntervals then declares each bound as a program
 * variable behind the caller's prefix, runs the text through s_runner and reads the results from
 * the last variables. ResolveIntervalBounds makes a comma-separated text from them, from which
 * ParseResolvedIntervals can rebuild the intervals. The two directions share the offset suffix as
 * the mark of an open bound.
 */
#include "core/Interval.h"

#include "core/TextParse.h"
#include "core/TextSearch.h"
#include "core/TextSplit.h"
#include "core/FallbackHook.h"
#include "platform/Messages.h"
#include "platform/Hooks.h"
#include "platform/StringIds.h"

namespace {

// Answers false until a runner is bound, so EvaluateIntervals takes its ordinary failure path and
// needs no null test.
bool NoLanguageRunner(const CString& /*text*/, CNamedVarVec<CVnt>& /*out*/) { return false; }

CFallbackHook<ProgramTextRunner> s_runner(&NoLanguageRunner);
const ListedHook kIntervalRunnerHookListed(
    "BindIntervalLanguageRunner", "core/Interval.h", s_runner, [](const auto& h) { return h.IsBound(); });

const char* const kBlanks = " \t\r\n";

// "%f" prints six decimals, so 1e-6 becomes "0.000001". ResolveIntervalBound appends this text and
// the Set...FromText methods strip it; a smaller offset would print as zeros.
CString OffsetText()
{
    CString text;
    text.Format("%f", s_openBoundOffset);
    return text;
}

// Removes suffix from the end of token; false when token does not end with it.
bool RemoveSuffix(CString& token, const CString& suffix)
{
    const int keep = token.GetLength() - suffix.GetLength();
    if (keep < 0 || token.Mid(keep) != suffix)
        return false;
    token = token.Left(keep);
    return true;
}

// One bound of Parse: refused when nothing but blanks is left.
bool SetBound(CVar<CVnt>& bound, const CString& text)
{
    CString trimmed = text;
    trimmed.Trim(kBlanks);
    return !trimmed.IsEmpty() && SetBoundFromText(bound, text);
}

} // namespace

void BindIntervalLanguageRunner(ProgramTextRunner runner) { s_runner.Bind(runner); }

void SetIntervalProgramRunner(ProgramTextRunner runner) { s_runner.Set(runner); }

// The closed flags are set before the bounds are checked, so a false result can leave the interval
// partly changed.
bool CInterv::Parse(const CString& text)
{
    CString rest = text;
    rest.Trim(kBlanks);
    if (rest.IsEmpty())
        return false;
    const char open = rest[0];
    if (open != '(' && open != '[')
        return false;
    lowerClosed = open == '[' ? 1 : 0;
    rest = rest.Mid(1);
    // A lone bracket leaves nothing here, and the index of the last character would be -1.
    if (rest.IsEmpty())
        return false;
    const char close = rest[rest.GetLength() - 1];
    if (close != ')' && close != ']')
        return false;
    upperClosed = close == ']' ? 1 : 0;
    rest = rest.Left(rest.GetLength() - 1);

    CString before;
    const CString after = SplitAtChar(',', rest, before, false);
    if (rest.Find(',') < 0)
        return false;
    return SetBound(lower, before) && SetBound(upper, after);
}

void CInterv::SetLowerFromText(const CString& token)
{
    CString rest = token;
    // "a+0.000001" becomes "(a" with the flag 0; a plain "a" becomes "[a" with the flag 1.
    const bool open = RemoveSuffix(rest, "+" + OffsetText());
    lowerClosed = open ? 0 : 1;
    lower.m_name = (open ? "(" : "[") + rest;
}

void CInterv::SetUpperFromText(const CString& token)
{
    CString rest = token;
    const bool open = RemoveSuffix(rest, "-" + OffsetText());
    upperClosed = open ? 0 : 1;
    upper.m_name = rest + (open ? ")" : "]");
}

bool ParseIntervalList(CVec<CInterv>& list, const CString& text)
{
    // Each interval has one comma inside and one before the next, so the count is odd:
    // "[0,1),(3,4]" has three.
    if (text.IsEmpty() || CountChar(text, ',') % 2 == 0)
        return false;
    CString rest = text;
    while (!rest.IsEmpty()) {
        CString first;
        CString next;
        if (!SplitAtSecondComma(rest, first, next))
            return false;
        CInterv interval;
        if (!interval.Parse(first) || list.Add(interval) < 0)
            return false;
        rest = next;
    }
    return true;
}

void BoundDeclarationsText(const CVec<CInterv>& list, CString& out)
{
    // The loaded text is itself the format, so it must take an int and then a string, in that
    // order.
    const CString format = LoadResString(kBoundDeclarationText);
    for (int i = 0; i < list.GetCount(); ++i) {
        const CVar<CVnt>* bounds[2] = {&list[i].lower, &list[i].upper};
        for (int which = 0; which < 2; ++which) {
            CString value = bounds[which]->m_name;
            if (value.IsEmpty())
                value.Format(" %f ", bounds[which]->m_value.GetReal());
            out.AppendFormat(format, 2 * i + which, value.GetString());
        }
    }
}

// Scans once, tracking the parenthesis depth: "f(a,b)" passes because its comma lies at depth 1,
// while "a,b" fails at depth 0. Blanks skip the content flag, so a text of blanks alone fails.
bool IsOneExpressionText(const CString& text)
{
    const int n = text.GetLength();
    int depth = 0;
    bool content = false;
    for (int i = 0; i < n; ++i) {
        const char ch = text[i];
        switch (ch) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            continue;
        case '"': {
            // A string literal runs to the next double quote; one without
            // end would swallow the rest of the program.
            const int end = text.Find('"', i + 1);
            if (end < 0)
                return false;
            // Jumps to the closing quote, so a ';' or bracket inside the literal is not tested.
            i = end;
            break;
        }
        case '\0': // the language's lexer takes it for the end of the text
        case ';':
        case '{':
        case '}':
        case '#':
        case '=':
            return false;
        case '/':
            if (i + 1 < n && (text[i + 1] == '/' || text[i + 1] == '*'))
                return false;
            break;
        case '(':
            ++depth;
            break;
        case ')':
            // Stops at the first unmatched ')', so "a)(b" fails although its parentheses are equal
            // in number.
            if (--depth < 0)
                return false;
            break;
        case ',':
        case ':': // read as a comma by the language
            if (depth == 0)
                return false;
            break;
        default:
            break;
        }
        content = true;
    }
    return content && depth == 0;
}

// Each named bound is tested before any text is run; an empty name means a number, which is
// printed with "%f" and needs no test. When only the order check fails, out and the bounds' names
// have already been changed.
bool EvaluateIntervals(CVec<CInterv>& list, const CString& prefix, CString& out, bool checkOrder)
{
    bool ok = true;
    for (int i = 0; ok && i < list.GetCount(); ++i) {
        const CString& lowerName = list[i].lower.m_name;
        const CString& upperName = list[i].upper.m_name;
        ok = (lowerName.IsEmpty() || IsOneExpressionText(lowerName)) &&
             (upperName.IsEmpty() || IsOneExpressionText(upperName));
    }
    if (ok) {
        CString text = prefix;
        BoundDeclarationsText(list, text);
        CNamedVarVec<CVnt> variables;
        ok = s_runner.Current()(text, variables);
        if (ok) {
            CVec<double> values;
            ok = ResolveIntervalBounds(list, variables, out, values);
            if (ok && checkOrder)
                ok = CheckIntervalOrder(values);
        }
    }
    if (!ok)
        MessageBoxString(kBoundParameterText);
    return ok;
}

bool ResolveIntervalBounds(CVec<CInterv>& list, const CNamedVarVec<CVnt>& variables, CString& out,
                           CVec<double>& values)
{
    // The prefix may declare variables of its own, which come first. With 5 variables and 2
    // intervals first is 1, and variables 1 to 4 are the bounds.
    const int first = variables.GetCount() - 2 * list.GetCount();
    if (first < 0)
        return false;
    if (list.IsEmpty())
        return true;
    CString texts;
    // Values gather here and reach the caller only once all bounds are resolved. The bounds'
    // names, however, are replaced during the loop.
    CVec<double> resolved;
    for (int i = 0; i < list.GetCount(); ++i) {
        for (int which = 0; which < 2; ++which) {
            CString text;
            double value = 0.0;
            ResolveIntervalBound(list[i], variables[first + 2 * i + which], which, text, value);
            texts += text;
            texts += ',';
            if (resolved.Add(value) < 0)
                return false;
        }
    }
    if (!values.Append(resolved.GetData(), resolved.GetCount()))
        return false;
    // Drops the comma after the last bound; the early return for an empty list ensures there is
    // one.
    out += texts.Left(texts.GetLength() - 1);
    return true;
}

// An open upper bound "b" that evaluates to 2 gives the text "b-0.000001" and the value 1.999999.
// The flag stays open while the name takes the suffix, so a second pass over the same interval
// would append the offset again.
void ResolveIntervalBound(CInterv& interval, const CVar<CVnt>& evaluated, int which, CString& text,
                          double& value)
{
    CVar<CVnt>& bound = which == 0 ? interval.lower : interval.upper;
    const bool closed = (which == 0 ? interval.lowerClosed : interval.upperClosed) != 0;
    text = bound.m_name;
    value = evaluated.m_value.GetReal();
    if (text.IsEmpty())
        text.Format("%f", value);
    if (!closed) {
        text += (which == 0 ? "+" : "-") + OffsetText();
        value += which == 0 ? s_openBoundOffset : -s_openBoundOffset;
    }
    bound.m_name = text;
}

bool CheckIntervalOrder(const CVec<double>& values)
{
    // Values alternate lower and upper, so an even i compares within interval i / 2 + 1 and an odd
    // i compares its upper bound with the next lower one. "[0,1],[1,2]" fails because 1 < 1 is
    // false; "[0,1),[1,2]" passes with 0.999999 < 1.
    for (int i = 0; i + 1 < values.GetCount(); ++i) {
        if (values[i] < values[i + 1])
            continue;
        CString which;
        if (i % 2 != 0)
            which.Format("between interval-nrs: <-%d-> and <-%d->", i / 2 + 1, i / 2 + 2);
        else
            which.Format("for interval-nr: <-%d->", i / 2 + 1);
        MessageBoxFormat(kBoundsOrderText, which);
        return false;
    }
    return true;
}

void ParseResolvedIntervals(CVec<CInterv>& list, const CString& text)
{
    CInterv work;
    CString rest = text;
    CString token;
    // Even tokens fill the lower bound of work, odd ones the upper and then add it, so
    // "0,b-0.000001" gives "[0" and "b)". Only names and flags are set here, not the numeric
    // values.
    for (int n = 0; SplitAtFirstChar(rest, token, rest, ','); ++n) {
        if (n % 2 == 0) {
            work.SetLowerFromText(token);
        } else {
            work.SetUpperFromText(token);
            if (list.Add(work) < 0)
                return;
        }
    }
}
