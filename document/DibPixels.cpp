/*
 * Translates between stored bitmap rows and QImage. DibBitsToImage checks the header, then either
 * hands run-length data to DecodeRle or unpacks fixed-length rows itself. ImageToDibParts chooses
 * a depth from the image format, fills a header, and sizes the table and bits from that header.
 * Both directions flip the rows, since a QImage starts at the top and the stored bits at the
 * bottom.
 */
#include "document/DibPixels.h"

#include <cstring>
#include <new>

#include "platform/Palette.h"
#include "platform/PictureCodecs.h"
#include "platform/PictureLimits.h"

namespace {

QList<QRgb> IndexedColourTable(int bits, std::span<const BYTE> table)
{
    // The depth sets the size, not the table given, so every index a pixel can hold has a colour.
    // At 4 bits a 20-byte table fills five entries and eleven stay black; surplus entries are
    // ignored.
    const int size = 1 << bits;
    QList<QRgb> colours(size, qRgb(0, 0, 0));
    for (int i = 0; i < size && 4 * static_cast<size_t>(i) + 4 <= table.size(); ++i)
        colours[i] = qRgb(table[4 * i + 2], table[4 * i + 1], table[4 * i]);
    return colours;
}

// Run-length encoded indices (8 or 4 bits) into image, rows from the bottom;
// whatever the data does not reach stays index 0.
void DecodeRle(std::span<const BYTE> data, int bits, QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    int x = 0;
    int row = 0; // from the bottom
    size_t pos = 0;
    // Pixels beyond the right edge are dropped but still advance x, so an overlong run neither
    // writes outside its row nor wraps into the next one.
    auto put = [&](int index) {
        if (x < width && row < height)
            image.scanLine(height - 1 - row)[x] = static_cast<uchar>(index);
        ++x;
    };
    while (pos + 1 < data.size() && row < height) {
        const int count = data[pos];
        const int value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            // At 4 bits the value holds two indices used in turn: count 5 with value 0x3A gives 3,
            // 10, 3, 10, 3.
            for (int i = 0; i < count; ++i)
                put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // move right and up
            if (pos + 1 >= data.size())
                break;
            // Both offsets are unsigned bytes, so the position never moves back and x and row stay
            // non-negative.
            x += data[pos];
            row += data[pos + 1];
            pos += 2;
        } else { // value indices stored as they are, padded to a 16-bit word
            // Five 4-bit indices take (5 + 1) / 2 = 3 bytes, and pos then moves on by 4 to stay on
            // a word boundary.
            const size_t bytes = bits == 8 ? static_cast<size_t>(value) : (static_cast<size_t>(value) + 1) / 2;
            // pos is at most data.size() here, so the subtraction cannot wrap. A run that is cut
            // short is dropped whole.
            if (data.size() - pos < bytes)
                break;
            for (int i = 0; i < value; ++i) {
                const BYTE b = data[pos + (bits == 8 ? static_cast<size_t>(i) : static_cast<size_t>(i / 2))];
                put(bits == 8 ? b : (i % 2 == 0 ? b >> 4 : b & 0x0F));
            }
            // The padding may carry pos one past the end; the loop condition then stops the
            // decoding.
            pos += (bytes + 1) & ~size_t{1};
        }
    }
}

} // namespace

QImage DibBitsToImage(const BITMAPINFOHEADER& h, std::span<const BYTE> colourTable, std::span<const BYTE> bits)
{
    if (!CheckInfoHeader(h).empty())
        return QImage();
    const int width = h.biWidth;
    const int height = h.biHeight;
    const int bitCount = h.biBitCount;
    const std::uint64_t rowBytes = DibRowBytes(h);
    const bool indexed = bitCount <= 8;

    QImage image(width, height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    if (indexed) {
        image.setColorTable(IndexedColourTable(bitCount, colourTable));
        // A new QImage has undefined pixels, and run-length data may skip some, so index 0 is set
        // first.
        image.fill(0);
        if (h.biCompression != BI_RGB) {
            DecodeRle(bits, bitCount, image);
            return image;
        }
    }
    // Guards the row loop below, which reads without further checks. Run-length data has returned
    // already, as its length says nothing about the rows.
    if (bits.size() < rowBytes * static_cast<std::uint64_t>(height))
        return QImage();

    for (int row = 0; row < height; ++row) {
        const BYTE* src = bits.data() + rowBytes * static_cast<std::uint64_t>(row);
        uchar* dst = image.scanLine(height - 1 - row);
        auto* rgb = reinterpret_cast<QRgb*>(dst);
        for (int x = 0; x < width; ++x) {
            switch (bitCount) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
            case 1: dst[x] = (src[x / 8] >> (7 - x % 8)) & 1; break;
            case 4: dst[x] = (src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F; break;
            case 8: dst[x] = src[x]; break;
            case 16: {
                const int v = src[2 * x] | (src[2 * x + 1] << 8);
                // Repeats the top bits at the bottom so that the full range is reached: 31 becomes
                // 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
                auto five = [](int c) { return (c << 3) | (c >> 2); };
                rgb[x] = qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
                break;
            }
            case 24: rgb[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
            default: rgb[x] = qRgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]); break;
            }
        }
    }
    return image;
}

// After a failed allocation out is already partly overwritten, so its content counts only when the
// result is true.
bool ImageToDibParts(const QImage& image, const CPalette* palette, DibParts& out)
{
    if (image.isNull() || !PictureSizeAllowed(image.width(), image.height()))
        return false;
    QImage source;
    int bitCount = 24;
    QList<QRgb> colours;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        // Brings both bit orders to highest bit first, the stored order, which lets the rows be
        // copied as bytes below.
        source = image.convertToFormat(QImage::Format_Mono);
        bitCount = 1;
        colours = source.colorTable();
        if (colours.size() < 2)
            colours = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
        break;
    case QImage::Format_Indexed8:
        source = image;
        bitCount = 8;
        colours = image.colorTable();
        break;
    case QImage::Format_Grayscale8:
        source = image;
        bitCount = 8;
        for (int i = 0; i < 256; ++i)
            colours.push_back(qRgb(i, i, i));
        break;
    default:
        source = kvl_picture::ToCodecFormat(image); // RGB888, transparent parts on white
        break;
    }
    if (source.isNull())
        return false;
    // Replaces the colours only, not the pixel indices, so the palette must be in the order the
    // image's indices expect. Pictures of 24 bits ignore it.
    if (bitCount <= 8 && palette != nullptr && palette->IsCreated()) {
        colours.clear();
        for (const PALETTEENTRY& e : palette->Entries())
            colours.push_back(qRgb(e.peRed, e.peGreen, e.peBlue));
    }

    BITMAPINFOHEADER& h = out.header;
    h = BITMAPINFOHEADER();
    h.biWidth = source.width();
    h.biHeight = source.height();
    h.biBitCount = static_cast<WORD>(bitCount);
    const std::uint64_t rowBytes = DibRowBytes(h);
    // biClrUsed is still 0, so the depth alone gives 2, 256 or 0 entries. Those the image has no
    // colour for keep their zero bytes, which is black.
    const int entries = DibColorEntries(h);
    try {
        out.colourTable.assign(4 * static_cast<size_t>(entries), 0);
        out.bits.assign(static_cast<size_t>(rowBytes * static_cast<std::uint64_t>(h.biHeight)), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int i = 0; i < entries && i < colours.size(); ++i) {
        out.colourTable[4 * static_cast<size_t>(i)] = static_cast<BYTE>(qBlue(colours[i]));
        out.colourTable[4 * static_cast<size_t>(i) + 1] = static_cast<BYTE>(qGreen(colours[i]));
        out.colourTable[4 * static_cast<size_t>(i) + 2] = static_cast<BYTE>(qRed(colours[i]));
    }
    const int width = source.width();
    for (int row = 0; row < h.biHeight; ++row) {
        const uchar* src = source.constScanLine(h.biHeight - 1 - row);
        BYTE* dst = out.bits.data() + rowBytes * static_cast<std::uint64_t>(row);
        if (bitCount == 1) {
            // Copies just the bytes that hold pixels: at width 10 that is 2 of the row's 4, and
            // the padding stays 0 from the assign above.
            std::memcpy(dst, src, static_cast<size_t>((width + 7) / 8));
        } else if (bitCount == 8) {
            std::memcpy(dst, src, static_cast<size_t>(width));
        } else {
            // The source has red first and the stored form blue first, so the outer two bytes
            // change places.
            for (int x = 0; x < width; ++x) {
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
        }
    }
    return true;
}
