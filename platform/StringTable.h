#pragma once
// The string table compiled into the program: parsing its text form and
// filling string-table texts with string arguments.
#include <map>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

// Lines "id<TAB>text" in UTF-8; blank lines and lines starting with '#' are
// skipped, as are lines without a tab or with an id that is not a number.
// Escapes in texts: \n line feed, \r carriage return, \t tab, \\ backslash (any other backslash
// stays as it is). Texts are converted to Windows-1253. When an id appears
// twice the first text is kept.
std::map<UINT, CString> ParseStringTable(std::string_view utf8);

// printf-style filling of a table text with string arguments only: %s (with
// optional '-' flag, width and precision) takes the next argument, %% gives
// '%'. Missing arguments count as empty; any other conversion is copied as it
// stands, so a text with a stray %d cannot read past the arguments.
CString FormatWithStrings(const CString& format, const std::vector<const char*>& args);
