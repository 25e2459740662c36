#pragma once
// What the drawing view does with texts: typing over the drawing, the logo
// and frame of a sheet, a text pasted from another program, and the
// view's text keys and services bound at start-up.
#include "platform/CString.h"

class CKorvalineDoc;
class CKorvalineView;
class CTextObj;

// typed joins the text under the mouse cursor, or becomes a new text there;
// over another object the new text becomes its label at the vertex or side
// under the cursor. Nothing while the cursor is outside the view. Whether
// the drawing changed.
bool TypeTextAtCursor(CKorvalineView* view, const CString& typed);
// The text's own string opens in the in-place editor over its box, widened
// to the editor's least size, all of it selected and the keys going to it.
void EditTextInPlace(CKorvalineView* view, CTextObj* text);
// A frame 45 pixels inside the sheet's top-left and 30 inside its
// bottom-right, its lower edge a segment, with the logo text and the
// drawing's title on the line below it.
void CreateLogoAndFrame(CKorvalineView* view);
// The text becomes a text of the document's first view in the 150 x 150
// pixel box at the world origin.
void PasteTextObject(CKorvalineDoc& doc, const CString& text);

// Ctrl with a double click on a text: its tool-restriction lines, when it
// has them, restrict the tools the user may choose. The shell binds it.
using ToolRestrictionApplier = void (*)(const CString& text);
void SetToolRestrictionApplier(ToolRestrictionApplier applier);
void ApplyToolRestrictionText(const CString& text);

// The view's typing, its text keys, the pasting of texts and the in-place
// editor.
void BindViewTextServices();
