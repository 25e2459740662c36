#pragma once
// The current tool and its stages. A tool is a chain of stages; each takes
// one press-drag-release of the left button on a drawing view (logical
// points), and the tool advances after each, restarting after its last. A
// plain stage builds on the press through its kind's build routine, shapes
// the object through its drag routines and binds the ends that snapped; the
// selection stage selects, moves and selects by a band. Each handler
// answers whether the gesture has changed the drawing.
#include <cstdint>
#include <new>

#include "core/Vec.h"
#include "kinds/ToolPicks.h"
#include "objects/KindRoutines.h"
#include "objects/MyObj.h"
#include "platform/Messages.h"
#include "platform/Rect.h"
#include "platform/StringIds.h"
#include "platform/Types.h"
#include "view/ObjectLookup.h"
#include "view/Snapping.h"
#include "view/StageTypes.h"

class CKorvalineDoc;
class CKorvalineView;
class CMyTool;

class CToolStage : public CStagePicks {
public:
    CToolStage() = default;

    // The common press (store, snap), then Press.
    bool OnLButtonDown(CKorvalineView* view, UINT flags, CPoint logical);
    virtual void OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical);
    virtual bool OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical);
    // Whether the view scrolls towards a drag beyond its client area: a
    // plain stage does while it shapes its object.
    virtual bool ScrollsWhileDragging() const;

    Ccmplx GetMouseWorld() const override { return m_curWorld; }
    CView* GetStageView() const override;
    // The stage object while it is still in the stage's document.
    CMyObj* GetLiveObject() const;
    void SetStageObject(CMyObj* obj);
    // The tool back to its first stage; the view's gesture ends.
    void RestartTool();

    int m_kind = 0;
    int m_cursor = 0; // cursor resource id while the stage is current
    int m_point = 0; // 1-based point the drag routines move
    int m_flags = 0; // plain stages: non-zero binds the snapped ends
    int m_component = 0;
    int m_nextKind = 0; // after a release, this kind's build routine runs at the snapped point
    BuildFunction m_build = nullptr;
    DragFunction m_drag = nullptr;
    DragFunction m_drag2 = nullptr;
    Ccmplx m_pressWorld;
    Ccmplx m_pressSnapped;
    Ccmplx m_curWorld;
    Ccmplx m_snapped;
    CPoint m_anchorLog{0, 0};
    CPoint m_curLog{0, 0};
    SnapRecord m_snaps[3];
    CMyTool* m_tool = nullptr;
    CKorvalineDoc* m_doc = nullptr;
    CKorvalineView* m_view = nullptr;

protected:
    // What the stage does on a press: a plain stage builds.
    virtual bool Press(UINT flags);
    // rect := the object's area before; the routine moves point m_point of
    // the stage object to p; the new area and that of its recomputed
    // dependants are added.
    CRect ApplyShapeFunction(DragFunction routine, const Ccmplx& p, UINT flags);
    // The mouse at the logical point, not snapped to anything yet.
    void FollowMouse(CPoint logical);
    // The release point, snapped to objects other than the stage object or
    // to the grid.
    void SnapRelease(CPoint logical, UINT flags);
    using SnapRoutine = bool (*)(CObList& list, Ccmplx* p, SnapRecord* out, CMyObj* excluded, int keyFlags);
    // m_snapped: with the magnet on, snapped by snap to the shown objects
    // (what it snapped to in record); else, or when nothing was near, the
    // grid point of logical.
    void SnapToShownOrGrid(CPoint logical, UINT flags, SnapRoutine snap, SnapRecord* record);
    // The world point of the grid node nearest the logical point, or of the
    // point itself when the grid is not in use.
    Ccmplx GridPoint(CPoint logical) const;
    void BindSnappedEnds(UINT flags);

private:
    std::uint64_t m_objectIdentity = 0;
    // The last look-up of GetLiveObject: the object list's stamp and identity
    // it was made with, and what it found.
    mutable ObjectLookup m_liveLookup;
};

class CMyTool : public CToolPicks {
public:
    CMyTool() = default;
    ~CMyTool() override;
    CMyTool(const CMyTool&) = delete;
    CMyTool& operator=(const CMyTool&) = delete;

    // m_stageCount, or the number of stages while it is unset.
    int GetStageCount() const override { return m_stageCount >= 0 ? m_stageCount : m_stages.GetCount(); }
    // Null outside the stages.
    CToolStage* GetStage(int i) const { return m_stages.GetAt(i); }
    CStagePicks* GetStagePicks(int i) const override { return GetStage(i); }
    CStagePicks* GetCurrentStagePicks() const override { return GetStage(m_currentStage); }
    // Advances the current stage; after the last the tool restarts.
    void NextStage() override;
    void PreviousStage() override
    {
        if (m_currentStage > 0)
            --m_currentStage;
    }
    int GetCommand() const override { return m_command; }
    void Restart() { m_currentStage = 0; }

    // A stage of the type (one of the kStage constants) appended, with
    // m_stageCount the new number of stages; null for another type or when
    // the stage cannot be made. The tool is never deleted here: whoever made
    // the tool deletes it when a stage fails (the tool table does), since a
    // tool may also live on the stack or in its owner. The
    // pick stages take a copy of acceptedKinds (empty: every kind); the
    // caller then sets the stage's fields (m_kind, m_cursor, m_point,
    // m_flags, m_build, and a versatile stage's m_transition).
    CToolStage* AddStage(int type, const CVec<int>* acceptedKinds = nullptr);
    // A plain stage: build routine of buildKind, drag routine of dragKind
    // (none when 0), release routine the second drag routine of releaseKind,
    // or the drag routine of -releaseKind when it is negative.
    CToolStage* AddPlainStage(int kind, int point, int buildKind, int dragKind, int releaseKind, int flags);

    CPtrVec<CToolStage> m_stages; // owned
    int m_currentStage = 0;
    // The number of stages, or of picks a multi-pick stage collects before
    // it builds (0: until a pick with Ctrl); -1 until a stage is added.
    int m_stageCount = -1;
    int m_kind = 0;
    int m_command = 0;
    int m_aliasCommand = 0;
};

// A new tool of no stages; null (after the out-of-memory message) when it
// cannot be made.
CMyTool* CreateToolObject();

// A new stage of the class Stage; null, after the out-of-memory message, when
// it cannot be made.
template <class Stage>
CToolStage* NewStage()
{
    CToolStage* stage = new (std::nothrow) Stage;
    if (stage == nullptr)
        ErrorOutOfMemory(kNewStageText);
    return stage;
}

// Installs tool, restarted, as the current tool. The tool installed before
// through this call is deleted unless it is a user tool or tool itself; a
// tool installed by assignment to s_currentTool belongs to whoever put it
// there. Null leaves no current tool.
void SetCurrentTool(CMyTool* tool);

// The process-wide current tool, or null; not owned here.
extern CMyTool* s_currentTool;

CToolStage* GetCurrentStage();
CToolStage* GetToolStage(int i);
CMyObj* GetToolStageObject(int i);
