#include "shell/KorvalineApp.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "document/Pict.h"
#include "objects/ObjectLists.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/DesktopRegistration.h"
#include "shell/DocTemplates.h"
#include "shell/FrameAccessors.h"
#include "shell/MainFrame.h"
#include "shell/ProgramResources.h"
#include "view/KorvalineView.h"
#include "view/ScriptDoc.h"
#include "view/ViewPrint.h"

int& CKorvalineApp::s_richText = ScriptRtfMode;

namespace {

CKorvalineApp* s_app = nullptr;

// The drawings that an index drawing names open, come forward and close
// through the application.
void BindDrawingFileServices()
{
    DrawingFileServices services = GetDrawingFileServices();
    services.openDrawing = [](const CString& path) {
        return s_app != nullptr && s_app->OpenDocumentFile(path) != nullptr;
    };
    services.bringToFront = [](CKorvalineDoc* doc) {
        if (s_app != nullptr && s_app->GetMainWindow() != nullptr)
            s_app->GetMainWindow()->BringToFront(doc);
    };
    services.closeWhenActive = [](CKorvalineDoc* doc) {
        CMainFrame* frame = s_app != nullptr ? s_app->GetMainWindow() : nullptr;
        if (frame != nullptr)
            frame->CloseDrawing(frame->FindDrawing(doc));
    };
    SetDrawingFileServices(services);
}

// /p and /pt: each drawing named opens, prints on the printer settings
// without a dialog and closes; a file that does not open has shown its
// message and the others still print. /pt names the printer (the driver
// and port that may follow mean nothing here); an unknown one prints
// nothing.
void PrintFromCommandLine(CKorvalineApp& app, const CCommandLineInfo& info)
{
    CPrinter& printer = GetAppPrinter();
    if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        const CString name = info.m_printTo.empty() ? CString() : info.m_printTo.front();
        if (!printer.SelectPrinter(name)) {
            MessageBoxFormat(kUnknownPrinterText, name);
            return;
        }
    }
    if (!printer.HasSettings()) {
        MessageBoxString(kNoPrinterText);
        return;
    }
    CMainFrame* frame = app.GetMainWindow();
    for (const CString& file : info.m_files) {
        auto* doc = dynamic_cast<CKorvalineDoc*>(app.OpenDocumentFile(file));
        const int index = doc != nullptr ? frame->FindDrawing(doc) : -1;
        if (index < 0)
            continue;
        if (CKorvalineView* view = frame->GetFrame(index)->GetDrawingView())
            view->OnPrintCommand(kPrintDirectCommand);
        // Printing asked for no save, so closing asks no question.
        doc->SetModifiedFlag(FALSE);
        frame->CloseDrawing(index);
    }
}

} // namespace

CKorvalineApp* GetApp() { return s_app; }

bool CKorvalineApp::OnIdle(long /*count*/)
{
    int kind = kKindNone;
    auto* view = dynamic_cast<CKorvalineView*>(GetActiveViewAndKind(&kind));
    CKorvalineDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
    if (doc == nullptr)
        return false;
    // The zoom clips show what their regions hold now, in every view.
    for (CMyObj* clip : ObjectListToVector(doc->m_zoomClips))
        clip->Update(false);
    return false;
}

CKorvalineApp::CKorvalineApp()
{
    if (s_app == nullptr)
        s_app = this;
}

CKorvalineApp::~CKorvalineApp()
{
    // The drawings go before the templates that made them.
    m_frame.reset();
    if (s_app == this)
        s_app = nullptr;
}

bool CKorvalineApp::InitInstance(const std::vector<CString>& arguments)
{
    // Qt's own dialogs and buttons in Greek, before any window is made, and
    // its dates and file types in the Greek locale.
    InstallQtTranslations();
    UseGreekLocale();
    m_recentFiles.ReadList();
    m_frame = std::make_unique<CMainFrame>();
    m_drawingTemplate = std::make_unique<CDrawingTemplate>(m_frame.get());
    m_programTemplate = std::make_unique<CProgramTemplate>(m_frame.get());
    BindDrawingFileServices();
    // The idle pass, while the program waits for the user.
    auto* idle = new QTimer(m_frame.get());
    QObject::connect(idle, &QTimer::timeout, [this] { OnIdle(0); });
    idle->start(kIdleIntervalMs);
    m_bFirstFrame = 1;

    const CCommandLineInfo info = ParseCommandLine(arguments);
    // No other program drives this one here, so a start for embedding or
    // automation would wait without a window for ever: it ends at once.
    if (info.m_bRunEmbedded || info.m_bRunAutomated)
        return false;
    CString error;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::AppUnregister:
        if (!UnregisterFromDesktop(UserDataHome(), &error))
            ShowMessage(error);
        return false;
    case CCommandLineInfo::AppRegister: {
        const std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
        if (!RegisterWithDesktop(UserDataHome(), program, &error))
            ShowMessage(error);
        return false;
    }
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        PrintFromCommandLine(*this, info);
        return false;
    case CCommandLineInfo::FileDDE:
        m_ddeStart = true;
        if (OnFileNewDrawing() == nullptr)
            return false;
        break;
    case CCommandLineInfo::FileOpen: {
        int opened = 0;
        for (const CString& file : info.m_files)
            opened += OpenDocumentFile(file) != nullptr ? 1 : 0;
        if (opened == 0)
            return false;
        break;
    }
    case CCommandLineInfo::FileNew:
        if (OnFileNewDrawing() == nullptr)
            return false;
        break;
    case CCommandLineInfo::FileNothing:
        break;
    }
    m_frame->showMaximized();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return true;
}

void CKorvalineApp::ExitInstance() { m_recentFiles.WriteList(); }

CDocument* CKorvalineApp::OpenDocumentFile(const CString& path)
{
    if (m_drawingTemplate == nullptr)
        return nullptr;
    const CString ending = FileEnding(path);
    if (ending == "rtf" || ending == "txt") {
        s_richText = ending == "rtf" ? 1 : 0;
        return m_programTemplate->OpenDocumentFile(&path);
    }
    if (ending == "bmp")
        return OpenBitmapAsDrawing(path);
    if (ending == "emf")
        return OpenMetafileAsDrawing(path);
    CDocument* doc = m_drawingTemplate->OpenDocumentFile(&path);
    if (doc != nullptr) {
        m_recentFiles.Add(doc->GetPathName().IsEmpty() ? path : doc->GetPathName());
        if (m_ddeStart)
            CloseBlankFirstDrawing();
    }
    return doc;
}

void CKorvalineApp::CloseBlankFirstDrawing()
{
    CKorvalineDoc* first = m_drawingTemplate->GetFirstDocument();
    if (first != nullptr && first->GetTitle() == "Korvaline1" && !first->IsModified())
        m_frame->CloseDrawing(m_frame->FindDrawing(first));
}

CDocument* CKorvalineApp::OpenBitmapAsDrawing(const CString& path) { return OpenPictureAsDrawing(path); }

CDocument* CKorvalineApp::OpenMetafileAsDrawing(const CString& path)
{
    // A drawing made from a metafile has no file of its own yet: closing it
    // asks whether to keep it.
    CDocument* doc = OpenPictureAsDrawing(path);
    if (doc != nullptr)
        doc->SetModifiedFlag(TRUE);
    return doc;
}

CDocument* CKorvalineApp::OpenPictureAsDrawing(const CString& path)
{
    auto* doc = dynamic_cast<CKorvalineDoc*>(OnFileNewDrawing());
    if (doc == nullptr)
        return nullptr;
    SetActiveDrawingDoc(doc);
    if (!ImportPictureFile(path)) {
        // The import has said why; no empty drawing is left in its place.
        m_frame->CloseDrawing(m_frame->FindDrawing(doc));
        return nullptr;
    }
    doc->SetModifiedFlag(FALSE);
    return doc;
}

CDocument* CKorvalineApp::OnFileNewDrawing()
{
    return m_drawingTemplate != nullptr ? m_drawingTemplate->OpenDocumentFile(nullptr) : nullptr;
}

CDocument* CKorvalineApp::OnFileNewProgram()
{
    return m_programTemplate != nullptr ? m_programTemplate->OpenDocumentFile(nullptr) : nullptr;
}

CDocument* CKorvalineApp::OnFileNew()
{
    // "Νέο σχέδιο" and its key make a drawing at once, also once a frame has
    // been shown: File offers "Νέο πρόγραμμα" of its own beside it.
    return OnFileNewDrawing();
}

void CKorvalineApp::OnToggleHover() { s_hoverAllow = (s_hoverAllow + 1) % 2; }
