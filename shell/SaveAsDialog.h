#pragma once
// The save dialog of the drawing's Save As: the filter of a string-table
// text, a default extension, the suggested name, the folder it starts in,
// and a question before an existing file is replaced.
#include "platform/CString.h"

// False on Cancel; path := the chosen full path.
bool RunSaveAsDialog(const CString& filter, const CString& defaultExtension, const CString& name,
                     const CString& folder, CString& path);
// The save commands of the drawings use this dialog, the documents folder of
// the open commands, the recent files and the JPEG quality setting.
void BindSaveAsServices();
