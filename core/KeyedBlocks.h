#pragma once
// Keyed blocks of lines in the preference files: a block is opened by a
// line holding its start key and closed by a line holding its end key. Lines
// of fewer than 4 characters end the data for the block readers and are not
// counted as key lines.
#include "platform/CString.h"

class CTextFile;

// Opens name (a plain file name) in the preferences folder for reading and
// writing, made when missing with create. Failure: "Preferences ...file not
// found:\n" with the path, false.
bool OpenPreferencesFile(CTextFile& file, const CString& name, bool create);
// The lines of at least 4 characters that hold key, from the start.
int CountLinesContaining(CTextFile& file, const CString& key);
// Joins the lines from the current position, without separators, up to a
// line holding endKey (read, not joined); the number of lines joined. A
// short line before it gives -1 and leaves out as it was.
int ReadLinesUntil(CTextFile& file, const CString& endKey, CString& out);
// From the start, the index-th key line (from 0) opens the block, read with
// ReadLinesUntil. -1 when no line holds startKey, 1 when fewer than index + 1
// do (out unchanged).
int ReadNthBlock(CTextFile& file, const CString& startKey, const CString& endKey, CString& out, int index);
// Removes the index-th block (its start-key line up to and including its
// end-key line, or up to the next start-key line when that comes first). The kept lines are written whole to "KVL_temp.dat" in the
// preferences folder, which then takes the file's place by a rename, so an
// interrupted removal leaves the old file or the new one, never a part of
// either; the file is open again afterwards. False, with the file
// unchanged, when the temporary file cannot be written or renamed.
bool RemoveNthBlock(CTextFile& file, const CString& startKey, const CString& endKey, int index);
