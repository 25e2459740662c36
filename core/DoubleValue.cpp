#include "core/DoubleValue.h"

#include "core/FieldExpression.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr int kTextDecimals = 10;

CString ValueText(double v)
{
    CString text;
    text.Format("%.*f", kTextDecimals, v);
    return text;
}

} // namespace

CVec<CVnt> CDoubleValue::s_values;

CDoubleValue::CDoubleValue(double v) : m_text(ValueText(v)), m_value(v) {}

bool CDoubleValue::SetFromText(const CString& text)
{
    if (text == m_text)
        return true;
    s_values.RemoveAll();
    if (!EvaluateFieldExpression(text, s_values)) {
        MessageBoxString(kNumberFormatText);
        return false;
    }
    if (s_values.IsEmpty())
        s_values.Add(CVnt());
    m_value = s_values[0].GetReal();
    m_text = text;
    return true;
}

void CDoubleValue::SetValue(double v)
{
    if (v == m_value)
        return;
    m_value = v;
    m_text = ValueText(v);
}
