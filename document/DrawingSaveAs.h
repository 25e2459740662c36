#pragma once
// Save As of a drawing: the name the user chooses decides by its last three
// characters, without regard to case, what the file becomes: the drawing
// file (".kvl", which renames the drawing) or a picture of the sheet (".png",
// ".jpg", ".bmp", or ".emf" as vector records; the drawing keeps its name and
// stays as modified as it was). The dialog starts in the documents folder, which then follows the
// chosen file.
#include "platform/CString.h"
#include "platform/Types.h"

class CKorvalineDoc;

// The largest sheet written as a picture.
constexpr int kMaxPictureSheetWidth = 1500;
constexpr int kMaxPictureSheetHeight = 2000;

// What the shell gives the save commands, bound at start-up. Without a
// chooser the dialog counts as cancelled; the other entries, unbound, do
// nothing (the folder is then empty and the JPEG quality 75).
struct SaveAsServices {
    // The save dialog: the string-table filter, the default extension, the
    // suggested file name and the folder it starts in. False on Cancel;
    // path := the chosen full path.
    bool (*chooseFile)(const CString& filter, const CString& defaultExtension, const CString& name,
                       const CString& folder, CString& path) = nullptr;
    // The open dialog of a file to read: the filter and the folder it
    // starts in; false on Cancel.
    bool (*chooseOpenFile)(const CString& filter, const CString& folder, CString& path) = nullptr;
    CString (*documentsFolder)() = nullptr;
    void (*setDocumentsFolder)(const CString& folder) = nullptr;
    // A drawing saved under a new name joins the recent files.
    void (*addRecentFile)(const CString& path) = nullptr;
    int (*jpegQuality)() = nullptr;
};
void SetSaveAsServices(const SaveAsServices& services);
const SaveAsServices& GetSaveAsServices();

// The name a file made of the drawing is proposed under: the drawing's
// title without the modified mark and without its ".kvl" ending.
CString DrawingFileStem(const CKorvalineDoc& doc);

// What Save As writes for a chosen path.
enum class SaveAsForm { Drawing, Png, Jpeg, Bitmap, Metafile, Unknown };
SaveAsForm SaveAsFormForPath(const CString& path);

// The visible objects of the whole sheet on white as a .bmp file. Needs the
// drawing's first view (else message 805) and a sheet of at most 1500 x 2000
// pixels (else message 7); the writer reports its own failures. Whether the
// file was written.
BOOL SaveSheetAsBitmap(CKorvalineDoc* doc, const CString& path);
// The same as an image of the imaging kit's format (CXIMAGE_FORMAT_PNG,
// _JPG with the JPEG quality); a file that cannot be written is reported
// by its name and leaves nothing behind.
// With Ctrl held: the sheet as a page of picture tiles (ExportAreaAsHtmlTiles).
BOOL SaveSheetAsImage(CKorvalineDoc* doc, const CString& path, int format);
