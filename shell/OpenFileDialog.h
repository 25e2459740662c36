#pragma once
// The open commands' file dialog and what it does with the chosen file by
// its ending; the documents and programs folders the dialogs start in.
#include "platform/CString.h"
#include "view/FileDialogs.h"

class QWidget;

// The folders the open dialogs start in: KVL_MyDocs and KVL_Scripts at
// first, then the folder of the last file opened of that sort.
CString GetDocumentsFolder();
CString GetProgramsFolder();
void SetDocumentsFolder(const CString& folder);
void SetProgramsFolder(const CString& folder);
CString GetAppFolderForOpen();

// Opens path by its last three characters (without regard to case): "kvl"
// and the program texts through the application, pictures (bitmaps and
// metafiles too) into the active drawing, or as a new drawing when there is
// none; any other ending is refused with text 1020. The folder of the
// sort opened follows the file. Whether something opened.
bool OpenChosenFile(const CString& path);
// The dialog owned by owner, then OpenChosenFile; cancelling changes
// nothing.
void OpenFileWithDialog(QWidget* owner, const CString& filter, const CString& folder);
