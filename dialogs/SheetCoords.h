#pragma once
// Conversions between pixels and world units and tests against the visible
// world window of the active drawing, and the default printer's page.
#include "core/Cmplx.h"
#include "core/NumberTexts.h"
#include "core/WorldHelpers.h"
#include "platform/CString.h"

// The default printer's resolution (dots per inch) and printable page in
// printer pixels; false, the outputs untouched, without a default printer.
bool GetDefaultPrinterPage(int* dpiX, int* dpiY, int* pageWidth, int* pageHeight);
void GetWorldRect(Ccmplx& corner1, Ccmplx& corner2);
// Strictly inside: a point on the window's edge is outside.
bool IsInsideWorldRect(const Ccmplx& p);
bool IsInsideWorldRectXY2(const double& x, const double& y);
double PixelsToWorld(int pixels);
// The default drawing sheet from the default printer's page; the sheet of a
// page without a printer when there is none.
void InitDefaultSheetFromPrinter();
