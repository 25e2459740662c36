/*
 * Keeps one mouse point in world coordinates, shared by the whole program, and formats the texts
 * for it and for the sheet's size.
 */
#include "shell/MousePosition.h"

#include "core/Tolerance.h"
#include "document/InPlaceEdit.h"
#include "document/KorvalineDoc.h"
#include "objects/HoverSettings.h"

namespace {

Ccmplx s_mousePoint(0.0, 0.0);

} // namespace

const Ccmplx& GetMousePoint() { return s_mousePoint; }

void SetMousePoint(const Ccmplx& point) { s_mousePoint = point; }

void OnViewMouseMove(const CPoint& logical, bool buttonDown)
{
    // A drag therefore still updates the point while hover is on.
    if (CHoverSettings::s_hoverAllow != 0 && !buttonDown && !IsInPlaceTextEditRunning())
        return;
    s_mousePoint = DeviceToWorld(logical.x, logical.y);
}

CString FormatMouseCoordinate(double value)
{
    CString text;
    text.Format("%.*f", 3, value);
    return text;
}

CString FormatSheetSize(const CKorvalineDoc& doc)
{
    CString size;
    const double width = doc.m_worldBottomRight.x - doc.m_worldTopLeft.x;
    // World y is larger at the top, so the subtraction is turned round: top 10 and bottom -10 give
    // 20.00.
    const double height = doc.m_worldTopLeft.y - doc.m_worldBottomRight.y;
    size.Format(" %.*f x %.*f %s", 2, width, 2, height, doc.m_sheet.bInch != 0 ? "inch" : "cm");
    return size;
}
