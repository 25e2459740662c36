#include "view/SelectionStages.h"

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "objects/Scheme.h"
#include "view/KorvalineView.h"

namespace {

CRect BoundsOf(CMyObj* obj)
{
    CRect r;
    obj->GetBoundingRect(&r);
    r.NormalizeRect();
    return r;
}

bool IsShown(const CMyObj* obj) { return !obj->IsHidden() && !obj->IsSuppressed(); }

} // namespace

// --- The hit object ----------------------------------------------------------

void CToolStageSel::SetHitObject(CMyObj* obj)
{
    m_hitObj = obj;
    m_hitIdentity = obj != nullptr ? obj->GetIdentity() : 0;
}

CMyObj* CToolStageSel::GetHitObject() const
{
    return m_doc != nullptr && m_hitObj != nullptr ? FindByIdentity(m_doc->m_objects, m_hitIdentity) : nullptr;
}

void CToolStageSel::SelectOnly(CMyObj* obj)
{
    m_doc->DeselectAll();
    obj->Select();
    m_view->InvalidateObject(obj);
}

// --- The press ---------------------------------------------------------------

bool CToolStageSel::Press(UINT flags)
{
    m_state = kIdle;
    m_changed = false;
    m_band = CRect(m_anchorLog.x, m_anchorLog.y, m_anchorLog.x, m_anchorLog.y);
    CObList visible;
    m_doc->CollectVisibleObjects(&visible);
    if (CMyObj* axes = m_doc->GetSheetAxes())
        if (POSITION pos = visible.Find(axes))
            visible.RemoveAt(pos);
    int part = -1;
    CMyObj* hit = HitTestObjects(visible, &part, m_pressWorld, s_pixelTolerance);
    m_point = part;
    SetHitObject(hit);
    SetStageObject(hit);
    if (hit == nullptr) {
        if ((flags & kMouseShift) == 0)
            m_doc->DeselectAll();
        m_state = kBand;
        return false;
    }
    if ((flags & kMouseShift) != 0 && m_type == kStageSelect) {
        m_state = kToggled;
        ToggleHitSelection();
        return false;
    }
    // KVL_STANDIN: Ctrl presses, group-construction members, the F2 and F3
    // keys and the moves with construction parameters come with the text,
    // list and group objects' editing.
    CScheme* scheme = hit->m_scheme;
    if (scheme == nullptr) {
        m_state = kMoveSelection;
    } else if (scheme->IsBaseMember(hit)) {
        m_state = kMoveBaseMember;
    } else {
        // A constructed member moves with its whole construction.
        m_state = kMoveScheme;
        m_doc->DeselectAll();
        scheme->Select();
        m_view->InvalidateObject(scheme);
    }
    DispatchPick(flags);
    return false;
}

void CToolStageSel::ToggleHitSelection()
{
    CMyObj* hit = GetHitObject();
    if (hit == nullptr)
        return;
    if (hit->m_selected != 0)
        hit->Deselect();
    else
        hit->Select();
    m_view->InvalidateObject(hit);
}

void CToolStageSel::DispatchPick(UINT flags)
{
    if (m_point < 0) {
        m_doc->DeselectAll();
        return;
    }
    switch (m_state) {
    case kMoveSelection:
        PickPlainObject(flags);
        break;
    case kMoveScheme:
        PickSchemeOwner();
        break;
    case kMoveBaseMember:
        PickSchemeMember();
        break;
    default:
        break;
    }
}

void CToolStageSel::PickPlainObject(UINT flags)
{
    CMyObj* obj = GetLiveObject();
    if (m_point != 0) {
        SelectOnly(obj);
        m_state = kDragPoint;
        return;
    }
    const bool shift = (flags & kMouseShift) != 0;
    if (obj->m_selected == 0) {
        if (!shift)
            m_doc->DeselectAll();
        obj->Select();
        m_view->InvalidateObject(obj);
    } else if (shift) {
        obj->Deselect();
        m_view->InvalidateObject(obj);
        m_state = kIdle;
    }
}

void CToolStageSel::PickSchemeMember()
{
    SelectOnly(GetLiveObject());
    if (m_point > 0)
        m_state = kDragPointWithDependants;
}

void CToolStageSel::PickSchemeOwner()
{
    CMyObj* hit = GetHitObject();
    CScheme* scheme = hit->m_scheme;
    VertexHit found;
    // Near a base point (on the outline), or on a vertex that is a base
    // point (at a vertex), that base point is dragged instead.
    const bool near = m_point == 0 ? scheme->FindNearestBaseObject(0, m_snapped, &found) != 0
                                   : scheme->FindVertexHit(m_curWorld, &found, 0) != 0;
    if (!near || found.object == nullptr)
        return;
    if (!IsShown(found.object)) {
        m_state = kIdle;
        return;
    }
    SetHitObject(found.object);
    SetStageObject(found.object);
    m_point = found.vertex + 1;
    m_state = kDragPointWithDependants;
    SelectOnly(found.object);
}

// --- Moves -------------------------------------------------------------------

Ccmplx CToolStageSel::StepOffset()
{
    const Ccmplx from = DeviceToWorld(m_anchorLog.x, m_anchorLog.y);
    const Ccmplx to = DeviceToWorld(m_curLog.x, m_curLog.y);
    m_anchorLog = m_curLog;
    return to - from;
}

CRect CToolStageSel::MoveSelection()
{
    const Ccmplx from = DeviceToWorld(m_anchorLog.x, m_anchorLog.y);
    const Ccmplx to = DeviceToWorld(m_curLog.x, m_curLog.y);
    m_anchorLog = m_curLog;
    CRect dirty(0, 0, 0, 0);
    m_doc->MoveObjects(&dirty, from, to, &m_doc->m_selection);
    m_changed = true;
    return dirty;
}

CRect CToolStageSel::MoveScheme()
{
    CMyObj* hit = GetHitObject();
    CScheme* scheme = hit != nullptr ? hit->m_scheme : nullptr;
    if (scheme == nullptr || scheme->IsSuppressed() || !scheme->AllTransformsBound()) {
        m_state = kIdle;
        return CRect(0, 0, 0, 0);
    }
    CRect dirty = BoundsOf(scheme);
    scheme->Translate(StepOffset());
    scheme->RecalcExtent();
    dirty.UnionRect(dirty, BoundsOf(scheme));
    m_changed = true;
    return dirty;
}

CRect CToolStageSel::MoveBaseMember()
{
    CMyObj* obj = GetLiveObject();
    if (obj == nullptr)
        return CRect(0, 0, 0, 0);
    CRect dirty = BoundsOf(obj);
    obj->Translate(StepOffset());
    obj->RecalcExtent();
    dirty.UnionRect(dirty, BoundsOf(obj));
    if (obj->m_scheme != nullptr) {
        CRect dependants(0, 0, 0, 0);
        obj->m_scheme->UpdateDependents(&dependants, obj);
        dirty.UnionRect(dirty, dependants);
    }
    m_changed = true;
    return dirty;
}

CRect CToolStageSel::DragVertex(UINT flags)
{
    CMyObj* obj = GetLiveObject();
    const DragFunction drag = obj != nullptr ? LookupDragFunction(obj->m_kind) : nullptr;
    if (drag == nullptr)
        return CRect(0, 0, 0, 0);
    m_changed = true;
    // The shape routine recomputes what is built on the object as well.
    return ApplyShapeFunction(drag, m_snapped, flags);
}

void CToolStageSel::OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical)
{
    if (view == nullptr || m_doc == nullptr)
        return;
    m_curLog = logical;
    m_curWorld = DeviceToWorld(logical.x, logical.y);
    m_snapped = m_curWorld;
    CRect dirty(0, 0, 0, 0);
    switch (m_state) {
    case kMoveSelection:
        dirty = MoveSelection();
        break;
    case kMoveScheme:
        dirty = MoveScheme();
        break;
    case kMoveBaseMember:
        dirty = MoveBaseMember();
        break;
    case kDragPoint:
    case kDragPointWithDependants:
        dirty = DragVertex(flags);
        break;
    case kBand:
        m_band = GetBand(logical);
        break;
    case kToggled:
        if (!AnyInScheme(m_doc->m_selection))
            dirty = MoveSelection();
        break;
    default:
        break;
    }
    dirty.NormalizeRect();
    if (!dirty.IsRectEmpty())
        view->InvalidateLogicalRect(dirty, FALSE);
}

CRect CToolStageSel::GetBand(CPoint logical) const
{
    CRect band(m_anchorLog.x, m_anchorLog.y, logical.x, logical.y);
    band.NormalizeRect();
    return band;
}

// --- The release -------------------------------------------------------------

void SelectInBand(CKorvalineView* view, CKorvalineDoc* doc, const CRect& band)
{
    if (band.IsRectEmpty())
        return;
    CObList candidates;
    CObList visible;
    doc->CollectVisibleObjects(&visible);
    for (CMyObj* obj : ObjectListToVector(visible)) {
        if (obj != doc->GetSheetAxes() && obj->m_selected == 0)
            candidates.AddTail(obj);
    }
    SelectObjectsInRect(candidates, band);
    view->InvalidateObjects(candidates);
}

bool CToolStageSel::OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical)
{
    if (view == nullptr || m_doc == nullptr)
        return false;
    m_curLog = logical;
    m_curWorld = DeviceToWorld(logical.x, logical.y);
    m_snapped = m_curWorld;
    CRect dirty(0, 0, 0, 0);
    switch (m_state) {
    case kMoveBaseMember:
        if (CMyObj* obj = GetLiveObject(); obj != nullptr && obj->m_scheme != nullptr && m_changed)
            obj->m_scheme->UpdateDependents(&dirty, obj);
        break;
    case kDragPoint: {
        // Onto another object's vertex, else onto the grid.
        bool snapped = false;
        if (s_magnet != 0) {
            CObList visible;
            m_doc->CollectVisibleObjects(&visible);
            snapped = SnapToObjects(visible, &m_snapped, &m_snaps[0], GetLiveObject(), static_cast<int>(flags));
        }
        if (!snapped) {
            m_snapped = GridPoint(logical);
        }
        dirty = DragVertex(flags);
        break;
    }
    case kDragPointWithDependants:
        // A base point never snaps to other objects, only to the grid.
        if (m_doc->m_iShowUseGrid > 0) {
            m_snapped = GridPoint(logical);
            dirty = DragVertex(flags);
        }
        break;
    case kBand:
        SelectInBand(view, m_doc, GetBand(logical));
        break;
    default:
        break;
    }
    dirty.NormalizeRect();
    if (!dirty.IsRectEmpty())
        view->InvalidateLogicalRect(dirty, FALSE);
    if ((flags & kMouseCtrl) != 0) {
        m_doc->DeselectAll();
        if (CMyObj* hit = GetHitObject()) {
            hit->Select();
            view->InvalidateObject(hit);
        }
    }
    CObjectListHint everything(m_doc->m_objects);
    m_doc->UpdateAllViews(view, kHintRepaint, &everything);
    const bool changed = m_changed;
    m_state = kIdle;
    m_changed = false;
    if (m_tool != nullptr)
        m_tool->NextStage();
    return changed;
}
