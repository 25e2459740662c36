/*
 * Routes a chosen file by its ending to the application or to the picture import, and remembers
 * where it came from. OpenFileWithDialog gets a path from the user and passes it to
 * OpenChosenFile, which does the work and can also be called directly. Program texts and other
 * files update separate remembered folders, which the getters return.
 */
#include "shell/OpenFileDialog.h"

#include "core/UserFolders.h"
#include "document/KorvalineDoc.h"
#include "document/Pict.h"
#include "document/PictureCommands.h"
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "platform/Messages.h"
#include "shell/DocTemplates.h"
#include "shell/KorvalineApp.h"

namespace {

CString s_documentsFolder;
CString s_programsFolder;

// "/a/b.kvl" gives "/a"; a path with no slash, or with its only slash at the start, gives an empty
// text.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    return slash > 0 ? path.Left(slash) : CString();
}

} // namespace

// Empty means not set, so storing an empty folder brings the default back.
CString GetDocumentsFolder() { return s_documentsFolder.IsEmpty() ? GetMyDocsFolder() : s_documentsFolder; }
CString GetProgramsFolder() { return s_programsFolder.IsEmpty() ? GetScriptsFolder() : s_programsFolder; }
void SetDocumentsFolder(const CString& folder) { s_documentsFolder = folder; }
void SetProgramsFolder(const CString& folder) { s_programsFolder = folder; }
CString GetAppFolderForOpen() { return GetAppFolder(); }

bool OpenChosenFile(const CString& path)
{
    CKorvalineApp* app = GetApp();
    if (app == nullptr)
        return false;
    const CString ending = FileEnding(path);
    if (ending == "rtf" || ending == "txt") {
        const bool opened = app->OpenDocumentFile(path) != nullptr;
        // The folder is stored whatever the result, so it follows the file even when opening
        // fails.
        SetProgramsFolder(FolderOf(path));
        return opened;
    }
    // Without an active drawing, bmp and emf go to OpenDocumentFile, but the other picture endings
    // go to ImportPictureFile.
    bool opened = false;
    if (ending == "kvl") {
        opened = app->OpenDocumentFile(path) != nullptr;
    } else if (ending == "bmp" || ending == "emf") {
        // Chosen in the dialog, bitmaps and metafiles join the active drawing
        // like every other picture; only without a drawing do they make one.
        if (CKorvalineDoc* doc = FindActiveDrawingDoc())
            opened = ImportPictureIntoDrawing(*doc, path);
        else
            opened = app->OpenDocumentFile(path) != nullptr;
    } else if (ending == "jpg" || ending == "gif" || ending == "tif" || ending == "png" || ending == "tga" ||
               ending == "pcx") {
        // Picture files join the active drawing as pictures, which Undo
        // takes away again.
        if (CKorvalineDoc* doc = FindActiveDrawingDoc())
            opened = ImportPictureIntoDrawing(*doc, path);
        else
            opened = ImportPictureFile(path);
    } else {
        // Leaving here skips SetDocumentsFolder, so a refused file does not move the remembered
        // folder.
        ShowMessage(LoadResString(kCannotReadFileText), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetDocumentsFolder(FolderOf(path));
    return opened;
}

void OpenFileWithDialog(QWidget* owner, const CString& filter, const CString& folder)
{
    if (owner == nullptr)
        return;
    CString path;
    if (RunOpenFileDialog(filter, folder, path))
        OpenChosenFile(path);
}
