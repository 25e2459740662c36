#pragma once
// The texts of numbers, points, tagged values and measure units that the
// information panes, dialogs, exports and generated programs show.
#include "core/Cmplx.h"
#include "core/Vnt.h"
#include "platform/CString.h"

// out = "x, y" with decimals digits after the point.
void FormatPointCoords(const Ccmplx& p, CString& out, int decimals);
// out = " %.*f".
void FormatReal(const double& x, CString& out, int decimals);
// out = " " followed by v with that many decimals: the text of list values.
void FormatNumberSpaced(const double& v, CString& out, int decimals);
// out = " %d  ".
void FormatIntCell(int v, CString& out);
// out[0] the type word, out[1] the value of an int ("int"), a double
// ("double", 6 decimals), a point ("point", 10 decimals) or an object
// ("shape", its payload word); other types leave both texts unchanged.
void TypeAndValueText(const CVnt& v, CString out[2]);
// The unit label of a measure of the given construction kind: the sheet's
// length unit (inches when s_unitFactor is below 2.54, else centimetres) for
// lengths, the same with a superscript two for areas, degrees or radians for
// angles, empty for any other kind.
void GetUnitText(CString& out, int kind, bool degrees);
// Appends "_day_month_year_hour_minute_second" of the current local time.
void AppendTimeStamp(CString& s);

// The keyboard layout in use is Greek.
bool IsGreekKeyboard();
