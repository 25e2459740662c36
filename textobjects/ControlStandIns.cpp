// The control placeholders of the object model (KVL_STANDIN: the control
// objects replace them), and the replacement in the texts of a drawing.
#include "textobjects/MyList.h"

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/WorldHelpers.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

IMPLEMENT_SERIAL(CKvlCtrl, CMyList, 0)
IMPLEMENT_SERIAL(CHideCtrl, CKvlCtrl, 0)

int CHideCtrl::SetSetHidden(bool hide)
{
    // A result of 0 means there is no record to take masters from; 1 means they were walked, even
    // if none of them could be hidden or shown.
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (record == nullptr)
        return 0;
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = record->m_masters.GetNext(pos);
        if (obj == nullptr)
            continue;
        // The control's own document comes first. A master's document serves only when that one is
        // not live, and a master with neither is passed over.
        CDrawingBase* doc = CDrawingBase::IsLiveDocument(m_doc) ? m_doc : obj->m_doc;
        if (!CDrawingBase::IsLiveDocument(doc))
            continue;
        if (hide)
            doc->HideObject(obj);
        else
            doc->ShowObject(obj);
    }
    return 1;
}

// Returns the number of replacements, not of texts: two hits in one text and one in another give
// 3. A text without a hit is not updated.
int ReplaceInAllTexts(CDrawingBase* doc, const CString& find, const CString& replace)
{
    if (doc == nullptr || find.IsEmpty())
        return 0;
    int total = 0;
    for (CMyObj* obj : ObjectListToVector(doc->m_objects)) {
        if (obj == nullptr || !obj->IsKindOf(RUNTIME_CLASS(CTextObj)))
            continue;
        auto* text = static_cast<CTextObj*>(obj);
        const int n = text->m_text.Replace(find, replace);
        if (n > 0) {
            total += n;
            text->Update(false);
        }
    }
    return total;
}
