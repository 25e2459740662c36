#pragma once
// The main window: one tab per open drawing, each a child frame holding its
// document and its view, and a status bar. The tab shown is the active
// drawing. Tabs close with the save question for a modified drawing.
#include <QMainWindow>
#include <memory>

#include "platform/CString.h"

class CChildFrame;
class CKorvalineDoc;
class CKorvalineView;
class CMyTool;
class QTabWidget;

class CMainFrame : public QMainWindow {
public:
    // Also the process-wide resolution record, made from the screen.
    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // A new empty drawing in a tab of its own; null when it cannot be made.
    CKorvalineDoc* NewDrawing();
    // The drawing file in a tab of its own; null (reported by the document)
    // when it cannot be read.
    CKorvalineDoc* OpenDrawing(const CString& path);
    // The drawing, shown in a new tab that becomes the current one.
    CKorvalineDoc* AddDrawingFrame(std::unique_ptr<CKorvalineDoc> doc);
    int GetDrawingCount() const;
    CChildFrame* GetFrame(int i) const;
    CKorvalineView* GetView(int i) const;
    // The tab of doc, -1 when it has none.
    int FindDrawing(const CKorvalineDoc* doc) const;
    CChildFrame* GetActiveChild() const;
    // The tab of doc becomes the current one.
    void BringToFront(CKorvalineDoc* doc);

    // Closes tab i: a modified drawing asks first whether to save it (Yes
    // saves, No discards, Cancel keeps it open). Whether it closed.
    bool CloseDrawing(int i);
    // Closes every tab, the last first; false at the first one kept open.
    bool CloseAllDrawings();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Activate(int index);

    QTabWidget* m_tabs;
    std::unique_ptr<CMyTool> m_selectTool;
};
