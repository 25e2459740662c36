#pragma once
// Searches through a folder tree by full paths: a file by name, a text in
// every file, the drawing files. Sub-folders whose name holds a '.' are not
// entered, links are not followed, and entries are visited in the order of
// their names. The current directory is never used or changed.
#include <functional>

#include "platform/CString.h"

class CListBox;

// Shows the path being visited; may be empty.
using FolderStatus = std::function<void(const CString& path)>;

// A file of folder (not a sub-folder) whose name equals name without regard
// to the case of A-Z ends the search with its full path in foundPath;
// otherwise the sub-folders are searched, depth first, the first hit winning.
bool FindFileInFolderTree(const CString& folder, const CString& name, CString& foundPath);
// The folder of the first file of the application folder tree whose name
// matches pattern ('*' any run of characters, '?' any one; A-Z without
// regard to case). False when nothing matches.
bool FindFileRoot(const CString& pattern, CString& folder);
// name, trimmed, searched from the application folder and loaded with
// LoadDocumentText; a name that is not a plain file name, not found or not
// readable shows message 30 with the name and answers false.
bool LoadTextFileFromAppTree(const CString& name, CString& text);

// Counts text in every file of the tree: text files (txt, rtf, htm, pdf,
// doc) as text, drawings as raw bytes, other files skipped; the names of the
// files not skipped are counted too. A file with a positive count adds its
// path to results and, when its content counts, a row " times = (names,
// content)". Returns the total; lastPath is the last path visited.
int CountTextInFolderTree(const CString& folder, const CString& text, CString& lastPath, CListBox* results,
                          const FolderStatus& status);
// Every drawing file of the tree below folder, entering only sub-folders
// whose full path contains key: its path goes to the list and the status.
// Returns the number found.
int CollectInFolderTree(const CString& folder, const CString& key, CString& lastPath, CListBox* list,
                        const FolderStatus& status);
