#pragma once
// The drawing view: a scroll view over the drawing sheet at one pixel per
// logical unit. Device = client pixels; logical = device + the scroll
// position, the sheet's top-left at logical (0, 0); world from logical
// through the active sheet's mapping.
//
// The client area is kept in a picture of its own: paints and immediate
// repaints (hover, drags) draw into it through the buffered path, and the
// widget, when there is one, shows it. Without a widget (tests) the client
// size is set directly.
#include <QImage>
#include <cstdint>
#include <map>
#include <vector>

#include "core/Cmplx.h"
#include "core/Vec.h"
#include "figures/Axes.h"
#include "platform/Document.h"
#include "platform/ObList.h"
#include "platform/Rect.h"
#include "textobjects/Motor.h"
#include "view/ObjectIndex.h"

class CDC;
class CKorvalineDoc;
class CMyObj;
class QTimer;
class QWidget;
class CViewWidget;
struct CPrintInfo;

// The position the user chose in the last candidate menu; -1 when none.
extern int s_chosenCandidate;

// Mouse message flags.
constexpr UINT kMouseShift = 4;
constexpr UINT kMouseCtrl = 8;

// The update hints of the drawing views.
constexpr LPARAM kHintRepaint = 0;
constexpr LPARAM kHintObject = 1;
constexpr LPARAM kHintObjects = 2;

class CKorvalineView : public CView, public MotorTimerHost {
public:
    CKorvalineView();
    ~CKorvalineView() override;
    CKorvalineView(const CKorvalineView&) = delete;
    CKorvalineView& operator=(const CKorvalineView&) = delete;

    CKorvalineDoc* GetDocument() const;

    // --- The window.
    // The widget that shows the view, made once; owned by its parent.
    QWidget* CreateWidget(QWidget* parent);
    QWidget* GetWidget() const;
    // Called by the widget as it goes.
    void ForgetWidget(const CViewWidget* widget);
    // The client area in pixels (the widget sets it on resizing).
    void SetClientSize(int width, int height);
    CPoint GetScrollPosition() const { return m_scroll; }
    // The positions the view may scroll to: those that show the sheet and its
    // margin, widened to hold the position it is at (a zoom about the mouse
    // may have left the sheet off an edge of the window; scrolling back
    // narrows them again).
    void GetScrollRange(CPoint* low, CPoint* high) const;
    // Limited to the scroll range.
    void ScrollToPosition(CPoint position);
    // The scroll sizes of a sheet of cx x cy pixels: the range reaches 10
    // pixels beyond the sheet, a page is the client area less 20 pixels, a
    // line 20 pixels.
    void SetSheetScrollSizes(int cx, int cy);
    CSize GetScrollTotal() const;
    CSize GetScrollPage() const;
    static constexpr int kScrollLineSize = 20;
    // The scroll sizes of the sheet of width x height pixels, then the sheet
    // scrolled to ((width - work area width) / 2 + 30, (height - work area
    // height) / 2 + 70), within the scroll range: a drawing opens with its
    // middle where a maximized window shows it.
    void SetSheetSizeAndScroll(int width, int height);
    // The desktop's work area (the screen less its task bars) in pixels, of
    // the screen that shows the view; (0, 0) without a screen.
    virtual CSize GetWorkAreaSize() const;
    // The world point at the middle of the client area, in the mapping that
    // is current: logical (client width / 2 + scroll x, client height / 2 +
    // scroll y).
    void GetCentreWorldPoint(Ccmplx* out) const;
    // Scrolls so that the world point lies in the middle of the client area.
    void CentreOnWorldPoint(const Ccmplx& centre);
    // The scroll sizes of the sheet, the label boxes refitted
    // (RefitLabelBoxes), the whole view repainted, the device resolution.
    void OnInitialUpdate();

    // --- Painting.
    void OnDraw(CDC* dc);
    BOOL OnEraseBkgnd(CDC* dc);
    void DrawObjectsBuffered(CDC* dc, const CRect& logicalRect);
    // For the tests: the objects of a repaint found by walking the whole
    // drawing instead of through the index of their bounds.
    void UseObjectIndex(bool use)
    {
        m_useObjectIndex = use;
        m_objectIndex.NoteAllChanged();
    }
    const ObjectIndex& GetObjectIndex() const { return m_objectIndex; }
    void DrawSelectionMarks(CDC* dc, const CRect& clip, CObList& list);
    void RedrawSelectionMarks(CObList& list);
    // The client picture with every pending repaint done.
    const QImage& GetClientImage();
    // Repaints what has been invalidated into the client picture.
    void PaintPending();
    bool HasPendingPaint() const { return !m_pending.IsRectEmpty(); }

    // --- Hover.
    CMyObj* FindHoverObject(const POINT& logicalPt);
    void UpdateHover(UINT flags, const POINT& logicalPt);
    void ClearHover(CRect& dirty);
    // The hovered object while it is still in the document; null otherwise.
    CMyObj* GetHoverObject() const;

    // --- Updates and invalidation.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void InvalidateObject(CMyObj* obj);
    void InvalidateObjects(CObList& list);
    void InvalidateLogicalRect(const CRect& logicalRect, BOOL erase);
    void LPtoDP(CRect& rect) const override;
    void ClientToScreen(CPoint* point) const override;
    void InvalidateRect(const CRect* deviceRect, BOOL erase) override;

    // --- Mouse (device points of the client area).
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    // A text or rotated text under the point opens for editing; with Ctrl
    // its tool restriction and the drawings it names are taken up.
    void OnLButtonDblClk(UINT flags, CPoint point);
    // The logical point of a device point.
    CPoint DeviceToLogical(CPoint point) const { return CPoint(point.x + m_scroll.x, point.y + m_scroll.y); }
    // Inside the sheet (0, 0, W, H) of the document.
    bool IsInsideSheet(CPoint logical) const;

    // --- The keyboard (view/ViewKeys.cpp): virtual-key codes; the held keys
    // come from the key-state source. OnKeyDown answers whether the
    // window's default key handling runs after it.
    bool OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    void OnChar(UINT ch, UINT repeatCount, UINT flags);
    void OnTabKey();
    // The objects under the mouse cursor rotate their drawing order, the
    // topmost going below the others; with select it becomes the selection.
    void CycleObjectsUnderMouse(bool withSelect);
    // The object after the last selected one (after the last object, the
    // first after the axes) becomes the selection.
    void SelectNextObject();
    // The selection moves one pixel in the key's direction; a point on an
    // outline moves along it by the held keys' step.
    void NudgeSelection(UINT key);
    void DuplicateSelectionShifted(UINT key, UINT flags);
    void RunEnterAction(CKorvalineDoc* doc, CMyObj* obj, int kind);
    void ApplyTextToObject(CMyObj* obj, CMyObj* text);
    bool ReplaceFunctionParameterList(CMyObj* a, CMyObj* b);
    // The logical point of the mouse cursor; false while it is outside the
    // client area (or has left the window).
    bool GetCursorLogicalPoint(CPoint* logical) const;

    // --- Zoom (view/ViewZoom.cpp): the sheet enlarged or reduced by its
    // zoom factor (F12 and F11), the world point at the device point kept
    // where it is on the screen.
    void ZoomAbout(CPoint device, bool enlarge);
    // About the mouse cursor while it is over the client area, else about
    // the middle of the client area.
    void ZoomAboutCursor(bool enlarge);
    // Ctrl and the wheel: one zoom step for each notch (120) turned.
    void OnZoomWheel(CPoint device, int angleDelta);
    static constexpr int kWheelNotch = 120;
    void OnMouseLeave();

    // Shows a popup menu of the candidates at screen point (x, y) and
    // leaves the chosen position in s_chosenCandidate (-1: none chosen).
    virtual void ChooseCandidate(int x, int y, CObList& candidates, CVec<int>& parts);

    // A client device context (of the client picture) prepared for the
    // view's mapping; returned with ReleaseClientDC, which shows it.
    virtual CDC* GetClientDC();
    virtual void ReleaseClientDC(CDC* dc);
    virtual void OnPrepareDC(CDC* dc);
    // GetClientDC prepared with OnPrepareDC; with logicalClient, the client
    // area in logical units.
    CDC* GetPreparedClientDC(CRect* logicalClient = nullptr);
    // The logical area drawn at once into a client device context.
    void DrawAreaAtOnce(const CRect& logicalRect);

    // Draws obj at once into a client device context, clipped to the
    // client area; nothing without a context.
    void DrawObjectAtOnce(CMyObj* obj);

    // --- The band of a drag (view/ViewBand.cpp): an inverted frame over the
    // client picture, kept through repaints until it is hidden.
    // The band shown before is erased and band (logical) shown instead.
    void ShowBand(const CRect& band);
    void HideBand();
    bool IsBandShown() const { return m_bandShown; }
    // 0 when the device point lies inside the client area; otherwise the
    // view scrolls one line (20 pixels) towards it and answers 1.
    int AutoScroll(CPoint device);

    // --- The cursor (view/ViewCursor.cpp): the current stage's cursor over
    // the client area, the framework's arrow without a tool. Answers the
    // cursor resource id shown, 0 for the arrow.
    int OnSetCursor();
    int GetShownCursor() const { return m_shownCursor; }

    // --- Printing (view/ViewPrint.cpp): between the beginning and the end of
    // a job the document's sheet, the resolution object, the point marks and
    // the solid pens are at the printer's scale; the sheet prints at its true
    // size, tiled over pages.
    // False when the sheet cannot be scaled to the printer (message 880) or
    // the page has no size: everything is back at screen scale and the job
    // is cancelled.
    bool OnBeginPrinting(CDC* printerDC, CPrintInfo* info);
    void OnPrint(CDC* printerDC, CPrintInfo* info);
    void OnEndPrinting(CDC* printerDC, CPrintInfo* info);
    // The zoom from screen to printer; 0 when the sheet would be too large,
    // and then nothing is left switched.
    double PrepareSheetForPrinter(CDC* printerDC, int* logX, int* logY, int* pageWidth, int* pageHeight);
    void RestoreSheetAfterPrinting();
    void ScalePenWidths(const double& zoom, bool multiply);
    // The boxes of texts, transformations and motors divided by factor (the
    // new unit length over the old), so that they keep their pixel size.
    void RescaleBoxes(const double& factor);
    // The tiling for the application's printer settings; false, with nothing
    // changed, without settings or when the sheet cannot be scaled.
    bool GetPrintPageGrid(int* pages, int* sheetWidth, int* sheetHeight, int* pageWidth, int* pageHeight);
    // 57606 print set-up, 57607 print, 57608 print direct, 57609 print
    // preview; false for any other id.
    bool OnPrintCommand(UINT id);

    // --- The right button and the menus (view/ViewMenus.cpp); points are
    // client points.
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnContextMenu(CPoint point, UINT flags);
    // The commands of the view's menus: 4961 to 5060 the object menu,
    // 5851 to 5900 the object context menu, 6101 to 6200 the macros.
    bool OnCommand(UINT id);
    // Names of the objects and the numbers of their defining points.
    void ShowNamesAndPointNumbers(CDC* dc);
    bool AreLabelsShown() const { return m_bShowLabels != 0; }
    // The object of the last object context menu while it is still in the
    // document; its nearest side, vertex (1-based) and world point.
    CMyObj* GetContextObject() const;
    int m_contextSegment = 0;
    int m_contextVertex = 0;
    Ccmplx m_contextPoint;

    // --- Motors (view/ViewMotors.cpp): the motors whose timers run on this
    // view, each timer a QTimer of the motor's id; every tick reaches every
    // motor of the list, which takes its own.
    bool StartMotorTimer(UINT id, UINT interval) override;
    void StopMotorTimer(UINT id) override;
    void AddMotor(CMotionObj* motor) override;
    void RemoveMotor(CMotionObj* motor) override;
    CDrawingBase* GetMotorDocument() const override;
    void OnTimer(UINT id);
    // Stops the motor and forgets it; null does nothing.
    void RemoveMotion(CMotionObj* motor);
    const std::vector<CMotionObj*>& GetMotors() const { return m_motions; }
    bool HasMotorTimer(UINT id) const { return m_motorTimers.count(id) != 0; }

    // The client area in pixels.
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_bButtonDown = 0;

private:
    // The sheet's size of the document, or (0, 0) without one.
    CSize SheetSize() const;
    void PaintDeviceRect(const CRect& deviceRect);
    // The drawing is marked modified when the gesture changed it; a gesture
    // that has ended without a change leaves the flag as before the press.
    // The undo step of the construction closes once its tool is back at its
    // first stage.
    void EndGesture(CKorvalineDoc* doc, bool changed, bool ended);
    // The undo step a press belongs to: the construction's open one when
    // the same tool goes on with a further stage, else a new one.
    void BeginUndoStep(CKorvalineDoc* doc);
    void ShowClient(const CRect& deviceRect);
    // Parts of the key table (view/ViewKeys.cpp).
    void OnArrowKey(UINT key, UINT flags);
    void StepLabelSize(CMyObj* obj, UINT key);
    void OnEnterKey();
    // False when the window's default handling is not to run.
    bool OnF4Key();
    void OnF5Key();
    void OnSheetKey(UINT key);
    // The position as given, also beyond the sheet's range, kept within a
    // window's width and height of the sheet.
    void ScrollBeyondSheet(CPoint position);
    void SetScrollPosition(CPoint position);

    CViewWidget* m_widget = nullptr;
    CPoint m_scroll{0, 0};
    // The sheet the scroll sizes were set for; negative: the document's.
    CSize m_scrollSheet{-1, -1};
    QImage m_client;
    CRect m_pending{0, 0, 0, 0};
    ObjectIndex m_objectIndex;
    bool m_useObjectIndex = true;
    // The hovered object and its identity, which no later object shares.
    CMyObj* m_pHoverObj = nullptr;
    std::uint64_t m_hoverIdentity = 0;
    BOOL m_wasModified = FALSE;
    // The undo step of the construction under way and the tool it is made with.
    unsigned m_undoTicket = 0;
    const void* m_undoTool = nullptr;
    // The band shown over the client picture (logical).
    void InvertBand(CDC* dc) const;
    CRect m_band{0, 0, 0, 0};
    bool m_bandShown = false;
    int m_shownCursor = -1;
    int m_bShowLabels = 0;
    // The last client point of the mouse while it is over the window.
    CPoint m_cursor{0, 0};
    bool m_cursorInside = false;
    // What the wheel turned short of a whole notch.
    int m_wheelZoomRest = 0;
    // The world point the last zoom step kept under the mouse, with the
    // client point, the scroll position and the sheet it left: the next step
    // made there keeps that same point, so that rounding never creeps.
    struct HeldZoomPoint {
        bool valid = false;
        Ccmplx world;
        CPoint device{0, 0};
        CPoint scroll{0, 0};
        AxesRange sheet;
    } m_zoomHeld;
    CMyObj* m_pContextObj = nullptr;
    std::uint64_t m_contextIdentity = 0;
    // Every motor is stopped and forgets this view.
    void StopAllMotors();
    std::vector<CMotionObj*> m_motions;
    std::map<UINT, QTimer*> m_motorTimers;
};

// Every transformation's and motor's label box (with the default label
// style) and every formula's box (with its own style) fitted anew around
// its text from its first corner, the sheet's axes left alone; measured in
// the active view.
void RefitLabelBoxes(CView* view, CKorvalineDoc* doc);

// The candidate menu of view when it is a drawing view: the position
// chosen, -1 for none (and for any other view).
int ChooseCandidateInView(CView* view, int x, int y, CObList& candidates, CVec<int>& parts);
