#pragma once
// Cutting texts at separator characters or separator texts.
#include "platform/CString.h"

// At the first ch: returns the text after it and sets before to the text
// before it (ending with ch when withChar). Without ch: returns an empty text
// and leaves before as it was.
CString SplitAtChar(char ch, const CString& text, CString& before, bool withChar);
// The text after the last ch, starting with ch when withChar; empty without ch.
CString SplitAfterLastChar(char ch, const CString& text, bool withChar);
// False for an empty text. At the first ch: before and after it; without ch:
// before = text, after empty.
bool SplitAtFirstChar(const CString& text, CString& before, CString& after, char ch);
// The same with a separator text; an empty separator is never found.
bool SplitAtSubstring(const CString& text, CString& before, CString& after, const CString& sep);
// False for an empty text or one without a comma. With one comma first = text
// and rest empty; else first = the text before the second comma, rest = the
// text after it.
bool SplitAtSecondComma(const CString& text, CString& first, CString& rest);
// Appends the pieces between separators to out, until the rest is empty (an
// empty last piece is not appended); returns the size of out.
int SplitBySubstring(const CString& text, const CString& sep, CStringArray& out);
