#pragma once
// The picture writers chosen by a file name: its last three characters,
// compared without regard to case.
#include "platform/CString.h"
#include "platform/Types.h"

class CDib;
class CKorvalineDoc;

struct PictureWriterChoice {
    enum Kind { Bmp, Emf, Image, None };
    Kind kind = None;
    int format = 0; // the imaging kit's format, for Image
};

// "bmp", "emf", then "tif", "jpg", "png", "tga", "pcx" as images; None for
// anything else (".jpeg" too: only the last three characters count).
PictureWriterChoice PictureWriterForPath(const CString& path);

// Saves a bitmap picture under the name: a .bmp file (CDib::SaveBmpFile) or
// an image with the JPEG quality (CDib::SaveAsImage). Any other extension
// (".emf" is for metafile pictures only) gets the extension message and
// nothing is written. Whether the file was written.
BOOL SaveBitmapPictureAs(CKorvalineDoc* doc, CDib& dib, const CString& path, int quality);

extern const char kWrongExtensionMessage[];
