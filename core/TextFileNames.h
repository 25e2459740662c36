#pragma once
// File names derived from a drawing's file name, and drawing file names found
// in help and web texts.
#include "platform/CString.h"

// suffix = "a_b"; name = base_suffix.ext, base and ext the text of file before
// and after its first '.' (base = file when it has no '.').
void MakeTileFileName(const CString& file, CString& name, int a, int b, CString& suffix);
// stem = "pic_n"; name = base_n.ext, base the text of file before its first '.'.
void MakePictureFileName(const CString& file, CString& name, int n, CString& stem, const CString& ext);
// The next "name.kvl" at or after pos: the word before the extension back to
// a blank or line feed, leading characters that are neither letters (Latin or
// Greek), digits nor '_' removed. pos becomes the index after that blank or line feed (0 at
// the start of the text), end the index of the extension's last character.
bool FindDrawingFileNameInText(const CString& text, CString& name, int& pos, int& end);
