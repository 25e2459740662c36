#pragma once
// The fixed palette of drawings saved as 8-bit bitmaps, and the mapping of a
// full-colour picture onto it. The 256 entries: the 24 colours of the
// program's palette, the 6 x 6 x 6 colour cube (levels 0, 51, ..., 255)
// without the eight of its colours already there, and 24 greys at about
// k x 255 / 25 (one step lighter where that grey is already there).
#include <QImage>

#include "platform/Palette.h"

const CPalette& DrawingPalette();

// The rows of image (any format) as indices of the nearest palette entries,
// from the bottom row up, each rowBytes long, into bits.
void MapImageToPalette(const QImage& image, const CPalette& palette, BYTE* bits, size_t rowBytes);
