#include "shell/ActiveObjects.h"

#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
#include "view/KorvalineView.h"

namespace {
// "Δεν είναι εφικτή η παροχή δείκτη στο ενεργό έγγραφο."
constexpr UINT kNoActiveDocumentText = 804;
// "Δεν είναι εφικτή η παροχή δείκτη στην ενεργή προβολή."
constexpr UINT kNoActiveViewText = 805;

CKorvalineDoc* s_activeDrawingDoc = nullptr;
} // namespace

void SetActiveDrawingDoc(CKorvalineDoc* doc) { s_activeDrawingDoc = doc; }

CKorvalineDoc* GetActiveDrawingDoc()
{
    if (s_activeDrawingDoc == nullptr)
        MessageBoxString(kNoActiveDocumentText);
    return s_activeDrawingDoc;
}

CView* GetActiveView(bool drawing)
{
    CView* view = drawing && s_activeDrawingDoc != nullptr ? s_activeDrawingDoc->GetView(0) : nullptr;
    if (view == nullptr)
        MessageBoxString(kNoActiveViewText);
    return view;
}

bool ActiveDocContains(const CMyObj* obj)
{
    const CKorvalineDoc* doc = GetActiveDrawingDoc();
    if (doc == nullptr)
        return false;
    return obj != nullptr && doc->m_objects.Find(obj) != nullptr;
}

void DrawObjectInActiveView(CMyObj* obj)
{
    auto* view = dynamic_cast<CKorvalineView*>(GetActiveView(true));
    if (view != nullptr && obj != nullptr)
        view->DrawObjectAtOnce(obj);
}
