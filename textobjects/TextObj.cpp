#include "textobjects/TextObj.h"

#include "kinds/KindIds.h"

IMPLEMENT_SERIAL(CTextObj, CMyObj, 0)
IMPLEMENT_SERIAL(CMyList, CTextObj, 0)
IMPLEMENT_SERIAL(CKvlCtrl, CMyList, 0)
IMPLEMENT_SERIAL(CHideCtrl, CKvlCtrl, 0)

namespace {
bool IsSingleValuedListKind(int k)
{
    return k == kVariable || k == kConstant || (k >= kAddition && k <= kPercent) || k == kEvaluation;
}
} // namespace

bool GetListIntValue(const CMyObj* obj, int* out)
{
    if (obj == nullptr || obj->m_kind != kListObject || !obj->IsKindOf(RUNTIME_CLASS(CMyList)))
        return false;
    const auto* list = static_cast<const CMyList*>(obj);
    if (!IsSingleValuedListKind(list->m_listKind) || list->m_valueKind != kInteger)
        return false;
    if (out != nullptr)
        *out = list->m_values.IsEmpty() ? CVnt().GetInt() : list->m_values[0].GetInt();
    return true;
}
