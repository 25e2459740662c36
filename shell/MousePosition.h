#pragma once
// The drawing view's last mouse point in world coordinates, as the status
// bar's mouse panes show it, and the texts of the mouse and sheet panes.
#include "core/Cmplx.h"
#include "platform/CString.h"
#include "platform/Rect.h"

class CKorvalineDoc;
class QWidget;

// (0, 0) until the mouse first moves over a drawing.
const Ccmplx& GetMousePoint();
void SetMousePoint(const Ccmplx& point);

// A move over a drawing view at the device point: the mouse point follows
// unless the move goes to hover highlighting (hover on, no button down, no
// in-place text edit running).
void OnViewMouseMove(const CPoint& logical, bool buttonDown);
// One coordinate of the mouse panes: 3 decimals.
CString FormatMouseCoordinate(double value);
// The sheet pane: " %.*f x %.*f %s" with 2 decimals, the world window's
// width and height and "inch" or "cm".
CString FormatSheetSize(const CKorvalineDoc& doc);
