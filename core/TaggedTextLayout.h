#pragma once
// Measuring tagged text with its tags left out, breaking it into lines that
// fit a box, and splitting it into runs at raised and lowered baselines.
// Extents come from the device context with the font the caller selected;
// a tag counts as invisible by taking off the extent of its own characters.
#include "core/Vec.h"
#include "platform/CString.h"
#include "platform/DC.h"
#include "platform/Rect.h"

struct MarkupTag {
    const char* text; // what is matched (letter case ignored)
    int length;       // the characters the tag occupies in a text
};

// The tags the measuring recognises, searched in order; "<font " stands for
// a whole 22-character colour tag.
constexpr int kMarkupTagCount = 19;
extern const MarkupTag s_markupTags[kMarkupTagCount];

// Pixels kept free at the right of a line.
constexpr int s_wrapMargin = 8;

// The length of the first table tag that begins at pos; 0 when none.
int MarkupTagLengthAt(const CString& text, int pos);
// With count >= 3: size.cx = the summed extents of the tags that begin among
// the first count characters of line. With count < 3, size is not touched.
void TagsExtent(const CDC& dc, const CString& line, int count, SIZE& size);
// True when the visible extent of line leaves s_wrapMargin of width free.
bool FitsWidth(const CDC& dc, int width, const CString& line);
// Breaks text into lines that fit the box's width; a line broken inside ends
// with "\r\n". Returns the number of lines added; 0 for a box narrower than
// "WWWW".
int WrapTextToWidth(const CDC& dc, const CRect& box, const CString& text, CStringArray& lines);
// The next line from pos: len its length; true when it was broken inside.
bool NextWrappedLine(const CDC& dc, int width, const CString& text, int& pos, int& len);
// Grows a line from pos until it is full, then ends it after its last blank
// or through a line break that follows; true unless the line ends with '\n'
// or reaches the end of the text.
bool BreakLineToWidth(const CDC& dc, const CString& text, int width, int& pos, int& len);
// Where a full line taken from text at pos may end: back characters are
// given back (negative: taken on). False when the line stays as it is.
bool FindLineBreak(const CString& text, const CString& line, int& pos, int& back);
// Runs of plain text with their script level: 0 ordinary, -1 in <sub>, +1 in
// <sup>. Runs are not nested.
void SplitScriptRuns(const CString& text, CStringArray& runs, CVec<int>& levels);
