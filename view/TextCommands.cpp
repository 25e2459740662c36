/*
 * Makes and changes text objects on behalf of the drawing view: typed characters, the logo and
 * title of a sheet, and pasted text. The paths that create objects run alike: they find the
 * document and view, activate the sheet, convert between device and world coordinates, create the
 * objects and end with PaintPending. BindViewTextServices hands typing, the text keys and pasting
 * to the view and the clipboard as callbacks, so it has to run before those can reach this code.
 */
#include "view/TextCommands.h"

#include <algorithm>
#include <cstdlib>

#include "core/KindIds.h"
#include "core/TaggedText.h"
#include "core/Tolerance.h"
#include "core/CmplxPointArrays.h"
#include "document/DocClipboard.h"
#include "document/KorvalineDoc.h"
#include "figures/FrameCoords.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Picking.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "textobjects/MyList.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"
#include "view/InPlaceTextEdit.h"
#include "view/KorvalineView.h"
#include "view/ViewKeyServices.h"

namespace {

// The size of the logo text of the sheet's frame.
constexpr int kLogoTextSize = 10;
constexpr int kPastedTextBox = 150;

// The shown object under p but the sheet's axes, and the part hit. A text
// being typed goes on growing, even over the point it labels; anything else
// is taken in the pick's order, points before curves.
CMyObj* ObjectUnderTyping(CKorvalineDoc* doc, const Ccmplx& p, int* part)
{
    CMyObjList visible;
    doc->CollectVisibleObjects(&visible);
    // The axes are taken out first, so that typing on an axis starts a free text and not a label
    // of the axis.
    if (CMyObj* axes = doc->GetSheetAxes())
        RemoveObject(visible, axes);
    // Texts are tried first, from the end of the list, so the last listed text under the cursor
    // wins. Only when none is hit does the general pick decide.
    for (POSITION pos = visible.GetTailPosition(); pos != nullptr;) {
        CMyObj* obj = visible.GetPrev(pos);
        if (obj->m_kind == kText && obj->HitTest(p, s_pixelTolerance) >= 0) {
            *part = 0;
            return obj;
        }
    }
    return HitTestWithPart(visible, part, p, s_pixelTolerance);
}

// The new text becomes the label of obj at the part the cursor hit: a vertex
// (or the point itself) or a side.
void BindTypedLabel(CMyObj* obj, int part, CTextObj* text, const Ccmplx& p)
{
    int segment = 0;
    int component = 0;
    // Called for the component nearest to p, which both branches pass on; the distance itself is
    // not used.
    obj->DistanceToOutline(p, &segment, &component);
    double t = 0;
    double s = 0;
    // A part below 1 names a vertex by its size: -3 is vertex 3, and 0 becomes vertex 1. A point
    // takes this way whatever its part.
    if (obj->m_kind == kPoint || part < 1) {
        const int vertex = std::max(1, std::abs(part));
        VertexOffsets(obj, vertex, text->m_a, &t, &s, component);
        BindTextLabel(obj, text, kLabelAtVertex, vertex, t, s, component);
    } else {
        // Sides count from 1 in part but from 0 here: part 2 asks for side 1, while the binding
        // below still gets 2.
        SideParameterOfPoint(text, obj, part - 1, &t, &s, component);
        BindTextLabel(obj, text, kLabelAlongSide, part, t, s, component);
    }
}

CTextObj* AsTextObject(CMyObj* obj) { return dynamic_cast<CTextObj*>(obj); }

// Null until the shell binds it; restriction texts are ignored until then.
ToolRestrictionApplier s_toolRestrictionApplier = nullptr;

} // namespace

void SetToolRestrictionApplier(ToolRestrictionApplier applier) { s_toolRestrictionApplier = applier; }

void ApplyToolRestrictionText(const CString& text)
{
    if (s_toolRestrictionApplier != nullptr)
        s_toolRestrictionApplier(text);
}

bool TypeTextAtCursor(CKorvalineView* view, const CString& typed)
{
    CKorvalineDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
    CPoint logical;
    if (doc == nullptr || !view->GetCursorLogicalPoint(&logical))
        return false;
    doc->ActivateSheet();
    const Ccmplx p = DeviceToWorld(logical.x, logical.y);
    int part = 0;
    CMyObj* hit = ObjectUnderTyping(doc, p, &part);
    bool changed = false;
    // A hit text is extended in place and keeps its binding. Anything else, or nothing under the
    // cursor, leads to a new text.
    if (hit != nullptr && hit->m_kind == kText) {
        if (CTextObj* text = AsTextObject(hit)) {
            text->AppendTypedText(view, typed);
            text->Update(false);
            changed = true;
        }
    } else {
        doc->DeselectAll();
        CTextObj* text = CreateTextObject(view, typed, 0, logical, TRUE);
        // The text must exist before it can be bound, since the label's offsets are measured from
        // its position. With nothing hit it stays free.
        if (text != nullptr && hit != nullptr)
            BindTypedLabel(hit, part, text, p);
        changed = text != nullptr;
    }
    view->PaintPending();
    return changed;
}

void EditTextInPlace(CKorvalineView* view, CTextObj* text)
{
    if (view == nullptr || text == nullptr)
        return;
    CRect rect;
    text->GetScreenRect(&rect);
    // The corners are put in order before the box is widened to the least size.
    rect.NormalizeRect();
    CTextObj::InflateToMinimum(&rect, rect);
    // The editor gets the address of the text's own string, not a copy.
    text->BeginTextEdit(view, &text->m_text, rect);
}

void CreateLogoAndFrame(CKorvalineView* view)
{
    CKorvalineDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
    if (doc == nullptr)
        return;
    doc->ActivateSheet();
    const Ccmplx p1 = s_worldCorner1 + DeviceSizeToWorld(45, 45);
    const Ccmplx p2 = s_worldCorner2 + DeviceSizeToWorld(-30, -30);
    // The corners go round the rectangle from p1, so that neighbours in the array share an edge.
    const Ccmplx frame[4] = {p1, Ccmplx(p2.x, p1.y), p2, Ccmplx(p1.x, p2.y)};
    CPoint logoAt = WorldToDevicePoint(p2);
    // With p2 at device point (770, 570) the logo goes to (620, 572) and the title to (45, 572),
    // level with it and under the frame's left edge.
    logoAt.Offset(-150, 2);
    CreateTextObject(view, LoadResString(kLogoText), kLogoTextSize, logoAt, TRUE);
    CreateTextObject(view, WithoutModifiedMark(doc->GetTitle()), kLogoTextSize, CPoint(45, logoAt.y), TRUE);
    CreateShapeWithPoints(kScreenRect, frame, 4);
    const Ccmplx lowerEdge[2] = {p2, Ccmplx(p1.x, p2.y)};
    CreateShapeWithPoints(kSegment, lowerEdge, 2);
    doc->SetModifiedFlag(TRUE);
    view->PaintPending();
}

void PasteTextObject(CKorvalineDoc& doc, const CString& text)
{
    CKorvalineView* view = doc.GetFirstView();
    if (view == nullptr)
        return;
    doc.ActivateSheet();
    CString lines = text;
    // Each CR LF pair becomes a single line feed before the remaining breaks are normalized.
    lines.Replace(CString("\r\n"), CString("\n"));
    NormalizeLineBreaks(lines);
    const CPoint origin = WorldToDevicePoint(Ccmplx(0, 0));
    CreateTextInRect(view, lines, 0,
                     CRect(origin.x, origin.y, origin.x + kPastedTextBox, origin.y + kPastedTextBox));
    view->PaintPending();
}

void BindViewTextServices()
{
    BindInPlaceTextEditor();

    // The bound set is read, changed and stored whole, so services that are not assigned here keep
    // their binding. The clipboard hooks below are treated the same way.
    ViewKeyServices keys = GetViewKeyServices();
    keys.typeChar = [](CKorvalineView* view, UINT ch, UINT /*flags*/) {
        return TypeTextAtCursor(view, CString(static_cast<char>(ch)));
    };
    // These callbacks may be given an object of another class; the cast then yields null and the
    // key does nothing.
    keys.toggleBold = [](CMyObj* obj) {
        if (CTextObj* text = AsTextObject(obj))
            text->ToggleBold();
    };
    keys.textStyleKey = [](CMyObj* obj, UINT key) {
        if (CTextObj* text = AsTextObject(obj))
            text->OnArrowKey(key);
    };
    keys.listArrow = [](CMyObj* obj, UINT key) {
        if (auto* list = dynamic_cast<CMyList*>(obj))
            OnListArrowKey(nullptr, list, key);
    };
    // Enter on a free "name = number" text: the view deletes the text.
    keys.convertTextToVariable = [](CKorvalineDoc*, CMyObj* obj) {
        auto* text = dynamic_cast<CTextObj*>(obj);
        return text != nullptr && ConvertTextToConstant(text, false) != nullptr;
    };
    SetViewKeyServices(keys);

    ClipboardObjectHooks clipboard = GetClipboardObjectHooks();
    clipboard.pasteText = &PasteTextObject;
    SetClipboardObjectHooks(clipboard);
}
