// Zooming the drawing about a point of the view: the sheet grows or shrinks
// by its zoom factor as F12 and F11 make it (the sheet dialog's extension
// mode decides what grows), then the view scrolls so that the world point
// under the mouse stays under it.
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "document/KorvalineDoc.h"
#include "view/KorvalineView.h"
#include "view/ViewKeyServices.h"
#include "view/VirtualKeys.h"

void CKorvalineView::ZoomAbout(CPoint device, bool enlarge)
{
    CKorvalineDoc* doc = GetDocument();
    const auto changeSheet = GetViewKeyServices().changeSheetByKey;
    if (doc == nullptr || changeSheet == nullptr)
        return;
    doc->ActivateSheet();
    const CPoint logical = DeviceToLogical(device);
    const Ccmplx held = DeviceToWorld(logical.x, logical.y);
    changeSheet(doc, enlarge ? kKeyF12 : kKeyF11);
    doc->ActivateSheet();
    const CPoint moved = WorldToDevicePoint(held);
    ScrollToPosition(CPoint(moved.x - device.x, moved.y - device.y));
}

void CKorvalineView::ZoomAboutCursor(bool enlarge)
{
    CPoint logical;
    const CPoint device = GetCursorLogicalPoint(&logical) ? m_cursor : CPoint(m_clientWidth / 2, m_clientHeight / 2);
    ZoomAbout(device, enlarge);
}

void CKorvalineView::OnZoomWheel(CPoint device, int angleDelta)
{
    // One step for each notch of the wheel; a fine wheel adds its parts up.
    m_wheelZoomRest += angleDelta;
    while (m_wheelZoomRest >= kWheelNotch || m_wheelZoomRest <= -kWheelNotch) {
        const bool enlarge = m_wheelZoomRest > 0;
        m_wheelZoomRest += enlarge ? -kWheelNotch : kWheelNotch;
        ZoomAbout(device, enlarge);
    }
}
