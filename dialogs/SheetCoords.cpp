/*
 * Makes the default drawing sheet from the printer's page and gives access to the visible world
 * window and its scale. The window helpers keep no state of their own but read the shared s_
 * variables, and the point tests pass their coordinates on as a pair.
 */
#include "dialogs/SheetCoords.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/Tolerance.h"
#include "figures/Axes.h"

bool GetDefaultPrinterPage(int* dpiX, int* dpiY, int* pageWidth, int* pageHeight)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    if (page.isEmpty())
        return false;
    *dpiX = printer.resolution();
    *dpiY = printer.resolution();
    *pageWidth = page.width();
    *pageHeight = page.height();
    return true;
}

void GetWorldRect(Ccmplx& corner1, Ccmplx& corner2)
{
    corner1 = s_worldCorner1;
    corner2 = s_worldCorner2;
}

bool IsInsideWorldRect(const Ccmplx& p)
{
    const double xy[2] = {p.x, p.y};
    return IsInsideWorldRectXY(xy);
}

bool IsInsideWorldRectXY2(const double& x, const double& y)
{
    const double xy[2] = {x, y};
    return IsInsideWorldRectXY(xy);
}


// The cast forces a fractional result: 50 pixels at a scale of 100 give 0.5, not 0.
double PixelsToWorld(int pixels) { return pixels / static_cast<double>(s_scaleX); }

void InitDefaultSheetFromPrinter()
{
    int dpiX = 0;
    int dpiY = 0;
    int width = 0;
    int height = 0;
    // The resolutions are divisors below, hence the check. A page 4960 pixels wide at 600 dots per
    // inch becomes 4960 * 96 / 600 = 793.
    if (!GetDefaultPrinterPage(&dpiX, &dpiY, &width, &height) || dpiX <= 0 || dpiY <= 0) {
        InitDefaultSheet();
        return;
    }
    // The sheet is laid out at the screen's 96 dots per inch.
    InitDefaultSheet(width * 96 / dpiX, height * 96 / dpiY);
}
