#pragma once
// The pick stages: constructions from objects that already exist. A press
// picks the accepted object under the mouse (an empty accepted-kinds list
// takes every kind); the release completes the pick and, when the picks
// are complete, calls the stage's build routine, which reads them from the
// current tool. Picks are never snapped.
//
// Made by CMyTool::AddStage(type, &acceptedKinds); the caller then sets:
//   m_kind      the kind handed to the build routine
//   m_cursor    the cursor resource id (226 for the multi-pick stages)
//   m_point     the point number (1)
//   m_flags     the pick mode: 1 reports the nearest side (1 for a point
//               object), any other value the number of the vertex hit
//   m_build     the build routine, or null (the pick only is kept)
//   m_transition, m_cursorCycling   of a versatile stage (StageCallbacks.h)
// and, for a multi-pick stage, the tool's m_stageCount: the number of picks
// to collect, 0 for picks that end with a pick made with Ctrl held.
//
// A build routine that throws CMyException: its message is shown, whatever
// it had added to the drawing is taken out again, the tool restarts.
#include "core/SmallUtilities.h" // the virtual-key code of Ctrl, read live at a pick
#include "core/Vec.h"
#include "view/SelectionStages.h"

class CScheme;
class CToolStageVersatile;

// Sub-states of the pick stages.
constexpr int kPickIdle = 0;
constexpr int kPickHeld = 1;
constexpr int kPickAxes = 3;
constexpr int kPickBand = 9;

// The cursors a multi-pick stage steps through, one per pick.
constexpr int kFirstPickCursor = 226;
constexpr int kLastPickCursor = 230;

// One object per stage: the release builds and the tool advances.
class CToolStagePickEx : public CToolStageSel {
public:
    // A press on empty sheet stretches the band to the mouse; a held pick
    // moves nothing.
    void OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical) override;
    bool OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical) override;

    // The completion of a pick, with the key flags of its event; true when
    // the drawing changed.
    virtual bool Accept(UINT flags);

    int m_state = kPickIdle;
    CRect m_band{0, 0, 0, 0};
    int m_hitExtra = 0; // the segment of the outline nearest to the pick
    CMyObj* m_hitObj = nullptr;
    CScheme* m_hitScheme = nullptr;

protected:
    bool Press(UINT flags) override;
    // The stage's point number, where the builder reads it too.
    void SetPointNumber(int number);
    // The build routine on the snapped point; the result becomes the stage
    // object and the only selection. After a CMyException: reported, the
    // drawing as before the call, the tool restarted, *failed set.
    CMyObj* BuildPicked(UINT flags, bool* failed);
};

// Several objects in one stage; builds when the tool's m_stageCount picks
// are made (0: at a pick with Ctrl held), then starts over on the same stage.
class CToolStagePickExMany : public CToolStagePickEx {
public:
    bool Accept(UINT flags) override;
    // Forgets the picks; the cursor back to 226.
    virtual void ResetPicks();

    int m_pickCount = 0;

protected:
    // Records the stage object as the next pick and steps the cursor; false
    // without a stage object.
    bool RecordPick(UINT flags, bool stepCursor);
    void StepCursor();
    // Builds from the picks, then forgets them; true when the drawing changed.
    bool BuildAndReset(UINT flags, bool resetCursor);
};

// Decides after each pick whether the picks are complete, and may change
// what the next pick accepts and which routine builds.
using PickTransition = bool (*)(CToolStageVersatile* stage);

class CToolStageVersatile : public CToolStagePickExMany {
public:
    bool Accept(UINT flags) override;

    PickTransition m_transition = nullptr;
    int m_cursorCycling = 1;
};

// Several objects of one scheme; the pick made with Ctrl held copies the
// part of the scheme they span (F2: splits it off, F3: removes it).
class CToolStageSubscheme : public CToolStagePickExMany {
public:
    bool Accept(UINT flags) override;
    void ResetPicks() override;

    CScheme* m_firstScheme = nullptr;

private:
    // Throws CMyException when the pick cannot join the others.
    void CheckPick(CMyObj* obj);
    void Extract();
};

// Grabs a constrained object and drags it along its constraint, or drags
// the axes by their unit points (point number 1: x, 2: y) or their origin
// (0). Never builds, never advances the tool.
class CToolStagePickMove : public CToolStagePickEx {
public:
    void OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical) override;
    bool OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical) override;

    // The factor of the last change of the axes' scales; 1 for none.
    double m_scaleFactor = 1;

protected:
    bool Press(UINT flags) override;

private:
    // The sheet changed by the mouse at logical; false when the change
    // would leave a scale below 10 pixels or the origin within 10 pixels
    // of the border.
    bool DragAxes(CPoint logical);
    // A moving point follows the mouse along its carrier.
    void DragMovingPointTo(CKorvalineView* view, CMyObj* obj);
    // A point placed by a number: the number takes the mouse coordinate.
    void DragDrivingNumber(CKorvalineView* view, CMyObj* obj);
    // Repaints where moved was (before) and is now, with the dependants of
    // from recomputed.
    void RepaintMove(CKorvalineView* view, const CRect& before, CMyObj* moved, CMyObj* from);

    bool m_moved = false;
};
