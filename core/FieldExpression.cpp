#include "core/FieldExpression.h"
#include "core/FallbackHook.h"
#include "platform/Hooks.h"

namespace {

constexpr char kPiLetter = '\xF0'; // π in Windows-1253

bool NoEvaluator(const CString& /*text*/, CVec<CVnt>& /*out*/) { return false; }

CFallbackHook<FieldEvaluator> s_evaluator(&NoEvaluator);
const ListedHook kFieldEvaluatorHookListed(
    "BindFieldEvaluator", "core/FieldExpression.h", s_evaluator, [](const auto& h) { return h.IsBound(); });

} // namespace

void BindFieldEvaluator(FieldEvaluator evaluator) { s_evaluator.Bind(evaluator); }

void SetFieldEvaluator(FieldEvaluator evaluator) { s_evaluator.Set(evaluator); }

CString ReadPiAsName(const CString& text)
{
    std::string out;
    out.reserve(text.Bytes().size());
    bool quoted = false;
    for (const char ch : text.Bytes()) {
        if (ch == '"')
            quoted = !quoted;
        if (ch == kPiLetter && !quoted)
            out += " pi ";
        else
            out += ch;
    }
    return CString::FromBytes(out);
}

bool EvaluateFieldExpression(const CString& text, CVec<CVnt>& out)
{
    return s_evaluator.Current()(ReadPiAsName(text), out);
}
