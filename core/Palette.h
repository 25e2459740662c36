#pragma once
// The main window's fixed palette of 24 colours: the 16 colours of the HTML
// standard names in their order, then eight further colours.
#include "platform/Types.h"

int GetPaletteColorCount();
// Entry i; black for an index outside the palette.
COLORREF GetPaletteColor(int i);
// The index of c in the palette (the high byte ignored), -1 when absent.
int FindPaletteColor(COLORREF c);
