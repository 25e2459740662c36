#include "shell/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "dialogs/ThickDlg.h"
#include "dialogs/ZelDialog.h"

#include "document/KorvalineDoc.h"
#include "objects/TextStyle.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/FrameAccessors.h"
#include "shell/FrameBindings.h"
#include "shell/SettingsTable.h"
#include "shell/Splash.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/Resolution.h"
#include "view/ScriptDoc.h"
#include "view/ScriptView.h"

namespace {

// Without a printer the output device is taken at the screen's 96 dots.
constexpr int kDefaultOutputResolution = 96;
constexpr int kSymbolSize = 96;
constexpr int kIdleUpdateMs = 250;
constexpr char kProgramTitle[] = "Korvaline";

} // namespace

CMainFrame::CMainFrame() : m_tabs(new QTabWidget(this)), m_selectTool(std::make_unique<CMyTool>())
{
    setWindowTitle(kProgramTitle);
    resize(1024, 768);
    CreateResolution(kDefaultOutputResolution, kDefaultOutputResolution, kSymbolSize);
    if (s_resolution != nullptr) {
        s_resolution->m_bMetafile = false;
        s_resolution->SetDeviceResolutionFromDC(nullptr);
    }
    m_tabs->setDocumentMode(true);
    m_tabs->setTabsClosable(true);
    m_tabs->setTabPosition(QTabWidget::South);
    setCentralWidget(m_tabs);
    // Before any tool is chosen, the view works with the selection tool.
    m_selectTool->AddStage(kStageSelect);
    s_currentTool = m_selectTool.get();
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { Activate(index); });
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int index) { CloseDrawing(index); });
    if (GetMainFrame() == nullptr)
        SetMainFrame(this);
    BuildMenus();
    BuildBars();
    ShowSplash(this, CMyConst::s_splashInterval);
    BindFrameHooks(this);
    // Ctrl and a click over the main toolbar choose the tool the group
    // button stands for.
    m_commands.secondaryTool = [this](int groupId) { return SecondaryToolOfButton(groupId); };
    // The preferences are read: the global text styles take the fonts.
    InitTextStyles();
    m_commands.thicknessDialog = [](int current, int* chosen) {
        CThickDlg dialog(current);
        if (dialog.DoModal() != IDOK)
            return false;
        *chosen = dialog.m_thickness;
        return true;
    };
    SetStatusText(CString("Έτοιμο"));
    // The preferences are read before the frame is made: the style bar takes
    // the face and size of new texts from them, as at the first activation.
    SetStyleFromPreferences();
    // The buttons follow the state of their commands while the program idles.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] { UpdateCommandStates(); });
    idle->start(kIdleUpdateMs);
    // The tool chosen last is chosen again.
    RouteCommand(static_cast<UINT>(CurrentMenuId()));
    UpdateCommandStates();
    QApplication::instance()->installEventFilter(this);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((key->modifiers() & Qt::ControlModifier) != 0 && widget != nullptr && widget->window() == this)
            UpdateCommandStates();
    }
    return QMainWindow::eventFilter(watched, event);
}

CMainFrame::~CMainFrame()
{
    UnbindFrameHooks(this);
    if (GetMainFrame() == this)
        SetMainFrame(nullptr);
    if (s_currentTool == m_selectTool.get())
        s_currentTool = nullptr;
    SetActiveDrawingDoc(nullptr);
    while (m_tabs->count() > 0) {
        QWidget* page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete page;
    }
}

int CMainFrame::GetDrawingCount() const
{
    int count = 0;
    for (int i = 0; i < GetFrameCount(); ++i)
        count += GetFrame(i)->GetDrawing() != nullptr ? 1 : 0;
    return count;
}

int CMainFrame::GetFrameCount() const { return m_tabs->count(); }

CChildFrame* CMainFrame::GetFrame(int i) const { return dynamic_cast<CChildFrame*>(m_tabs->widget(i)); }

CKorvalineView* CMainFrame::GetView(int i) const
{
    CChildFrame* frame = GetFrame(i);
    return frame != nullptr ? frame->GetDrawingView() : nullptr;
}

int CMainFrame::FindDrawing(const CDocument* doc) const
{
    for (int i = 0; i < GetFrameCount(); ++i) {
        if (doc != nullptr && GetFrame(i)->GetActiveDocument() == doc)
            return i;
    }
    return -1;
}

CChildFrame* CMainFrame::GetActiveChild() const { return GetFrame(m_tabs->currentIndex()); }

void CMainFrame::BringToFront(CDocument* doc)
{
    const int index = FindDrawing(doc);
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
}

CKorvalineDoc* CMainFrame::NewDrawing()
{
    auto doc = std::make_unique<CKorvalineDoc>();
    if (!doc->OnNewDocument())
        return nullptr;
    return AddDrawingFrame(std::move(doc));
}

CKorvalineDoc* CMainFrame::OpenDrawing(const CString& path)
{
    auto doc = std::make_unique<CKorvalineDoc>();
    if (!doc->OnOpenDocument(path))
        return nullptr;
    return AddDrawingFrame(std::move(doc));
}

CKorvalineDoc* CMainFrame::AddDrawingFrame(std::unique_ptr<CKorvalineDoc> doc)
{
    CKorvalineDoc* result = doc.get();
    auto* frame = new CChildFrame(std::move(doc), m_tabs);
    const int index = m_tabs->addTab(frame, result->GetTitle().ToQString());
    frame->GetDrawingView()->OnInitialUpdate();
    m_tabs->setCurrentIndex(index);
    Activate(index);
    frame->ActivateFrame();
    return result;
}

CScriptDoc* CMainFrame::AddProgramFrame(std::unique_ptr<CScriptDoc> doc, const CString* path)
{
    CScriptDoc* result = doc.get();
    auto* frame = new CChildFrame(std::move(doc), m_tabs);
    const BOOL made = path != nullptr ? result->OnOpenDocument(path->GetString()) : result->OnNewDocument();
    if (!made) {
        delete frame;
        return nullptr;
    }
    const int index = m_tabs->addTab(frame, result->GetTitle().ToQString());
    frame->GetProgramView()->OnInitialUpdate();
    m_tabs->setCurrentIndex(index);
    Activate(index);
    frame->ActivateFrame();
    if (QWidget* editor = frame->GetProgramView()->Editor())
        editor->setFocus();
    return result;
}

bool CMainFrame::CloseDrawing(int i)
{
    CChildFrame* frame = GetFrame(i);
    if (frame == nullptr)
        return false;
    if (!frame->GetActiveDocument()->SaveModified())
        return false;
    frame->GetActiveDocument()->OnCloseDocument();
    m_tabs->removeTab(i);
    delete frame;
    if (m_tabs->count() == 0) {
        OnChildActivated(kKindNone);
        UpdateFrameTitle();
    } else {
        Activate(m_tabs->currentIndex());
    }
    return true;
}

bool CMainFrame::CloseAllDrawings()
{
    for (int i = GetFrameCount() - 1; i >= 0; --i) {
        if (!CloseDrawing(i))
            return false;
    }
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The preferences are written even when a save question is cancelled.
    StoreFramePreferences();
    SaveToolbarCustomization();
    if (CloseAllDrawings()) {
        SaveBarState();
        event->accept();
    }
    else
        event->ignore();
}

void CMainFrame::UpdateFrameTitle()
{
    // The program's name, then the active document's title as its tab shows
    // it (with the mark of a change).
    CString title(kProgramTitle);
    if (CChildFrame* frame = GetActiveChild())
        title += " - " + frame->GetActiveDocument()->GetTitle();
    if (windowTitle() != title.ToQString())
        setWindowTitle(title.ToQString());
}

void CMainFrame::Activate(int index)
{
    CChildFrame* frame = GetFrame(index);
    UpdateFrameTitle();
    if (frame == nullptr)
        return;
    frame->OnMDIActivate(true);
    if (frame->GetProgram() != nullptr) {
        // The drawing bars are remembered as the user left them before the
        // program view hides them, so they come back with the drawing.
        OnChildActivated(kKindProgram);
        HideModeBars(kModeProgram);
    } else {
        // The drawing view coming forward puts the program toolbar away,
        // also one shown by hand over another drawing.
        OnChildActivated(kKindDrawing);
        HideModeBars(kModeDrawing);
    }
}
