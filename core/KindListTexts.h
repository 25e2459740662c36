#pragma once
// Texts that name construction kinds: kind-name lists of the tool-restriction
// and menu lines, and the kind and name line of an object.
#include "core/Vec.h"
#include "platform/CString.h"

// Appends the kind id of every word that names a kind; other words are
// skipped. True when out is then not empty.
bool ParseKindList(const CString& text, CVec<int>& out);
// Every word must name a kind: the first that does not is shown in a message
// box (stop icon) and gives false. True when the text has words and the last
// id appended is above 0.
bool ParseKindListStrict(const CString& text, CVec<int>& out);
// out += the kind's Greek name, ' ', name and a line feed.
void AppendKindAndName(int kind, const CString& name, CString& out);
