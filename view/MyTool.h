#pragma once
// The current tool and its stages, as far as the object model needs them:
// a stage's type, its picks and the kinds it accepts, and the object it
// holds. The tool table and the stage machine come with the view's tools.
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "objects/MyObj.h"

class CToolStage {
public:
    CToolStage() = default;
    virtual ~CToolStage() = default;

    // obj is in the document's object list (null is not).
    bool IsInDocument(CMyObj* obj) const;

    int m_type = 0;          // 6 and 12: the multi-pick stages
    int m_pointNumber = 0;   // picked point number, from 1
    int m_secondPick = 0;
    int m_pick[2] = {0, 0};
    int m_pickIndex = 0;     // pick result: an index and a point
    Ccmplx m_pickPoint;
    CVec<int> m_acceptedKinds; // empty: every kind
    CMyObj* m_object = nullptr; // picked or being built; not owned

    // The multi-pick stages: every object picked (not owned), and per pick
    // its point number (0-based) and its second number.
    CMyObjList m_pickList;
    CVec<int> m_pickPoints;
    CVec<int> m_pickSeconds;
};

class CMyTool {
public:
    CMyTool() = default;
    virtual ~CMyTool();
    CMyTool(const CMyTool&) = delete;
    CMyTool& operator=(const CMyTool&) = delete;

    int GetStageCount() const { return m_stages.GetCount(); }
    // Null outside the stages.
    CToolStage* GetStage(int i) const { return m_stages.GetAt(i); }
    // Advances the current stage; after the last the tool restarts.
    void NextStage();

    CPtrVec<CToolStage> m_stages; // owned
    int m_currentStage = 0;
};

// The process-wide current tool, or null; not owned here.
extern CMyTool* s_currentTool;

CToolStage* GetCurrentStage();
CToolStage* GetToolStage(int i);
CMyObj* GetToolStageObject(int i);
