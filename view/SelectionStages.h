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
//   whole construction moves as one; some constructed members (labels,
//   lists, clips) move with the selection and write the offset into their
//   construction parameters, or have a point dragged through their kind;
// - with Ctrl, a shape is worked on by itself; a vertex of a member of a
//   group construction turns the member about the vertex before it;
// - lists, motors, formulas and transformations drag the list-like objects
//   docked below them along, and dock below the list they are dropped on;
// - F2 hits the bottom-most object instead of the topmost, F3 opens the
//   in-place editor on a text, F4 at the release puts the nearest vertex of
//   a moved object onto the nearest vertex of another;
// - empty sheet starts a band; the release selects the objects inside it,
//   whichever way it was drawn.
#include "view/MyTool.h"
#include "view/ObjectLookup.h"

class CScheme;
struct VertexHit;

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
        kMoveWithParameters = 7,
        kSpecialDrag = 8,
        kBand = 9,
        kSpecial = 10,
        kRotateMember = 11,
        kToggled = 12,
    };

    void OnMouseMove(CKorvalineView* view, UINT flags, CPoint logical) override;
    bool OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical) override;
    bool ScrollsWhileDragging() const override { return true; }

    // The band of the press and the point given, normalised.
    CRect GetBand(CPoint logical) const;
    int GetState() const { return m_state; }
    // The list-like objects dragged together, the stage object first.
    CObList& GetChain() { return m_chain; }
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
    void PickSchemeOwnerOnOutline(CMyObj* hit, CScheme* scheme);
    // The base member's vertex is dragged with its dependants.
    void TakeBaseVertex(const VertexHit& found);
    void PickSchemeOwnerAtVertex(CMyObj* hit, CScheme* scheme);
    void PickSpecial();
    // The hit object alone selected for a move with its parameters.
    void TakeMoveWithParameters(CMyObj* hit);
    // F3 on a text or a constant list: the in-place editor; true when the
    // press ends there.
    bool StartTextEdit(CMyObj* hit, UINT flags);
    // The stage object drags docked list-like objects along.
    bool MovesChain() const;
    CRect MoveChain();
    CRect MoveWithParameters();
    CRect SpecialDrag(UINT flags);
    CRect RotateMember();
    // The release of a moved object: docking, or the vertex snap with F4.
    void FinishMove(CRect& dirty);
    bool DockChain();
    void SnapMovedVertex(CRect& dirty);
    // The world offset from the anchor to the current point; the anchor
    // moves on.
    Ccmplx StepOffset();
    CRect MoveSelection();
    CRect MoveScheme();
    CRect MoveBaseMember();
    CRect DragVertex(UINT flags);

    int m_state = kIdle;
    CRect m_band{0, 0, 0, 0};
    int m_hitExtra = 0;
    CObList m_chain;
    bool m_chainBuilt = false;
    // The gesture works on the hit object's whole scheme.
    bool m_onScheme = false;
    bool m_changed = false;
    CMyObj* m_hitObj = nullptr;
    std::uint64_t m_hitIdentity = 0;
    mutable ObjectLookup m_hitLookup;
};
