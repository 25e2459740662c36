// The import of picture files by their endings.
#include "core/FilePaths.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/Picture.h"

bool ImportPictureFile(const CString& path)
{
    struct Ending {
        const char* letters;
        int format;
    };
    static const Ending kImageEndings[] = {
        {"jpg", CXIMAGE_FORMAT_JPG}, {"gif", CXIMAGE_FORMAT_GIF}, {"tif", CXIMAGE_FORMAT_TIF},
        {"png", CXIMAGE_FORMAT_PNG}, {"tga", CXIMAGE_FORMAT_TGA}, {"pcx", CXIMAGE_FORMAT_PCX},
    };
    const CString ending = FileEnding(path);
    if (ending == "bmp") {
        CFile file;
        if (!file.Open(path, CFile::modeRead)) {
            MessageBeep(0);
            return false;
        }
        return ImportBitmapFile(&file) != nullptr;
    }
    if (ending == "emf")
        return ImportMetafile(path) != nullptr;
    for (const Ending& e : kImageEndings)
        if (ending == e.letters)
            return ImportPictureImage(path, e.format) != nullptr;
    ShowMessage(LoadResString(kUnknownPictureFileText), MB_OK | MB_ICONEXCLAMATION);
    return false;
}
