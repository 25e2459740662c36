#pragma once
// Path strings of the system's own files: the parts of a path, the file type
// by its extension, and the conversion to and from the file system's paths
// (UTF-8 with '/'; stored paths may hold backslashes).
#include <filesystem>

#include "platform/CString.h"

std::filesystem::path ToFileSystemPath(const CString& path);
CString FromFileSystemPath(const std::filesystem::path& path);

// The text before the last separator ('/' or '\'); empty without one.
CString GetFolderPart(const CString& path);
// The text after the last separator; the whole path without one.
CString GetFileNamePart(const CString& path);
// path without its last four characters (a three-letter extension and its
// dot); empty when path is shorter.
CString DropExtension(const CString& path);
// The file name part without its last four characters.
CString GetFileTitlePart(const CString& path);
// The last three characters of path in lower case; the whole path when it
// is shorter.
CString FileEnding(const CString& path);
// A title holding " *" (the modified mark) loses its last two characters.
void StripModifiedFlag(CString& title);

// The file type by the text after the last '.', compared without regard to
// case: 1 txt, 2 rtf, 3 kvl, 4 bmp, 5 emf, 6 htm or html, 7 pdf, 8 doc, 9 bat,
// 10 chm; 0 for no '.' or any other extension.
int GetFileTypeCode(const CString& path);

// A name that stands for a file of a folder tree by itself: not empty, no
// separator, no "..", no drive or absolute path.
bool IsPlainFileName(const CString& name);
