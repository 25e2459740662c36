#pragma once
// The frame of one open document inside the main window: a tab page that
// owns the document and its view and shows the view's window. A drawing
// frame's activation makes its drawing the active one; a program frame
// holds a program document and its editor.
#include <QWidget>
#include <memory>

class CDocument;
class CDrawingSplitter;
class CKorvalineDoc;
class CKorvalineView;
class CScriptDoc;
class CScriptView;
class CView;

class CChildFrame : public QWidget {
public:
    CChildFrame(std::unique_ptr<CKorvalineDoc> doc, QWidget* parent);
    // A program document with its view and editor; the document is read or
    // made new afterwards (its text lives in the editor).
    CChildFrame(std::unique_ptr<CScriptDoc> doc, QWidget* parent);
    // The view's window goes first, then the view leaves its document.
    ~CChildFrame() override;

    CDocument* GetActiveDocument() const;
    // The pane of the splitter that had the focus last in a drawing frame.
    CView* GetActiveView() const;
    // Null in a frame of the other kind.
    CKorvalineDoc* GetDrawing() const { return m_doc.get(); }
    CKorvalineView* GetDrawingView() const { return m_view.get(); }
    CScriptDoc* GetProgram() const { return m_programDoc.get(); }
    CScriptView* GetProgramView() const { return m_programView.get(); }
    // The drawing's splitter; null in a program frame.
    CDrawingSplitter* GetSplitter() const { return m_splitter; }
    // A drawing frame's splitter is split into two rows and two columns, or
    // joined into one pane when it is split; false in a program frame.
    bool ToggleSplit();

    // The first frame shown after start-up clears the application's
    // first-frame flag.
    void ActivateFrame();
    // Activated: a drawing becomes the active drawing.
    void OnMDIActivate(bool activate);

protected:
    // Mouse moves over the view's client area go to the status bar's mouse
    // panes; the view still receives them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The view's window fills the frame.
    void ShowViewWindow(QWidget* window);

    std::unique_ptr<CKorvalineDoc> m_doc;
    std::unique_ptr<CKorvalineView> m_view;
    std::unique_ptr<CScriptDoc> m_programDoc;
    std::unique_ptr<CScriptView> m_programView;
    QWidget* m_viewWindow = nullptr;
    CDrawingSplitter* m_splitter = nullptr; // owned as the view window
};
