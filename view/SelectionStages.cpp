#include "view/SelectionStages.h"

#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "view/KorvalineView.h"

bool CToolStageSel::Press(UINT flags)
{
    m_moving = false;
    m_moved = false;
    CMyObj* hit = m_view->FindHoverObject(m_anchorLog);
    SetStageObject(hit);
    if (hit == nullptr) {
        if ((flags & kMouseShift) == 0)
            m_doc->DeselectAll();
        return false;
    }
    if ((flags & kMouseShift) != 0) {
        if (hit->m_selected != 0)
            hit->Deselect();
        else
            hit->Select();
    } else if (hit->m_selected == 0) {
        m_doc->DeselectAll();
        hit->Select();
    }
    m_view->InvalidateObject(hit);
    m_moving = true;
    m_last = m_pressWorld;
    return false;
}

void CToolStageSel::OnMouseMove(CKorvalineView* view, UINT /*flags*/, CPoint logical)
{
    m_curLog = logical;
    m_curWorld = DeviceToWorld(logical.x, logical.y);
    if (!m_moving || view == nullptr || m_doc == nullptr)
        return;
    CMyObj* hit = GetLiveObject();
    if (hit == nullptr)
        return;
    CRect dirty(0, 0, 0, 0);
    if (hit->m_scheme != nullptr) {
        CRect before;
        hit->GetBoundingRect(&before);
        hit->Translate(m_curWorld - m_last);
        hit->RecalcExtent();
        CRect after;
        hit->GetBoundingRect(&after);
        dirty.UnionRect(before, after);
        CRect dependants(0, 0, 0, 0);
        hit->m_scheme->UpdateDependents(&dependants, hit);
        dirty.UnionRect(dirty, dependants);
    } else {
        CObList freeSelected;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_selection)) {
            if (obj->m_scheme == nullptr)
                freeSelected.AddTail(obj);
        }
        m_doc->MoveObjects(&dirty, m_last, m_curWorld, &freeSelected);
    }
    m_last = m_curWorld;
    m_moved = true;
    dirty.NormalizeRect();
    view->InvalidateLogicalRect(dirty, FALSE);
}

CRect CToolStageSel::GetBand(CPoint logical) const
{
    CRect band(m_anchorLog.x, m_anchorLog.y, logical.x, logical.y);
    band.NormalizeRect();
    return band;
}

bool CToolStageSel::OnLButtonUp(CKorvalineView* view, UINT /*flags*/, CPoint logical)
{
    if (view == nullptr || m_doc == nullptr)
        return false;
    if (m_moving) {
        m_moving = false;
        if (m_tool != nullptr)
            m_tool->NextStage();
        return m_moved;
    }
    CObList visible;
    m_doc->CollectVisibleObjects(&visible);
    CObList candidates;
    for (CMyObj* obj : ObjectListToVector(visible)) {
        if (obj != m_doc->GetSheetAxes())
            candidates.AddTail(obj);
    }
    SelectObjectsInRect(candidates, GetBand(logical));
    view->InvalidateRect(nullptr, FALSE);
    if (m_tool != nullptr)
        m_tool->NextStage();
    return false;
}
