/*
 * Turns mouse presses, moves and releases into picked objects for a tool's build function. A press
 * finds an object or starts a band; the release accepts the pick, which builds at once or, in
 * stages of several picks, is recorded in parallel lists until the set is complete. What a
 * throwing build added is taken out of the drawing again. The scheme-part stage checks its picks
 * and splits, removes or copies instead, and the move stage changes the held object or the axes
 * during the drag itself.
 */
#include "view/PickStages.h"

#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "core/MyException.h"
#include "core/NumberTexts.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "figures/Point.h"
#include "figures/SideMark.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/Motor.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/ObjectBounds.h"
#include "view/StagePrompts.h"

namespace {

// The objects and schemes of a drawing at one moment, by identity, so that
// what a failed build added can be taken out again.
class DrawingContents {
public:
    explicit DrawingContents(const CKorvalineDoc& doc)
    {
        for (CMyObj* obj : ObjectListToVector(doc.m_objects))
            m_known.insert(obj->GetIdentity());
        for (CMyObj* scheme : ObjectListToVector(doc.m_schemes))
            m_known.insert(scheme->GetIdentity());
    }

    // Deletes every object added since, dependants first, and dissolves the
    // schemes founded since that hold nothing built.
    void TakeOutAdditions(CKorvalineDoc& doc) const
    {
        // Each pass must leave fewer additions than it found: 5 may go to 2 and then to 0, but 2
        // followed by 2 ends the loop, which would otherwise run forever on objects that
        // DeleteRemovable keeps.
        for (;;) {
            CMyObjList added;
            // AddHead reverses the document's order, so objects later in its list come first in
            // the one to delete.
            for (CMyObj* obj : ObjectListToVector(doc.m_objects))
                if (m_known.count(obj->GetIdentity()) == 0)
                    added.AddHead(obj);
            const int before = added.GetCount();
            if (before == 0)
                break;
            doc.DeleteRemovable(added);
            int left = 0;
            for (CMyObj* obj : ObjectListToVector(doc.m_objects))
                left += m_known.count(obj->GetIdentity()) == 0 ? 1 : 0;
            if (left >= before)
                break; // nothing more can go
        }
        for (CMyObj* obj : ObjectListToVector(doc.m_schemes))
            if (m_known.count(obj->GetIdentity()) == 0)
                static_cast<CScheme*>(obj)->DeleteIfTrivial();
    }

private:
    std::unordered_set<std::uint64_t> m_known;
};

} // namespace

// --- One pick ----------------------------------------------------------------

void CToolStagePickEx::SetPointNumber(int number)
{
    m_point = number;
    m_pointNumber = number;
}

bool CToolStagePickEx::Press(UINT flags)
{
    m_band = CRect(m_anchorLog.x, m_anchorLog.y, m_anchorLog.x, m_anchorLog.y);
    const CPoint scroll = m_view->GetScrollPosition();
    // m_anchorLog counts from the sheet's corner, while PickObjectAt is given a point in the
    // window: an anchor at x = 500 with the view scrolled by 300 becomes 200.
    const CPoint client(m_anchorLog.x - scroll.x, m_anchorLog.y - scroll.y);
    int part = 0;
    int chosen = 0;
    CMyObj* obj =
        PickObjectAt(m_doc, m_view, &m_acceptedKinds, m_flags, client, m_pressWorld, &part, &chosen, true);
    m_hitObj = obj;
    m_pickComponent = 0;
    if (obj == nullptr && chosen != 0) {
        // The menu was closed without a choice: it took the release, and no
        // band follows the mouse.
        SetPointNumber(-1);
        m_state = kPickIdle;
        SetStageObject(nullptr);
        m_view->m_bButtonDown = 0;
        return false;
    }
    if (obj == nullptr) {
        SetPointNumber(-1);
        m_state = kPickBand;
        SetStageObject(nullptr);
        return false;
    }
    SetPointNumber(part);
    m_state = kPickHeld;
    SetStageObject(obj);
    m_hitScheme = obj->m_scheme;
    int segment = 0;
    int component = 0;
    obj->DistanceToOutline(m_pressWorld, &segment, &component);
    m_hitExtra = segment;
    m_secondPick = segment;
    m_pickComponent = component > 0 ? component : 0;
    if (chosen == 0)
        return false;
    // The menu took the place of the release.
    const bool changed = Accept(flags);
    m_view->m_bButtonDown = 0;
    return changed;
}

void CToolStagePickEx::OnMouseMove(CKorvalineView* view, UINT /*flags*/, CPoint logical)
{
    if (view == nullptr || m_doc == nullptr)
        return;
    FollowMouse(logical);
    if (m_state == kPickBand)
        view->ShowBand(GetBand(logical));
}

bool CToolStagePickEx::OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical)
{
    if (view == nullptr || m_doc == nullptr)
        return false;
    FollowMouse(logical);
    view->HideBand();
    if (GetLiveObject() != nullptr)
        return Accept(flags);
    if (m_state == kPickBand) {
        m_state = kPickIdle;
        CObList visible;
        m_doc->CollectVisibleObjects(&visible);
        CObList candidates;
        for (CMyObj* obj : ObjectListToVector(visible))
            if (obj != m_doc->GetSheetAxes())
                candidates.AddTail(obj);
        SelectObjectsInRect(candidates, GetBand(logical));
        view->InvalidateRect(nullptr, FALSE);
        if (!m_doc->m_selection.IsEmpty()) {
            // A band builds nothing: the head of the selection becomes the stage object with point
            // number 1, and Accept is not called.
            SetStageObject(static_cast<CMyObj*>(m_doc->m_selection.GetHead()));
            SetPointNumber(1);
            return false;
        }
    }
    MessageBeep(0);
    return false;
}

// Null comes back both from a failed build and from one that made nothing; failed tells them
// apart, since after a failure the tool has already been restarted.
CMyObj* CToolStagePickEx::BuildPicked(UINT flags, bool* failed)
{
    *failed = false;
    // Must be taken before m_build runs, because whatever is missing from it counts as added and
    // is up for deletion after a failure.
    const DrawingContents before(*m_doc);
    CMyObj* built = nullptr;
    try {
        built = m_build(m_kind, &m_snapped, static_cast<int>(flags));
    } catch (CMyException& e) {
        e.Report();
        before.TakeOutAdditions(*m_doc);
        SetStageObject(nullptr);
        m_state = kPickIdle;
        RestartTool();
        *failed = true;
        return nullptr;
    }
    SetStageObject(built);
    if (built != nullptr) {
        m_doc->DeselectAll();
        built->Select();
        if (m_view != nullptr)
            m_view->InvalidateObject(built);
    }
    return built;
}

bool CToolStagePickEx::Accept(UINT flags)
{
    bool changed = false;
    if (m_build != nullptr) {
        bool failed = false;
        changed = BuildPicked(flags, &failed) != nullptr;
        if (failed)
            return false;
    }
    m_state = kPickIdle;
    if (m_tool != nullptr)
        m_tool->NextStage();
    return changed;
}

// --- Several picks -----------------------------------------------------------

void CToolStagePickExMany::StepCursor()
{
    m_cursor = m_cursor >= kFirstPickCursor && m_cursor < kLastPickCursor ? m_cursor + 1 : kFirstPickCursor;
}

// Entry i of the four lists describes pick i, so all four must grow together, and m_pickCount with
// them. Without a live object nothing is recorded.
bool CToolStagePickExMany::RecordPick(UINT flags, bool stepCursor)
{
    CMyObj* obj = GetLiveObject();
    if (obj == nullptr)
        return false;
    m_pickList.AddTail(obj);
    // Stored one lower than the point number: part 3 is recorded as 2, and the 1 set after a band
    // as 0.
    m_pickPoints.Add(m_point - 1);
    m_pickSeconds.Add(m_hitExtra);
    m_pickFlags.Add(static_cast<int>(flags));
    if (stepCursor)
        StepCursor();
    ++m_pickCount;
    m_state = kPickIdle;
    if (m_tool != nullptr && m_tool == s_currentTool)
        ShowCurrentStagePrompt();
    return true;
}

void CToolStagePickExMany::ResetPicks()
{
    m_pickList.RemoveAll();
    m_pickPoints.RemoveAll();
    m_pickSeconds.RemoveAll();
    m_pickFlags.RemoveAll();
    m_state = kPickIdle;
    m_pickCount = 0;
    if (m_tool != nullptr && m_tool == s_currentTool)
        ShowCurrentStagePrompt();
}

// The picks are dropped in every outcome that returns, also when the build failed or there is no
// build function, so the next set starts from none.
bool CToolStagePickExMany::BuildAndReset(UINT flags, bool resetCursor)
{
    bool changed = false;
    if (m_build != nullptr) {
        bool failed = false;
        changed = BuildPicked(flags, &failed) != nullptr;
    }
    if (resetCursor)
        m_cursor = kFirstPickCursor;
    ResetPicks();
    return changed;
}

bool CToolStagePickExMany::Accept(UINT flags)
{
    if (!RecordPick(flags, true))
        return false;
    // With a stage count of 3, the first two picks are recorded and return false and the third
    // builds; with a count of 0 the set ends at the pick accepted while Ctrl is held.
    const int required = m_tool != nullptr ? m_tool->GetStageCount() : 0;
    const bool complete = required != 0 ? required == m_pickCount : CtrlHeld();
    if (!complete)
        return false;
    return BuildAndReset(flags, true);
}

bool CToolStageVersatile::Accept(UINT flags)
{
    if (!RecordPick(flags, m_cursorCycling != 0))
        return false;
    // The transition is asked after the pick is recorded, so it finds this pick in the lists;
    // without a transition nothing is built.
    if (m_transition == nullptr || !m_transition(this))
        return false;
    return BuildAndReset(flags, m_cursorCycling != 0);
}

// --- Part of a scheme --------------------------------------------------------

namespace {

// F2 splits the part off, F3 removes it.

} // namespace

void CToolStageSubscheme::ResetPicks()
{
    CToolStagePickExMany::ResetPicks();
    m_cursor = kFirstPickCursor;
    m_firstScheme = nullptr;
}

// Runs before RecordPick, so m_pickList holds just the earlier picks; a throw ends the whole set,
// because Accept then resets all picks.
void CToolStageSubscheme::CheckPick(CMyObj* obj)
{
    if (m_pickList.IsEmpty()) {
        if (obj->m_scheme == nullptr)
            throw CMyException(kNoSchemeText);
        m_firstScheme = obj->m_scheme;
    } else if (obj->m_scheme != m_firstScheme) {
        throw CMyException(kOtherSchemeText);
    }
    const std::vector<CMyObj*> earlier = ObjectListToVector(m_pickList);
    for (CMyObj* picked : earlier)
        if (picked == obj)
            throw CMyException(kPickedTwiceText);
    // Tested both ways round because the objects may be picked in any order: no pick may depend on
    // another.
    for (CMyObj* picked : earlier) {
        if (m_firstScheme->IsDescendant(picked, obj))
            throw CMyException(kDependsOnPickedText);
        if (m_firstScheme->IsDescendant(obj, picked))
            throw CMyException(kMasterOfPickedText);
    }
    if (obj->m_kind == kGroup || obj->GetDepKind() == kGroupMember)
        throw CMyException(kGroupPickedText);
}

void CToolStageSubscheme::Extract()
{
    CScheme* scheme = m_firstScheme;
    m_doc->DeselectAll();
    CMyObjList members;
    // members becomes the picks with their dependents, rest the scheme's other members; the checks
    // on them come before the calls that split, remove or copy.
    scheme->CollectWithDependents(m_pickList, members);
    scheme->CheckGroupsComplete(members);
    CMyObjList rest;
    scheme->AppendMembersNotIn(members, rest);
    if (!scheme->CanDetach(m_pickList, members, rest))
        throw CMyException(kNotSaturatedText);
    if (m_view != nullptr)
        m_view->InvalidateRect(nullptr, TRUE);
    CScheme* made = nullptr;
    // F2 is asked first and wins when both keys are held; with neither, the part is copied. F3
    // leaves made null, so no new scheme is updated below.
    if (IsKeyHeld(kVirtualKeyF2))
        made = scheme->SplitOff(m_pickList, members);
    else if (IsKeyHeld(kVirtualKeyF3))
        scheme->SubtractMembers(m_pickList, members, rest, true, true);
    else
        made = scheme->CopySubscheme(m_pickList, members, rest);
    if (made != nullptr) {
        CRect dirty(0, 0, 0, 0);
        made->UpdateAll(&dirty);
        m_doc->InvalidateInViews(dirty, TRUE);
    }
}

bool CToolStageSubscheme::Accept(UINT flags)
{
    CMyObj* obj = GetLiveObject();
    if (obj == nullptr)
        return false;
    bool changed = false;
    try {
        // The order matters: recording first would put obj among the earlier picks, and CheckPick
        // would refuse it.
        CheckPick(obj);
        RecordPick(flags, true);
        // Without Ctrl the picks stay for the next release; past this point, and after any
        // CMyException, they are reset.
        if (!CtrlHeld())
            return false;
        Extract();
        changed = true;
    } catch (CMyException& e) {
        e.Report();
    }
    ResetPicks();
    return changed;
}

// --- Pick and move -----------------------------------------------------------

namespace {

constexpr int kXUnitPoint = 1;
constexpr int kYUnitPoint = 2;
constexpr int kOriginPoint = 0;
constexpr int kLeastScale = 10;
constexpr int kLeastBorder = 10;

bool LiesAt(CMyObj* obj, const Ccmplx& p) { return (obj->GetPoint(0) - p).Abs() <= s_eps; }

// Which of the axes' unit points or origin obj is; -1 for none.
int AxesPointOf(CMyObj* obj)
{
    if (obj == nullptr || obj->m_kind != kPoint)
        return -1;
    // Position alone is not enough: a point of another dependency kind lying at (1, 0) is an
    // ordinary object and gives -1.
    const int depKind = obj->GetDepKind();
    if (depKind == kPointMatch && LiesAt(obj, Ccmplx(1, 0)))
        return kXUnitPoint;
    if (depKind == kPointMatch && LiesAt(obj, Ccmplx(0, 1)))
        return kYUnitPoint;
    if (depKind == kIntersection && LiesAt(obj, Ccmplx(0, 0)))
        return kOriginPoint;
    return -1;
}

} // namespace

namespace {

CRect NormalizedBounds(CMyObj* obj)
{
    CRect rect;
    obj->GetBoundingRect(&rect);
    rect.NormalizeRect();
    return rect;
}

} // namespace

bool CToolStagePickMove::Press(UINT /*flags*/)
{
    m_moved = false;
    m_state = kPickIdle;
    m_scaleFactor = 1;
    SetStageObject(nullptr);
    m_hitScheme = nullptr;
    m_doc->DeselectAll();
    int part = 0;
    m_hitObj = HitTestListFromTail(m_doc->m_objects, &part, m_pressWorld);
    if (m_hitObj != nullptr) {
        SetPointNumber(part);
        SetStageObject(m_hitObj);
        m_state = kPickHeld;
        m_hitScheme = m_hitObj->m_scheme;
        return false;
    }
    CMyObj* top = HitTestObjects(m_doc->m_objects, &part, m_pressWorld, s_pixelTolerance);
    const int axesPoint = AxesPointOf(top);
    if (axesPoint < 0)
        return false;
    SetPointNumber(axesPoint);
    m_state = kPickAxes;
    // OnMouseMove does nothing without a scheme, so the axes point's scheme is kept although
    // m_hitObj is null.
    m_hitScheme = top->m_scheme;
    return false;
}

bool CToolStagePickMove::DragAxes(CPoint logical)
{
    AxesRange& sheet = m_doc->m_sheet;
    double factor = 0;
    if (m_point == kXUnitPoint || m_point == kYUnitPoint) {
        // d is how far the mouse is past the unit point, outwards positive. With ox = 300, sclx =
        // 100 and the mouse at x = 420, d is 420 - 400 = 20 and the factor 1.2. The y unit point
        // lies above the origin, at oy - scly, so there the subtraction is turned round.
        const int d = m_point == kXUnitPoint ? logical.x - static_cast<int>(sheet.sclx + sheet.ox + 0.5)
                                             : static_cast<int>(sheet.oy - sheet.scly + 0.5) - logical.y;
        // Both scales change by d, so both are tested before anything is written: a scale of 100
        // with d = -95 would become 5, and the step is refused.
        if (sheet.sclx + d < kLeastScale || sheet.scly + d < kLeastScale)
            return false;
        factor = static_cast<double>(sheet.sclx + d) / sheet.sclx;
        sheet.sclx += d;
        sheet.scly += d;
    } else {
        const int ox = logical.x + sheet.ox - static_cast<int>(sheet.ox + 0.5);
        const int oy = logical.y + sheet.oy - static_cast<int>(sheet.oy + 0.5);
        if (ox < kLeastBorder || ox > sheet.width - kLeastBorder || oy < kLeastBorder ||
            oy > sheet.height - kLeastBorder)
            return false;
        sheet.ox = ox;
        sheet.oy = oy;
    }
    m_doc->ActivateSheet();
    CKorvalineDoc::StoreActiveSheetSettings();
    m_doc->ComputeWorldWindow();
    m_doc->ActivateSheet();
    // An origin drag leaves factor at 0 and m_scaleFactor at 1, so no boxes are rescaled.
    if (factor != 0)
        m_scaleFactor = factor;
    return true;
}

void CToolStagePickMove::OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical)
{
    FollowMouse(logical);
    if (view == nullptr || m_doc == nullptr || m_hitScheme == nullptr)
        return;
    if (m_state == kPickAxes) {
        // Reset at every move, so that RescaleBoxes gets the ratio of this step alone: 100 to 120
        // gives 1.2 and 120 to 150 gives 1.25, together 1.5.
        m_scaleFactor = 1;
        if (DragAxes(logical)) {
            if (m_scaleFactor != 1)
                view->RescaleBoxes(m_scaleFactor);
            m_moved = true;
            view->InvalidateRect(nullptr, FALSE);
        }
        return;
    }
    CMyObj* obj = m_state == kPickHeld ? GetLiveObject() : nullptr;
    const int depKind = obj != nullptr ? obj->GetDepKind() : 0;
    if (depKind == kMoving) {
        DragMovingPointTo(view, obj);
        return;
    }
    if (obj != nullptr && IsFreeOfKind652or653(obj)) {
        DragDrivingNumber(view, obj);
        return;
    }
    auto* mark = depKind == kSideMarkDep ? dynamic_cast<CSideMark*>(obj) : nullptr;
    auto* point = dynamic_cast<CPointObj*>(obj);
    if (mark == nullptr && (point == nullptr || (depKind != kPointOn && depKind != kFixed)))
        return;
    // Read before the move: the old place must be repainted too, or its pixels stay.
    const CRect before = NormalizedBounds(obj);
    if (mark != nullptr)
        mark->MoveAlongSide(m_curWorld);
    else if (depKind == kFixed)
        point->MoveFixed(m_curWorld, static_cast<int>(flags));
    else
        point->MoveOnCarrier(m_curWorld, static_cast<int>(flags));
    RepaintMove(view, before, obj, obj);
}

void CToolStagePickMove::DragMovingPointTo(CKorvalineView* view, CMyObj* obj)
{
    const CRect before = NormalizedBounds(obj);
    // Starts as obj; DragMovingPoint may put another object here, and dependants are then
    // recomputed from that one.
    CMyObj* from = obj;
    if (!DragMovingPoint(obj, m_curWorld, &from))
        return;
    RepaintMove(view, before, obj, from);
}

void CToolStagePickMove::DragDrivingNumber(CKorvalineView* view, CMyObj* obj)
{
    // The held object is driven by the number at the head of its record's masters; that number is
    // changed, and the object follows as its dependant in RepaintMove.
    const CDepData* record = m_hitScheme->GetRecord(obj);
    auto* number = record != nullptr ? dynamic_cast<CMyList*>(record->m_masters.GetHead()) : nullptr;
    if (number == nullptr)
        return;
    // The number is set as if the coordinate had been typed into it, so it
    // keeps the digits the labels show.
    CString text;
    FormatNumberSpaced(obj->GetDepKind() == kNumToX ? m_curWorld.x : m_curWorld.y, text,
                       CTextObj::s_labelPrecision);
    const CRect before = NormalizedBounds(number);
    if (!number->SetValueFromText(text))
        return;
    RepaintMove(view, before, number, number);
}

// Does more than repaint: AddDependantsArea recomputes what depends on from, so a move that
// skipped this call would leave those dependants as they were.
void CToolStagePickMove::RepaintMove(CKorvalineView* view, const CRect& before, CMyObj* moved, CMyObj* from)
{
    CRect dirty = before;
    dirty.UnionRect(dirty, NormalizedBounds(moved));
    if (from != nullptr)
        AddDependantsArea(from, &dirty);
    m_moved = true;
    view->InvalidateLogicalRect(dirty, FALSE);
}

bool CToolStagePickMove::OnLButtonUp(CKorvalineView* /*view*/, UINT /*flags*/, CPoint /*logical*/)
{
    m_state = kPickIdle;
    // Nothing is left to accept, since the changes were made during the drag; the result says
    // whether there were any since the press.
    return m_moved;
}
