// Truevision TGA, our own reader and writer. Written: uncompressed 24-bit
// colour (type 2) or 8-bit grey (type 3), rows from the top. Read: colour
// mapped, true colour and grey pictures (types 1, 2, 3), uncompressed or
// run-length encoded (types 9, 10, 11), 8-bit indices into a map of 15, 16,
// 24 or 32-bit entries, 15, 16, 24 or 32-bit colour, 8-bit grey.
#include <cstring>
#include <new>

#include "platform/PictureBytes.h"
#include "platform/PictureCodecs.h"
#include "platform/PictureLimits.h"

namespace kvl_picture {
namespace {

constexpr size_t kTgaHeaderSize = 18;
// Bits of the descriptor, header byte 17. With neither set, the rows come from the bottom up and
// the pixels of a row from the left.
constexpr BYTE kTopToBottom = 0x20;
constexpr BYTE kRightToLeft = 0x10;

struct Colour {
    BYTE r, g, b, a;
};

// A stored colour of 2, 3 or 4 bytes (blue first).
Colour StoredColour(const BYTE* p, int bytes, bool useAlpha)
{
    // Two bytes, the low one first, hold five bits each of red, green and blue; the top bit is
    // ignored and the colour is opaque. The upper bits are repeated below so that the full range
    // is reached: 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132.
    if (bytes == 2) {
        const int v = p[0] | (p[1] << 8);
        auto five = [](int c) { return static_cast<BYTE>((c << 3) | (c >> 2)); };
        return {five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31), 255};
    }
    return {p[2], p[1], p[0], bytes == 4 && useAlpha ? p[3] : BYTE{255}};
}

// The stored pixels, in file order, without run-length packets: count
// pixels of pixelBytes each, or an error when the data ends early.
std::string UnpackPixels(Data data, size_t& pos, bool rle, size_t count, int pixelBytes, Bytes& out)
{
    // pos must not be past the end of data, which DecodeTga checks before the call: the
    // subtractions below are unsigned and would wrap to a huge remainder.
    const size_t total = count * static_cast<size_t>(pixelBytes);
    if (!rle) {
        if (data.size() - pos < total)
            return "TGA: the file ends early";
        out.assign(data.begin() + static_cast<std::ptrdiff_t>(pos),
                   data.begin() + static_cast<std::ptrdiff_t>(pos + total));
        pos += total;
        return {};
    }
    // A run packet of 1 + pixelBytes bytes gives at most 128 pixels.
    if (total / 128 > data.size() - pos)
        return "TGA: the file ends early";
    // Memory is taken only after the check above: 4000 x 4000 pixels of 3 bytes are 48,000,000
    // bytes and need at least 375,000 bytes of input.
    out.clear();
    out.reserve(total);
    while (out.size() < total) {
        if (pos >= data.size())
            return "TGA: the file ends early";
        // The high bit tells a run from literal pixels, and the low seven bits hold the number of
        // pixels less one: 0x82 is one pixel repeated 3 times, 0x02 is 3 pixels stored one after
        // another.
        const BYTE packet = data[pos++];
        const size_t n = static_cast<size_t>((packet & 0x7F) + 1);
        // The last packet may hold more pixels than the picture still needs; the surplus is
        // dropped so that out ends at exactly total bytes. With 2 pixels left, a packet of 5 adds
        // 2.
        const size_t pixels = std::min(n, (total - out.size()) / static_cast<size_t>(pixelBytes));
        if ((packet & 0x80) != 0) {
            if (data.size() - pos < static_cast<size_t>(pixelBytes))
                return "TGA: the file ends early";
            for (size_t i = 0; i < pixels; ++i)
                out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                           data.begin() + static_cast<std::ptrdiff_t>(pos) + pixelBytes);
            pos += static_cast<size_t>(pixelBytes);
        } else {
            // A literal packet has to be there in full, even the pixels that are dropped, and pos
            // passes all of it.
            const size_t bytes = n * static_cast<size_t>(pixelBytes);
            if (data.size() - pos < bytes)
                return "TGA: the file ends early";
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                       data.begin() + static_cast<std::ptrdiff_t>(pos) +
                           static_cast<std::ptrdiff_t>(pixels) * pixelBytes);
            pos += bytes;
        }
    }
    return {};
}

} // namespace

// An image that is not Format_Grayscale8 is read as three bytes a pixel, red first, so the caller
// has to hand over one of those two layouts.
std::string EncodeTga(const QImage& image, Bytes& out)
{
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const size_t width = static_cast<size_t>(image.width());
    const size_t rowBytes = width * (grey ? 1 : 3);
    // The zeros left in the header mean no ID field and no colour map, so the pixels follow it
    // directly.
    out.assign(kTgaHeaderSize, 0);
    out[2] = grey ? 3 : 2;
    PutWord(&out[12], static_cast<unsigned>(image.width()));
    PutWord(&out[14], static_cast<unsigned>(image.height()));
    out[16] = grey ? 8 : 24;
    out[17] = kTopToBottom;
    try {
        // The rows below fit in this without growing out again: 100 x 50 in colour takes 18 + 300
        // * 50 = 15,018 bytes.
        out.reserve(kTgaHeaderSize + rowBytes * static_cast<size_t>(image.height()));
    } catch (const std::bad_alloc&) {
        return "TGA: not enough memory";
    }
    for (int y = 0; y < image.height(); ++y) {
        // Rows are fetched one by one because a QImage pads each to a multiple of 4 bytes and the
        // file does not: 10 colour pixels are 30 bytes here and 32 in the image.
        const BYTE* row = image.constScanLine(y);
        if (grey) {
            out.insert(out.end(), row, row + rowBytes);
            continue;
        }
        for (size_t x = 0; x < width; ++x) {
            out.push_back(row[3 * x + 2]);
            out.push_back(row[3 * x + 1]);
            out.push_back(row[3 * x]);
        }
    }
    return {};
}

std::string DecodeTga(Data data, QImage& out)
{
    if (data.size() < kTgaHeaderSize)
        return "TGA: the header is cut short";
    const BYTE* h = data.data();
    const int idLength = h[0];
    const int mapType = h[1];
    const int type = h[2];
    const int mapFirst = GetWord(h + 3);
    const int mapLength = GetWord(h + 5);
    const int mapEntryBits = h[7];
    const int width = GetWord(h + 12);
    const int height = GetWord(h + 14);
    const int depth = h[16];
    const BYTE descriptor = h[17];
    // The run-length types are the plain ones plus 8, so type 10 becomes base 2 with packets. Type
    // 0, types 4 to 8 and those above 11 end up outside 1 to 3 and are refused.
    const bool rle = type >= 9;
    const int base = rle ? type - 8 : type;
    if (base < 1 || base > 3 || mapType > 1)
        return "TGA: unknown picture type " + std::to_string(type);

    bool depthOk = false;
    if (base == 1)
        depthOk = depth == 8 && mapType == 1 &&
                  (mapEntryBits == 15 || mapEntryBits == 16 || mapEntryBits == 24 || mapEntryBits == 32);
    else if (base == 2)
        depthOk = depth == 15 || depth == 16 || depth == 24 || depth == 32;
    else
        depthOk = depth == 8;
    if (!depthOk)
        return "TGA: unsupported depth " + std::to_string(depth) + " for type " + std::to_string(type);

    // The ID field is skipped unread. Its length comes from the file, so pos may already lie past
    // the end; it is compared with the size before each subtraction.
    size_t pos = kTgaHeaderSize + static_cast<size_t>(idLength);
    std::vector<Colour> map;
    if (mapType == 1) {
        // A map that the pixels do not use (true colour, grey) is skipped
        // whatever its entries; only a used map is read, and only entries of
        // the sizes a stored colour has (2, 3 or 4 bytes).
        const int entryBytes = (mapEntryBits + 7) / 8;
        const size_t mapBytes = static_cast<size_t>(mapLength) * static_cast<size_t>(entryBytes);
        if (pos > data.size() || data.size() - pos < mapBytes)
            return "TGA: the colour map is cut short";
        if (base == 1) {
            if (entryBytes < 2 || entryBytes > 4)
                return "TGA: colour map entries of " + std::to_string(mapEntryBits) + " bits not supported";
            for (int i = 0; i < mapLength; ++i)
                map.push_back(StoredColour(data.data() + pos + static_cast<size_t>(i) * static_cast<size_t>(entryBytes),
                                           entryBytes, mapEntryBits == 32));
        }
        pos += mapBytes;
    }
    // Needed for a file without a map, where nothing has checked pos yet; UnpackPixels relies on
    // it.
    if (pos > data.size())
        return "TGA: the file ends early";

    if (!PictureSizeAllowed(width, height))
        return "TGA: picture size " + std::to_string(width) + " x " + std::to_string(height) + " not allowed";
    const int pixelBytes = (depth + 7) / 8;
    Bytes pixels;
    std::string error;
    try {
        error = UnpackPixels(data, pos, rle, static_cast<size_t>(width) * static_cast<size_t>(height), pixelBytes,
                             pixels);
    } catch (const std::bad_alloc&) {
        error = "TGA: not enough memory for the picture";
    }
    // out is first touched here, once the pixels are complete, so an earlier failure leaves the
    // caller's image as it was.
    if (error.empty())
        error = NewImage(width, height, base == 3 ? QImage::Format_Grayscale8 : QImage::Format_RGB888, out);
    if (!error.empty())
        return error;

    // The low four bits of the descriptor count the alpha bits. When they are 0 the fourth byte is
    // not alpha, and the pixels are taken as opaque.
    const bool useAlpha = depth == 32 && (descriptor & 0x0F) != 0;
    const bool topDown = (descriptor & kTopToBottom) != 0;
    const bool rightToLeft = (descriptor & kRightToLeft) != 0;
    const BYTE* p = pixels.data();
    for (int row = 0; row < height; ++row) {
        BYTE* dst = out.scanLine(topDown ? row : height - 1 - row);
        for (int col = 0; col < width; ++col, p += pixelBytes) {
            const int x = rightToLeft ? width - 1 - col : col;
            if (base == 3) {
                dst[x] = p[0];
                continue;
            }
            Colour c{0, 0, 0, 255};
            if (base == 1) {
                // The map's first entry stands for index mapFirst: with mapFirst 16, pixel value
                // 18 takes entry 2. An index outside the map stays opaque black.
                const int index = p[0] - mapFirst;
                if (index >= 0 && index < static_cast<int>(map.size()))
                    c = map[static_cast<size_t>(index)];
            } else {
                c = StoredColour(p, pixelBytes, useAlpha);
            }
            dst[3 * x] = OnWhite(c.r, c.a);
            dst[3 * x + 1] = OnWhite(c.g, c.a);
            dst[3 * x + 2] = OnWhite(c.b, c.a);
        }
    }
    return {};
}

} // namespace kvl_picture
