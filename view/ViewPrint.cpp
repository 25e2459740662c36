// Printing of the drawing view: the sheet at its true size on paper, tiled
// over pages, and the print commands.
#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "core/SmallUtilities.h"
#include "document/KorvalineDoc.h"
#include "figures/Point.h"
#include "objects/ObjectLists.h"
#include "objects/ShapeObj.h"
#include "platform/DC.h"
#include "platform/InfoDC.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/StringIds.h"
#include "view/KorvalineView.h"
#include "view/PrintPageGrid.h"
#include "view/Resolution.h"
#include "view/ViewPrint.h"

double s_printZoom = 0;

namespace {

// What a job switched and gives back at its end: the sheet and its grid
// cells as they were on the screen, and the solid pens before they were
// widened. Held from the preparation to the restoration only, so that a
// restoration without a preparation changes nothing and a second
// preparation cannot overwrite the screen state.
struct ScreenState {
    AxesRange sheet;
    double gridCellX = 1;
    double gridCellY = 1;
};
std::optional<ScreenState> s_screenState;
std::vector<std::pair<std::uint64_t, POINT>> s_widenedPens;

int Widened(LONG width, int k)
{
    const long long w = static_cast<long long>(width) * k;
    return static_cast<int>(std::clamp<long long>(w, INT_MIN, INT_MAX));
}

// The sheet's screen pixels per inch: its x scale times the unit factor.
int ScreenPixelsPerInch(const AxesRange& sheet)
{
    const double unit = sheet.bInch != 0 ? 1.0 : 2.54;
    return std::max(1, RoundScaled(std::max(sheet.sclx, 1), unit));
}

void ActivateMapping(CKorvalineDoc* doc)
{
    doc->ActivateSheet();
    doc->ComputeWorldWindow();
    doc->ActivateSheet();
}

class CViewPrintClient : public CPrintClient {
public:
    explicit CViewPrintClient(CKorvalineView& view) : m_view(view) {}
    bool OnBeginPrinting(CDC* dc, CPrintInfo* info) override { return m_view.OnBeginPrinting(dc, info); }
    void OnPrint(CDC* dc, CPrintInfo* info) override { m_view.OnPrint(dc, info); }
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override { m_view.OnEndPrinting(dc, info); }

private:
    CKorvalineView& m_view;
};

void PrintWithSettings(CKorvalineView& view, CPrinter& printer)
{
    CViewPrintClient client(view);
    if (printer.Print(client) == PrintResult::failed)
        MessageBoxFormat(kPrintFailedText, printer.GetOutputName());
}

} // namespace

bool IsPrintJobRunning() { return s_screenState.has_value(); }

double CKorvalineView::PrepareSheetForPrinter(CDC* printerDC, int* logX, int* logY, int* pageWidth, int* pageHeight)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr || printerDC == nullptr || logX == nullptr || logY == nullptr || pageWidth == nullptr ||
        pageHeight == nullptr || s_screenState.has_value())
        return 0;
    CResolution::GetDeviceResolution(printerDC, logX, logY, pageWidth, pageHeight);
    if (s_resolution != nullptr)
        s_resolution->SetResolutionPair(*logX, *logY, false);
    const int a = ScreenPixelsPerInch(doc->m_sheet);
    if (s_resolution != nullptr)
        s_resolution->SetCurrentSymbolSize(a);
    const double zoom = static_cast<double>(*logX) / a;
    const ScreenState screen{doc->m_sheet, doc->m_gridCellX, doc->m_gridCellY};
    if (!doc->m_sheet.Scale(zoom)) {
        // Message 880 has been shown and the sheet kept its screen scale; a
        // job at screen scale on a printer would be neither true size nor
        // consistent, so nothing stays switched and the job does not run.
        if (s_resolution != nullptr)
            s_resolution->SetDeviceResolutionFromDC(this);
        return 0;
    }
    s_screenState = screen;
    // The grid follows the scales, or it would print at screen spacing.
    doc->m_gridCellX *= zoom;
    doc->m_gridCellY *= zoom;
    ActivateMapping(doc);
    UpdatePointPixelSizes(doc);
    return zoom;
}

void CKorvalineView::RestoreSheetAfterPrinting()
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr || !s_screenState.has_value())
        return;
    doc->m_sheet = s_screenState->sheet;
    doc->m_gridCellX = s_screenState->gridCellX;
    doc->m_gridCellY = s_screenState->gridCellY;
    s_screenState.reset();
    if (s_resolution != nullptr)
        s_resolution->SetDeviceResolutionFromDC(this);
    ActivateMapping(doc);
    UpdatePointPixelSizes(doc);
}

void CKorvalineView::ScalePenWidths(const double& zoom, bool multiply)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr || !(zoom >= 0.5))
        return;
    if (!multiply) {
        // Each widened pen gets its own width back, exactly, even where the
        // widening was held at the largest width.
        for (const auto& [identity, width] : s_widenedPens) {
            if (auto* shape = dynamic_cast<CShapeObj*>(FindByIdentity(doc->m_objects, identity)))
                shape->m_pen.lopnWidth = width;
        }
        s_widenedPens.clear();
        return;
    }
    const double rounded = std::min(zoom + 0.5, static_cast<double>(INT_MAX));
    const int k = static_cast<int>(rounded);
    const std::vector<CMyObj*> objects = ObjectListToVector(doc->m_objects);
    for (size_t i = 1; i < objects.size(); ++i) {
        auto* shape = dynamic_cast<CShapeObj*>(objects[i]);
        if (shape == nullptr || shape->m_pen.lopnStyle != PS_SOLID)
            continue;
        s_widenedPens.emplace_back(shape->GetIdentity(), shape->m_pen.lopnWidth);
        shape->m_pen.lopnWidth.x = Widened(shape->m_pen.lopnWidth.x, k);
        shape->m_pen.lopnWidth.y = Widened(shape->m_pen.lopnWidth.y, k);
    }
}

bool CKorvalineView::OnBeginPrinting(CDC* printerDC, CPrintInfo* info)
{
    if (printerDC == nullptr || info == nullptr || GetDocument() == nullptr)
        return false;
    if (printerDC->GetDeviceCaps(HORZRES) < 1 || printerDC->GetDeviceCaps(VERTRES) < 1 ||
        printerDC->GetDeviceCaps(LOGPIXELSX) < 1) {
        MessageBoxString(kPageWithoutSizeText);
        return false;
    }
    int logX = 0;
    int logY = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    const double zoom = PrepareSheetForPrinter(printerDC, &logX, &logY, &pageWidth, &pageHeight);
    if (zoom <= 0)
        return false;
    const AxesRange& sheet = GetDocument()->m_sheet;
    const PrintPageGrid grid = TileSheetOverPages(sheet.width, sheet.height, pageWidth, pageHeight, info->m_paper);
    info->SetMaxPage(static_cast<UINT>(grid.Pages()));
    ScalePenWidths(zoom, true);
    s_printZoom = zoom;
    return true;
}

void CKorvalineView::OnPrint(CDC* printerDC, CPrintInfo* info)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr || printerDC == nullptr || info == nullptr)
        return;
    const int pageWidth = printerDC->GetDeviceCaps(HORZRES);
    const int pageHeight = printerDC->GetDeviceCaps(VERTRES);
    if (pageWidth < 1 || pageHeight < 1)
        return;
    CObList visible;
    doc->CollectVisibleObjects(&visible);
    const int width = doc->m_sheet.width;
    const int height = doc->m_sheet.height;
    const PrintPageGrid grid = TileSheetOverPages(width, height, pageWidth, pageHeight, info->m_paper);
    const CPoint origin = grid.TileOrigin(static_cast<int>(std::min<UINT>(info->m_nCurPage, INT_MAX)), pageWidth,
                                          pageHeight);
    doc->ActivateSheet();
    printerDC->SetViewportOrg(-origin.x, -origin.y);
    // The sheet is what prints: lines running past its edges stop there, as
    // on the screen.
    printerDC->IntersectClipRect(0, 0, width, height);
    DrawObjectList(visible, printerDC);
}

void CKorvalineView::OnEndPrinting(CDC* /*printerDC*/, CPrintInfo* /*info*/)
{
    ScalePenWidths(s_printZoom, false);
    s_printZoom = 0;
    RestoreSheetAfterPrinting();
}

bool CKorvalineView::GetPrintPageGrid(int* pages, int* sheetWidth, int* sheetHeight, int* pageWidth, int* pageHeight)
{
    if (pages == nullptr || sheetWidth == nullptr || sheetHeight == nullptr || pageWidth == nullptr ||
        pageHeight == nullptr || GetDocument() == nullptr)
        return false;
    CPrinter& printer = GetAppPrinter();
    if (!printer.HasSettings())
        return false;
    const CSize page = printer.GetPageSize();
    if (page.cx < 1 || page.cy < 1)
        return false;
    CInfoDC dc(printer.GetResolutionX(), printer.GetResolutionY(), page.cx, page.cy, true);
    int logX = 0;
    int logY = 0;
    int width = 0;
    int height = 0;
    if (PrepareSheetForPrinter(&dc, &logX, &logY, &width, &height) <= 0)
        return false;
    const AxesRange& sheet = GetDocument()->m_sheet;
    *sheetWidth = sheet.width;
    *sheetHeight = sheet.height;
    *pageWidth = width;
    *pageHeight = height;
    *pages = TileSheetOverPages(sheet.width, sheet.height, width, height, printer.GetPaper()).Pages();
    RestoreSheetAfterPrinting();
    return true;
}

bool CKorvalineView::OnPrintCommand(UINT id)
{
    CPrinter& printer = GetAppPrinter();
    switch (id) {
    case kPrintSetupCommand:
        printer.RunSetupDialog(GetWidget());
        return true;
    case kPrintCommand:
        if (printer.RunPrintDialog(GetWidget()))
            PrintWithSettings(*this, printer);
        return true;
    case kPrintDirectCommand:
        if (!printer.HasSettings()) {
            MessageBoxString(kNoPrinterText);
            return true;
        }
        PrintWithSettings(*this, printer);
        return true;
    case kPrintPreviewCommand: {
        CViewPrintClient client(*this);
        printer.RunPreview(client, GetWidget());
        return true;
    }
    default:
        return false;
    }
}
