/*
 * Carries out two commands: saving a selected picture to a file, and importing a picture file as
 * one undoable step. Dialogs and the remembered folder are reached through function pointers in
 * SaveAsServices, each tested before use, and a missing dialog acts like a cancelled one. Saving
 * picks the writer by both the file's ending and the class of the picture; importing copies the
 * drawing's state beforehand and puts it on the undo stack only after success.
 */
#include "document/PictureCommands.h"

#include "core/FilePaths.h"
#include "document/DibExport.h"
#include "document/DrawingSaveAs.h"
#include "document/FirstView.h"
#include "document/InPlaceEdit.h"
#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

CString PictureCommandFolder()
{
    // Without the service the dialog gets an empty folder name.
    const SaveAsServices& services = GetSaveAsServices();
    return services.documentsFolder != nullptr ? services.documentsFolder() : CString();
}

void FollowPictureCommandFolder(const CString& path)
{
    if (GetSaveAsServices().setDocumentsFolder != nullptr)
        GetSaveAsServices().setDocumentsFolder(GetFolderPart(path));
}

// The last selected object that is a bitmap or a metafile picture.
CMyObj* LastSelectedPicture(const CMyObjList& selection)
{
    // Walks from the tail, so the first match is the last one in the list. GetPrev also steps pos
    // back, and it becomes null after the head.
    for (POSITION pos = selection.GetTailPosition(); pos != nullptr;) {
        CMyObj* obj = selection.GetPrev(pos);
        if (dynamic_cast<CPict*>(obj) != nullptr || dynamic_cast<CMetaObj*>(obj) != nullptr)
            return obj;
    }
    return nullptr;
}

// The picture's own writer for the chosen ending; a writer of the other
// kind of picture is refused like an unknown ending, so that nothing is
// left unwritten without a word.
bool WritePictureFile(CKorvalineDoc* doc, CMyObj* picture, const CString& path)
{
    const PictureWriterChoice choice = PictureWriterForPath(path);
    auto* pict = dynamic_cast<CPict*>(picture);
    auto* meta = dynamic_cast<CMetaObj*>(picture);
    if (choice.kind == PictureWriterChoice::Emf && meta != nullptr)
        return meta->SaveToFile(path); // reports its own failure
    if (choice.kind == PictureWriterChoice::Bmp && pict != nullptr)
        return pict->SaveToFile(doc, path) != FALSE; // reports its own failure
    if (choice.kind == PictureWriterChoice::Image && pict != nullptr) {
        // SaveAsImage shows no message of its own here, unlike the two writers above, so the
        // failure is reported at this point.
        if (pict->SaveAsImage(path, choice.format))
            return true;
        MessageBoxFormat(kCannotOpenNamedFileText, path);
        return false;
    }
    ShowMessage(CString(kWrongExtensionMessage), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace

bool CKorvalineDoc::OnSavePictureAs()
{
    if (FirstViewOrMessage(this) == nullptr)
        return false;
    EndInPlaceTextEdit();
    ActivateSheet();
    CMyObj* picture = LastSelectedPicture(m_selection);
    if (picture == nullptr) {
        MessageBoxString(kNoPictureSelectedText);
        return false;
    }
    // The picture's class decides the filter and the default ending offered, but the user may
    // still type another; WritePictureFile refuses one that does not suit.
    const bool bitmap = dynamic_cast<CPict*>(picture) != nullptr;
    const SaveAsServices& services = GetSaveAsServices();
    CString path;
    // Tested left to right: the pointer must be known before the call, and the path is looked at
    // only after the dialog was accepted. All three cases end without a message.
    if (services.chooseFile == nullptr ||
        !services.chooseFile(LoadResString(bitmap ? kBitmapPictureFilterText : kMetafilePictureFilterText),
                             CString(bitmap ? "bmp" : "emf"), DrawingFileStem(*this), PictureCommandFolder(), path) ||
        path.IsEmpty())
        return false;
    if (!WritePictureFile(this, picture, path))
        return false;
    // Reached only after a successful write, so a failed save leaves the folder alone.
    FollowPictureCommandFolder(path);
    return true;
}

bool ImportPictureIntoDrawing(CKorvalineDoc& doc, const CString& path)
{
    if (!IsImportablePictureFile(path))
        return ImportPictureFile(path); // message 1020
    doc.ActivateSheet();
    // The state before the picture, kept only when a picture comes of it.
    std::unique_ptr<DocState> before = doc.m_undo.MakeState();
    if (!ImportPictureFile(path))
        return false;
    doc.m_undo.PushMadeState(std::move(before));
    doc.SetModifiedFlag(TRUE);
    return true;
}

bool ImportPictureWithDialog(CKorvalineDoc& doc)
{
    const SaveAsServices& services = GetSaveAsServices();
    CString path;
    if (services.chooseOpenFile == nullptr ||
        !services.chooseOpenFile(LoadResString(kPictureImportFilterText), PictureCommandFolder(), path) ||
        path.IsEmpty())
        return false;
    const bool imported = ImportPictureIntoDrawing(doc, path);
    // Depends on the ending and not on the result: a damaged png still moves the folder, an
    // unknown ending does not.
    if (IsImportablePictureFile(path))
        FollowPictureCommandFolder(path);
    return imported;
}
