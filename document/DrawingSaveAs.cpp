/*
 * Saves a drawing under a path the user picks, in the form its extension names: the drawing file
 * itself or a picture of the sheet. DoSaveAs gets the path from the bound services, turns it into
 * a form and hands it to the matching writer. The bitmap and image writers first check the view
 * and the sheet size, then collect the visible objects under the sheet's mapping. Only the drawing
 * form renames the document and clears its undo stacks and modified flag.
 */
#include "document/DrawingSaveAs.h"

#include "core/FilePaths.h"
#include "document/Dib.h"
#include "document/DibExport.h"
#include "document/FileFailure.h"
#include "document/FirstView.h"
#include "document/InPlaceEdit.h"
#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "document/PictureTileExport.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/Picture.h"
#include "platform/Hooks.h"
#include "platform/StringIds.h"

namespace {

SaveAsServices s_services;
// True only with all six of these entries bound, although the functions below test each entry they
// call and manage without it.
const ListedHook kSaveAsServicesListed("SetSaveAsServices", "document/DrawingSaveAs.h", s_services, [](const auto& h) {
    return h.chooseFile != nullptr && h.chooseOpenFile != nullptr && h.documentsFolder != nullptr &&
           h.setDocumentsFolder != nullptr && h.addRecentFile != nullptr && h.jpegQuality != nullptr;
});

constexpr int kDefaultJpegQuality = 75;

// The first view and a sheet small enough, else the message and false.
bool SheetCanBePicture(CKorvalineDoc* doc)
{
    if (FirstViewOrMessage(doc) == nullptr)
        return false;
    // One side over its limit is enough to refuse; a sheet exactly at both limits passes.
    if (doc->m_sheet.width > kMaxPictureSheetWidth || doc->m_sheet.height > kMaxPictureSheetHeight) {
        ShowMessage(LoadResString(kSheetTooLargeForBitmapText), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// The visible objects, drawn through the sheet's own mapping.
struct SheetPicture {
    explicit SheetPicture(CKorvalineDoc* doc) : area(0, 0, doc->m_sheet.width, doc->m_sheet.height)
    {
        // The mapping is process-wide and may still be another drawing's, so it is set before the
        // objects are collected and drawn.
        doc->ActivateSheet();
        doc->CollectVisibleObjects(&objects);
    }
    CRect area;
    CObList objects;
};

} // namespace

void SetSaveAsServices(const SaveAsServices& services) { s_services = services; }

const SaveAsServices& GetSaveAsServices() { return s_services; }

SaveAsForm SaveAsFormForPath(const CString& path)
{
    struct Row {
        const char* extension;
        SaveAsForm form;
    };
    static const Row rows[] = {
        {"kvl", SaveAsForm::Drawing}, {"png", SaveAsForm::Png},      {"jpg", SaveAsForm::Jpeg},
        {"bmp", SaveAsForm::Bitmap},  {"emf", SaveAsForm::Metafile},
    };
    // The last three characters are compared without regard to case: "plan.KVL" is a drawing,
    // while "plan.jpeg" gives "peg" and so Unknown.
    const CString extension = path.Right(3);
    for (const Row& row : rows) {
        if (extension.CompareNoCase(CString(row.extension)) == 0)
            return row.form;
    }
    return SaveAsForm::Unknown;
}

BOOL SaveSheetAsBitmap(CKorvalineDoc* doc, const CString& path)
{
    if (!SheetCanBePicture(doc))
        return FALSE;
    SheetPicture sheet(doc);
    CDib dib;
    if (!dib.CreateFromObjects(nullptr, &sheet.objects, sheet.area))
        return FALSE;
    return dib.SaveBmpFile(doc, path);
}

// TRUE means the picture, or with Ctrl held the tile page, was written; on FALSE the user has
// already been told here or by the function that failed.
BOOL SaveSheetAsImage(CKorvalineDoc* doc, const CString& path, int format)
{
    if (!SheetCanBePicture(doc))
        return FALSE;
    SheetPicture sheet(doc);
    // With Ctrl held the sheet becomes a page of picture tiles instead,
    // which says itself what it could not write.
    if (CtrlHeld())
        return ExportAreaAsHtmlTiles(doc, path, sheet.area, format) ? TRUE : FALSE;
    const int quality = s_services.jpegQuality != nullptr ? s_services.jpegQuality() : kDefaultJpegQuality;
    // The sheet's size was checked above: a failure here is the file's.
    if (!SaveDCAreaAsImage(nullptr, &sheet.objects, sheet.area, quality, path, format)) {
        ReportFileNotWritten(path);
        return FALSE;
    }
    return TRUE;
}

CString DrawingFileStem(const CKorvalineDoc& doc)
{
    CString name = doc.GetTitle();
    // The modified mark goes first, since "plan.kvl *" does not end in ".kvl". Without it the name
    // becomes "plan.kvl" and then "plan"; a title with another ending keeps it.
    StripModifiedFlag(name);
    if (name.Right(4).CompareNoCase(CString(".kvl")) == 0)
        name = DropExtension(name);
    return name;
}

// TRUE only when the drawing file itself was saved. A picture gives FALSE even when written,
// because the drawing's own changes are still unsaved.
BOOL CKorvalineDoc::DoSaveAs()
{
    EndInPlaceTextEdit();
    ActivateSheet();
    CString name = GetTitle();
    StripModifiedFlag(name);
    const CString folder = s_services.documentsFolder != nullptr ? s_services.documentsFolder() : CString();
    CString path;
    // No chooser bound, a cancelled dialog and an empty path all end here, before anything is
    // written or the folder is remembered.
    if (s_services.chooseFile == nullptr ||
        !s_services.chooseFile(LoadResString(kSaveAsFilterText), CString("kvl"), name, folder, path) ||
        path.IsEmpty())
        return FALSE;
    BOOL savedDrawing = FALSE;
    switch (SaveAsFormForPath(path)) {
    case SaveAsForm::Drawing:
        savedDrawing = SaveDrawingAs(path);
        break;
    case SaveAsForm::Png:
        SaveSheetAsImage(this, path, CXIMAGE_FORMAT_PNG);
        break;
    case SaveAsForm::Jpeg:
        SaveSheetAsImage(this, path, CXIMAGE_FORMAT_JPG);
        break;
    case SaveAsForm::Bitmap:
        SaveSheetAsBitmap(this, path);
        break;
    case SaveAsForm::Metafile:
        SaveSheetAsMetafile(this, path);
        break;
    case SaveAsForm::Unknown:
        // Nothing is written, and the user is told so rather than left to
        // believe the drawing was saved.
        ShowMessage(kWrongExtensionMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Reached for every known form, whatever the writer returned, so the next dialog starts in the
    // folder last chosen.
    if (s_services.setDocumentsFolder != nullptr)
        s_services.setDocumentsFolder(GetFolderPart(path));
    return savedDrawing;
}

BOOL CKorvalineDoc::SaveDrawingAs(const CString& path)
{
    // A failed write is reported by OnSaveDocument and keeps the drawing's
    // name, its modified flag and its undo stacks.
    if (!OnSaveDocument(path.GetString()))
        return FALSE;
    // The new name is taken only once the file is written.
    SetPathName(path);
    if (s_services.addRecentFile != nullptr)
        s_services.addRecentFile(path);
    m_undo.Clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}
