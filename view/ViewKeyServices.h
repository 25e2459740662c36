#pragma once
// What the keyboard commands of the drawing view ask of the objects and
// dialogs that sit above the view: typing into texts,
// the list, formula, text and motor steps, the conversions of a text, the
// dialogs of the function keys. The owners bind them at start-up (typing and
// the text keys by the view's text services).
//
// An unbound entry does nothing and answers false.
#include "platform/CString.h"
#include "platform/Types.h"

class CKorvalineDoc;
class CKorvalineView;
class CMyObj;

struct ViewKeyServices {
    // The character (Windows-1253) joins the text under the mouse cursor of
    // view, or starts a new text there; whether the drawing changed.
    bool (*typeChar)(CKorvalineView* view, UINT ch, UINT flags) = nullptr;
    // F6 with B: the text's bold flag toggled and the text redrawn.
    void (*toggleBold)(CMyObj* text) = nullptr;
    // The arrow steps of a list object and of a formula's and a text's style
    // (with F6 held).
    void (*listArrow)(CMyObj* list, UINT key) = nullptr;
    void (*formulaStyleKey)(CMyObj* formula, UINT key) = nullptr;
    void (*textStyleKey)(CMyObj* text, UINT key) = nullptr;
    // Enter on a list, a motor, a zoom clip or a free text (true when the
    // text became a formula or a variable, and so may go).
    void (*listEnter)(CMyObj* list) = nullptr;
    void (*motorReset)(CMyObj* motor) = nullptr;
    void (*addZoomRect)(CMyObj* clip) = nullptr;
    bool (*convertTextToFormula)(CKorvalineDoc* doc, CMyObj* text) = nullptr;
    bool (*convertTextToVariable)(CKorvalineDoc* doc, CMyObj* text) = nullptr;
    // A motor's label: its point size and its text.
    UINT* (*motorLabelSize)(CMyObj* motor) = nullptr;
    void (*motorSetLabel)(CMyObj* motor, const CString& text) = nullptr;
    // Enter on an arrow: its data dialog (the object data dialog, which the
    // context menus may open through this entry as well).
    void (*showObjectData)(CMyObj* obj) = nullptr;
    // F5: the object's program as a new program document.
    void (*openProgramCopy)(CMyObj* obj) = nullptr;
    // F11 and F12: the next or previous sheet.
    void (*changeSheetByKey)(CKorvalineDoc* doc, UINT key) = nullptr;
    // Home, Ctrl and Shift with F11 or F12: the three header texts in a
    // dialog; true with OK, the texts then changed.
    bool (*editDocumentTexts)(CString& version, CString& format, CString& data) = nullptr;
};

void SetViewKeyServices(const ViewKeyServices& services);
const ViewKeyServices& GetViewKeyServices();
