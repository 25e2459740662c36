/*
 * Keeps which drawing is active and answers for it with a document, a view or a membership test.
 * The drawing lookups all pass through FindActiveDrawingDoc, which drops a destroyed drawing
 * before anyone uses it; its callers add the message when nothing is found.
 */
#include "shell/ActiveObjects.h"

#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "shell/FrameAccessors.h"
#include "view/KorvalineView.h"

namespace {

// Not owned, and it may outlive its drawing: read it through FindActiveDrawingDoc only.
CKorvalineDoc* s_activeDrawingDoc = nullptr;
} // namespace

void SetActiveDrawingDoc(CKorvalineDoc* doc) { s_activeDrawingDoc = doc; }

CKorvalineDoc* FindActiveDrawingDoc()
{
    // A drawing that has been destroyed is active no more.
    if (!CDrawingBase::IsLiveDocument(s_activeDrawingDoc))
        s_activeDrawingDoc = nullptr;
    return s_activeDrawingDoc;
}

CKorvalineDoc* GetActiveDrawingDoc()
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    if (doc == nullptr)
        MessageBoxString(kNoActiveDocumentText);
    return doc;
}

CView* GetActiveView(bool drawing)
{
    CView* view = nullptr;
    if (drawing) {
        CKorvalineDoc* doc = FindActiveDrawingDoc();
        view = doc != nullptr ? doc->GetView(0) : nullptr;
    } else {
        int kind = kKindNone;
        CView* active = GetActiveViewAndKind(&kind);
        view = kind == kKindProgram ? active : nullptr;
    }
    // Both branches end here, so a missing drawing and a missing program view get the same
    // message.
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
    // A null obj is passed over without a message.
    if (view != nullptr && obj != nullptr)
        view->DrawObjectAtOnce(obj);
}
