/*
 * Holds the pointer to the main window and answers from it what is active: frame, document, view
 * and the drawing's lists. The accessors that report a kind start at GetActiveFrame, cast its
 * result to a child frame and let KindOfShown tell drawing, program or neither. When the main
 * window itself is the active frame that cast fails, so they give null and kKindNone. The list
 * accessors go through the active drawing instead. Until SetMainFrame has been called there is no
 * active frame.
 */
#include "shell/FrameAccessors.h"

#include "document/KorvalineDoc.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "view/KorvalineView.h"
#include "view/ScriptDoc.h"
#include "view/ScriptView.h"

namespace {

// Only stored here, not owned: a frame that goes away while still set would leave a dangling
// pointer for the accessors below.
CMainFrame* s_mainFrame = nullptr;

} // namespace

CMainFrame* GetMainFrame() { return s_mainFrame; }

void SetMainFrame(CMainFrame* frame) { s_mainFrame = frame; }

CMyObjList* GetActiveDocObjects()
{
    CKorvalineDoc* doc = GetActiveDrawingDoc();
    return doc != nullptr ? &doc->m_objects : nullptr;
}

CMyObjList* GetActiveDocSelection()
{
    CKorvalineDoc* doc = GetActiveDrawingDoc();
    return doc != nullptr ? &doc->m_selection : nullptr;
}

CMyObj* GetActiveDocFirstSelected()
{
    CMyObjList* selection = GetActiveDocSelection();
    return selection != nullptr && !selection->IsEmpty() ? selection->GetHead() : nullptr;
}

QWidget* GetActiveFrame()
{
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return nullptr;
    if (CChildFrame* child = frame->GetActiveChild())
        return child;
    return frame;
}

namespace {

// shown with *kind its kind, a drawing's or a program's; null (kind none)
// when it is neither.
template <class Drawing, class Program, class Shown>
Shown* KindOfShown(Shown* shown, int* kind)
{
    // A dynamic_cast of null gives null, so a null shown ends as kKindNone and callers can pass
    // one without testing it.
    if (dynamic_cast<Drawing*>(shown) != nullptr)
        *kind = kKindDrawing;
    else if (dynamic_cast<Program*>(shown) != nullptr)
        *kind = kKindProgram;
    else
        *kind = kKindNone;
    return *kind != kKindNone ? shown : nullptr;
}

CDocument* DocumentOfFrame(QWidget* frame, int* kind)
{
    auto* child = dynamic_cast<CChildFrame*>(frame);
    return KindOfShown<CKorvalineDoc, CScriptDoc>(child != nullptr ? child->GetActiveDocument() : nullptr, kind);
}

} // namespace

CDocument* GetActiveDocAndKind(int* kind) { return DocumentOfFrame(GetActiveFrame(), kind); }

CDocument* GetActiveFrameDocument(int* kind)
{
    *kind = kKindNone;
    QWidget* frame = GetActiveFrame();
    // The kind is already set to none here, so this early return leaves the caller no stale value.
    if (frame == nullptr) {
        MessageBoxString(kNoActiveFrameText);
        return nullptr;
    }
    // A document that is neither a drawing nor a program also comes back null and gets the
    // message.
    CDocument* doc = DocumentOfFrame(frame, kind);
    if (doc == nullptr)
        MessageBoxString(kNoActiveDocumentText);
    return doc;
}

CView* GetActiveViewAndKind(int* kind)
{
    auto* child = dynamic_cast<CChildFrame*>(GetActiveFrame());
    return KindOfShown<CKorvalineView, CScriptView>(child != nullptr ? child->GetActiveView() : nullptr, kind);
}

CView* ActivateView(bool drawing)
{
    CView* view = GetActiveView(drawing);
    CMainFrame* frame = GetMainFrame();
    // The cast also covers a null view. A program's view is returned without any frame being
    // moved.
    auto* drawingView = dynamic_cast<CKorvalineView*>(view);
    if (drawingView != nullptr && frame != nullptr)
        frame->BringToFront(drawingView->GetDocument());
    return view;
}
