#pragma once
// Whole files read and written in one call; nothing stays open afterwards.
// Every failure is reported by the file messages and answered with false.
#include "platform/CString.h"

class CListBox;

// Files larger than this are refused as text.
constexpr long long kMaxTextFileBytes = 64LL * 1024 * 1024;

// All bytes of the file; the text ends at the first zero byte.
bool ReadTextFile(const CString& path, CString& out);
// By the ending of path: "txt" as ReadTextFile, "rtf" the plain text of the
// rich text (a file that is not rich text is taken as plain text); any other
// ending answers false without a message.
bool LoadDocumentText(const CString& path, CString& out);
// Every line of the text file, in order, without its line break.
bool ReadLinesIntoArray(const CString& path, CStringArray& lines);
// Creates or truncates the file and writes the bytes of text. The text goes
// to a file beside it first, which then takes the file's place, so a failed
// write leaves the old file whole.
bool WriteTextFile(const CString& path, const CString& text);
// Each row's text followed by "\n".
bool WriteListBoxToFile(const CListBox& box, const CString& path);
