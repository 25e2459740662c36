#pragma once
// The window of a drawing view: scroll bars over the sheet and a client
// area that shows the view's client picture and hands it the mouse.
#include <QAbstractScrollArea>

class CKorvalineView;

class CViewWidget : public QAbstractScrollArea {
public:
    CViewWidget(CKorvalineView* view, QWidget* parent);
    // The view forgets its window.
    ~CViewWidget() override;

    // The scroll bars take the sheet size and the view's scroll position.
    void UpdateScrollBars();
    CKorvalineView* View() const { return m_view; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click is the double click alone.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Ctrl and the wheel zoom about the mouse; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* event) override;
    // Keys go to the view's key table and typing; Tab stays in the view.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    CKorvalineView* m_view;
    bool m_syncing = false;
};
