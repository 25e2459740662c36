#pragma once
// Replacing a phrase in the text objects of every drawing file of a folder
// tree. Drawings open in the program are left alone (their unsaved state is
// the user's) and listed; a file is rewritten only when a text of it
// changed, through a file beside it that then takes its place.
#include "core/FolderTree.h"
#include "platform/CString.h"

struct FolderReplaceResult {
    int replacements = 0;  // in the files rewritten
    int files = 0;         // the files rewritten
    CStringArray leftOpen; // drawings open in the program, not touched
    CStringArray failed;   // drawings that could not be read or written
};

FolderReplaceResult ReplaceInFolderDrawings(const CString& folder, const CString& phrase,
                                            const CString& replacement, const FolderStatus& status);
