// The import of picture files by their endings.
#include "core/FilePaths.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/Picture.h"
#include "platform/StringIds.h"

namespace {

struct PictureImportEnding {
    const char* letters;
    int format; // the imaging kit's; 0 for the bitmap and metafile readers
};
// One table answers both whether a file can be imported and how. A new ending with format 0 also
// needs its own branch in ImportPictureFile, or it would reach the imaging kit with format 0.
constexpr PictureImportEnding kPictureImportEndings[] = {
    {"bmp", 0},
    {"emf", 0},
    {"jpg", CXIMAGE_FORMAT_JPG},
    {"gif", CXIMAGE_FORMAT_GIF},
    {"tif", CXIMAGE_FORMAT_TIF},
    {"png", CXIMAGE_FORMAT_PNG},
    {"tga", CXIMAGE_FORMAT_TGA},
    {"pcx", CXIMAGE_FORMAT_PCX},
};

// The pointer leads into the constant table, so it stays valid and must not be freed.
const PictureImportEnding* FindPictureImportEnding(const CString& path)
{
    const CString ending = FileEnding(path);
    for (const PictureImportEnding& e : kPictureImportEndings)
        if (ending == e.letters)
            return &e;
    return nullptr;
}

} // namespace

bool IsImportablePictureFile(const CString& path) { return FindPictureImportEnding(path) != nullptr; }

bool ImportPictureFile(const CString& path)
{
    const PictureImportEnding* ending = FindPictureImportEnding(path);
    if (ending == nullptr) {
        ShowMessage(LoadResString(kCannotReadFileText), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Wrapped in a CString so that the letters are compared; == on two char pointers would compare
    // addresses.
    if (CString(ending->letters) == "bmp") {
        CFile file;
        if (!file.Open(path, CFile::modeRead)) {
            MessageBoxFormat(kCannotOpenNamedFileText, path);
            return false;
        }
        // The file need only stay open during this call, as the import reads it before returning.
        return ImportBitmapFile(&file) != nullptr;
    }
    if (CString(ending->letters) == "emf")
        return ImportMetafile(path) != nullptr;
    return ImportPictureImage(path, ending->format) != nullptr;
}
