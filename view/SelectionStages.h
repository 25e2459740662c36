#pragma once
// The selection stage: a press on an object selects it (Shift toggles it in
// the selection) and a drag moves it: free selected objects are translated,
// a scheme member is translated and its dependants recomputed. A press on
// empty sheet starts a band; the release selects the objects inside it,
// whichever way it was drawn.
#include "view/MyTool.h"

class CToolStageSel : public CToolStage {
public:
    void OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical) override;
    bool OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical) override;

    // The band of the press and the point given, normalised.
    CRect GetBand(CPoint logical) const;

protected:
    bool Press(UINT flags) override;

private:
    bool m_moving = false;
    bool m_moved = false;
    Ccmplx m_last;
};
