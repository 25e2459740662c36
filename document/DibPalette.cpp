/*
 * Builds one shared palette and reduces full-colour pictures to indices into it.
 * MakeDrawingPalette adds the program's colours first, then the cube, then greys, and skips what
 * is already held, so the order of the steps decides each index. MapImageToPalette works with
 * whatever palette it is handed.
 */
#include "document/DibPalette.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/Palette.h"

namespace {

PALETTEENTRY Entry(int r, int g, int b)
{
    return {static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b), 0};
}

bool Holds(const std::vector<PALETTEENTRY>& entries, int r, int g, int b)
{
    return std::any_of(entries.begin(), entries.end(), [&](const PALETTEENTRY& e) {
        return e.peRed == r && e.peGreen == g && e.peBlue == b;
    });
}

CPalette MakeDrawingPalette()
{
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < GetPaletteColorCount(); ++i) {
        const COLORREF c = GetPaletteColor(i);
        if (!Holds(entries, GetRValue(c), GetGValue(c), GetBValue(c)))
            entries.push_back(Entry(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                if (!Holds(entries, 51 * r, 51 * g, 51 * b))
                    entries.push_back(Entry(51 * r, 51 * g, 51 * b));
    // k = 5 gives (1275 + 12) / 25 = 51, a cube level already held, so 52 is entered instead. From
    // k = 25 on the grey is 255 or more and nothing is added; the bound on k ends the loop even if
    // the palette is not full.
    for (int k = 1; entries.size() < static_cast<size_t>(kMaxPaletteEntries) && k < 50; ++k) {
        int grey = (255 * k + 12) / 25;
        if (Holds(entries, grey, grey, grey))
            ++grey;
        if (grey < 255 && !Holds(entries, grey, grey, grey))
            entries.push_back(Entry(grey, grey, grey));
    }
    CPalette palette;
    palette.CreatePalette(entries);
    return palette;
}

} // namespace

const CPalette& DrawingPalette()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const CPalette palette = MakeDrawingPalette();
    return palette;
}

void MapImageToPalette(const QImage& image, const CPalette& palette, BYTE* bits, size_t rowBytes)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Drawings hold few distinct colours: each is looked up once.
    std::unordered_map<QRgb, BYTE> nearest;
    const int height = rgb.height();
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        BYTE* dst = bits + rowBytes * static_cast<size_t>(height - 1 - y);
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte is dropped so that the key is the colour alone.
            const QRgb c = src[x] & 0x00FFFFFF;
            auto it = nearest.find(c);
            if (it == nearest.end()) {
                const UINT index = palette.GetNearestPaletteIndex(RGB(qRed(c), qGreen(c), qBlue(c)));
                // The index fits a byte only while the palette has at most 256 entries.
                it = nearest.emplace(c, static_cast<BYTE>(index)).first;
            }
            dst[x] = it->second;
        }
    }
}
