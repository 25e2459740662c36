#pragma once
// Reading rich text (RTF): the body's text with its fonts, sizes, colours,
// bold, italic, underline and strike-out; tables of fonts and colours are
// read, pictures, headers, fields' instructions and the other destinations
// left out. Any bytes are safe to read: groups nest at most
// kMaxRtfGroupDepth deep, hex and \bin lengths are checked and nothing is
// read past the end. What could be read is kept whatever the status.
#include <string_view>

#include "core/RichText.h"

constexpr int kMaxRtfGroupDepth = 256;

enum class RtfStatus {
    Ok,
    NotRtf,    // does not begin (after white space) with "{\rtf"
    TooDeep,   // groups nested deeper than kMaxRtfGroupDepth
    Truncated, // the text ends inside a group, a hex character or \bin data
    Binary,    // a zero byte outside \bin data
};

RtfStatus ReadRtf(std::string_view rtf, CRichText& out);
