// The text forms of tagged values: the display text and the program-text
// form with its type name.
#include "core/KindNames.h"
#include "core/Matrix.h"
#include "core/Vnt.h"
#include "core/VntLinks.h"

// A type without a case, or a null string or matrix, gives empty text. Whole numbers get a leading
// space here, so 5 becomes " 5", while ToShortText writes "5".
CString CVnt::ToText() const
{
    CString out;
    switch (m_type) {
    case vntInt:
        out.Format(" %d", GetInt());
        break;
    case vntDouble:
        out.Format("%.*f", 10, GetDouble());
        break;
    case vntPoint:
        // The point's two doubles are read straight from the value's storage, x at offset 0 and y
        // at offset 8.
        out.Format("(%.*f, %.*f)", 10, Read<double>(0), 10, Read<double>(8));
        break;
    case vntString:
        if (GetString() != nullptr)
            out = *GetString();
        break;
    case vntMatrix:
        if (GetMatrix() != nullptr)
            out = GetMatrix()->ToHtmlText(6);
        break;
    case vntSymbolic:
        out = GetKindNameOrNotFound(GetInt());
        break;
    case vntRational:
        // Shown as it stands, so a zero denominator is shown, not divided by.
        out.Format(" %d, %d", GetNumerator(), GetDenominator());
        break;
    default:
        break;
    }
    return out;
}

// For a type without a case, out keeps whatever the caller had in it.
void CVnt::ToShortText(CString& out, int decimals) const
{
    switch (m_type) {
    case vntInt:
        out.Format("%d", GetInt());
        break;
    case vntDouble:
        out.Format("%.*f", decimals, GetDouble());
        break;
    case vntPoint:
        out.Format("Pnt(%.*f, %.*f)", decimals, Read<double>(0), decimals, Read<double>(8));
        break;
    case vntSymbolic:
        out = GetKindNameOrNotFound(GetInt());
        break;
    default:
        break;
    }
}

// The cases must stay the same four as in ToShortText, or a type name would come with stale text.
// A double 1.5 with two decimals gives "double" and "1.50".
void CVnt::ToTypedText(CString& typeName, CString& text, int decimals) const
{
    switch (m_type) {
    case vntInt:
        typeName = "int";
        break;
    case vntDouble:
        typeName = "double";
        break;
    case vntPoint:
        typeName = "point";
        break;
    case vntSymbolic:
        typeName = "symbolic";
        break;
    default:
        // Returns before ToShortText, leaving both strings as they were.
        return;
    }
    ToShortText(text, decimals);
}
