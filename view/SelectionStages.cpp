/*
 * Turns a press, drag and release of the mouse into selecting, moving, reshaping and rotating
 * objects. Press finds the object under the mouse and settles m_state from its role in a
 * construction, the part hit and the keys held. OnMouseMove runs the routine of that state;
 * OnLButtonUp adds the last snap, docking or band selection, repaints and returns to idle.
 * Routines that move whole objects advance m_anchorLog to the mouse, so each step is applied once.
 * The routines return the area to repaint and set m_changed, which the release reports to its
 * caller.
 */
#include "view/SelectionStages.h"

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "core/CmplxAdvance.h"
#include "objects/CommandBar.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/ObjectBounds.h"
#include "view/PickableObjects.h"

namespace {

// Held at the press on a text label, it gives the label's text to the labelled object as its name;
// held at the release, it snaps a moved object to a vertex.
constexpr int kVirtualKeyF4 = 115;


bool IsShownObject(const CMyObj* obj) { return !obj->IsHidden() && !obj->IsSuppressed(); }

// What a move or drag changed, repainted when it is anything.
void InvalidateDirtyRect(CKorvalineView* view, CRect dirty)
{
    // A rectangle with swapped corners would count as empty and its area would not be repainted.
    dirty.NormalizeRect();
    if (!dirty.IsRectEmpty())
        view->InvalidateLogicalRect(dirty, FALSE);
}

} // namespace

// --- The hit object ----------------------------------------------------------

void CToolStageSel::SetHitObject(CMyObj* obj)
{
    m_hitObj = obj;
    // The identity is kept beside the pointer so that GetHitObject can find the object again after
    // the document's list has changed.
    m_hitIdentity = obj != nullptr ? obj->GetIdentity() : 0;
}

// Searches the document's objects by identity and uses the stored pointer only to see whether
// anything was hit, because an object may go away between press and release. Callers have to
// expect null.
CMyObj* CToolStageSel::GetHitObject() const
{
    return m_doc != nullptr && m_hitObj != nullptr ? m_hitLookup.Find(m_doc->m_objects, m_hitIdentity) : nullptr;
}

// Takes no null: the object is used without a check.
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
    m_onScheme = false;
    m_chain.RemoveAll();
    // Makes MoveChain gather the docked objects afresh for each press.
    m_chainBuilt = false;
    m_band = CRect(m_anchorLog.x, m_anchorLog.y, m_anchorLog.x, m_anchorLog.y);
    CObList visible;
    CollectPickableObjects(m_doc, &visible);
    int part = -1;
    // With F2 the bottom-most object under the mouse, else the pick's order:
    // points before curves, the topmost among equals.
    CMyObj* hit = IsKeyHeld(kVirtualKeyF2) ? HitTestObjectsFromHead(visible, &part, m_pressWorld, s_pixelTolerance)
                                           : HitTestObjects(visible, &part, m_pressWorld, s_pixelTolerance);
    // 0 stands for the outline and n > 0 for vertex n, counted from 1; without a hit the value
    // stays -1. The pick routines choose between moving and dragging by it.
    m_point = part;
    m_hitExtra = part;
    SetHitObject(hit);
    SetStageObject(hit);
    ShowObjectColorInCommandBar(hit);
    // A press on empty ground starts the selection band. Shift keeps the present selection, so
    // that the band adds to it.
    if (hit == nullptr) {
        if ((flags & kMouseShift) == 0)
            m_doc->DeselectAll();
        m_state = kBand;
        return false;
    }
    const bool shift = (flags & kMouseShift) != 0;
    // In the plain selection stage shift only toggles the object; in other stage types it goes on
    // to PickPlainObject, which has its own shift rules.
    if (shift && m_type == kStageSelect) {
        m_state = kToggled;
        ToggleHitSelection();
        return false;
    }
    if (!shift && StartTextEdit(hit, flags))
        return false;
    // A motor is left out here and shown further down, where it is a base member of a
    // construction.
    if (hit->m_kind != kMotor)
        hit->ShowInCommandBar(m_anchorLog.x, m_anchorLog.y);
    CScheme* scheme = hit->m_scheme;
    if (scheme == nullptr) {
        // The state set here is provisional: DispatchPick may refine it according to the part that
        // was hit. kSpecial in particular has no branch in OnMouseMove and has to be replaced by
        // PickSpecial before a drag can do anything.
        m_state = kMoveSelection;
        if (((flags & kMouseCtrl) != 0 || IsKeyHeld(kVirtualKeyControl)) && dynamic_cast<CShapeObj*>(hit) != nullptr)
            m_state = kSpecial;
    } else if (scheme->IsBaseMember(hit)) {
        m_state = kMoveBaseMember;
        if (hit->m_kind == kMotor || dynamic_cast<CKvlCtrl*>(hit) != nullptr)
            hit->ShowInCommandBar(m_anchorLog.x, m_anchorLog.y);
        if ((flags & kMouseCtrl) != 0)
            m_state = kSpecial;
    } else if (IsGroupConstructionMember(hit, scheme)) {
        m_state = kSpecial;
        SelectOnly(hit);
    } else {
        // A constructed member moves with its whole construction.
        m_state = kMoveScheme;
        m_onScheme = true;
        m_doc->DeselectAll();
        scheme->Select();
        m_view->InvalidateObject(scheme);
    }
    DispatchPick(flags);
    return false;
}

bool CToolStageSel::StartTextEdit(CMyObj* hit, UINT /*flags*/)
{
    if (!IsKeyHeld(kVirtualKeyF3))
        return false;
    auto* text = dynamic_cast<CTextObj*>(hit);
    CString* edited = nullptr;
    // Text kinds edit m_text and a constant list its m_valueText. For other objects edited stays
    // null, and the press goes on as an ordinary pick although F3 is held.
    if (hit->m_kind == kText || hit->m_kind == kTextRotated) {
        edited = text != nullptr ? &text->m_text : nullptr;
    } else if (auto* list = dynamic_cast<CMyList*>(hit); list != nullptr && list->m_listKind == kConstant) {
        edited = &list->m_valueText;
    }
    if (edited == nullptr)
        return false;
    SelectOnly(hit);
    CRect rect;
    hit->GetScreenRect(&rect);
    rect.NormalizeRect();
    CTextObj::InflateToMinimum(&rect, rect);
    text->BeginTextEdit(m_view, edited, rect);
    // Idle has no action in OnMouseMove, so moving the mouse doesn't drag the object whose text is
    // being edited.
    m_state = kIdle;
    return true;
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

// Passes the press to the pick routine of the state chosen by Press. The routine selects what is
// to move and may put a more exact state in m_state.
void CToolStageSel::DispatchPick(UINT flags)
{
    if (m_point < 0) {
        if ((flags & kMouseShift) == 0 || m_state != kBand)
            m_doc->DeselectAll();
        return;
    }
    switch (m_state) {
    case kSpecial:
        PickSpecial();
        break;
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
    // A vertex is dragged alone, so the rest of the selection is dropped.
    if (m_point != 0) {
        SelectOnly(obj);
        m_state = kDragPoint;
        return;
    }
    const bool shift = (flags & kMouseShift) != 0;
    // An unselected object replaces the selection, or joins it with shift. A selected one leaves
    // it with shift, and idle then prevents a drag; without shift the selection stays whole, so
    // that dragging one of its objects moves them all.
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
    // On the outline kMoveBaseMember stays and the whole member moves. On a vertex this state
    // differs from kDragPoint at the release, where it snaps to the grid but not to other objects.
    if (m_point > 0)
        m_state = kDragPointWithDependants;
}

void CToolStageSel::PickSpecial()
{
    CMyObj* hit = GetHitObject();
    if (hit == nullptr)
        return;
    if (hit->m_scheme == nullptr)
        SelectOnly(hit);
    // kMoveBaseMember also serves an object without a construction: MoveBaseMember works on the
    // live object alone, and the release tests m_scheme before it updates dependents.
    if (m_point == 0)
        m_state = kMoveBaseMember;
    else
        m_state = IsGroupConstructionMember(hit, hit->m_scheme) ? kRotateMember : kDragPoint;
}

// The selection has to be exactly this object, because MoveWithParameters moves the selection but
// updates the parameters of the hit object.
void CToolStageSel::TakeMoveWithParameters(CMyObj* hit)
{
    m_state = kMoveWithParameters;
    SelectOnly(hit);
}

void CToolStageSel::PickSchemeOwner()
{
    // Press enters kMoveScheme only for a hit object that has a construction, so neither pointer
    // is tested.
    CMyObj* hit = GetHitObject();
    CScheme* scheme = hit->m_scheme;
    if (m_point == 0)
        PickSchemeOwnerOnOutline(hit, scheme);
    else if (m_point > 0)
        PickSchemeOwnerAtVertex(hit, scheme);
}

void CToolStageSel::TakeBaseVertex(const VertexHit& found)
{
    SetHitObject(found.object);
    SetStageObject(found.object);
    m_onScheme = false;
    // Vertex indices count from 0 and m_point from 1, with 0 meaning the outline: vertex 2 becomes
    // 3.
    m_point = found.vertex + 1;
    m_state = kDragPointWithDependants;
    SelectOnly(found.object);
}

// Tries the cases in order: a base point nearby, objects that move on their own, labels and a few
// constructed kinds, then the whole construction. A case that returns without setting a state
// leaves the kMoveScheme from Press in force.
void CToolStageSel::PickSchemeOwnerOnOutline(CMyObj* hit, CScheme* scheme)
{
    // Near a base point that base point is dragged instead.
    VertexHit found;
    if (scheme->FindNearestBaseObject(0, m_snapped, &found) != 0 && found.object != nullptr) {
        // A base point that is hidden or suppressed still takes the press, but nothing is dragged.
        if (IsShownObject(found.object))
            TakeBaseVertex(found);
        else
            m_state = kIdle;
        return;
    }
    if (IsUserKind(hit->m_kind) || dynamic_cast<CMyList*>(hit) != nullptr || HasOnlyDependentOfKind(hit, kZoomRect)) {
        // Clearing this lets MovesChain accept a list-like object, which then moves together with
        // the objects docked to it.
        m_onScheme = false;
        if (IsUserKind(hit->m_kind)) {
            m_state = kMoveSelection;
            SelectOnly(hit);
        } else {
            TakeMoveWithParameters(hit);
        }
        return;
    }
    if (scheme->HasOnlyLabelDependents(hit)) {
        bool moves = false;
        if (hit->m_kind == kText) {
            if (IsTextLabelMember(hit) && IsKeyHeld(kVirtualKeyF4)) {
                CDepData* record = scheme->GetRecord(hit);
                if (CMyObj* labelled = record != nullptr ? record->GetMasterAtParam(0) : nullptr)
                    labelled->m_name = static_cast<CTextObj*>(hit)->m_text;
            }
            moves = true;
        } else if (CMyObj* first = scheme->GetMasterAt(hit, 0); first != nullptr && first->m_kind == kGroup) {
            moves = first->GetDepKind() == kSplitPolygon;
        } else {
            moves = hit->GetDepKind() == kJoinPolygons || hit->GetDepKind() == kClipRect;
        }
        // Here m_onScheme stays true, so the object moves without a docked chain. If moves is
        // false, the construction already selected by Press moves as a whole.
        if (moves)
            TakeMoveWithParameters(hit);
        return;
    }
    if (IsTextLabelMember(hit) || IsListLikeObject(hit)) {
        TakeMoveWithParameters(hit);
        return;
    }
    m_doc->DeselectAll();
    scheme->Select();
    m_view->InvalidateObject(scheme);
}

void CToolStageSel::PickSchemeOwnerAtVertex(CMyObj* hit, CScheme* scheme)
{
    // On a vertex that is a base point, that base point is dragged.
    VertexHit found;
    if (scheme->FindVertexHit(m_curWorld, &found, 0) != 0 && found.object != nullptr) {
        TakeBaseVertex(found);
        return;
    }
    // Returning here keeps kMoveScheme, so pulling at such a vertex moves the whole construction.
    if (!scheme->HasOnlyLabelDependents(hit) && hit->m_kind != kListObject && hit->m_kind != kZoomClip)
        return;
    const int kind = hit->m_kind;
    if (kind == kText || kind == kListObject || kind == kArc || kind == kTextRotated ||
        hit->GetDepKind() == kClipRect || HasOnlyDependentOfKind(hit, kZoomRect)) {
        m_onScheme = false;
        m_state = kSpecialDrag;
        SelectOnly(hit);
    }
}

// --- Moves -------------------------------------------------------------------

Ccmplx CToolStageSel::StepOffset()
{
    const Ccmplx from = DeviceToWorld(m_anchorLog.x, m_anchorLog.y);
    const Ccmplx to = DeviceToWorld(m_curLog.x, m_curLog.y);
    // Uses up the step: a second call for the same mouse position would return zero, so a move
    // routine calls this once. Both ends are converted before subtracting, so the position of the
    // origin drops out of the result.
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
    // A construction that can't be moved sets the state to idle, which also ends the drag for the
    // mouse moves that follow.
    if (scheme == nullptr || scheme->IsSuppressed() || !scheme->AllTransformsBound()) {
        m_state = kIdle;
        return CRect(0, 0, 0, 0);
    }
    CRect dirty = BoundsOf(scheme);
    scheme->Translate(StepOffset());
    // The extent has to be recomputed before the bounds are taken again; dirty then covers the old
    // and the new place.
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
    AddMovedArea(obj, &dirty);
    m_changed = true;
    return dirty;
}

CRect CToolStageSel::DragVertex(UINT flags)
{
    CMyObj* obj = GetLiveObject();
    const DragFunction drag = obj != nullptr ? LookupDragFunction(obj->m_kind) : nullptr;
    // A kind without a drag routine stays as it is, and m_changed is not set, so the release
    // doesn't report a change for it.
    if (drag == nullptr)
        return CRect(0, 0, 0, 0);
    m_changed = true;
    // The shape routine recomputes what is built on the object as well.
    return ApplyShapeFunction(drag, m_snapped, flags);
}

bool CToolStageSel::MovesChain() const { return !m_onScheme && IsListLikeObject(GetLiveObject()); }

CRect CToolStageSel::MoveChain()
{
    CMyObj* obj = GetLiveObject();
    if (obj == nullptr)
        return CRect(0, 0, 0, 0);
    // Built at the first move and then kept until the next press, so objects passed on the way
    // don't join the chain.
    if (!m_chainBuilt) {
        // The list-like objects docked one below the other from obj down.
        m_chainBuilt = true;
        m_chain.AddTail(obj);
        CObList visible;
        m_doc->CollectVisibleObjects(&visible);
        const std::vector<CMyObj*> candidates = ObjectListToVector(visible);
        // Each round adds the first adjacent object not yet in the chain and continues from it;
        // the Find test keeps the search from turning back. With A, B and C docked in a row, A
        // finds B, B finds C, and C finds none, which ends the loop.
        for (CMyObj* last = obj; last != nullptr;) {
            CMyObj* next = nullptr;
            for (CMyObj* candidate : candidates) {
                if (IsListLikeObject(candidate) && m_chain.Find(candidate) == nullptr && RectsAdjacent(candidate, last)) {
                    next = candidate;
                    break;
                }
            }
            if (next != nullptr)
                m_chain.AddTail(next);
            last = next;
        }
    }
    const Ccmplx from = DeviceToWorld(m_anchorLog.x, m_anchorLog.y);
    const Ccmplx to = DeviceToWorld(m_curLog.x, m_curLog.y);
    m_anchorLog = m_curLog;
    CRect dirty(0, 0, 0, 0);
    m_doc->MoveObjects(&dirty, from, to, &m_chain);
    m_changed = true;
    return dirty;
}

CRect CToolStageSel::MoveWithParameters()
{
    // The step has to be taken before MoveSelection, which sets the anchor to the mouse and would
    // leave a difference of zero.
    const CPoint step(m_curLog.x - m_anchorLog.x, m_curLog.y - m_anchorLog.y);
    CRect dirty = MoveSelection();
    if (CMyObj* hit = GetHitObject()) {
        // The construction parameters follow the move.
        hit->UpdateParameters(step.x, step.y);
        hit->RecalcExtent();
        dirty.UnionRect(dirty, BoundsOf(hit));
    }
    return dirty;
}

CRect CToolStageSel::SpecialDrag(UINT flags)
{
    CMyObj* hit = GetHitObject();
    if (hit == nullptr)
        return CRect(0, 0, 0, 0);
    SetStageObject(hit);
    const int kind = hit->m_kind;
    const int depKind = hit->GetDepKind();
    const bool reshaped = (kind == kScreenRect && depKind == kClipRect) || kind == kText || kind == kListObject ||
                          kind == kTextRotated || kind == kZoomClip;
    // For an arc built from an angle, only its fourth point can be dragged; its other points leave
    // the object unchanged.
    const bool arcEnd = kind == kArc && depKind == kArcAngle && m_point == 4;
    if (!reshaped && !arcEnd)
        return CRect(0, 0, 0, 0);
    const DragFunction drag = LookupDragFunction(kind);
    if (drag == nullptr)
        return CRect(0, 0, 0, 0);
    CRect dirty = ApplyShapeFunction(drag, m_snapped, flags);
    // The arc was reshaped and not moved, so its parameters are updated with a step of zero.
    if (arcEnd) {
        if (CMyObj* arc = GetLiveObject())
            arc->UpdateParameters(0, 0);
    }
    m_changed = true;
    return dirty;
}

CRect CToolStageSel::RotateMember()
{
    CMyObj* obj = GetLiveObject();
    const int n = obj != nullptr ? obj->GetPointCount() : 0;
    // One point has no neighbour to turn about, and m_point below 1 names no vertex.
    if (n < 2 || m_point < 1)
        return CRect(0, 0, 0, 0);
    const int v = (m_point - 1) % n;
    // The vertex turns about the one before it, wrapping at the start: with 4 points and m_point
    // 1, v is 0 and the centre is vertex 3. The angle is measured from the vertex's present place,
    // so each mouse move adds only the remaining turn.
    const Ccmplx centre = obj->GetPoint((v - 1 + n) % n);
    const double angle = OrientedAngle(centre, obj->GetPoint(v), m_snapped, true);
    CRect dirty = BoundsOf(obj);
    obj->Rotate(centre, angle);
    AddMovedArea(obj, &dirty);
    m_changed = true;
    return dirty;
}

void CToolStageSel::OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical)
{
    if (view == nullptr || m_doc == nullptr)
        return;
    // Comes before the state routines, which work with the current mouse position and the snapped
    // point.
    FollowMouse(logical);
    CRect dirty(0, 0, 0, 0);
    switch (m_state) {
    case kMoveSelection:
        dirty = MovesChain() ? MoveChain() : MoveSelection();
        break;
    case kMoveScheme:
        dirty = MoveScheme();
        break;
    case kMoveBaseMember:
        dirty = MovesChain() ? MoveChain() : MoveBaseMember();
        break;
    case kDragPoint:
    case kDragPointWithDependants:
        dirty = DragVertex(flags);
        break;
    case kMoveWithParameters:
        dirty = MovesChain() ? MoveChain() : MoveWithParameters();
        break;
    case kSpecialDrag:
        dirty = SpecialDrag(flags);
        break;
    case kRotateMember:
        dirty = RotateMember();
        break;
    case kBand:
        m_band = GetBand(logical);
        view->ShowBand(m_band);
        break;
    case kToggled:
        // After a shift press a drag moves the whole selection, but not when an object in it
        // belongs to a construction.
        if (!AnyInScheme(m_doc->m_selection))
            dirty = MoveSelection();
        break;
    default:
        break;
    }
    InvalidateDirtyRect(view, dirty);
}

CRect CToolStageSel::GetBand(CPoint logical) const
{
    CRect band(m_anchorLog.x, m_anchorLog.y, logical.x, logical.y);
    // Allows dragging in any direction: from (50, 40) to (10, 5) the band becomes (10, 5, 50, 40).
    band.NormalizeRect();
    return band;
}

// --- The release -------------------------------------------------------------

bool CToolStageSel::DockChain()
{
    // The chain is filled by MoveChain, so a click without a mouse move docks nothing.
    if (!MovesChain() || m_chain.IsEmpty())
        return false;
    CMyObj* target = FindListObjectOf(m_doc->m_objects, m_chain);
    if (target == nullptr)
        return false;
    AlignListUnder(m_chain, target);
    for (CMyObj* obj : ObjectListToVector(m_chain))
        m_view->InvalidateObject(obj);
    return true;
}

void CToolStageSel::FinishMove(CRect& dirty)
{
    // Docking and vertex snapping apply to a single object; a larger selection stays where it was
    // dropped. Docking goes first, and when it succeeds the vertex snap is left out.
    if (m_doc->m_selection.GetCount() != 1)
        return;
    if (DockChain()) {
        m_changed = true;
        return;
    }
    SnapMovedVertex(dirty);
}

void CToolStageSel::SnapMovedVertex(CRect& dirty)
{
    CMyObj* obj = GetLiveObject();
    CMyObj* hit = GetHitObject();
    if (obj == nullptr || hit == nullptr || !IsKeyHeld(kVirtualKeyF4) || dynamic_cast<CTextObj*>(hit) != nullptr)
        return;
    // A constructed member keeps its place unless it belongs to a group construction.
    if (hit->m_scheme != nullptr && !IsGroupConstructionMember(hit, hit->m_scheme))
        return;
    int index = 0;
    int component = 0;
    // The vertex nearest to the mouse is the one that will land on the target, and its index and
    // component become the current point.
    obj->DistanceToNearestVertex(m_curWorld, &index, &component);
    m_point = index + 1;
    m_component = component;
    const Ccmplx vertex = obj->GetPoint(index, component);
    PickRecord found;
    InitPickRecord(found, vertex, obj);
    NearestVertexAmong(m_doc->m_objects, found);
    if (found.nearest == nullptr)
        return;
    Ccmplx target = vertex;
    PickRecordPoint(found, &target);
    dirty.UnionRect(dirty, BoundsOf(obj));
    // The whole object moves by the difference: a vertex at (2, 3) with its target at (5, 1)
    // shifts every point by (3, -2).
    obj->Translate(target - vertex);
    obj->RecalcExtent();
    dirty.UnionRect(dirty, BoundsOf(obj));
    m_changed = true;
}

void SelectInBand(CKorvalineView* view, CKorvalineDoc* doc, const CRect& band)
{
    // A click without a drag gives an empty band and selects nothing.
    if (band.IsRectEmpty())
        return;
    CObList candidates;
    CObList visible;
    doc->CollectVisibleObjects(&visible);
    for (CMyObj* obj : ObjectListToVector(visible)) {
        // Objects already selected are left out, so a band drawn with shift adds to the selection
        // and can't undo it. The sheet axes can't be selected by a band.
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
    FollowMouse(logical);
    CRect dirty(0, 0, 0, 0);
    switch (m_state) {
    case kMoveSelection:
        FinishMove(dirty);
        break;
    case kMoveBaseMember:
        FinishMove(dirty);
        // Dependents are brought up to date once at the end of the move. m_changed excludes a
        // plain click, and a docked chain is left out.
        if (CMyObj* obj = GetLiveObject(); obj != nullptr && obj->m_scheme != nullptr && m_changed && !MovesChain())
            obj->m_scheme->UpdateDependents(&dirty, obj);
        break;
    case kMoveWithParameters:
        if (DockChain())
            m_changed = true;
        break;
    case kDragPoint: {
        // Onto another object's vertex, else onto the grid.
        SnapToShownOrGrid(logical, flags, &SnapToObjects, &m_snaps[0]);
        // One more drag step carries the vertex to the point found at the release.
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
        view->HideBand();
        SelectInBand(view, m_doc, GetBand(logical));
        break;
    default:
        break;
    }
    InvalidateDirtyRect(view, dirty);
    // Ctrl held at the release leaves the hit object as the only selection, whatever the drag had
    // selected.
    if ((flags & kMouseCtrl) != 0) {
        m_doc->DeselectAll();
        if (CMyObj* hit = GetHitObject()) {
            hit->Select();
            view->InvalidateObject(hit);
        }
    }
    CObjectListHint everything(m_doc->m_objects);
    m_doc->UpdateAllViews(view, kHintRepaint, &everything);
    // Taken before the reset below, so the caller still learns whether this press changed the
    // drawing.
    const bool changed = m_changed;
    m_state = kIdle;
    m_changed = false;
    // The tool goes on to its next stage after the state is idle and m_changed is cleared.
    if (m_tool != nullptr)
        m_tool->NextStage();
    return changed;
}
