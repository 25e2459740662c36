/*
 * Connects Qt's events with the drawing view. Mouse and key events are turned into the view's own
 * flags, points and virtual-key codes and passed to its handlers, while painting copies the
 * picture the view has ready. Scrolling runs both ways: UpdateScrollBars writes the view's range
 * and position into the bars, and scrollContentsBy reports the user's scrolling back, with
 * m_syncing keeping the first from triggering the second.
 */
#include "view/ViewWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/CString.h"
#include "view/KorvalineView.h"
#include "view/VirtualKeys.h"

namespace {

UINT MouseFlags(const QMouseEvent* event)
{
    UINT flags = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= kMouseShift;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= kMouseCtrl;
    return flags;
}

CPoint PointOf(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return CPoint(p.x(), p.y());
}

using MouseButtonHandler = void (CKorvalineView::*)(UINT flags, CPoint point);

// A press or release of the left or the right button, to the view's
// handler of that button; other buttons are ignored.
void PassMouseButton(CKorvalineView* view, const QMouseEvent* event, MouseButtonHandler left,
                     MouseButtonHandler right)
{
    if (event->button() == Qt::LeftButton)
        (view->*left)(MouseFlags(event), PointOf(event));
    else if (event->button() == Qt::RightButton)
        (view->*right)(MouseFlags(event), PointOf(event));
}

} // namespace

CViewWidget::CViewWidget(CKorvalineView* view, QWidget* parent) : QAbstractScrollArea(parent), m_view(view)
{
    // With tracking on, moves arrive without a pressed button too, which the cursor shape and the
    // zoom about the mouse depend on.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background, so the client picture has to cover the viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

// Uses m_view, so the view must outlive its widget.
CViewWidget::~CViewWidget() { m_view->ForgetWidget(this); }

void CViewWidget::UpdateScrollBars()
{
    // Setting a range or value can call scrollContentsBy, which would send the view to a
    // half-updated position.
    m_syncing = true;
    CPoint low;
    CPoint high;
    m_view->GetScrollRange(&low, &high);
    const CSize page = m_view->GetScrollPage();
    horizontalScrollBar()->setRange(low.x, high.x);
    horizontalScrollBar()->setPageStep(page.cx);
    horizontalScrollBar()->setSingleStep(CKorvalineView::kScrollLineSize);
    verticalScrollBar()->setRange(low.y, high.y);
    verticalScrollBar()->setPageStep(page.cy);
    verticalScrollBar()->setSingleStep(CKorvalineView::kScrollLineSize);
    // The values come after the ranges because a scroll bar clamps its value to the range it has
    // at that moment.
    horizontalScrollBar()->setValue(m_view->GetScrollPosition().x);
    verticalScrollBar()->setValue(m_view->GetScrollPosition().y);
    m_syncing = false;
}

void CViewWidget::paintEvent(QPaintEvent* /*event*/)
{
    const QImage& image = m_view->GetClientImage();
    QPainter painter(viewport());
    painter.drawImage(0, 0, image);
}

void CViewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The view learns its new size before the scroll bars ask it for range and page.
    m_view->SetClientSize(viewport()->width(), viewport()->height());
    UpdateScrollBars();
}

void CViewWidget::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    if (m_syncing)
        return;
    m_view->ScrollToPosition(CPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void CViewWidget::mousePressEvent(QMouseEvent* event)
{
    PassMouseButton(m_view, event, &CKorvalineView::OnLButtonDown, &CKorvalineView::OnRButtonDown);
}

void CViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_view->OnMouseMove(MouseFlags(event), PointOf(event));
    m_view->OnSetCursor();
}

void CViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    PassMouseButton(m_view, event, &CKorvalineView::OnLButtonUp, &CKorvalineView::OnRButtonUp);
}

void CViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, so for the other buttons it is handed
    // on as a press; otherwise a fast second right click would lose its button-down.
    if (event->button() == Qt::LeftButton)
        m_view->OnLButtonDblClk(MouseFlags(event), PointOf(event));
    else
        mousePressEvent(event);
}

void CViewWidget::leaveEvent(QEvent* event)
{
    m_view->OnMouseLeave();
    QAbstractScrollArea::leaveEvent(event);
}

void CViewWidget::wheelEvent(QWheelEvent* event)
{
    if ((event->modifiers() & Qt::ControlModifier) == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    m_view->OnZoomWheel(CPoint(at.x(), at.y()), event->angleDelta().y());
    event->accept();
}

void CViewWidget::keyPressEvent(QKeyEvent* event)
{
    const unsigned key = VirtualKeyOfQtKey(event->key());
    NoteKeyPressed(key);
    const UINT repeat = event->isAutoRepeat() ? 1U : 0U;
    // A key without a code skips OnKeyDown and goes to Qt's default handling; for the others
    // OnKeyDown answers whether that handling should follow.
    const bool byDefault = key == 0 || m_view->OnKeyDown(key, repeat, 0);
    // The deletion keys carry their own undo state; their characters are
    // not typed.
    if (key != kKeyBackspace && key != kKeyDelete) {
        // Typed characters follow OnKeyDown and are sent even when it kept the key; keys without
        // text send none.
        const CString typed = CString::FromQString(event->text());
        for (int i = 0; i < typed.GetLength(); ++i)
            m_view->OnChar(static_cast<BYTE>(typed[i]), repeat, 0);
    }
    // The keys the view keeps (the arrows among them) do not scroll.
    if (byDefault)
        QAbstractScrollArea::keyPressEvent(event);
    else
        event->accept();
}

void CViewWidget::keyReleaseEvent(QKeyEvent* event)
{
    NoteKeyReleased(VirtualKeyOfQtKey(event->key()));
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CViewWidget::focusOutEvent(QFocusEvent* event)
{
    // Releases go to whichever window has the focus, so a key let go elsewhere would stay held in
    // the record.
    ForgetHeldKeys();
    QAbstractScrollArea::focusOutEvent(event);
}

// Refusing the focus change makes Qt deliver Tab and Backtab to keyPressEvent.
bool CViewWidget::focusNextPrevChild(bool /*next*/) { return false; }
