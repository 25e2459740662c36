// The rows a dependency record shows in its listing: level, kind name,
// number of masters and of parameters, then each parameter with its type.
#include "core/KindNames.h"
#include "core/ListRows.h"
#include "objects/DepData.h"
#include "platform/ListBox.h"

namespace {

constexpr char kSeparator = ':';
constexpr int kParamDecimals = 4;

} // namespace

void CDepData::ListInfo(CListBox* list) const
{
    if (list == nullptr)
        return;
    AddListRowInt(*list, "Level ", kSeparator, m_level);
    CString kindName; // stays empty for a code the registry does not know
    GetKindName(m_depKind, kindName);
    AddListRowString(*list, "Dep-Kind ", kSeparator, kindName);
    AddListRowInt(*list, "Masters ", kSeparator, m_masters.GetCount());
    AddListRowInt(*list, "Parameters ", kSeparator, m_params.GetSize());
    for (int i = 0; i < m_params.GetSize(); ++i) {
        // Types without a typed text (objects, texts, matrices) leave both empty.
        CString typeName;
        CString text;
        m_params[i].ToTypedText(typeName, text, kParamDecimals);
        AddListRowString(*list, typeName, kSeparator, text);
    }
}
