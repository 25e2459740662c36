#pragma once
// The frame of one open drawing inside the main window: a tab page that
// owns the drawing and its view and shows the view's window. Activating it
// makes its drawing the active one.
#include <QWidget>
#include <memory>

class CDocument;
class CKorvalineDoc;
class CKorvalineView;
class CView;

class CChildFrame : public QWidget {
public:
    CChildFrame(std::unique_ptr<CKorvalineDoc> doc, QWidget* parent);
    // The view's window goes first, then the view leaves its drawing.
    ~CChildFrame() override;
    CChildFrame(const CChildFrame&) = delete;
    CChildFrame& operator=(const CChildFrame&) = delete;

    CDocument* GetActiveDocument() const;
    CView* GetActiveView() const;
    CKorvalineDoc* GetDrawing() const { return m_doc.get(); }
    CKorvalineView* GetDrawingView() const { return m_view.get(); }

    // The first frame shown after start-up clears the application's
    // first-frame flag.
    void ActivateFrame();
    // Activated: its drawing becomes the active drawing.
    void OnMDIActivate(bool activate);

protected:
    // Mouse moves over the view's client area go to the status bar's mouse
    // panes; the view still receives them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<CKorvalineDoc> m_doc;
    std::unique_ptr<CKorvalineView> m_view;
    QWidget* m_viewWindow = nullptr;
};
