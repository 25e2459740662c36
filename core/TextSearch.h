#pragma once
// Counting, finding and replacing characters and texts. Case-insensitive
// comparisons fold only A-Z to a-z.
#include "platform/CString.h"

// Occurrences of ch.
int CountChar(const CString& text, char ch);
// Occurrences of ch at positions from .. to - 1 (clipped to the text).
int CountCharInRange(const CString& text, char ch, int from, int to);
// Matches of sub, each search restarting step characters after the start of
// the previous match (a step below 1 counts as 1); 0 for an empty sub.
int CountSubstringStep(const CString& text, const CString& sub, int step);
// 0 when word has fewer than 3 characters or text is not longer than word;
// else the case-insensitive matches of word in text, overlapping ones included.
int CountWordNoCase(const CString& text, const CString& word);
// The positions 0 .. len - length(word) of chars at which word matches
// case-insensitively.
int CountMatchesNoCase(const char* chars, int len, const CString& word);
// 0 for n = 0; else the position of the n-th ch, -1 when there are fewer.
int FindNthChar(const CString& text, char ch, int n);
// 0 for n = 0; else the position of the n-th match of sub, each search
// restarting one character after the previous match; -1 when there are fewer.
int FindNthSubstring(const CString& text, const CString& sub, int n);
// The value after the n-th tag word: the word at the n-th match of tag must
// be tag itself; out = the text after the character that ends the word, up to
// the next end character, whose position is returned. -1 when the tag is
// missing, the word differs or no end character follows.
int FindTaggedValue(const CString& text, CString& out, const CString& tag, char end, int n);
// Replaces every from by to, searching on after each inserted text; returns
// the number of replacements (0 for an empty from).
int ReplaceAllText(CString& text, const CString& from, const CString& to);
// Deletes count characters at start and inserts with there.
void ReplaceRange(CString& text, const CString& with, int start, int count);
// With c = FindNthChar(text, a, n) and d = FindNthChar(text, b, m), both
// found: text = its first c + 1 characters (none when c is 0), insert, and
// the text after position d.
void ReplaceBetweenNthChars(CString& text, char a, int n, char b, int m, const CString& insert);
// Steps the character code at pos by +1, or -1 when delta < 0, modulo 256;
// nothing when pos is outside the text.
void StepCharCode(CString& text, int pos, int delta);
// For i = 1, 2, ...: every "#i" becomes values[i - 1]; stops after a pass
// that replaced nothing or after the last value. Returns the count of the
// last pass (1 when values is empty).
int FillNumberedPlaceholders(CString& text, const CStringArray& values);
