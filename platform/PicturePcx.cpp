// ZSoft PCX, our own reader and writer. Written: version 5, run-length
// encoded, 24-bit colour as three planes of 8 bits, grey as one 8-bit plane
// with a grey 256-colour palette at the end. Read: 8 bits in one plane (with
// the 256-colour palette at the end; grey without one or with the grey ramp), three or four planes
// (RGB, RGB with alpha), and 1 bit in one or four planes or 4 bits in one
// plane with the header's 16-colour map.
#include <algorithm>
#include <new>

#include "platform/PictureBytes.h"
#include "platform/PictureCodecs.h"
#include "platform/PictureLimits.h"

namespace kvl_picture {
namespace {

constexpr size_t kPcxHeaderSize = 128;
// Counted back from the end of the file, this is where DecodePcx looks for the mark.
constexpr size_t kPaletteTrailer = 769; // 0x0C, then 256 RGB triples
constexpr BYTE kPaletteMark = 0x0C;
// One run of two bytes stands for at most 63 bytes.
constexpr size_t kMaxRunRatio = 32;

// Bytes from 0xC0 up are read back as run counts, so a single such value still needs a count: 0xC5
// is written as C1 C5, while a single 0x20 stands alone. A count has six bits, so longer runs are
// split: 130 times 5 becomes FF 05 FF 05 C4 05.
void EncodeRun(Bytes& out, BYTE value, size_t count)
{
    while (count > 0) {
        const size_t n = std::min<size_t>(count, 63);
        if (n > 1 || value >= 0xC0)
            out.push_back(static_cast<BYTE>(0xC0 | n));
        out.push_back(value);
        count -= n;
    }
}

// Works on one plane of one row at a time, so no written run crosses from one plane or row into
// the next.
void EncodeLine(Bytes& out, const Bytes& line)
{
    size_t i = 0;
    while (i < line.size()) {
        size_t j = i + 1;
        while (j < line.size() && line[j] == line[i])
            ++j;
        EncodeRun(out, line[i], j - i);
        i = j;
    }
}

} // namespace

std::string EncodePcx(const QImage& image, Bytes& out)
{
    // An image that is not Grayscale8 is taken as three bytes per pixel, so the caller must pass
    // RGB888.
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const int planes = grey ? 1 : 3;
    const int width = image.width();
    const int bytesPerLine = width + (width & 1); // even, as the format asks
    out.assign(kPcxHeaderSize, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    // The header holds the last column and row, not the size: a width of 640 is stored as 639. The
    // first column and row stay 0 from the assign above.
    PutWord(&out[8], static_cast<unsigned>(width - 1));
    PutWord(&out[10], static_cast<unsigned>(image.height() - 1));
    PutWord(&out[12], 96);
    PutWord(&out[14], 96);
    out[65] = static_cast<BYTE>(planes);
    PutWord(&out[66], static_cast<unsigned>(bytesPerLine));
    PutWord(&out[68], grey ? 2 : 1);
    try {
        // For an odd width the last byte is padding. The pixel loop never writes it, so it stays 0
        // in each row.
        Bytes line(static_cast<size_t>(bytesPerLine), 0);
        for (int y = 0; y < image.height(); ++y) {
            const BYTE* row = image.constScanLine(y);
            for (int plane = 0; plane < planes; ++plane) {
                // Picks one colour out of the interleaved pixels: for RGB, plane 1 takes bytes 1,
                // 4, 7 and so on, the greens.
                for (int x = 0; x < width; ++x)
                    line[static_cast<size_t>(x)] = row[x * planes + plane];
                EncodeLine(out, line);
            }
        }
        if (grey) {
            // The mark and 256 triples make 769 bytes, and they must be the last in the file. The
            // grey ramp lets DecodePcx give back a grey picture instead of RGB.
            out.push_back(kPaletteMark);
            for (int i = 0; i < 256; ++i)
                out.insert(out.end(), 3, static_cast<BYTE>(i));
        }
    } catch (const std::bad_alloc&) {
        // Drops the part already written, so a failure leaves no half file in out.
        out.clear();
        return "PCX: not enough memory";
    }
    return {};
}

std::string DecodePcx(Data data, QImage& out)
{
    if (data.size() < kPcxHeaderSize)
        return "PCX: the header is cut short";
    const BYTE* h = data.data();
    if (h[0] != 0x0A || h[1] > 5 || h[2] != 1)
        return "PCX: not a PCX file";
    const int bits = h[3];
    // Both corners are inclusive: 0 to 639 is 640 wide. Corners in the wrong order give zero or
    // less, which PictureSizeAllowed refuses below.
    const int width = GetWord(h + 8) - GetWord(h + 4) + 1;
    const int height = GetWord(h + 10) - GetWord(h + 6) + 1;
    const int planes = h[65];
    const size_t bytesPerLine = GetWord(h + 66);
    const bool eightBit = bits == 8 && (planes == 1 || planes == 3 || planes == 4);
    const bool sixteenColours = (bits == 1 && (planes == 1 || planes == 4)) || (bits == 4 && planes == 1);
    if (!eightBit && !sixteenColours)
        return "PCX: unsupported layout of " + std::to_string(planes) + " planes of " + std::to_string(bits) + " bits";
    if (!PictureSizeAllowed(width, height))
        return "PCX: picture size " + std::to_string(width) + " x " + std::to_string(height) + " not allowed";
    // The line length is for one plane. At 1 bit, 10 pixels need (10 + 7) / 8 = 2 bytes. The pixel
    // loop relies on this to stay inside its plane, and the width must already be known to be
    // positive for the cast.
    if (bytesPerLine < (static_cast<size_t>(width) * static_cast<size_t>(bits) + 7) / 8)
        return "PCX: the lines are shorter than the picture is wide";

    const size_t lineBytes = bytesPerLine * static_cast<size_t>(planes);
    const size_t total = lineBytes * static_cast<size_t>(height);
    // Refuses a header that promises more than the coded bytes can give before memory is reserved
    // for it. A 640 x 480 picture in three planes has 921600 bytes and needs at least 28800 coded
    // ones. The subtraction cannot wrap, as the header length was checked first.
    if (total / kMaxRunRatio > data.size() - kPcxHeaderSize)
        return "PCX: the file ends early";

    // The 256-colour palette stands after the pixels; without it an 8-bit
    // plane is grey.
    const bool mapped = bits == 8 && planes == 1;
    const bool hasPalette =
        mapped && data.size() >= kPcxHeaderSize + kPaletteTrailer && data[data.size() - kPaletteTrailer] == kPaletteMark;
    // Run decoding stops here, so palette bytes are never taken for pixels.
    const size_t end = hasPalette ? data.size() - kPaletteTrailer : data.size();

    Bytes pixels;
    try {
        pixels.reserve(total);
        size_t pos = kPcxHeaderSize;
        // The runs are decoded as one stream over the whole picture, so a run that crosses a line
        // or plane is accepted.
        while (pixels.size() < total) {
            if (pos >= end)
                return "PCX: the file ends early";
            BYTE value = data[pos++];
            size_t count = 1;
            if (value >= 0xC0) {
                // The low six bits are the count: C5 07 gives five bytes of 7. A count of 0 adds
                // nothing but still uses up two bytes, so the loop always moves on.
                count = value & 0x3F;
                if (pos >= end)
                    return "PCX: the file ends early";
                value = data[pos++];
            }
            // A last run longer than the picture is cut, which keeps pixels at exactly total
            // bytes.
            pixels.insert(pixels.end(), std::min(count, total - pixels.size()), value);
        }
    } catch (const std::bad_alloc&) {
        return "PCX: not enough memory for the picture";
    }

    // The test ends at the first entry that is not (i, i, i). With no palette it does not run at
    // all, and end + 1 is used only when there is one, to step over the mark.
    bool greyRamp = hasPalette;
    for (int i = 0; greyRamp && i < 256; ++i) {
        const BYTE* entry = data.data() + end + 1 + 3 * i;
        greyRamp = entry[0] == i && entry[1] == i && entry[2] == i;
    }
    const bool grey = mapped && (!hasPalette || greyRamp);
    std::string error = NewImage(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888, out);
    if (!error.empty())
        return error;
    // The index stays inside its map: one byte for the 256-colour palette, four bits for the 16
    // colours in the header.
    auto mapColour = [&](const BYTE* map, int index, BYTE* dst) {
        dst[0] = map[3 * index];
        dst[1] = map[3 * index + 1];
        dst[2] = map[3 * index + 2];
    };
    for (int y = 0; y < height; ++y) {
        // Each decoded line holds its planes one after another, bytesPerLine apart, padding
        // included.
        const BYTE* line = pixels.data() + lineBytes * static_cast<size_t>(y);
        BYTE* dst = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            if (grey) {
                dst[x] = line[x];
            } else if (mapped) {
                mapColour(data.data() + end + 1, line[x], dst + 3 * x);
            } else if (bits == 8) {
                // The fourth plane is alpha. Without it 255 is used, with which OnWhite leaves the
                // colour as it is.
                const int a = planes == 4 ? line[3 * bytesPerLine + static_cast<size_t>(x)] : 255;
                for (int c = 0; c < 3; ++c)
                    dst[3 * x + c] = OnWhite(line[static_cast<size_t>(c) * bytesPerLine + static_cast<size_t>(x)], a);
            } else {
                int index = 0;
                if (bits == 4) {
                    // The left pixel of a pair is in the high half: 0xA3 gives index 10, then 3.
                    index = (line[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
                } else {
                    for (int plane = 0; plane < planes; ++plane) {
                        const BYTE b = line[static_cast<size_t>(plane) * bytesPerLine + static_cast<size_t>(x / 8)];
                        // The leftmost pixel is the top bit of its byte, and plane n adds bit n of
                        // the index: a pixel set in planes 0 and 2 has index 5.
                        index |= ((b >> (7 - x % 8)) & 1) << plane;
                    }
                }
                // A one-bit picture is black and white; the header's map gives
                // the sixteen colours.
                if (bits == 1 && planes == 1) {
                    const BYTE v = index != 0 ? 255 : 0;
                    dst[3 * x] = dst[3 * x + 1] = dst[3 * x + 2] = v;
                } else {
                    mapColour(h + 16, index, dst + 3 * x);
                }
            }
        }
    }
    return {};
}

} // namespace kvl_picture
