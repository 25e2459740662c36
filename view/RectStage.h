#pragma once
// The rectangle stage: the user drags a rectangle. The press starts the
// band on an empty selection, the moves stretch it, and the release selects
// the objects inside it and then, when the stage has a build routine, calls
// it with the band published as the tool's rectangle (kinds/ToolRectangle.h);
// its result becomes the stage object, where later stages read it. The tool
// advances after every release.
#include "view/SelectionStages.h"

class CToolStageRect : public CToolStageSel {
public:
    void OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical) override;
    bool OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical) override;

    bool IsDragging() const { return m_dragging; }

protected:
    bool Press(UINT flags) override;

private:
    // The build routine with the band; true when it built an object.
    bool BuildFromBand(UINT flags, const CRect& band);

    bool m_dragging = false;
};
