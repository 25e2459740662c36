#pragma once
// A text holding the keyword toolRestriction, double-clicked, restricts the
// tools that may be chosen to those its later lines name; the recent-tools
// dialog above does the restricting and binds it at start-up.
#include "platform/CString.h"

using ToolRestrictionHandler = void (*)(const CStringArray& lines, int first);

void SetToolRestrictionHandler(ToolRestrictionHandler handler);
// The lines from first on name the allowed tools; false while unbound.
bool ApplyToolRestrictionFromText(const CStringArray& lines, int first);
