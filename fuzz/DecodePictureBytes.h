#pragma once
// Bytes read every way a picture comes in: through the imaging kit in each
// format it reads, and through the device-independent bitmap as a .bmp
// file, as a packed bitmap (the clipboard's form) and as the archive record
// of a picture. A picture that reads goes on to the bitmap's forms (the
// packed bitmap the kit's picture makes, the image a bitmap draws).
#include <cstring>
#include <span>
#include <vector>

#include "document/Dib.h"
#include "document/PackedDib.h"
#include "platform/Archive.h"
#include "platform/GlobalMemory.h"
#include "platform/Picture.h"

inline constexpr int kDecodedPictureFormats[] = {CXIMAGE_FORMAT_TGA, CXIMAGE_FORMAT_PCX, CXIMAGE_FORMAT_GIF,
                                                 CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_TIF};

// Bit f set: the bytes read as the kit's format f; bit CXIMAGE_FORMAT_BMP:
// as a .bmp file.
inline unsigned DecodePictureBytes(std::span<const BYTE> bytes)
{
    unsigned read = 0;
    for (const int format : kDecodedPictureFormats) {
        CxImage image;
        if (!image.Decode(bytes, format))
            continue;
        read |= 1u << format;
        if (HGLOBAL block = BitmapToPackedDIB(image.MakeBitmap(), nullptr)) {
            if (std::unique_ptr<CDib> dib = CDib::FromGlobal(std::move(block)))
                dib->ToImage();
        }
    }
    CDib bmp;
    if (bmp.ReadBmp(bytes)) {
        read |= 1u << CXIMAGE_FORMAT_BMP;
        bmp.ToImage();
    }
    if (HGLOBAL block = GlobalAlloc(bytes.size())) {
        if (!bytes.empty())
            std::memcpy(block->bytes.data(), bytes.data(), bytes.size());
        if (std::unique_ptr<CDib> dib = CDib::FromGlobal(std::move(block)))
            dib->ToImage();
    }
    try {
        std::vector<BYTE> record(bytes.begin(), bytes.end());
        CArchive ar(record, CArchive::load);
        CDib dib;
        dib.Serialize(ar);
        dib.ToImage();
    } catch (const CArchiveException&) {
    }
    return read;
}
