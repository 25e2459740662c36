/*
 * Runs the drawing view's scrolling, painting, hover and mouse gestures over one client picture,
 * m_client. An invalidation only tells the object index and widens m_pending; PaintPending later
 * erases, draws the objects and puts the drag band back on top, while hover and other immediate
 * drawing go straight into the picture through a client context. A press goes to the current tool
 * stage between BeginUndoStep and EndGesture, which together keep the undo step and the modified
 * flag in line with what the gesture did. Code that converts between world and logical points
 * needs the document's sheet activated first, which is why the event handlers call ActivateSheet
 * early.
 */
#include "view/KorvalineView.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "document/KorvalineDoc.h"
#include "objects/HoverSettings.h"
#include "objects/KindTests.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "platform/DC.h"
#include "platform/QtDC.h"
#include "platform/WorkerThreads.h"
#include "objects/TextStyle.h"
#include "textobjects/TextEditor.h"
#include "textobjects/TextObj.h"
#include "view/InPlaceTextEdit.h"
#include "view/MyTool.h"
#include "view/Resolution.h"
#include "view/ViewCursor.h"
#include "view/ViewWidget.h"
#include "view/ObjectBounds.h"

// ChooseCandidateInView sets this back to -1 before each menu, so the choice of an earlier menu
// cannot be taken for a new one.
int s_chosenCandidate = -1;

namespace {

// Also the colour SetClientSize fills a fresh client picture with, so the area off the sheet looks
// the same before and after the first paint.
constexpr COLORREF kOutsideSheet = RGB(192, 192, 192);
// Moves this close to the client edge end the hover.
constexpr int kHoverBorder = 4;
// The scroll range reaches this far beyond the sheet; a page is the client
// area less this.
constexpr int kScrollMargin = 10;
// A client area 500 pixels wide scrolls by pages of 480, so a strip of the old page stays in view.
constexpr int kScrollPageMargin = 20;
// Added to the first scroll position of a sheet, the one that puts the
// sheet's middle in the middle of the work area.
constexpr int kSheetScrollLeft = 30;
constexpr int kSheetScrollTop = 70;
// The paddings of the label boxes refitted when a view first shows its
// drawing: transformations, motors and formulas, in pixels.
constexpr int kTransformLabelPadX = 8;
constexpr int kMotorLabelPadX = 50;
constexpr int kFormulaPadX = 30;
constexpr int kLabelPadY = 4;

// Accepts null, so callers can test list entries without a check of their own.
bool IsShown(const CMyObj* obj) { return obj != nullptr && !obj->IsHidden() && !obj->IsSuppressed(); }


// Only the answer of IntersectRect counts; the common rectangle itself is dropped.
bool Meets(const CRect& a, const CRect& b)
{
    CRect common;
    return common.IntersectRect(a, b);
}

} // namespace

// The registration is undone in the destructor; the two must stay paired.
CKorvalineView::CKorvalineView() { RegisterDrawingView(this); }

// The motors and a running text edit both refer to this view, so they are let go before the view
// leaves the register. The edit ends without writing its text.
CKorvalineView::~CKorvalineView()
{
    StopAllMotors();
    AbandonInPlaceEditIn(this);
    UnregisterDrawingView(this);
}

// Null both without a document and with a document of another class, so callers test the result
// before using it.
CKorvalineDoc* CKorvalineView::GetDocument() const { return dynamic_cast<CKorvalineDoc*>(CView::GetDocument()); }

// --- The window -------------------------------------------------------------

QWidget* CKorvalineView::CreateWidget(QWidget* parent)
{
    // Later calls return the widget already made and ignore their parent argument. The remembered
    // cursor is reset first, because it belongs to no widget yet.
    if (m_widget == nullptr) {
        m_widget = new CViewWidget(this, parent);
        m_shownCursor = -1;
        OnSetCursor();
    }
    return m_widget;
}

QWidget* CKorvalineView::GetWidget() const { return m_widget; }

// Forgets only the widget that is going; a call from any other one leaves m_widget alone.
void CKorvalineView::ForgetWidget(const CViewWidget* widget)
{
    if (m_widget == widget)
        m_widget = nullptr;
}

// Makes the client picture anew for each real change of size. An unchanged size returns early
// unless there is no picture yet, which is how PaintDeviceRect and GetClientDC get one by passing
// the current size.
void CKorvalineView::SetClientSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_clientWidth && height == m_clientHeight && !m_client.isNull())
        return;
    m_clientWidth = width;
    m_clientHeight = height;
    // At least 1 x 1, because a QImage without width or height is null, and null here means that
    // the picture has not been made.
    m_client = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    m_client.fill(QColor(192, 192, 192));
    ScrollToPosition(m_scroll);
    // Assigned rather than united: the new picture holds no drawing yet, and older pending areas
    // may reach beyond the new size.
    m_pending = CRect(0, 0, width, height);
}

CSize CKorvalineView::SheetSize() const
{
    const CKorvalineDoc* doc = GetDocument();
    return doc != nullptr ? CSize(doc->m_sheet.width, doc->m_sheet.height) : CSize(0, 0);
}

// Clamped to 0, since a negative width in m_scrollSheet means that no sizes were set and
// GetScrollTotal then takes the document's sheet.
void CKorvalineView::SetSheetScrollSizes(int cx, int cy) { m_scrollSheet = CSize(std::max(cx, 0), std::max(cy, 0)); }

CSize CKorvalineView::GetScrollTotal() const
{
    const CSize sheet = m_scrollSheet.cx >= 0 ? m_scrollSheet : SheetSize();
    return CSize(sheet.cx + kScrollMargin, sheet.cy + kScrollMargin);
}

// Kept at 1 or more, so a window smaller than the margin still has a page to scroll by.
CSize CKorvalineView::GetScrollPage() const
{
    return CSize(std::max(m_clientWidth - kScrollPageMargin, 1), std::max(m_clientHeight - kScrollPageMargin, 1));
}

// For a sheet 800 wide in a client area of 500 the total is 810 and the range 0 to 310. At scroll
// position -40 it becomes -40 to 310, and once the view is back at 0 the low end is 0 again.
void CKorvalineView::GetScrollRange(CPoint* low, CPoint* high) const
{
    const CSize total = GetScrollTotal();
    const int highX = std::max(0, static_cast<int>(total.cx) - m_clientWidth);
    const int highY = std::max(0, static_cast<int>(total.cy) - m_clientHeight);
    *low = CPoint(std::min(0, static_cast<int>(m_scroll.x)), std::min(0, static_cast<int>(m_scroll.y)));
    *high = CPoint(std::max(highX, static_cast<int>(m_scroll.x)), std::max(highY, static_cast<int>(m_scroll.y)));
}

// The limits depend on the client size, the scroll sizes and the present position, so whatever
// changes the sizes has to do so before calling this.
void CKorvalineView::ScrollToPosition(CPoint position)
{
    CPoint low;
    CPoint high;
    GetScrollRange(&low, &high);
    position.x = std::clamp(position.x, low.x, high.x);
    position.y = std::clamp(position.y, low.y, high.y);
    SetScrollPosition(position);
}

// With a client area of 500 and a sheet 800 wide, x may run from -500, where the sheet's left edge
// sits just past the right of the window, to 810, where the sheet has left on the other side.
// Positions outside the normal range are then held by GetScrollRange, which widens to include
// them.
void CKorvalineView::ScrollBeyondSheet(CPoint position)
{
    const CSize total = GetScrollTotal();
    position.x = std::clamp(position.x, -m_clientWidth, std::max(static_cast<int>(total.cx), 0));
    position.y = std::clamp(position.y, -m_clientHeight, std::max(static_cast<int>(total.cy), 0));
    SetScrollPosition(position);
}

// Both ways of scrolling end here. An unchanged position returns without a repaint; a changed one
// repaints the whole client area, as no part of the old picture is moved over.
void CKorvalineView::SetScrollPosition(CPoint position)
{
    if (position == m_scroll)
        return;
    m_scroll = position;
    InvalidateRect(nullptr, FALSE);
    if (m_widget != nullptr)
        m_widget->UpdateScrollBars();
}

// Asks the screen that shows the widget, then the primary screen. Without a Qt GUI application
// there are no screens to ask, so that is tested first.
CSize CKorvalineView::GetWorkAreaSize() const
{
    if (qGuiApp == nullptr)
        return CSize(0, 0);
    const QScreen* screen = m_widget != nullptr ? m_widget->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return CSize(0, 0);
    const QSize work = screen->availableGeometry().size();
    return CSize(work.width(), work.height());
}

// A sheet 3000 wide on a work area of 1920 asks for x = (3000 - 1920) / 2 + 30 = 570. A sheet 1000
// wide asks for -430, which the scroll range brings back to 0 when the view was not already
// scrolled to a negative position.
void CKorvalineView::SetSheetSizeAndScroll(int width, int height)
{
    SetSheetScrollSizes(width, height);
    const CSize work = GetWorkAreaSize();
    ScrollToPosition(CPoint((width - static_cast<int>(work.cx)) / 2 + kSheetScrollLeft,
                            (height - static_cast<int>(work.cy)) / 2 + kSheetScrollTop));
    // Done here as well as in SetScrollPosition, which returns early when the position stays the
    // same although the sheet's size has changed.
    if (m_widget != nullptr)
        m_widget->UpdateScrollBars();
    InvalidateRect(nullptr, FALSE);
}

// The inverse of CentreOnWorldPoint, up to rounding. Taken before a change of the sheet's mapping
// and handed back after it, the point keeps the same place of the drawing in the middle.
void CKorvalineView::GetCentreWorldPoint(Ccmplx* out) const
{
    if (out != nullptr)
        *out = DeviceToWorld(m_clientWidth / 2 + m_scroll.x, m_clientHeight / 2 + m_scroll.y);
}

// WorldToDevicePoint answers in the sheet's logical pixels, so half the client size is subtracted
// to get a scroll position: logical x 900 in a client area of 500 gives 650. Near the sheet's
// edges the scroll range wins and the point ends up off the middle.
void CKorvalineView::CentreOnWorldPoint(const Ccmplx& centre)
{
    const CPoint logical = WorldToDevicePoint(centre);
    ScrollToPosition(CPoint(logical.x - m_clientWidth / 2, logical.y - m_clientHeight / 2));
}

// Changes the objects' second corners directly; it neither invalidates anything nor marks the
// drawing modified, so the caller repaints.
void RefitLabelBoxes(CView* view, CKorvalineDoc* doc)
{
    if (doc == nullptr)
        return;
    bool first = true;
    // Walks a vector made from the list. The first entry is skipped by its position, so the axes
    // have to stay at the head of m_objects.
    for (CMyObj* obj : ObjectListToVector(doc->m_objects)) {
        if (std::exchange(first, false))
            continue; // the sheet's axes
        if (IsUserKindObject(obj) || obj->m_kind == kMotor) {
            const int padX = obj->m_kind == kMotor ? kMotorLabelPadX : kTransformLabelPadX;
            // The box is collapsed onto its first corner, so its former size plays no part in the
            // new fit.
            obj->m_b = obj->m_a;
            FitTextBox(view, obj->m_name, *GetDefaultLabelStyle(), padX, kLabelPadY, obj->m_a, obj->m_b, TRUE);
        } else if (auto* formula = dynamic_cast<CTextObj*>(obj); formula != nullptr && obj->m_kind == kFormula) {
            formula->m_b = formula->m_a;
            formula->FitBox(view, formula->m_text, kFormulaPadX, kLabelPadY, TRUE);
        }
    }
}

// The sheet is activated before the boxes are fitted, so the fit works with this document's
// mapping. The repaint comes after both, and with a null sender it covers the whole client area.
void CKorvalineView::OnInitialUpdate()
{
    CKorvalineDoc* doc = GetDocument();
    if (doc != nullptr) {
        SetSheetSizeAndScroll(doc->m_sheet.width, doc->m_sheet.height);
        doc->ActivateSheet();
        RefitLabelBoxes(this, doc);
    }
    OnUpdate(nullptr, kHintRepaint, nullptr);
    if (s_resolution != nullptr)
        s_resolution->SetDeviceResolutionFromDC(this);
}

// --- Painting ---------------------------------------------------------------

void CKorvalineView::OnDraw(CDC* dc)
{
    // The area to draw comes from the clip box alone, so a caller that wants a partial repaint
    // clips dc first, as PaintDeviceRect does.
    CRect clip;
    dc->GetClipBox(&clip);
    if (CKorvalineDoc* doc = GetDocument())
        doc->ActivateSheet();
    DrawObjectsBuffered(dc, clip);
}

// Fills only what lies off the sheet; the sheet's own white comes from DrawObjectsBuffered. The
// two together cover a repainted rectangle, and neither does so alone.
BOOL CKorvalineView::OnEraseBkgnd(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr) {
        dc->FillSolidRect(clip, kOutsideSheet);
        return TRUE;
    }
    doc->ComputeWorldWindow();
    doc->ActivateSheet();
    const int width = doc->m_sheet.width;
    const int height = doc->m_sheet.height;
    // Left and right of the sheet, then above and below it (logical
    // coordinates of dc; a zoom about the mouse may leave room left of and
    // above the sheet).
    const int from = std::max(clip.left, 0);
    const int to = std::min(clip.right, width);
    // Clip (-20, -10, 500, 400) on a 300 x 200 sheet gives left (-20, -10, 0, 400), right (300,
    // -10, 500, 400), above (0, -10, 300, 0) and below (0, 200, 300, 400). The side strips take
    // the corners, so no pixel is filled twice. A clip wholly on the sheet makes all four empty or
    // inverted, and the test in the loop drops them.
    const CRect left(clip.left, clip.top, std::min(clip.right, 0), clip.bottom);
    const CRect right(std::max(clip.left, width), clip.top, clip.right, clip.bottom);
    const CRect above(from, clip.top, to, std::min(clip.bottom, 0));
    const CRect below(from, std::max(clip.top, height), to, clip.bottom);
    for (const CRect& strip : {left, right, above, below})
        if (!strip.IsRectEmpty())
            dc->FillSolidRect(strip, kOutsideSheet);
    return TRUE;
}

// Draws the part of logicalRect that lies both in the clip box and on the sheet. The client
// picture is drawn on in place; any other context gets the result copied from an off-screen
// picture.
void CKorvalineView::DrawObjectsBuffered(CDC* dc, const CRect& logicalRect)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    CRect r;
    dc->GetClipBox(&r);
    r.right = std::min(static_cast<int>(r.right), doc->m_sheet.width);
    r.bottom = std::min(static_cast<int>(r.bottom), doc->m_sheet.height);
    r.left = std::max(static_cast<int>(r.left), 0);
    r.top = std::max(static_cast<int>(r.top), 0);
    if (!r.IntersectRect(r, logicalRect))
        return;
    const int w = r.Width();
    const int h = r.Height();
    if (w <= 0 || h <= 0)
        return;
    // Shared by both ways of drawing, so they cannot differ in content. Marks come after the
    // objects to lie on top of them, and the highlighted object gets marks even when it is not
    // selected.
    const auto drawObjects = [&](CDC* target) {
        if (m_useObjectIndex)
            m_objectIndex.Draw(doc->m_objects, target, r, CSize(doc->m_sheet.width, doc->m_sheet.height));
        else
            DrawVisibleObjectsInRect(doc->m_objects, target, r);
        DrawSelectionMarks(target, r, doc->m_selection);
        if (CMyObj* highlighted = doc->GetHighlightedObject()) {
            CObList marked;
            marked.AddTail(highlighted);
            DrawSelectionMarks(target, r, marked);
        }
    };
    // The client picture is shown only when a repaint is over, so it is
    // drawn on in place: the rectangle cleared and clipped to as the
    // off-screen picture would be, without that picture's copy.
    // Its shapes are laid band by band of rows (CQtDC::DeferShapes): on
    // several cores, by helpers while the objects are drawn; on one, at the
    // end of a repaint larger than the caches, each band staying in them (a
    // smaller one stays in them anyway).
    auto* onPicture = dynamic_cast<CQtDC*>(dc);
    // The device is compared too: a CQtDC onto some other picture must take the off-screen way
    // below.
    if (onPicture != nullptr && onPicture->Device() == &m_client) {
        constexpr long long kCachedPixels = 1 << 18;
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(r);
        // The limit is 262144 pixels: on one thread a 600 x 400 repaint (240000) is drawn
        // directly, a 1000 x 800 one (800000) is deferred. The product is taken in long long so
        // that it cannot overflow an int.
        if (kvl_workers::Threads() > 1 || static_cast<long long>(w) * h > kCachedPixels)
            onPicture->DeferShapes();
        dc->FillSolidRect(r, RGB(255, 255, 255));
        drawObjects(dc);
        // Has to come before the context's state is restored and before anyone reads the picture,
        // since deferred shapes are not in it until they are laid.
        onPicture->LayDeferredShapes();
        dc->RestoreDC(saved);
        return;
    }
    CMemoryDC memory(*dc, w, h, RGB(255, 255, 255));
    // Puts logical (r.left, r.top) on the first pixel of the off-screen picture, so the objects
    // draw with their usual coordinates and the copy below names the same point for source and
    // target.
    memory.SetWindowOrg(r.left, r.top);
    drawObjects(&memory);
    dc->BitBlt(r.left, r.top, w, h, &memory, r.left, r.top, SRCCOPY);
}

// The clip argument only picks the objects; drawing is limited to the sheet and to whatever clip
// dc already has. A mark that straddles the rectangle is therefore drawn whole unless the caller
// has clipped dc.
void CKorvalineView::DrawSelectionMarks(CDC* dc, const CRect& clip, CObList& list)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(0, 0, doc->m_sheet.width, doc->m_sheet.height);
    for (CMyObj* obj : ObjectListToVector(list)) {
        if (IsShown(obj) && Meets(BoundsOf(obj), clip))
            obj->DrawSelection(dc);
    }
    dc->RestoreDC(saved);
}

// Draws over the picture as it stands, without clearing it. Pending repaints are done first when
// the client context is fetched, so the marks lie over an up-to-date drawing.
void CKorvalineView::RedrawSelectionMarks(CObList& list)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    doc->ActivateSheet();
    CRect client;
    CDC* dc = GetPreparedClientDC(&client);
    if (dc == nullptr)
        return;
    DrawSelectionMarks(dc, client, list);
    ReleaseClientDC(dc);
}

// Brings one rectangle of the client picture up to date: the surroundings, then the sheet with its
// objects, then the band. It does not show the result on the widget; ShowClient does that.
void CKorvalineView::PaintDeviceRect(const CRect& deviceRect)
{
    if (m_client.isNull())
        SetClientSize(m_clientWidth, m_clientHeight);
    CRect device;
    if (!device.IntersectRect(deviceRect, CRect(0, 0, m_clientWidth, m_clientHeight)))
        return;
    CQtDC dc(&m_client);
    OnPrepareDC(&dc);
    CRect logical = device;
    dc.DPtoLP(&logical);
    // The clip does double work: OnEraseBkgnd and OnDraw read their area from it, and it keeps the
    // band's inversion inside the repainted part.
    dc.IntersectClipRect(logical);
    OnEraseBkgnd(&dc);
    OnDraw(&dc);
    // The repaint has wiped the band inside the rectangle only. Inverting under the clip restores
    // it there, while the rest, still inverted, is not inverted a second time, which would erase
    // it.
    if (m_bandShown)
        InvertBand(&dc);
}

// The pending area is emptied before the painting, so an invalidation made while painting is kept
// for the next round and not wiped afterwards.
void CKorvalineView::PaintPending()
{
    if (m_pending.IsRectEmpty())
        return;
    const CRect pending = m_pending;
    m_pending.SetRectEmpty();
    PaintDeviceRect(pending);
}

const QImage& CKorvalineView::GetClientImage()
{
    PaintPending();
    return m_client;
}

// Only asks Qt for a later paint event of the viewport; nothing is drawn here, and without a
// widget nothing happens.
void CKorvalineView::ShowClient(const CRect& deviceRect)
{
    if (m_widget != nullptr)
        m_widget->viewport()->update(deviceRect.left, deviceRect.top, deviceRect.Width(), deviceRect.Height());
}

// --- Hover ------------------------------------------------------------------

CMyObj* CKorvalineView::FindHoverObject(const POINT& logicalPt)
{
    // A drawing showing one object or none has nothing to hover over, the axes being left out
    // anyway. The part that was hit is not needed and is dropped.
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return nullptr;
    CObList visible;
    doc->CollectVisibleObjects(&visible);
    const std::vector<CMyObj*> objects = ObjectListToVector(visible);
    if (objects.size() <= 1)
        return nullptr;
    // The pick's own order: points before curves, the topmost among equals.
    CMyObjList hoverable;
    for (CMyObj* obj : objects) {
        if (obj->m_kind != kAxes && IsShown(obj))
            hoverable.AddTail(obj);
    }
    int part = -1;
    return HitTestObjects(hoverable, &part, DeviceToWorld(logicalPt.x, logicalPt.y), s_pixelTolerance);
}

// m_pHoverObj may point to an object already deleted, so it is only compared with null and never
// followed; the object is looked up in the document by its identity.
CMyObj* CKorvalineView::GetHoverObject() const
{
    CKorvalineDoc* doc = GetDocument();
    return doc != nullptr && m_pHoverObj != nullptr ? FindByIdentity(doc->m_objects, m_hoverIdentity) : nullptr;
}

// Adds the old object's bounds to dirty and leaves the repainting to the caller, so UpdateHover
// can cover the old and the new object in one go. The fields are reset even when the object has
// gone.
void CKorvalineView::ClearHover(CRect& dirty)
{
    if (CMyObj* obj = GetHoverObject()) {
        obj->SetHover(false);
        dirty.UnionRect(dirty, BoundsOf(obj));
    }
    m_pHoverObj = nullptr;
    m_hoverIdentity = 0;
}

// Staying on the same object leaves dirty empty and draws nothing. Going from one object to
// another gathers both bounds, and the area is drawn at once without waiting for a pending
// repaint.
void CKorvalineView::UpdateHover(UINT /*flags*/, const POINT& logicalPt)
{
    CRect dirty(0, 0, 0, 0);
    CMyObj* found = FindHoverObject(logicalPt);
    if (found == nullptr) {
        ClearHover(dirty);
    } else if (found != GetHoverObject()) {
        ClearHover(dirty);
        m_pHoverObj = found;
        m_hoverIdentity = found->GetIdentity();
        found->SetHover(true);
        dirty.UnionRect(dirty, BoundsOf(found));
    }
    if (!dirty.IsRectEmpty())
        DrawAreaAtOnce(dirty);
}

// --- Updates and invalidation -----------------------------------------------

void CKorvalineView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Lists travel wrapped in a hint object.
    auto* listHint = dynamic_cast<CObjectListHint*>(hintObject);
    // Null when the hint carries no list; each case below decides what that means for it.
    CObList* list = listHint != nullptr ? &listHint->m_list : nullptr;
    switch (hint) {
    // Without a sender the whole view repaints. With one, only the other views do, and only for
    // the objects of the list; the sending view does nothing here.
    case kHintRepaint:
        if (sender == nullptr) {
            InvalidateRect(nullptr, FALSE);
        } else if (sender != this && list != nullptr) {
            InvalidateObjects(*list);
        }
        break;
    case kHintObject:
        if (auto* obj = dynamic_cast<CMyObj*>(hintObject))
            InvalidateObject(obj);
        break;
    // Without a list this stands for every object of the drawing.
    case kHintObjects:
        if (list != nullptr) {
            InvalidateObjects(*list);
        } else if (CKorvalineDoc* doc = GetDocument()) {
            InvalidateObjects(doc->m_objects);
        }
        break;
    case kHintSelectionMarks:
        if (list != nullptr)
            RedrawSelectionMarks(*list);
        break;
    // The scroll sizes come first: centring is limited to the scroll range, which has to be that
    // of the new sheet already.
    case kHintSheetResized:
        if (const auto* resized = dynamic_cast<CSheetResizeHint*>(hintObject)) {
            SetSheetSizeAndScroll(resized->m_cx, resized->m_cy);
            CentreOnWorldPoint(resized->m_centre);
        } else if (CKorvalineDoc* doc = GetDocument()) {
            SetSheetSizeAndScroll(doc->m_sheet.width, doc->m_sheet.height);
        }
        break;
    default:
        break;
    }
}

// Uses the bounds the object has now. To change its place, it needs one call before the change and
// one after, or the old image stays in the picture.
void CKorvalineView::InvalidateObject(CMyObj* obj)
{
    if (obj != nullptr)
        InvalidateLogicalRect(BoundsOf(obj), FALSE);
}

void CKorvalineView::InvalidateObjects(CObList& list)
{
    for (CMyObj* obj : ObjectListToVector(list))
        InvalidateObject(obj);
}

// The rectangle may come with its sides swapped; it is normalized because the intersecting and
// uniting that follow expect left before right and top before bottom.
void CKorvalineView::InvalidateLogicalRect(const CRect& logicalRect, BOOL erase)
{
    CRect device = logicalRect;
    LPtoDP(device);
    device.NormalizeRect();
    InvalidateRect(&device, erase);
}

// A plain shift, as one logical unit is one pixel: with the view scrolled by 30, logical x 100 is
// client x 70.
void CKorvalineView::LPtoDP(CRect& rect) const { rect.OffsetRect(-m_scroll.x, -m_scroll.y); }

// Records work and paints nothing: PaintPending, or the next fetch of the client context or
// picture, does the painting.
void CKorvalineView::InvalidateRect(const CRect* deviceRect, BOOL /*erase*/)
{
    // The buffered paint covers the sheet and the erase the rest, so every
    // repaint of the client picture does both.
    // The objects there may have changed, on the sheet or off it.
    if (deviceRect == nullptr) {
        m_objectIndex.NoteAllChanged();
    } else {
        CRect logical = *deviceRect;
        logical.OffsetRect(m_scroll.x, m_scroll.y);
        m_objectIndex.NoteChanged(logical);
    }
    const CRect client(0, 0, m_clientWidth, m_clientHeight);
    CRect area = client;
    // Leaves only after the index has been told, because objects changed outside the window must
    // still be found in the right place once they are scrolled in.
    if (deviceRect != nullptr && !area.IntersectRect(*deviceRect, client))
        return;
    // One rectangle holds all pending areas, so two small ones in opposite corners make nearly the
    // whole client area repaint.
    m_pending.UnionRect(m_pending, area);
    ShowClient(area);
}

// --- Mouse ------------------------------------------------------------------

bool CKorvalineView::IsInsideSheet(CPoint logical) const
{
    // The far edges do not belong to the sheet: at a width of 800 the last x inside is 799.
    // Without a document the size is (0, 0) and no point is inside.
    const CSize sheet = SheetSize();
    return logical.x >= 0 && logical.y >= 0 && logical.x < sheet.cx && logical.y < sheet.cy;
}

// A press off the sheet is dropped before m_bButtonDown is set, so the moves after it count as
// hovering and its release is ignored.
void CKorvalineView::OnLButtonDown(UINT flags, CPoint point)
{
    CKorvalineDoc* doc = GetDocument();
    CToolStage* stage = GetCurrentStage();
    if (doc == nullptr || stage == nullptr)
        return;
    doc->ActivateSheet();
    const CPoint logical = DeviceToLogical(point);
    if (!IsInsideSheet(logical))
        return;
    CRect dirty(0, 0, 0, 0);
    ClearHover(dirty);
    if (!dirty.IsRectEmpty())
        InvalidateLogicalRect(dirty, FALSE);
    HideBand();
    // The edit ends before the undo step is opened and the modified flag is noted, so the typed
    // text counts as done before this gesture.
    EndTextEdit();
    // Set before the stage runs, because the stage may clear it to say that the gesture is already
    // over.
    m_bButtonDown = 1;
    if (m_widget != nullptr)
        m_widget->viewport()->grabMouse();
    BeginUndoStep(doc);
    // What EndGesture puts back if the gesture ends without a change.
    m_wasModified = doc->IsModified();
    EndGesture(doc, stage->OnLButtonDown(this, flags, logical), m_bButtonDown == 0);
    // A press that ended its gesture itself (a choice in the candidate menu,
    // which took the release, or a tool that restarted) gets no release: the
    // mouse goes back to the menus, the bars and the other windows now.
    if (m_bButtonDown == 0 && m_widget != nullptr)
        m_widget->viewport()->releaseMouse();
    PaintPending();
    OnSetCursor();
}

// The cursor position is noted before any return, so it is right even when there is no document or
// the hover is switched off.
void CKorvalineView::OnMouseMove(UINT flags, CPoint point)
{
    m_cursor = point;
    m_cursorInside = true;
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    doc->ActivateSheet();
    if (m_bButtonDown != 0) {
        if (CToolStage* stage = GetCurrentStage()) {
            // Scrolling comes before the point is converted, so the stage gets the logical point
            // under the mouse at the new scroll position.
            if (stage->ScrollsWhileDragging())
                AutoScroll(point);
            stage->OnMouseMove(this, flags, DeviceToLogical(point));
        }
        PaintPending();
        return;
    }
    const CPoint logical = DeviceToLogical(point);
    if (CHoverSettings::s_hoverAllow == 0 || IsTextEditRunning())
        return;
    // In a client area 800 wide, x from 4 to 795 hovers. A move in the outer strip clears the
    // hover, so it does not linger as the mouse leaves.
    const bool inside = point.x >= kHoverBorder && point.y >= kHoverBorder &&
                        point.x < m_clientWidth - kHoverBorder && point.y < m_clientHeight - kHoverBorder;
    if (inside) {
        UpdateHover(flags, logical);
        return;
    }
    CRect dirty(0, 0, 0, 0);
    ClearHover(dirty);
    if (!dirty.IsRectEmpty()) {
        InvalidateLogicalRect(dirty, FALSE);
        PaintPending();
    }
}

// A release without a press under way does nothing, which covers gestures the stage ended during
// the press. The flag and the mouse grab are given up before the document and tool are tested, so
// the grab is not kept when either is missing.
void CKorvalineView::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bButtonDown == 0)
        return;
    m_bButtonDown = 0;
    if (m_widget != nullptr)
        m_widget->viewport()->releaseMouse();
    CKorvalineDoc* doc = GetDocument();
    CToolStage* stage = GetCurrentStage();
    if (doc == nullptr || stage == nullptr)
        return;
    doc->ActivateSheet();
    EndGesture(doc, stage->OnLButtonUp(this, flags, DeviceToLogical(point)), true);
    HideBand();
    PaintPending();
    OnSetCursor();
}

// A tool with three stages opens a step at its first press, and the next two presses find it open
// and join it. A press with another tool opens a new step even if the old one is still open.
void CKorvalineView::BeginUndoStep(CKorvalineDoc* doc)
{
    // Each stage of a construction shows its part, but the user made one
    // thing: the stages after the first join the step of the first.
    if (doc->m_undo.IsStepOpen(m_undoTicket) && m_undoTool == s_currentTool)
        return;
    m_undoTicket = doc->m_undo.OpenStep();
    m_undoTool = s_currentTool;
}

// The modified flag follows the latest report: a press that changed something sets it, and a
// release that then answers no change puts back the value noted at the press. While the gesture
// goes on without a change, the flag is left alone.
void CKorvalineView::EndGesture(CKorvalineDoc* doc, bool changed, bool ended)
{
    // Objects added and taken away again within one gesture (a degenerate
    // shape) leave the drawing as it was, and so its modified flag.
    if (changed) {
        doc->SetModifiedFlag(TRUE);
        if (doc->m_undo.IsStepOpen(m_undoTicket))
            doc->m_undo.NoteStepChange();
    } else if (ended) {
        doc->SetModifiedFlag(m_wasModified ? TRUE : FALSE);
    }
    // A press that only selected closes a step that changed nothing, which
    // leaves no undo state behind.
    if (ended && (s_currentTool == nullptr || s_currentTool != m_undoTool || s_currentTool->m_currentStage == 0))
        doc->m_undo.CloseStep(m_undoTicket);
}

// --- Client contexts --------------------------------------------------------

CDC* CKorvalineView::GetClientDC()
{
    // Pending repaints are done before the context is handed out; done later, they would paint
    // over what the caller draws. Every context fetched here has to go back through
    // ReleaseClientDC, which deletes it.
    if (m_client.isNull())
        SetClientSize(m_clientWidth, m_clientHeight);
    PaintPending();
    return new CQtDC(&m_client);
}

void CKorvalineView::ReleaseClientDC(CDC* dc)
{
    delete dc;
    // The whole client area is shown, since nothing records which part the caller drew on.
    ShowClient(CRect(0, 0, m_clientWidth, m_clientHeight));
}

// With the scroll position as window origin, logical points land where LPtoDP puts them; the two
// must agree.
void CKorvalineView::OnPrepareDC(CDC* dc) { dc->SetWindowOrg(m_scroll.x, m_scroll.y); }

CDC* CKorvalineView::GetPreparedClientDC(CRect* logicalClient)
{
    CDC* dc = GetClientDC();
    if (dc == nullptr)
        return nullptr;
    OnPrepareDC(dc);
    if (logicalClient != nullptr) {
        *logicalClient = CRect(0, 0, m_clientWidth, m_clientHeight);
        dc->DPtoLP(logicalClient);
    }
    return dc;
}

// Skips the pending list and draws only the part on the sheet; the grey around it is not refilled.
void CKorvalineView::DrawAreaAtOnce(const CRect& logicalRect)
{
    if (CDC* dc = GetPreparedClientDC()) {
        DrawObjectsBuffered(dc, logicalRect);
        ReleaseClientDC(dc);
    }
}

// Draws over what is there, without clearing and without regard to the drawing order, so the
// object appears on top until the next repaint. obj must not be null.
void CKorvalineView::DrawObjectAtOnce(CMyObj* obj)
{
    CRect client;
    CDC* dc = GetPreparedClientDC(&client);
    if (dc == nullptr)
        return;
    dc->IntersectClipRect(client);
    obj->Draw(dc);
    ReleaseClientDC(dc);
}

// Resetting first gives -1 both when the menu is left without a choice and when view is null or no
// drawing view.
int ChooseCandidateInView(CView* view, int x, int y, CObList& candidates, CVec<int>& parts)
{
    s_chosenCandidate = -1;
    if (auto* drawing = dynamic_cast<CKorvalineView*>(view))
        drawing->ChooseCandidate(x, y, candidates, parts);
    return s_chosenCandidate;
}
