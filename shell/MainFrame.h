#pragma once
// The main window: one tab per open drawing, each holding its document and
// its view, and a status bar. The tab shown is the active drawing.
#include <QMainWindow>
#include <memory>
#include <vector>

#include "platform/CString.h"

class CKorvalineDoc;
class CKorvalineView;
class CMyTool;
class QTabWidget;

class CMainFrame : public QMainWindow {
public:
    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // A new empty drawing in a tab of its own; null when it cannot be made.
    CKorvalineDoc* NewDrawing();
    // The drawing file in a tab of its own; null (reported by the document)
    // when it cannot be read.
    CKorvalineDoc* OpenDrawing(const CString& path);
    int GetDrawingCount() const { return static_cast<int>(m_drawings.size()); }
    CKorvalineView* GetView(int i) const;

private:
    struct Drawing {
        std::unique_ptr<CKorvalineDoc> doc;
        std::unique_ptr<CKorvalineView> view;
    };
    CKorvalineDoc* Show(std::unique_ptr<CKorvalineDoc> doc);
    void Activate(int index);

    QTabWidget* m_tabs;
    std::vector<std::unique_ptr<Drawing>> m_drawings;
    std::unique_ptr<CMyTool> m_selectTool;
};
