#pragma once
// The program browser: a modeless dialog with five pages over the program
// registry and one program of it, the browser's current program: the
// registered programs, the current program's executables (parameterless
// functions returning nothing, run by a double click), its functions (a real
// function becomes a formula object), its global declarations (found in the
// source files) and its files (opened as program documents).
//
// The current program outlives the dialog. Programs leave the registry when
// nothing uses them any more, so the browser acts on its current program only
// while the registry still holds it.
#include <memory>

#include "dialogs/ZelDialog.h"
#include "platform/CString.h"

class CDocument;
class CListBox;
class CProgram;
class CScriptDoc;
class QTabWidget;
class QListWidget;

// What the browser asks of the main frame above it, bound at start-up;
// unbound, nothing is repainted or brought forward.
struct ProgramBrowserFrame {
    // The active frame's drawing view repainted whole; when the active
    // frame shows no drawing, message 805 if report is set, else nothing.
    void (*repaintDrawingView)(bool report) = nullptr;
    // The active drawing's frame comes to the front (message 805 without one).
    void (*activateDrawingView)() = nullptr;
};
void SetProgramBrowserFrame(const ProgramBrowserFrame& frame);
// Through the bound frame; nothing while unbound. A run that drew reports a
// missing drawing view; closing the browser never does.
void RepaintBrowserDrawing(bool report = true);
void ActivateBrowserDrawing();

// The pages, in tab order.
enum BrowserPage { kProgramsPage, kExecutablesPage, kFunctionsPage, kGlobalsPage, kFilesPage, kBrowserPageCount };

// The tab control and its five pages, each a list box.
class CMyTabCtrl {
public:
    CMyTabCtrl();
    ~CMyTabCtrl();
    CMyTabCtrl(const CMyTabCtrl&) = delete;
    CMyTabCtrl& operator=(const CMyTabCtrl&) = delete;

    // The tab widget with its pages inside parent, at rect.
    void Create(QWidget* parent, const QRect& rect);
    CListBox* GetPageList(int page) const;
    QListWidget* GetPageWidget(int page) const;
    QTabWidget* GetTabs() const { return m_tabs; }
    int GetVisiblePage() const;
    void ShowPage(int page);

private:
    QTabWidget* m_tabs = nullptr; // owned by the dialog's window
    std::unique_ptr<CListBox> m_pages[kBrowserPageCount];
};

class CMy5ListDlg : public CZelDialog {
public:
    explicit CMy5ListDlg(QWidget* parent);
    ~CMy5ListDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // Page 0 again from the registry; the current program shown when a row
    // of its name can be selected.
    void RefreshPrograms();
    // The program becomes current and is shown (page 0 refilled when no row
    // of its name can be selected).
    void SelectProgram(CProgram* program);
    // Pages 1 to 4 and the name field from the current program.
    void ShowProgram();

    // --- The pages' actions (the handlers of clicks and double clicks).
    void OnProgramChosen(int row);
    void RunExecutable(int row);
    void MakeFormula(int row);
    // Ctrl with page 2 and every page 3 selection: the row's name in the
    // source files; next: page 3 with Ctrl, the next occurrence of the name
    // found last.
    void FindRowName(int page, int row, bool next);
    void OpenFileEntry(int entry);

    CMyTabCtrl& Tabs() { return m_tabs; }
    const CString& GetShownName() const { return m_programName; }
    // The offset the next search starts at (-1 after a failed search).
    int GetSearchOffset() const { return m_searchOffset; }

private:
    // The program document the file entry opened or activated; null when none.
    CScriptDoc* OpenEntryDocument(int entry);
    bool SelectRowOfName(const CString& name);
    void OnDoubleClick(int page, int row);
    void OnSelectionChange(int page, int row);

    CString m_searchName;
    int m_searchOffset = 0;
    CMyTabCtrl m_tabs;
    CString m_programName;
};

// The browser's current program while the registry holds it; null otherwise.
CProgram* GetBrowserProgram();
// Activates the browser or makes it (the singleton); null when it cannot be shown.
CMy5ListDlg* ShowFiveListDialog();
// The browser while it is open; null otherwise.
CMy5ListDlg* GetFiveListDialog();
// Commands 3900, 4525 and 4956: the browser, refreshed.
void ShowProgramBrowser();
// After a compile: the browser with the program current.
void ShowProgramBrowserWith(CProgram* program);
