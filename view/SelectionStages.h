#pragma once
// The selection stage: one press-drag-release that selects, moves and
// reshapes existing objects. The press classifies what lies under the
// mouse and chooses a sub-state, each move performs it and the release
// finishes it:
// - a free object is selected (Shift toggles it) and the selection moves;
//   a vertex of it is dragged through its kind's drag routine and, on the
//   release, snapped to another object's vertex or to the grid;
// - a base member of a construction moves (or has its vertex dragged) and
//   its dependants are recomputed at every step; its vertex snaps only to
//   the grid;
// - a constructed member near a base point drags that base point, else the
//   whole construction moves as one;
// - empty sheet starts a band; the release selects the objects inside it,
//   whichever way it was drawn.
#include "view/MyTool.h"

class CScheme;

// The shown objects not yet selected whose screen rectangles lie inside
// band (logical, normalised) join the selection; an empty band selects
// nothing.
void SelectInBand(CKorvalineView* view, CKorvalineDoc* doc, const CRect& band);

class CToolStageSel : public CToolStage {
public:
    // The sub-states of a gesture.
    enum State {
        kIdle = 0,
        kMoveSelection = 1,
        kMoveScheme = 2,
        kMoveBaseMember = 3,
        kDragPoint = 4,
        kDragPointWithDependants = 5,
        kBand = 9,
        kToggled = 12,
    };

    void OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical) override;
    bool OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical) override;

    // The band of the press and the point given, normalised.
    CRect GetBand(CPoint logical) const;
    int GetState() const { return m_state; }
    // The object under the press while it is still in the document.
    CMyObj* GetHitObject() const;

protected:
    bool Press(UINT flags) override;

private:
    void SetHitObject(CMyObj* obj);
    // The selection becomes obj alone.
    void SelectOnly(CMyObj* obj);
    void ToggleHitSelection();
    void DispatchPick(UINT flags);
    void PickPlainObject(UINT flags);
    void PickSchemeMember();
    void PickSchemeOwner();
    // The world offset from the anchor to the current point; the anchor
    // moves on.
    Ccmplx StepOffset();
    CRect MoveSelection();
    CRect MoveScheme();
    CRect MoveBaseMember();
    CRect DragVertex(UINT flags);

    int m_state = kIdle;
    CRect m_band{0, 0, 0, 0};
    bool m_changed = false;
    CMyObj* m_hitObj = nullptr;
    std::uint64_t m_hitIdentity = 0;
};
