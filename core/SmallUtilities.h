#pragma once
// Small helpers shared by the dialogs, the view, the document explorer, the
// program language and the construction kinds: colour components, number
// texts, the rounding of scaled pixel sizes, random values and identifiers,
// list-box dumps, map look-ups, the parallel test of triples, and the world
// transforms that draw rotated text.
//
// The list-box dumps work on any list box that offers
// int AddString(const CString&) and SetItemData(int index, data).
#include "core/Cmplx.h"
#include "core/ListRows.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/KeyState.h"

class CDC;

// --- Colours (COLORREF 0x00BBGGRR) ------------------------------------------

int GetRed(COLORREF colour);
int GetGreen(COLORREF colour);
int GetBlue(COLORREF colour);
// index 0 red, 1 green, 2 blue takes the low byte of value; the other two
// components are kept and bits 24-31 become 0.
void SetColorComponent(COLORREF* colour, int index, int value);
// The first six characters as the hexadecimal pairs red, green, blue. Lower
// case digits are read as upper case; any other character, and the missing
// characters of a shorter text, count as 0.
void ParseHexColorParts(const char* text, int out[3]);

// --- Numbers and text -----------------------------------------------------------

// out = "%.*f" of value.
void FormatFixed(const double& value, CString& out, int decimals);
// A double from the start of text; false (out unchanged) when none can be read.
bool ParseDouble(const char* text, double& out);
// The leading integer of text as atoi reads it (0 when there is none),
// saturated to the int range; also returned.
int ParseInt(const char* text, int& out);
// n f rounded half away from zero by its first decimal digit.
int RoundScaled(int n, const double& f);

// --- Held keys -----------------------------------------------------------------
// Whether the key of a virtual-key code is held at this moment; the view's
// IsKeyHeld answers it.
using KeyHeldQuery = bool (*)(int virtualKey);

// F1 is 112; Fn is 111 + n.
constexpr int FunctionKeyCode(int n) { return 111 + n; }

// Multiplies step by the factor of the first row that holds: F2 .. F5
// without Ctrl 1e-3 .. 1e-6; with Ctrl F2 10, F3 100, F5 1000, F7 10000;
// Ctrl without Shift 0.01; Shift without Ctrl 0.1; else 1.
void ScaleStepByKeys(double& step, KeyHeldQuery held);

// out = values[0], replaced by values[i] while F(i + 1) is held, i = 1 ..
// count - 1: the highest held key among F2 .. F10 wins. Returns count - 1,
// or 0 when count < 2 (out untouched when count < 1). At most 10 values count.
template <class T>
int ChooseByFunctionKey(KeyHeldQuery held, T& out, const T* values, int count)
{
    if (count < 1)
        return 0;
    const int usable = count < 10 ? count : 10;
    out = values[0];
    for (int i = 1; i < usable; ++i) {
        if (held(FunctionKeyCode(i + 1)))
            out = values[i];
    }
    return count < 2 ? 0 : count - 1;
}

template <class... Ints>
int ChooseIntByFunctionKey(KeyHeldQuery held, int& out, int count, Ints... values)
{
    const int list[] = {static_cast<int>(values)...};
    const int n = static_cast<int>(sizeof...(Ints));
    return ChooseByFunctionKey(held, out, list, count < n ? count : n);
}

template <class... Vnts>
int ChooseVntByFunctionKey(KeyHeldQuery held, CVnt& out, int count, const Vnts&... values)
{
    const CVnt list[] = {CVnt(values)...};
    const int n = static_cast<int>(sizeof...(Vnts));
    return ChooseByFunctionKey(held, out, list, count < n ? count : n);
}

// F2 .. F10 give 2 .. 10 (the highest held wins), no key the default.
void PickCountByFunctionKey(KeyHeldQuery held, int& out, int defaultCount);

// --- Random values (the program's 15-bit generator) ------------------------------

// out = lo + (hi - lo) rand / 32767.
void RandomInRange(const double& lo, const double& hi, double& out);
// Appends letters random lower-case letters, then digits random digits.
void AppendRandomId(int letters, int digits, CString& s);

// --- Look-ups ---------------------------------------------------------------------
// The value a map holds for key, or a zero (null) value when the key is absent.

template <class Map>
typename Map::mapped_type LookupById(const Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

template <class Map>
typename Map::mapped_type LookupByPointer(const Map& map, const typename Map::key_type& key)
{
    return LookupById(map, key);
}

// --- Geometry and drawing ----------------------------------------------------------

// Triples of doubles (homogeneous line coefficients, say) whose cross
// product has |x| + |y| + |z| below the tolerance.
bool AreTriplesParallel(const double u[3], const double v[3]);
// The identity world transform, then the graphics mode; returns the mode
// in force before.
int ResetWorldTransform(CDC* dc, int mode);
// The advanced graphics mode with the world transform that turns the drawing
// by angle radians about centre (device coordinates); returns the mode in
// force before.
int SetRotationTransform(CDC* dc, const Ccmplx& centre, const double& angle);

// --- List-box dumps ------------------------------------------------------------------

// " %d - " of i followed by the point with 3 decimals.
CString PointListLine(int i, const Ccmplx& p);
// " %d ->  ( " of i, " %d ," for each int, the last character then ')'.
CString IndexListLine(int i, const CVec<int>& ints);

// One row per value: its type name, ':', its text with 4 decimals.
template <class ListBox>
void ListValuesWithTypes(ListBox& list, const CVec<CVnt>& values)
{
    for (int i = 0; i < values.GetSize(); ++i) {
        CString type, text;
        values[i].ToTypedText(type, text, 4);
        AddListRowString(list, type, ':', text);
    }
}

// One line per element; indexList(element) gives the element's CVec<int>
// (for the explorer's collinear sets, the numbers of the points on a line).
template <class ListBox, class T, class IndexList>
void ListIndexLists(ListBox& list, const CVec<T>& items, IndexList indexList)
{
    for (int i = 0; i < items.GetSize(); ++i)
        list.AddString(IndexListLine(i, indexList(items[i])));
}

template <class ListBox>
void ListPoints(ListBox& list, const CVec<Ccmplx>& points)
{
    for (int i = 0; i < points.GetSize(); ++i)
        list.AddString(PointListLine(i, points[i]));
}
