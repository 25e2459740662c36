#pragma once
// The table of type and declaration keywords, and the readers of two kinds
// of user-typed value: a colour and the tool-restriction form of a text
// object's text.
#include "platform/CString.h"

// The 17 keywords, index from 0; empty until FillKeywordTable runs.
extern CStringArray TypeKeywordTable;
inline constexpr int kToolRestrictionKeyword = 13;
// What separates the lines of a text object's text.
inline constexpr char kTextLineSeparator[] = "<br>\r\n";

// Fills the table once; later calls change nothing.
void FillKeywordTable();
// The index of the first keyword equal to word (letter case counts); -1
// when none, or while the table is empty.
int FindKeyword(const CString& word);

// Reads red, green and blue into values (room for five ints); callers take a
// colour only when the result is above 2.
// - With '#': the first run of letters and digits is six hexadecimal digits
//   (0-9, A-F or a-f), two per component; result 6. A run shorter than six or
//   with another letter among its first six, or no run, gives 0.
// - Without '#' and ',': the first run is a colour name (black when the
//   colour table lacks it); result 5; no run, 0.
// - With ',': each run in turn read as a decimal int into values[0],
//   values[1], ...; at most five are read; result the number read. Other
//   characters only separate, so minus five reads as 5.
int ParseColourValue(const CString& text, int values[5]);

// When the word after the first '\' (one right after '<' is passed over for
// the next) is the keyword "toolRestriction": lines = the pieces of text
// between kTextLineSeparator (an empty last piece is not taken), and the
// result is their number. Otherwise 0 with lines empty.
int ParseToolRestrictionLine(const CString& text, CStringArray& lines);
