/*
 * Keeps the application's print settings in one QPrinter and runs the jobs drawn on it. Printing
 * and preview share RunPrintJob: the client begins on a context that only measures, a QPainter
 * then opens the output, each page gets a fresh CQtDC, and the client is told of the end. The
 * setters and dialogs change the QPrinter that the getters and the next job read, so output and
 * paper have to be chosen before sizes are asked for.
 */
#include "platform/Printer.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/InfoDC.h"
#include "platform/QtDC.h"

namespace {

// The paper in the pixels a page draws in: a page that is not the whole
// paper draws from the printable area's top-left.
CRect PaperAboutPage(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QRect paper = layout.fullRectPixels(printer.resolution());
    if (printer.fullPage())
        return CRect(0, 0, paper.width(), paper.height());
    // For example, paper of 850 x 1100 pixels with margins of 50 gives left -50, top -50, right
    // 800, bottom 1050.
    const QRect page = layout.paintRectPixels(printer.resolution());
    return CRect(paper.left() - page.left(), paper.top() - page.top(), paper.left() - page.left() + paper.width(),
                 paper.top() - page.top() + paper.height());
}

PrintResult RunPrintJob(QPrinter& printer, CPrintClient& client, bool preview)
{
    // Capabilities first, so that a job the client refuses writes nothing.
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    CInfoDC info(dpiX, dpiY, printer.width(), printer.height(), true);
    CPrintInfo pages;
    pages.m_bPreview = preview;
    // Filled in before the client begins, so that it can lay out its pages by the paper.
    pages.m_paper = PaperAboutPage(printer);
    if (!client.OnBeginPrinting(&info, &pages))
        return PrintResult::cancelled;
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The client has begun by now, so it gets its end call although no page was drawn.
        client.OnEndPrinting(&info, &pages);
        return PrintResult::failed;
    }
    PrintResult result = PrintResult::printed;
    // The last page is read again on each pass, so a client may change it while printing.
    // Beginning the painter opens the first page; newPage is called only from the second on, twice
    // for 3 pages.
    for (UINT page = pages.m_nMinPage; page <= pages.GetMaxPage(); ++page) {
        if (page > pages.m_nMinPage && !printer.newPage()) {
            result = PrintResult::failed;
            break;
        }
        // Destroyed at the end of each pass, which restores the painter's state before the next
        // page or the end.
        CQtDC dc(&painter);
        dc.SetPrinting(true);
        dc.SetResolution(dpiX, dpiY);
        pages.m_nCurPage = page;
        client.OnPrint(&dc, &pages);
    }
    painter.end();
    client.OnEndPrinting(&info, &pages);
    return result;
}

} // namespace

CPrinter::CPrinter() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined here because the unique_ptr needs the complete QPrinter type to delete it.
CPrinter::~CPrinter() = default;

bool CPrinter::HasSettings() const
{
    if (m_printer->outputFormat() == QPrinter::PdfFormat)
        return !m_printer->outputFileName().isEmpty();
    return m_printer->isValid() && !m_printer->printerName().isEmpty();
}

void CPrinter::SetOutputFile(const char* utf8Path)
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(QString::fromUtf8(utf8Path != nullptr ? utf8Path : ""));
}

bool CPrinter::SelectPrinter(const CString& name)
{
    if (name.IsEmpty())
        return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name.ToQString());
    if (info.isNull())
        return false;
    // A file name left from a PDF job would send the printer's output to that file.
    m_printer->setOutputFileName(QString());
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setPrinterName(info.printerName());
    return true;
}

void CPrinter::SetPaper(double widthInches, double heightInches, int dpi, double marginInches)
{
    // A negative margin counts as none, and without margins pages draw from the paper's corner.
    // The size is set before the margins, which Qt checks against it. At 300 dpi, 8.5 x 11 inches
    // with margins of 0.5 leave 2250 x 3000 pixels.
    const double margin = std::max(0.0, marginInches);
    m_printer->setFullPage(margin == 0);
    m_printer->setPageSize(QPageSize(QSizeF(widthInches, heightInches), QPageSize::Inch));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_printer->setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Inch);
    m_printer->setResolution(std::max(1, dpi));
}

CString CPrinter::GetOutputName() const
{
    const QString name =
        m_printer->outputFormat() == QPrinter::PdfFormat ? m_printer->outputFileName() : m_printer->printerName();
    return CString::FromQString(name);
}

int CPrinter::GetResolutionX() const { return m_printer->logicalDpiX(); }

int CPrinter::GetResolutionY() const { return m_printer->logicalDpiY(); }

CSize CPrinter::GetPageSize() const { return CSize(m_printer->width(), m_printer->height()); }

CRect CPrinter::GetPaper() const { return PaperAboutPage(*m_printer); }

PrintResult CPrinter::Print(CPrintClient& client) { return RunPrintJob(*m_printer, client, false); }

bool CPrinter::RunPrintDialog(QWidget* parent)
{
    QPrintDialog dialog(m_printer.get(), parent);
    // A job prints all the client's pages, so the dialog offers no choice among them.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

bool CPrinter::RunSetupDialog(QWidget* parent)
{
    QPageSetupDialog dialog(m_printer.get(), parent);
    return dialog.exec() == QDialog::Accepted;
}

void CPrinter::RunPreview(CPrintClient& client, QWidget* parent)
{
    QPrintPreviewDialog dialog(m_printer.get(), parent);
    // The preview may ask for its pages several times, and each time the client goes through a
    // whole job. Capturing client by reference holds because exec returns only when the dialog is
    // done.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&client](QPrinter* pages) { RunPrintJob(*pages, client, true); });
    dialog.exec();
}

CPrinter& GetAppPrinter()
{
    // Kept to the end of the process: a printer outliving the application
    // object is never destroyed after it.
    static CPrinter* printer = new CPrinter;
    return *printer;
}
