#pragma once
// The file dialogs of the program's own: one non-native Qt dialog on every
// desktop, owned by the active window (else the main window), the one the
// tests drive. Filters are the string-table form "Name (*.a)|*.a|...||".
#include <QString>

#include "platform/CString.h"

// "Name (*.a)|*.a|Other (*.b)|*.b||" as a Qt dialog filter.
CString ToDialogFilter(const CString& filter);
// The ending that one type of a dialog's filter ("PNG Αρχεία (*.png)")
// gives a name typed without one: "png"; empty when the type names no
// single ending ("*", "*.*").
QString FilterExtension(const QString& type);
// An existing file; false on Cancel, else path := the chosen full path.
bool RunOpenFileDialog(const CString& filter, const CString& folder, CString& path);
// A file to write, with a default extension, the suggested name, the folder it
// starts in and a question before an existing file is replaced.
bool RunSaveAsDialog(const CString& filter, const CString& defaultExtension, const CString& name,
                     const CString& folder, CString& path);
// A folder, starting in folder, with the title; false on Cancel.
bool RunFolderDialog(const CString& title, const CString& folder, CString& chosen);
