#pragma once
// The plain text of a rich-text (RTF) document, as a rich-edit control would
// give it: the text of the body in Windows-1253, paragraphs ending in "\r\n",
// tables of fonts, colours, styles, pictures and the other destinations left
// out (core/RtfReader). Damaged input never fails: what can be read is kept.
#include <string_view>

#include "platform/CString.h"

// Whether bytes begin (after white space) with "{\rtf".
bool LooksLikeRtf(std::string_view bytes);
CString RtfToPlainText(std::string_view rtf);
