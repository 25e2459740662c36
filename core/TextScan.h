#pragma once
// Reading words out of texts: the readers of preference and menu lines, the
// point-label counters and the find dialog walk texts with these.
//
// A word is a maximal run of ASCII letters and digits (the Greek letters of
// the code page do not count); an identifier also admits '_'. Positions are
// 0-based; -1 means none.
#include "platform/CString.h"

// The characters a numeric text is made of.
extern const char s_numericChars[]; // "0123456789 +-.,:\n"

// An ASCII letter or digit.
bool IsAlnumChar(char ch);
// An ASCII letter or digit, or '_'.
bool IsIdentifierChar(char ch);
// Only characters of s_numericChars; an empty text is numeric.
bool IsNumericText(const CString& s);
// The first word of text equals word exactly, letter case included.
bool StartsWithWord(const CString& text, const CString& word);

// From pos, skips what is not a word, then reads the word. True when a word
// was read: pos is then the index after the character that ended it, or the
// length when the text ended with it. False, pos = length, when no word is left.
bool NextAlnumWord(const CString& text, int& pos, CString& word);
// The same with '_' counting as a word character.
bool NextIdentifier(const CString& text, int& pos, CString& word);

// Reads backwards from pos the last word before it, for the numbers at the
// end of labels. The character at index 0 is never part of the word: it is
// taken as a one-character prefix ("A12" gives 12), so a word reaching index 1
// ends the search with pos = 0. Otherwise pos = the index before the
// delimiter that ended the word. False, pos = -1, when no word is found.
bool PrevAlnumWord(const CString& text, int& pos, CString& word);
// As PrevAlnumWord; start also receives the index of the word's first
// character (the delimiter stands at start - 1).
bool PrevAlnumWord(const CString& text, int& pos, CString& word, int& start);

// The word around pos (the run of letters and digits through pos and before
// it); returns the index of its first character.
int WordAtPosition(const CString& text, int pos, CString& word);

// The word after the next '\' at or after pos (a '\' right after '<' is
// passed over for the next one); pos becomes the end of that word.
bool NextBackslashWord(const CString& text, CString& word, int& pos);
