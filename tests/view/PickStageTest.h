#pragma once
// A drawing view with a current tool of pick stages, driven by mouse
// events; the test's own build routines for the kinds it builds, the keys
// it holds, and what the build routines saw.
#include <set>
#include <vector>

#include "DrawingViewTest.h"
#include "objects/KindRoutines.h"
#include "platform/StringIds.h"
#include "view/PickStages.h"

namespace viewtest {

// What one call of a recording build routine saw.
struct BuildCall {
    int kind = 0;
    Ccmplx point;
    int flags = 0;
    std::vector<CMyObj*> picks;  // the current stage's picks, or stage 0's
    std::vector<int> pointNumbers; // and their point numbers (from 0)
    int stageCount = 0;          // the tool's stage count at the call
};

// Builds a free point at the click, in the active drawing; records the call.
CMyObj* RecordingBuild(int kind, const Ccmplx* p, int flags);
// Adds a point built on the first pick and a free point to the drawing,
// then throws CMyException(kPointAlreadyDependentText).
CMyObj* ThrowingBuild(int kind, const Ccmplx* p, int flags);

// A drawing view whose candidate menu chooses the candidate at m_choice,
// or with -1 the first that is not the sheet's axes (which lie under every
// point), or with kClosedWithoutChoice none; it counts the menus shown.
class PickView : public CKorvalineView {
public:
    static constexpr int kClosedWithoutChoice = -2;
    void ChooseCandidate(int x, int y, CObList& candidates, CVec<int>& parts) override;

    int m_choice = -1;
    int m_menus = 0;
};

class PickStageTest : public DrawingViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A build routine for kind during this test; the previous one is put back.
    void UseBuild(int kind, BuildFunction routine);
    // The stage of type appended to the tool, accepting kinds, building kind
    // with the recording routine (0: no build routine), cursor 226, pick
    // mode mode.
    CToolStagePickEx* AddPickStage(int type, std::vector<int> kinds, int buildKind, int mode = 1);
    // A press and a release at the world point, with the flags; Ctrl is
    // held during it when the flags say so.
    void Click(const Ccmplx& at, UINT flags = 0);
    void Hold(int virtualKey) { s_held.insert(virtualKey); }
    void Release(int virtualKey) { s_held.erase(virtualKey); }

    std::vector<CMyObj*> Objects() const;

    CMyTool m_tool;
    PickView m_pickView;

public:
    static std::vector<BuildCall>& Calls();
    static std::set<int> s_held;

private:
    std::vector<std::pair<int, BuildFunction>> m_saved;
};

} // namespace viewtest
