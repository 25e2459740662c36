#include "core/Palette.h"

namespace {

constexpr COLORREF kPalette[] = {
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192), RGB(128, 0, 0),
    RGB(255, 0, 0),     RGB(128, 128, 0),   RGB(255, 255, 0),   RGB(0, 128, 0),     RGB(0, 255, 0),
    RGB(0, 128, 128),   RGB(0, 255, 255),   RGB(0, 0, 128),     RGB(0, 0, 255),     RGB(128, 0, 128),
    RGB(255, 0, 255),   RGB(202, 64, 213),  RGB(206, 131, 4),   RGB(69, 185, 60),   RGB(255, 65, 65),
    RGB(255, 255, 134), RGB(220, 255, 255), RGB(255, 207, 255), RGB(157, 255, 108),
};
constexpr int kPaletteSize = static_cast<int>(sizeof kPalette / sizeof kPalette[0]);
static_assert(kPaletteSize == 24);

} // namespace

int GetPaletteColorCount() { return kPaletteSize; }

COLORREF GetPaletteColor(int i) { return i >= 0 && i < kPaletteSize ? kPalette[i] : kPalette[0]; }

int FindPaletteColor(COLORREF c)
{
    for (int i = 0; i < kPaletteSize; ++i)
        if (kPalette[i] == (c & 0x00FFFFFF))
            return i;
    return -1;
}
