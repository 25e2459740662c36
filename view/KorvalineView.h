#pragma once
// The drawing view as far as the object model needs it: its document, the
// popup menu of candidate objects under a click, and a client device context
// for drawing one object at once. The widget, painting and mouse handling
// come with the view itself; tests derive fakes from this class.
//
// KVL_STANDIN: the drawing view (widget, painting, mouse) replaces this class.
#include "core/Vec.h"
#include "platform/Document.h"
#include "platform/ObList.h"

class CDC;
class CKorvalineDoc;
class CMyObj;

// The position the user chose in the last candidate menu; -1 when none.
extern int s_chosenCandidate;

class CKorvalineView : public CView {
public:
    CKorvalineView() = default;

    CKorvalineDoc* GetDocument() const;

    // Shows a popup menu of the candidates at screen point (x, y) and
    // leaves the chosen position in s_chosenCandidate (-1: none chosen).
    virtual void ChooseCandidate(int x, int y, CObList& candidates, CVec<int>& parts);

    // A client device context prepared for the view's mapping, or null;
    // returned with ReleaseClientDC.
    virtual CDC* GetClientDC();
    virtual void ReleaseClientDC(CDC* dc);
    virtual void OnPrepareDC(CDC* dc);

    // Draws obj at once into a client device context, clipped to the
    // client area; nothing without a context.
    void DrawObjectAtOnce(CMyObj* obj);

    // The client area in pixels.
    int m_clientWidth = 0;
    int m_clientHeight = 0;
};

// The candidate menu of view when it is a drawing view: the position
// chosen, -1 for none (and for any other view).
int ChooseCandidateInView(CView* view, int x, int y, CObList& candidates, CVec<int>& parts);
