#pragma once
// Bytes as an enhanced metafile, played as a metafile picture is: into a box
// the picture shows only in part, a box far larger than any device, and a box
// of one pixel. Bytes that are no metafile are refused with an error text;
// whatever a metafile holds, playing it draws only what can be seen and ends.
#include <span>
#include <string>
#include <vector>

#include "platform/EnhMetaFile.h"
#include "platform/QtDC.h"

// False only when the bytes were refused without saying why.
inline bool PlayMetafileBytes(std::span<const BYTE> bytes)
{
    std::string error;
    const auto metafile = CEnhMetaFile::FromBytes(std::vector<BYTE>(bytes.begin(), bytes.end()), error);
    if (metafile == nullptr)
        return !error.empty();
    CMemoryDC dc(64, 48);
    const CRect boxes[] = {CRect(-40, -30, 80, 60), CRect(-400000000, -300000000, 400000000, 300000000),
                           CRect(10, 10, 11, 11)};
    for (const CRect& box : boxes)
        PlayEnhMetaFile(&dc, *metafile, box);
    return true;
}
