#pragma once
// The save-file dialog of the EPS export: default extension "eps", the
// suggested name, the filter of text 26, and confirmation before replacing
// a file.
#include "platform/CString.h"

// Asks for the file; folder empty starts where the dialog likes. False on
// Cancel; path := the chosen full path.
using EpsFileChooser = bool (*)(const CString& suggestedName, const CString& folder, CString& path);
bool RunEpsFileDialog(const CString& suggestedName, const CString& folder, CString& path);

// Tests answer the dialog themselves; null restores the dialog.
void SetEpsFileChooser(EpsFileChooser chooser);
EpsFileChooser GetEpsFileChooser();
