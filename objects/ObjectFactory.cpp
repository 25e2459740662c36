#include "objects/ObjectFactory.h"

#include <unordered_map>
#include <vector>

#include "core/KindIds.h"
#include "objects/ActiveDrawing.h"
#include "objects/AutoNames.h"
#include "objects/DrawingBase.h"
#include "objects/MyObj.h"

namespace {

std::unordered_map<int, const CRuntimeClass*>& KindClasses()
{
    static std::unordered_map<int, const CRuntimeClass*> table;
    return table;
}

} // namespace

void RegisterKindClass(int kind, const CRuntimeClass* cls)
{
    if (cls == nullptr)
        KindClasses().erase(kind);
    else
        KindClasses().insert_or_assign(kind, cls);
}

const CRuntimeClass* LookupKindClass(int kind)
{
    const auto found = KindClasses().find(kind);
    return found == KindClasses().end() ? nullptr : found->second;
}

CMyObj* CreateObjectOfKind(int kind, const Ccmplx* at, int /*keyFlags*/)
{
    const CRuntimeClass* cls = LookupKindClass(kind);
    if (cls == nullptr || !cls->IsDerivedFrom(RUNTIME_CLASS(CMyObj)))
        return nullptr;
    CDrawingBase* doc = GetActiveDrawing();
    if (doc == nullptr)
        return nullptr;
    auto* obj = static_cast<CMyObj*>(cls->CreateObject());
    if (obj == nullptr)
        return nullptr;
    obj->m_doc = doc;
    obj->ApplyDefaultStyle();
    if (at != nullptr)
        obj->SetAllPoints(*at);
    obj->m_kind = kind;
    if (kind != kAxes)
        CNameDispatcher name(obj);
    return obj;
}

bool CreateObjectsOfKind(int kind, const Ccmplx& at, int keyFlags, int count, CObList& out, int redraw)
{
    std::vector<CMyObj*> made;
    for (int i = 0; i < count; ++i) {
        CMyObj* obj = CreateObjectOfKind(kind, &at, keyFlags);
        if (obj == nullptr) {
            for (CMyObj* undo : made) {
                if (POSITION pos = out.Find(undo))
                    out.RemoveAt(pos);
                if (undo->m_doc != nullptr && undo->m_doc->ContainsObject(undo))
                    undo->m_doc->DeleteObject(undo);
                else
                    undo->Delete();
            }
            return false;
        }
        made.push_back(obj);
        out.AddTail(obj);
        if (obj->m_doc != nullptr) {
            obj->m_doc->AddObject(obj);
            if (redraw != 0)
                obj->m_doc->UpdateAllViews(nullptr, 1, obj);
        }
    }
    return true;
}
