#pragma once
// Replacing a phrase in the text objects of every drawing file of a folder
// tree, or re-wrapping their texts to their boxes. Drawings open in the
// program are left alone (their unsaved state is the user's) and listed; a
// file is rewritten only when a text of it changed, through a file beside
// it that then takes its place, so a file that cannot be read or written
// keeps what it held.
#include "core/FolderTree.h"
#include "platform/CString.h"

class CKorvalineDoc;

struct FolderReplaceResult {
    int replacements = 0;  // in the files rewritten (re-wrapping: the files re-wrapped)
    int files = 0;         // the files rewritten
    CStringArray leftOpen; // drawings open in the program, not touched
    CStringArray failed;   // drawings that could not be read or written
};

FolderReplaceResult ReplaceInFolderDrawings(const CString& folder, const CString& phrase,
                                            const CString& replacement, const FolderStatus& status);
// The drawings of the tree with a text holding phrase get their texts
// re-wrapped, measured as the active drawing's view measures; nothing
// without an active drawing shown in a view.
FolderReplaceResult RewrapInFolderDrawings(const CString& folder, const CString& phrase, const FolderStatus& status);

// Every text (kind kText) of doc longer than 10 characters wrapped again to
// the width of its box, measured at the screen's resolution; how many
// changed (each then repainted). Nothing (0) for a drawing without a view.
int RewrapTexts(CKorvalineDoc* doc);
