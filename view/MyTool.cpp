/*
 * Runs a mouse gesture through the current stage of a tool and manages the lifetime of installed
 * tools. A press snaps the point and builds an object, moves reshape it, and the release snaps
 * again, binds ends and advances the tool. The stage remembers its object by identity and looks it
 * up in the document before each use, because routines may replace or remove it on the way. Errors
 * thrown by the build and release routines are reported here and restart the tool.
 */
#include "view/MyTool.h"

#include <new>

#include "core/KindIds.h"
#include "core/MyException.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/TextObj.h"
#include "view/EndBinding.h"
#include "view/KorvalineView.h"
#include "view/PickStages.h"
#include "view/PolyStages.h"
#include "view/RectStage.h"
#include "view/SelectionStages.h"
#include "view/SocketStages.h"
#include "view/StagePrompts.h"
#include "view/TextCommands.h"
#include "view/ViewCursor.h"
#include "view/ObjectBounds.h"

CMyTool* s_currentTool = nullptr;

namespace {

// The tool that SetCurrentTool installed and owns.
CMyTool* s_installedTool = nullptr;

} // namespace

// --- The common press --------------------------------------------------------

bool CToolStage::OnLButtonDown(CKorvalineView* view, UINT flags, CPoint logical)
{
    CKorvalineDoc* doc = view->GetDocument();
    if (doc == nullptr) {
        MessageBoxString(kNoActiveDocumentText);
        return false;
    }
    // The stages of one run must share a document. A press in another one abandons the run: m_view
    // is set first because RestartTool ends the gesture in that view, and nothing is built by this
    // press.
    if (m_tool != nullptr && m_tool->m_currentStage > 0) {
        CToolStage* previous = m_tool->GetStage(m_tool->m_currentStage - 1);
        if (previous != nullptr && previous->m_doc != doc) {
            m_view = view;
            RestartTool();
            SetStageObject(nullptr);
            return false;
        }
    }
    m_doc = doc;
    m_view = view;
    m_anchorLog = logical;
    m_curLog = logical;
    m_pressWorld = DeviceToWorld(logical.x, logical.y);
    m_curWorld = m_pressWorld;
    m_snapped = m_pressWorld;
    // Records of the last gesture must not be taken for snaps of this one.
    for (SnapRecord& snap : m_snaps)
        snap.Clear();
    bool snapped = false;
    if (s_magnet != 0) {
        CObList visible;
        doc->CollectVisibleObjects(&visible);
        snapped = SnapToObjects(visible, &m_snapped, &m_snaps[0], nullptr, static_cast<int>(flags));
    }
    if (!snapped) {
        m_snapped = GridPoint(logical);
    }
    // Kept apart because the release overwrites m_snapped.
    m_pressSnapped = m_snapped;
    return Press(flags);
}

bool CToolStage::Press(UINT flags)
{
    m_doc->DeselectAll();
    CMyObj* built = nullptr;
    if (m_build != nullptr) {
        // A build that throws is reported and then handled like one that returns null: no stage
        // object, and the tool back at its first stage.
        try {
            built = m_build(m_kind, &m_snapped, static_cast<int>(flags));
        } catch (CMyException& e) {
            e.Report();
            built = nullptr;
        }
    }
    if (built == nullptr) {
        SetStageObject(nullptr);
        RestartTool();
        return false;
    }
    // A construction through the builder lists its result itself; listed
    // twice, the object would be painted, stored and deleted twice.
    if (!m_doc->ContainsObject(built))
        m_doc->AddObject(built);
    built->Select();
    SetStageObject(built);
    return false; // the release decides whether the drawing keeps it
}

// --- Objects and the tool ----------------------------------------------------

void CToolStage::SetStageObject(CMyObj* obj)
{
    m_object = obj;
    // Read now, while obj is known to exist; later look-ups go by this number and need not touch
    // the pointer.
    m_objectIdentity = obj != nullptr ? obj->GetIdentity() : 0;
}

CView* CToolStage::GetStageView() const { return m_view; }

CMyObj* CToolStage::GetLiveObject() const
{
    if (m_doc == nullptr || m_object == nullptr)
        return nullptr;
    // The stored pointer may outlive its object, so the answer comes from the document's list and
    // is null once the object has left it.
    return m_liveLookup.Find(m_doc->m_objects, m_objectIdentity);
}

Ccmplx CToolStage::GridPoint(CPoint logical) const
{
    POINT grid = logical;
    m_doc->SnapToGrid(&grid);
    return DeviceToWorld(grid.x, grid.y);
}

void CToolStage::RestartTool()
{
    if (m_tool != nullptr)
        m_tool->Restart();
    if (m_view != nullptr)
        m_view->m_bButtonDown = 0;
}

CRect CToolStage::ApplyShapeFunction(DragFunction routine, const Ccmplx& p, UINT flags)
{
    CMyObj* obj = GetLiveObject();
    if (obj == nullptr || routine == nullptr)
        return CRect(0, 0, 0, 0);
    // The old area has to be taken before the routine moves anything; joined with the new one, it
    // lets the repaint erase the former picture.
    CRect rect = BoundsOf(obj);
    // The routine counts points from 0: an m_point of 2 is passed as 1.
    CMyObj* moved = routine(obj, m_point - 1, &p, static_cast<int>(flags), m_component);
    // The routine may answer with a different object or none, so its result becomes the stage
    // object. With none, the old area is still returned for repainting.
    SetStageObject(moved);
    if (moved == nullptr)
        return rect;
    AddMovedArea(moved, &rect);
    return rect;
}

// --- Moves and the release ---------------------------------------------------

void CToolStage::OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical)
{
    if (view == nullptr || m_drag == nullptr || GetLiveObject() == nullptr)
        return;
    m_curLog = logical;
    m_curWorld = DeviceToWorld(logical.x, logical.y);
    view->InvalidateLogicalRect(ApplyShapeFunction(m_drag, m_curWorld, flags), FALSE);
}

bool CToolStage::ScrollsWhileDragging() const { return m_drag != nullptr && GetLiveObject() != nullptr; }

void CToolStage::FollowMouse(CPoint logical)
{
    m_curLog = logical;
    m_curWorld = DeviceToWorld(logical.x, logical.y);
    m_snapped = m_curWorld;
}

void CToolStage::SnapRelease(CPoint logical, UINT flags)
{
    FollowMouse(logical);
    // The stage object is excluded so that it cannot snap to itself. The press filled record 0,
    // the release fills record 1.
    SnapToShownOrGrid(logical, flags, &SnapToObjectsExcluding, &m_snaps[1]);
}

void CToolStage::SnapToShownOrGrid(CPoint logical, UINT flags, SnapRoutine snap, SnapRecord* record)
{
    bool snapped = false;
    if (s_magnet != 0) {
        CObList visible;
        m_doc->CollectVisibleObjects(&visible);
        snapped = snap(visible, &m_snapped, record, GetLiveObject(), static_cast<int>(flags));
    }
    if (!snapped)
        m_snapped = GridPoint(logical);
}

bool CToolStage::OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical)
{
    // Also the way out after a press that built nothing, as it left no stage object.
    if (view == nullptr || m_doc == nullptr || GetLiveObject() == nullptr)
        return false;
    bool changed = false;
    try {
        SnapRelease(logical, flags);
        CRect rect(0, 0, 0, 0);
        if (m_drag2 != nullptr)
            rect = ApplyShapeFunction(m_drag2, m_snapped, flags);
        // Looked up again, since the release routine may have replaced the object or left none.
        if (CMyObj* obj = GetLiveObject()) {
            if (obj->IsDegenerate()) {
                // A click where a drag was wanted: say so, the first side of
                // a shape that goes on with more stages named as such.
                const bool firstSide = obj->m_kind == kSegment && m_tool != nullptr && m_tool->m_currentStage == 0 &&
                                       m_tool->m_stages.GetCount() > 1;
                // The stage is not advanced on this path, so the user can repeat the same drag
                // with the next press.
                m_doc->DeleteObject(obj);
                SetStageObject(nullptr);
                if (m_drag != nullptr && m_tool != nullptr && m_tool == s_currentTool)
                    ShowDragNeededPrompt(firstSide);
                return false;
            }
            if (s_magnet != 0 && m_flags != 0)
                BindSnappedEnds(flags);
            // Measured after the binding, which may have changed the object's extent.
            if (CMyObj* bound = GetLiveObject())
                rect.UnionRect(rect, BoundsOf(bound));
            // The follow-up object takes over as stage object, so the code after this block works
            // on it and no longer on the one just drawn.
            if (BuildFunction follow = m_nextKind != 0 ? LookupBuildFunction(m_nextKind) : nullptr) {
                if (CMyObj* next = follow(m_nextKind, &m_snapped, static_cast<int>(flags))) {
                    SetStageObject(next);
                    rect.UnionRect(rect, BoundsOf(next));
                }
            }
            m_doc->InvalidateInViews(rect, TRUE);
        }
        // An exception thrown before this point makes the release answer false; one thrown later
        // still answers true, as the drawing has been altered by then.
        changed = true;
        if (m_tool != nullptr)
            m_tool->NextStage();
        // A text box just drawn takes the keys typed next: its editor opens
        // over it with the new box's text selected, to be typed over.
        if (auto* text = dynamic_cast<CTextObj*>(GetLiveObject()); text != nullptr && text->m_kind == kText)
            EditTextInPlace(view, text);
    } catch (CMyException& e) {
        e.Report();
        RestartTool();
    }
    return changed;
}

void CToolStage::BindSnappedEnds(UINT flags) { BindStageEnds(*this, flags); }

// --- The tool ---------------------------------------------------------------

CMyTool::~CMyTool() { m_stages.DeleteAll(); }

void CMyTool::NextStage()
{
    ++m_currentStage;
    // Whichever limit is reached first ends the run: with four stages and a count of 2, the tool
    // goes from stage 1 back to 0. A negative count leaves only the list's length as limit.
    if (m_currentStage >= m_stages.GetCount() || (m_stageCount >= 0 && m_currentStage >= m_stageCount))
        m_currentStage = 0;
    if (this == s_currentTool)
        ShowCurrentStagePrompt();
}

namespace {

// The stage classes of the other types, made by NewStage.
struct StageClass {
    int type;
    CToolStage* (*create)();
};
// The first row with the requested type wins, so a type belongs in one row only.
constexpr StageClass kStageClasses[] = {
    {kStagePickEx, &NewStage<CToolStagePickEx>},
    {kStagePickMove, &NewStage<CToolStagePickMove>},
    {kStagePickExMany, &NewStage<CToolStagePickExMany>},
    {kStageSubscheme, &NewStage<CToolStageSubscheme>},
    {kStageVersatile, &NewStage<CToolStageVersatile>},
    {kStageSchemeSocket, &NewStage<CToolStageSchemeSocket>},
    {kStageNFoldSocket, &NewStage<CToolStageNFoldSocket>},
    {kStageFractalSocket, &NewStage<CToolStageFractalSocket>},
    {kStagePoly, &NewStage<CToolStagePoly>},
    {kStageBezier, &NewStage<CToolStageBezier>},
};

// A new stage of type; null for a type of no class, and when it cannot be
// made.
CToolStage* CreateStageOfType(int type)
{
    if (type == kStagePlain)
        return NewStage<CToolStage>();
    if (type == kStageSelect)
        return NewStage<CToolStageSel>();
    if (type == kStageRect)
        return NewStage<CToolStageRect>();
    for (const StageClass& c : kStageClasses) {
        if (c.type == type)
            return c.create();
    }
    return nullptr;
}

} // namespace

CToolStage* CMyTool::AddStage(int type, const CVec<int>* acceptedKinds)
{
    CToolStage* stage = CreateStageOfType(type);
    if (stage == nullptr)
        return nullptr;
    stage->m_type = type;
    stage->m_tool = this;
    // Only the remaining pick types take the list; for the types named here it is silently
    // ignored.
    if (acceptedKinds != nullptr && type != kStageSubscheme && type != kStageSelect && type != kStagePlain &&
        type != kStageRect && !IsSocketStageType(type))
        stage->m_acceptedKinds = *acceptedKinds;
    m_stages.Add(stage);
    // Replaces any count set earlier, so a caller wanting another number of picks sets it after
    // the last stage is added.
    m_stageCount = m_stages.GetCount();
    return stage;
}

CMyTool* CreateToolObject()
{
    auto* tool = new (std::nothrow) CMyTool;
    if (tool == nullptr)
        ErrorOutOfMemory(kNewToolText);
    return tool;
}

void SetCurrentTool(CMyTool* tool)
{
    if (tool != nullptr)
        tool->Restart();
    CMyTool* previous = s_installedTool;
    // Installing the same tool again must only restart it, and user tools are left alive for their
    // owner.
    if (previous != nullptr && previous != tool && previous->m_kind != kUserTool) {
        // Cleared before the delete so that the global does not point at a tool being destroyed.
        if (s_currentTool == previous)
            s_currentTool = nullptr;
        delete previous;
    }
    s_installedTool = tool;
    s_currentTool = tool;
    RefreshStageCursors();
    // The tool table shows its commands' prompts; a tool of no command (an
    // installed user tool) says here what it picks.
    if (tool != nullptr && tool->m_command == 0)
        ShowCurrentStagePrompt();
}

CToolStage* CMyTool::AddPlainStage(int kind, int point, int buildKind, int dragKind, int releaseKind, int flags)
{
    CToolStage* stage = AddStage(kStagePlain);
    if (stage == nullptr)
        return nullptr;
    stage->m_kind = kind;
    stage->m_point = point;
    stage->m_flags = flags;
    stage->m_build = LookupBuildFunction(buildKind);
    // Without a drag routine, OnMouseMove leaves the object alone.
    stage->m_drag = dragKind > 0 ? LookupDragFunction(dragKind) : nullptr;
    // A releaseKind of 5 takes the second drag routine of kind 5, -5 the ordinary drag routine of
    // kind 5, and 0 leaves the release without one.
    if (releaseKind > 0)
        stage->m_drag2 = LookupDrag2Function(releaseKind);
    else if (releaseKind < 0)
        stage->m_drag2 = LookupDragFunction(-releaseKind);
    return stage;
}

CToolStage* GetCurrentStage() { return s_currentTool != nullptr ? s_currentTool->GetStage(s_currentTool->m_currentStage) : nullptr; }

CToolStage* GetToolStage(int i) { return s_currentTool != nullptr ? s_currentTool->GetStage(i) : nullptr; }

CMyObj* GetToolStageObject(int i)
{
    CToolStage* stage = GetToolStage(i);
    // The stored pointer as it is, without the document look-up that GetLiveObject makes.
    return stage != nullptr ? stage->m_object : nullptr;
}
