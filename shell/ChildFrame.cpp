/*
 * Joins one document, a drawing or a program, with its view and fills a widget with the view's
 * window. The constructor chosen decides the kind, and the pointers of the other kind stay null,
 * which is what the methods test. In a drawing frame an event filter on the panes' viewports
 * reports mouse moves, and activation names the drawing as the active one. The destructor takes
 * things apart in a fixed order: the window, then the view, then the document.
 */
#include "shell/ChildFrame.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "document/KorvalineDoc.h"
#include "shell/ActiveObjects.h"
#include "shell/KorvalineApp.h"
#include "shell/MousePosition.h"
#include "view/AutoRichEditCtrl.h"
#include "view/DrawingSplitter.h"
#include "view/KorvalineView.h"
#include "view/ScriptDoc.h"
#include "view/ScriptView.h"
#include "view/ViewWidget.h"

CChildFrame::CChildFrame(std::unique_ptr<CKorvalineDoc> doc, QWidget* parent)
    : QWidget(parent), m_doc(std::move(doc)), m_view(std::make_unique<CKorvalineView>())
{
    m_doc->AddView(m_view.get());
    // The drawing shows in a dynamic splitter whose first pane is the view.
    m_splitter = new CDrawingSplitter(m_view.get(), this);
    // Panes that a later split makes need the filter too; the first pane was given to the splitter
    // before this callback was set, so it gets its filter separately below.
    m_splitter->onPaneMade = [this](QWidget* pane) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(pane))
            area->viewport()->installEventFilter(this);
    };
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_view->GetWidget()))
        area->viewport()->installEventFilter(this);
    ShowViewWindow(m_splitter);
}

CChildFrame::CChildFrame(std::unique_ptr<CScriptDoc> doc, QWidget* parent)
    : QWidget(parent), m_programDoc(std::move(doc)), m_programView(std::make_unique<CScriptView>())
{
    m_programDoc->AddView(m_programView.get());
    ShowViewWindow(m_programView->CreateWidget(this));
}

void CChildFrame::ShowViewWindow(QWidget* window)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_viewWindow = window;
    layout->addWidget(m_viewWindow);
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && m_doc != nullptr) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint device = move->position().toPoint();
        // The pane the mouse moves over.
        auto* window = dynamic_cast<CViewWidget*>(watched->parent());
        CKorvalineView* view = window != nullptr ? window->View() : m_view.get();
        // The event counts from the pane's corner; adding the scroll position gives the place in
        // the whole drawing: x 40 in a pane scrolled by 300 is 340.
        const CPoint scroll = view->GetScrollPosition();
        m_doc->ActivateSheet();
        // The view's own flag says whether a drag of a tool runs: a move with
        // only another button held is a hover move.
        OnViewMouseMove(CPoint(device.x() + scroll.x, device.y() + scroll.y), view->m_bButtonDown != 0);
    }
    return QWidget::eventFilter(watched, event);
}

CChildFrame::~CChildFrame()
{
    // Deleted by hand because Qt would delete this child only in the base destructor, after the
    // view and document members are gone. The views then leave their documents while both still
    // exist.
    delete m_viewWindow;
    if (m_doc != nullptr)
        m_doc->RemoveView(m_view.get());
    if (m_programDoc != nullptr)
        m_programDoc->RemoveView(m_programView.get());
}

CDocument* CChildFrame::GetActiveDocument() const
{
    return m_doc != nullptr ? static_cast<CDocument*>(m_doc.get()) : m_programDoc.get();
}

CView* CChildFrame::GetActiveView() const
{
    if (m_splitter != nullptr)
        return m_splitter->GetActivePane();
    return m_view != nullptr ? static_cast<CView*>(m_view.get()) : m_programView.get();
}

bool CChildFrame::ToggleSplit()
{
    if (m_splitter == nullptr)
        return false;
    if (m_splitter->IsSplit())
        m_splitter->Unsplit();
    else
        m_splitter->SplitBoth();
    return true;
}

void CChildFrame::ActivateFrame()
{
    if (CKorvalineApp* app = GetApp(); app != nullptr && app->m_bFirstFrame != 0)
        app->m_bFirstFrame = 0;
}

void CChildFrame::OnMDIActivate(bool activate)
{
    // Nothing is cleared on deactivation or for a program frame, so the last drawing stays the
    // active one while a program is in front.
    if (activate && m_doc != nullptr)
        SetActiveDrawingDoc(m_doc.get());
}
