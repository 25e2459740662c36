#include "core/FieldExpression.h"
#include "platform/Hooks.h"

namespace {

constexpr char kPiLetter = '\xF0'; // π in Windows-1253

bool NoEvaluator(const CString& /*text*/, CVec<CVnt>& /*out*/) { return false; }

FieldEvaluator s_boundEvaluator = &NoEvaluator;
FieldEvaluator s_evaluator = &NoEvaluator;
[[maybe_unused]] const bool kFieldEvaluatorHookListed =
    ListHook("BindFieldEvaluator", "core/FieldExpression.h", [] { return s_boundEvaluator != &NoEvaluator; });

} // namespace

void BindFieldEvaluator(FieldEvaluator evaluator)
{
    s_boundEvaluator = evaluator != nullptr ? evaluator : &NoEvaluator;
    s_evaluator = s_boundEvaluator;
}

void SetFieldEvaluator(FieldEvaluator evaluator) { s_evaluator = evaluator != nullptr ? evaluator : s_boundEvaluator; }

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

bool EvaluateFieldExpression(const CString& text, CVec<CVnt>& out) { return s_evaluator(ReadPiAsName(text), out); }
