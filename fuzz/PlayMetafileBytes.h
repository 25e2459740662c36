#pragma once
// Bytes as an enhanced metafile, played the ways a metafile picture plays
// one: into a clipped picture, zoomed to boxes far larger than any device,
// and into a single pixel. Bytes that are no metafile are refused with an
// error text; whatever a metafile holds, playing it draws only what can be
// seen and ends.
#include <QImage>
#include <climits>
#include <span>
#include <string>
#include <vector>

#include "platform/EnhMetaFile.h"
#include "platform/QtDC.h"

// False when the bytes were refused without saying why, or a box could not
// be played into.
inline bool PlayMetafileBytes(std::span<const BYTE> bytes)
{
    std::string error;
    const auto metafile = CEnhMetaFile::FromBytes(std::vector<BYTE>(bytes.begin(), bytes.end()), error);
    if (metafile == nullptr)
        return !error.empty();
    const struct {
        CRect target;
        CRect clip; // empty: none
    } boxes[] = {
        {CRect(0, 0, 200, 150), CRect(30, 20, 130, 90)},
        {CRect(-(1 << 20), -(1 << 20), 1 << 20, 1 << 20), CRect()},
        {CRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2), CRect()},
        {CRect(10, 10, 11, 11), CRect()},
    };
    bool played = true;
    for (const auto& box : boxes) {
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(Qt::white);
        CQtDC dc(&image);
        if (!box.clip.IsRectEmpty())
            dc.IntersectClipRect(box.clip);
        played = PlayEnhMetaFile(&dc, *metafile, box.target) && played;
    }
    return played;
}
