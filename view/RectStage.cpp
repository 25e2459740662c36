/*
 * Carries one drag from press to release and turns it into a selection and, with a build routine,
 * an object. Press sets m_dragging, and moves and releases without it are ignored. The release
 * ends the drag, selects, builds and only then advances the tool.
 */
#include "view/RectStage.h"

#include "core/MyException.h"
#include "core/Tolerance.h"
#include "document/KorvalineDoc.h"
#include "kinds/ToolRectangle.h"
#include "view/KorvalineView.h"

bool CToolStageRect::Press(UINT)
{
    m_doc->DeselectAll();
    SetStageObject(nullptr);
    m_dragging = true;
    return false;
}

void CToolStageRect::OnMouseMove(CKorvalineView* view, UINT, CPoint logical)
{
    if (view == nullptr || !m_dragging)
        return;
    FollowMouse(logical);
    view->ShowBand(GetBand(logical));
}

bool CToolStageRect::OnLButtonUp(CKorvalineView* view, UINT flags, CPoint logical)
{
    if (view == nullptr || m_doc == nullptr || !m_dragging)
        return false;
    // Cleared before selecting and building, so that a move arriving meanwhile draws no band.
    m_dragging = false;
    FollowMouse(logical);
    const CRect band = GetBand(logical);
    view->HideBand();
    SelectInBand(view, m_doc, band);
    if (m_build != nullptr) {
        // A build from the band may draw the figure anew (a picture of it):
        // the hover mark of the object under the mouse is no part of it.
        CRect hovered(0, 0, 0, 0);
        view->ClearHover(hovered);
        if (!hovered.IsRectEmpty())
            view->InvalidateLogicalRect(hovered, FALSE);
    }
    const bool built = m_build != nullptr && BuildFromBand(flags, band);
    // Comes after the build, which has stored the stage object by then.
    if (m_tool != nullptr)
        m_tool->NextStage();
    return built;
}

bool CToolStageRect::BuildFromBand(UINT flags, const CRect& band)
{
    ToolRectangle rectangle;
    rectangle.command = m_tool != nullptr ? m_tool->m_command : 0;
    rectangle.area = band;
    rectangle.doc = m_doc;
    // Destroyed before rectangle, which is declared earlier; keep that order.
    const ToolRectangleScope published(rectangle);
    CMyObj* built = nullptr;
    try {
        built = m_build(m_kind, &m_snapped, static_cast<int>(flags));
    } catch (CMyException& e) {
        // A build that throws is reported and then counts as one that made nothing.
        e.Report();
        built = nullptr;
    }
    SetStageObject(built);
    if (built == nullptr)
        return false;
    m_view->InvalidateObject(built);
    return true;
}
