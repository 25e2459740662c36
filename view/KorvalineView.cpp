#include "view/KorvalineView.h"

#include "document/KorvalineDoc.h"
#include "objects/MyObj.h"
#include "platform/DC.h"

int s_chosenCandidate = -1;

CKorvalineDoc* CKorvalineView::GetDocument() const { return dynamic_cast<CKorvalineDoc*>(CView::GetDocument()); }

void CKorvalineView::ChooseCandidate(int /*x*/, int /*y*/, CObList& /*candidates*/, CVec<int>& /*parts*/)
{
    // The menu comes with the view; without it nothing is chosen.
    s_chosenCandidate = -1;
}

CDC* CKorvalineView::GetClientDC() { return nullptr; }

void CKorvalineView::ReleaseClientDC(CDC* /*dc*/) {}

void CKorvalineView::OnPrepareDC(CDC* /*dc*/) {}

void CKorvalineView::DrawObjectAtOnce(CMyObj* obj)
{
    CDC* dc = GetClientDC();
    if (dc == nullptr)
        return;
    OnPrepareDC(dc);
    dc->IntersectClipRect(0, 0, m_clientWidth, m_clientHeight);
    obj->Draw(dc);
    ReleaseClientDC(dc);
}

int ChooseCandidateInView(CView* view, int x, int y, CObList& candidates, CVec<int>& parts)
{
    s_chosenCandidate = -1;
    if (auto* drawing = dynamic_cast<CKorvalineView*>(view))
        drawing->ChooseCandidate(x, y, candidates, parts);
    return s_chosenCandidate;
}
