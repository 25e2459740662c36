#include "core/KindNames.h"

#include <iterator>

const KindTableRow s_kindTable[] = {
#define KVL_KIND(id, name, command) {id, #name, command},
#include "core/KindTable.def"
#undef KVL_KIND
};
const int s_kindTableSize = static_cast<int>(std::size(s_kindTable));

std::map<int, CString> s_kindNames;
std::map<CString, int> s_kindByName;

void RegisterKindNames()
{
    s_kindNames.clear();
    s_kindByName.clear();
    for (const KindTableRow& row : s_kindTable) {
        const CString name(row.name);
        s_kindNames.insert_or_assign(row.id, name);
        s_kindByName.insert_or_assign(name, row.id);
    }
}

int GetKindFromName(const CString& name)
{
    const auto found = s_kindByName.find(name);
    return found == s_kindByName.end() ? -1 : found->second;
}

void GetKindName(int kind, CString& out)
{
    const auto found = s_kindNames.find(kind);
    if (found != s_kindNames.end())
        out = found->second;
}

void GetKindNameNoK(int kind, CString& out)
{
    GetKindName(kind, out);
    if (!out.IsEmpty())
        out.Delete(0);
}

CString GetKindNameOrNotFound(int kind)
{
    const auto found = s_kindNames.find(kind);
    return found == s_kindNames.end() ? CString("notFound") : found->second;
}
