#pragma once
// What the command-line bar's names and colours modes do to the selected
// object of the active drawing.
#include "platform/CString.h"
#include "platform/Types.h"

// Names mode: the single selected object takes the text by its kind (a
// transformation as its name and label, a point as its label text, a text
// as its own, a polygon or line as the labels of its vertices, with Ctrl of
// its sides). Nothing selected, several selected, a point that already has
// its label text, or an object that takes no text: message 1079. The texts
// of lists and controls and motor labels answer "not available" until
// their objects come.
void NameSelectedObjectFromCommandBar(const CString& text);
// Colours mode: the single selected object takes the colour as its outline,
// with Ctrl as its fill; with Shift too the colour becomes the one of new
// shapes (outline or fill turned on). Nothing without a single selection.
void ColourSelectedObjectFromCommandBar(COLORREF colour);
