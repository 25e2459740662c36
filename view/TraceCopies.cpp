/*
 * Recomputes the trace family a member belongs to, repaints the area it covered before together
 * with the one it covers after, and marks the document modified.
 */
#include "view/TraceCopies.h"

#include "document/KorvalineDoc.h"
#include "kinds/TraceRoutines.h"
#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "view/KorvalineView.h"

void RefreshTrace(CKorvalineView* view, CMyObj* member)
{
    CMyObj* trace = FindTraceOfMember(member);
    const CDepData* record = trace != nullptr ? trace->FindOwnRecord() : nullptr;
    // A null trace leaves record null, so the test stops before it reads trace->m_scheme.
    if (view == nullptr || record == nullptr || record->m_masters.IsEmpty() || trace->m_scheme == nullptr)
        return;
    CMyObj* x2 = record->m_masters.GetTail();
    // The old bounds are taken before the update; otherwise copies that move would leave their
    // former image on screen.
    CRect dirty(0, 0, 0, 0);
    trace->GetBoundingRect(&dirty);
    dirty.NormalizeRect();
    CRect updated(0, 0, 0, 0);
    trace->m_scheme->UpdateDependents(&updated, x2);
    updated.NormalizeRect();
    dirty.UnionRect(dirty, updated);
    CRect after;
    trace->GetBoundingRect(&after);
    after.NormalizeRect();
    dirty.UnionRect(dirty, after);
    view->InvalidateLogicalRect(dirty, FALSE);
    if (CKorvalineDoc* doc = view->GetDocument())
        doc->SetModifiedFlag(TRUE);
    view->PaintPending();
}
