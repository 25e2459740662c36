#pragma once
// The current tool and its stages, as far as the construction builder and
// the pick stages need them: a stage's picks (kinds/ToolPicks.h) and the
// kinds it accepts. The tool table and the stage machine come with the
// view's tools.
//
// KVL_STANDIN: the tool table and stage machine replace these classes.
#include "core/Vec.h"
#include "kinds/ToolPicks.h"
#include "objects/MyObj.h"

class CToolStage : public CStagePicks {
public:
    CToolStage() = default;

    CVec<int> m_acceptedKinds; // empty: every kind
};

class CMyTool : public CToolPicks {
public:
    CMyTool() = default;
    ~CMyTool() override;
    CMyTool(const CMyTool&) = delete;
    CMyTool& operator=(const CMyTool&) = delete;

    int GetStageCount() const override { return m_stages.GetCount(); }
    // Null outside the stages.
    CToolStage* GetStage(int i) const { return m_stages.GetAt(i); }
    CStagePicks* GetStagePicks(int i) const override { return GetStage(i); }
    CStagePicks* GetCurrentStagePicks() const override { return GetStage(m_currentStage); }
    // Advances the current stage; after the last the tool restarts.
    void NextStage() override;

    CPtrVec<CToolStage> m_stages; // owned
    int m_currentStage = 0;
};

// The process-wide current tool, or null; not owned here.
extern CMyTool* s_currentTool;

CToolStage* GetCurrentStage();
CToolStage* GetToolStage(int i);
CMyObj* GetToolStageObject(int i);
