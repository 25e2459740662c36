#pragma once
// File and folder look-ups of the application shell.
#include "platform/CString.h"

// Makes folder the current directory and looks for a file called name (case
// folded for A-Z) there and then, depth first, in its sub-folders whose names
// hold no '.'. True with foundPath the file's full path when found. The
// current directory is left at the last folder visited, as callers expect.
bool FindFileInFolderTree(const CString& folder, const CString& name, CString& foundPath);
