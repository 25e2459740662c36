#include "shell/MainFrame.h"

#include <QStatusBar>
#include <QTabWidget>

#include "document/KorvalineDoc.h"
#include "shell/ActiveObjects.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"

CMainFrame::CMainFrame() : m_tabs(new QTabWidget(this)), m_selectTool(std::make_unique<CMyTool>())
{
    setWindowTitle("Korvaline");
    resize(1024, 768);
    m_tabs->setDocumentMode(true);
    setCentralWidget(m_tabs);
    statusBar()->showMessage(CString("Έτοιμο").ToQString());
    // Until the tool table comes, the view works with the selection tool.
    m_selectTool->AddStage(kStageSelect);
    s_currentTool = m_selectTool.get();
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { Activate(index); });
}

CMainFrame::~CMainFrame()
{
    if (s_currentTool == m_selectTool.get())
        s_currentTool = nullptr;
    SetActiveDrawingDoc(nullptr);
    // The widgets go first; then each view leaves its document.
    while (m_tabs->count() > 0) {
        QWidget* page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete page;
    }
    for (auto& drawing : m_drawings)
        drawing->doc->RemoveView(drawing->view.get());
}

CKorvalineView* CMainFrame::GetView(int i) const
{
    return i >= 0 && i < GetDrawingCount() ? m_drawings[static_cast<size_t>(i)]->view.get() : nullptr;
}

CKorvalineDoc* CMainFrame::NewDrawing()
{
    auto doc = std::make_unique<CKorvalineDoc>();
    if (!doc->OnNewDocument())
        return nullptr;
    return Show(std::move(doc));
}

CKorvalineDoc* CMainFrame::OpenDrawing(const CString& path)
{
    auto doc = std::make_unique<CKorvalineDoc>();
    if (!doc->OnOpenDocument(path))
        return nullptr;
    return Show(std::move(doc));
}

CKorvalineDoc* CMainFrame::Show(std::unique_ptr<CKorvalineDoc> doc)
{
    auto drawing = std::make_unique<Drawing>();
    drawing->doc = std::move(doc);
    drawing->view = std::make_unique<CKorvalineView>();
    CKorvalineDoc* result = drawing->doc.get();
    result->AddView(drawing->view.get());
    QWidget* widget = drawing->view->CreateWidget(m_tabs);
    m_drawings.push_back(std::move(drawing));
    const int index = m_tabs->addTab(widget, result->GetTitle().ToQString());
    m_drawings.back()->view->OnInitialUpdate();
    m_tabs->setCurrentIndex(index);
    Activate(index);
    return result;
}

void CMainFrame::Activate(int index)
{
    CKorvalineView* view = GetView(index);
    SetActiveDrawingDoc(view != nullptr ? view->GetDocument() : nullptr);
}
