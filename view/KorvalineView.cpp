#include "view/KorvalineView.h"

#include "document/KorvalineDoc.h"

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
