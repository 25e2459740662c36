// Zooming the drawing about a point of the view: the sheet grows or shrinks
// by its zoom factor as F12 and F11 make it (the sheet dialog's extension
// mode decides what grows), then the view scrolls so that the world point
// under the mouse stays under it, also beyond the sheet's edges while the
// sheet is smaller than the window.
//
// The steps count from the sheet where the zooming began (CSheetZoomSteps),
// so that as many steps out as in give that sheet back; and a zoom is of its
// drawing alone: the sheet of new drawings stays what it was.
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "document/KorvalineDoc.h"
#include "document/SheetZoom.h"
#include "view/KorvalineView.h"
#include "view/ViewKeyServices.h"
#include "view/VirtualKeys.h"

namespace {

// The sheet of the counted step replaces the one the key's step made, which
// differs from it by a pixel at most: the axes and the world window take it,
// and the views their scroll sizes, centred as the key's step centred them.
void TakeCountedSheet(CKorvalineDoc* doc, const AxesRange& sheet, const Ccmplx& centre)
{
    if (SameSheet(sheet, doc->m_sheet))
        return;
    const bool resized = sheet.width != doc->m_sheet.width || sheet.height != doc->m_sheet.height;
    doc->m_sheet = sheet;
    doc->PutSheetIntoAxes();
    doc->ApplyGridToScale();
    doc->ComputeWorldWindow();
    doc->ActivateSheet();
    if (resized)
        doc->ResizeOtherViews(sheet.width, sheet.height, centre, nullptr);
}

} // namespace

void CKorvalineView::ZoomAbout(CPoint device, bool enlarge)
{
    CKorvalineDoc* doc = GetDocument();
    const auto changeSheet = GetViewKeyServices().changeSheetByKey;
    if (doc == nullptr || changeSheet == nullptr)
        return;
    doc->ActivateSheet();
    const CPoint logical = DeviceToLogical(device);
    const bool again = m_zoomHeld.valid && m_zoomHeld.device == device && m_zoomHeld.scroll == m_scroll &&
                       SameSheet(m_zoomHeld.sheet, doc->m_sheet);
    const Ccmplx held = again ? m_zoomHeld.world : DeviceToWorld(logical.x, logical.y);
    Ccmplx centre;
    if (CKorvalineView* first = doc->GetFirstView())
        first->GetCentreWorldPoint(&centre);
    const AxesRange before = doc->m_sheet;
    const AxesRange newDrawings = s_defaultSheet[0];
    changeSheet(doc, enlarge ? kKeyF12 : kKeyF11);
    s_defaultSheet[0] = newDrawings;
    TakeCountedSheet(doc, doc->m_zoomSteps.Step(before, doc->m_sheet, enlarge), centre);
    doc->ActivateSheet();
    const CPoint moved = WorldToDevicePoint(held);
    ScrollBeyondSheet(CPoint(moved.x - device.x, moved.y - device.y));
    m_zoomHeld.valid = true;
    m_zoomHeld.world = held;
    m_zoomHeld.device = device;
    m_zoomHeld.scroll = m_scroll;
    m_zoomHeld.sheet = doc->m_sheet;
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
