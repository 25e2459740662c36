#pragma once
// The stages that draw one figure by clicks while they stay current: the
// first press and drag lay down a segment, every further press adds a
// vertex that follows the mouse until the release. While it grows the
// polygon is a segment, an angle, then an open polyline, and it becomes the
// figure its command asks for (triangle, quadrangle of a sort, closed,
// cyclic or conic polygon) when that is complete or a key finishes it.
// The Bézier stage turns the segment into a cubic chain or a quadratic
// spline and closes it with Ctrl.
//
// The stage never owns its figure (the document does) and finds it again by
// its identity, so a figure deleted or undone meanwhile is never touched.
#include "view/MyTool.h"

class CToolStagePoly : public CToolStage {
public:
    CToolStagePoly() = default;

    bool OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical) override;

    // The figure is done: the next press starts a new one.
    void FinishFigure() { m_newFigure = 1; }
    bool StartsNewFigure() const { return m_newFigure != 0; }

    // A figure of kind with figure's points (not yet in figure's place);
    // with drag, kind's drag routine moves the vertex at the point number to
    // where it stands. The stage's drag routines become kind's. Null when
    // the figure cannot be made.
    CMyObj* ChangeKindAndDrag(int kind, CMyObj* figure, int keyFlags, bool drag);
    // The figure's fourth vertex by the rule of kind (bicircular, harmonic)
    // from its first three, and a figure of kind with the four; null, the
    // figure unchanged, when the rule has no answer for those three.
    CMyObj* CompleteFourthVertex(int kind);

protected:
    bool Press(UINT flags) override;

    // The first segment of a new figure at the snapped press.
    bool StartFigure(UINT flags);
    // The figure being drawn; when it has left the document meanwhile the
    // stage forgets it and the figure counts as finished.
    CMyObj* ContinuedFigure();
    // made takes the figure's place in the document and becomes the stage
    // object, selected.
    CMyObj* TakePlace(CMyObj* figure, CMyObj* made);
    // The common release: snapped, the current vertex moved there; null
    // when nothing stands (no figure, or a degenerate one, deleted).
    CMyObj* ReleaseVertex(CKorvalineView* view, UINT flags, CPoint logical, CRect& rect);
    // After the release has put the vertex: its ends bound to what they
    // snapped to, and the figure as the keys held make it.
    virtual void BindReleasedVertex(CMyObj* figure, UINT flags);

    int m_newFigure = 1;

private:
    // The figure the command and the vertex count make of figure, or null.
    CMyObj* CompleteByCommand(CMyObj* figure, UINT flags);
    bool MayBindEnds(CMyObj* figure) const;
    // Segment of three points to angle, angle of four to open polyline.
    CMyObj* PromoteFigure(CMyObj* figure);
};

class CToolStageBezier : public CToolStagePoly {
public:
    CToolStageBezier() = default;

protected:
    bool Press(UINT flags) override;
    void BindReleasedVertex(CMyObj* figure, UINT flags) override;

private:
    bool IsQuadratic() const;
    // Ctrl at a release: the curve joins its first point smoothly.
    void CloseCurve(CMyObj* curve);
};


// Finishes the figure of stage when it is a polygon or Bézier stage; the
// second drag routines reach it through kinds/FigureDrops.h.
void FinishStageFigure(CStagePicks* stage);
