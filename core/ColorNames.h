#pragma once
// Colours as texts: six hexadecimal digits RRGGBB (written in upper case, read
// in either case) or a colour name of the markup colour table, the 147 named
// colours of HTML and CSS. The high byte of a COLORREF is ignored throughout.
#include "platform/CString.h"
#include "platform/Types.h"

struct NamedColor {
    const char* name; // lower case
    COLORREF color;
};

// The colour-name table in alphabetical order. Where names share a colour
// (aqua and cyan, gray and grey, ...) the first in this order is the colour's
// name.
extern const NamedColor s_namedColors[];
extern const int s_namedColorCount;

// The colour of a name, letter case of A-Z ignored; false for a name the
// table does not have.
bool FindNamedColor(const CString& name, COLORREF& color);
// The table's name of the colour; null when it has none.
const char* FindColorName(COLORREF color);

// Two upper-case hexadecimal digits of v (0..255).
void HexByteText(int v, CString& out);
// The value of a hexadecimal digit; -1 for any other character.
int HexDigitValue(char ch);
// RRGGBB of c.
void ColorToHex(COLORREF c, CString& out);
// The colour of the first six characters of hex, digits 0-9, A-F or a-f; a
// missing or other character counts as 0.
void ParseHexColor(const CString& hex, COLORREF* out);
// hex = name when name is six hexadecimal digits, else RRGGBB of the named
// colour; false, hex unchanged, for an unknown name.
bool NameToHexColor(const CString& name, CString& hex);
// The colour of six hexadecimal digits or of a colour name; false, out
// unchanged, for any other text.
bool ParseColourText(const CString& text, COLORREF* out);
// The colour's name when the table has one, else its RRGGBB.
void ColorToName(COLORREF c, CString& out);
// Equal red, green and blue.
bool SameRgb(const COLORREF& a, const COLORREF& b);
