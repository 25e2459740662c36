#include "shell/SaveAsDialog.h"

#include <filesystem>

#include "core/FilePaths.h"
#include "document/DrawingSaveAs.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/OpenFileDialog.h"
#include "shell/PendingSettings.h"
#include "document/Pict.h"

namespace {

// Start-up makes the documents folder; one removed while the program runs
// is made again when a save dialog needs it, so the dialog never starts in
// whatever folder the program was started from.
CString ExistingDocumentsFolder()
{
    const CString folder = GetDocumentsFolder();
    std::error_code ec;
    if (!folder.IsEmpty())
        std::filesystem::create_directories(ToFileSystemPath(folder), ec);
    return folder;
}

} // namespace

void BindSaveAsServices()
{
    SaveAsServices services;
    services.chooseFile = &RunSaveAsDialog;
    services.chooseOpenFile = &RunOpenFileDialog;
    services.documentsFolder = &ExistingDocumentsFolder;
    services.setDocumentsFolder = &SetDocumentsFolder;
    services.addRecentFile = [](const CString& path) {
        if (CKorvalineApp* app = GetApp())
            app->GetRecentFiles().Add(path);
    };
    services.jpegQuality = [] { return CPict::s_JPEG_quality; };
    SetSaveAsServices(services);
}
