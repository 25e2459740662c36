#include "core/KindListTexts.h"

#include "core/KindGreekNames.h"
#include "core/KindNames.h"
#include "core/TextScan.h"
#include "platform/Messages.h"

bool ParseKindList(const CString& text, CVec<int>& out)
{
    int pos = 0;
    CString word;
    while (NextAlnumWord(text, pos, word)) {
        const int id = GetKindFromName(word);
        if (id >= 0)
            out.Add(id);
    }
    return !out.IsEmpty();
}

bool ParseKindListStrict(const CString& text, CVec<int>& out)
{
    int pos = 0;
    CString word;
    int last = -1;
    while (NextAlnumWord(text, pos, word)) {
        last = GetKindFromName(word);
        if (last < 0) {
            CString message;
            message.Format("Non Symbolic--> %s <--found\n Stopped at--> %d <-- word ", word.GetString(),
                           out.GetSize());
            ShowMessage(message, MB_OK | MB_ICONSTOP);
            return false;
        }
        out.Add(last);
    }
    return last > 0;
}

void AppendKindAndName(int kind, const CString& name, CString& out)
{
    CString greek;
    GetKindGreekName(kind, greek);
    out += greek + CString(' ') + name + CString('\n');
}
