#pragma once
// The active drawing document and view. Each accessor shows a message and
// answers null (or false) when nothing is active. The main frame sets the
// active document when a drawing's window is activated.
#include "platform/Document.h"

class CKorvalineDoc;
class CMyObj;

void SetActiveDrawingDoc(CKorvalineDoc* doc);
// None: message 804 and null.
CKorvalineDoc* GetActiveDrawingDoc();
// The same without a message.
CKorvalineDoc* FindActiveDrawingDoc();
// drawing: the active drawing document's first view; otherwise the active
// program document's editor view. None: message 805 and null.
CView* GetActiveView(bool drawing);
// obj is in the active drawing document's object list; no document:
// message 804 and false.
bool ActiveDocContains(const CMyObj* obj);
// Draws obj at once into the active drawing view; none: message 805 and
// nothing drawn.
void DrawObjectInActiveView(CMyObj* obj);
