#pragma once
// The Greek display names of the kinds, shown wherever menus, titles, lists
// and dialogs name an object's kind. Not a stored form: files carry kind names.
#include <map>

#include "platform/CString.h"

extern std::map<int, CString> s_kindGreekNames; // id -> display name

// Fills s_kindGreekNames from the display-name table. Running it again
// rebuilds the map to the same contents.
void RegisterKindGreekNames();
// Stores a copy of name as the display name of kind, replacing an earlier one.
void RegisterKindGreekName(int kind, const CString& name);
// out becomes the kind's display name; unchanged for a kind without one.
void GetKindGreekName(int kind, CString& out);
// The same look-up under the name some callers use.
void GetKindGreekName2(int kind, CString& out);
