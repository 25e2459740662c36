#pragma once
// The messages that go with failed file access, and the question about
// unsaved changes.
#include "platform/CString.h"

// "************** Error in opening file:" with name, and the folder searched:
// the folder part of name, or the application folder for a bare name.
void ShowOpenFileError(const CString& name);
// The same with the folder given.
void ShowOpenFileErrorIn(const CString& name, const CString& folder);
// A file searched for by name in folder and its sub-folders was not found.
void ShowSearchFileError(const CString& folder, const CString& name);
// Text 10 with the title (its modified mark removed) in a Yes/No/Cancel box;
// IDYES, IDNO or IDCANCEL.
int AskSaveChanges(const CString& title);
