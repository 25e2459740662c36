// The double click of the drawing view: on a text or rotated text it opens
// the in-place editor; with Ctrl it applies the text's tool restriction and
// opens the drawings it names. On a bitmap picture it halves the picture's
// box, with Ctrl it triples it. On a number it builds from the number (Shift,
// F2, F4) or switches its display (F5).
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "document/Pict.h"
#include "kinds/AngleConstructions.h"
#include "kinds/LineConstructions.h"
#include "objects/Picking.h"
#include "core/SmallUtilities.h"
#include "platform/KeyState.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/TextCommands.h"

void CKorvalineView::OnLButtonDblClk(UINT flags, CPoint point)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    doc->ActivateSheet();
    const CPoint logical = DeviceToLogical(point);
    const Ccmplx p = DeviceToWorld(logical.x, logical.y);
    // KVL_STANDIN: the objects bound to programs answer the double click
    // with their own part; their kinds join the kinds picked here then.
    // (The sheet's axes are never picked.)
    CVec<int> kinds;
    kinds.Add(kText);
    kinds.Add(kTextRotated);
    kinds.Add(kListObject);
    kinds.Add(kPictBMP);
    int part = 0;
    int chosen = 0;
    CMyObj* obj = PickObjectAt(doc, this, &kinds, 1, point, p, &part, &chosen, true);
    if (auto* list = dynamic_cast<CMyList*>(obj); list != nullptr && obj->m_kind == kListObject) {
        // A number builds, by the keys in this order: Shift an angle (a list
        // shown in degrees) or a segment, F2 a point on the x axis, F4 one on
        // the y axis; F5 switches between decimals and degrees.
        double value = 0;
        const bool number = GetListDoubleValue(list, &value);
        if (number && (flags & kMouseShift) != 0)
            list->m_dms != 0 ? BuildNumToAngle(list) : BuildNumToSegment(list);
        else if (number && IsKeyHeld(FunctionKeyCode(2)))
            BuildNumToX(list);
        else if (number && IsKeyHeld(FunctionKeyCode(4)))
            BuildNumToY(list);
        else if (IsKeyHeld(FunctionKeyCode(5)))
            list->ToggleSexagesimal();
        PaintPending();
        return;
    }
    if (auto* pict = dynamic_cast<CPict*>(obj)) {
        pict->ScaleBox((flags & kMouseCtrl) != 0 ? -1 : 1);
        doc->SetModifiedFlag(TRUE);
        PaintPending();
        return;
    }
    auto* text = dynamic_cast<CTextObj*>(obj);
    if (text == nullptr || (obj->m_kind != kText && obj->m_kind != kTextRotated)) {
        PaintPending();
        return;
    }
    if ((flags & kMouseCtrl) != 0) {
        ApplyToolRestrictionText(text->m_text);
        OpenDrawingsNamedInText(text->m_text);
        return;
    }
    doc->DeselectAll();
    text->Select();
    text->Update(false);
    CRect rect;
    text->GetScreenRect(&rect);
    rect.NormalizeRect();
    CTextObj::InflateToMinimum(&rect, rect);
    text->BeginTextEdit(this, &text->m_text, rect);
    PaintPending();
}
