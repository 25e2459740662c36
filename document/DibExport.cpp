/*
 * Picks a picture writer from the end of a file name and runs it on a bitmap. SaveBitmapPictureAs
 * switches on the kind that PictureWriterForPath returns: a .bmp goes to SaveBmpFile, whose result
 * is passed on unchanged, and the other raster formats go to SaveAsImage with the format of the
 * matching row.
 */
#include "document/DibExport.h"

#include "document/Dib.h"
#include "document/FileFailure.h"
#include "platform/Messages.h"
#include "platform/Picture.h"

const char kWrongExtensionMessage[] = "Some error occured. \nPlease select the correct extension.";

PictureWriterChoice PictureWriterForPath(const CString& path)
{
    struct Row {
        const char* extension;
        PictureWriterChoice choice;
    };
    static const Row rows[] = {
        {"bmp", {PictureWriterChoice::Bmp, CXIMAGE_FORMAT_BMP}},
        {"emf", {PictureWriterChoice::Emf, 0}},
        {"tif", {PictureWriterChoice::Image, CXIMAGE_FORMAT_TIF}},
        {"jpg", {PictureWriterChoice::Image, CXIMAGE_FORMAT_JPG}},
        {"png", {PictureWriterChoice::Image, CXIMAGE_FORMAT_PNG}},
        {"tga", {PictureWriterChoice::Image, CXIMAGE_FORMAT_TGA}},
        {"pcx", {PictureWriterChoice::Image, CXIMAGE_FORMAT_PCX}},
    };
    // The dot is not looked at: "plan.BMP" and "planbmp" both pick the first row.
    const CString extension = path.Right(3);
    for (const Row& row : rows) {
        if (extension.CompareNoCase(CString(row.extension)) == 0)
            return row.choice;
    }
    return {};
}

BOOL SaveBitmapPictureAs(CKorvalineDoc* doc, CDib& dib, const CString& path, int quality)
{
    const PictureWriterChoice choice = PictureWriterForPath(path);
    switch (choice.kind) {
    case PictureWriterChoice::Bmp:
        return dib.SaveBmpFile(doc, path);
    case PictureWriterChoice::Image:
        // The imaging kit says nothing of a file it could not write.
        if (!dib.SaveAsImage(nullptr, path, quality, choice.format)) {
            ReportFileNotWritten(path);
            return FALSE;
        }
        return TRUE;
    // Emf lands here as well as None: the table knows that extension, but a bitmap has no metafile
    // writer.
    default:
        ShowMessage(kWrongExtensionMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
}
