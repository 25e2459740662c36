/*
 * Holds one angle as radians and as two texts that follow whichever of the three is set. Each
 * setter returns early when its input equals what is held; otherwise it converts the input and
 * then updates the value and both texts. A typed text is stored as typed, and the other is
 * formatted from the value.
 */
#include "figures/AngleValue.h"

#include <cmath>

#include "core/Dms.h"
#include "core/FieldExpression.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr int kRadianDecimals = 10;
constexpr int kDegreeParts = 5;

// A result that is a finite number (a point counts by its length); a text,
// an object, a list or an infinite value is no angle.
bool IsAngleResult(const CVnt& v)
{
    switch (v.GetType()) {
    case vntInt:
    case vntDouble:
    case vntPoint:
    case vntSymbolic:
    case vntRational:
        return std::isfinite(v.GetReal());
    default:
        return false;
    }
}

CString RadiansText(double v)
{
    CString text;
    text.Format("%.*f", kRadianDecimals, v);
    return text;
}

} // namespace

bool CAngleValue::SetDegreesText(const CString& text)
{
    // The shown text may be rounded, so parsing it again unchanged could replace the value with a
    // coarser one.
    if (text == m_degreesText)
        return true;
    DegMinSec parts;
    if (!parts.Parse(text))
        return false;
    double radians = 0.0;
    DmsToRadians(parts, radians);
    if (radians != m_value)
        m_value = radians;
    m_degreesText = text;
    m_radiansText = RadiansText(m_value);
    return true;
}

bool CAngleValue::SetRadiansText(const CString& text)
{
    if (text == m_radiansText)
        return true;
    CVec<CVnt> values;
    // The count is tested before values[0] is read, and the members are written after these
    // checks, so a refusal leaves them as they were.
    if (!EvaluateFieldExpression(text, values) || values.GetCount() < 1 || !IsAngleResult(values[0])) {
        MessageBoxString(kNumberFormatText);
        return false;
    }
    m_value = values[0].GetReal();
    m_radiansText = text;
    m_degreesText = FormatDms(m_value, kDegreeParts);
    return true;
}

void CAngleValue::SetValue(const double& v)
{
    if (v == m_value)
        return;
    m_value = v;
    m_radiansText = RadiansText(v);
    m_degreesText = FormatDms(v, kDegreeParts);
}
