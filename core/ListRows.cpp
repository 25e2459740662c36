#include "core/ListRows.h"

#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

CString ListRowDoubleText(const CString& label, char sep, const double& v)
{
    CString value;
    value.Format(" %c  %f", sep, v);
    return label + value;
}

CString ListRowIntText(const CString& label, char sep, int v)
{
    CString value;
    value.Format(" %c  %d", sep, v);
    return label + value;
}

CString ListRowStringText(const CString& label, char sep, const CString& s)
{
    return label + CString(' ') + sep + "  " + s;
}

CString ListHeadingText(const CString& title)
{
    return FormatWithStrings(LoadResString(kTextHeading), {title.GetString()});
}
