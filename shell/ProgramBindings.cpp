/*
 * Connects the language, the script views, the drawing view's keys and the program browser to the
 * application, and keeps the windows painting while a program runs. BindProgramDocuments fills
 * sets of function hooks and passes each to its setter. The hooks look up the application and its
 * frame when they are called and not when they are bound, so binding may come before the main
 * window exists. ProcessEventsDuringRun, bound as the run pulse, handles waiting events for a
 * moment behind a RunInputGate and answers whether the run goes on.
 */
#include "shell/ProgramBindings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "dialogs/DataDlg.h"
#include "dialogs/ProgramBrowser.h"
#include "language/ExecutorLimits.h"
#include "language/NewDrawingHook.h"
#include "language/Program.h"
#include "language/ProgramHooks.h"
#include "language/ResultsBarHook.h"
#include "objects/MyObj.h"
#include "objects/ProgAux.h"
#include "objects/TextStyle.h"
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/FrameAccessors.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/OpenFileDialog.h"
#include "shell/PendingSettings.h"
#include "view/ScriptDoc.h"
#include "view/ScriptServices.h"
#include "view/ScriptView.h"
#include "view/ViewKeyServices.h"
#include "view/KorvalineView.h"
#include "document/KorvalineDoc.h"
#include "platform/Messages.h"

namespace {

// Half of this, 25 ms, is also the time limit given to processEvents.
constexpr qint64 kRunPulseIntervalMs = 50;

// Holds back the user's input while a run lets the windows paint; Esc is
// remembered.
class RunInputGate : public QObject {
public:
    // Holds for one pulse, since each pulse makes a new gate.
    bool escape = false;

protected:
    // Answering true ends the delivery: the receiver never gets the event, and it does not come
    // again later. Types not listed, paint and timer events among them, pass through, which is
    // what lets the windows repaint.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                escape = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        // A close let through here could take away a window or document that the running program
        // still works with.
        case QEvent::Close:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }
};

// The application's own main window comes first; GetMainFrame answers when there is no application
// or it has no window. Callers test the result for null.
CMainFrame* BoundFrame()
{
    CKorvalineApp* app = GetApp();
    return app != nullptr && app->GetMainWindow() != nullptr ? app->GetMainWindow() : GetMainFrame();
}

CScriptDoc* NewProgramDocument()
{
    CKorvalineApp* app = GetApp();
    return app != nullptr ? dynamic_cast<CScriptDoc*>(app->OnFileNewProgram()) : nullptr;
}

// The compile error's position in the active program view; empty when the
// program did not fail to compile (a run-time error has no position).
CString ActiveErrorPosition()
{
    // A missing link in the chain from view to parser hands null on to the next step, so the
    // single test at the end covers them all.
    int kind = kKindNone;
    auto* view = dynamic_cast<CScriptView*>(GetActiveViewAndKind(&kind));
    CScriptDoc* doc = view != nullptr ? view->GetScriptDoc() : nullptr;
    CProgram* program = doc != nullptr ? doc->m_program : nullptr;
    CParser* parser = program != nullptr ? program->GetParser() : nullptr;
    if (parser == nullptr || parser->m_error == 0)
        return CString();
    return ErrorPositionText(view, program, parser->m_errorOffset, parser->m_errorTokenStart,
                             parser->m_errorTokenEnd);
}

void BindScriptServices()
{
    ScriptServices services;
    services.newProgramDocument = &NewProgramDocument;
    services.openProgramFile = [](const CString& path) -> CScriptDoc* {
        CKorvalineApp* app = GetApp();
        return app != nullptr ? dynamic_cast<CScriptDoc*>(app->OpenDocumentFile(path)) : nullptr;
    };
    services.activateDocument = [](CScriptDoc* doc) {
        if (CMainFrame* frame = BoundFrame())
            frame->BringToFront(doc);
    };
    services.showProgramBrowser = &ShowProgramBrowserWith;
    // Runs at each request, so font preferences loaded after the binding still count.
    services.editorTextStyle = [] {
        // The editor's face and size: the ini's script font until the text
        // styles own them.
        CTextStyle style;
        style.m_face = TextData::s_iniFontScript;
        style.m_size = static_cast<UINT>(TextData::s_iniSizeScript);
        return style;
    };
    services.documentsFolder = &GetDocumentsFolder;
    services.setDocumentsFolder = &SetDocumentsFolder;
    services.newDrawing = [] {
        if (CKorvalineApp* app = GetApp())
            app->OnFileNewDrawing();
    };
    services.openDrawing = [] {
        if (CMainFrame* frame = BoundFrame())
            frame->OnFileOpenDrawing();
    };
    SetScriptServices(services);
}

} // namespace

bool ProcessEventsDuringRun()
{
    static QElapsedTimer sinceLast;
    if (QApplication::instance() == nullptr)
        return true;
    // The first call finds the timer not started and pulses at once. After that, a call 30 ms
    // after a pulse goes straight back to the program, and one after 50 ms pulses again.
    if (sinceLast.isValid() && sinceLast.elapsed() < kRunPulseIntervalMs)
        return true;
    RunInputGate gate;
    // A filter on the application object sees events before their receivers do, whichever widget
    // they are for. It comes off right after the processing, so input is held back only inside a
    // pulse.
    QApplication::instance()->installEventFilter(&gate);
    QApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(kRunPulseIntervalMs / 2));
    QApplication::instance()->removeEventFilter(&gate);
    // Started after the processing, so the time spent painting does not count towards the 50 ms
    // and slow repaints cannot make pulses follow each other without a gap.
    sinceLast.start();
    return !gate.escape;
}

void BindProgramDocuments()
{
    BindScriptServices();
    ResultsBarHooks results;
    results.show = [](const CString& text) {
        if (CMainFrame* frame = BoundFrame()) {
            frame->ShowResultsBar(kResultsBarId);
            frame->SetResultsText(text);
        }
    };
    // Empties the text but does not hide the bar.
    results.clear = [] {
        if (CMainFrame* frame = BoundFrame())
            frame->SetResultsText(CString());
    };
    results.errorPosition = &ActiveErrorPosition;
    SetResultsBarHooks(results);
    // An active drawing is kept and no second one is opened. NotAvailable covers both a missing
    // application and a drawing that could not be made.
    SetNewDrawingOpener([] {
        if (FindActiveDrawingDoc() != nullptr)
            return NewDrawingResult::AlreadyOpen;
        CKorvalineApp* app = GetApp();
        return app != nullptr && app->OnFileNewDrawing() != nullptr ? NewDrawingResult::Opened
                                                                     : NewDrawingResult::NotAvailable;
    });
    SetProgramSourceOpener([](const CString& title, const CString& text) { OpenScriptDocument(title, text); });
    SetRunPulse(&ProcessEventsDuringRun);
    // Two hooks are added to the present set, so the others in it stay bound.
    ViewKeyServices keys = GetViewKeyServices();
    keys.openProgramCopy = [](CMyObj* obj) {
        // The program held by m_progAux goes first; GetProgram is asked only when there is none.
        CProgram* program = obj->m_progAux != nullptr ? obj->m_progAux->m_program : nullptr;
        if (program == nullptr)
            program = obj->GetProgram();
        OpenProgramOfObject(obj, program);
    };
    keys.showObjectData = [](CMyObj* obj) { ShowObjectDataDialog(obj, dynamic_cast<CKorvalineDoc*>(obj->m_doc)); };
    SetViewKeyServices(keys);
    ProgramBrowserFrame browser;
    browser.repaintDrawingView = [](bool report) {
        // The active frame's drawing, not a drawing behind a program document.
        int kind = kKindNone;
        auto* view = dynamic_cast<CKorvalineView*>(GetActiveViewAndKind(&kind));
        // Without an active drawing view nothing is repainted, and report decides whether the user
        // is told.
        if (view == nullptr || kind != kKindDrawing) {
            if (report)
                MessageBoxString(kNoActiveViewText);
            return;
        }
        view->GetDocument()->UpdateAllViews(nullptr);
    };
    browser.activateDrawingView = [] { ActivateView(true); };
    SetProgramBrowserFrame(browser);
}
