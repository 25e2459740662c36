#pragma once
// Reading numbers, number lists and name = value texts out of texts.
//
// Integers are read as atoi reads them (leading blanks skipped, reading stops
// at the first character that does not fit, 0 when nothing fits), except that
// a value beyond the int range is clamped to it; doubles likewise as atof
// reads them, always with '.' as the decimal point.
#include "core/NamedVar.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

// The integer between the first '(' and the next ')'; 0 when there is none.
int ParseParenInt(const CString& text);
// The last word of text read as an integer into value; rest = the text before
// the delimiter that stands before the word. False when there is no word.
bool SplitTrailingInt(const CString& text, CString& rest, int& value);
// Adds delta to the number that ends text ("Pnt 9" + 1 gives "Pnt 10"); false
// and no change when there is no word.
bool IncrementTrailingNumber(CString& text, int delta);
// Reads count numbers from the end backwards, the last one into out[count - 1];
// a number right after '-' is negated. False as soon as a number is missing
// (out[] then holds the numbers read so far).
bool ParseTrailingInts(const CString& text, int out[], int count);
// Every word of text as an integer into out[0], out[1], ..., at most capacity
// of them. False when the text has more words than fit (the first capacity
// are written); true otherwise.
bool ParseInts(const CString& text, int out[], int capacity);
// Every word appended as an integer; always true.
bool ParseIntList(const CString& text, CVec<int>& out);
// The comma-separated pieces that contain '.' and read as a number are
// appended; returns how many were appended.
int ParseDoubleList(const CString& text, CVec<double>& out);
// "name = number": name becomes the text through the '=' (unchanged when the
// text has none) and value the number part without its leading blanks; true
// when that part is numeric (IsNumericText).
bool ParseNameNumber(const CString& text, CString& name, CString& value);
// An interval bound from its text: a numeric text gives the double value and
// an empty name; any other text, trimmed, becomes the name (the value is
// kept). False only when nothing is left after trimming a non-numeric text.
bool SetBoundFromText(CVar<CVnt>& bound, const CString& text);
// Every comma-separated item of list, trimmed at both ends, occurs in text.
// True for an empty list.
bool ContainsAllItems(const CString& text, const CString& list);
