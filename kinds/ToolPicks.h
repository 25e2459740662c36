#pragma once
// The current tool as the construction builder sees it: its stages and the
// picks each holds. The tools belong to the view, above; start-up binds the
// source of the current tool. Unbound, or with no tool, there is no stage.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "objects/MyObj.h"

class CView;

// What the builder reads of a stage, and the pick result it writes back.
class CStagePicks {
public:
    CStagePicks() = default;
    virtual ~CStagePicks() = default;

    // obj is in the active drawing's object list (null is not); obj itself
    // is not read, so a pick deleted since is safely refused.
    bool IsInDocument(CMyObj* obj) const;
    // obj (in the document) is of a kind the stage takes: one of
    // m_acceptedKinds, or any kind while that is empty.
    bool Accepts(const CMyObj* obj) const;
    // The world point under the mouse at the stage's last press, move or
    // release, before any snapping.
    virtual Ccmplx GetMouseWorld() const { return m_pickPoint; }
    // The view the stage works in; null when it has none.
    virtual CView* GetStageView() const { return nullptr; }

    int m_type = 0;          // 6 and 12: the multi-pick stages
    CVec<int> m_acceptedKinds; // empty: every kind
    int m_pointNumber = 0;   // picked point number, from 1
    int m_secondPick = 0;
    int m_pick[2] = {0, 0};
    int m_pickIndex = 0;     // pick result: an index and a point
    int m_pickComponent = 0; // the component of a curve of several that was picked
    Ccmplx m_pickPoint;
    CMyObj* m_object = nullptr; // picked or being built; not owned

    // The multi-pick stages: every object picked (not owned), and per pick
    // its point number (0-based) and its second number.
    CMyObjList m_pickList;
    CVec<int> m_pickPoints;
    CVec<int> m_pickSeconds;
    CVec<int> m_pickFlags; // the key flags of each pick's release
};

class CToolPicks {
public:
    virtual ~CToolPicks() = default;

    virtual int GetStageCount() const = 0;
    // Null outside the stages.
    virtual CStagePicks* GetStagePicks(int i) const = 0;
    virtual CStagePicks* GetCurrentStagePicks() const = 0;
    // Advances the current stage; after the last the tool restarts.
    virtual void NextStage() = 0;
    // Lowers the current stage by one (never below the first), so that when
    // the stage being worked ends the tool comes back to it.
    virtual void PreviousStage() {}
    // The command the tool was chosen by; 0 when none.
    virtual int GetCommand() const { return 0; }
};

using CurrentToolSource = CToolPicks* (*)();
void SetCurrentToolSource(CurrentToolSource source);
// Null when there is no current tool.
CToolPicks* GetCurrentToolPicks();
// Stage i of the current tool, and its current stage; null without them.
CStagePicks* GetCurrentToolStagePicks(int i);
CStagePicks* GetCurrentStagePicks();

// While it lives, the builder sees a one-stage tool whose stage picked obj
// at pointNumber (from 1) with the click point: an object's context menu
// builds from it as a tool would, in the view it was opened over (null:
// none). The tool seen before comes back after.
class CScopedObjectPick : public CToolPicks {
public:
    CScopedObjectPick(CMyObj* obj, int pointNumber, int secondPick, const Ccmplx& click, CView* view = nullptr);
    ~CScopedObjectPick() override;
    CScopedObjectPick(const CScopedObjectPick&) = delete;
    CScopedObjectPick& operator=(const CScopedObjectPick&) = delete;

    int GetStageCount() const override { return 1; }
    CStagePicks* GetStagePicks(int i) const override { return i == 0 ? &m_stage : nullptr; }
    CStagePicks* GetCurrentStagePicks() const override { return &m_stage; }
    void NextStage() override {}

private:
    class CViewStage : public CStagePicks {
    public:
        CView* GetStageView() const override { return m_view; }
        CView* m_view = nullptr;
    };
    mutable CViewStage m_stage;
    CToolPicks* m_previous;
};
