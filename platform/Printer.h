#pragma once
// Printing: the application's printer settings, a print job that a client
// draws page by page, and the print, print preview and print set-up dialogs.
#include <memory>

#include "platform/CString.h"
#include "platform/NonCopyable.h"
#include "platform/Rect.h"
#include "platform/Types.h"

class CDC;
class QPrinter;
class QWidget;

// The framework's print information: the page being printed, from 1, and
// the last page, which the client sets as it begins.
struct CPrintInfo {
    UINT m_nCurPage = 1;
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    bool m_bPreview = false;
    // The whole sheet of paper in the pixels a page draws in, whose (0, 0)
    // is the printable area's top-left: beyond the printable area by the
    // printer's margins. Empty when the paper is the printable area.
    CRect m_paper;

    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMaxPage() const { return m_nMaxPage; }
};

// What a print job draws. OnBeginPrinting gets a context that only answers
// the device's capabilities; when it answers false the job is cancelled
// before anything is written, and the client has undone what it began.
// Otherwise every page gets OnPrint with a context of its own, and the job
// ends with OnEndPrinting, whatever happened to the pages.
class CPrintClient {
public:
    virtual ~CPrintClient() = default;
    virtual bool OnBeginPrinting(CDC* dc, CPrintInfo* info) = 0;
    virtual void OnPrint(CDC* dc, CPrintInfo* info) = 0;
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info) = 0;
};

enum class PrintResult {
    printed,
    cancelled, // the client refused to begin; nothing was written
    failed,    // the output could not be started or a page could not be added
};

class CPrinter : private CNonCopyable {
public:
    CPrinter();
    ~CPrinter();

    // There are printer settings: a printer of the system, or a PDF file
    // named as the output.
    bool HasSettings() const;
    // The output goes to a PDF file (UTF-8 path) instead of a printer.
    void SetOutputFile(const char* utf8Path);
    // The output goes to the system's printer of this name; false, with the
    // settings as they were, when the system has no such printer.
    bool SelectPrinter(const CString& name);
    // The paper in inches at dpi dots per inch, printable inside margins of
    // that many inches on each side (none: the whole paper).
    void SetPaper(double widthInches, double heightInches, int dpi, double marginInches = 0);
    // The printer's name, or the output file's; for messages.
    CString GetOutputName() const;

    // The resolution (LOGPIXELSX, LOGPIXELSY) and printable size in pixels
    // (HORZRES, VERTRES) that a job on these settings draws with.
    int GetResolutionX() const;
    int GetResolutionY() const;
    CSize GetPageSize() const;
    // The paper about that printable area, as CPrintInfo::m_paper.
    CRect GetPaper() const;

    // Prints every page the client asks for, 1 to its last page.
    PrintResult Print(CPrintClient& client);
    // The print dialog on these settings; false when it is cancelled.
    bool RunPrintDialog(QWidget* parent);
    // The printer and paper set-up; false when it is cancelled.
    bool RunSetupDialog(QWidget* parent);
    // The preview window, which runs the job on its own pages each time it
    // draws them.
    void RunPreview(CPrintClient& client, QWidget* parent);

private:
    std::unique_ptr<QPrinter> m_printer;
};

// The application's printer settings, made at the first use (after the
// application object) and kept for the run.
CPrinter& GetAppPrinter();
