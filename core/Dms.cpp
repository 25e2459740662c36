#include "core/Dms.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/FieldExpression.h"
#include "core/FallbackHook.h"
#include "platform/Messages.h"
#include "platform/Hooks.h"
#include "platform/StringIds.h"

namespace {

constexpr int kMaxParts = 4;

bool NoLanguageEvaluator(const CString& /*text*/, CVec<CVnt>& /*out*/) { return false; }

CFallbackHook<ExpressionEvaluator> s_dmsEvaluator(&NoLanguageEvaluator);
const ListedHook kDmsEvaluatorHookListed(
    "BindDmsLanguageEvaluator", "core/Dms.h", s_dmsEvaluator, [](const auto& h) { return h.IsBound(); });

// A result that stands for a number: no value (a part not typed), a
// number, a point by its length; a text, an object or a list is none.
bool IsNumberResult(const CVnt& v)
{
    switch (v.GetType()) {
    case vntEmpty:
    case vntInt:
    case vntDouble:
    case vntPoint:
    case vntSymbolic:
    case vntRational:
        return true;
    default:
        return false;
    }
}

// The int value of a result; false when it has none that fits an int.
bool IntValue(const CVnt& v, int& out)
{
    if (!IsNumberResult(v))
        return false;
    switch (v.GetType()) {
    case vntInt:
    case vntSymbolic:
        out = v.GetInt();
        return true;
    case vntRational:
        out = v.ToIntValue().GetInt();
        return true;
    default: {
        const double r = std::trunc(v.GetReal());
        if (!std::isfinite(r) || r < INT_MIN || r > INT_MAX)
            return false;
        out = static_cast<int>(r);
        return true;
    }
    }
}

// trunc(x) for a part: negative noise and NaN give 0, huge values saturate.
int PartOf(double x)
{
    if (!(x > 0.0))
        return 0;
    if (x >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(x);
}

void AppendPart(CString& text, char separator, int value)
{
    text.AppendFormat(value <= 9 ? "%c0%d" : "%c%d", separator, value);
}

} // namespace

void BindDmsLanguageEvaluator(ExpressionEvaluator evaluator) { s_dmsEvaluator.Bind(evaluator); }

void SetDmsExpressionEvaluator(ExpressionEvaluator evaluator) { s_dmsEvaluator.Set(evaluator); }

bool DegMinSec::Parse(const CString& text)
{
    CVec<CVnt> values;
    if (!s_dmsEvaluator.Current()(ReadPiAsName(text), values)) {
        MessageBoxString(kNumberFormatText);
        return false;
    }
    const CVnt empty;
    const CVnt& d = values.GetCount() > 0 ? values[0] : empty;
    const CVnt& m = values.GetCount() > 1 ? values[1] : empty;
    const CVnt& s = values.GetCount() > 2 ? values[2] : empty;
    bool ok = IntValue(d, degrees) && IntValue(m, minutes);
    seconds = s.GetReal();
    ok = ok && IsNumberResult(s) && minutes >= 0 && minutes <= 59 && seconds >= 0.0 && seconds < 60.0;
    if (!ok)
        ShowDmsFormatError(text);
    return ok;
}

void DmsToRadians(DegMinSec& record, double& out)
{
    const bool negative = record.degrees < 0;
    const double whole = std::fabs(static_cast<double>(record.degrees));
    record.degrees = record.degrees == INT_MIN ? INT_MAX : std::abs(record.degrees);
    const double value = (whole + record.minutes / 60.0 + record.seconds / 3600.0) * kDegreeInRadians;
    out = negative ? -value : value;
}

void ShowDmsFormatError(const CString& text) { MessageBoxFormat(kDmsFormatText, text); }

bool DmsParts(double angle, int parts[], int n)
{
    n = std::max(n, 1);
    const bool negative = angle < 0;
    double b = std::fabs(angle) / kDegreeInRadians;
    const int m = std::min(n, 3);
    parts[0] = PartOf(b + 1e-12);
    for (int i = 1; i < m; ++i) {
        b = (b - parts[i - 1]) * 60.0;
        parts[i] = PartOf(b + 1e-12);
    }
    const double r = b - parts[m - 1];
    if (n > 3) {
        parts[3] = PartOf(r * 100.0);
        return negative;
    }
    // Rounding and carry; the degrees take the last carry unless saturated.
    if (r >= 0.5 && parts[n - 1] < INT_MAX)
        ++parts[n - 1];
    for (int i = n - 1; i >= 1; --i)
        if (parts[i] >= 60) {
            parts[i] = 0;
            if (parts[i - 1] < INT_MAX)
                ++parts[i - 1];
        }
    return negative;
}

CString FormatDms(double angle, int n)
{
    n = std::max(n, 1);
    int p[kMaxParts] = {};
    const bool negative = DmsParts(angle, p, n);
    CString text;
    text.Format(negative ? "-%d" : "%d", p[0]);
    for (int i = 1; i < std::min(n, kMaxParts); ++i)
        AppendPart(text, n == 4 && i == 3 ? '.' : ':', p[i]);
    return text;
}

CString FormatAngleWithDms(double angle, int decimals)
{
    decimals = std::max(decimals, 0);
    // The decimals also give the parts, but only those DmsParts writes:
    // at least the degrees and at most four.
    int p[kMaxParts] = {};
    const bool negative = DmsParts(angle, p, std::max(decimals, 1));
    CString text;
    text.Format(negative ? "%.*f (-%d" : "%.*f (%d", decimals, angle, p[0]);
    for (int i = 1; i < std::min(decimals, kMaxParts); ++i)
        AppendPart(text, ':', p[i]);
    text += ")";
    return text;
}
